// The yardstick sweep: row after row, sweep after sweep, the division on every cell's chain.

#include "bench/reference_sweep.h"

namespace bench_reference {

// Works in place: the left and upper neighbours already carry this sweep's values, the right and
// lower ones the last sweep's, so the order of rows and columns affects the result.
solver::SweepResult PlainSerialSweep(const solver::SweepField& f, int sweeps, double relax) {
    solver::SweepResult res;
    double mn = 100000.0, mx = -100000.0;
    const long s = f.stride;
    for (int sw = 0; sw < sweeps; ++sw) {
        const bool track = sw == sweeps - 1;
        for (int i = 0; i < f.rows; ++i) {
            double* T = f.value + i * s;
            const double* Td = T + s;
            const double* Tu = T - s;
            const double* gx = f.gx + i * s;
            const double* gy = f.gy + i * s;
            const double* gyd = gy + s;
            const int* held = f.held + i * s;
            const double* src = f.source ? f.source + i * s : nullptr;
            const double* cap = f.cap ? f.cap + i * s : nullptr;
            for (int j = 0; j < f.cols; ++j) {
                if (held[j]) continue;
                double S = src ? src[j] : 0.0;
                double G = 0.0;
                // Right and lower neighbours are read without a bounds check, so the arrays need
                // one extra column and row beyond cols and rows.
                G += gx[j + 1];
                S += gx[j + 1] * T[j + 1];
                G += gyd[j];
                S += gyd[j] * Td[j];
                if (j > 0) {
                    G += gx[j];
                    S += gx[j] * T[j - 1];
                }
                if (i > 0) {
                    G += gy[j];
                    S += gy[j] * Tu[j];
                }
                // A free cell without conductance ends the run at once; cells visited before keep
                // their new values.
                if (G == 0) {
                    res.ok = false;
                    res.badRow = i;
                    res.badCol = j;
                    return res;
                }
                double t = S / G;
                if (cap) t = t <= cap[j] ? t : cap[j];
                const double d = t - T[j];
                // Goes past the balance value by relax times the change: from 10 with t = 12 and
                // relax = 0.5, d is 2 and the cell becomes 13. The tracked extremes record d,
                // without that extra.
                T[j] = t + relax * d;
                if (track) {
                    if (d < mn) mn = d;
                    if (d > mx) mx = d;
                }
            }
        }
    }
    res.minChange = mn;
    res.maxChange = mx;
    return res;
}

} // namespace bench_reference
