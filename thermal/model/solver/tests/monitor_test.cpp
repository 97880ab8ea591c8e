/*
 * Drives the monitor's state without a window and checks the bar heights, the stored history and
 * the pause. A step goes through NeuerSchritt, which updates the state object and also writes the
 * global history arrays. Run flags and limits are globals too, so the tests set the flags they
 * depend on and restore the limits they edit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "thermal/model/Options.h"
#include "thermal/model/solver/monitor.h"
#include "thermal/model/solver/solver.h"

namespace {

TEST(MonitorState, BarHeights) {
    struct Case {
        double value;
        bool pressure;
        double height;
        bool sign;
    };
    const Case cases[] = {
        {-0.005, false, 16.989700043360187, false}, // −0.5 %: 10 × log10(50)
        {0.0001, false, 0.0, true},                 // 0.01 %
        {2.0, false, 40.0, true},                   // above 100 % is cut
        {0.0, false, 0.0, true},
        {0.005, true, 0.0, true}, // 0.005 Pa is below the 0.01 Pa of the scale
        {-100.0, true, 40.0, false},
    };
    for (const Case& c : cases) {
        const double h =
            c.pressure ? solver::ConvergenceBarPressure(c.value) : solver::ConvergenceBarHeatFlow(c.value);
        EXPECT_DOUBLE_EQ(h, c.height) << c.value;
        // The sign takes no argument: it belongs to the height computed last, so the height has to
        // be asked for first.
        EXPECT_EQ(solver::ConvergenceBarSign(), c.sign) << c.value;
    }
}

TEST(MonitorState, StepsFillTheHistoryAndStartOverAt134) {
    solver::MonitorState m;
    g_vapourRunFlag = 0;
    m.InitRechenlauf();
    EXPECT_TRUE(m.running);
    for (int k = 1; k <= 133; ++k)
        m.NeuerSchritt(0.001 * k, -0.01);
    EXPECT_EQ(m.stepCount, 133);
    EXPECT_EQ(solver::g_VerlaufAenderung[133], 0.133);
    EXPECT_EQ(solver::g_VerlaufBilanz[133], -0.01);
    m.chartRestarted = false;
    // Step 134 is still stored in slot 134 although the count then reads 1, so that index must
    // exist in the history.
    m.NeuerSchritt(1.0, 0.5);
    EXPECT_EQ(m.stepCount, 1);
    EXPECT_TRUE(m.chartRestarted);
    EXPECT_EQ(solver::g_VerlaufBilanz[134], 0.5);
    EXPECT_DOUBLE_EQ(m.heatBar, 10.0 * std::log10(5000.0));
}

TEST(MonitorState, PauseAndResume) {
    solver::MonitorState m;
    g_heatRunFlag = 1;
    g_vapourRunFlag = 0;
    m.NeuerSchritt(0.1, 0.1);
    m.Unterbrechen();
    EXPECT_EQ(g_heatRunFlag, 0);
    EXPECT_EQ(m.interrupted, 1);
    auto f = m.CurrentFields();
    f.changeLimit = 0.02;
    const char* error = nullptr;
    f.relax = 1.5;
    EXPECT_FALSE(m.Fortsetzen(f, &error));
    EXPECT_STREQ(error, "Please enter a number between 0 and 1.");
    EXPECT_EQ(g_heatRunFlag, 0);
    f.relax = 0.7;
    ASSERT_TRUE(m.Fortsetzen(f, &error));
    EXPECT_EQ(g_heatRunFlag, 1);
    // The field holds thousandths: 0.02 becomes a limit of 0.00002.
    EXPECT_DOUBLE_EQ(g_epsilon_t, 0.00002);
    EXPECT_EQ(g_relax, 0.7);
    EXPECT_EQ(m.interrupted, 1);
    g_heatRunFlag = 0;
    g_relax = 0.8;
    g_epsilon_t = 0.00003;
}

} // namespace
