// A calculation started from the Start command, stepped by the event loop with the monitor open,
// paused and resumed; and no step inside a modal dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>

#include "platform/host_services.h"
#include "platform/qt/qt_host_services.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"
#include "thermal/model/Options.h"
#include "thermal/model/qt/Kontrolle.h"
#include "thermal/model/solver/solver.h"
#include "thermal/ui/app/command_ids.h"
#include "thermal/ui/app/kel_view.h"
#include "thermal/ui/app/kel_win_app.h"
#include "thermal/ui/app/main_frame.h"
#include "thermal/ui/app/tests/app_fixture.h"
#include "thermal/ui/dialogs/qt/tests/modal_script.h"

namespace {

QApplication& App() {
    return modal_script::TestApplication();
}

struct CalculationFixture : AppFixture {
    void SetUp() override {
        App();
        SetProfilePath((std::filesystem::temp_directory_path() / "ui_app_calc.ini").string());
        g_maxGridLines = 1000;
        OpenApp();
        CKelDoc& doc = *app->Document();
        // outside air | 20 cells of concrete | inside air, 10 rows, cells of 10 mm
        for (int i = 1; i <= 22; ++i) doc.m_SpaltenKoord.AddSortiert(i * 1000);
        for (int j = 1; j <= 10; ++j) doc.m_ZeilenKoord.AddSortiert(j * 1000);
        const int aussen = AddMaterial<100>("Luft aussen", 2, 0.04, 1, -5.0, 4);
        const int beton = AddMaterial<100>("Beton", 1, 2.0, 2, 10.0, 1);
        const int innen = AddMaterial<100>("Luft innen", 2, 0.13, 1, 20.0, 4);
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 22; ++c) {
                const int n = c == 0 ? aussen : c == 21 ? innen : beton;
                g_CellMaterial[r][c] = n;
                g_CellTemperature[r][c] = c == 0 ? -5.0 : c == 21 ? 20.0 : 10.0;
                g_CellHeatSource[r][c] = 0.0;
            }
        for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i) {
            CMATERIAL* m = g_ProjectMaterials.GetAt(i);
            if (m->m_Nummer == beton) m->m_WTK1 = 2.0;
            if (m->m_Nummer == aussen || m->m_Nummer == innen) m->m_WTK1 = 1;
        }
        g_FeuchteRechnen = 0;
        g_calc_laufAnz = 1;
        // Limits the monitor shows with their digits, so that resuming keeps them.
        g_epsilon_q = 1e-5;
        g_epsilon_t = 1e-6;
        app->View()->OnInitialUpdate();
    }
    void TearDown() override {
        if (g_pKontrolle) g_pKontrolle->OnCancel();
        CloseApp();
    }
    // Runs an event loop, as the program's own, until the condition holds (at most 30 s).
    template <typename F> bool WaitFor(F done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < end) {
            QEventLoop loop;
            QTimer::singleShot(5, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return done();
    }
    CKONTROLLE* Monitor() const { return dynamic_cast<CKONTROLLE*>(g_pKontrolle); }
};

TEST_F(CalculationFixture, StartStepsOnTheEventLoopPausesResumesAndConverges) {
    app->Frame()->Action(cmd::Start)->trigger();
    ASSERT_EQ(g_heatRunFlag, 1) << (host.callsOf("messageBox").empty() ? "" : host.callsOf("messageBox")[0].message.text);
    ASSERT_NE(Monitor(), nullptr);
    EXPECT_TRUE(Monitor()->isVisible());
    // nothing steps inside the command itself
    EXPECT_EQ(Monitor()->State().stepCount, 0);

    ASSERT_TRUE(WaitFor([&] { return Monitor()->State().stepCount >= 3; }));
    QTest::mouseClick(Monitor()->m_pUnterbrechen, Qt::LeftButton);
    EXPECT_EQ(g_heatRunFlag, 0);
    const int paused = Monitor()->State().stepCount;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    WaitFor([&] { return std::chrono::steady_clock::now() > until; });
    EXPECT_EQ(Monitor()->State().stepCount, paused);

    QTest::mouseClick(Monitor()->m_pFortsetzen, Qt::LeftButton);
    EXPECT_EQ(g_heatRunFlag, 1);
    ASSERT_TRUE(WaitFor([] { return g_heatRunFlag == 0; }));
    EXPECT_GT(Monitor()->State().stepCount, paused);
    EXPECT_FALSE(Monitor()->State().running);
    EXPECT_FALSE(solver::LastHeatRunFailed());
    // the wall between -5 and 20 degC: the concrete lies in between, warmer towards the inside
    // 0.2 m of lambda 2 between Rse 0.04 and Rsi 0.13: q = 25 / 0.27 W/m2; the first and the last
    // concrete cell centres lie 5 mm inside
    const double q = 25.0 / 0.27;
    EXPECT_NEAR(g_CellTemperature[5][1], -5.0 + q * (0.04 + 0.0025), 0.05);
    EXPECT_NEAR(g_CellTemperature[5][20], 20.0 - q * (0.13 + 0.0025), 0.05);
}

TEST_F(CalculationFixture, NoStepRunsInsideAModalDialogOrAPump) {
    app->Frame()->Action(cmd::Start)->trigger();
    ASSERT_EQ(g_heatRunFlag, 1);
    int stepsInside = -1;
    QTimer::singleShot(0, [&] {
        const int before = Monitor()->State().stepCount;
        // a modal box runs its own loop; the idle timer must not step in it
        QTimer::singleShot(150, [&, before] {
            stepsInside = Monitor()->State().stepCount - before;
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
        });
        QMessageBox box(QMessageBox::Information, "Tarnix", "modal");
        box.exec();
    });
    ASSERT_TRUE(WaitFor([&] { return stepsInside >= 0; }));
    EXPECT_EQ(stepsInside, 0);

    // the message pump of a long operation does not step either
    platform::QtHostServices qt;
    const int before = Monitor()->State().stepCount;
    for (int i = 0; i < 20; ++i) qt.pumpMessages();
    EXPECT_EQ(Monitor()->State().stepCount, before);
    // back on the event loop the run goes on
    ASSERT_TRUE(WaitFor([&] { return Monitor()->State().stepCount > before; }));
}

} // namespace
