/*
 * Drives OnWertebereich with scripted dialog answers and checks what ends up in the global range
 * options. A fixture supplies a small project with known temperatures and a headless runner; a
 * test pushes answers before the call, and the runner hands one to each dialog shown. When the
 * answers run out, the dialog counts as cancelled, which is how a refused entry ends its loop.
 */
#include <gtest/gtest.h>

#include "thermal/model/CellMatrices.h"
#include "thermal/model/Options.h"
#include "thermal/model/solver/tests/support/project_builder.h"
#include "thermal/ui/dialogs/value_ranges.h"

namespace {

class RangeTest : public ::testing::Test {
protected:
    RangeTest() : p({10, 10}, {10}) {
        SetDialogRunner(&runner);
        const int s = p.Solid("S", 1.0);
        p.Paint(0, 0, 0, 1, s);
        g_CellTemperature[0][0] = 5.0;
        g_CellTemperature[0][1] = 15.0;
    }
    // The runner is a member of the fixture, so its pointer has to be withdrawn before it is
    // destroyed.
    ~RangeTest() override { SetDialogRunner(nullptr); }
    testing_support::Project p;
    CHeadlessDialogRunner runner;
};

TEST_F(RangeTest, UserIsothermStepMustBePositiveAndTheDialogStaysOpen) {
    g_isoFlag = 2;
    g_TisoMin = 0;
    g_TisoMax = 20;
    g_TisoSchritt = 5;
    // Mode 2 comes from g_isoFlag, so the step is checked after each OK: 0 and -2.5 bring a
    // message and the dialog again, 2.5 is stored. That makes three dialogs and two messages.
    runner.Push(IDOK, [](CModelDialog& d) { dynamic_cast<CTEMPFELDERMINMAX&>(d).m_Schritt = 0.0; });
    runner.Push(IDOK, [](CModelDialog& d) { dynamic_cast<CTEMPFELDERMINMAX&>(d).m_Schritt = -2.5; });
    runner.Push(IDOK, [](CModelDialog& d) { dynamic_cast<CTEMPFELDERMINMAX&>(d).m_Schritt = 2.5; });
    EXPECT_TRUE(OnWertebereich(p.doc, 32803));
    EXPECT_EQ(runner.m_Shown.size(), 3u);
    EXPECT_EQ(p.host.messages.size(), 2u);
    EXPECT_EQ(g_TisoSchritt, 2.5);
    // The isobar dialog has no range check of its own, but a step of 0 is refused there too.
    g_isobarenFlag = 2;
    runner.Push(IDOK, [](CModelDialog& d) { dynamic_cast<CDRUCKFELDERMINMAX&>(d).m_Schritt = 0.0; });
    EXPECT_FALSE(OnWertebereich(p.doc, 33003)); // refused, then cancelled
    EXPECT_EQ(g_PisoSchritt, 100.0);
}

TEST_F(RangeTest, ProjectModeAndVapourFlowScale) {
    g_tempFlag = 1;
    runner.Push(IDCANCEL);
    OnWertebereich(p.doc, 32815);
    double mn = 0, mx = 0;
    p.doc.GetMinMaxTemperatur(mn, mx);
    EXPECT_EQ(g_TprojektMin, mn); // replaced even though cancelled
    EXPECT_EQ(g_TprojektMax, mx);
    g_stromFlag_Feuchte = 0;
    runner.Push(IDOK,
                [](CModelDialog& d) { SetzeWertebereichModus(dynamic_cast<CDRUCKFELDERMINMAX&>(d), 0); });
    // Mode 0 shows 0 to 1000 for this kind, and the stored maximum is the shown one divided by the
    // scale.
    EXPECT_TRUE(OnWertebereich(p.doc, 33007));
    EXPECT_DOUBLE_EQ(g_stromMax_Feuchte, 1000.0 / 86400000.0);
    g_tempFlag = 2;
    runner.Push(IDOK, [](CModelDialog& d) {
        auto& t = dynamic_cast<CTEMPFELDERMINMAX&>(d);
        t.m_Modus = 2;
        t.m_Min = t.m_Max = 10;
    });
    EXPECT_FALSE(OnWertebereich(p.doc, 32815)); // equal bounds refused for a field, then cancelled
}

} // namespace
