/*
 * Operates the real monitor widget through clicks, keys and direct slot calls, then reads back its
 * buttons, its fields, the pixels of its chart and the solver's globals. The fixture opens a
 * monitor for a heat run before each test and registers it in g_pKontrolle, where the solver looks
 * for it. Pausing clears the run flag, resuming validates the fields and sets the flag again, and
 * closing unregisters the widget first and destroys it later through a deferred delete.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "thermal/model/Options.h"
#include "thermal/model/qt/Kontrolle.h"
#include "thermal/model/solver/solver.h"
#include "thermal/model/solver/tests/support/project_builder.h"
#include "platform/testing/qt/dialog_script.h"

namespace {

QApplication& App() { return dialog_script::TestApplication(); }

// The widget is held by a QPointer, which turns null when Qt destroys it, so a test may close the
// monitor itself and TearDown still works.
struct MonitorFixture : ::testing::Test {
    void SetUp() override {
        App();
        SetProjectOptionDefaults(); // the limits the monitor shows
        g_heatRunFlag = 1;
        g_vapourRunFlag = 0;
        g_batchRunFlag = 0;
        g_relax = 0.8;
        g_autorelax = 0;
        m = new CKONTROLLE;
        g_pKontrolle = m;
        g_monitorOpen = 1;
        m->InitRechenlauf();
    }
    void TearDown() override {
        if (m) m->OnCancel();
        // No event loop runs between tests, so the deferred delete has to be delivered by hand;
        // otherwise the old widget would live on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        g_heatRunFlag = g_vapourRunFlag = 0;
    }
    bool Red(int x, int y) const { return m->Chart().pixelColor(x, y) == QColor(Qt::red); }
    bool White(int x, int y) const { return m->Chart().pixelColor(x, y) == QColor(Qt::white); }

    QPointer<CKONTROLLE> m;
};

TEST_F(MonitorFixture, ButtonsFollowTheRunState) {
    EXPECT_TRUE(m->isVisible());
    EXPECT_TRUE(m->m_pUnterbrechen->isEnabled());
    EXPECT_FALSE(m->m_pFortsetzen->isEnabled());
    EXPECT_FALSE(m->m_pSchliessen->isEnabled());
    QTest::mouseClick(m->m_pUnterbrechen, Qt::LeftButton);
    EXPECT_EQ(g_heatRunFlag, 0);
    EXPECT_TRUE(m->IsInterrupted());
    EXPECT_TRUE(m->m_pFortsetzen->isEnabled());
    EXPECT_TRUE(m->m_pAenderung->isEnabled());
    m->RechnungBeendet();
    EXPECT_TRUE(m->m_pSchliessen->isEnabled());
    EXPECT_FALSE(m->m_pUnterbrechen->isEnabled());
}

TEST_F(MonitorFixture, ImbalanceBarIsDrawnOnTheLogarithmicScale) {
    // −0.5 %: log10(0.005 × 10000) = 1.699 → height 16.99 → 16 → 32 pixels below the zero line.
    m->NeuerSchritt(0.001, -0.005);
    const auto g = m->ChartGeometry();
    const int x = g.x0 + 3;
    // The probes keep a few pixels away from the zero line and from the expected end at 32, so the
    // exact edge rows do not matter. Red at +31 and not at +34 fixes the length, and no red at -3
    // fixes the direction.
    EXPECT_TRUE(Red(x, g.y0 + 2));
    EXPECT_TRUE(Red(x, g.y0 + 31));
    EXPECT_FALSE(Red(x, g.y0 + 34));
    EXPECT_FALSE(Red(x, g.y0 - 3));
    EXPECT_EQ(m->m_pRelax->text(), "0.80");
    EXPECT_EQ(m->m_pAenderung->text().trimmed(), "0.030");
}

TEST_F(MonitorFixture, ChartStartsOverAfter133Bars) {
    for (int k = 0; k < 134; ++k)
        m->NeuerSchritt(0.001, 0.5);
    const auto g = m->ChartGeometry();
    EXPECT_EQ(m->State().stepCount, 1);
    // The positive imbalance of the 134th bar is drawn upwards at the first position again. White
    // three pixels further right shows that the earlier bars were erased, not painted over.
    EXPECT_TRUE(Red(g.x0 + 3, g.y0 - 10));
    EXPECT_TRUE(White(g.x0 + 6, g.y0 - 10));
}

TEST_F(MonitorFixture, ResumeTakesTheEditedValues) {
    m->OnUnterbrechen();
    m->m_pAenderung->setText("0.02");
    m->m_pSchritte->setText("7");
    m->OnFortsetzen();
    EXPECT_EQ(g_heatRunFlag, 1);
    EXPECT_DOUBLE_EQ(g_epsilon_t, 0.00002);
    EXPECT_EQ(g_tempschleif, 7);
    EXPECT_TRUE(m->IsInterrupted()); // never cleared by resuming
    g_tempschleif = 5;
}

TEST_F(MonitorFixture, InvalidFieldKeepsThePause) {
    // The host lives on this test's stack, so it must be unregistered before the test returns.
    testing_support::TestHost host;
    platform::setHostServices(&host);
    m->OnUnterbrechen();
    m->m_pSchritte->setText("0");
    m->OnFortsetzen();
    EXPECT_EQ(g_heatRunFlag, 0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "Please enter an integer between 1 and 10000.");
    m->m_pSchritte->setText("abc");
    m->OnFortsetzen();
    EXPECT_EQ(host.messages.back(), "Please enter an integer.");
    EXPECT_TRUE(m->m_pFortsetzen->isEnabled());
    platform::setHostServices(nullptr);
}

// Pausing clears the flag of the running calculation, so the monitor itself has to remember which
// kind to resume. The vapour limit is taken as typed, 0.01 for 0.01, while the heat limit is
// divided by 1000.
TEST_F(MonitorFixture, PausedVapourRunResumesAsVapourRun) {
    g_heatRunFlag = 0;
    g_vapourRunFlag = 1;
    m->NeuerSchritt(0.5, 0.0);
    EXPECT_TRUE(m->m_pBilanz->isHidden());
    m->OnUnterbrechen();
    EXPECT_EQ(g_vapourRunFlag, 0);
    m->m_pAenderung->setText("0.01");
    m->OnFortsetzen();
    EXPECT_EQ(g_vapourRunFlag, 1);
    EXPECT_EQ(g_heatRunFlag, 0);
    EXPECT_DOUBLE_EQ(g_epsilon_p, 0.01);
    g_epsilon_p = 0.0075;
}

TEST_F(MonitorFixture, RelaxScrollStaysInsideItsRange) {
    // One scroll moves the factor by 0.05. From 0.97 that would give 1.02 and from 0.03 it would
    // give -0.02; both leave the range of 0 to 1, so the value stays as it was instead of being
    // clamped to the end.
    g_relax = 0.97;
    m->OnVScroll(true);
    EXPECT_DOUBLE_EQ(g_relax, 0.97);
    g_relax = 0.03;
    m->OnVScroll(false);
    EXPECT_DOUBLE_EQ(g_relax, 0.03);
    g_relax = 0.5;
    m->OnVScroll(true);
    EXPECT_DOUBLE_EQ(g_relax, 0.55);
    EXPECT_EQ(m->m_pRelax->text(), "0.55");
}

TEST_F(MonitorFixture, EscapeClosesTheMonitorAndStopsTheRun) {
    // Both flags are set so that closing must clear each of them, whichever calculation is
    // running.
    g_vapourRunFlag = 1;
    QTest::keyClick(m, Qt::Key_Escape);
    EXPECT_EQ(g_pKontrolle, nullptr);
    EXPECT_EQ(g_monitorOpen, 0);
    EXPECT_EQ(g_heatRunFlag, 0);
    EXPECT_EQ(g_vapourRunFlag, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m.isNull());
}

TEST_F(MonitorFixture, ClosingDuringARunLeavesTheSolverWithoutMonitor) {
    testing_support::Project p({10, 20, 10}, {20});
    p.Paint(0, 0, 0, 0, p.Air("in", 0.13, 20.0));
    p.Paint(0, 1, 0, 1, p.Solid("S", 1.0));
    p.Paint(0, 2, 0, 2, p.Air("out", 0.04, -10.0));
    g_pKontrolle = m; // the project builder starts without monitor
    g_monitorOpen = 1;
    StartRechnung(&p.doc, 0);
    ASSERT_EQ(RechneSchritt(), 1);
    EXPECT_EQ(m->State().stepCount, 1);
    m->OnSchliessen();
    EXPECT_EQ(g_heatRunFlag, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m.isNull());
    g_heatRunFlag = 1; // a driver that still stepped would find no monitor
    // With g_pKontrolle null the step must still run and return 1.
    EXPECT_EQ(RechneSchritt(), 1);
    g_heatRunFlag = 0;
}

} // namespace
