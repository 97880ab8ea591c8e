#pragma once
// The calculation commands of the view ("&Rechnen" menu): start, start after a reset, the two
// resets, and the start with a result check on a refined grid. The view's own operations (the
// fill dialog at an empty cell, the monitor window, grid refinement, the undo ring) come through
// CalcViewHooks, so the commands run headless as well.

#include <string>

#include "thermal/model/solver/monitor.h"

class CKelDoc;

namespace solver {

class CalcViewHooks {
public:
    virtual ~CalcViewHooks() = default;
    // CKelView::OnSelektionLoeschen.
    virtual void ClearSelection() = 0;
    // Client size of the view in pixels.
    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;
    // CKelView::FillArea: fills the connected area at the selected cell with the material of the
    // main frame's material box (the calculation passes 1).
    virtual void FillArea(int mode) = 0;
    // Creates and opens the monitor window.
    virtual CalcMonitor* CreateMonitor() = 0;
    // Repaints the view at once (with erasing).
    virtual void Repaint() = 0;
    // "Minimalgitter + smart splitten (n=50)" and fitting the project into the window.
    virtual void Refine() = 0;
    virtual void FitWholeProject() = 0;
    virtual void SaveUndo() = 0;
    virtual void Undo() = 0;
};

// 32810 Start (F12).
void OnStart(CKelDoc* doc, CalcViewHooks& view);
// 32951 random reset, then Start; 33045 reset, then Start. No confirmation.
void OnStartZufall(CKelDoc* doc, CalcViewHooks& view);
void OnStartProjektZuruecksetzen(CKelDoc* doc, CalcViewHooks& view);
// 32819 and 32954, with confirmation; refused with a beep while a monitor is open.
void OnProjektZuruecksetzen(CKelDoc* doc, CalcViewHooks& view);
void OnProjektZuruecksetzenZufall(CKelDoc* doc, CalcViewHooks& view);
// 33105 start with result check; the comparison is shown in CrechnenCheck (dialog 329).
void CheckGridIndependence(CKelDoc* doc, CalcViewHooks& view);

// A heat run driven here rather than by the idle loop: Start on a randomly reset project (the
// monitor through the hooks), then the steps with one pending message dispatched after each.
// False when the run did not start, failed, was interrupted in the monitor (its monitor is then
// closed) or the monitor was closed; on success the monitor stays open for the caller to close.
bool RunHeatSynchronously(CKelDoc* doc, CalcViewHooks& view);

// Text of the result check's verdict (translated): "Ergebnis OK" up to 2 % deviation.
std::string ResultCheckVerdict(double deviation);

// The heat run of the last start ended by a failure (a free cell without conductance or a failed
// set-up), not by convergence.
bool LastHeatRunFailed();

} // namespace solver
