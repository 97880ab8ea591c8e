// The fill and material commands of the view as window-free code: fill the selected cells (F2),
// fill an area of equal material or an area bounded by CAD lines (F3, F4), fill every undefined
// area in turn, copy a database material into the project, and the selection and current-material
// steps that the wall-connection wizard and the unattended DXF run chain with them.
//
// The selection is the document's (visible indexes in m_SelSpalten / m_SelZeilen, the dragged
// range in m_MarkierRechteck with exclusive ends); the current material is the main frame's combo
// text (CMainFrame::GetSelectedMaterial). The editor changes the per-cell matrices and the
// document; it draws nothing: after a command the caller repaints (Repaint is called when set).
// Area fills are iterative (the document's region labelling has no depth limit), so they complete
// on any region size.
#pragma once

#include <functional>
#include <string>

class CKelDoc;
class CKelView;
class CMainFrame;

namespace cell_edit {

// The three values a filled cell receives from its material. found is false when the name is not
// in the project material table (number -4, values 0).
struct FillValues {
    bool found = false;
    int nummer = -4;
    double temperatur = 0.0;
    double leistung = 0.0;
};
FillValues LookupFillValues(const std::string& name);
// As LookupFillValues, but a name that only the material database holds is taken into the project
// first (CopyMaterialFromDatabase), so that no cell is ever given a material the project lacks and
// left undefined; the combo box keeps the name selected.
FillValues TakeFillValues(CKelDoc& doc, CMainFrame* frame, const std::string& name);

class CCellEditor {
public:
    // frame gives the current material (may be null: then nothing is filled); view is asked to fit
    // the whole project (may be null).
    CCellEditor(CKelDoc& doc, CMainFrame* frame, CKelView* view = nullptr);

    // ---- selection ----
    // Empties both selection lists, the dragged range and the drag rectangle (OnSelektionLoeschen).
    void ClearSelection();
    // The selection becomes exactly this cell (absolute indexes, converted to visible ones); false
    // when the cell lies outside the grid or before the scroll origin.
    bool SelectOneCell(int spalte, int zeile);
    // The current material becomes this name (CMainFrame::SelectMaterialInCombo); false when the
    // combo box does not hold it.
    bool SelectMaterial(const std::string& name);
    std::string CurrentMaterial() const;
    // CKelView::FitWholeProject of the view, when there is one.
    void FitWholeProject();

    // ---- fill commands ----
    // F2: every selected cell and every cell of a complete range receive the current material; a
    // range takes a second undo snapshot. Returns the number of cells written (0: nothing to do).
    int ZellenFuellen();
    // CKelView::FillArea: for each selected cell the area (mode 1 equal material, mode 0 bounded
    // by CAD lines) receives the current material. With ask set and the fill question switched on
    // (g_abfrage_fuellen) each area is confirmed first; a refused area is put back from the
    // command's own copy of the cells, so no older undo history is used. Returns the cells filled.
    int FillArea(int mode, bool ask = true);
    // F3 and F4 with a range set: the range is cleared and the view beeps; returns -1 then.
    int FlaecheFuellen();
    int CadLinienFuellen();
    // Auto-fill: at each undefined cell, scanned row by row, choose asks the material (empty for
    // Cancel, which ends the command); the area is filled with mode 0 when CAD lines are shown,
    // else 1. Returns the number of areas filled.
    int AutoFuellen(const std::function<std::string()>& choose);

    // ---- materials ----
    // Copies the database material of exactly this name into the project table under the next
    // free material number and adds it to the combo box; 1 when copied, 0 when the database lacks
    // it, the project holds it already or no material number is free.
    int CopyMaterialFromDatabase(const std::string& name);

    // The question before an area fill; the default asks through the host services.
    std::function<bool()> m_AskFill;
    // Shows the marked area (cells holding -2) in the new material before the question.
    std::function<void(const FillValues&)> m_Preview;

private:
    CKelDoc& m_Doc;
    CMainFrame* m_pFrame;
    CKelView* m_pView;
};

// The free function the wizard and the unattended run call (also called CopyMaterialFromDatabase
// of the view); frame may be null.
int CopyMaterialFromDatabase(CKelDoc& doc, CMainFrame* frame, const std::string& name);

} // namespace cell_edit
