/*
 * Checks the relaxation sweep by running the serial version on one random field and the pipelined
 * version on an equal one, then comparing the results down to the last bit. Field owns the arrays
 * and View lends them to the solver as raw pointers, so a sweep changes the Field itself, repeated
 * steps carry on from the last result, and the Field must outlive its View. Other tests compare
 * the held cells' flows with a direct sum, stop at a cell without couplings, and work out one free
 * cell by hand.
 */
#include "thermal/model/solver/sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

// Cells lie row by row with 1001 per row whatever the grid size, so the lower neighbour of k is k
// + 1001. The cases stay below 1000 in both directions, which leaves room for the couplings one
// past the last row and column.
constexpr int kStride = 1001;

// An irregular field: random couplings, held cells scattered and in blocks, sources, isolated
// held cells and the zero couplings past the grid that the set-up leaves.
struct Field {
    std::vector<double> T, Q, Gx, Gy, cap;
    std::vector<int> held;
    int rows, cols;

    Field(int r, int c, unsigned seed) : rows(r), cols(c) {
        const size_t n = static_cast<size_t>(kStride) * kStride;
        T.assign(n, -99.0);
        Q.assign(n, 0.0);
        Gx.assign(n, 0.0);
        Gy.assign(n, 0.0);
        cap.assign(n, 0.0);
        held.assign(n, 0);
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        for (int i = 0; i < r; ++i)
            for (int j = 0; j < c; ++j) {
                const size_t k = static_cast<size_t>(i) * kStride + j;
                const double m = u(rng);
                // Gx[k] couples k to its left neighbour and Gy[k] to the upper one. One draw m
                // decides both weak links: below 0.1 weakens x, above 0.9 weakens y, so a cell
                // cannot get the two at once.
                Gx[k] = j == 0 ? 0.0 : (m < 0.1 ? 1e-30 : 0.01 + 5.0 * u(rng));
                Gy[k] = i == 0 ? 0.0 : (m > 0.9 ? 1e-30 : 0.01 + 5.0 * u(rng));
                T[k] = 40.0 * u(rng) - 10.0;
                // Held are the top row, the last column and a two-row block in the left half: with
                // 150 rows, r / 3 is 50 and rows 51 and 52 are held. A one-row grid is held
                // throughout.
                const bool edge = i == 0 || j == c - 1 || (i > r / 3 && i < r / 3 + 3 && j < c / 2);
                held[k] = edge || u(rng) < 0.02;
                Q[k] = u(rng) < 0.05 ? u(rng) : 0.0;
                cap[k] = 15.0 + 10.0 * u(rng);
            }
    }

    // Capped: the vapour field (a cap, no sources); else the heat field, whose balance the sweeps sum.
    solver::SweepField View(bool capped) {
        solver::SweepField f;
        f.value = T.data();
        // Source and flow share Q: the flows written for held cells replace their entries, while
        // free cells keep their sources.
        f.source = capped ? nullptr : Q.data();
        f.flow = capped ? nullptr : Q.data();
        f.gx = Gx.data();
        f.gy = Gy.data();
        f.held = held.data();
        f.cap = capped ? cap.data() : nullptr;
        f.stride = kStride;
        f.rows = rows;
        f.cols = cols;
        return f;
    }
};

bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
    // Unlike ==, this tells 0.0 from -0.0. It covers the whole 1001 × 1001 block, so a differing
    // write outside the grid shows too. Both vectors must have the same length.
    return std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Wide and narrow strips, one sweep and many, grids of one row and of rows left over after the
// last whole block of rows: the field, the change span and the balance agree bit for bit.
TEST(Sweep, PipelinedEqualsSerialBitForBit) {
    struct Case {
        int rows, cols, sweeps, threads;
        bool capped;
    };
    const Case cases[] = {
        {137, 211, 5, 0, false}, {300, 64, 5, 3, false},  {1, 500, 5, 4, false},  {2, 300, 3, 8, false},
        {500, 9, 5, 7, false},   {120, 130, 5, 0, true},  {64, 700, 1, 5, false}, {250, 999, 5, 2, false},
        {301, 999, 2, 15, false}, {97, 999, 5, 3, true},
    };
    for (const auto& c : cases) {
        Field a(c.rows, c.cols, 7u + c.rows), b(c.rows, c.cols, 7u + c.rows);
        const double relax = 0.8;
        for (int step = 0; step < 120; ++step) {
            const auto ra = solver::SweepSerial(a.View(c.capped), c.sweeps, relax);
            const auto rb = solver::SweepPipelined(b.View(c.capped), c.sweeps, relax, c.threads);
            ASSERT_TRUE(ra.ok);
            ASSERT_TRUE(rb.ok);
            ASSERT_TRUE(SameBits(ra.minChange, rb.minChange)) << step;
            ASSERT_TRUE(SameBits(ra.maxChange, rb.maxChange)) << step;
            ASSERT_EQ(ra.balanced, !c.capped);
            ASSERT_EQ(rb.balanced, !c.capped);
            ASSERT_TRUE(SameBits(ra.sum, rb.sum)) << step;
            ASSERT_TRUE(SameBits(ra.sumAbs, rb.sumAbs)) << step;
            ASSERT_TRUE(SameBits(a.T, b.T)) << c.rows << "x" << c.cols << " step " << step;
            ASSERT_TRUE(SameBits(a.Q, b.Q)) << c.rows << "x" << c.cols << " step " << step;
        }
    }
}

// The balance summed after the sweeps is the one of the field they leave: flows of the held cells
// from their four neighbours, sums over every cell.
TEST(Sweep, BalanceIsTheHeldCellsFlowsAndTheSourcesOfTheFreeCells) {
    for (int threads : {1, 4}) {
        Field a(150, 260, 11), b(150, 260, 11);
        const auto r = threads == 1 ? solver::SweepSerial(a.View(false), 3, 0.5)
                                    : solver::SweepPipelined(a.View(false), 3, 0.5, threads);
        solver::SweepResult fresh;
        // Only T is copied; b has its sources from the same seed, and its held flows must come
        // from this one call.
        b.T = a.T;
        solver::HeldFlowsAndBalance(b.View(false), fresh);
        EXPECT_TRUE(SameBits(r.sum, fresh.sum));
        EXPECT_TRUE(SameBits(r.sumAbs, fresh.sumAbs));
        double sum = 0.0, sumAbs = 0.0;
        for (int i = 0; i < a.rows; ++i)
            for (int j = 0; j < a.cols; ++j) {
                const size_t k = static_cast<size_t>(i) * kStride + j;
                double q = b.Q[k];
                if (a.held[k]) {
                    const double t = a.T[k];
                    q = a.Gx[k + 1] * (t - a.T[k + 1]) + a.Gy[k + kStride] * (t - a.T[k + kStride]);
                    if (j > 0) q += a.Gx[k] * (t - a.T[k - 1]);
                    if (i > 0) q += a.Gy[k] * (t - a.T[k - kStride]);
                    ASSERT_NEAR(a.Q[k], q, 1e-12 * (1.0 + std::fabs(q))) << i << "," << j;
                }
                sum += q;
                sumAbs += std::fabs(q);
            }
        // Flows of both signs cancel in the sum, so the tolerance is scaled by the sum of
        // magnitudes.
        EXPECT_NEAR(r.sum, sum, 1e-9 * sumAbs);
        EXPECT_NEAR(r.sumAbs, sumAbs, 1e-9 * sumAbs);
        EXPECT_GT(sumAbs, 0.0);
    }
}

TEST(Sweep, IsolatedFreeCellStopsBothAtTheSameCell) {
    Field a(90, 120, 3), b(90, 120, 3);
    for (Field* f : {&a, &b}) {
        const size_t k = 57 * kStride + 33;
        f->held[k] = 0;
        // With its four couplings at zero the cell has no weighted mean. The second pass starts
        // from what the first stop left behind, so the two fields must match there too.
        f->Gx[k] = f->Gx[k + 1] = f->Gy[k] = f->Gy[k + kStride] = 0.0;
    }
    for (int sweeps : {1, 4}) {
        const auto ra = solver::SweepSerial(a.View(false), sweeps, 0.8);
        const auto rb = solver::SweepPipelined(b.View(false), sweeps, 0.8, 6);
        EXPECT_FALSE(ra.ok);
        EXPECT_FALSE(rb.ok);
        EXPECT_EQ(ra.badRow, 57);
        EXPECT_EQ(ra.badCol, 33);
        EXPECT_EQ(rb.badRow, 57);
        EXPECT_EQ(rb.badCol, 33);
        EXPECT_TRUE(SameBits(a.T, b.T));
    }
}

TEST(Sweep, OneCellBetweenTwoHeldCellsTakesTheWeightedMean) {
    Field f(1, 3, 1);
    // The constructor holds the whole of row 0, so the middle cell has to be released.
    std::fill(f.held.begin(), f.held.end(), 0);
    f.held[0] = f.held[2] = 1;
    f.T[0] = 20.0;
    f.T[2] = -10.0;
    f.T[1] = 0.0;
    f.Q[1] = 0.0;
    f.Gx[1] = 1.0;
    f.Gx[2] = 2.0;
    f.Gy[1] = f.Gy[kStride + 1] = 0.0;
    const auto r = solver::SweepSerial(f.View(false), 1, 0.0);
    EXPECT_TRUE(r.ok);
    // Relaxation 0 leaves the plain mean: (20 × 1 − 10 × 2) / 3 = 0. The cell starts at 0, so its
    // change equals its new value.
    EXPECT_DOUBLE_EQ(f.T[1], (20.0 * 1.0 - 10.0 * 2.0) / 3.0);
    EXPECT_DOUBLE_EQ(r.minChange, f.T[1]);
    EXPECT_DOUBLE_EQ(r.maxChange, f.T[1]);
}

TEST(Sweep, CapLimitsTheValueBeforeOverRelaxation) {
    Field f(1, 3, 1);
    std::fill(f.held.begin(), f.held.end(), 0);
    f.held[0] = f.held[2] = 1;
    f.T[0] = 2000.0;
    f.T[2] = 2000.0;
    f.T[1] = 1000.0;
    f.Gx[1] = f.Gx[2] = 1.0;
    f.Gy[1] = f.Gy[kStride + 1] = 0.0;
    f.cap[1] = 1200.0;
    solver::SweepSerial(f.View(true), 1, 0.8);
    // The mean of 2000 is cut to 1200 first and then over-relaxed from 1000: 1200 + 0.8 × 200 =
    // 1360, which lies above the cap.
    EXPECT_DOUBLE_EQ(f.T[1], 1200.0 + 0.8 * 200.0);
}

} // namespace
