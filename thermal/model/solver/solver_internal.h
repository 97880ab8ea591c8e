#pragma once
// Shared between the heat and the vapour step.

#include "thermal/model/solver/sweep.h"

namespace solver {

// Runs the sweeps of one step with the plan given (prepared for f by the caller).
SweepResult RunSweeps(const SweepField& f, const SweepPlan& plan, int sweeps, double relax);

// Counts the set-ups of the heat couplings, so that the heat step knows when to prepare its plan.
extern unsigned long g_heatCouplingSetups;
void MonitorStep(double span, double imbalance);
void MonitorInit();
void MonitorEnd();

} // namespace solver
