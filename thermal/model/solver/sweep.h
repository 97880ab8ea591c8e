#pragma once
// Gauss-Seidel relaxation sweeps over one per-cell field, serial or pipelined across cores.
//
// The pipelined form keeps the serial row-by-row order exactly: every cell sees the same neighbour
// values as in the serial sweep, so the field after a step is bit-identical. Rows (of this and the
// following sweeps) are handed to the workers in turn, and a row may work on a column only when the
// row before it has finished the next two columns.

#include <cstdint>

namespace solver {

struct SweepField {
    double* value = nullptr;        // temperature or partial pressure, relaxed in place
    const double* source = nullptr; // heat source per cell; null: no source term
    const double* gx = nullptr;     // conductance with the left neighbour
    const double* gy = nullptr;     // conductance with the upper neighbour
    const int* held = nullptr;      // non-zero: the cell is not relaxed
    const double* cap = nullptr;    // upper limit per cell applied before over-relaxation; null: none
    int stride = 0;                 // elements per matrix row
    int rows = 0;
    int cols = 0;
};

struct SweepResult {
    bool ok = true;  // false: a free cell without any conductance was met
    int badRow = -1; // where, when not ok
    int badCol = -1;
    double minChange = 100000.0; // signed change before over-relaxation, last sweep only
    double maxChange = -100000.0;
};

// Runs `sweeps` sweeps. On a free cell without conductance the sweep stops there, exactly where the
// serial sweep stops, and the cells before it keep their new values.
SweepResult SweepSerial(const SweepField& f, int sweeps, double relax);

// The same result computed by up to `threads` workers (0: one per hardware thread). Small grids
// run serially.
SweepResult SweepPipelined(const SweepField& f, int sweeps, double relax, int threads = 0);

// Number of workers the pipelined sweep uses by default.
int DefaultSweepThreads();

// Chooses between the serial sweep and the pipelined one with 2, 4 or 8 workers by the time each
// took per cell lately, trying the others now and then. A pipeline stalls whenever one of its
// workers loses its core, so on a busy machine fewer workers, or none, can be faster. Every choice
// gives the same field.
SweepResult SweepAuto(const SweepField& f, int sweeps, double relax);

} // namespace solver
