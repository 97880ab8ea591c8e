#pragma once
// Gauss-Seidel relaxation sweeps over one per-cell field, serial or spread over worker threads.
//
// A cell's new value is its conductance-weighted neighbour mean, over-relaxed. What stays fixed
// while one calculation runs (the inverse of each free cell's total conductance, which cells are
// held, where the first free cell without conductance lies) is prepared once in a SweepPlan, so
// that the chain from one cell's new value to the next holds one multiply and one add.
//
// Every form below gives the same field bit for bit: the sweeps of a step run as a wave (row i of
// sweep s after row i + 1 of sweep s - 1), and the parallel form splits the columns into strips,
// one per worker, each running the same wave over blocks of rows, a block as soon as the strips
// beside it have done what it reads. The heat field's balance is summed inside the sweeps, in a
// fixed order of column blocks, so it too is the same for every form.

#include <vector>

namespace solver {

struct SweepField {
    double* value = nullptr;        // temperature or partial pressure, relaxed in place
    const double* source = nullptr; // heat source per cell; null: no source term
    const double* gx = nullptr;     // conductance with the left neighbour
    const double* gy = nullptr;     // conductance with the upper neighbour
    const int* held = nullptr;      // non-zero: the cell is not relaxed
    const double* cap = nullptr;    // upper limit per cell applied before over-relaxation; null: none
    // The heat field only: after the last sweep the heat flow of every held cell into its
    // neighbours is written here (it is the source matrix), and the result holds the balance.
    double* flow = nullptr;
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
    // ΣQ and Σ|Q| over all cells (sources of the free cells, flows of the held ones), when the
    // field has a flow matrix and the sweeps ran to the end.
    bool balanced = false;
    double sum = 0.0;
    double sumAbs = 0.0;
};

// Columns per block of the balance: a row's sums are the sums of its blocks, added in order, and
// the grid's sums those of its rows, so that workers splitting the rows at block edges add up to
// the same bits.
constexpr int kBalanceBlock = 16;

// Writes the flows of the held cells and sums the balance as the sweeps do after their last one.
void HeldFlowsAndBalance(const SweepField& f, SweepResult& r);

// The coefficients of a field that stay fixed during a run. Prepare again whenever the couplings,
// the held cells or the sources of the free cells change (a new set-up).
class SweepPlan {
public:
    void Prepare(const SweepField& f);
    bool PreparedFor(const SweepField& f) const;

    // Per cell, row by row without the stride: 1/G of a free cell, -1 for a held cell, 0 for a
    // free cell without conductance.
    const double* Inverse(int row) const { return m_inverse.data() + static_cast<long>(row) * m_cols; }
    // False when no free cell of the row has a source term (its sources are then not read).
    bool RowHasSource(int row) const { return m_rowHasSource[row] != 0; }
    int BadRow() const { return m_badRow; }
    int BadCol() const { return m_badCol; }

private:
    std::vector<double> m_inverse;
    std::vector<unsigned char> m_rowHasSource;
    const double* m_gx = nullptr;
    const double* m_gy = nullptr;
    const int* m_held = nullptr;
    int m_rows = 0;
    int m_cols = 0;
    int m_badRow = -1;
    int m_badCol = -1;
};

// Runs `sweeps` sweeps. On a free cell without conductance the sweep stops there, in the first
// sweep, and the cells before it keep their new values.
SweepResult SweepSerial(const SweepField& f, const SweepPlan& plan, int sweeps, double relax);

// The same result computed by up to `threads` workers (0: one per hardware thread). Workers that
// are ahead sleep until the rows they read have moved on. Small grids run serially.
SweepResult SweepPipelined(const SweepField& f, const SweepPlan& plan, int sweeps, double relax, int threads = 0);

// Chooses between the serial sweep and the parallel one with 2, 4, 8 or all workers by the time
// each took per cell lately, trying the others now and then. A wave waits for its slowest row,
// so on a busy machine fewer workers, or none, can be faster. Every choice gives the same field.
SweepResult SweepAuto(const SweepField& f, const SweepPlan& plan, int sweeps, double relax);

// The same with a plan made for this call only.
SweepResult SweepSerial(const SweepField& f, int sweeps, double relax);
SweepResult SweepPipelined(const SweepField& f, int sweeps, double relax, int threads = 0);

// Number of workers the parallel sweep uses by default (one per hardware thread, at most 64).
int DefaultSweepThreads();
// Most workers the parallel sweep gives strips to on a grid of `cols` columns.
int MostSweepWorkers(int cols);
// CPU time the parallel sweep's worker threads have used so far, in seconds; 0 where unknown.
double SweepWorkerCpuSeconds();

} // namespace solver
