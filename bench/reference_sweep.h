#pragma once
// The plain serial sweep the solver used before its sweeps were reworked: every cell divides its
// neighbour sum by its total conductance on the way to the next cell. Kept as the yardstick.

#include "thermal/model/solver/sweep.h"

namespace bench_reference {
solver::SweepResult PlainSerialSweep(const solver::SweepField& f, int sweeps, double relax);
}
