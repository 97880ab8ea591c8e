// The fill commands (selected cells, areas, undefined areas), the database material copy and the
// selection steps they are chained with.
#include "thermal/ui/edit/cell_fill.h"

#include <algorithm>
#include <vector>

#include "platform/host_services.h"
#include "thermal/materials/material_access.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/Doc2.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/Material.h"
#include "thermal/model/Options.h"
#include "thermal/model/UndoRing.h"
#include "thermal/model/WindowServices.h"

namespace cell_edit {

namespace {

// The value found in g_CellMaterial for cells of a marked area. It is a passing state: FillArea
// either turns these cells into the new material or puts the old numbers back before it goes on.
constexpr int kMarkiert = -2;

int Spalten(const CKelDoc& doc) {
    return std::max(0, doc.m_SpaltenKoord.GetZellenAnzahl());
}
int Zeilen(const CKelDoc& doc) {
    return std::max(0, doc.m_ZeilenKoord.GetZellenAnzahl());
}

// Checks the grid of the project and also the fixed extent of the cell matrices, so a true result
// means the indexes can be used on both.
bool InGrid(const CKelDoc& doc, int spalte, int zeile) {
    return spalte >= 0 && zeile >= 0 && spalte < Spalten(doc) && zeile < Zeilen(doc) && spalte < kCellStride &&
           zeile < kCellStride;
}

// The three matrices describe the same cell and are written together, so that its temperature and
// heat source match its material.
void Setze(int zeile, int spalte, const FillValues& v) {
    g_CellMaterial[zeile][spalte] = v.nummer;
    g_CellTemperature[zeile][spalte] = v.temperatur;
    g_CellHeatSource[zeile][spalte] = v.leistung;
}

void Beep() {
    platform::hostServices().beep(platform::MessageIcon::None);
}

// Any answer other than Ok counts as a refusal.
bool AskHost() {
    return platform::hostServices().messageBox(TranslateCompound("Flaeche mit Material fuellen ?"), "Tarnix",
                                               platform::MessageButtons::OkCancel,
                                               platform::MessageIcon::Question) == platform::MessageAnswer::Ok;
}

} // namespace

// The values are copied out of the table, so the result does not depend on the table staying
// unchanged during the fill.
FillValues LookupFillValues(const std::string& name) {
    FillValues v;
    const int i = materials::FindName(g_ProjectMaterials, name);
    if (i < 0) return v;
    const CMATERIAL* m = g_ProjectMaterials.GetAt(i);
    v.found = true;
    v.nummer = m->m_Nummer;
    v.temperatur = m->m_Temperatur.m_Wert;
    v.leistung = m->m_Waermeleistung.m_Wert;
    return v;
}

// A name the project already holds goes straight to the lookup. Otherwise the database copy is
// tried first; if that fails, because the database lacks the name or no number is free, the lookup
// finds nothing and the caller sees found as false.
FillValues TakeFillValues(CKelDoc& doc, CMainFrame* frame, const std::string& name) {
    if (!name.empty() && !materials::ContainsName(g_ProjectMaterials, name)) {
        bool listed = false;
        for (int i = 0; frame && i < frame->GetMaterialComboCount() && !listed; ++i)
            listed = frame->GetMaterialComboText(i) == name;
        // a name the box shows already is not added twice
        if (CopyMaterialFromDatabase(doc, listed ? nullptr : frame, name) && frame) frame->SelectMaterialInCombo(name);
    }
    return LookupFillValues(name);
}

CCellEditor::CCellEditor(CKelDoc& doc, CMainFrame* frame, CKelView* view)
    : m_Doc(doc), m_pFrame(frame), m_pView(view) {}

// ---- selection ----

void CCellEditor::ClearSelection() {
    m_Doc.m_SelSpalten.RemoveAll();
    m_Doc.m_SelZeilen.RemoveAll();
    m_Doc.m_MarkierRechteck.Reset();
    m_Doc.m_ZoomFenster.Reset();
}

// The old selection is emptied before the check, so a false result leaves nothing selected. With
// g_firstColumn at 10, column 12 is stored as 2.
bool CCellEditor::SelectOneCell(int spalte, int zeile) {
    ClearSelection();
    // A cell before the scroll origin would give a negative difference, which would wrap to a
    // large number in the uint16_t.
    if (!InGrid(m_Doc, spalte, zeile) || spalte < g_firstColumn || zeile < g_firstRow) return false;
    m_Doc.m_SelSpalten.Add(static_cast<uint16_t>(spalte - g_firstColumn));
    m_Doc.m_SelZeilen.Add(static_cast<uint16_t>(zeile - g_firstRow));
    return true;
}

bool CCellEditor::SelectMaterial(const std::string& name) {
    if (!m_pFrame) return false;
    m_pFrame->SelectMaterialInCombo(name);
    // The name is read back from the frame, because the selection call itself does not report
    // whether the name was there.
    return m_pFrame->GetSelectedMaterial() == name;
}

std::string CCellEditor::CurrentMaterial() const {
    return m_pFrame ? m_pFrame->GetSelectedMaterial() : std::string();
}

void CCellEditor::FitWholeProject() {
    if (m_pView) m_pView->FitWholeProject();
}

// ---- fill commands ----

int CCellEditor::ZellenFuellen() {
    // This snapshot is taken before the conditions are checked, so it precedes the write of any
    // selected cell.
    m_Doc.SaveUndo();
    int geschrieben = 0;
    const bool bereich = m_Doc.m_MarkierRechteck.IstGesetzt();
    if (g_showMaterialFields && m_pFrame && m_pFrame->GetMaterialComboCount() > 0 &&
        (m_Doc.m_SelSpalten.GetSize() > 0 || bereich)) {
        const FillValues v = TakeFillValues(m_Doc, m_pFrame, CurrentMaterial());
        if (v.found) {
            g_AltSpaltenKoord.RemoveAll();
            g_AltZeilenKoord.RemoveAll();
            // Entry i of both lists together names one cell; the shorter list sets the limit, so
            // no entry is read without its partner.
            const int n = std::min(m_Doc.m_SelSpalten.GetSize(), m_Doc.m_SelZeilen.GetSize());
            for (int i = 0; i < n; ++i) {
                // The lists hold visible indexes, so the scroll origin is added to reach the
                // matrix cell.
                const int spalte = m_Doc.m_SelSpalten.GetIndexAt(i) + g_firstColumn;
                const int zeile = m_Doc.m_SelZeilen.GetIndexAt(i) + g_firstRow;
                if (!InGrid(m_Doc, spalte, zeile)) continue;
                Setze(zeile, spalte, v);
                ++geschrieben;
            }
            if (bereich) {
                // Taken after the single cells are written and before the range is, so that the
                // first undo takes back the range alone and the second the cells.
                m_Doc.SaveUndo();
                const CZOOMRECT& r = m_Doc.m_MarkierRechteck;
                // The last row and column are exclusive: a range from 1, 1 to 3, 3 covers four
                // cells.
                for (int zeile = r.GetErsteZeile(); zeile < r.GetLetzteZeile(); ++zeile)
                    for (int spalte = r.GetErsteSpalte(); spalte < r.GetLetzteSpalte(); ++spalte)
                        if (InGrid(m_Doc, spalte, zeile)) {
                            Setze(zeile, spalte, v);
                            ++geschrieben;
                        }
            }
            // Only a completed fill clears the range; the lists of selected cells stay, so the
            // same cells can be filled again with another material.
            m_Doc.m_MarkierRechteck.Reset();
            m_Doc.m_ZoomFenster.Reset();
            m_Doc.SetModifiedFlag();
        }
    }
    m_Doc.m_bMaterialGeaendert = 1;
    return geschrieben;
}

// For each selected cell the document marks its area with -2, the user may be asked, and the
// marked cells are then either filled or restored. The areas are handled one after the other, so a
// refusal affects only the area in question.
int CCellEditor::FillArea(int mode, bool ask) {
    if (!g_showMaterialFields || !m_pFrame || m_pFrame->GetMaterialComboCount() <= 0 ||
        m_Doc.m_SelSpalten.GetSize() == 0 || m_Doc.m_SelZeilen.GetSize() == 0)
        return 0;
    const FillValues v = TakeFillValues(m_Doc, m_pFrame, CurrentMaterial());
    if (!v.found) return 0;
    // One snapshot covers all areas of the command. It is taken after the early returns, so a call
    // without a usable material or selection adds none.
    m_Doc.SaveUndo();
    const int spalten = Spalten(m_Doc), zeilen = Zeilen(m_Doc);
    // An unattended run has nobody to answer, so it never asks, whatever the caller and the option
    // say.
    const bool fragen = ask && g_abfrage_fuellen && !IsUnattendedAutoRun();
    // The cells as they were before each area was marked: a refused area is put back from here.
    std::vector<int> vorher;
    int gefuellt = 0;
    const int n = std::min(m_Doc.m_SelSpalten.GetSize(), m_Doc.m_SelZeilen.GetSize());
    for (int i = 0; i < n; ++i) {
        const int spalte = m_Doc.m_SelSpalten.GetIndexAt(i) + g_firstColumn;
        const int zeile = m_Doc.m_SelZeilen.GetIndexAt(i) + g_firstRow;
        // Besides cells outside the grid this skips a cell that already has the new material. Two
        // selected cells in one area therefore fill it once: the second is found filled.
        if (!InGrid(m_Doc, spalte, zeile) || g_CellMaterial[zeile][spalte] == v.nummer) continue;
        if (fragen) {
            // The copy is renewed for each area, so refusing the second one brings back the state
            // after the first was filled. Rows lie one after the other: with 5 columns, row 2
            // starts at entry 10. The material numbers are enough, since Setze writes the other
            // two matrices only after the answer.
            vorher.resize(static_cast<size_t>(spalten) * static_cast<size_t>(zeilen));
            for (int r = 0; r < zeilen; ++r)
                std::copy(g_CellMaterial[r], g_CellMaterial[r] + spalten, vorher.begin() + static_cast<long>(r) * spalten);
        }
        if (mode == 1)
            m_Doc.MarkiereMaterialGebiete(zeile, spalte);
        else
            m_Doc.MarkiereGebiet(zeile, spalte);
        // Runs between marking and question, while the cells still hold -2, so that the preview
        // can tell which ones are meant.
        if (fragen && m_Preview) m_Preview(v);
        if (fragen && !(m_AskFill ? m_AskFill() : AskHost())) {
            for (int r = 0; r < zeilen; ++r)
                std::copy(vorher.begin() + static_cast<long>(r) * spalten,
                          vorher.begin() + static_cast<long>(r + 1) * spalten, g_CellMaterial[r]);
            continue;
        }
        // The whole grid is searched for marks, as the marking call hands back no list of cells
        // here. No mark may be left over from an earlier area, or it would be filled with this
        // one.
        for (int r = 0; r < zeilen; ++r)
            for (int c = 0; c < spalten; ++c)
                if (g_CellMaterial[r][c] == kMarkiert) {
                    Setze(r, c, v);
                    ++gefuellt;
                }
        m_Doc.m_bMaterialGeaendert = 1;
        if (gefuellt > 0) m_Doc.SetModifiedFlag();
    }
    return gefuellt;
}

// A range and an area fill exclude each other. The -1 tells the caller that the command was
// refused, as distinct from 0, where it ran but filled nothing.
int CCellEditor::FlaecheFuellen() {
    if (m_Doc.m_MarkierRechteck.IstGesetzt()) {
        m_Doc.m_MarkierRechteck.Reset();
        Beep();
        return -1;
    }
    return FillArea(1);
}

int CCellEditor::CadLinienFuellen() {
    if (m_Doc.m_MarkierRechteck.IstGesetzt()) {
        m_Doc.m_MarkierRechteck.Reset();
        Beep();
        return -1;
    }
    // The lines must both exist and be visible, as they are the borders of the fill.
    if (g_CadAnzahl > 0 && g_showCadLines) return FillArea(0);
    Beep();
    return -1;
}

// A filled area no longer holds 0, so the scan passes over its remaining cells and choose is not
// asked about them again. The count returned on Cancel covers the areas filled up to then.
int CCellEditor::AutoFuellen(const std::function<std::string()>& choose) {
    int flaechen = 0;
    for (int zeile = 0; zeile < Zeilen(m_Doc); ++zeile)
        for (int spalte = 0; spalte < Spalten(m_Doc); ++spalte) {
            if (g_CellMaterial[zeile][spalte] != 0) continue;
            const std::string name = choose();
            if (name.empty()) return flaechen;
            FitWholeProject();
            // The selection is stored relative to the scroll origin, so it is made after the view
            // has been fitted and not before.
            SelectOneCell(spalte, zeile);
            SelectMaterial(name);
            // The question of FillArea still applies here. An area that is refused or cannot be
            // filled is not counted, and the scan goes on with the next cell.
            if (FillArea(g_showCadLines ? 0 : 1) > 0) ++flaechen;
        }
    return flaechen;
}

// ---- materials ----

int CCellEditor::CopyMaterialFromDatabase(const std::string& name) {
    return cell_edit::CopyMaterialFromDatabase(m_Doc, m_pFrame, name);
}

// All reasons to refuse are checked before anything is changed, so a result of 0 leaves project,
// number list and combo box as they were.
int CopyMaterialFromDatabase(CKelDoc& doc, CMainFrame* frame, const std::string& name) {
    const int i = materials::FindName(g_DatabaseMaterials, name);
    if (i < 0 || materials::ContainsName(g_ProjectMaterials, name)) return 0;
    // without a free number the copy would clash with a project material
    if (doc.m_FreieNummern.GetSize() == 0) return 0;
    // A copy by value: the new number goes to the project's material and the database entry keeps
    // its own.
    CMATERIAL copy = *g_DatabaseMaterials.GetAt(i);
    // Removing the number from the free list keeps it from being given to a second material.
    copy.m_Nummer = doc.m_FreieNummern.RemoveErstenIndex();
    materials::AppendMaterial(g_ProjectMaterials, copy);
    // This list runs parallel to the project materials and has to grow by one entry with each of
    // them.
    doc.m_FuellArt.Add(0);
    if (frame) frame->AddMaterialToCombo(name);
    doc.SetModifiedFlag();
    return 1;
}

} // namespace cell_edit
