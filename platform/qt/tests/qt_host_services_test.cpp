/*
 * Runs QtHostServices against real Qt widgets and checks what a caller sees: answers, dialog
 * state, delivered events and the cursor. Each test first calls App(), as widgets need a
 * QApplication, and then builds its own host. Calls that block or run events are prepared
 * beforehand: a click is scripted or a timer queued, and the host call then sets it off.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QEventLoop>
#include <QTimer>

#include "platform/qt/message_pump.h"
#include "platform/qt/qt_host_services.h"
#include "platform/testing/qt/dialog_script.h"

namespace {

// QApplication keeps references to argc and argv, so these are static and live as long as it does.
// The application is created on the first call and never deleted.
QApplication& App() {
    static int argc = 1;
    static char name[] = "qt_host_services_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Presses the button with the given answer of the next message box once it is shown.
void AnswerNextBox(QMessageBox::StandardButton button) {
    // button() returns null for a button the box does not have, so the answer must belong to the
    // set of buttons asked for.
    dialog_script::WhenShown<QMessageBox>([button](QMessageBox* box) { box->button(button)->click(); });
}

TEST(QtHostServices, MessageBoxReturnsTheWindowsAnswerOfThePressedButton) {
    App();
    platform::QtHostServices host;
    struct Case {
        platform::MessageButtons buttons;
        QMessageBox::StandardButton press;
        platform::MessageAnswer expected;
    } cases[] = {
        {platform::MessageButtons::Ok, QMessageBox::Ok, platform::MessageAnswer::Ok},
        {platform::MessageButtons::YesNo, QMessageBox::No, platform::MessageAnswer::No},
        {platform::MessageButtons::YesNoCancel, QMessageBox::Cancel, platform::MessageAnswer::Cancel},
        {platform::MessageButtons::OkCancel, QMessageBox::Ok, platform::MessageAnswer::Ok},
    };
    for (const Case& c : cases) {
        // Arranged before the call, because messageBox returns only once the box has been
        // answered.
        AnswerNextBox(c.press);
        EXPECT_EQ(host.messageBox("Text", "Tarnix", c.buttons), c.expected);
    }
}

TEST(QtHostServices, CancelButtonStopsTheStepsAndKeepsTheDialogOpen) {
    App();
    platform::QtHostServices host;
    host.progressBegin("Fortschrittsanzeige", 10);
    ASSERT_NE(host.Progress(), nullptr);
    EXPECT_TRUE(host.Progress()->Window()->isVisible());
    EXPECT_TRUE(host.progressStep(1));
    EXPECT_EQ(host.Progress()->Bar()->value(), 1);
    EXPECT_EQ(host.Progress()->Bar()->maximum(), 10);
    QTest::mouseClick(host.Progress()->CancelButton(), Qt::LeftButton);
    // A second click must leave the cancel in force; a flag that toggled would be false again
    // after two clicks.
    QTest::mouseClick(host.Progress()->CancelButton(), Qt::LeftButton);
    EXPECT_FALSE(host.progressStep(2));
    EXPECT_TRUE(host.Progress()->Window()->isVisible());
    host.progressEnd();
    // progressEnd destroys the dialog, so pointers taken from Progress() end with it.
    EXPECT_EQ(host.Progress(), nullptr);
}

TEST(QtHostServices, PumpHandlesPendingEventsWithoutWaitingAndIsVisibleWhileItRuns) {
    App();
    platform::QtHostServices host;
    bool seenPumping = false;
    // The zero timer fires only when events are handled, here inside pumpMessages, so the lambda
    // reads the flag while the pump runs.
    QTimer::singleShot(0, [&] { seenPumping = platform::IsPumpingMessages(); });
    EXPECT_TRUE(host.pumpMessages());
    EXPECT_TRUE(seenPumping);
    EXPECT_FALSE(platform::IsPumpingMessages());
    // An empty queue: returns at once.
    EXPECT_TRUE(host.pumpMessages());
}

TEST(QtHostServices, ProgressHidesWhileAQuestionIsAskedAndShowsAgain) {
    App();
    platform::QtHostServices host;
    host.progressShow(false); // no progress running: nothing to hide
    host.progressBegin("Fortschrittsanzeige", 3);
    host.progressShow(false);
    EXPECT_FALSE(host.Progress()->Window()->isVisible());
    // A hidden dialog still takes steps, and hiding it does not count as a cancel.
    EXPECT_TRUE(host.progressStep(1));
    host.progressShow(true);
    EXPECT_TRUE(host.Progress()->Window()->isVisible());
    host.progressEnd();
}

// Mouse moves queued for a window: each pump call hands on one of them, in order; what is left
// when the pumping stops reaches the window from the event loop.
TEST(QtHostServices, PumpHandsOnOneWindowMessagePerCall) {
    App();
    platform::QtHostServices host;
    QWidget target;
    target.resize(200, 100);
    // The posted moves carry no pressed button, and without tracking a widget gets moves only
    // while one is held.
    target.setMouseTracking(true);
    target.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&target));
    // Records the x of each mouse move that reaches the widget. Returning false lets the event go
    // on to its target.
    struct Moves : QObject {
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::MouseMove) xs.push_back(static_cast<QMouseEvent*>(e)->position().x());
            return false;
        }
        std::vector<double> xs;
    } moves;
    target.installEventFilter(&moves);
    // The native window exists only after show(); before that windowHandle() is null.
    QWindow* window = target.windowHandle();
    // Queues n moves at x = 10, 20, ... on the window, from where they go on to the widget.
    // postEvent takes ownership of each event.
    const auto post = [window](int n) {
        for (int x = 1; x <= n; ++x)
            QCoreApplication::postEvent(window, new QMouseEvent(QEvent::MouseMove, QPointF(x * 10, 5), QPointF(x * 10, 5),
                                                                Qt::NoButton, Qt::NoButton, Qt::NoModifier));
    };
    post(4);
    // Of the four queued moves the calls deliver one each, so the count equals the call number and
    // x = 40 is still waiting afterwards.
    for (size_t call = 1; call <= 3; ++call) {
        EXPECT_TRUE(host.pumpMessages());
        EXPECT_EQ(moves.xs.size(), call);
    }
    EXPECT_EQ(moves.xs, (std::vector<double>{10, 20, 30}));
    QCoreApplication::processEvents(); // no pump: the fourth one comes at once
    EXPECT_EQ(moves.xs, (std::vector<double>{10, 20, 30, 40}));
    EXPECT_TRUE(host.pumpMessages()); // an empty queue: returns at once
    EXPECT_EQ(moves.xs.size(), 4u);

    // a modal window's own loop, run from inside a pump call, gets all its input
    moves.xs.clear();
    size_t inNestedLoop = 0;
    // The timer fires within the pump call below, so the nested loop runs while the pump is
    // active. All three moves must arrive there, not just one.
    QTimer::singleShot(0, [&] {
        QEventLoop loop;
        post(3);
        // Ends the nested loop after 50 ms; without it exec() would not return.
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
        inNestedLoop = moves.xs.size();
    });
    EXPECT_TRUE(host.pumpMessages());
    EXPECT_EQ(inNestedLoop, 3u);
    target.removeEventFilter(&moves);
}

// Two begins need two ends: the first end leaves the override cursor in place, the second removes
// it.
TEST(QtHostServices, WaitCursorIsNested) {
    App();
    platform::QtHostServices host;
    host.beginWaitCursor();
    host.beginWaitCursor();
    host.endWaitCursor();
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    host.endWaitCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    host.endWaitCursor(); // one end too many is harmless
}

} // namespace
