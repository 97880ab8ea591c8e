// The idle driver under a real Qt zero-timer: a message box's modal loop inside a step fires the
// timer again and again, and none of those calls may step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include "thermal/model/Options.h"
#include "thermal/model/solver/idle_driver.h"
#include "thermal/model/solver/solver.h"
#include "thermal/model/solver/tests/support/project_builder.h"
#include "platform/testing/qt/dialog_script.h"

namespace {

QApplication& App() { return dialog_script::TestApplication(); }

// A message box that runs its own event loop for a while, as a modal box does.
class ModalHost : public testing_support::TestHost {
public:
    using testing_support::TestHost::messageBox;
    platform::MessageAnswer messageBox(const platform::MessageRequest& request) override {
        QEventLoop loop;
        QTimer::singleShot(30, &loop, &QEventLoop::quit);
        loop.exec();
        return testing_support::TestHost::messageBox(request);
    }
};

// Counts the calls of OnIdle that found a step running.
struct IdleTimer {
    explicit IdleTimer(int& nested) {
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [&nested] {
            if (solver::TheIdleDriver().Busy()) ++nested;
            solver::TheIdleDriver().OnIdle();
        });
        timer.start();
    }
    QTimer timer;
};

TEST(IdleTimer, ModalLoopInsideAStepDoesNotStep) {
    App();
    testing_support::Project p({10}, {10});
    ModalHost host;
    platform::setHostServices(&host);
    p.Paint(0, 0, 0, 0, p.Solid("S", 1.0)); // a free cell without conductance: the step shows 116
    StartRechnung(&p.doc, 0);
    ASSERT_EQ(g_heatRunFlag, 1);
    int nested = 0;
    IdleTimer driver(nested), other(nested); // the box's loop fires the other zero-timer
    QEventLoop outer;
    QTimer::singleShot(200, &outer, &QEventLoop::quit);
    outer.exec();
    EXPECT_GT(nested, 0);
    EXPECT_EQ(host.messages.size(), 1u); // one step ran and showed its message
    EXPECT_EQ(g_sweepCount, 1);
    platform::setHostServices(nullptr);
    g_heatRunFlag = 0;
}

TEST(IdleTimer, SynchronousRunPumpingEventsIsNotSteppedTwice) {
    App();
    testing_support::Project p({10, 30, 10}, {20});
    p.Paint(0, 0, 0, 0, p.Air("in", 0.13, 20.0));
    p.Paint(0, 1, 0, 1, p.Solid("S", 1.0));
    p.Paint(0, 2, 0, 2, p.Air("out", 0.04, -10.0));
    g_epsilon_q = 0.0;
    g_epsilon_t = -1.0;
    StartRechnung(&p.doc, 0);
    int nested = 0;
    IdleTimer driver(nested);
    {
        solver::IdleDriver::SyncRun guard(solver::TheIdleDriver());
        for (int k = 0; k < 20; ++k) {
            RechneSchritt();
            QCoreApplication::processEvents();
        }
    }
    EXPECT_GT(nested, 0);
    EXPECT_EQ(g_sweepCount, 20 * g_tempschleif);
    g_heatRunFlag = 0;
    SetProjectOptionDefaults();
}

} // namespace
