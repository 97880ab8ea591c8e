// The answering of modal windows: a file is chosen however the focus lies, an answer that does not
// take is given again, and a window that stays open fails the test at its deadline instead of
// keeping it waiting.
#include "platform/testing/qt/dialog_script.h"

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

QApplication& App() { return dialog_script::TestApplication(); }

// The next window that shows is rejected, and counted.
void RejectNextWindow(int& answers) {
    dialog_script::WhenShown([&answers](QWidget* w) {
        ++answers;
        static_cast<QDialog*>(w)->reject();
    });
}

// The name field has the focus, as it has once the dialog is the active window: selectFile alone
// would leave it empty and the accept would not take.
TEST(DialogScript, ChoosesAFileWhileTheNameFieldHasTheFocus) {
    App();
    QTemporaryDir dir;
    const QString target = dir.filePath("Angebot.TXT");
    QFileDialog dialog(nullptr, "Speichern unter");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog_script::WhenShown([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(d, nullptr);
        auto* name = d->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        d->activateWindow();
        name->setFocus();
        name->clear();
        dialog_script::ChooseFile(d, target);
    });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedFiles(), QStringList{target});
}

TEST(DialogScript, AnAnswerThatDoesNotTakeIsGivenAgain) {
    App();
    QDialog dialog;
    dialog.setWindowTitle("Zweimal");
    int answers = 0;
    dialog_script::WhenShown([&](QWidget* w) {
        if (++answers == 2) static_cast<QDialog*>(w)->accept();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(answers, 2);
}

TEST(DialogScript, AWindowStillOpenAtTheDeadlineFailsTheTestAndIsClosed) {
    App();
    QDialog dialog;
    dialog.setWindowTitle("Bleibt offen");
    int result = -1;
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter catcher(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        dialog_script::WhenShown([](QWidget*) {}, std::chrono::milliseconds(300));
        result = dialog.exec();
    }
    EXPECT_EQ(result, QDialog::Rejected);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("\"Bleibt offen\""), std::string::npos)
        << failures.GetTestPartResult(0).message();
}

// A script registered while an answer runs again is not registered twice: it answers the next
// window, once.
TEST(DialogScript, AScriptForTheNextWindowIsRegisteredOnce) {
    App();
    QDialog first, second;
    first.setWindowTitle("Erstes");
    int registered = 0, closedFirst = 0;
    dialog_script::WhenShown([&](QWidget* w) {
        ++registered;
        dialog_script::WhenShown([](QWidget* next) { static_cast<QDialog*>(next)->accept(); });
        if (registered == 3) {
            ++closedFirst;
            static_cast<QDialog*>(w)->accept();
        }
    });
    EXPECT_EQ(first.exec(), QDialog::Accepted);
    EXPECT_EQ(registered, 3);
    EXPECT_EQ(second.exec(), QDialog::Accepted);
    // no script is left over for a third window: it stays open until its own answer
    QDialog third;
    int thirdAnswers = 0;
    RejectNextWindow(thirdAnswers);
    EXPECT_EQ(third.exec(), QDialog::Rejected);
    EXPECT_EQ(thirdAnswers, 1);
    EXPECT_EQ(closedFirst, 1);
}

// An answer whose window never came goes with its test (the listener of every test program drops
// them at each test's end): it must not take the window of a later test.
TEST(DialogScript, AnAnswerNotGivenEndsWithItsTest) {
    App();
    bool stale = false;
    dialog_script::WhenShown([&](QWidget* w) {
        stale = true;
        static_cast<QDialog*>(w)->reject();
    });
    dialog_script::ForgetAnswers();
    QDialog dialog;
    dialog.setWindowTitle("Spaeter");
    dialog_script::WhenShown([](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_FALSE(stale);
}

// Each test program keeps Qt's settings (the file dialogs' last folder and history) to itself.
TEST(PrivateConfig, TheTestProgramHasAConfigurationFolderOfItsOwn) {
    const char* dir = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(dir, nullptr);
    EXPECT_NE(std::string(dir).find("/tarnix-test-config."), std::string::npos) << dir;
    EXPECT_TRUE(QFileInfo(QString::fromLocal8Bit(dir)).isDir());
}

// A script over several windows: each window that shows is answered until the script says it is
// done; a script that never gets done closes the windows past its deadline and says it was late.
TEST(DialogScript, EveryModalWindowIsAnsweredUntilTheScriptIsDone) {
    App();
    QDialog first, second, third;
    QStringList seen;
    {
        dialog_script::EveryModalWindow answers([&](QWidget* w) {
            seen << w->windowTitle();
            static_cast<QDialog*>(w)->accept();
            return seen.size() == 2;
        });
        first.setWindowTitle("eins");
        second.setWindowTitle("zwei");
        EXPECT_EQ(first.exec(), QDialog::Accepted);
        EXPECT_EQ(second.exec(), QDialog::Accepted);
        int thirdAnswers = 0;
        RejectNextWindow(thirdAnswers);
        EXPECT_EQ(third.exec(), QDialog::Rejected);
        EXPECT_EQ(thirdAnswers, 1);
        EXPECT_FALSE(answers.Late());
    }
    EXPECT_EQ(seen, (QStringList{"eins", "zwei"}));

    QDialog stays;
    dialog_script::EveryModalWindow late([](QWidget*) { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(stays.exec(), QDialog::Rejected);
    EXPECT_TRUE(late.Late());
}

} // namespace
