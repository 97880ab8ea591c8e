/*
 * Carries out the calculation commands: check the model, prepare it, open or reuse the monitor and
 * start the heat run. The start commands with a reset change the project first and then go through
 * OnStart, which returns nothing, so a caller reads g_heatRunFlag to learn whether a run began.
 * RunHeatSynchronously drives the steps itself until that flag drops, and CheckGridIndependence
 * uses it twice to compare the heat flow on the present and on a refined grid.
 */
#include "thermal/model/solver/commands.h"

#include <cmath>

#include "platform/numbers.h"
#include "thermal/model/solver/idle_driver.h"
#include "thermal/model/solver/model_access.h"
#include "thermal/model/solver/solver.h"

namespace solver {

bool LastHeatRunFailed() {
    return g_heatRunFailed != 0;
}

namespace {

// The selection is stored relative to g_firstColumn and g_firstRow, so both must be set before the
// call. ShowEmptyCell selects again after FitWholeProject, which may have moved them.
void SelectCell(CKelDoc* doc, int column, int row) {
    doc->m_SelSpalten.RemoveAll();
    doc->m_SelZeilen.RemoveAll();
    doc->m_SelSpalten.Add(static_cast<uint16_t>(column - g_firstColumn));
    doc->m_SelZeilen.Add(static_cast<uint16_t>(row - g_firstRow));
}

// An undefined cell: say so, show it enlarged, and offer to fill its area. No run starts.
void ShowEmptyCell(CKelDoc* doc, CalcViewHooks& view, int c, int r) {
    CAutoFuellen fill;
    MessageWarning(platform::formatC(Text(12).c_str(), c, r));
    // Leaves one cell of margin before the empty one, except at the edge: column 5 is shown from
    // 4, column 0 from 0.
    g_firstColumn = c == 0 ? c : c - 1;
    g_firstRow = r == 0 ? r : r - 1;
    g_viewOriginX = doc->m_SpaltenKoord.GetKoordAt(g_firstColumn);
    g_viewOriginY = doc->m_ZeilenKoord.GetKoordAt(g_firstRow);
    SelectCell(doc, c, r);
    doc->ZoomBereich(g_firstColumn, c, g_firstRow, r, view.ClientWidth(), view.ClientHeight());
    g_zoomPercent *= 2;
    view.Repaint();
    if (fill.DoModal() != 1) return;
    view.FitWholeProject();
    SelectCell(doc, c, r);
    if (g_pMainFrame) g_pMainFrame->SelectMaterialInCombo(CAutoFuellen::GetFuellMaterial());
    view.FillArea(1);
}

} // namespace

void OnStart(CKelDoc* doc, CalcViewHooks& view) {
    if (!doc->CheckVorRechnen()) return;
    if (g_moistureEdition) doc->InitFeuchteFelder();
    if (doc->m_SpaltenKoord.GetZellenAnzahl() <= 0 || doc->m_ZeilenKoord.GetZellenAnzahl() <= 0) {
        MessageWarning(Text(11));
        return;
    }
    view.ClearSelection();
    // Both coordinates at -1 mean that no cell is empty.
    const CPoint empty = doc->FindeLeereZelle();
    if (empty.x != -1 || empty.y != -1) {
        ShowEmptyCell(doc, view, empty.x, empty.y);
        return;
    }
    doc->RechneMaterialFlaechen();
    if (g_monitorOpen && g_pKontrolle) {
        g_pKontrolle->InitRechenlauf();
    } else {
        g_pKontrolle = view.CreateMonitor();
        g_monitorOpen = g_pKontrolle ? 1 : 0;
    }
    StartRechnung(doc, g_writeCalcLogs);
    doc->SetModifiedFlag(TRUE);
}

void OnStartZufall(CKelDoc* doc, CalcViewHooks& view) {
    // Tested before the reset, so a rejected range leaves the project's values as they were.
    if (!ZufallsbereichGueltig(doc)) return;
    doc->ProjektZuruecksetzenZufall();
    OnStart(doc, view);
}

void OnStartProjektZuruecksetzen(CKelDoc* doc, CalcViewHooks& view) {
    doc->ProjektZuruecksetzen();
    OnStart(doc, view);
}

namespace {

bool AnyResultDisplayed() {
    return g_showTemperatureFields || g_showIsotherms || g_showHeatFluxFields || g_showLabels ||
           g_showPressureFields || g_showHumidityFields || g_showIsobars || g_showHumidityIsolines ||
           g_showVapourFlowFields || g_showCondensateFields;
}

} // namespace

void OnProjektZuruecksetzen(CKelDoc* doc, CalcViewHooks& view) {
    if (g_monitorOpen) {
        Beep();
        return;
    }
    if (!MessageOkCancel(Text(10))) return;
    doc->ProjektZuruecksetzen();
    if (AnyResultDisplayed()) view.Repaint();
}

void OnProjektZuruecksetzenZufall(CKelDoc* doc, CalcViewHooks& view) {
    if (g_monitorOpen) {
        Beep();
        return;
    }
    if (!MessageOkCancel(Text(10))) return;
    g_showIsotherms = 0;
    view.Repaint();
    if (!ZufallsbereichGueltig(doc)) return;
    doc->ProjektZuruecksetzenZufall();
    if (AnyResultDisplayed()) view.Repaint();
}

std::string ResultCheckVerdict(double deviation) {
    return Text(deviation > 0.02 ? 154 : 153);
}

bool RunHeatSynchronously(CKelDoc* doc, CalcViewHooks& view) {
    if (!ZufallsbereichGueltig(doc)) return false;
    doc->ProjektZuruecksetzenZufall();
    OnStart(doc, view);
    // OnStart may have stopped at a check or an empty cell; a flag still at 0 is the sign of that.
    if (!g_heatRunFlag) return false;
    if (g_pKontrolle) g_pKontrolle->ClearInterrupted();
    {
        IdleDriver::SyncRun guard(TheIdleDriver());
        // RechneSchritt clears the flag when the run ends. The message handled after each step
        // lets the user interrupt or close the monitor meanwhile.
        while (g_heatRunFlag) {
            RechneSchritt();
            PumpOneMessage();
        }
    }
    if (!g_pKontrolle) return false; // closed during the run: nothing may use it any more
    if (g_pKontrolle->IsInterrupted()) {
        g_pKontrolle->OnCancel();
        return false;
    }
    // A failure clears the run flag just as convergence does, so the failure flag has to tell them
    // apart.
    return !LastHeatRunFailed();
}

namespace {

void CloseMonitor() {
    if (g_pKontrolle) g_pKontrolle->OnCancel();
}

} // namespace

void CheckGridIndependence(CKelDoc* doc, CalcViewHooks& view) {
    if (!doc->CheckVorRechnen()) return;
    const double epsQ = g_epsilon_q, epsT = g_epsilon_t;
    const int autorelax = g_autorelax;
    // With this at 0 the last heat step does not go on to the moisture run.
    g_FeuchteRechnen = 0;
    if (doc->GetPathName().empty()) {
        MessageOk(Text(152));
        return;
    }
    if (!RunHeatSynchronously(doc, view)) return;
    doc->RechneMaterialQ();
    const double q1 = GetQges();
    // Saved before Refine so that Undo can bring back the unrefined grid, after a failed second
    // run as well as after the dialog.
    view.SaveUndo();
    view.Refine();
    g_autorelax = 1;
    g_epsilon_q = 0.0003;
    g_epsilon_t = 0.00003;
    if (!RunHeatSynchronously(doc, view)) {
        view.Undo();
        view.FitWholeProject();
        return;
    }
    CloseMonitor();
    doc->RechneMaterialQ();
    const double q2 = GetQges();
    // The deviation is relative to the refined result: q1 = 9.9 and q2 = 10 give 0.01, within the
    // 0.02 limit of ResultCheckVerdict.
    CrechnenCheck dialog(std::fabs(1.0 - q1 / q2), q1, q2, epsQ, 0.0003, epsT, 0.00003, autorelax, 1);
    dialog.DoModal();
    view.Undo();
    view.FitWholeProject();
}

} // namespace solver
