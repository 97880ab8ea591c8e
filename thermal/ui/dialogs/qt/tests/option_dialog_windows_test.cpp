/*
 * Works the print-option and pen windows through their widgets, without a modal loop: a test fills
 * a dialog object, lets Create build the window over it, changes widgets and calls accept()
 * itself. Values go from the dialog's members into the widgets at creation and back at OK, where a
 * refusal shows in LastError and in a result that is not Accepted. The size slider differs, as it
 * writes its factor into the dialog while it moves. One test instead checks that an unrelated
 * dialog is passed on, and the last one switches the language through a process-wide setting that
 * it clears again.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <functional>
#include <memory>

#include "platform/numbers.h"

#include "thermal/model/Localisation.h"
#include "thermal/model/tests/support/temp_folder.h"
#include "thermal/ui/dialogs/option_dialogs.h"
#include "thermal/ui/dialogs/qt/option_dialog_windows.h"
#include "thermal/ui/dialogs/qt/tests/modal_script.h"

namespace {

QApplication& App() {
    return modal_script::TestApplication();
}

// Looks a control up by its id, which is its object name. Unlike the modal_script version it
// reports no failure of its own and just returns null when nothing matches.
template <typename W> W* Child(QWidget* w, int id) {
    return w->findChild<W*>(QString::number(id));
}

// One window goes through two refusals and then a good value: 11 is above the largest pen width of
// 10, "abc" is no integer and gets its own message, and 4 is accepted, which also clears the
// earlier message.
TEST(OptionDialogWindows, IsothermPensExchangeAndRefuse) {
    App();
    CLINIENBREITE d;
    d.m_Breite = 2;
    d.m_TempA = -20;
    std::unique_ptr<COptionDialogWindow> w(COptionDialogWindow::Create(d));
    ASSERT_TRUE(w);
    EXPECT_EQ(Child<QLineEdit>(w.get(), 342)->text(), "2");
    EXPECT_EQ(Child<QLineEdit>(w.get(), 358)->text(), "-20");
    Child<QLineEdit>(w.get(), 342)->setText("11");
    w->accept();
    EXPECT_FALSE(w->LastError().isEmpty());
    EXPECT_NE(w->result(), QDialog::Accepted);
    Child<QLineEdit>(w.get(), 342)->setText("abc");
    w->accept();
    EXPECT_EQ(w->LastError(), "Please enter an integer.");
    Child<QLineEdit>(w.get(), 342)->setText("4");
    w->accept();
    EXPECT_TRUE(w->LastError().isEmpty());
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(d.m_Breite, 4);
}

// The slider counts tenths and cuts off, so 2.57 stands at 25, while the label rounds to "2.6".
// The 1:1 radio shows a stored setting but is disabled, so the user can leave that scale and not
// return to it.
TEST(OptionDialogWindows, PrintOptionsSliderScalesAndHiddenHumidity) {
    App();
    CDRUCKOPTIONEN d(0, 0);
    d.m_Faktor = 2.57;
    d.m_Mass1zu1 = 1;
    std::unique_ptr<COptionDialogWindow> w(COptionDialogWindow::Create(d));
    EXPECT_EQ(Child<QSlider>(w.get(), 541)->value(), 25);
    EXPECT_EQ(Child<QLabel>(w.get(), 228)->text(), "2.6");
    EXPECT_TRUE(Child<QRadioButton>(w.get(), 539)->isChecked());
    EXPECT_FALSE(Child<QRadioButton>(w.get(), 539)->isEnabled());
    EXPECT_FALSE(Child<QCheckBox>(w.get(), 352)->isEnabled()); // a result field: no material list
    EXPECT_TRUE(Child<QCheckBox>(w.get(), 353)->isEnabled());
    Child<QRadioButton>(w.get(), 538)->setChecked(true);
    w->accept();
    EXPECT_EQ(d.m_Mass1zu1, 0);
    // Writing the slider back regardless would turn 2.57 into 2.5.
    EXPECT_EQ(d.m_Faktor, 2.57); // the slider was not moved

    CLINIENBREITE_FEUCHTE f;
    f.m_Breite = 1;
    f.m_BreiteRel = 0; // a stored hidden value out of range keeps the window open
    f.m_ProzentA = 80;
    std::unique_ptr<COptionDialogWindow> fw(COptionDialogWindow::Create(f));
    fw->accept();
    EXPECT_FALSE(fw->LastError().isEmpty());
    // The percentage has no visible control in this window, yet it must come through the exchange
    // unchanged.
    EXPECT_EQ(f.m_ProzentA, 80);
}

// Every way of moving the size slider takes the factor and its text along: keys, Page Up/Down, a
// click in the groove, not only dragging the handle.
TEST(OptionDialogWindows, PrintSizeSliderFollowsEveryScrollAction) {
    App();
    struct Case {
        const char* name;
        std::function<void(QSlider*)> move;
    };
    // Real key and mouse events are sent, because setting the value from code would bypass the
    // user actions under test. The groove click lands 3 pixels from the right end, away from the
    // handle.
    const Case cases[] = {
        {"Right", [](QSlider* s) { QTest::keyClick(s, Qt::Key_Right); }},
        {"Left", [](QSlider* s) { QTest::keyClick(s, Qt::Key_Left); }},
        {"Page Up", [](QSlider* s) { QTest::keyClick(s, Qt::Key_PageUp); }},
        {"Page Down", [](QSlider* s) { QTest::keyClick(s, Qt::Key_PageDown); }},
        {"Home", [](QSlider* s) { QTest::keyClick(s, Qt::Key_Home); }},
        {"End", [](QSlider* s) { QTest::keyClick(s, Qt::Key_End); }},
        {"groove", [](QSlider* s) { QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(s->width() - 3, s->height() / 2)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDRUCKOPTIONEN d(0, 0);
        d.m_Faktor = 2.57;
        std::unique_ptr<COptionDialogWindow> w(COptionDialogWindow::Create(d));
        // The window is shown so that the slider has its final size for the groove click and can
        // take the keyboard focus.
        w->show();
        auto* slider = Child<QSlider>(w.get(), 541);
        ASSERT_NE(slider, nullptr);
        slider->setFocus();
        c.move(slider);
        EXPECT_NE(slider->value(), 25);
        // The factor follows the slider before OK, at a tenth per position: position 30 would give
        // 3.0.
        EXPECT_DOUBLE_EQ(d.m_Faktor, slider->value() * 0.1);
        EXPECT_EQ(Child<QLabel>(w.get(), 228)->text().toStdString(), platform::formatC("%.1f", slider->value() * 0.1));
        w->accept();
        // OK must leave the moved factor as it is, not bring back the 2.57 from the start.
        EXPECT_DOUBLE_EQ(d.m_Faktor, slider->value() * 0.1);
    }
}

// The runner has no window for this dialog, so the fallback must receive it: its result is handed
// back unchanged and it records the dialog's id, 252.
TEST(OptionDialogWindows, OtherDialogsGoToTheFallback) {
    App();
    CHeadlessDialogRunner fallback;
    fallback.m_DefaultResult = IDOK;
    COptionDialogRunner runner(&fallback, nullptr);
    CDlgPrjCopy other;
    EXPECT_EQ(runner.Run(other), IDOK);
    EXPECT_EQ(fallback.m_Shown, std::vector<int>{252});
}

} // namespace

namespace {

// The print-option and pen windows show their texts in the user's language, their values as they are.
TEST(OptionDialogWindows, PrintOptionAndPenWindowsAreTranslated) {
    App();
    TempFolder folder;
    // The language files are looked for in the folder of this program path, so it has to point
    // into the temporary folder, with both files written, before the first window is created. In
    // the language file the German text is the key and the translation its value.
    SetLanguageProgramArgument(folder.Path() + "tarnix2");
    folder.Write("sprache.ini", "[Sprachen]\r\naktuelleSprache=English\r\nEnglish=english.lng\r\n");
    folder.Write("english.lng", "[Texte]\r\nDruckoptionen...=Print options...\r\nGitterlinien=Grid lines\r\n"
                                "Linienbreite Isothermen=Isotherm pens\r\n"
                                "Linienbreite Isobaren und Isolinien rel. Feuchte=Isobar pens\r\n");
    CDRUCKOPTIONEN print(0, 0);
    std::unique_ptr<COptionDialogWindow> w(COptionDialogWindow::Create(print));
    EXPECT_EQ(w->windowTitle(), "Print options...");
    EXPECT_EQ(Child<QCheckBox>(w.get(), 354)->text(), "Grid lines");
    CLINIENBREITE pens;
    pens.m_Breite = 3;
    w.reset(COptionDialogWindow::Create(pens));
    EXPECT_EQ(w->windowTitle(), "Isotherm pens");
    EXPECT_EQ(Child<QLineEdit>(w.get(), 342)->text(), "3");
    CLINIENBREITE_FEUCHTE moisture;
    w.reset(COptionDialogWindow::Create(moisture));
    EXPECT_EQ(w->windowTitle(), "Isobar pens");
    // The setting outlives the test, so it is cleared before the temporary folder goes out of
    // scope.
    SetLanguageProgramArgument("");
}

} // namespace
