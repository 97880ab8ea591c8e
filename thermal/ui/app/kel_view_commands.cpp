// The view's editing commands: fill and assign, the grid commands of the "&Bearbeiten" menu with
// rotation, mirroring, copy and paste, and the import, export and conversion commands that the
// view reaches through the document and the project files.
#include <QFileDialog>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/host_services.h"
#include "platform/winpath.h"
#include "thermal/files/dxf_exchange.h"
#include "thermal/files/old_format_commands.h"
#include "thermal/materials/qt/material_browser_dialog.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/Doc2.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/Options.h"
#include "thermal/model/UndoRing.h"
#include "thermal/model/solver/solver.h"
#include "thermal/ui/app/command_ids.h"
#include "thermal/ui/app/edit_command_ids.h"
#include "thermal/ui/app/kel_view.h"
#include "thermal/ui/app/main_frame.h"
#include "thermal/ui/app/view_edit_state.h"
#include "thermal/ui/dialogs/edit_dialogs.h"
#include "thermal/ui/edit/cell_fill.h"
#include "thermal/ui/edit/wall_wizard.h"
#include "thermal/model/Material.h"
#include "thermal/ui/render/view_geometry.h"

namespace {

void Beep() {
    platform::hostServices().beep(platform::MessageIcon::None);
}

void Message(const std::string& text) {
    platform::hostServices().messageBox(TranslateCompound(text), "Tarnix", platform::MessageButtons::Ok,
                                        platform::MessageIcon::None);
}

// The values are returned whether or not the dialog was confirmed, so a caller must test ok before
// it uses them. The import handlers do that in the same condition that starts the import.
tarnix::files::MoistureDefaults AskMoistureDefaults(bool& ok) {
    CDlgKonvertierungW2dF2d dlg;
    ok = dlg.DoModal() == IDOK;
    return {dlg.m_FeuchteAussen, dlg.m_FeuchteInnen, dlg.m_Mue};
}

// One helper serves both directions. For opening, the file must exist and no overwrite question is
// asked; for saving it is the other way round. Cancel gives an empty string, which the callers
// test before they go on.
std::string AskFile(bool open, const char* ext, const char* filter) {
    CFileChooser dlg(open, ext, "", filter);
    dlg.m_bMussExistieren = open;
    dlg.m_bUeberschreibenFragen = !open;
    return dlg.DoModal() == IDOK ? dlg.m_Pfad : std::string();
}

// Cancel leaves the list empty, and the batch handlers stop on an empty list before they ask for
// the moisture values.
std::vector<std::string> AskFiles(const char* ext, const char* filter) {
    CStapelFileDialog dlg(true, ext, "", filter);
    std::vector<std::string> files;
    if (dlg.DoModal() == IDOK) dlg.GetFileList(files);
    return files;
}

} // namespace

// This only builds the path. OnKopieren creates the folder before it writes, and OnEinfuegen tests
// whether the file is there.
std::string CopyFilePath() {
    return platform::userDataFolder() + "/copy.f2d";
}

// Drops the marked rectangle but leaves the list of selected cells alone. Without a rectangle
// nothing happens, not even a repaint.
void CKelViewWnd::ClearDrawnRange() {
    if (m_pDoc->m_MarkierRechteck.IstGesetzt()) RefreshGrid();
}

// Selects the cell at the scroll origin, not cell (0, 0), so the selection stays in view.
// SelectOneCell takes absolute indexes. With no columns or no rows there is nothing to select and
// the call does nothing.
void CKelViewWnd::SelectFirstCell() {
    if (m_pDoc->m_SpaltenKoord.GetZellenAnzahl() > 0 && m_pDoc->m_ZeilenKoord.GetZellenAnzahl() > 0)
        Editor().SelectOneCell(g_firstColumn, g_firstRow);
}

// The common end of the five turns and mirrors. The old selection goes first because its indexes
// belong to the grid before the turn, and the scroll origin must be 0 before cell (0, 0) is
// selected. The two g_Alt line arrays are emptied here as they are after merges and line edits in
// the rulers.
void CKelViewWnd::NachDrehenSpiegeln() {
    OnSelektionLoeschen();
    g_firstColumn = g_firstRow = 0;
    Editor().SelectOneCell(0, 0);
    g_AltSpaltenKoord.RemoveAll();
    g_AltZeilenKoord.RemoveAll();
    m_pDoc->SetModifiedFlag();
    FitWholeProject();
}

void CKelViewWnd::SpiegelnHorizontal() {
    Doc2::SpiegelnHorizontal(m_pDoc);
    NachDrehenSpiegeln();
}
void CKelViewWnd::SpiegelnVertikal() {
    Doc2::SpiegelnVertikal(m_pDoc);
    NachDrehenSpiegeln();
}
void CKelViewWnd::Drehen90() {
    // the model's sequence (180 then 270 degrees) alone: no further row mirror
    Doc2::Drehen90(m_pDoc);
    NachDrehenSpiegeln();
}
void CKelViewWnd::Drehen180() {
    Doc2::Drehen180(m_pDoc);
    NachDrehenSpiegeln();
}
void CKelViewWnd::Drehen270() {
    Doc2::Drehen270(m_pDoc);
    NachDrehenSpiegeln();
}

// Sets the height or width of a range. The range comes from the marked rectangle or, failing that,
// from the selected cells. The dialog runs before anything is changed, so Cancel returns with the
// grid, the snapshot and g_bKeinUndo untouched.
void CKelViewWnd::OnBereichGroesse(bool rows) {
    CKelDoc& d = *m_pDoc;
    if (!d.m_MarkierRechteck.IstGesetzt() && d.m_SelSpalten.GetSize() == 0) {
        Message("Bereich auswählen.");
        return;
    }
    int z1 = 0, s1 = 0, z2 = 0, s2 = 0;
    d.GetMarkierterBereich(z1, s1, z2, s2);
    double mm = 0;
    int richtung = 1;
    if (rows) {
        CZEILENHOEHE dlg(1);
        // The dialog opens with the size of the first row of the range alone: for rows 3 to 5 it
        // shows the height of row 3. The column branch does the same with s1.
        dlg.m_Hoehe = d.m_ZeilenKoord.GetAbstandMM(z1, z1 + 1);
        if (dlg.DoModal() != IDOK) return;
        mm = dlg.m_Hoehe;
        richtung = dlg.m_Richtung;
    } else {
        CSPALTENBREITE dlg(1);
        dlg.m_Breite = d.m_SpaltenKoord.GetAbstandMM(s1, s1 + 1);
        if (dlg.DoModal() != IDOK) return;
        mm = dlg.m_Breite;
        richtung = dlg.m_Richtung;
    }
    // The one snapshot covers the whole command. It must come before g_bKeinUndo is set, which
    // keeps the model calls that follow from adding snapshots of their own.
    d.SaveUndo();
    g_bKeinUndo = 1;
    // The indexes are translated while the full grid still exists. Once Minimalgitter has reduced
    // the grid, z1 to s2 would no longer name the same lines.
    const int mz1 = d.GitterIndexToMinimalIndex(z1, 0), mz2 = d.GitterIndexToMinimalIndex(z2, 0);
    const int ms1 = d.GitterIndexToMinimalIndex(s1, 1), ms2 = d.GitterIndexToMinimalIndex(s2, 1);
    d.Minimalgitter();
    // The ends are passed one past the last cell, so a range from minimal row 2 to 4 goes in as 2
    // and 5. The last argument turns the dialog's direction round: 0 becomes 1, and other values
    // become 0.
    if (d.BereichSkalieren(mz1, ms1, mz2 + 1, ms2 + 1, mm, rows ? 1 : 0, nullptr, richtung == 0 ? 1 : 0))
        repaint();
    g_bKeinUndo = 0;
}

// The snapshot comes before the split. RefreshGrid afterwards drops the marked rectangle, whose
// line indexes were set for the grid before the split, and schedules the repaint.
void CKelViewWnd::OnSplitten(bool rows) {
    m_pDoc->SaveUndo();
    std::vector<int32_t> neu;
    if (rows)
        m_pDoc->ZeileSplitten(g_showGridDistances, neu);
    else
        m_pDoc->SpalteSplitten(g_showGridDistances, neu);
    RefreshGrid();
}

// Merging works from the selected cells, so a marked rectangle alone is not enough and only beeps.
// When the merge returns false, the selection and the rectangle stay as they were and the project
// is not flagged as modified here.
void CKelViewWnd::OnVereinigen(bool rows) {
    if (m_pDoc->m_SelSpalten.GetSize() == 0) {
        Beep();
        return;
    }
    m_pDoc->SaveUndo();
    if (!(rows ? MergeEqualRows(*m_pDoc) : MergeEqualColumns(*m_pDoc))) return;
    RefreshGrid();
    // The stored cell indexes were made for the grid before the merge and could now point at other
    // cells or past the end, so the selection starts again at the first visible cell.
    EmptySelection();
    SelectFirstCell();
    g_AltSpaltenKoord.RemoveAll();
    g_AltZeilenKoord.RemoveAll();
    m_pDoc->SetModifiedFlag();
    repaint();
}

void CKelViewWnd::OnKopieren() {
    CKelDoc& d = *m_pDoc;
    if (!d.m_MarkierRechteck.IstGesetzt()) {
        if (d.m_SelSpalten.GetSize() == 0) {
            Message("Kein Projektbereich definiert !");
            return;
        }
        // the selected cells as the range the project file holds: their bounding box
        const auto [smin, smax] = std::minmax_element(d.m_SelSpalten.Values().begin(), d.m_SelSpalten.Values().end());
        const auto [zmin, zmax] = std::minmax_element(d.m_SelZeilen.Values().begin(), d.m_SelZeilen.Values().end());
        // The selection lists hold indexes relative to the scroll origin, while the rectangle
        // holds absolute ones with an exclusive end. With g_firstColumn at 10 and visible columns
        // 2 and 4 selected, it runs from 12 to 15. The rectangle stays set after the copy.
        d.m_MarkierRechteck.SetAnfang(*smin + g_firstColumn, *zmin + g_firstRow);
        d.m_MarkierRechteck.SetEnde(*smax + g_firstColumn + 1, *zmax + g_firstRow + 1);
    }
    // The error_code overload reports a failure in ec instead of throwing, and a folder that
    // exists already is no error.
    std::error_code ec;
    std::filesystem::create_directories(platform::userDataFolder(), ec);
    m_pDoc->AuswahlSpeichern(CopyFilePath());
}

// Without an earlier copy the command does nothing and says nothing. A selected cell is required
// before the snapshot is taken, so a refused paste does not use up an undo step.
void CKelViewWnd::OnEinfuegen() {
    if (!std::filesystem::exists(CopyFilePath())) return;
    if (m_pDoc->m_SelSpalten.GetSize() == 0) {
        Message("Bitte markieren Sie eine Zelle!");
        return;
    }
    m_pDoc->SaveUndo();
    m_pDoc->ObjektEinfuegen(CopyFilePath(), false);
    repaint();
}

// The snapshot must be taken before the dialog opens, because Cancel is carried out as an undo: it
// brings back the state saved here.
void CKelViewWnd::OnMaterialZuordnen() {
    m_pDoc->SaveUndo();
    CDialogMatZu dlg(m_pDoc);
    if (dlg.DoModal() == IDOK)
        repaint();
    else
        m_pDoc->Undo();
}

void CKelViewWnd::OnAutosplitten() {
    CDlgAutosplitten dlg;
    if (dlg.DoModal() != IDOK) return;
    m_pDoc->Autosplitten(static_cast<int>(dlg.GetWert()), dlg.m_Bereich, dlg.m_Modus);
    m_pDoc->m_MarkierRechteck.Reset();
    repaint();
}

// The editor gets the dialog as a callback and decides when to call it. An empty material name
// stands for Cancel.
void CKelViewWnd::OnAutoFuellen() {
    Editor().AutoFuellen([] {
        CAutoFuellen dlg;
        return dlg.DoModal() == IDOK ? CAutoFuellen::GetFuellMaterial() : std::string();
    });
    repaint();
}

void CKelViewWnd::Refine() {
    // the caller's snapshot is the one the check goes back to
    const int vorher = g_bKeinUndo;
    g_bKeinUndo = 1;
    // The selection is emptied before the grid is rebuilt, since its indexes would not fit the new
    // lines. Further down, the earlier value of g_bKeinUndo is put back instead of 0: a caller
    // that had set it to 1 still finds 1.
    EmptySelection();
    m_pDoc->Minimalgitter();
    m_pDoc->Autosplitten(50, 0, 2);
    g_bKeinUndo = vorher;
    FitWholeProject();
}

// Clearing first keeps the names of the previous project, and duplicates, out of the box. The
// names go in by the order of the project's material list.
void CKelViewWnd::RefillMaterialCombo() {
    m_pFrame->ClearMaterialCombo();
    for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i)
        m_pFrame->AddMaterialToCombo(g_ProjectMaterials.GetMaterialName(i));
}

void CKelViewWnd::OnReopened() {
    // another project came into the document: the combo box and the view start over
    OnInitialUpdate();
    FitWholeProject();
}

// The hook is optional and is tested because calling an empty std::function throws. It runs last,
// when the view already shows the imported project.
void CKelViewWnd::OnImported() {
    OnReopened();
    // an imported project is offered again from the recent files under its new .f2d name
    if (m_ProjectImported) m_ProjectImported(m_pDoc->GetPathName());
}

// The handlers capture this and are kept by the view itself, so they do not outlive it. Those that
// call update() leave the painting to the event loop; those that call repaint() paint before they
// return.
void CKelViewWnd::RegisterEditCommands() {
    // fill and assign
    RegisterCommand(cmd::ZellenFuellen, [this] {
        Editor().ZellenFuellen();
        update();
    });
    RegisterCommand(cmd::FlaecheFuellen, [this] {
        Editor().FlaecheFuellen();
        repaint();
    });
    RegisterCommand(cmd::CadLinienFuellen, [this] {
        Editor().CadLinienFuellen();
        repaint();
    });
    RegisterCommand(cmd::AutoFuellen, [this] { OnAutoFuellen(); });
    RegisterCommand(cmd::MaterialZuordnen, [this] { OnMaterialZuordnen(); });
    RegisterCommand(cmd::Autosplitten, [this] { OnAutosplitten(); });
    // grid
    RegisterCommand(cmd::Zeilenhoehe, [this] {
        m_pDoc->SaveUndo();
        ClearDrawnRange();
        m_pDoc->ZeilenhoeheAendern();
        update();
    });
    RegisterCommand(cmd::Spaltenbreite, [this] {
        m_pDoc->SaveUndo();
        ClearDrawnRange();
        m_pDoc->SpaltenbreiteAendern();
        update();
    });
    RegisterCommand(cmd::BereichZeilenhoehe, [this] { OnBereichGroesse(true); });
    RegisterCommand(cmd::BereichSpaltenbreite, [this] { OnBereichGroesse(false); });
    RegisterCommand(cmd::ZeileEinfuegen, [this] {
        m_pDoc->SaveUndo();
        ClearDrawnRange();
        m_pDoc->ZeileEinfuegen();
        update();
    });
    RegisterCommand(cmd::SpalteEinfuegen, [this] {
        m_pDoc->SaveUndo();
        ClearDrawnRange();
        m_pDoc->SpalteEinfuegen();
        update();
    });
    RegisterCommand(cmd::ZeileLoeschen, [this] {
        ClearDrawnRange();
        // Read before the rows are deleted, while the selection still describes the old grid. Only
        // if there was a selection is a new one set afterwards; otherwise the view stays without
        // one. Deleting columns works the same way.
        const bool had = m_pDoc->m_SelSpalten.GetSize() > 0;
        m_pDoc->ZeilenLoeschen();
        if (had) {
            EmptySelection();
            SelectFirstCell();
        }
        update();
    });
    RegisterCommand(cmd::SpalteLoeschen, [this] {
        ClearDrawnRange();
        const bool had = m_pDoc->m_SelSpalten.GetSize() > 0;
        m_pDoc->SpaltenLoeschen();
        if (had) {
            EmptySelection();
            SelectFirstCell();
        }
        update();
    });
    RegisterCommand(cmd::ZeileSplitten, [this] { OnSplitten(true); });
    RegisterCommand(cmd::SpalteSplitten, [this] { OnSplitten(false); });
    RegisterCommand(cmd::ZeileVereinigen, [this] { OnVereinigen(true); });
    RegisterCommand(cmd::SpalteVereinigen, [this] { OnVereinigen(false); });
    RegisterCommand(cmd::GitterBereinigen, [this] {
        // The rectangle and the selection go before the model rebuilds its lines, and a cell is
        // selected only when the new grid stands.
        ClearDrawnRange();
        EmptySelection();
        m_pDoc->GitterBereinigen();
        SelectFirstCell();
        repaint();
    });
    RegisterCommand(cmd::Minimalgitter, [this] {
        ClearDrawnRange();
        EmptySelection();
        m_pDoc->Minimalgitter();
        SelectFirstCell();
        repaint();
    });
    // Wraps a turn or mirror so that the snapshot comes first. The steps take none themselves,
    // because the object placement calls them directly. The returned handler copies this and step,
    // so it stays valid after turn has gone out of scope.
    const auto turn = [this](void (CKelViewWnd::*step)()) {
        return [this, step] {
            m_pDoc->SaveUndo();
            (this->*step)();
        };
    };
    RegisterCommand(cmd::Drehen90, turn(&CKelViewWnd::Drehen90));
    RegisterCommand(cmd::Drehen180, turn(&CKelViewWnd::Drehen180));
    RegisterCommand(cmd::Drehen270, turn(&CKelViewWnd::Drehen270));
    RegisterCommand(cmd::SpiegelnHorizontal, turn(&CKelViewWnd::SpiegelnHorizontal));
    RegisterCommand(cmd::SpiegelnVertikal, turn(&CKelViewWnd::SpiegelnVertikal));
    RegisterCommand(cmd::SelektionLoeschen, [this] { OnSelektionLoeschen(); });
    RegisterCommand(cmd::Kopieren, [this] { OnKopieren(); });
    RegisterCommand(cmd::Einfuegen, [this] { OnEinfuegen(); });
    RegisterCommand(cmd::Verschieben, [this] {
        g_moveMode = g_moveMode ? 0 : 1;
        m_pFrame->SetMenuCheck(cmd::Verschieben, g_moveMode != 0);
    });
    RegisterCommand(cmd::Rueckgaengig, [this] {
        m_pDoc->Undo();
        repaint();
    });
    // Only the result 1 makes the view fit the project again; after other results the zoom and
    // scroll position stay.
    RegisterCommand(cmd::GitterDefinieren, [this] {
        if (m_pDoc->GitterDefinieren(m_pFrame) == 1) FitWholeProject();
    });
    RegisterCommand(cmd::Raster, [this] {
        CRASTERDLG dlg;
        dlg.m_Raster = m_pDoc->m_Raster * 0.01;
        if (dlg.DoModal() != IDOK) return;
        // The raster is kept in hundredths of the dialog's unit. The 0.001 is added before the
        // cast cuts off the fraction: 0.29 * 100 gives 28.999... in floating point and would
        // become 28, while 0.291 * 100 is cut to 29.
        m_pDoc->m_Raster = static_cast<int>((dlg.m_Raster + 0.001) * 100);
        update();
    });
    RegisterCommand(cmd::BeschriftungBearbeiten, [this] {
        m_pDoc->OnBeschriftungBearbeiten();
        update();
    });
    RegisterCommand(cmd::Sprache, [this] { OnSprache(); });
    RegisterCommand(cmd::Rechenparameter, [] {
        if (g_heatRunFlag || g_vapourRunFlag) return Beep(); // not while a calculation runs
        // The dialog works on its own copy of the parameters; the globals change only on OK.
        CRECHENPARAMETER dlg;
        dlg.FromGlobals();
        if (dlg.DoModal() == IDOK) dlg.ToGlobals();
    });
    // The wizard reaches the view through three callbacks: painting, refilling the material box
    // after it has replaced the project, and starting the calculation with this view as the
    // solver's hooks.
    RegisterCommand(cmd::Wandassistent, [this] {
        WizardHooks hooks;
        hooks.redraw = [this] { repaint(); };
        hooks.projectReplaced = [this] { RefillMaterialCombo(); };
        hooks.start = [this] { solver::OnStart(m_pDoc, *this); };
        CWallWizard(*m_pDoc, m_pFrame, this, hooks).Run();
        repaint();
    });
    RegisterCommand(cmd::StartCheck, [this] { solver::CheckGridIndependence(m_pDoc, *this); });
    // import, export and conversions
    RegisterCommand(cmd::DxfLaden, [this] {
        m_pDoc->OnDXFDateiLaden();
        OnReopened();
    });
    RegisterCommand(cmd::DxfExport, [this] { m_pDoc->OnDXFExport(); });
    RegisterCommand(cmd::ObjektEinfuegen, [this] {
        m_pDoc->OnObjektEinfuegen();
        repaint();
    });
    RegisterCommand(cmd::AusschnittSpeichern, [this] { m_pDoc->OnAusschnittSpeichern(); });
    RegisterCommand(cmd::W2dExport, [this] {
        const std::string path = AskFile(false, "w2d", "Tarnix-Dateien (*.w2d)|*.w2d||");
        if (!path.empty()) tarnix::files::ExportW2d(*m_pDoc, path);
    });
    // Both questions come before the import. The && keeps ImportW2d from running when the moisture
    // dialog was cancelled, and OnImported follows only a successful import, so a failed one does
    // not reset the view. The iso import follows the same pattern.
    RegisterCommand(cmd::W2dImport, [this] {
        const std::string path = AskFile(true, "w2d", "Tarnix-Dateien (*.w2d)|*.w2d||");
        if (path.empty()) return;
        bool ok = false;
        const auto defaults = AskMoistureDefaults(ok);
        if (ok && tarnix::files::ImportW2d(*m_pDoc, path, defaults)) OnImported();
    });
    RegisterCommand(cmd::IsoExport, [this] {
        const std::string path = AskFile(false, "iso", "iso-Dateien (*.iso)|*.iso||");
        if (!path.empty()) tarnix::files::ExportIso(*m_pDoc, path);
    });
    RegisterCommand(cmd::IsoImport, [this] {
        const std::string path = AskFile(true, "iso", "iso-Dateien (*.iso)|*.iso||");
        if (path.empty()) return;
        bool ok = false;
        const auto defaults = AskMoistureDefaults(ok);
        if (ok && tarnix::files::ImportIso(*m_pDoc, path, defaults)) OnImported();
    });
    // The moisture values are asked once and serve the whole batch. Unlike the single import, the
    // view is not started over afterwards.
    RegisterCommand(cmd::StapelW2d, [this] {
        const auto files = AskFiles("w2d", "Tarnix-Dateien (*.w2d)|*.w2d||");
        if (files.empty()) return;
        bool ok = false;
        const auto defaults = AskMoistureDefaults(ok);
        if (ok) tarnix::files::StapelW2dZuF2d(*m_pDoc, files, defaults);
    });
    RegisterCommand(cmd::StapelIso, [this] {
        const auto files = AskFiles("iso", "ISO-Dateien (*.iso)|*.iso||");
        if (files.empty()) return;
        bool ok = false;
        const auto defaults = AskMoistureDefaults(ok);
        if (ok) tarnix::files::StapelIsoZuF2d(*m_pDoc, files, defaults);
    });
    RegisterCommand(cmd::MaterialienExport, [this] { materials_qt::ExportMaterialsCsv(this); });
    RegisterCommand(cmd::MaterialienImport, [this] { materials_qt::ImportMaterialsCsv(this); });
}
