/*
 * Runs the vapour-pressure calculation on grids of a few cells whose results can be worked out by
 * hand. A test paints materials, sets pressures in the global cell matrices, points g_pSolverDoc
 * at its document, and has the couplings built before it steps the run or evaluates condensate.
 * The run flag, tolerances and sweep count are globals shared by the tests, so several tests put
 * values back at their end. One test goes through the heat run first and pauses and resumes both
 * runs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "thermal/model/solver/solver.h"
#include "thermal/model/solver/tests/support/project_builder.h"

using testing_support::Project;
using testing_support::TestMonitor;

namespace {

// Steps until RechneSchrittFeuchte clears the run flag; the limit ends the loop if the pressures
// do not settle.
int RunVapour(int limit = 200000) {
    int n = 0;
    while (g_vapourRunFlag && n < limit) {
        RechneSchrittFeuchte();
        ++n;
    }
    return n;
}

TEST(VapourRun, TwoLayerProfileIsTheSeriesResistanceLine) {
    // air | 2 × 50 mm of μ 10 | 2 × 20 mm of μ 100 | air, one row 100 mm high, 20 °C everywhere.
    Project p({10, 50, 50, 20, 20, 10}, {100});
    const int in = p.Air("innen", 0.13, 20.0), out = p.Air("aussen", 0.04, 20.0);
    const int a = p.Solid("A", 1.0, 20.0, 0.9, 10.0), b = p.Solid("B", 1.0, 20.0, 0.9, 100.0);
    p.Paint(0, 0, 0, 0, in);
    p.Paint(0, 1, 0, 2, a);
    p.Paint(0, 3, 0, 4, b);
    p.Paint(0, 5, 0, 5, out);
    g_CellPressure[0][0] = 1200.0;
    g_CellPressure[0][5] = 300.0;
    for (int j = 1; j <= 4; ++j)
        g_CellPressure[0][j] = 0.0;
    g_pSolverDoc = &p.doc;
    g_epsilon_p = 1e-9;
    // Two runs: the first convergence rebuilds the couplings and calls the monitor's init once,
    // the second ends the calculation. That is why one init is expected below.
    g_calc_laufAnz = 2;
    TestMonitor mon;
    g_pKontrolle = &mon;
    StartFeuchteRechnung();
    ASSERT_EQ(g_vapourRunFlag, 1);
    RunVapour();
    EXPECT_EQ(g_vapourRunFlag, 0);
    EXPECT_EQ(mon.inits, 1);
    const double h = 0.1;
    // Half-cell resistance with the width in mm: 50 mm at μ 10 and height 0.1 m gives 0.025 /
    // 2e-11 / 0.1 = 1.25e10, and 20 mm at μ 100 gives 5e10.
    auto half = [&](double wMM, double mue) { return 0.5 * wMM * 0.001 / (2e-10 / mue) / h; };
    const double ta = half(50, 10), tb = half(20, 100), ts = 1e-5;
    // A face joins two half cells, so the five faces in series add up to about 2.5e11.
    const double faces[5] = {ts + ta, 2 * ta, ta + tb, 2 * tb, tb + ts};
    const double total = faces[0] + faces[1] + faces[2] + faces[3] + faces[4];
    double cum = 0.0;
    for (int j = 1; j <= 4; ++j) {
        cum += faces[j - 1];
        // The 900 Pa drop is shared out by resistance. Up to the centre of cell 1 it is 1.25e10 of
        // 2.5e11, so 1200 − 45 = 1155 Pa; the next cells have 1065, 840 and 480 Pa.
        EXPECT_NEAR(g_CellPressure[0][j], 1200.0 - 900.0 * cum / total, 1e-5) << j;
        EXPECT_EQ(g_CellCondensate[0][j], 0.0);
    }
    EXPECT_EQ(g_CellPressure[0][0], 1200.0); // humidity mode 1 holds the air
    EXPECT_EQ(g_CellMue[0][3], 100.0);
    EXPECT_TRUE(p.host.messages.empty());
}

TEST(VapourRun, CavityCellsDiffuseLikeStillAir) {
    Project p({10, 20, 30}, {40, 50});
    const int a = p.Solid("A", 1.0, 10.0, 0.9, 7.0), c = p.AirCavity("Luft"), r = p.Air("R", 0.1, 0.0);
    p.Paint(0, 0, 1, 0, a);
    p.Paint(0, 1, 1, 1, c);
    p.Paint(0, 2, 1, 2, r);
    g_pSolverDoc = &p.doc;
    ASSERT_EQ(KoppleZellenFeuchte(), 1);
    // KoppleZellenFeuchte sets the run flag on success, so a test that only builds couplings
    // clears it again.
    g_vapourRunFlag = 0;
    // Half-cell resistance across the face of length l: 0.5 × depth / (2e-10 / μ) / l.
    auto t = [](double depth, double l, double mue) { return 0.5 * depth / (2e-10 / mue) / l; };
    EXPECT_EQ(g_CellMue[0][1], 0.001);
    EXPECT_EQ(g_CellMue[0][0], 7.0);
    EXPECT_DOUBLE_EQ(g_CellVapourCouplingX[1][1], 1.0 / (t(0.01, 0.05, 7.0) + t(0.02, 0.05, 0.001)));
    // The air side adds the fixed 1e-5; the surface resistance 0.1 given to the air material plays
    // no part.
    EXPECT_DOUBLE_EQ(g_CellVapourCouplingX[1][2], 1.0 / (t(0.02, 0.05, 0.001) + 1e-5));
    EXPECT_DOUBLE_EQ(g_CellVapourCouplingY[1][1], 1.0 / (t(0.04, 0.02, 0.001) + t(0.05, 0.02, 0.001)));
}

TEST(VapourRun, PressureIsCappedAtSaturationBeforeOverRelaxation) {
    Project p({10, 10, 10}, {10});
    const int in = p.Air("innen", 0.13, 20.0), s = p.Solid("S", 1.0, 0.0);
    p.Paint(0, 0, 0, 0, in);
    p.Paint(0, 1, 0, 2, s);
    p.Paint(0, 2, 0, 2, in);
    g_CellPressure[0][0] = g_CellPressure[0][2] = 2000.0;
    g_CellPressure[0][1] = 100.0;
    g_pSolverDoc = &p.doc;
    ASSERT_EQ(KoppleZellenFeuchte(), 1);
    // One sweep per step, so the formula below is applied exactly once.
    g_tempschleif = 1;
    g_relax = 0.8;
    // The change span cannot be negative, so this step does not count as converged and starts
    // neither a further run nor the condensate check.
    g_epsilon_p = -1.0;
    RechneSchrittFeuchte();
    const double ps = Saettigungsdampfdruck(0.0);
    // Both neighbours hold 2000 Pa, far above saturation at 0 °C (about 611 Pa), so the mean is
    // cut to ps. Over-relaxing from 100 Pa then gives about 1020 Pa.
    EXPECT_DOUBLE_EQ(g_CellPressure[0][1], ps + 0.8 * (ps - 100.0));
    g_tempschleif = 5;
    g_vapourRunFlag = 0;
}

TEST(VapourRun, CondensateMarkersFollowTheNeighbourOrder) {
    struct Case {
        std::vector<std::pair<int, int>> air; // surface-resistance neighbours of the centre (row, column)
        double expected;
    };
    const Case cases[] = {
        {{{0, 1}}, -1.0},         // above only
        {{{1, 2}, {0, 1}}, -2.0}, // right is looked at first
        {{{2, 1}}, -3.0},
        {{{1, 0}, {0, 1}}, -4.0}, // left before upper
    };
    for (const Case& c : cases) {
        Project p({10, 10, 10}, {10, 10, 10});
        const int s = p.Solid("S", 1.0, 10.0), air = p.Air("Luft", 0.13, 10.0);
        p.Paint(0, 0, 2, 2, s);
        for (auto [r, col] : c.air)
            p.Paint(r, col, r, col, air);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                g_CellPressure[i][j] = 500.0;
        // Twice the saturation pressure puts the centre over the condensate threshold, while 500
        // Pa at 10 °C leaves the other cells dry.
        g_CellPressure[1][1] = 2.0 * Saettigungsdampfdruck(10.0);
        g_pSolverDoc = &p.doc;
        ASSERT_EQ(KoppleZellenFeuchte(), 1);
        EXPECT_EQ(PruefeTauwasser(), 1);
        EXPECT_EQ(g_CellCondensate[1][1], c.expected);
        EXPECT_EQ(g_CellCondensate[0][0], 0.0);
    }
    // No surface-resistance neighbour: the net vapour flow out of the cell.
    Project p({10, 10, 10}, {10, 10, 10});
    p.Paint(0, 0, 2, 2, p.Solid("S", 1.0, 10.0));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            g_CellPressure[i][j] = 500.0;
    const double pc = 2.0 * Saettigungsdampfdruck(10.0);
    g_CellPressure[1][1] = pc;
    g_pSolverDoc = &p.doc;
    ASSERT_EQ(KoppleZellenFeuchte(), 1);
    PruefeTauwasser();
    const double g = g_CellVapourCouplingX[1][1];
    // Cells of equal size and material have equal couplings, so one g stands for the four faces of
    // the centre.
    EXPECT_NEAR(g_CellCondensate[1][1], 4 * g * (pc - 500.0), 1e-18);
}

TEST(VapourRun, AdiabaticCellsAreHeldAtZeroBehindTheSurfaceHalfResistance) {
    Project p({10, 10}, {10});
    p.Paint(0, 0, 0, 0, p.Solid("S", 1.0, 10.0, 0.9, 5.0));
    p.Paint(0, 1, 0, 1, -1);
    g_CellPressure[0][1] = 0.0;
    g_pSolverDoc = &p.doc;
    ASSERT_EQ(KoppleZellenFeuchte(), 1);
    const double t = 0.5 * 0.01 / (2e-10 / 5.0) / 0.01;
    // HalbWiderstand returns 1e-5 for type 2, so the value shows that number -1 is treated as a
    // surface material.
    EXPECT_DOUBLE_EQ(g_CellVapourCouplingX[0][1], 1.0 / (t + 1e-5));
    // Held like boundary air: the adiabatic cell stays at 0 Pa and draws the solid towards it.
    g_CellPressure[0][0] = 800.0;
    g_epsilon_p = -1.0;
    RechneSchrittFeuchte();
    EXPECT_EQ(g_CellPressure[0][1], 0.0);
    // Its only neighbour holds 0: each of the five sweeps takes p to 0 + 0.8 × (0 − p).
    EXPECT_NEAR(g_CellPressure[0][0], 800.0 * std::pow(-0.8, 5), 1e-9);
    g_vapourRunFlag = 0;
    g_epsilon_p = 0.0075;
}

TEST(VapourRun, MonitorPausesAndResumesTheRightRun) {
    Project p({10, 40, 10}, {50});
    const int in = p.Air("innen", 0.13, 20.0, 1, 50.0), out = p.Air("aussen", 0.04, -10.0, 1, 80.0);
    p.Paint(0, 0, 0, 0, in);
    p.Paint(0, 1, 0, 1, p.Solid("S", 1.0, 5.0, 0.9, 20.0));
    p.Paint(0, 2, 0, 2, out);
    g_moistureEdition = 1;
    g_FeuchteRechnen = 1;
    g_calc_laufAnz = 1;
    g_epsilon_q = 1e-6;
    g_epsilon_t = 1e-6;
    g_epsilon_p = 1e-6;
    p.doc.InitFeuchteFelder();
    TestMonitor mon;
    g_pKontrolle = &mon;
    StartRechnung(&p.doc, 0);
    RechneSchritt();
    mon.state.Unterbrechen();
    EXPECT_EQ(g_heatRunFlag, 0);
    const char* error = nullptr;
    ASSERT_TRUE(mon.state.Fortsetzen(mon.state.CurrentFields(), &error));
    EXPECT_EQ(g_heatRunFlag, 1);
    // Resuming must set the flag of the paused run and leave the other at 0.
    EXPECT_EQ(g_vapourRunFlag, 0);
    testing_support::RunHeat();
    // The heat run has to hand over by itself; the test does not call StartFeuchteRechnung.
    ASSERT_EQ(g_vapourRunFlag, 1);
    RechneSchrittFeuchte();
    mon.state.Unterbrechen();
    EXPECT_EQ(g_vapourRunFlag, 0);
    ASSERT_TRUE(mon.state.Fortsetzen(mon.state.CurrentFields(), &error));
    EXPECT_EQ(g_vapourRunFlag, 1);
    EXPECT_EQ(g_heatRunFlag, 0);
    RunVapour();
    EXPECT_EQ(g_vapourRunFlag, 0);
    // The pressure of the solid lies between the two air pressures.
    EXPECT_GT(g_CellPressure[0][1], g_CellPressure[0][2]);
    EXPECT_LT(g_CellPressure[0][1], g_CellPressure[0][0]);
    g_moistureEdition = 0;
    g_FeuchteRechnen = 0;
}

} // namespace

namespace {

TEST(VapourRun, AirWithVariableHumidityIsRelaxed) {
    // Humidity mode 1 holds the air at its 1000 Pa. Mode 2 leaves it free, so its neighbour at 200
    // Pa pulls it away from the start value.
    for (int mode : {1, 2}) {
        Project p({10, 10, 10}, {10});
        const int in = p.Air("innen", 0.13, 20.0, mode, 50.0), s = p.Solid("S", 1.0, 20.0);
        p.Paint(0, 0, 0, 0, in);
        p.Paint(0, 1, 0, 2, s);
        g_CellPressure[0][0] = 1000.0;
        g_CellPressure[0][1] = g_CellPressure[0][2] = 200.0;
        g_pSolverDoc = &p.doc;
        ASSERT_EQ(KoppleZellenFeuchte(), 1);
        g_epsilon_p = -1.0;
        RechneSchrittFeuchte();
        if (mode == 1)
            EXPECT_EQ(g_CellPressure[0][0], 1000.0);
        else
            EXPECT_NE(g_CellPressure[0][0], 1000.0);
        g_vapourRunFlag = 0;
        g_epsilon_p = 0.0075;
    }
}

} // namespace
