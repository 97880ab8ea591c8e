// Heat iteration: one step is `tempschleif` relaxation sweeps, the heat flows of the held cells,
// the energy balance, autorelax and the convergence test.

#include <cmath>

#include "thermal/model/solver/model_access.h"
#include "thermal/model/solver/solver.h"
#include "thermal/model/solver/solver_internal.h"
#include "thermal/model/solver/sweep.h"

namespace solver {

AutorelaxMemory g_autorelaxMemory;
int g_heatRunFailed = 0;

unsigned long g_heatCouplingSetups = 0;

namespace {
SweepMode g_sweepMode = SweepMode::Auto;
int g_sweepThreads = 0;
SweepFunction g_sweepFunction = nullptr;
} // namespace

void SetSweepMode(SweepMode mode, int threads) {
    g_sweepMode = mode;
    g_sweepThreads = threads;
}

void SetSweepFunction(SweepFunction sweep) {
    g_sweepFunction = sweep;
}

SweepResult RunSweeps(const SweepField& f, const SweepPlan& plan, int sweeps, double relax) {
    if (sweeps <= 0) return SweepResult{};
    if (g_sweepFunction) return g_sweepFunction(f, sweeps, relax);
    switch (g_sweepMode) {
    case SweepMode::Serial:
        return SweepSerial(f, plan, sweeps, relax);
    case SweepMode::Pipelined:
        return SweepPipelined(f, plan, sweeps, relax, g_sweepThreads);
    default:
        return SweepAuto(f, plan, sweeps, relax);
    }
}

double AutorelaxUpdate(double relax, double cur, double& previous) {
    const double h = (previous - cur) / cur;
    relax = (-0.01 < h && h < 0.2) ? 1.0 / (2.0 - relax) : 0.8;
    previous = cur;
    return relax;
}

void MonitorStep(double span, double imbalance) {
    if (g_pKontrolle) g_pKontrolle->NeuerSchritt(span, imbalance);
}
void MonitorInit() {
    if (g_pKontrolle) g_pKontrolle->InitRechenlauf();
}
void MonitorEnd() {
    if (g_pKontrolle) g_pKontrolle->RechnungBeendet();
}

namespace {

SweepField HeatField() {
    SweepField f;
    f.value = &g_CellTemperature[0][0];
    f.source = &g_CellHeatSource[0][0];
    f.gx = &g_CellCouplingX[0][0];
    f.gy = &g_CellCouplingY[0][0];
    f.held = &g_CellFixedTemperature[0][0];
    f.flow = &g_CellHeatSource[0][0];
    f.stride = 1001;
    f.rows = g_RechenZeilen;
    f.cols = g_RechenSpalten;
    return f;
}

enum class StepKind { Interactive, Batch };

// Returns 1 to go on, 0 at the end of the last run, −1 on failure (batch only; the interactive
// step reports its failures itself and returns 0).
int HeatStep(StepKind kind) {
    const bool batch = kind == StepKind::Batch;
    int& flag = batch ? g_batchRunFlag : g_heatRunFlag;
    const int sweeps = g_tempschleif > 0 ? g_tempschleif : 0;
    // The couplings and held cells stay fixed from one set-up to the next.
    static SweepPlan plan;
    static unsigned long planSetup = ~0ul;
    const SweepField field = HeatField();
    if (planSetup != g_heatCouplingSetups || !plan.PreparedFor(field)) {
        plan.Prepare(field);
        planSetup = g_heatCouplingSetups;
    }
    SweepResult r = RunSweeps(field, plan, sweeps, g_relax);
    if (!r.ok) {
        g_sweepCount += 1;
        MessageOk(Text(116));
        g_heatRunFailed = 1;
        flag = 0;
        MonitorEnd();
        return batch ? -1 : 0;
    }
    g_sweepCount += sweeps;
    // The sweeps sum the balance after their last one; without sweeps, or with a sweep from
    // elsewhere, it is summed here.
    if (!r.balanced) HeldFlowsAndBalance(field, r);
    const double imbalance = r.sumAbs != 0 ? r.sum / r.sumAbs : 0.0;
    const double span = r.maxChange - r.minChange;
    const double cur = std::fabs(imbalance);
    double& previous = batch ? g_autorelaxMemory.batch : g_autorelaxMemory.heat;
    if (g_autorelax == 1 && imbalance != 0) g_relax = AutorelaxUpdate(g_relax, cur, previous);
    MonitorStep(span, imbalance);

    if (cur <= g_epsilon_q && span <= g_epsilon_t) {
        Beep();
        const int run = g_Rechenlauf;
        g_Rechenlauf += 1;
        if (run < g_calc_laufAnz) {
            MonitorInit();
            if (!KoppleZellen(batch ? 1 : 0)) {
                // A set-up that fails between two runs ends the calculation as a failed start does.
                MessageOk(Text(113));
                g_heatRunFailed = 1;
                flag = 0;
                MonitorEnd();
                return batch ? -1 : 0;
            }
            return 1;
        }
        flag = 0;
        MonitorEnd();
        if (!batch && g_moistureEdition && g_FeuchteRechnen && CheckVorFeuchteRechnen(g_pSolverDoc)) {
            g_vapourRunFlag = 1;
            MonitorInit();
            StartFeuchteRechnung();
        }
        return 0;
    }
    if (g_showTemperatureFields) UpdateAllViews(g_pSolverDoc, 1);
    return 1;
}

} // namespace
} // namespace solver

int RechneSchritt() {
    return solver::HeatStep(solver::StepKind::Interactive);
}

int RechneSchrittStapel() {
    return solver::HeatStep(solver::StepKind::Batch);
}
