// The windows of the catalogue editors, offscreen: their controls reach the logic and show it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include <filesystem>

#include "thermal/catalogue/qt/classification_window.h"
#include "thermal/catalogue/qt/script_editor_window.h"
#include "thermal/catalogue/qt/user_window.h"
#include "thermal/catalogue/tests/detail_fixture.h"
#include "thermal/ui/dialogs/qt/tests/modal_script.h"

using namespace catalogue_testing;
using namespace modal_script;

namespace {

// The rows' texts in list order, so that one comparison checks the wording, the number and the
// order of the lines.
QStringList Items(QListWidget* l) {
    QStringList s;
    for (int i = 0; i < l->count(); ++i)
        s << l->item(i)->text();
    return s;
}

} // namespace

TEST(ScriptEditorWindow, ButtonsRecordTheSelectionAndClosingFreesTheEditor) {
    TestApplication();
    DetailFolder f("window");
    f.MakeSlab("i_slab.f2d");
    f.doc->SetPathName(f / "i_slab.f2d");
    // QPointer turns null by itself when the window is deleted; the end of the test uses this to
    // see that closing freed it.
    QPointer<catalogue_qt::ScriptEditorWindow> w = new catalogue_qt::ScriptEditorWindow(f.doc.get());
    // The editor's constructor switches g_bZkwEditorOffen on but leaves this pointer alone. Its
    // destructor resets both globals only if the pointer names it, which the last two expectations
    // depend on.
    g_pZkwEditor = &w->Editor();
    w->show();
    EXPECT_EQ(g_bZkwEditorOffen, 1);
    EXPECT_TRUE(Child<QCheckBox>(w, 690)->isChecked());
    EXPECT_EQ(Child<QLineEdit>(w, 599)->text(), "5");

    // One index in each list makes a single cell; with more or fewer the material button would
    // record nothing.
    f.doc->m_SelZeilen.Add(2);
    f.doc->m_SelSpalten.Add(0);
    Type(w, 688, "daemm");
    Click(w, 675);
    Click(w, 684);
    // a line recorded by the grid editing shows at once
    ZkwAddDefLine("E;X;1;");
    QListWidget* liste = Child<QListWidget>(w, 671);
    EXPECT_EQ(Items(liste), QStringList({"M;Daemmung;daemm;", "D;80.00;;", "L;0.035;", "B;0;0;3;0;0;0;", "E;X;1;"}));

    // a selected line: the next records go above it, the edit shows it
    liste->setCurrentRow(1);
    // Selecting a row copies its line into the editor's m_Zeile, which this edit shows.
    EXPECT_EQ(Child<QLineEdit>(w, 600)->text(), "D;80.00;;");
    // The separator goes in at row 1 and the selection moves on to 2, so it still marks the "D"
    // line; moving that line down then swaps it with "L" and brings it to row 3.
    Click(w, 716);
    EXPECT_EQ(liste->item(1)->text(), QString(60, '-'));
    EXPECT_EQ(liste->currentRow(), 2);
    Click(w, 718);
    EXPECT_EQ(liste->item(3)->text(), "D;80.00;;");

    // the variant radios switch the path and the conversion button
    EXPECT_FALSE(Child<QPushButton>(w, 699)->isEnabled());
    Click(w, 692);
    EXPECT_EQ(f.doc->GetPathName(), f / "w_slab.f2d");
    EXPECT_TRUE(Child<QPushButton>(w, 699)->isEnabled());

    // Unchecking the box stops the recording and checking it again resumes it, both without
    // closing the window.
    Click(w, 690);
    EXPECT_EQ(g_bZkwEditorOffen, 0);
    Click(w, 690);
    EXPECT_EQ(g_bZkwEditorOffen, 1);
    Click(w, 679);
    // The deletion waits as a posted event; no event loop runs here, so the test delivers it
    // itself.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(g_bZkwEditorOffen, 0);
    EXPECT_EQ(g_pZkwEditor, nullptr);
}

TEST(ScriptEditorWindow, NewDetailTakesItsNameFromTheClassificationWindow) {
    TestApplication();
    DetailFolder f("window");
    // Both rows carry their file name in the ninth field. The second row has one part fewer, which
    // is why a combo box disappears after the switch.
    WriteBytes(f / "TarnixZKW.def", Crlf({"Nr;Prinzip;Typ;", "1;Massiv;Ecke;Wand;Decke;;;;d1.f2d;Aussenwand;Decke;",
                                          "2;Massiv;Fenster;Wand;;;;;d2.f2d;Wand;"}));
    auto* w = new catalogue_qt::ScriptEditorWindow(f.doc.get());
    w->show();
    bool gesehen = false;
    // Has to be set up before the click: the click opens a modal dialog and comes back only once
    // the callback has closed it with button 1.
    WhenShown([&](QWidget* dlg) {
        gesehen = true;
        auto* typ = Child<QComboBox>(dlg, 151);
        EXPECT_EQ(typ->count(), 2);
        EXPECT_FALSE(Child<QComboBox>(dlg, 153)->isVisibleTo(dlg));
        EXPECT_EQ(Child<QLabel>(dlg, 689)->text(), "Nr.: 1");
        typ->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
        // test emits it.
        emit typ->activated(1);
        EXPECT_EQ(Child<QLineEdit>(dlg, 599)->text(), "d2.f2d");
        EXPECT_FALSE(Child<QComboBox>(dlg, 152)->isVisibleTo(dlg));
        EXPECT_EQ(Child<QLabel>(dlg, 721)->text(), "Wand");
        Click(dlg, 1);
    });
    Click(w, 680);
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(f.doc->GetPathName(), (std::filesystem::current_path() / "i_d2.f2d").string()); // in the current folder
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(UserWindow, ShowsTheRowsAndTakesTheTypedValues) {
    TestApplication();
    DetailFolder f("window");
    f.MakeSlab("i_d.f2d");
    const std::string skript = Crlf({"M;Luft innen;innen;", "T;20;", "M;Daemmung;daemm;", "L;0.035;", "D;80;;"});
    // The script must be on disk before the window exists, because the constructor already runs
    // the logic's OnInitDialog.
    WriteBytes(f / "i_d.def", skript);
    catalogue_qt::UserWindow w(f.doc.get(), f / "i_d.f2d");
    int code = -1;
    w.Logic().m_Exit = [&](int c) { code = c; };
    w.show();
    EXPECT_TRUE(Child<QLabel>(&w, 704)->isVisible());
    EXPECT_EQ(Child<QLabel>(&w, 704)->text(), "innen");
    EXPECT_TRUE(Child<QLabel>(&w, 708)->isVisible());
    EXPECT_FALSE(Child<QLabel>(&w, 706)->isVisible());
    EXPECT_EQ(Child<QLineEdit>(&w, 599)->text(), "0.035");
    EXPECT_EQ(Child<QLineEdit>(&w, 600)->text(), "80.0");
    EXPECT_FALSE(Child<QLineEdit>(&w, 601)->isVisible());

    // A decimal comma is refused: no exit code arrives, the file keeps its bytes and the focus
    // goes to the edit at fault. The focus can be checked only while the window is active.
    Type(&w, 599, "1,5");
    Click(&w, 1);
    EXPECT_EQ(code, -1);
    EXPECT_TRUE(Child<QLineEdit>(&w, 599)->hasFocus() || !w.isActiveWindow());
    EXPECT_EQ(ReadBytes(f / "i_d.def"), skript);

    Type(&w, 599, "0.04");
    Type(&w, 629, "-10");
    Click(&w, 1);
    // Typed values are written with fixed decimals, "0.04" as 0.040 and "-10" as -10.00. The
    // untouched thickness keeps its text "80", although its edit shows "80.0".
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadBytes(f / "i_d.def"),
              Crlf({"M;Luft innen;innen;", "T;-10.00;", "M;Daemmung;daemm;", "L;0.040;", "D;80;;"}));
    // Esc ends the program as "&Abbrechen" does
    code = -1;
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(code, 0);
}
