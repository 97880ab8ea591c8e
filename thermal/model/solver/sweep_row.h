#pragma once
// One row of a sweep, shared by the serial and the parallel sweeps: the relaxation of a stretch
// of a row, the balance of a stretch, the order of the rows of a step's sweeps.

#include <algorithm>
#include <cmath>
#include <vector>

#include "thermal/model/solver/sweep.h"

namespace solver::sweep_row {

// Lowest and highest signed change of one row; the first of equal values stays, as in a running
// comparison, so folding the rows in order gives the same result however they were computed.
struct RowSpan {
    double mn = 100000.0;
    double mx = -100000.0;
};

inline void Fold(RowSpan& into, const RowSpan& r) {
    if (r.mn < into.mn) into.mn = r.mn;
    if (r.mx > into.mx) into.mx = r.mx;
}

// A row of zeros standing in for the missing row above row 0 and for a missing source term.
struct Zeros {
    std::vector<double> v;
    const double* For(int cols) {
        if (static_cast<int>(v.size()) < cols + 1) v.assign(cols + 1, 0.0);
        return v.data();
    }
};

struct Sweep {
    const SweepField& f;
    const SweepPlan& plan;
    const double* zeros;
    double relax;
};

// The cell left of a stretch of a row: its value before this sweep and its change in it (0 for
// a held cell, and for the missing cell left of column 0, whose value counts as 0).
struct LeftCell {
    double old = 0.0;
    double change = 0.0;
};

// Relaxes columns [j0, j1) of row i; `left` describes cell j0 - 1 and afterwards cell j1 - 1.
//
// With the source and the right, lower and upper neighbours summed into a, a free cell's change is
//   d = (a + gl * left) / G - old,   and its new value  old + (1 + relax) * d.
// The left neighbour's new value is its old value plus (1 + relax) times its change, so
//   d = (c - old) + f * (change of the left cell),   c = a / G + gl / G * (old value of the left cell),
// with c and f known before the left cell is done: one multiply and one add carry the sweep from
// one cell to the next.
template <bool Track, bool Capped>
void RelaxRow(const Sweep& sw, int i, int j0, int j1, LeftCell& left, RowSpan& span) {
    const SweepField& f = sw.f;
    const long s = f.stride;
    double* T = f.value + i * s;
    const double* Td = T + s;
    const double* Tu = i > 0 ? T - s : sw.zeros;
    const double* gx = f.gx + i * s;
    const double* gy = i > 0 ? f.gy + i * s : sw.zeros;
    const double* gyd = f.gy + (i + 1) * s;
    const double* src = f.source && sw.plan.RowHasSource(i) ? f.source + i * s : sw.zeros;
    const double* cap = Capped ? f.cap + i * s : nullptr;
    const double* inv = sw.plan.Inverse(i);
    const double w = 1.0 + sw.relax;
    double prevOld = left.old, prevChange = left.change;
    for (int j = j0; j < j1; ++j) {
        const double g = inv[j];
        const double old = T[j];
        if (g < 0) { // held
            prevOld = old;
            prevChange = 0.0;
            continue;
        }
        const double a = ((src[j] + gx[j + 1] * T[j + 1]) + gyd[j] * Td[j]) + gy[j] * Tu[j];
        const double gl = (j > 0 ? gx[j] : 0.0) * g;
        // c is the new value the cell would get from the left cell's old value; a cell keeps its
        // value exactly once it equals c and the left cell stays put.
        const double c = a * g + gl * prevOld;
        double d = (c - old) + (gl * w) * prevChange;
        if constexpr (Capped) {
            if (!(old + d <= cap[j])) d = cap[j] - old;
        }
        if constexpr (Track) {
            if (d < span.mn) span.mn = d;
            if (d > span.mx) span.mx = d;
        }
        T[j] = old + w * d;
        prevOld = old;
        prevChange = d;
    }
    left.old = prevOld;
    left.change = prevChange;
}

inline void RelaxRowAny(const Sweep& sw, int i, int j0, int j1, bool track, LeftCell& left, RowSpan& span) {
    if (sw.f.cap)
        track ? RelaxRow<true, true>(sw, i, j0, j1, left, span) : RelaxRow<false, true>(sw, i, j0, j1, left, span);
    else
        track ? RelaxRow<true, false>(sw, i, j0, j1, left, span) : RelaxRow<false, false>(sw, i, j0, j1, left, span);
}

// A whole row.
inline void RelaxRowAny(const Sweep& sw, int i, int j1, bool track, RowSpan& span) {
    LeftCell left;
    RelaxRowAny(sw, i, 0, j1, track, left, span);
}

// Sums of one block of a row's balance.
struct BlockSum {
    double sum = 0.0;
    double abs = 0.0;
};

// The balance of columns [j0, j1) of row i, j0 at a block edge: the heat flow of each held cell
// into its neighbours is written to the flow matrix, and the sums of the stretch's blocks, each
// over its cells in order, go to `blocks`, one per block. The rows around must be final.
inline void BalanceRow(const SweepField& f, int i, int j0, int j1, BlockSum* blocks) {
    const long s = f.stride;
    const double* T = f.value + i * s;
    const double* Td = T + s;
    const double* Tu = i > 0 ? T - s : nullptr;
    const double* gx = f.gx + i * s;
    const double* gy = f.gy + i * s;
    const double* gyd = gy + s;
    const int* held = f.held + i * s;
    double* Q = f.flow + i * s;
    for (int b = j0; b < j1; b += kBalanceBlock) {
        const int e = std::min(j1, b + kBalanceBlock);
        BlockSum bs;
        for (int j = b; j < e; ++j) {
            if (held[j]) {
                const double t = T[j];
                double q = 0.0;
                q += gx[j + 1] * (t - T[j + 1]);
                q += gyd[j] * (t - Td[j]);
                if (j > 0) q += gx[j] * (t - T[j - 1]);
                if (Tu) q += gy[j] * (t - Tu[j]);
                Q[j] = q;
            }
            bs.sum += Q[j];
            bs.abs += std::fabs(Q[j]);
        }
        *blocks++ = bs;
    }
}

inline int BalanceBlocks(int cols) {
    return (cols + kBalanceBlock - 1) / kBalanceBlock;
}

// Adds a row's block sums, in order, to the grid's.
inline void FoldBlocks(const BlockSum* blocks, int count, SweepResult& r) {
    BlockSum row;
    for (int k = 0; k < count; ++k) {
        row.sum += blocks[k].sum;
        row.abs += blocks[k].abs;
    }
    r.sum += row.sum;
    r.sumAbs += row.abs;
}

// The rows of all sweeps in wave order: wave w holds row w of sweep 0, row w - 1 of sweep 1, ...
// Row i of sweep s reads row i - 1 of sweep s and row i + 1 of sweep s - 1, both earlier in it.
template <class Visit> void ForEachInWaveOrder(int rows, int sweeps, Visit&& visit) {
    for (int w = 0; w < rows + sweeps - 1; ++w)
        for (int s = std::max(0, w - rows + 1); s <= std::min(sweeps - 1, w); ++s)
            visit(w - s, s);
}

// Asks for the lines that the first sweep of row i reads first from memory (the row below and
// the row's own coefficients), columns [j0, j1). A strip's stretch of a row is too short for the
// hardware to see the stream in time.
inline void PrefetchRow(const Sweep& sw, int i, int j0, int j1) {
    const SweepField& f = sw.f;
    const long s = f.stride;
    const double* rows[] = {f.value + (i + 1) * s, f.gx + i * s, f.gy + (i + 1) * s, sw.plan.Inverse(i),
                            f.source && sw.plan.RowHasSource(i) ? f.source + i * s : nullptr};
    constexpr int kPerLine = 64 / sizeof(double);
    for (const double* r : rows) {
        if (!r) continue;
        for (int j = j0; j < j1 + kPerLine; j += kPerLine)
            __builtin_prefetch(r + std::min(j, j1), 0, 3);
    }
}

} // namespace solver::sweep_row
