// The colour, print-pattern and value-range windows, shown modally through the option runner and
// worked with the mouse and keys while they are open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "platform/numbers.h"
#include "thermal/model/Material.h"
#include "thermal/model/Options.h"
#include "thermal/model/solver/tests/support/project_builder.h"
#include "thermal/ui/dialogs/option_dialogs.h"
#include "thermal/ui/dialogs/qt/colour_range_windows.h"
#include "thermal/ui/dialogs/qt/option_dialog_windows.h"
#include "thermal/ui/dialogs/qt/tests/modal_script.h"
#include "thermal/ui/dialogs/value_ranges.h"

namespace {

// The application object comes from the shared helper, so each test file linked into one program
// gets the same instance; Qt allows only one.
QApplication& App() {
    return modal_script::TestApplication();
}

using modal_script::Child;
using modal_script::Click;
using modal_script::Type;
using modal_script::WhenShown;

// Puts the option runner in place for the whole test and takes it out again at the end. The runner
// has no fallback here, so the tests may only run dialogs that it shows itself. The document and
// the runner registration both point at members of this fixture, which is why the destructor
// detaches the view and clears the runner before those members are destroyed.
class WindowTest : public ::testing::Test {
protected:
    WindowTest() : p({10, 10, 10}, {10}), runner(nullptr, nullptr) {
        // Qt needs its application object before the first widget is built, and the runner builds
        // widgets as soon as a test runs a dialog.
        App();
        SetDialogRunner(&runner);
        p.doc.AddView(&view);
        // Cleared after the project is set up, so that a set flag at the end of a test comes from
        // the dialog under test.
        p.doc.SetModifiedFlag(FALSE);
    }
    ~WindowTest() override {
        p.doc.RemoveView(&view);
        SetDialogRunner(nullptr);
    }
    testing_support::Project p;
    COptionDialogRunner runner;
    CHeadlessView view;
};

TEST_F(WindowTest, ColoursCancelDropsEditsAndOkCommitsDefaultsAndTheChosenColour) {
    // Each of the three starts away from its default, so both a dropped edit and an applied
    // default can be seen afterwards.
    g_Farbe_lineal = 0x010203;
    g_Farbe_umrandung = 0x0000FF;
    g_Farbe_temperaturfelder = 1;
    const auto chooseRuler = [](QWidget* w) {
        auto* window = dynamic_cast<CFARBENWindow*>(w);
        ASSERT_TRUE(window);
        // Replaces the window's colour picker with a function that answers at once; a real picker
        // would be a second modal window that this script does not serve.
        window->m_ChooseColour = [] { return std::optional<COLORREF>(0x123456); };
        Click(w, 174); // "   Lineal"
        Click(w, 116); // "&Neu definieren"
    };
    // Cancelled run: a chosen colour and the defaults are both applied inside the window, then
    // button 2 closes it and the globals must still hold the starting values.
    WhenShown([&](QWidget* w) {
        EXPECT_TRUE(Child<QRadioButton>(w, 166)->isChecked());
        EXPECT_TRUE(Child<QRadioButton>(w, 520)->isChecked()); // "Blau-Weiß-Rot"
        chooseRuler(w);
        Click(w, 312); // "Voreinstellung"
        Click(w, 2);
    });
    EXPECT_FALSE(RunFarbenAendern());
    EXPECT_EQ(g_Farbe_lineal, 0x010203u);
    EXPECT_EQ(g_Farbe_umrandung, 0x0000FFu);
    EXPECT_EQ(g_Farbe_temperaturfelder, 1);

    // The order matters here: the defaults are applied first and the ruler colour afterwards, so
    // the ruler ends at 0x123456 while the border and the colour scheme end at their defaults.
    WhenShown([&](QWidget* w) {
        Click(w, 312);
        EXPECT_TRUE(Child<QRadioButton>(w, 519)->isChecked());
        EXPECT_TRUE(Child<QRadioButton>(w, 166)->isChecked()); // the element radios stay
        chooseRuler(w);
        Click(w, 1);
    });
    EXPECT_TRUE(RunFarbenAendern());
    EXPECT_EQ(g_Farbe_lineal, 0x123456u);
    EXPECT_EQ(g_Farbe_umrandung, 0x000000u);
    EXPECT_EQ(g_Farbe_temperaturfelder, 0);
    // The colours are process-wide, so the ruler gets its default back; the other two already hold
    // theirs.
    g_Farbe_lineal = 0xB4FFFF;
}

// The label depends on g_moistureEdition as it stands when a window is constructed, so the flag is
// set before each of the two windows is built from the same dialog.
TEST_F(WindowTest, ColourTextsWithTheMoistureFunctions) {
    g_moistureEdition = 1;
    CFARBEN d;
    CFARBENWindow w(d);
    EXPECT_EQ(Child<QRadioButton>(&w, 171)->text(), "   Anzeige der Temperaturen/Partialdruecke");
    g_moistureEdition = 0;
    CFARBENWindow plain(d);
    EXPECT_EQ(Child<QRadioButton>(&plain, 171)->text(), "   Anzeige der Temperaturen");
}

// Pattern changes reach the document when a radio is clicked, not on OK, so closing the window by
// its close box keeps them. The codes seen at the end are 1 for hatching, 2 for black and 3 for
// white.
TEST_F(WindowTest, PrintPatternsRefuseReservedMaterialsAndKeepChangesWhenClosed) {
    p.Solid("Beton", 2.0);
    p.Solid("aluminium", 160.0);
    p.doc.EnsureSystemMaterialien();
    CFARBSCHRAFFDEF d(&p.doc);
    WhenShown([](QWidget* w) {
        auto* list = Child<QListWidget>(w, 103);
        // Two project materials plus the two reserved ones. The asterisks sort ahead of the
        // letters, and a case-sensitive order would put "Beton" before "aluminium".
        ASSERT_EQ(list->count(), 4);
        EXPECT_EQ(list->item(0)->text(), "**** ND ****");
        EXPECT_EQ(list->item(2)->text(), "aluminium"); // sorted without regard to case
        EXPECT_EQ(list->currentRow(), 0);
        Click(w, 367); // " Schwarz" for a reserved material is put back to its white
        EXPECT_TRUE(Child<QRadioButton>(w, 517)->isChecked());
        list->setCurrentRow(3);
        Click(w, 517); // " Weiß" for "Beton"
        // Setting all materials to hatching overwrites the white just given to "Beton" and moves
        // the selection back to row 0, so row 3 has to be selected again before its radio can be
        // checked.
        list->setCurrentRow(2);
        Click(w, 515); // "Alles Schraffur"
        EXPECT_EQ(list->currentRow(), 0);
        list->setCurrentRow(3);
        EXPECT_TRUE(Child<QRadioButton>(w, 516)->isChecked());
        w->close(); // the close box, not OK
    });
    runner.Run(d);
    EXPECT_EQ(d.GetMuster("Beton"), 1);
    EXPECT_EQ(d.GetMuster("aluminium"), 1);
    EXPECT_EQ(d.GetMuster("**** ND ****"), 3);
    EXPECT_EQ(d.GetMuster("****ADIABAT****"), 2);
    EXPECT_TRUE(p.doc.IsModified());
}

// Takes the isotherm range through its three modes: 302 is the project's own range, 301 the
// default range and 303 the user's. Values typed in user mode are remembered while another mode is
// shown and come back reformatted, so "12,5" returns as "12.50".
TEST_F(WindowTest, IsothermRangeRemembersTypedValuesAcrossModes) {
    const int warm = p.Solid("warm", 1.0, 30.0);
    const int kalt = p.Solid("kalt", 1.0, 10.0);
    p.Paint(0, 0, 0, 1, warm);
    p.Paint(0, 2, 0, 2, kalt);
    double mn = 0, mx = 0;
    p.doc.GetMinMaxTemperatur(mn, mx);
    g_isoFlag = 1;
    // A stale minimum that the command must replace with the project's before the window opens;
    // otherwise the edit would show -99.00 instead of the formatted mn.
    g_TisoMin = -99;
    // With the isotherms shown, an accepted range has to reach the view, which is checked through
    // its recorded hint.
    g_showIsotherms = 1;
    WhenShown([&](QWidget* w) {
        EXPECT_TRUE(Child<QRadioButton>(w, 302)->isChecked());
        EXPECT_FALSE(Child<QLineEdit>(w, 164)->isEnabled());
        EXPECT_EQ(w->windowTitle(), "Wertebereich Isothermen");
        Click(w, 303);
        EXPECT_TRUE(Child<QLineEdit>(w, 166)->isEnabled());
        EXPECT_EQ(Child<QLineEdit>(w, 164)->text().toStdString(), platform::formatC("%-.2f", mn));
        Type(w, 164, "4");
        Type(w, 165, "4"); // minimum = maximum is a valid isotherm range
        Type(w, 166, "12,5");
        Click(w, 301);
        EXPECT_EQ(Child<QLineEdit>(w, 164)->text(), "-20.00");
        EXPECT_EQ(Child<QLineEdit>(w, 166)->text(), "5.00");
        Click(w, 302);
        Click(w, 303);
        EXPECT_EQ(Child<QLineEdit>(w, 166)->text(), "12.50");
        Type(w, 166, "2,5");
        // Clicking the mode that is already chosen must not reload the edits: the text keeps its
        // comma, where a reload would have turned it into "2.50".
        Click(w, 303); // once more: the typed step stays
        EXPECT_EQ(Child<QLineEdit>(w, 166)->text(), "2,5");
        Type(w, 166, "12,5");
        Click(w, 1);
    });
    EXPECT_TRUE(OnWertebereich(p.doc, 32803));
    EXPECT_EQ(g_TisoMin, 4.0);
    EXPECT_EQ(g_TisoMax, 4.0);
    EXPECT_EQ(g_TisoSchritt, 12.5);
    EXPECT_EQ(g_isoFlag, 2);
    EXPECT_EQ(view.m_Hints, std::vector<long>{4});

    // Cancel keeps what step 1 of the command put there: the project range of mode 1.
    g_tempFlag = 1;
    g_TprojektMin = -99;
    WhenShown([](QWidget* w) { Click(w, 2); });
    EXPECT_FALSE(OnWertebereich(p.doc, 32815));
    EXPECT_EQ(g_TprojektMin, mn);
    EXPECT_EQ(g_tempFlag, 1);
    // These options are globals that outlive the fixture, so they are put back for the tests that
    // follow.
    g_showIsotherms = 0;
    g_isoFlag = 0;
    g_tempFlag = 0;
    g_TisoMin = -20;
    g_TisoMax = 20;
    g_TisoSchritt = 5;
}

// The global holds the shown figure divided by 86,400,000. A stored 5.0 / 86400000.0 therefore
// appears as 5 g/(d*m), and the 1000 that button 301 puts in the edit is divided by the same
// factor on OK. The exponent is written with three digits.
TEST_F(WindowTest, VapourFlowRangeShowsAndStoresItsUnit) {
    g_stromFlag_Feuchte = 2;
    g_stromMin_Feuchte = 0;
    g_stromMax_Feuchte = 5.0 / 86400000.0;
    WhenShown([](QWidget* w) {
        EXPECT_EQ(Child<QLineEdit>(w, 627)->text(), "5.00e+000");
        EXPECT_FALSE(Child<QLineEdit>(w, 628)->isVisibleTo(w));
        EXPECT_EQ(Child<QLabel>(w, 444)->text(), "g/(d*m)");
        Click(w, 301);
        EXPECT_EQ(Child<QLineEdit>(w, 627)->text(), "1.00e+003");
        Click(w, 1);
    });
    EXPECT_TRUE(OnWertebereich(p.doc, 33007));
    EXPECT_DOUBLE_EQ(g_stromMax_Feuchte, 1000.0 / 86400000.0);
    EXPECT_EQ(g_stromFlag_Feuchte, 0);
    EXPECT_TRUE(view.m_Hints.empty()); // the field is not shown
}

// Kind 0 has no step and needs a maximum above the minimum; kind 2 accepts equal limits but wants
// a step from 0.01 to 100. "0,001" is read as 0.001 and so fails on its range, while "abc" fails
// earlier, as text that is no number.
TEST_F(WindowTest, UserRangeRefusals) {
    struct Case {
        int kind;
        const char *min, *max, *step;
        const char* error; // empty: accepted
    } cases[] = {
        {0, "5", "5", "", "'max' muß groeßer als 'min' sein"},
        {0, "5", "6", "", ""},
        {2, "5", "4", "1", "'max' muß groeßer oder gleich 'min' sein"},
        {2, "0", "20", "0,001", "Please enter a number between 0.01 and 100."},
        {2, "0", "20", "150", "Please enter a number between 0.01 and 100."},
        {2, "0", "abc", "1", "Please enter a number."},
    };
    for (const Case& c : cases) {
        CTEMPFELDERMINMAX d(&p.doc, 0, 20, 5, 2, c.kind);
        CTEMPFELDERMINMAXWindow w(d);
        Type(&w, 164, c.min);
        Type(&w, 165, c.max);
        if (c.kind == 2) Type(&w, 166, c.step);
        // Called directly, without exec: a refusal leaves the result short of Accepted and its
        // message in LastError.
        w.accept();
        EXPECT_EQ(w.LastError().toStdString(), c.error) << c.kind << " " << c.min << " " << c.max << " " << c.step;
        EXPECT_EQ(w.result() == QDialog::Accepted, *c.error == 0);
        // a field kind shows no step after a refusal
        if (c.kind == 0 && *c.error) {
            EXPECT_TRUE(Child<QLineEdit>(&w, 166)->text().isEmpty());
        }
    }
}

} // namespace
