#pragma once
// Shared between the heat and the vapour step.

#include "thermal/model/solver/sweep.h"

namespace solver {

SweepResult RunSweeps(const SweepField& f, int sweeps, double relax);
void MonitorStep(double span, double imbalance);
void MonitorInit();
void MonitorEnd();

} // namespace solver
