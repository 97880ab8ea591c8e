/*
 * Keeps the iteration monitor's state: a step enters the history and one of two bars, while pause
 * and resume clear and set the global run flags. NeuerSchritt notes which kind of run stepped
 * last, and Fortsetzen relies on that marker because Unterbrechen has already cleared both flags.
 */
#include "thermal/model/solver/monitor.h"

#include <cmath>

#include "thermal/model/solver/model_access.h"
#include "thermal/model/solver/solver.h"

namespace solver {

double g_VerlaufAenderung[135];
double g_VerlaufBilanz[135];

namespace {
bool g_barSign = true;

// A heat imbalance of 0.01 gives log10(0.01 * 10000) = 2 and a height of 20. Zero skips the
// logarithm. The sign stays in g_barSign until the next call overwrites it, so it has to be read
// straight after.
double Bar(double x, double scale) {
    g_barSign = x >= 0;
    double v = std::fabs(x);
    if (v != 0) v = std::log10(v * scale);
    if (v < 0) v = 0;
    if (v > 4) v = 4;
    return 10.0 * v;
}
} // namespace

double ConvergenceBarHeatFlow(double x) {
    return Bar(x, 10000.0);
}
double ConvergenceBarPressure(double x) {
    return Bar(x, 100.0);
}
bool ConvergenceBarSign() {
    return g_barSign;
}

void MonitorState::InitRechenlauf() {
    running = true;
    stepCount = 0;
    chartRestarted = true;
}

void MonitorState::NeuerSchritt(double a, double b) {
    lastSpan = a;
    lastSpanText = a;
    lastImbalance = b;
    ++stepCount;
    // The first step goes into slot 1, and the bound keeps the index inside the 135 entries.
    if (stepCount < 135) {
        g_VerlaufBilanz[stepCount] = b;
        g_VerlaufAenderung[stepCount] = a;
    }
    if (g_vapourRunFlag) {
        pressureBar = ConvergenceBarPressure(a);
        pressureBarSign = g_barSign;
    } else {
        heatBar = ConvergenceBarHeatFlow(b);
        heatBarSign = g_barSign;
    }
    vapourMarker = g_vapourRunFlag ? 1 : 0;
    if (stepCount >= kChartSteps) {
        stepCount = 1;
        chartRestarted = true;
    }
}

void MonitorState::RechnungBeendet() {
    running = false;
}

void MonitorState::Unterbrechen() {
    g_heatRunFlag = 0;
    if (g_vapourRunFlag) g_vapourRunFlag = 0;
    running = false;
    interrupted = 1;
}

MonitorState::Fields MonitorState::CurrentFields() const {
    Fields f;
    f.sweeps = g_tempschleif;
    f.relax = g_relax;
    f.changeLimit = vapourMarker ? g_epsilon_p : g_epsilon_t * 1000.0;
    f.flowLimit = vapourMarker ? g_epsilon_g * 100.0 : g_epsilon_q * 100.0;
    return f;
}

bool MonitorState::Fortsetzen(const Fields& f, const char** error) {
    if (f.sweeps < 1 || f.sweeps > 10000) {
        if (error) *error = "Please enter an integer between 1 and 10000.";
        return false;
    }
    // The negated range also refuses a NaN, for which both comparisons are false. Both checks
    // precede the first assignment, so refused input changes nothing.
    if (!(f.relax >= 0.0 && f.relax <= 1.0)) {
        if (error) *error = "Please enter a number between 0 and 1.";
        return false;
    }
    if (vapourMarker)
        g_vapourRunFlag = 1;
    else
        g_heatRunFlag = 1;
    g_relax = f.relax;
    g_tempschleif = f.sweeps;
    if (vapourMarker)
        g_epsilon_p = f.changeLimit;
    else
        g_epsilon_t = f.changeLimit * 0.001;
    g_epsilon_q = f.flowLimit * 0.01;
    running = true;
    return true;
}

void MonitorState::ScrollRelax(bool up) {
    if (up) {
        if (g_relax <= 0.95) g_relax += 0.05;
    } else {
        if (g_relax >= 0.05) g_relax -= 0.05;
    }
}

void MonitorState::ToggleAutorelax() {
    g_autorelax = g_autorelax ? 0 : 1;
}

} // namespace solver
