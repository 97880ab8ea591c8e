#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/qt/qt_host_services.h"
#include "platform/testing/qt/dialog_script.h"

namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "qt_host_services_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Presses the button with the given answer of the next message box once it is shown.
void AnswerNextBox(QMessageBox::StandardButton button) {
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
    QTest::mouseClick(host.Progress()->CancelButton(), Qt::LeftButton);
    EXPECT_FALSE(host.progressStep(2));
    EXPECT_TRUE(host.Progress()->Window()->isVisible());
    host.progressEnd();
    EXPECT_EQ(host.Progress(), nullptr);
}

TEST(QtHostServices, PumpHandlesPendingEventsWithoutWaitingAndIsVisibleWhileItRuns) {
    App();
    platform::QtHostServices host;
    bool seenPumping = false;
    QTimer::singleShot(0, [&] { seenPumping = platform::QtHostServices::IsPumping(); });
    EXPECT_TRUE(host.pumpMessages());
    EXPECT_TRUE(seenPumping);
    EXPECT_FALSE(platform::QtHostServices::IsPumping());
    // An empty queue: returns at once.
    EXPECT_TRUE(host.pumpMessages());
}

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
