#pragma once
// The iteration monitor as the solver sees it, and the monitor's state that does not depend on a
// window: step history, bar heights, pause and resume. The window CKONTROLLE (thermal/model/qt)
// draws this state; the solver runs just as well with no monitor at all.

namespace solver {

// What the iteration tells the monitor. The solver reaches it only through g_pKontrolle and
// re-reads that pointer at every call, so a monitor closed between two steps is never used again.
class CalcMonitor {
public:
    virtual ~CalcMonitor() = default;
    virtual void NeuerSchritt(double span, double imbalance) = 0;
    virtual void InitRechenlauf() = 0;
    virtual void RechnungBeendet() = 0;
    // Set by "Unterbrechen", never cleared by "Fortsetzen"; the result check reads and clears it.
    virtual bool IsInterrupted() const = 0;
    virtual void ClearInterrupted() = 0;
    // Closes and deletes the monitor (the dialog's cancel step): the run flags are cleared,
    // g_pKontrolle becomes null and g_monitorOpen 0.
    virtual void OnCancel() = 0;
};

// Bar heights 0 to 40 of the convergence chart: 10 per decade, 0 at 0.01 % imbalance (0.01 Pa).
// Both set the sign shared by the chart (true when the value was ≥ 0).
double ConvergenceBarHeatFlow(double x);
double ConvergenceBarPressure(double x);
bool ConvergenceBarSign();

constexpr int kChartSteps = 134; // reaching it starts the chart over at 1

extern double g_VerlaufAenderung[135];
extern double g_VerlaufBilanz[135];

// Monitor logic without a window. The window calls these and redraws; tests call them directly.
class MonitorState {
public:
    int stepCount = 0;
    double lastSpan = 0.0;
    double lastSpanText = 0.0;
    double lastImbalance = 0.0;
    double heatBar = 0.0;
    double pressureBar = 0.0;
    bool heatBarSign = true;
    bool pressureBarSign = true;
    int vapourMarker = 0; // the last step was a vapour step: "Fortsetzen" resumes the vapour run
    int interrupted = 0;
    bool running = false;        // buttons: "Unterbrechen" enabled, "Schließen" and "Fortsetzen" disabled
    bool chartRestarted = false; // the chart must be redrawn empty

    // The exchange values of the edit fields (as typed, at most 8 characters are read).
    struct Fields {
        int sweeps = 0;           // 205, valid 1 to 10000
        double relax = 0.0;       // 201, valid 0 to 1
        double changeLimit = 0.0; // 202: mK in the heat run, Pa in the vapour run
        double flowLimit = 0.0;   // 200: percent
    };

    void InitRechenlauf();
    void NeuerSchritt(double span, double imbalance); // bars, history, vapour marker
    void RechnungBeendet();
    void Unterbrechen(); // pauses whichever run is active
    // Fills the fields from the options as the window shows them.
    Fields CurrentFields() const;
    // Validates and takes the fields, resumes the paused run. False with a message text when a
    // field is out of range; the run then stays paused.
    bool Fortsetzen(const Fields& f, const char** error);
    void ScrollRelax(bool up);
    void ToggleAutorelax();
};

} // namespace solver
