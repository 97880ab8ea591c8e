/*
 * Turns user commands into changes of the document and of the shared g_ view variables, then draws
 * the result. The constructor fills a table from command ids to handlers, and OnCommand looks up
 * and runs the matching one. Handlers change zoom, selection, display flags or options and then
 * ask for a paint: repaint() draws at once, update() queues the drawing. Painting, picture files
 * and printing each build a fresh CViewRenderer from the current window size, so no drawing state
 * is kept between them. OnInitialUpdate has to run after a project is loaded, since it clears the
 * drag, zoom and marker state of the previous one and carries out the start mode.
 */
#include "thermal/ui/app/kel_view.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFontDialog>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QWheelEvent>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/host_services.h"
#include "platform/profile.h"
#include "platform/winpath.h"
#include "thermal/evaluation/evaluation_state.h"
#include "thermal/files/dxf_exchange.h"
#include "thermal/materials/material_browser.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/Material.h"
#include "thermal/model/Options.h"
#include "thermal/model/qt/Kontrolle.h"
#include "thermal/model/qt/Sprache.h"
#include "thermal/ui/app/batch_calculation.h"
#include "thermal/ui/app/command_ids.h"
#include "thermal/ui/app/display_flags.h"
#include "thermal/ui/app/evaluation_commands.h"
#include "thermal/ui/app/main_frame.h"
#include "thermal/ui/app/option_dialogs.h"
#include "thermal/ui/app/view_edit_state.h"
#include "thermal/model/qt/DlgBeschriftung.h"
#include "thermal/ui/dialogs/option_dialogs.h"
#include "thermal/ui/dialogs/value_ranges.h"
#include "thermal/ui/edit/cell_fill.h"
#include "thermal/ui/render/render_state.h"
#include "thermal/ui/render/surface_marks.h"
#include "thermal/ui/render/view_geometry.h"
#include "thermal/ui/render/view_overlays.h"
#include "thermal/ui/render/view_pictures.h"
#include "thermal/ui/render/view_renderer.h"

namespace {

// The cast to unsigned char matters because toupper is undefined for negative values, which plain
// char can hold for bytes above 127.
std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

void Beep() {
    platform::hostServices().beep(platform::MessageIcon::None);
}

// The bitmap file to write the range and scale pictures to, or to read the background picture
// from (an existing one); it starts in the remembered bitmap folder, and the choice is remembered
// as the next one's. Empty for Cancel.
std::string AskBitmapPath(bool oeffnen = false) {
    CFileChooser dlg(oeffnen, "bmp", "", "Bitmap (*.bmp)|*.bmp||");
    dlg.m_InitialOrdner = ReadLastPath(2);
    dlg.m_bMussExistieren = oeffnen;
    if (dlg.DoModal() != IDOK || dlg.m_Pfad.empty()) return {};
    // Reached after a confirmed, non-empty choice, so a cancelled dialog leaves the remembered
    // folder as it was.
    WriteLastPath(2, dlg.m_Pfad);
    return dlg.m_Pfad;
}

} // namespace

// The comparison ignores case: "/auto" and "/Auto" start the automatic mode as well.
bool ViewStartMode::IsAuto() const {
    return Upper(word1) == "/AUTO";
}

CKelViewWnd::CKelViewWnd(CKelDoc* doc, CMainFrameWnd* frame, ViewStartMode mode, QWidget* parent)
    : QWidget(parent), m_pDoc(doc), m_pFrame(frame), m_Mode(std::move(mode)) {
    // Qt no longer clears the background before a paint, which avoids flicker but obliges
    // paintEvent to cover the whole window itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(200, 150);
    // The interval is kept in seconds. The default of 3000 becomes 3,000,000 ms in StartTimer,
    // which is 50 minutes.
    m_nAutosaveIntervall = platform::getPrivateProfileInt("Settings", "AutosaveIntervall", 3000, GetProfilePath());
    // Writes to lf after a confirmed choice and otherwise leaves it alone. The old lf is passed
    // along as the base for the new one.
    m_ChooseFont = [this](LOGFONT& lf) {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, FontFromLogFont(lf), this);
        if (ok) lf = LogFontFromFont(chosen, lf, logicalDpiY());
        return ok;
    };
    // RegisterCommand overwrites an existing entry, so where two of these groups register the same
    // id, the later call wins. Changing the order can change which handler runs.
    RegisterViewCommands();
    RegisterEditCommands();
    RegisterEvaluationCommands(*this);
    m_RunLabelDialog = [](CDlgBeschriftung& dlg) { return dlg.exec() == QDialog::Accepted; };
    // Without tracking, Qt delivers mouse moves only while a button is held down.
    setMouseTracking(true);
    connect(&m_Timer, &QTimer::timeout, this, [this] { OnTimer(); });
    // Tells the document about this view; the destructor takes the entry back, so both must stay
    // paired.
    if (m_pDoc) m_pDoc->AddView(this);
}

// Stores the interval that OnAutosave may have changed, then leaves the document's list of views
// so that the document does not keep a pointer to a destroyed window.
CKelViewWnd::~CKelViewWnd() {
    platform::writePrivateProfileString("Settings", "AutosaveIntervall", std::to_string(m_nAutosaveIntervall),
                                        GetProfilePath());
    if (m_pDoc) m_pDoc->RemoveView(this);
}

// ---- initial update and hints ----

void CKelViewWnd::OnInitialUpdate() {
    // Queues the paint instead of drawing now, so that the state below can be reset before the new
    // project is shown.
    update();
    g_pDoc = m_pDoc;
    g_pMainFrame = m_pFrame;
    m_pFrame->ClearMaterialCombo();
    m_pFrame->DrawMaterialSwatch();
    // The combo box is rebuilt in the index order of g_ProjectMaterials, so an entry's position
    // matches its material index.
    for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i)
        m_pFrame->AddMaterialToCombo(g_ProjectMaterials.GetMaterialName(i));
    // nothing of the last project's measuring and dragging carries over into this one
    g_LetzterUWert = 0.0;
    // Zero means that no line is being dragged; DrawOverlays tests these two before it draws any
    // drag marks.
    g_draggingColLine = g_draggingRowLine = 0;
    g_dragColLineOrig = g_dragRowLineOrig = 0;
    g_dragColMarker = g_dragRowMarker = -1; // no marker drawn
    // DrawOverlays draws the zoom frame when the start and end x are both at least 0, so -1 hides
    // it.
    g_rubberStartPx = g_rubberStartPy = g_rubberEndPx = g_rubberEndPy = -1;
    std::fill(std::begin(g_UfPsiLinie), std::end(g_UfPsiLinie), 0);
    m_pDoc->m_MarkierRechteck.Reset();
    m_pDoc->m_ZoomFenster.Reset();
    g_TempFehlfarben = 1;
    g_StromFehlfarben = 1;
    StartTimer();
    // Must come before the branch below, which sets g_bKeinUndo anew: the test uses the value from
    // before this call. A project without a path has no file that could be copied.
    if (g_bKeinUndo == 0 && m_pDoc->GetSaveBAK() && !m_pDoc->GetPathName().empty())
        m_pDoc->CopyToBak(m_pDoc->GetPathName());
    m_pFrame->UpdateMenuChecks();

    // An ordinary start ends here with undo enabled. The rest reduces the window to what the
    // chosen special mode needs.
    if (!m_Mode.IsZkw()) {
        g_bKeinUndo = 0;
        return;
    }
    m_pDoc->SetSaveBMP(false);
    // Besides undo, this flag switches off zooming by mouse wheel, see wheelEvent.
    g_bKeinUndo = 1;
    m_pFrame->m_bStandardleiste = m_pFrame->m_bWerkzeugleiste = m_pFrame->m_bInfoleiste = 0;
    m_pFrame->ApplyBarVisibility();
    m_pFrame->ClearMenu();
    // The second word selects the mode: "0" opens the user window, "5" shows the project named by
    // the third word with the info bar alone, "1" to "4" run an automation and then end the
    // program. Any other word ends it at once.
    const std::string& art = m_Mode.word2;
    if (art == "0") {
        if (m_OpenZkwUserWindow) m_OpenZkwUserWindow(m_Mode.word3);
        FitWholeProject();
    } else if (art == "5") {
        m_pFrame->m_bInfoleiste = 1;
        m_pFrame->ApplyBarVisibility();
        m_pFrame->ShowMaterialCombo(false);
        // The path is taken over only when the document could be opened, so a failed load does not
        // leave the project under that file's name.
        if (m_pDoc->OnOpenDocument(m_Mode.word3)) m_pDoc->SetPathName(m_Mode.word3);
        FitWholeProject();
    } else if (art == "1" || art == "2" || art == "3" || art == "4") {
        // The branch admits single digits only, so subtracting '0' gives the number itself: "3"
        // becomes 3.
        if (m_RunZkwAutomation) m_RunZkwAutomation(art[0] - '0', m_Mode.word3);
        ExitProgram(0);
    } else {
        ExitProgram(0);
    }
}

// The hint selects how much is redrawn: everything, the top or left strip of 24 pixels, or just
// its outer 4 pixels. With a width of 800, hint 2 covers x from 24 to 799. paintEvent still
// renders the full picture, but Qt clips the copy to the requested part.
void CKelViewWnd::OnUpdate(CKelView*, long hint, void*) {
    switch (hint) {
    case 1:
    case 4: repaint(); break;
    case 2: repaint(24, 0, width() - 24, 24); break;
    case 3: repaint(0, 24, 24, height() - 24); break;
    case 5:
        // A project that was replaced as a whole: first the complete reset, then the CAD line
        // command, which ends in a repaint of its own.
        OnInitialUpdate();
        OnDisplayToggle(cmd::CadLinien);
        break;
    case 6: repaint(24, 0, width() - 24, 4); break;
    case 7: repaint(0, 24, 4, height() - 24); break;
    default: update(); break;
    }
}

// In automatic mode the timer serves as a short delay of 100 ms that lets the window come up
// first; otherwise it is the autosave clock. QTimer expects milliseconds, hence the factor 1000.
void CKelViewWnd::StartTimer() {
    m_Timer.start(m_Mode.IsAuto() ? 100 : m_nAutosaveIntervall * 1000);
}

void CKelViewWnd::OnTimer() {
    if (m_Mode.IsAuto()) {
        // QTimer repeats by default. Stopping it before the automation starts keeps a second run
        // from beginning if the automation processes events while it works.
        m_Timer.stop();
        if (m_RunDxfAutomation) m_RunDxfAutomation();
        return;
    }
    // A project that still carries the initial file name has not been given a name by the user and
    // is not autosaved.
    if (GetDateiname(m_pDoc->GetPathName()) != g_strInitF2d) m_pDoc->AutosaveAusfuehren();
}

// ---- drawing ----

CViewRenderer CKelViewWnd::Renderer() const {
    CViewRenderer renderer(*m_pDoc);
    // A window can have zero width or height, and an empty QImage cannot be painted on; the lower
    // limit of 1 keeps the picture valid.
    renderer.SetClientSize(std::max(1, width()), std::max(1, height()));
    return renderer;
}

QImage CKelViewWnd::Render() const {
    CViewRenderer renderer = Renderer();
    return renderer.RenderImage();
}

void CKelViewWnd::paintEvent(QPaintEvent*) {
    // Drawn off screen and copied in one piece, so that no half-drawn state shows; the overlays go
    // onto the picture too, where the not-XOR drag line has pixels to act on.
    QImage image = Render();
    {
        // The inner block ends this painter before the image is copied to the window; an image
        // should not be read while a painter is still active on it.
        QPainter overlays(&image);
        DrawOverlays(overlays);
    }
    // The buttons show the flags this picture was drawn from: a save or a window of its own may
    // have changed a flag outside a command of the frame.
    m_pFrame->UpdateDisplayChecks();
    QPainter p(this);
    p.drawImage(0, 0, image);
}

// Draws what belongs to the current interaction and not to the project. It changes nothing itself:
// the g_ drag variables decide what appears, and each kind of mark is tested on its own.
void CKelViewWnd::DrawOverlays(QPainter& p) const {
    p.setBrush(Qt::NoBrush);
    if (g_rubberEndPx >= 0 && g_rubberStartPx >= 0) {
        p.setPen(QPen(ToQColor(g_Farbe_zoomfenster), 1));
        p.drawRect(QRect(QPoint(g_rubberStartPx, g_rubberStartPy), QPoint(g_rubberEndPx, g_rubberEndPy)));
    }
    const ViewMapping m = ViewMapping::Current(width(), height());
    // A dragged line: arrow heads at the neighbours it may not pass (the next one only for the
    // right-button drag), blue where it started, the red marker where it would go.
    const bool right = g_dragNextLine > g_dragPrevLine;
    if (g_draggingColLine) {
        // ToPixelX gives -1 for a position outside the view, and the same value stands here for
        // "no next neighbour".
        DrawColumnRangeMarks(p, m.ToPixelX(g_dragPrevLine), right ? m.ToPixelX(g_dragNextLine) : -1);
        DrawColumnDragLine(p, *m_pDoc, m, m.ToPixelX(g_dragColLineOrig), kDragLineBlue, true);
        // Comes after the blue line because it combines with the pixels already present; where
        // both lines meet, the order affects the colour.
        DrawColumnDragLine(p, *m_pDoc, m, g_dragColMarker, kDragLineXor, true);
    }
    if (g_draggingRowLine) {
        DrawRowRangeMarks(p, m.ToPixelY(g_dragPrevLine), right ? m.ToPixelY(g_dragNextLine) : -1);
        DrawRowDragLine(p, *m_pDoc, m, m.ToPixelY(g_dragRowLineOrig), kDragLineBlue, true);
        DrawRowDragLine(p, *m_pDoc, m, g_dragRowMarker, kDragLineXor, true);
    }
    // The index is checked against the current list because the labels may have become fewer since
    // the move began, and the callee uses it unchecked.
    if ((g_labelMoveText || g_labelMoveAnchor) && g_labelMoveIndex >= 0 && g_labelMoveIndex < m_pDoc->m_Texte.GetSize())
        DrawLabelMoveFeedback(p);
    // The leading :: is required: the member function of the same name hides the free one inside
    // this class.
    if (m_bSelectionCrosshair) ::DrawSelectionCrosshair(p, *m_pDoc);
}

// Shows one of two moves. When the text moves, the connecting line runs from the fixed anchor to
// the pointer; when the anchor moves, it runs from the fixed label corner to the pointer.
// g_labelMoveIndex must be a valid index, which DrawOverlays checks.
void CKelViewWnd::DrawLabelMoveFeedback(QPainter& p) const {
    const CTEXT& t = *m_pDoc->m_Texte.GetAt(g_labelMoveIndex);
    // Font, pen and brush are restored at the end so that overlays drawn afterwards start from
    // unchanged settings.
    p.save();
    if (g_labelMoveText) {
        // the label greyed where it stands, its box following the pointer
        p.setFont(FontFromLogFont(t.m_LogFont));
        DrawTextTopLeft(p, g_labelBox.left + 2, g_labelBox.top + 2, t.m_Text, QColor(150, 150, 150),
                        t.m_Transparent == 0);
    }
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    if (g_labelMoveText) {
        // Only the size comes from the original box; the position is that of the last pointer
        // event. A box from 100 to 180 gives a frame 80 wide, wherever it is dragged.
        const int w = g_labelBox.right - g_labelBox.left, h = g_labelBox.bottom - g_labelBox.top;
        p.drawRect(g_labelLastPos.x, g_labelLastPos.y, w, h);
        if (t.m_Verbindungslinie) p.drawLine(g_labelAnchorPx.x, g_labelAnchorPx.y, g_labelLastPos.x, g_labelLastPos.y);
    } else {
        p.drawRect(g_labelLastPos.x - 2, g_labelLastPos.y - 2, 5, 5);
        if (t.m_Verbindungslinie) p.drawLine(g_labelCorner.x, g_labelCorner.y, g_labelLastPos.x, g_labelLastPos.y);
    }
    p.restore();
}

// The flag outlasts this call: each later paint shows the crosshair again until
// RemoveSelectionCrosshair is called.
void CKelViewWnd::DrawSelectionCrosshair() {
    m_bSelectionCrosshair = true;
    repaint();
}

void CKelViewWnd::RemoveSelectionCrosshair() {
    // Without a crosshair there is nothing to erase, so repeated calls cost no paint.
    if (!m_bSelectionCrosshair) return;
    m_bSelectionCrosshair = false;
    update();
}

void CKelViewWnd::UpdatePixelGrid() {
    ::UpdatePixelGrid(*m_pDoc, ViewMapping::Current(width(), height()));
}

void CKelViewWnd::SaveResultPictures(int divisor, const std::string& path) {
    CViewRenderer renderer = Renderer();
    CViewPictures pictures(*m_pDoc, renderer);
    // The limit is applied before the conversion to unsigned, since a negative divisor would turn
    // into a huge one. Both 0 and -3 become 1.
    pictures.SaveResultPictures(static_cast<unsigned>(std::max(1, divisor)), platform::resolvePath(path));
}

// An empty path means the project's own name with the extension .bmp. Returns the name as it was
// asked for, not the resolved one, or an empty string when nothing was written.
std::string CKelViewWnd::SaveViewAsBmp(int divisor, const std::string& path) {
    CViewRenderer renderer = Renderer();
    CViewPictures pictures(*m_pDoc, renderer);
    const std::string target =
        path.empty() ? ChangeDateiendung(m_pDoc->GetPathName(), ".bmp") : path;
    // The picture operation keeps the first selected cell; it writes through the resolved path.
    const std::string resolved = target.empty() ? std::string() : platform::resolvePath(target);
    if (resolved.empty()) return {};
    return pictures.SaveViewAsBmp(static_cast<unsigned>(std::max(1, divisor)), resolved).empty() ? std::string()
                                                                                                : target;
}

// ---- zoom, scroll and keys ----

void CKelViewWnd::FitWholeProject() {
    const int cols = m_pDoc->m_SpaltenKoord.GetZellenAnzahl();
    const int rows = m_pDoc->m_ZeilenKoord.GetZellenAnzahl();
    // An empty project has nothing to fit, so zoom and scroll position stay as they are.
    if (cols <= 0 && rows <= 0) return;
    // The bounds are inclusive cell indices, hence the -1: ten columns are 0 to 9.
    m_pDoc->ZoomBereich(0, cols - 1, 0, rows - 1, width(), height());
    // With the first column and row at 0, positions in the selection lists equal project indices.
    // The four commands that jump to an edge row or column rely on this.
    g_viewOriginY = g_viewOriginX = g_firstRow = g_firstColumn = 0;
    repaint();
}

bool CKelViewWnd::ShowsWholeProject() const {
    const int lc = m_pDoc->m_SpaltenKoord.GetSize(), lr = m_pDoc->m_ZeilenKoord.GetSize();
    if (lc < 3 || lr < 3) return true; // no cells (the last entry of each list is a spare)
    // A scrolled view hides at least its first column or row, so the pixel positions need no
    // check.
    if (g_firstColumn != 0 || g_firstRow != 0) return false;
    const ViewMapping m = ViewMapping::Current(width(), height());
    const int x0 = m.ToPixelX(m_pDoc->m_SpaltenKoord.GetKoordAt(0)),
              y0 = m.ToPixelY(m_pDoc->m_ZeilenKoord.GetKoordAt(0));
    const int x1 = m.ToPixelX(m_pDoc->m_SpaltenKoord.GetKoordAt(lc - 2));
    const int y1 = m.ToPixelY(m_pDoc->m_ZeilenKoord.GetKoordAt(lr - 2));
    // -1 marks a line outside the view. The comparison is strict because a window 800 wide has
    // pixels 0 to 799.
    return x0 != -1 && y0 != -1 && x1 != -1 && y1 != -1 && x1 < width() && y1 < height();
}

void CKelViewWnd::OnSelektionLoeschen() {
    Editor().ClearSelection();
    update();
}

void CKelViewWnd::FillArea(int mode) {
    Editor().FillArea(mode);
    repaint();
}

// A larger g_zoomPercent shows more of the project. Markings and selection are dropped first, even
// when the limit is already reached and only the beep follows.
void CKelViewWnd::OnZoomOut() {
    m_pDoc->m_MarkierRechteck.Reset();
    m_pDoc->m_ZoomFenster.Reset();
    m_pDoc->m_SelSpalten.RemoveAll();
    m_pDoc->m_SelZeilen.RemoveAll();
    if (g_zoomPercent >= 10000) {
        Beep();
        return;
    }
    // The conversion cuts off the fraction: 100 becomes 150, but 1 would stay at 1, so the next
    // line raises it to 2. Near the top, 9000 gives 13500 and is cut to 10000.
    int neu = static_cast<int>(g_zoomPercent * 1.5);
    if (neu == g_zoomPercent) ++neu;
    g_zoomPercent = std::min(neu, 10000);
    repaint();
}

// There are three ways to zoom in: to a marked rectangle if one is complete, otherwise by a third,
// and in that case also moved to the first selected cell if there is one.
void CKelViewWnd::OnZoomIn() {
    // Below 2 another step would truncate to 0, and a scale of 0 has no meaning. At 2 one more
    // step to 1 is still possible.
    if (g_zoomPercent < 2) {
        RefreshGrid();
        Beep();
        return;
    }
    const CZOOMRECT& z = m_pDoc->m_MarkierRechteck;
    // These are copies, whereas z refers to the document's rectangle, which is reset further down.
    const CPoint a = z.GetAnfang(), e = z.GetEnde();
    if (a.x != -1 && a.y != -1 && e.x != -1 && e.y != -1) {
        // The rectangle holds project indices, so they are assigned directly; the selection lists
        // in the other branch hold positions relative to the view and are added.
        g_firstColumn = a.x;
        g_firstRow = a.y;
        g_viewOriginX = m_pDoc->m_SpaltenKoord.GetKoordAt(a.x);
        g_viewOriginY = m_pDoc->m_ZeilenKoord.GetKoordAt(a.y);
        m_pDoc->ZoomBereich(a.x, e.x, a.y, e.y, width(), height());
        m_pDoc->m_MarkierRechteck.Reset();
        m_pDoc->m_ZoomFenster.Reset();
    } else {
        // The fraction is cut off, so zooming in and out again need not return to the old value:
        // 100 goes to 66 and then to 99.
        g_zoomPercent = static_cast<int>(g_zoomPercent * 0.6666666666666666);
        if (m_pDoc->m_SelSpalten.GetSize() > 0 && m_pDoc->m_SelZeilen.GetSize() > 0) {
            // With first column 5 and a selected position of 3, the view now starts at column 8.
            // The coordinates below are looked up with the new index, so this must come first.
            g_firstColumn += m_pDoc->m_SelSpalten.GetIndexAt(0);
            g_firstRow += m_pDoc->m_SelZeilen.GetIndexAt(0);
            g_viewOriginX = m_pDoc->m_SpaltenKoord.GetKoordAt(g_firstColumn);
            g_viewOriginY = m_pDoc->m_ZeilenKoord.GetKoordAt(g_firstRow);
        }
    }
    // The entries are relative to the first visible cell, which may just have moved; if kept, they
    // would point to other cells.
    m_pDoc->m_SelSpalten.RemoveAll();
    m_pDoc->m_SelZeilen.RemoveAll();
    repaint();
}

void CKelViewWnd::OnMassstabsfaktor() {
    CMASSTABSFAKTORSETZEN dlg;
    dlg.m_nFaktor = g_zoomPercent;
    if (dlg.DoModal() != IDOK) return;
    g_zoomPercent = dlg.m_nFaktor;
    repaint();
}

void CKelViewWnd::OnNeuZeichnen() {
    // Leaves out the strips of 23 pixels at the top and left edge.
    repaint(23, 23, width() - 23, height() - 23);
}

void CKelViewWnd::wheelEvent(QWheelEvent* event) {
    if (g_bKeinUndo) {
        // The base class ignores the event, so Qt offers it to the parent widget.
        QWidget::wheelEvent(event);
        return;
    }
    // A negative delta means that the wheel was turned towards the user.
    if (event->angleDelta().y() < 0)
        OnZoomOut();
    else
        OnZoomIn();
    RefreshGrid();
    event->accept();
}

void CKelViewWnd::OnSelektionAufheben() {
    m_pDoc->m_SelSpalten.RemoveAll();
    m_pDoc->m_SelZeilen.RemoveAll();
    m_pDoc->m_MarkierRechteck.Reset();
    ReportSelection();
    update();
}

// Puts the size of the marked area and a cell's temperature into the info bar. With nothing marked
// both are zero; with a rectangle but no selected cell, only the size is filled in.
void CKelViewWnd::ReportSelection() {
    const CKelDoc& d = *m_pDoc;
    const bool range = d.m_MarkierRechteck.IstGesetzt();
    // A cell is the pair of entries at the same position in both lists, so the shorter list limits
    // the number of complete cells.
    const int n = std::min(d.m_SelSpalten.GetSize(), d.m_SelZeilen.GetSize());
    if (!range && n == 0) {
        m_pFrame->ShowInfoPair(0, 0, 3);
        m_pFrame->ShowInfoValue(0, 2);
        return;
    }
    double breite = 0, hoehe = 0;
    d.GetMarkierterBereichGroesse(breite, hoehe, g_firstColumn, g_firstRow);
    m_pFrame->ShowInfoPair(breite, hoehe, 2);
    if (n == 0) {
        m_pFrame->ShowInfoValue(0, 2);
        return;
    }
    // The last entry is the cell selected most recently. Adding the first visible column makes it
    // a project index: position 3 in a view starting at column 5 is column 8. The temperature
    // table is indexed by row first.
    const int c = d.m_SelSpalten.GetIndexAt(d.m_SelSpalten.GetSize() - 1) + g_firstColumn;
    const int r = d.m_SelZeilen.GetIndexAt(d.m_SelZeilen.GetSize() - 1) + g_firstRow;
    m_pFrame->ShowInfoValue(g_CellTemperature[r][c], 3);
}

namespace {
// Replaces one list by a single entry and gives the other the entry 0 when it is empty.
void SetSelection(CIndexList& replaced, int value, CIndexList& other) {
    replaced.RemoveAll();
    // In a project without cells the callers pass -1, which would become 65535 in the 16-bit
    // entry; it is raised to 0 instead.
    replaced.Add(static_cast<uint16_t>(std::max(0, value)));
    // An entry in one list alone is no cell, and ReportSelection would then show no temperature.
    if (other.GetSize() == 0) other.Add(0);
}
} // namespace

void CKelViewWnd::OnZeileOben() {
    // FitWholeProject has to run before ReportSelection: it sets the first row and column to 0, so
    // the stored position names the project's row.
    SetSelection(m_pDoc->m_SelZeilen, 0, m_pDoc->m_SelSpalten);
    FitWholeProject();
    ReportSelection();
}

void CKelViewWnd::OnSpalteLinks() {
    SetSelection(m_pDoc->m_SelSpalten, 0, m_pDoc->m_SelZeilen);
    FitWholeProject();
    ReportSelection();
}

void CKelViewWnd::OnZeileUnten() {
    // The count minus one is the last row's index: ten rows give 9.
    SetSelection(m_pDoc->m_SelZeilen, m_pDoc->m_ZeilenKoord.GetZellenAnzahl() - 1, m_pDoc->m_SelSpalten);
    FitWholeProject();
    ReportSelection();
}

void CKelViewWnd::OnSpalteRechts() {
    SetSelection(m_pDoc->m_SelSpalten, m_pDoc->m_SpaltenKoord.GetZellenAnzahl() - 1, m_pDoc->m_SelZeilen);
    FitWholeProject();
    ReportSelection();
}

// ---- display commands ----

void CKelViewWnd::ShowMaterialfelder() {
    // Field kinds exclude one another, so all are cleared before one is set. Nothing is painted
    // here; that is left to the caller.
    for (const DisplayFlag& f : FieldKinds()) *f.flag = 0;
    g_showMaterialFields = 1;
}

// Selects one field kind as if by radio button: repeating the command does not switch it off. A
// command without an entry in FieldKinds() changes nothing.
void CKelViewWnd::OnFeldart(int command) {
    int* chosen = nullptr;
    for (const DisplayFlag& f : FieldKinds())
        if (f.command == command) chosen = f.flag;
    if (!chosen) return;
    // Has to be read before the loop below clears the flags, otherwise every choice would look
    // new.
    const bool wasOn = *chosen == 1;
    bool colourChanged = false;
    if (FieldColourFamily(command) == 1) {
        // The false-colour flag is the inverse of the colour setting. It is compared with its old
        // value so that a changed setting forces a redraw even if the same field kind was already
        // shown.
        const int neu = g_Farbe_temperaturfelder ? 0 : 1;
        colourChanged = neu != g_TempFehlfarben;
        g_TempFehlfarben = neu;
    } else if (FieldColourFamily(command) == 2) {
        const int neu = g_Farbe_waermestromfelder ? 0 : 1;
        colourChanged = neu != g_StromFehlfarben;
        g_StromFehlfarben = neu;
    }
    for (const DisplayFlag& f : FieldKinds()) *f.flag = 0;
    *chosen = 1;
    if (command == cmd::Materialfelder || !wasOn || colourChanged) {
        RefreshGrid();
        repaint();
    }
}

void CKelViewWnd::OnIsolinien(int command) {
    int* flag = command == cmd::Isothermen ? &g_showIsotherms
                : command == cmd::Isobaren ? &g_showIsobars
                                           : &g_showHumidityIsolines;
    // Happens when switching off too. If an unfilled cell is found below, it is then the only
    // selected one.
    OnSelektionLoeschen();
    if (*flag == 1) {
        *flag = 0;
        repaint();
        return;
    }
    // Isolines are switched on only if every cell has a material; (-1,-1) is the answer when no
    // unfilled cell exists.
    const CPoint empty = m_pDoc->FindeLeereZelle();
    if (empty.x == -1 && empty.y == -1) {
        *flag = 1;
        repaint();
        return;
    }
    *flag = 0;
    char text[200];
    std::snprintf(text, sizeof text, "Zelle (%d,%-d) ist mit keinem Material gefuellt!", static_cast<int>(empty.x),
                  static_cast<int>(empty.y));
    platform::hostServices().messageBox(TranslateCompound(text), "Tarnix", platform::MessageButtons::Ok,
                                        platform::MessageIcon::Warning);
    // The selection can express only cells at or after the first visible one. With first column
    // 10, cell 12 is stored as 2, while cell 3 would give -7 and wrap to 65529.
    if (empty.x >= g_firstColumn && empty.y >= g_firstRow) {
        m_pDoc->m_SelSpalten.Add(static_cast<uint16_t>(empty.x - g_firstColumn));
        m_pDoc->m_SelZeilen.Add(static_cast<uint16_t>(empty.y - g_firstRow));
        update();
    }
}

void CKelViewWnd::OnStandard() {
    g_showOutline = 1;
    g_showMaterialFields = 1;
    // The flags are listed by hand, so a new display flag is reset by this command only if it is
    // added here.
    for (int* f : {&g_showIsotherms, &g_showGridDistances, &g_showMaterialNames, &g_showMaterialNumbers,
                   &g_showCadLines, &g_showFullGrid, &g_showTemperatureFields, &g_showHeatFluxFields, &g_showNoFields,
                   &g_showCellTemperatures, &g_showIsothermLabels, &g_showIsobars, &g_showIsobarLabels,
                   &g_showHumidityIsolines, &g_showIsolineLabels, &g_showHumidityFields, &g_showPressureFields,
                   &g_showVapourFlowFields, &g_showCellPressure, &g_showCondensateFields, &g_showScale, &g_showLabels})
        *f = 0;
    m_pFrame->UpdateMenuChecks();
    repaint();
}

// Cases that end with break are repainted below; those that return decide for themselves, since
// choosing the colour mode already in use needs no new picture.
void CKelViewWnd::OnDisplayToggle(int command) {
    switch (command) {
    case cmd::Umrandung: g_showOutline = g_showOutline ? 0 : 1; break;
    case cmd::AbstandGitter: g_showGridDistances = g_showGridDistances ? 0 : 1; break;
    case cmd::Waermestromlinien: g_showHeatFlowLines = g_showHeatFlowLines ? 0 : 1; break;
    case cmd::GitterVoll: m_pFrame->ToggleGitterVoll(); break;
    case cmd::Materialnamen:
        // Names and numbers exclude each other, so the frame is given the partner's command and
        // flag along with its own.
        m_pFrame->ExclusiveToggle(command, g_showMaterialNames, cmd::Materialnummern, g_showMaterialNumbers);
        break;
    case cmd::Materialnummern:
        m_pFrame->ExclusiveToggle(command, g_showMaterialNumbers, cmd::Materialnamen, g_showMaterialNames);
        break;
    case cmd::Farben:
    case cmd::Schraffur:
        if (m_pFrame->RadioColours(command)) repaint();
        return;
    case cmd::Algorithmus10077:
    case cmd::Algorithmus2004: m_pFrame->ToggleAlgorithm(); return;
    default:
        // Entries with followsFlag set are not toggled here.
        for (const DisplayFlag& f : DisplayFlags())
            if (f.command == command && !f.followsFlag) m_pFrame->PlainToggle(command, *f.flag);
        break;
    }
    repaint();
}

// ---- dialogs and other commands ----

void CKelViewWnd::OnMaterialdatenbank() {
    CMATERIALAUSWAHL dlg(g_pDoc, g_pMainFrame);
    dlg.DoModal();
    // however the window ended, the materials of the shown cell may have changed
    RefreshCellInfoWindow();
}

void CKelViewWnd::OnSprache() {
    CSPRACHE dlg(this);
    dlg.exec();
}

void CKelViewWnd::OnAutosave() {
    CDialogAutosave dlg;
    dlg.m_bAutosave = m_pDoc->GetAutosave() ? 1 : 0;
    dlg.m_nIntervall = m_nAutosaveIntervall;
    if (dlg.DoModal() != IDOK) return;
    m_pDoc->SetAutosave(dlg.m_bAutosave != 0);
    m_nAutosaveIntervall = dlg.m_nIntervall;
    // Restarting makes the new interval count from now, not from the last autosave.
    m_Timer.start(m_nAutosaveIntervall * 1000);
}

void CKelViewWnd::OnOptBmpSave() {
    CDlgOptBMPSave dlg;
    dlg.m_bSaveBMP = m_pDoc->GetSaveBMP() ? 1 : 0;
    dlg.m_nStretch = m_pDoc->GetDivBMP();
    dlg.m_bSaveBAK = m_pDoc->GetSaveBAK() ? 1 : 0;
    if (dlg.DoModal() != IDOK) return;
    m_pDoc->SetDivBMP(dlg.m_nStretch);
    m_pDoc->SetSaveBMP(dlg.m_bSaveBMP != 0);
    m_pDoc->SetSaveBAK(dlg.m_bSaveBAK != 0);
}

void CKelViewWnd::OnZufallsbereich() {
    CDlgOptRnd dlg;
    dlg.m_nMax = m_pDoc->m_MaxRandom;
    dlg.m_nMin = m_pDoc->m_MinRandom;
    dlg.m_nMaxDruck = m_pDoc->m_MaxRandom_Druck;
    if (dlg.DoModal() != IDOK) return;
    m_pDoc->m_MaxRandom = dlg.m_nMax;
    m_pDoc->m_MinRandom = dlg.m_nMin;
    m_pDoc->m_MaxRandom_Druck = dlg.m_nMaxDruck;
}

void CKelViewWnd::OnZwischenablage() {
    CDlgPrjCopy dlg;
    if (dlg.DoModal() != IDOK) return;
    // Choice 0 copies the view to the clipboard; any other choice asks for a file.
    if (dlg.m_Auswahl == 0) {
        CViewRenderer renderer = Renderer();
        CViewPictures(*m_pDoc, renderer).CopyViewToClipboard(false);
        return;
    }
    const std::string proposal = ChangeDateiendung(m_pDoc->GetPathName(), ".bmp");
    const QString file = QFileDialog::getSaveFileName(this, QString(), QString::fromStdString(proposal),
                                                      "Bitmap Datei (*.bmp);;Alle Dateien (*.*)");
    if (file.isEmpty()) return;
    std::string target = file.toStdString();
    // Tested on the file name alone, so a dot in a folder name does not count as an extension.
    // "plan" becomes "plan.bmp", while "plan.dib" is kept.
    if (GetDateiendung(GetDateiname(target)).empty()) target += ".bmp";
    SaveViewAsBmp(1, target);
}

void CKelViewWnd::OnFarbenAendern() {
    if (!RunFarbenAendern()) return;
    // Derived as in OnFeldart, so that the next choice of a field kind does not take the colours
    // for changed and redraw once more.
    g_TempFehlfarben = g_Farbe_temperaturfelder ? 0 : 1;
    g_StromFehlfarben = g_Farbe_waermestromfelder ? 0 : 1;
    repaint();
}

void CKelViewWnd::OnFarbenSchraffurAusdruck() {
    // the patterns only change the printout: nothing to repaint
    CFARBSCHRAFFDEF dlg(m_pDoc);
    dlg.DoModal();
}

// The call with :: goes to the free function of the same name; m_ChooseFont lends it the font
// dialog opened over this window.
void CKelViewWnd::OnSchriftartAusdruck() {
    ::OnSchriftartAusdruck(*m_pDoc, m_ChooseFont);
}

void CKelViewWnd::OnSchriftartBeschriftung() {
    ::OnSchriftartBeschriftung(*m_pDoc, m_ChooseFont);
}

void CKelViewWnd::OnMinMaxOberflaechentemperatur() {
    const SurfaceMarksChange change = ::OnMinMaxOberflaechentemperatur(*m_pDoc);
    // Labels are switched on before the paint below, otherwise newly placed marks would stay
    // invisible until the next one.
    if (change.placed) ShowLabels();
    if (change.redrawAll)
        repaint();
    else
        update();
}

// Keeps the flag and its menu check in step. The caller has to paint.
void CKelViewWnd::ShowLabels() {
    g_showLabels = 1;
    m_pFrame->SetMenuCheck(cmd::Beschriftung, true);
}

void CKelViewWnd::OnAusschnittAlsBmp() {
    const CZOOMRECT& z = m_pDoc->m_MarkierRechteck;
    // A first column of -1 means that no range is marked.
    if (z.GetErsteSpalte() == -1) {
        platform::hostServices().messageBox(TranslateCompound("Bereich auswählen."), "Tarnix",
                                            platform::MessageButtons::Ok, platform::MessageIcon::None);
        return;
    }
    const std::string path = AskBitmapPath();
    if (path.empty()) return;
    CViewRenderer renderer = Renderer();
    // the rectangle's last row and column are exclusive
    CViewPictures(*m_pDoc, renderer)
        .SaveRangeAsBmp(1, platform::resolvePath(path), z.GetErsteZeile(), z.GetErsteSpalte(), z.GetLetzteZeile() - 1,
                        z.GetLetzteSpalte() - 1);
}

void CKelViewWnd::OnSkalaAlsBmp() {
    // The flag is set before the renderer below is built and draws the scale.
    if (g_showMaterialFields) {
        // so that the scale shows temperatures
        g_showTemperatureFields = 1;
        repaint();
    }
    const std::string path = AskBitmapPath();
    if (path.empty()) return;
    CViewRenderer renderer = Renderer();
    CViewPictures(*m_pDoc, renderer).SaveScaleAsBmp(1, platform::resolvePath(path));
}

solver::CalcMonitor* CKelViewWnd::CreateMonitor() {
    // Each call creates a new object, and the view keeps no pointer to it. window() is the
    // top-level window, not this view.
    return new CKONTROLLE(window());
}

void CKelViewWnd::SaveUndo() {
    m_pDoc->SaveUndo();
}

void CKelViewWnd::Undo() {
    m_pDoc->Undo();
}

// ---- printing ----

void CKelViewWnd::OnBeginPrinting(int orientation) {
    // The fallback size applies when the widget has no screen. OnPrint computes the size in the
    // same way, and both must agree for one page.
    const QSize size = screen() ? screen()->size() : QSize(1280, 1024);
    BeginPrinting(size.width(), size.height(), orientation);
}

// The two resolution arguments are not used; the page is laid out from the screen size and the
// printer itself.
bool CKelViewWnd::OnPrint(QPagedPaintDevice& printer, int, int) {
    m_pDoc->RechneMaterialQ();
    const QSize size = screen() ? screen()->size() : QSize(1280, 1024);
    CViewRenderer renderer = Renderer();
    // The painter is destroyed on return, which ends the print job before PrintPage calls
    // OnEndPrinting.
    QPainter p;
    // a printer that does not start (a PDF file that cannot be written) takes no page
    if (!p.begin(&printer)) return false;
    CViewPrinter(*m_pDoc, renderer).PrintPage(printer, p, size.width(), size.height());
    return true;
}

QPrinter& ProgramPrinter() {
    // Created on first use, since QPrinter needs a running application object. The one instance is
    // shared, so a choice made in the print dialog also holds for later direct printing.
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

bool CKelViewWnd::PrintPage(QPrinter& printer) {
    // Orientation is passed as 1 for portrait and 2 for landscape.
    OnBeginPrinting(printer.pageLayout().orientation() == QPageLayout::Portrait ? 1 : 2);
    const bool printed = OnPrint(printer, printer.logicalDpiX(), printer.logicalDpiY());
    // Runs even if no page could be started, so that each OnBeginPrinting is matched.
    OnEndPrinting();
    return printed;
}

namespace {
// True when a page on the printer goes somewhere: a printer of the system, or a PDF printer with
// its file. Before the user chose one the program's printer is a PDF printer without a file.
bool PrinterReady(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::NativeFormat ? printer.isValid() : !printer.outputFileName().isEmpty();
}
} // namespace

bool CKelViewWnd::OnFilePrintDirect() {
    QPrinter& printer = ProgramPrinter();
    // A PDF printer without its file would be left started for good by a page drawn on it, and
    // refuse every later choice in the print dialog: it is not started at all.
    if (PrinterReady(printer) && PrintPage(printer)) return true;
    // Reached both when no printer is ready and when the printer was ready but refused to start.
    platform::hostServices().messageBox(
        TranslateCompound("Kein Drucker bereit, es wird nicht gedruckt.\nDen Drucker waehlen Sie unter Datei - Drucken."),
        "Tarnix", platform::MessageButtons::Ok, platform::MessageIcon::Warning);
    return false;
}

void CKelViewWnd::OnFilePrint(bool preview) {
    QPrinter& printer = ProgramPrinter();
    if (preview) {
        QPrintPreviewDialog dlg(&printer, this);
        // The preview emits this signal whenever it needs its pages again, for instance after a
        // change of orientation, so PrintPage can run several times for one dialog.
        connect(&dlg, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* pr) { PrintPage(*pr); });
        dlg.exec();
        return;
    }
    QPrintDialog dlg(&printer, this);
    // The dialog has stored the choice in the shared printer, so the direct print uses it and also
    // reports a printer that is not ready.
    if (dlg.exec() == QDialog::Accepted) OnFilePrintDirect();
}

void CKelViewWnd::OnHintergrundbild() {
    if (g_showBackground == 1) {
        g_showBackground = 0;
        update();
        return;
    }
    g_showBackground = 1;
    // The picture is asked for once; switching the background off and on again reuses the
    // remembered path. After Cancel the flag is taken back, as there is nothing to show.
    if (g_HintergrundBild.empty()) {
        const std::string file = AskBitmapPath(true);
        if (file.empty()) {
            g_showBackground = 0;
        } else {
            g_HintergrundBild = file; // the whole path: the current folder is not the picture's
        }
    }
    update();
}

void CKelViewWnd::OnEndPrinting() {
    EndPrinting();
}

// ---- command dispatch ----

void CKelViewWnd::RegisterViewCommands() {
    // Explicit handlers are entered first and the loops at the end fill the gaps, so a new special
    // handler belongs above those loops.
    RegisterCommand(cmd::Vollbild, [this] { FitWholeProject(); });
    RegisterCommand(cmd::ZoomIn, [this] { OnZoomIn(); });
    RegisterCommand(cmd::ZoomOut, [this] { OnZoomOut(); });
    RegisterCommand(cmd::Massstabsfaktor, [this] { OnMassstabsfaktor(); });
    RegisterCommand(cmd::NeuZeichnen, [this] { OnNeuZeichnen(); });
    RegisterCommand(cmd::SelektionAufheben, [this] { OnSelektionAufheben(); });
    RegisterCommand(cmd::ZeileOben, [this] { OnZeileOben(); });
    RegisterCommand(cmd::SpalteLinks, [this] { OnSpalteLinks(); });
    RegisterCommand(cmd::ZeileUnten, [this] { OnZeileUnten(); });
    RegisterCommand(cmd::SpalteRechts, [this] { OnSpalteRechts(); });
    RegisterCommand(cmd::Autosave, [this] { OnAutosave(); });
    RegisterCommand(cmd::StapelRechnung, [this] { BatchCalculate(*this, *m_pFrame); });
    RegisterCommand(cmd::BmpBak, [this] { OnOptBmpSave(); });
    RegisterCommand(cmd::Zufallsbereich, [this] { OnZufallsbereich(); });
    RegisterCommand(cmd::Zwischenablage, [this] { OnZwischenablage(); });
    RegisterCommand(cmd::Standard, [this] { OnStandard(); });
    RegisterCommand(cmd::Start, [this] { solver::OnStart(m_pDoc, *this); });
    RegisterCommand(cmd::StartZufall, [this] { solver::OnStartZufall(m_pDoc, *this); });
    RegisterCommand(cmd::StartZuruecksetzen, [this] { solver::OnStartProjektZuruecksetzen(m_pDoc, *this); });
    RegisterCommand(cmd::ProjektZuruecksetzen, [this] { solver::OnProjektZuruecksetzen(m_pDoc, *this); });
    RegisterCommand(cmd::ProjektZuruecksetzenZufall, [this] { solver::OnProjektZuruecksetzenZufall(m_pDoc, *this); });
    RegisterCommand(cmd::Hintergrundbild, [this] { OnHintergrundbild(); });
    RegisterCommand(cmd::Print, [this] { OnFilePrint(false); });
    RegisterCommand(cmd::PrintDirect, [this] { OnFilePrintDirect(); });
    RegisterCommand(cmd::PrintPreview, [this] { OnFilePrint(true); });
    RegisterCommand(cmd::Materialdatenbank, [this] { OnMaterialdatenbank(); });
    RegisterCommand(cmd::FarbenAendern, [this] { OnFarbenAendern(); });
    RegisterCommand(cmd::FarbenSchraffurAusdruck, [this] { OnFarbenSchraffurAusdruck(); });
    RegisterCommand(cmd::Druckoptionen, [this] { m_pDoc->OnDruckOptionen(); });
    RegisterCommand(cmd::LinienbreiteIsothermen, [this] { m_pDoc->OnLinienbreiteIsothermen(); });
    RegisterCommand(cmd::LinienbreiteIsobaren, [this] { m_pDoc->OnLinienbreiteIsobaren(); });
    RegisterCommand(cmd::SchriftartAusdruck, [this] { OnSchriftartAusdruck(); });
    RegisterCommand(cmd::SchriftartBeschriftung, [this] { OnSchriftartBeschriftung(); });
    RegisterCommand(cmd::MinMaxOFT, [this] { OnMinMaxOberflaechentemperatur(); });
    RegisterCommand(cmd::AusschnittAlsBmp, [this] { OnAusschnittAlsBmp(); });
    RegisterCommand(cmd::SkalaAlsBmp, [this] { OnSkalaAlsBmp(); });
    for (int c : {cmd::Isothermen, cmd::Isobaren, cmd::Feuchteisolinien})
        RegisterCommand(c, [this, c] { OnIsolinien(c); });
    // Both resets are needed: with the flag still at 1, OnHintergrundbild would merely switch the
    // picture off, and with a path still set it would not ask for a new one.
    RegisterCommand(cmd::BildWechseln, [this] {
        g_HintergrundBild.clear();
        g_showBackground = 0;
        OnHintergrundbild();
    });
    for (int c : {cmd::WertebereichTemperatur, cmd::WertebereichWaermestrom, cmd::WertebereichIsothermen,
                  cmd::WertebereichPartialdruck, cmd::WertebereichDampfstrom, cmd::WertebereichIsobaren,
                  cmd::WertebereichFeuchteisolinien, cmd::WertebereichFeuchte})
        RegisterCommand(c, [this, c] { OnWertebereich(*m_pDoc, c); });
    for (const DisplayFlag& f : FieldKinds()) {
        // The id is copied so that the handler holds the value and does not depend on the loop
        // variable.
        const int c = f.command;
        RegisterCommand(c, [this, c] { OnFeldart(c); });
    }
    for (const DisplayFlag& f : DisplayFlags())
        if (f.command != cmd::ZellInfo && !HasCommand(f.command)) {
            const int c = f.command;
            RegisterCommand(c, [this, c] { OnDisplayToggle(c); });
        }
    // Registered only where still free, because several of these may already have come from the
    // DisplayFlags() loop above.
    for (int c : {cmd::Farben, cmd::Schraffur, cmd::Algorithmus10077, cmd::Algorithmus2004, cmd::GitterVoll})
        if (!HasCommand(c)) RegisterCommand(c, [this, c] { OnDisplayToggle(c); });
}

// Assigning through the index operator replaces an earlier handler for the same id.
void CKelViewWnd::RegisterCommand(int command, std::function<void()> handler) {
    m_Commands[command] = std::move(handler);
}

bool CKelViewWnd::HasCommand(int command) const {
    return m_Commands.count(command) != 0;
}

// The result tells whether a handler was registered, not whether it succeeded: a failed direct
// print still gives true.
bool CKelViewWnd::OnCommand(int command) {
    const auto it = m_Commands.find(command);
    if (it == m_Commands.end()) return false;
    // a copy: the handler may register or replace commands
    const std::function<void()> handler = it->second;
    handler();
    return true;
}
