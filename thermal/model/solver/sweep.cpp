// Relaxation sweeps: the plan of fixed coefficients, the serial wave of a step's sweeps and the
// balance after it.

#include "thermal/model/solver/sweep.h"

#include <algorithm>
#include <vector>

#include "thermal/model/solver/sweep_row.h"

namespace solver {

using namespace sweep_row;

void SweepPlan::Prepare(const SweepField& f) {
    m_gx = f.gx;
    m_gy = f.gy;
    m_held = f.held;
    m_rows = f.rows;
    m_cols = f.cols;
    m_badRow = m_badCol = -1;
    m_inverse.assign(static_cast<size_t>(std::max(0, f.rows)) * std::max(0, f.cols), 0.0);
    m_rowHasSource.assign(std::max(0, f.rows), 0);
    const long s = f.stride;
    for (int i = 0; i < f.rows; ++i) {
        const double* gx = f.gx + i * s;
        const double* gy = f.gy + i * s;
        const double* gyd = gy + s;
        const int* held = f.held + i * s;
        const double* src = f.source ? f.source + i * s : nullptr;
        double* inv = m_inverse.data() + static_cast<long>(i) * f.cols;
        for (int j = 0; j < f.cols; ++j) {
            if (held[j]) {
                inv[j] = -1.0;
                continue;
            }
            // a held cell's entry holds its heat flow, which changes at every step: only free cells count
            if (src && src[j] != 0) m_rowHasSource[i] = 1;
            double G = 0.0;
            G += gx[j + 1];
            G += gyd[j];
            if (j > 0) G += gx[j];
            if (i > 0) G += gy[j];
            if (G == 0) {
                if (m_badRow < 0) {
                    m_badRow = i;
                    m_badCol = j;
                }
                continue;
            }
            inv[j] = 1.0 / G;
        }
    }
}

bool SweepPlan::PreparedFor(const SweepField& f) const {
    return m_gx == f.gx && m_gy == f.gy && m_held == f.held && m_rows == f.rows && m_cols == f.cols &&
           m_inverse.size() == static_cast<size_t>(std::max(0, f.rows)) * std::max(0, f.cols);
}

namespace {

// A free cell without conductance stops the first sweep there; the cells before it are relaxed.
SweepResult StopAtIsolatedCell(const Sweep& sw, int sweeps) {
    const SweepPlan& plan = sw.plan;
    const bool track = sweeps == 1;
    RowSpan total;
    for (int i = 0; i <= plan.BadRow(); ++i) {
        RowSpan row;
        RelaxRowAny(sw, i, i == plan.BadRow() ? plan.BadCol() : sw.f.cols, track, row);
        if (track) Fold(total, row);
    }
    SweepResult res;
    res.ok = false;
    res.badRow = plan.BadRow();
    res.badCol = plan.BadCol();
    res.minChange = total.mn;
    res.maxChange = total.mx;
    return res;
}

} // namespace

SweepResult SweepSerial(const SweepField& f, const SweepPlan& plan, int sweeps, double relax) {
    static thread_local Zeros zeros;
    static thread_local std::vector<BlockSum> blocks;
    const Sweep sw{f, plan, zeros.For(f.cols), relax};
    if (sweeps <= 0) return SweepResult{};
    if (plan.BadRow() >= 0) return StopAtIsolatedCell(sw, sweeps);
    const int nb = BalanceBlocks(f.cols);
    blocks.resize(nb);
    SweepResult res;
    RowSpan total;
    // A row's balance follows the last sweep of the row below it, while the three rows it reads
    // are still in the cache.
    auto balance = [&](int i) {
        BalanceRow(f, i, 0, f.cols, blocks.data());
        FoldBlocks(blocks.data(), nb, res);
    };
    ForEachInWaveOrder(f.rows, sweeps, [&](int i, int s) {
        const bool track = s == sweeps - 1;
        RowSpan row;
        RelaxRowAny(sw, i, f.cols, track, row);
        if (track) Fold(total, row); // the last sweep's rows come in order
        if (track && f.flow && i > 0) balance(i - 1);
    });
    if (f.flow && f.rows > 0) balance(f.rows - 1);
    res.balanced = f.flow != nullptr;
    res.minChange = total.mn;
    res.maxChange = total.mx;
    return res;
}

void HeldFlowsAndBalance(const SweepField& f, SweepResult& r) {
    std::vector<BlockSum> blocks(BalanceBlocks(f.cols));
    r.sum = r.sumAbs = 0.0;
    for (int i = 0; i < f.rows; ++i) {
        BalanceRow(f, i, 0, f.cols, blocks.data());
        FoldBlocks(blocks.data(), static_cast<int>(blocks.size()), r);
    }
    r.balanced = true;
}

SweepResult SweepSerial(const SweepField& f, int sweeps, double relax) {
    SweepPlan plan;
    plan.Prepare(f);
    return SweepSerial(f, plan, sweeps, relax);
}


} // namespace solver
