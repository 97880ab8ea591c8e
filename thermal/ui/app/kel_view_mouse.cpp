// The view's mouse and keyboard editing: cell selection and range drags, painting with the right
// button, the move mode, grid-line inserts, drags and removal in the rulers, manual labels with
// Ctrl/Shift + right button, and the cursor keys with Shift, Ctrl and the space bar.
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/host_services.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/Doc2.h"
#include "thermal/model/InfoTexte.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/Material.h"
#include "thermal/model/Options.h"
#include "thermal/model/ZkwRecorder.h"
#include "thermal/model/qt/DlgBeschriftung.h"
#include "thermal/ui/app/kel_view.h"
#include "thermal/ui/app/main_frame.h"
#include "thermal/ui/app/view_edit_state.h"
#include "thermal/ui/edit/cell_fill.h"
#include "thermal/ui/render/view_geometry.h"

namespace {

void Beep() {
    platform::hostServices().beep(platform::MessageIcon::None);
}

// A negative count is treated as no cells, so loops and range checks built on it need no case of
// their own.
int Cells(const CGridLineArray& a) {
    return std::max(0, a.GetZellenAnzahl());
}

// The six per-cell values that travel with a cell when columns or rows shift.
void CopyCell(int fromR, int fromC, int toR, int toC) {
    // The matrices are indexed row first, then column, and the indexes are not checked here. When
    // a block is shifted, the caller must choose the order so that a source is read before it is
    // overwritten: InsertGridLine runs downwards, RemoveDraggedLine upwards.
    g_CellMaterial[toR][toC] = g_CellMaterial[fromR][fromC];
    g_CellTemperature[toR][toC] = g_CellTemperature[fromR][fromC];
    g_CellHeatSource[toR][toC] = g_CellHeatSource[fromR][fromC];
    g_CellPressure[toR][toC] = g_CellPressure[fromR][fromC];
    g_CellVapourFlow[toR][toC] = g_CellVapourFlow[fromR][fromC];
    g_CellCondensate[toR][toC] = g_CellCondensate[fromR][fromC];
}
// Empties the row or column left over at the end after a line has been removed, so that its old
// values do not come back when the grid grows again.
void ClearCell(int r, int c) {
    g_CellMaterial[r][c] = 0;
    g_CellTemperature[r][c] = 0.0;
    g_CellHeatSource[r][c] = 0.0;
    g_CellPressure[r][c] = 0.0;
    g_CellVapourFlow[r][c] = 0.0;
    g_CellCondensate[r][c] = 0.0;
}

} // namespace

// The handlers mostly compare this word with ==, so an extra button or modifier makes a different
// gesture. On a release Qt no longer counts the released button among the pressed ones: letting go
// of the left button with Shift held gives mk::Shift alone, which is what OnLButtonUp and
// FinishLineDrag test for.
int CKelViewWnd::KeyWord(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
    int w = 0;
    if (buttons & Qt::LeftButton) w |= mk::Left;
    if (buttons & Qt::RightButton) w |= mk::Right;
    if (buttons & Qt::MiddleButton) w |= mk::Middle;
    if (mods & Qt::ShiftModifier) w |= mk::Shift;
    if (mods & Qt::ControlModifier) w |= mk::Control;
    return w;
}

// Gives a new editor for each call, bound to this document and frame. Its preview callback
// captures the view and not the editor, so returning the editor by value does no harm.
cell_edit::CCellEditor CKelViewWnd::Editor() {
    cell_edit::CCellEditor editor(*m_pDoc, m_pFrame, this);
    editor.m_Preview = [this](const cell_edit::FillValues& v) {
        // the marked cells drawn in the new material for the question, then marked again
        const int cols = Cells(m_pDoc->m_SpaltenKoord), rows = Cells(m_pDoc->m_ZeilenKoord);
        std::vector<std::pair<int, int>> marked;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                if (g_CellMaterial[r][c] == -2) {
                    // The places are remembered because, once overwritten, a marked cell can no
                    // longer be told from one that already had the new material. The mark itself
                    // is the material number -2.
                    marked.emplace_back(r, c);
                    g_CellMaterial[r][c] = v.nummer;
                }
        // This has to be repaint(), which paints at once. With update() the painting would come
        // after the next line had restored the marks, and the preview would not be seen.
        repaint();
        for (const auto& [r, c] : marked) g_CellMaterial[r][c] = -2;
    };
    return editor;
}

// Gives absolute indexes, but only for cells in the visible part: with g_firstColumn at 10, column
// 12 is tested as visible column 2. The two outputs may be written even when the result is false,
// so callers must not use them then.
bool CKelViewWnd::CellAt(QPoint p, int& spalte, int& zeile) const {
    if (Cells(m_pDoc->m_SpaltenKoord) <= 0 || Cells(m_pDoc->m_ZeilenKoord) <= 0) return false;
    spalte = m_pDoc->m_SpaltenKoord.FindeZelle(PixelToModelX(p.x()));
    zeile = m_pDoc->m_ZeilenKoord.FindeZelle(PixelToModelY(p.y()));
    const int vc = spalte - g_firstColumn, vr = zeile - g_firstRow;
    return spalte >= 0 && zeile >= 0 && spalte < Cells(m_pDoc->m_SpaltenKoord) &&
           zeile < Cells(m_pDoc->m_ZeilenKoord) && vc >= 0 && vr >= 0 && vc < VisibleColumns(*m_pDoc) &&
           vr < VisibleRows(*m_pDoc);
}

// ---- Qt events to the handlers ----

void CKelViewWnd::mousePressEvent(QMouseEvent* e) {
    // The pixel positions are refreshed before the handlers run, because hit tests on lines, the
    // rubber band and the clamping at the grid's edge read them. The other mouse events and the
    // key press do the same.
    UpdatePixelGrid();
    const int w = KeyWord(e->buttons(), e->modifiers());
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::LeftButton)
        OnLButtonDown(w, p);
    else if (e->button() == Qt::RightButton)
        OnRButtonDown(w, p);
    else if (e->button() == Qt::MiddleButton)
        OnMButtonDown(w, p);
    e->accept();
}

void CKelViewWnd::mouseReleaseEvent(QMouseEvent* e) {
    UpdatePixelGrid();
    const int w = KeyWord(e->buttons(), e->modifiers());
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::LeftButton)
        OnLButtonUp(w, p);
    else if (e->button() == Qt::RightButton)
        OnRButtonUp(w, p);
    e->accept();
}

void CKelViewWnd::mouseMoveEvent(QMouseEvent* e) {
    UpdatePixelGrid();
    OnMouseMove(KeyWord(e->buttons(), e->modifiers()), e->position().toPoint());
    e->accept();
}

// Qt delivers the second press of a double click as this event instead of a press. Calling
// OnLButtonDown also sets the start cell again, which the release that follows needs.
void CKelViewWnd::mouseDoubleClickEvent(QMouseEvent* e) {
    UpdatePixelGrid();
    if (e->button() == Qt::LeftButton) {
        // the press of the second click selects as a press does, then the double click acts
        OnLButtonDown(KeyWord(e->buttons(), e->modifiers()), e->position().toPoint());
        OnLButtonDblClk(KeyWord(e->buttons(), e->modifiers()), e->position().toPoint());
    }
    e->accept();
}

// The space bar is no command but a state: while it is held, the arrows stretch the marked range.
// It is consumed here, and keys that OnKeyDown refuses go on to the base class.
void CKelViewWnd::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Space) {
        if (!e->isAutoRepeat()) m_bSpace = true;
        e->accept();
        return;
    }
    UpdatePixelGrid();
    if (!OnKeyDown(e->key(), (e->modifiers() & Qt::ShiftModifier) != 0, (e->modifiers() & Qt::ControlModifier) != 0))
        QWidget::keyPressEvent(e);
}

void CKelViewWnd::keyReleaseEvent(QKeyEvent* e) {
    // A held key also sends releases marked as auto-repeat. Without this test they would end the
    // space state while the bar is still down.
    if (e->key() == Qt::Key_Space && !e->isAutoRepeat()) m_bSpace = false;
    QWidget::keyReleaseEvent(e);
}

void CKelViewWnd::focusOutEvent(QFocusEvent* e) {
    m_bSpace = false; // a release that goes to another window is never seen
    QWidget::focusOutEvent(e);
}

// ---- selection ----

void CKelViewWnd::RepaintSelectedCells() {
    update();
}

// Despite the name only the marked rectangle is reset; the selected cells stay. The repaint is
// scheduled, not done at once.
void CKelViewWnd::RefreshGrid() {
    m_pDoc->m_MarkierRechteck.Reset();
    update();
}

// The two lists are parallel: entry i of both together names one selected cell, relative to the
// scroll origin. They must be emptied, extended and shortened together, and the last entry serves
// the keyboard as its current cell.
void CKelViewWnd::EmptySelection() {
    m_pDoc->m_SelSpalten.RemoveAll();
    m_pDoc->m_SelZeilen.RemoveAll();
}

// Takes indexes relative to the scroll origin and adds it before reading the matrix. If the cell's
// material is not in the project's list, the box keeps its choice.
void CKelViewWnd::SelectCellMaterialInCombo(int vc, int vr) {
    const int c = vc + g_firstColumn, r = vr + g_firstRow;
    if (c < 0 || r < 0 || c >= kCellStride || r >= kCellStride) return;
    const int i = g_ProjectMaterials.FindMaterialNummer(g_CellMaterial[r][c]);
    if (i >= 0) m_pFrame->SelectMaterialInCombo(g_ProjectMaterials.GetMaterialName(i));
}

// Selects the visible cells of one column or row. For visible column 3 with five visible rows the
// pairs (3, 0) to (3, 4) are added. Columns and rows scrolled out of view are not included.
void CKelViewWnd::SelectRulerCells(bool columns, int visible, bool add) {
    CKelDoc& d = *m_pDoc;
    if (add) {
        const CIndexList& keyList = columns ? d.m_SelSpalten : d.m_SelZeilen;
        // When adding, the cells of this column or row that are already selected are taken out
        // first, so no cell is listed twice. The loop runs backwards because a removal moves the
        // entries behind it.
        for (int i = keyList.GetSize() - 1; i >= 0; --i)
            if (keyList.GetIndexAt(i) == visible) {
                d.m_SelSpalten.RemoveIndexAt(i);
                d.m_SelZeilen.RemoveIndexAt(i);
            }
    } else {
        EmptySelection();
    }
    // The number of visible cells is also limited by what is left of the grid behind the scroll
    // origin.
    const int other = columns ? std::min(VisibleRows(d), Cells(d.m_ZeilenKoord) - g_firstRow)
                              : std::min(VisibleColumns(d), Cells(d.m_SpaltenKoord) - g_firstColumn);
    for (int k = 0; k < other; ++k) {
        d.m_SelSpalten.Add(static_cast<uint16_t>(columns ? visible : k));
        d.m_SelZeilen.Add(static_cast<uint16_t>(columns ? k : visible));
    }
    update();
}

// ---- left button ----

void CKelViewWnd::OnLButtonDown(int flags, QPoint p) {
    // In move mode a press just notes where the drag starts; MoveModeStep measures from there.
    // Selection and ruler gestures are off.
    if (g_moveMode) {
        g_moveStartX = p.x();
        g_moveStartY = p.y();
        g_moveState = 0;
        return;
    }
    CKelDoc& d = *m_pDoc;
    const bool top = IsInTopRuler(p.x(), p.y()), left = IsInLeftRuler(p.x(), p.y());
    if (top || left) {
        // A press in a ruler must not leave an old start cell behind, or the release could close
        // it into a range.
        d.m_ZoomFenster.Reset();
        int hit = -1;
        QPoint q = p;
        const int line = HitGridLine(top, q, hit);
        // Ctrl inserts a line only between existing ones; on a line nothing happens. Grid edits
        // from the rulers are also refused while g_bKeinUndo is set.
        if (flags == (mk::Left | mk::Control)) {
            if (line < 0 && !g_bKeinUndo) InsertGridLine(top, top ? p.x() : p.y());
            return;
        }
        // Shift has two meanings here: on a line it starts the drag, and between lines it falls
        // through to the end of the branch, where the column or row is added to the selection.
        if (flags == (mk::Left | mk::Shift) && line >= 0) {
            if (!g_bKeinUndo) StartLineDrag(top, line, false, top ? q.x() : q.y());
            return;
        }
        if (line >= 0) return;
        // a click between the lines selects the visible part of the column (row)
        const int cell = top ? d.m_SpaltenKoord.FindeZelle(PixelToModelX(p.x()))
                             : d.m_ZeilenKoord.FindeZelle(PixelToModelY(p.y()));
        const int visible = cell - (top ? g_firstColumn : g_firstRow);
        if (cell < 0 || visible < 0 || cell >= Cells(top ? d.m_SpaltenKoord : d.m_ZeilenKoord)) return;
        SelectRulerCells(top, visible, flags == (mk::Left | mk::Shift));
        return;
    }
    if (p.x() <= RULER_WIDTH || p.y() <= RULER_WIDTH) return;
    d.m_ZoomFenster.Reset();
    int c = 0, r = 0;
    if (!CellAt(p, c, r)) return;
    // The start cell is kept in absolute indexes, while the pixel arrays begin at the first
    // visible line, so the scroll origin is subtracted for them. The end stays unset until the
    // release, which is how the move handler knows that a band is open.
    d.m_ZoomFenster.SetAnfang(c, r);
    g_rubberStartPx = d.m_SpaltenPixel.GetKoordAt(c - g_firstColumn);
    g_rubberStartPy = d.m_ZeilenPixel.GetKoordAt(r - g_firstRow);
}

// Closes whichever gesture the press began. The old rectangle is dropped first, then a drag over
// several cells becomes the new one, then a line drag is finished or the clicked cell is selected
// or deselected. At the end the drag state is reset for the next press.
void CKelViewWnd::OnLButtonUp(int flags, QPoint p) {
    CKelDoc& d = *m_pDoc;
    if (g_moveMode) return;
    RefreshGrid();
    bool bereich = false;
    CZOOMRECT& zieh = d.m_ZoomFenster;
    const int lastVc = std::max(0, VisibleColumns(d) - 1), lastVr = std::max(0, VisibleRows(d) - 1);
    if (zieh.IstAnfangGesetzt() && !zieh.IstEndeGesetzt() && !g_draggingColLine && !g_draggingRowLine) {
        QPoint q = p;
        // The release point is pulled back into the drawn cells, so a drag that ends outside still
        // gives a range. If the last visible line is at pixel 500, a release at 620 counts as 499.
        q.setX(std::max(q.x(), RULER_WIDTH + 1));
        q.setY(std::max(q.y(), RULER_WIDTH + 1));
        q.setX(std::min(q.x(), d.m_SpaltenPixel.GetKoordAt(std::min(lastVc + 1, Cells(d.m_SpaltenKoord) - g_firstColumn)) - 1));
        q.setY(std::min(q.y(), d.m_ZeilenPixel.GetKoordAt(std::min(lastVr + 1, Cells(d.m_ZeilenKoord) - g_firstRow)) - 1));
        int c = 0, r = 0;
        if (CellAt(q, c, r)) {
            zieh.SetEnde(c, r);
            const CPoint a = zieh.GetAnfang();
            // Start and end in the same cell is a click, not a range. Otherwise the corners are
            // sorted and the end is exclusive: a drag from column 5, row 2 to column 3, row 4
            // gives the start (3, 2) and the end (6, 5).
            if (a.x != c || a.y != r) {
                d.m_MarkierRechteck.SetAnfang(std::min<int>(a.x, c), std::min<int>(a.y, r));
                d.m_MarkierRechteck.SetEnde(std::max<int>(a.x, c) + 1, std::max<int>(a.y, r) + 1);
                bereich = true;
            }
        }
    }
    if (g_draggingColLine || g_draggingRowLine) {
        FinishLineDrag(flags, p, false);
    } else if (p.x() > RULER_WIDTH && p.y() > RULER_WIDTH) {
        int c = 0, r = 0;
        if (CellAt(p, c, r)) {
            const int vc = c - g_firstColumn, vr = r - g_firstRow;
            int found = -1;
            for (int i = std::min(d.m_SelSpalten.GetSize(), d.m_SelZeilen.GetSize()) - 1; i >= 0 && found < 0; --i)
                if (d.m_SelSpalten.GetIndexAt(i) == vc && d.m_SelZeilen.GetIndexAt(i) == vr) found = i;
            if (found >= 0 && !bereich) {
                // A click on a selected cell takes it out, with or without Shift, but the last one
                // stays, so a click does not empty the selection.
                if (d.m_SelSpalten.GetSize() >= 2) {
                    d.m_SelSpalten.RemoveIndexAt(found);
                    d.m_SelZeilen.RemoveIndexAt(found);
                }
            } else {
                // Only a release with exactly Shift extends the selection. A new range replaces
                // the selected cells in either case.
                if (flags != mk::Shift || bereich) EmptySelection();
                const CPoint a = zieh.GetAnfang();
                // The cell is added only if the press was in the same cell.
                if (!bereich && a.x == c && a.y == r) {
                    d.m_SelSpalten.Add(static_cast<uint16_t>(vc));
                    d.m_SelZeilen.Add(static_cast<uint16_t>(vr));
                }
            }
            if (g_bZkwEditorOffen && g_pZkwEditor) ReportSelectionToEditor(c, r);
        }
    }
    g_rubberStartPx = g_rubberStartPy = g_rubberEndPx = g_rubberEndPy = -1;
    g_draggingColLine = g_draggingRowLine = 0;
    g_dragColMarker = g_dragRowMarker = -1;
    ReportSelection();
    update();
}

// Takes an absolute cell and sends the script editor its material name and the range text. Without
// a marked range the cell itself is the range. The rectangle's end is exclusive, so columns 3 to 6
// are reported as 3 to 5, before conversion to indexes of the minimal grid.
void CKelViewWnd::ReportSelectionToEditor(int c, int r) {
    CKelDoc& d = *m_pDoc;
    const int i = g_ProjectMaterials.FindMaterialNummer(g_CellMaterial[r][c]);
    if (m_ZkwMaterialText) m_ZkwMaterialText(i >= 0 ? g_ProjectMaterials.GetMaterialName(i) : std::string());
    int z1 = r, s1 = c, z2 = r, s2 = c;
    if (d.m_MarkierRechteck.IstGesetzt()) {
        z1 = d.m_MarkierRechteck.GetErsteZeile();
        s1 = d.m_MarkierRechteck.GetErsteSpalte();
        z2 = d.m_MarkierRechteck.GetLetzteZeile() - 1;
        s2 = d.m_MarkierRechteck.GetLetzteSpalte() - 1;
    }
    char text[120];
    std::snprintf(text, sizeof text, "Z%d S%d  bis  Z%d S%d", d.GitterIndexToMinimalIndex(z1, 0),
                  d.GitterIndexToMinimalIndex(s1, 1), d.GitterIndexToMinimalIndex(z2, 0),
                  d.GitterIndexToMinimalIndex(s2, 1));
    if (m_ZkwRangeText) m_ZkwRangeText(text);
}

void CKelViewWnd::OnLButtonDblClk(int, QPoint p) {
    if (g_moveMode || p.x() <= RULER_WIDTH || p.y() <= RULER_WIDTH) return;
    int c = 0, r = 0;
    if (CellAt(p, c, r)) SelectCellMaterialInCombo(c - g_firstColumn, r - g_firstRow);
}

void CKelViewWnd::OnMButtonDown(int, QPoint p) {
    g_moveStartX = p.x();
    g_moveStartY = p.y();
    g_moveState = 0;
}

// ---- mouse moves ----

void CKelViewWnd::OnMouseMove(int flags, QPoint p) {
    CKelDoc& d = *m_pDoc;
    m_pFrame->DrawMaterialSwatch();
    if (g_moveMode) {
        if (flags == mk::Left) MoveModeStep(p);
        return;
    }
    const bool top = IsInTopRuler(p.x(), p.y()), left = IsInLeftRuler(p.x(), p.y());
    if (g_draggingColLine || g_draggingRowLine) {
        // Outside its ruler the drag stays alive, since the pointer may come back. The forbidden
        // cursor goes with what a release there leads to: FinishLineDrag then tries to remove the
        // line.
        if ((g_draggingColLine && top) || (g_draggingRowLine && left)) {
            MoveLineDrag(flags, p);
        } else {
            setCursor(Qt::ForbiddenCursor);
            m_pFrame->ShowInfoPair(0, 0, 0);
            m_pFrame->ShowInfoValue(0, 2);
        }
        return;
    }
    if (top || left) {
        HoverRuler(top, p);
        return;
    }
    unsetCursor();
    if (p.x() <= RULER_WIDTH || p.y() <= RULER_WIDTH) return;
    ReportSelection();
    if (flags == (mk::Right | mk::Shift)) {
        MoveLabelFeedback(p);
        return;
    }
    // A move with another key state cancels a label move. If Shift is let go during the drag, the
    // release finds both flags at 0 and the label stays where it was.
    g_labelMoveText = g_labelMoveAnchor = 0;
    if (flags == mk::Right && g_showMaterialFields) {
        PaintCell(p, false);
        return;
    }
    if (flags == mk::Left && d.m_ZoomFenster.IstAnfangGesetzt() && !d.m_ZoomFenster.IstEndeGesetzt()) {
        // the rubber band from the outer lines of the start cell and the cell under the pointer
        QPoint q = p;
        const int lastC = std::min(VisibleColumns(d), Cells(d.m_SpaltenKoord) - g_firstColumn);
        const int lastR = std::min(VisibleRows(d), Cells(d.m_ZeilenKoord) - g_firstRow);
        q.setX(std::min(q.x(), d.m_SpaltenPixel.GetKoordAt(lastC) - 1));
        q.setY(std::min(q.y(), d.m_ZeilenPixel.GetKoordAt(lastR) - 1));
        int c = 0, r = 0;
        if (!CellAt(q, c, r)) return;
        const CPoint a = d.m_ZoomFenster.GetAnfang();
        // The band covers whole cells and is computed relative to the scroll origin, with the end
        // line one past the last cell. With g_firstColumn at 10, a start in column 14 and the
        // pointer in column 12, c1 is 2 and c2 is 5. The origin is added again for the distances
        // in mm.
        const int c1 = std::min<int>(a.x, c) - g_firstColumn, c2 = std::max<int>(a.x, c) - g_firstColumn + 1;
        const int r1 = std::min<int>(a.y, r) - g_firstRow, r2 = std::max<int>(a.y, r) - g_firstRow + 1;
        g_rubberStartPx = d.m_SpaltenPixel.GetKoordAt(c1);
        g_rubberStartPy = d.m_ZeilenPixel.GetKoordAt(r1);
        g_rubberEndPx = d.m_SpaltenPixel.GetKoordAt(c2);
        g_rubberEndPy = d.m_ZeilenPixel.GetKoordAt(r2);
        m_pFrame->ShowInfoPair(d.m_SpaltenKoord.GetAbstandMM(c1 + g_firstColumn, c2 + g_firstColumn),
                               d.m_ZeilenKoord.GetAbstandMM(r1 + g_firstRow, r2 + g_firstRow), 2);
        update();
    }
}

// Scrolls by one column or row once the pointer is more than 40 pixels from the start. The
// vertical tests come last and win on a diagonal: 50 pixels on both axes moves a row. The start is
// reset on the moved axis, so the next step needs another 40 pixels.
void CKelViewWnd::MoveModeStep(QPoint p) {
    CKelDoc& d = *m_pDoc;
    const int dx = g_moveStartX - p.x(), dy = g_moveStartY - p.y();
    if (dx > 40) g_moveState = 1;
    if (dx < -40) g_moveState = 2;
    if (dy > 40) g_moveState = 3;
    if (dy < -40) g_moveState = 4;
    switch (g_moveState) {
    case 1:
        if (g_firstColumn < Cells(d.m_SpaltenKoord)) {
            ++g_firstColumn;
            // The origin is set to the position of the first visible line, so the view begins
            // exactly at a grid line. g_firstColumn and g_viewOriginX must change together, as
            // must the row pair.
            g_viewOriginX = d.m_SpaltenKoord.GetKoordAt(g_firstColumn);
            g_moveStartX = p.x();
        }
        break;
    case 2:
        if (g_firstColumn >= 1) {
            --g_firstColumn;
            g_viewOriginX = d.m_SpaltenKoord.GetKoordAt(g_firstColumn);
            g_moveStartX = p.x();
        }
        break;
    case 3:
        if (g_firstRow < Cells(d.m_ZeilenKoord)) {
            ++g_firstRow;
            g_viewOriginY = d.m_ZeilenKoord.GetKoordAt(g_firstRow);
            g_moveStartY = p.y();
        }
        break;
    case 4:
        if (g_firstRow >= 1) {
            --g_firstRow;
            g_viewOriginY = d.m_ZeilenKoord.GetKoordAt(g_firstRow);
            g_moveStartY = p.y();
        }
        break;
    default: break;
    }
    g_moveState = 0;
    repaint();
}

// ---- painting with the right button ----

void CKelViewWnd::PaintCell(QPoint p, bool press) {
    if (!g_showMaterialFields || m_pFrame->GetMaterialComboCount() <= 0 || g_bKeinUndo) return;
    int c = 0, r = 0;
    if (!CellAt(p, c, r)) return;
    const cell_edit::FillValues v = cell_edit::TakeFillValues(*m_pDoc, m_pFrame, m_pFrame->GetSelectedMaterial());
    if (!v.found) return;
    g_CellMaterial[r][c] = v.nummer;
    g_CellTemperature[r][c] = v.temperatur;
    g_CellHeatSource[r][c] = v.leistung;
    m_pDoc->m_bMaterialGeaendert = 1;
    if (press) m_pDoc->SetModifiedFlag();
    update();
}

void CKelViewWnd::OnRButtonDown(int flags, QPoint p) {
    if (g_moveMode) return;
    const bool top = IsInTopRuler(p.x(), p.y()), left = IsInLeftRuler(p.x(), p.y());
    if (top || left) {
        int hit = -1;
        QPoint q = p;
        const int line = HitGridLine(top, q, hit);
        // Only the plain right button on a line starts this drag. It moves the one line between
        // its neighbours, whereas the Shift drag with the left button moves the lines behind it as
        // well.
        if (flags == mk::Right && line >= 0 && !g_bKeinUndo) StartLineDrag(top, line, true, top ? q.x() : q.y());
        return;
    }
    if (p.x() <= RULER_WIDTH || p.y() <= RULER_WIDTH) return;
    if (flags == (mk::Right | mk::Control)) {
        LabelDialogAt(p);
        return;
    }
    if (flags == (mk::Right | mk::Shift)) {
        StartLabelMove(p);
        return;
    }
    PaintCell(p, true);
}

void CKelViewWnd::OnRButtonUp(int flags, QPoint p) {
    if (g_draggingColLine || g_draggingRowLine) {
        // The release goes to the line drag first, whichever key state it has. Otherwise it ends a
        // label move, if one is still active.
        FinishLineDrag(flags, p, true);
        g_draggingColLine = g_draggingRowLine = 0;
        g_dragColMarker = g_dragRowMarker = -1;
        update();
        return;
    }
    if (g_labelMoveText || g_labelMoveAnchor) FinishLabelMove(p);
}

// ---- keyboard ----

bool CKelViewWnd::OnKeyDown(int key, bool shift, bool ctrl) {
    CKelDoc& d = *m_pDoc;
    m_pFrame->DrawMaterialSwatch();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    if (!enter && !arrow) return false;
    int c = 0, r = 0;
    const int n = std::min(d.m_SelSpalten.GetSize(), d.m_SelZeilen.GetSize());
    if (n > 0) {
        c = d.m_SelSpalten.GetIndexAt(n - 1);
        r = d.m_SelZeilen.GetIndexAt(n - 1);
    } else if (d.m_MarkierRechteck.IstGesetzt()) {
        c = d.m_MarkierRechteck.GetErsteSpalte() - g_firstColumn;
        r = d.m_MarkierRechteck.GetErsteZeile() - g_firstRow;
    } else {
        return true;
    }
    const int W = std::min(VisibleColumns(d), Cells(d.m_SpaltenKoord) - g_firstColumn);
    const int H = std::min(VisibleRows(d), Cells(d.m_ZeilenKoord) - g_firstRow);
    if (W <= 0 || H <= 0) return true;
    if (enter) {
        if (g_bKeinUndo) return true;
        Editor().ZellenFuellen();
        ReportSelection();
        update();
        return true;
    }
    // With the space bar held an arrow enlarges the range on its side: Left and Up move the start,
    // Right and Down the end. It does not shrink and stops at the visible part. From the single
    // column 12 the range is 12 to 13, and Right makes it 12 to 14.
    if (m_bSpace) {
        CZOOMRECT& z = d.m_MarkierRechteck;
        if (!z.IstGesetzt()) {
            z.SetAnfang(c + g_firstColumn, r + g_firstRow);
            z.SetEnde(c + g_firstColumn + 1, r + g_firstRow + 1);
        }
        const CPoint a = z.GetAnfang(), e = z.GetEnde();
        if (key == Qt::Key_Left && a.x - 1 >= g_firstColumn) z.SetAnfang(a.x - 1, a.y);
        if (key == Qt::Key_Up && a.y - 1 >= g_firstRow) z.SetAnfang(a.x, a.y - 1);
        if (key == Qt::Key_Right && e.x + 1 <= g_firstColumn + W) z.SetEnde(e.x + 1, e.y);
        if (key == Qt::Key_Down && e.y + 1 <= g_firstRow + H) z.SetEnde(e.x, e.y + 1);
        ReportSelection();
        update();
        return true;
    }
    d.m_MarkierRechteck.Reset();
    int nc = c, nr = r;
    // The cursor wraps round within the visible cells instead of scrolling. With W at 8, Right
    // from 7 goes to 0 and Left from 0 goes to 7.
    if (key == Qt::Key_Left) nc = c - 1 < 0 ? W - 1 : c - 1;
    if (key == Qt::Key_Right) nc = c + 1 > W - 1 ? 0 : c + 1;
    if (key == Qt::Key_Up) nr = r - 1 < 0 ? H - 1 : r - 1;
    if (key == Qt::Key_Down) nr = r + 1 > H - 1 ? 0 : r + 1;
    if (!shift) EmptySelection();
    const int found = d.FindeMarkierteZelle(nc, nr);
    // This can happen only with Shift, as the selection is empty otherwise. The cell is moved to
    // the end of both lists, because the next key press starts from the last entry.
    if (found >= 0) {
        d.m_SelSpalten.RemoveIndexAt(found);
        d.m_SelZeilen.RemoveIndexAt(found);
        d.m_SelSpalten.Add(static_cast<uint16_t>(nc));
        d.m_SelZeilen.Add(static_cast<uint16_t>(nr));
        SelectCellMaterialInCombo(nc, nr);
        update();
        return true;
    }
    d.m_SelSpalten.Add(static_cast<uint16_t>(nc));
    d.m_SelZeilen.Add(static_cast<uint16_t>(nr));
    // With Ctrl the new cell is filled while the cursor moves, so the box must keep its material.
    // Without Ctrl the box follows the cell instead.
    if (ctrl)
        Editor().ZellenFuellen();
    else
        SelectCellMaterialInCombo(nc, nr);
    ReportSelection();
    update();
    return true;
}

// ---- grid lines in the rulers ----

int CKelViewWnd::HitGridLine(bool columns, QPoint& p, int& pixel) const {
    const CKelDoc& d = *m_pDoc;
    const CGridLineArray& px = columns ? d.m_SpaltenPixel : d.m_ZeilenPixel;
    const int first = columns ? g_firstColumn : g_firstRow;
    const int cells = Cells(columns ? d.m_SpaltenKoord : d.m_ZeilenKoord);
    for (int k = 1; k < px.GetSize() - 1 && first + k <= cells; ++k) {
        int v = columns ? p.x() : p.y();
        if (std::abs(v - px.GetKoordAt(k)) <= 1) {
            pixel = px.GetKoordAt(k);
            (columns ? p.rx() : p.ry()) = pixel;
            return first + k;
        }
    }
    return -1;
}

void CKelViewWnd::InsertGridLine(bool columns, int pixel) {
    CKelDoc& d = *m_pDoc;
    CGridLineArray& a = columns ? d.m_SpaltenKoord : d.m_ZeilenKoord;
    if (a.GetSize() > g_maxGridLines) return;
    // Indexes behind the new line move up by one, so the selection and both rectangles are dropped
    // before the grid changes.
    if (d.m_SelSpalten.GetSize() > 0 || d.m_MarkierRechteck.IstGesetzt()) {
        d.m_MarkierRechteck.Reset();
        d.m_ZoomFenster.Reset();
        EmptySelection();
    }
    const int x = SnapToRaster(columns ? PixelToModelX(pixel) : PixelToModelY(pixel), d);
    if (x <= 0 || a.IstKoord(x)) return;
    const int before = a.GetSize();
    a.AddSortiert(x);
    // If the array did not grow, the line was not taken, and the cell values must not be shifted.
    if (a.GetSize() == before) return;
    // A position on a line belongs to the cell before it, so u is the first half of the split cell
    // and u + 1 is the index of the new line. While the script editor is open the insert is
    // recorded with that number: u = 4 in the columns gives "E;X;5;".
    const int u = a.FindeZelle(x);
    if (g_bZkwEditorOffen && g_pZkwEditor)
        g_pZkwEditor->AddDefLine(std::string("E;") + (columns ? "X;" : "Y;") + std::to_string(u + 1) + ";");
    const int cells = Cells(a);
    const int otherCells = Cells(columns ? d.m_ZeilenKoord : d.m_SpaltenKoord);
    // Both halves of the split cell end up with its old values. For u = 4, old cell 5 goes to 6
    // and old cell 4 is copied to 5 while 4 keeps its own. Running from the end keeps a source
    // from being overwritten before it is read.
    for (int i = std::min(cells - 1, kCellStride - 1); i >= u + 1; --i)
        for (int k = 0; k < otherCells && k < kCellStride; ++k)
            columns ? CopyCell(k, i - 1, k, i) : CopyCell(i - 1, k, i, k);
    for (int t = 0; t < d.m_Texte.GetSize(); ++t) {
        CTEXT* text = d.m_Texte.GetAt(t);
        int& anchor = columns ? text->m_Spalte : text->m_Zeile;
        // Labels anchored behind the split cell move along with their cell; one on the split cell
        // itself stays with its first half.
        if (anchor > u) ++anchor;
    }
    g_AltSpaltenKoord.RemoveAll();
    g_AltZeilenKoord.RemoveAll();
    d.SetModifiedFlag();
    update();
}

// Takes the line out of the array for the time of the drag and keeps its old position in a global.
// FinishLineDrag has to end the drag, because it puts the line back or merges the cells; the cell
// matrices are not touched until then.
void CKelViewWnd::StartLineDrag(bool columns, int line, bool right, int pixel) {
    CKelDoc& d = *m_pDoc;
    CGridLineArray& a = columns ? d.m_SpaltenKoord : d.m_ZeilenKoord;
    (columns ? g_dragColLineOrig : g_dragRowLineOrig) = a.GetKoordAt(line);
    // The neighbours are read before the removal, after which the indexes behind the line would be
    // off by one. The left-button drag gets no next limit because the lines behind move along.
    g_dragPrevLine = a.GetKoordAt(line - 1);
    g_dragNextLine = right ? a.GetKoordAt(line + 1) : 0;
    a.RemoveKoordAt(line);
    (columns ? g_draggingColLine : g_draggingRowLine) = 1;
    setCursor(columns ? Qt::SplitHCursor : Qt::SplitVCursor);
    d.SetModifiedFlag();
    (columns ? g_dragColMarker : g_dragRowMarker) =
        SnapPixelToRaster(pixel, columns, d, ViewMapping::Current(width(), height()));
    update();
}

void CKelViewWnd::MoveLineDrag(int flags, QPoint p) {
    CKelDoc& d = *m_pDoc;
    const bool columns = g_draggingColLine != 0;
    const int pixel = columns ? p.x() : p.y();
    const int pos = SnapToRaster(columns ? PixelToModelX(pixel) : PixelToModelY(pixel), d);
    const int orig = columns ? g_dragColLineOrig : g_dragRowLineOrig;
    // The exact key state is required. If Shift is let go during the drag, the marker and the
    // read-outs stay at their last valid place.
    if (flags == (mk::Left | mk::Shift)) {
        if (pos <= g_dragPrevLine) return;
        CGridLineArray& a = columns ? d.m_SpaltenKoord : d.m_ZeilenKoord;
        // The dragged line is not in the array now, so the cell found at its old position reaches
        // from its previous to its next neighbour, and + 1 names the next line. The width behind
        // the line is shown unchanged because those lines will move by the same amount.
        const int next = a.GetKoordAt(a.FindeZelle(orig) + 1);
        m_pFrame->ShowInfoPair((pos - g_dragPrevLine) / 100.0, next < kGridEndMarker ? (next - orig) / 100.0 : 0.0, 1);
    } else if (flags == mk::Right) {
        if (pos <= g_dragPrevLine || pos >= g_dragNextLine) return;
        m_pFrame->ShowInfoPair((pos - g_dragPrevLine) / 100.0, (g_dragNextLine - pos) / 100.0, 1);
    } else {
        return;
    }
    m_pFrame->ShowInfoValue(pos / 100.0, 1);
    (columns ? g_dragColMarker : g_dragRowMarker) =
        SnapPixelToRaster(pixel, columns, d, ViewMapping::Current(width(), height()));
    update();
}

// Decides where a right-dragged line lands, given its neighbours w and n. Between them the
// pointer's position is snapped to the raster. Too close to a neighbour, the line keeps a
// distance: without a raster 100 units, so 1100 beside w = 1000 or 1900 beside n = 2000. If the
// raster place is already taken, the old position is returned.
int CKelViewWnd::RightDragTarget(int x, int start) const {
    const CKelDoc& d = *m_pDoc;
    const CGridLineArray& a = g_draggingColLine ? d.m_SpaltenKoord : d.m_ZeilenKoord;
    const int w = g_dragPrevLine, n = g_dragNextLine, R = d.m_Raster;
    const bool raster = R >= 2;
    const int half = raster ? R / 2 : 0;
    const int K = SnapToRaster(n - half, d);
    if (x < K) {
        const int N = SnapToRaster(w + half, d);
        if (N < x) return SnapToRaster(x, d);
        if (!raster) return w + 100;
        return a.IstKoord(N) ? start : N;
    }
    if (!raster) return n - 100;
    // When the next line is itself on the raster, one full step before it is the nearest free
    // place: for n = 2000 and a raster of 50 that is 1950.
    if (SnapToRaster(n, d) == n) return a.IstKoord(n - R) ? start : n - R;
    const int t = SnapToRaster(n - half, d);
    return a.IstKoord(t) ? start : t;
}

void CKelViewWnd::FinishLineDrag(int flags, QPoint p, bool right) {
    CKelDoc& d = *m_pDoc;
    const bool columns = g_draggingColLine != 0;
    CGridLineArray& a = columns ? d.m_SpaltenKoord : d.m_ZeilenKoord;
    const int start = columns ? g_dragColLineOrig : g_dragRowLineOrig;
    const bool inRuler = columns ? IsInTopRuler(p.x(), p.y()) : IsInLeftRuler(p.x(), p.y());
    const bool inClient = p.x() >= 0 && p.y() >= 0 && p.x() < width() && p.y() < height();
    const int x = columns ? PixelToModelX(p.x()) : PixelToModelY(p.y());
    unsetCursor();
    // The line is removed only when it is dropped outside its ruler with the right button, or with
    // the left button while Shift is still held. A left drop without Shift puts it back.
    if (!inRuler && (right || flags == mk::Shift)) {
        RemoveDraggedLine(columns, start, right);
    } else if (!right) {
        // The line returns to its old position first. That alone undoes a cancelled drag, and for
        // a valid one the shift below then moves it together with the lines behind it.
        a.AddSortiert(start);
        if (flags == mk::Shift && inClient && inRuler) {
            const int R = d.m_Raster;
            const int t = SnapToRaster(g_dragPrevLine + R / 2, d);
            // h is the shift for the line and those behind it, so their cells keep their widths.
            // With start at 1500 and x snapped to 1800, h is 300 and lines at 1500 and 2000 go to
            // 1800 and 2300. Without a raster, a drop at or before t = 1000 gives -400, which
            // leaves a cell of 100 units.
            const int h = t < x ? SnapToRaster(x, d) - start : t - start + (R < 2 ? 100 : 0);
            const int i = a.FindeZelle(start) + 1; // index of the line itself
            if (h != 0)
                for (int k = i; k < a.GetSize() - 1; ++k) a.SetKoordAt(k, a.GetKoordAt(k) + h);
        }
    } else {
        // A position that another line already holds is replaced by the old one, so the line is
        // not lost and no two lines coincide.
        const int pos = inClient ? RightDragTarget(x, start) : start;
        a.AddSortiert(a.IstKoord(pos) ? start : pos);
    }
    g_AltSpaltenKoord.RemoveAll();
    g_AltZeilenKoord.RemoveAll();
    d.SetModifiedFlag();
    g_draggingColLine = g_draggingRowLine = 0;
    g_dragColMarker = g_dragRowMarker = -1;
    update();
}

void CKelViewWnd::RemoveDraggedLine(bool columns, int start, bool right) {
    CKelDoc& d = *m_pDoc;
    CGridLineArray& a = columns ? d.m_SpaltenKoord : d.m_ZeilenKoord;
    // The line is already out of the array, but the matrices still have the old numbering. So g is
    // the merged cell in the array, while g and g + 1 are the two sides of the line in the
    // matrices.
    const int g = a.FindeZelle(start);
    const int other = Cells(columns ? d.m_ZeilenKoord : d.m_SpaltenKoord);
    int offending = -1;
    for (int k = 0; k < other && offending < 0 && g >= 0; ++k) {
        const int m1 = columns ? g_CellMaterial[k][g] : g_CellMaterial[g][k];
        const int m2 = columns ? g_CellMaterial[k][g + 1] : g_CellMaterial[g + 1][k];
        // Only the materials must agree, and along the full length of the line. The first
        // difference is enough to refuse the removal.
        if (m1 != m2) offending = k;
    }
    if (g < 0 || offending >= 0) {
        // Refused: the line goes back where it was, so array and matrices fit together again.
        a.AddSortiert(start);
        platform::hostServices().messageBox(TranslateCompound("Zellen stimmen nicht ueberein !"), "Tarnix",
                                            platform::MessageButtons::Ok, platform::MessageIcon::Warning);
        if (right && g >= 0) {
            // show the place that differs
            g_firstColumn = columns ? std::max(0, g - 1) : std::max(0, offending - 1);
            g_firstRow = columns ? std::max(0, offending - 1) : std::max(0, g - 1);
            g_viewOriginX = d.m_SpaltenKoord.GetKoordAt(g_firstColumn);
            g_viewOriginY = d.m_ZeilenKoord.GetKoordAt(g_firstRow);
            const int c = columns ? g : offending, r = columns ? offending : g;
            Editor().SelectOneCell(c, r);
            d.ZoomBereich(g_firstColumn, c, g_firstRow, r, width(), height());
            g_zoomPercent = std::min(10000, g_zoomPercent * 2);
        }
        return;
    }
    // With 9 cells now there were 10 before. For g = 4, cells 5 to 9 move to 4 to 8 and cell 9 is
    // cleared. The merged cell thus takes the temperature and the other values of the cell behind
    // the line.
    const int cells = Cells(a) + 1; // the cells before the line was taken out
    for (int i = g; i < cells - 1; ++i)
        for (int k = 0; k < other; ++k) columns ? CopyCell(k, i + 1, k, i) : CopyCell(i + 1, k, i, k);
    for (int k = 0; k < other; ++k) columns ? ClearCell(k, cells - 1) : ClearCell(cells - 1, k);
    for (int t = 0; t < d.m_Texte.GetSize(); ++t) {
        CTEXT* text = d.m_Texte.GetAt(t);
        int& anchor = columns ? text->m_Spalte : text->m_Zeile;
        // A label on cell g + 1 now belongs to the merged cell g, and those further back follow
        // their cells.
        if (anchor > g) --anchor;
    }
    EmptySelection();
    if (Cells(d.m_SpaltenKoord) > 0 && Cells(d.m_ZeilenKoord) > 0) Editor().SelectOneCell(g_firstColumn, g_firstRow);
}

// Shows distances without changing anything. On a line these are the sizes of the cells on both
// sides; in a cell they are the distances to its two lines. At 1250 in a cell from 1000 to 2000
// the pair is 2.5 and 7.5, and the position is 12.5.
void CKelViewWnd::HoverRuler(bool columns, QPoint p) {
    CKelDoc& d = *m_pDoc;
    const CGridLineArray& a = columns ? d.m_SpaltenKoord : d.m_ZeilenKoord;
    int pixel = -1;
    QPoint q = p;
    const int line = HitGridLine(columns, q, pixel);
    // Positions are in hundredths of a millimetre. Values above 1000000000 are shown as 0, because
    // they come from an end marker and not from a real line.
    const auto mm = [](long long v) { return v > 1000000000LL ? 0.0 : v / 100.0; };
    if (line >= 0) {
        setCursor(columns ? Qt::SplitHCursor : Qt::SplitVCursor);
        const int l = a.GetKoordAt(line), prev = a.GetKoordAt(line - 1), next = a.GetKoordAt(line + 1);
        m_pFrame->ShowInfoPair(mm(l - prev), next >= kGridEndMarker ? 0.0 : mm(next - l), 1);
        m_pFrame->ShowInfoValue(mm(l), 1);
        return;
    }
    unsetCursor();
    const int x = SnapToRaster(columns ? PixelToModelX(p.x()) : PixelToModelY(p.y()), d);
    const int cell = a.FindeZelle(x);
    if (cell < 0 || cell >= Cells(a)) {
        m_pFrame->ShowInfoPair(0, 0, 1);
    } else {
        m_pFrame->ShowInfoPair(mm(x - a.GetKoordAt(cell)), mm(a.GetKoordAt(cell + 1) - x), 1);
    }
    m_pFrame->ShowInfoValue(mm(x), 1);
}

// ---- manual labels ----

int CKelViewWnd::LabelAt(QPoint p) const {
    const CTextArray& t = m_pDoc->m_Texte;
    const long long x = PixelToModelX(p.x()), y = PixelToModelY(p.y());
    const long long c = 5LL * std::max(1, g_zoomPercent);
    for (int i = 0; i < t.GetSize(); ++i) {
        const long long h = std::abs(t.GetTextFont(i)->lfHeight);
        const long long tx = t.GetTextPosX(i), ty = t.GetTextPosY(i);
        if (tx < x && x < tx + c * (h + 6) && ty < y && y < ty + c * (h - 3)) return i;
    }
    return -1;
}

int CKelViewWnd::LabelAnchoredAt(int spalte, int zeile) const {
    const CTextArray& t = m_pDoc->m_Texte;
    for (int i = 0; i < t.GetSize(); ++i)
        if (t.GetTextSpalte(i) == spalte && t.GetTextZeile(i) == zeile) return i;
    return -1;
}

// A label under the pointer is edited; otherwise a new one is made for the cell there, and without
// a cell nothing happens. If the dialog is not confirmed, it returns before the list is touched.
void CKelViewWnd::LabelDialogAt(QPoint p) {
    CKelDoc& d = *m_pDoc;
    CTextArray& t = d.m_Texte;
    int c = 0, r = 0;
    const bool cell = CellAt(p, c, r);
    const int i = LabelAt(p);
    const auto name = [](int material) {
        const int k = g_ProjectMaterials.FindMaterialNummer(material);
        return k >= 0 ? g_ProjectMaterials.GetMaterialName(k) : std::string();
    };
    if (i < 0) {
        if (!cell) return;
        CDlgBeschriftung dlg(g_CellTemperature[r][c], g_CellPressure[r][c], name(g_CellMaterial[r][c]),
                             d.m_pLogFontBeschriftung.get(), this);
        // A new label starts with the look of the last one in the list. If there is none, it is
        // transparent, has a connecting line and uses colour 0.
        const int last = t.GetSize() - 1;
        const int lastFarbe = last >= 0 ? t.GetTextFarbe(last) : 0;
        dlg.m_bTransparent = last >= 0 ? t.GetTextTransparent(last) : 1;
        dlg.m_bVerbindungslinie = last >= 0 ? t.GetTextVerbindungslinie(last) : 1;
        dlg.m_nFarbe = LabelButtonOfColour(lastFarbe);
        if (!m_RunLabelDialog(dlg)) return;
        // with none of the three buttons chosen the new label takes the last label's colour
        t.AddText(c, r, PixelToModelX(p.x()), PixelToModelY(p.y()), dlg.m_bTransparent, dlg.m_bVerbindungslinie,
                  dlg.m_strText, LabelColourOfButton(dlg.m_nFarbe, lastFarbe), dlg.GetLogFont(), dlg.m_bTemperatur,
                  dlg.m_bName, g_CellTemperature[r][c], name(g_CellMaterial[r][c]));
    } else {
        const int ac = t.GetTextSpalte(i), ar = t.GetTextZeile(i);
        // The stored anchor is checked against the matrix size before it is used as an index; an
        // anchor outside it gives the dialog 0.0 for both values.
        const bool anchorOk = ac >= 0 && ar >= 0 && ac < kCellStride && ar < kCellStride;
        CDlgBeschriftung dlg(anchorOk ? g_CellTemperature[ar][ac] : 0.0, anchorOk ? g_CellPressure[ar][ac] : 0.0,
                             t.GetTextName(i), t.GetTextFont(i), this);
        dlg.m_strText = t.GetTextString(i);
        dlg.m_bTransparent = t.GetTextTransparent(i);
        dlg.m_nFarbe = LabelButtonOfColour(t.GetTextFarbe(i));
        dlg.m_bVerbindungslinie = t.GetTextVerbindungslinie(i);
        dlg.m_bTemperatur = t.GetTextTemperaturAnzeigen(i);
        dlg.m_bName = t.GetTextNameAnzeigen(i);
        dlg.m_strName = t.GetTextName(i);
        if (!m_RunLabelDialog(dlg)) return;
        // Only what the dialog edits is replaced. Anchor, position, stored temperature and stored
        // name are passed back as they were.
        t.ReplaceText(i, ac, ar, t.GetTextPosX(i), t.GetTextPosY(i), dlg.m_bTransparent, dlg.m_bVerbindungslinie,
                      dlg.m_strText, LabelColourOfButton(dlg.m_nFarbe, t.GetTextFarbe(i)), dlg.GetLogFont(),
                      dlg.m_bTemperatur, dlg.m_bName, t.GetTextTemperatur(i), t.GetTextName(i));
    }
    ShowLabels();
    d.SetModifiedFlag();
    update();
}

// A hit on the text moves the text. Otherwise a cell that has a label anchored to it moves the
// anchor, and the text stays. Hidden labels cannot be moved.
void CKelViewWnd::StartLabelMove(QPoint p) {
    if (!g_showLabels) return;
    int i = LabelAt(p);
    bool byText = i >= 0;
    if (i < 0) {
        int c = 0, r = 0;
        if (CellAt(p, c, r)) i = LabelAnchoredAt(c, r);
    }
    if (i < 0) return;
    g_labelMoveIndex = i;
    // Box, anchor and nearest corner are fixed in pixels once, at the start, for the feedback
    // drawing. The list itself changes only in FinishLabelMove.
    const ViewMapping m = ViewMapping::Current(width(), height());
    const CTextArray& t = m_pDoc->m_Texte;
    g_labelBox = LabelTextBox(*t.GetAt(i), m.ToPixelX(t.GetTextPosX(i)), m.ToPixelY(t.GetTextPosY(i)));
    g_labelAnchorPx = GetLabelAnchor(*m_pDoc, i, m);
    g_labelCorner = NearestBoxCorner(g_labelBox, g_labelAnchorPx.x, g_labelAnchorPx.y);
    if (byText) {
        g_labelMoveText = 1;
        g_labelLastPos = {g_labelBox.left, g_labelBox.top};
    } else {
        g_labelMoveAnchor = 1;
        g_labelLastPos = {p.x(), p.y()};
    }
    update();
}

void CKelViewWnd::MoveLabelFeedback(QPoint p) {
    if (!g_labelMoveText && !g_labelMoveAnchor) return;
    g_labelLastPos = {p.x(), p.y()};
    update();
}

void CKelViewWnd::FinishLabelMove(QPoint p) {
    CKelDoc& d = *m_pDoc;
    CTextArray& t = d.m_Texte;
    const int i = g_labelMoveIndex;
    const bool text = g_labelMoveText != 0;
    // The move state is cleared before the checks, so the early returns below leave no
    // half-finished move behind. The index was copied first.
    g_labelMoveText = g_labelMoveAnchor = 0;
    g_labelMoveIndex = -1;
    if (i < 0 || i >= t.GetSize() || p.x() <= RULER_WIDTH || p.y() <= RULER_WIDTH) {
        update();
        return;
    }
    // Starts from the label's present values. A text move then replaces only the position and an
    // anchor move only the cell, which CellAt writes straight into c and r.
    int c = t.GetTextSpalte(i), r = t.GetTextZeile(i);
    int x = t.GetTextPosX(i), y = t.GetTextPosY(i);
    if (text) {
        x = PixelToModelX(p.x());
        y = PixelToModelY(p.y());
    } else if (!CellAt(p, c, r)) {
        update();
        return;
    }
    // The changed label is added before the old one is deleted, because its text, font and flags
    // are still read from entry i.
    t.AddText(c, r, x, y, t.GetTextTransparent(i), t.GetTextVerbindungslinie(i), t.GetTextString(i),
              t.GetTextFarbe(i), t.GetTextFont(i), t.GetTextTemperaturAnzeigen(i), t.GetTextNameAnzeigen(i),
              t.GetTextTemperatur(i), t.GetTextName(i));
    t.DeleteText(i);
    UpdateTextInhalte(t);
    d.SetModifiedFlag();
    update();
}
