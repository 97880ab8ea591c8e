/*
 * Runs the option commands with no window at all. A headless runner answers each dialog from a
 * queue of scripted replies, each of which fills the dialog's fields and names the button pressed;
 * the tests then look at the globals, the document's modified flag and the hints recorded by the
 * view. A refused reply keeps the dialog open and uses up the next one in the queue, so replies
 * must be pushed in the order they are needed, before the command is called. Several tests also
 * call the dialog objects directly for their checks and texts.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "thermal/model/Material.h"
#include "thermal/model/ModelErrors.h"
#include "thermal/model/Options.h"
#include "thermal/model/solver/tests/support/project_builder.h"
#include "thermal/ui/dialogs/option_dialogs.h"

namespace {

// Registers the headless runner and a view for one test. Both are members that die with the
// fixture, so the destructor takes them out of the document and the global runner slot first.
class DialogTest : public ::testing::Test {
protected:
    DialogTest() : p({10, 10}, {10}) {
        SetDialogRunner(&runner);
        p.doc.SetModifiedFlag(FALSE);
        p.doc.AddView(&view);
        // Isotherms start hidden, so a change of their pens has no reason to repaint the view.
        g_showIsotherms = 0;
    }
    ~DialogTest() override {
        p.doc.RemoveView(&view);
        SetDialogRunner(nullptr);
    }
    // Queues an OK whose reply edits the dialog as type D. The cast is to a reference, so it
    // throws when the command opens a different dialog than the test expects.
    template <typename D> void OkWith(std::function<void(D&)> fill) {
        runner.Push(IDOK, [fill](CModelDialog& d) { fill(dynamic_cast<D&>(d)); });
    }
    testing_support::Project p;
    CHeadlessDialogRunner runner;
    CHeadlessView view;
};

// The first OK changes nothing and must leave the project unmodified; only the second, with real
// changes, marks it.
TEST_F(DialogTest, PrintOptionsMarkTheProjectModifiedOnlyWhenChanged) {
    g_Drucken_gitter = 1;
    OkWith<CDRUCKOPTIONEN>([](CDRUCKOPTIONEN&) {});
    p.doc.OnDruckOptionen();
    EXPECT_FALSE(p.doc.IsModified());
    OkWith<CDRUCKOPTIONEN>([](CDRUCKOPTIONEN& d) {
        d.m_Gitter = 0;
        // 70000 does not fit into 16 bits: it is stored as 70000 - 65536 = 4464.
        d.m_ProjektLinks = 70000; // stored as 16 bits
    });
    p.doc.OnDruckOptionen();
    EXPECT_TRUE(p.doc.IsModified());
    EXPECT_EQ(g_Drucken_gitter, 0);
    EXPECT_EQ(g_Drucken_projekt_links, static_cast<int16_t>(70000));
    g_Drucken_projekt_links = 0;
}

// The two constructor flags decide which boxes are available: the first enables the materials, and
// either one set alone disables the scale.
TEST_F(DialogTest, PrintOptionsSliderAndScales) {
    CDRUCKOPTIONEN d(1, 0);
    EXPECT_TRUE(d.MaterialienEnabled());
    EXPECT_FALSE(d.SkalaEnabled());
    EXPECT_FALSE(CDRUCKOPTIONEN(0, 1).SkalaEnabled());
    d.m_Faktor = 2.57;
    EXPECT_EQ(d.SliderPosition(), 25);
    EXPECT_EQ(d.FaktorText(), "2.6");
    // Scroll position 1 is a tenth, hence the text "0.1".
    d.OnHScroll(1);
    EXPECT_EQ(d.FaktorText(), "0.1");
    // An untouched slider keeps a factor it cannot show; 1:1 can be left but not chosen.
    p.doc.m_PrintFaktor = 2.57;
    g_Drucken_mass1zu1 = 0;
    OkWith<CDRUCKOPTIONEN>([](CDRUCKOPTIONEN& o) { o.m_Mass1zu1 = 1; });
    p.doc.OnDruckOptionen();
    EXPECT_EQ(p.doc.m_PrintFaktor, 2.57);
    EXPECT_EQ(g_Drucken_mass1zu1, 0);
}

// The first pen must be 1 to 10 wide; the second may also be 0, as the third case shows, but not
// 11.
TEST_F(DialogTest, IsothermPensRangeCheckAndModified) {
    struct Case {
        int breite, breiteA, temp;
        bool accepted;
    } cases[] = {
        {0, 0, 0, false}, {11, 0, 0, false}, {1, 0, -20, true}, {10, 10, 12, true}, {1, 11, 0, false}};
    for (const Case& c : cases) {
        CLINIENBREITE d;
        d.m_Breite = c.breite;
        d.m_BreiteA = c.breiteA;
        d.m_TempA = c.temp;
        EXPECT_EQ(d.Validate().empty(), c.accepted) << c.breite << " " << c.breiteA;
    }
    // A refused value keeps the dialog open; the next OK with good values is taken.
    OkWith<CLINIENBREITE>([](CLINIENBREITE& d) { d.m_Breite = 0; });
    OkWith<CLINIENBREITE>([](CLINIENBREITE& d) {
        d.m_Breite = 3;
        d.m_TempA = 12;
    });
    p.doc.OnLinienbreiteIsothermen();
    // Shown twice for a single command: once for the refused width 0 and once for the accepted 3.
    EXPECT_EQ(runner.m_Shown.size(), 2u);
    EXPECT_EQ(g_breite_iso, 3);
    EXPECT_EQ(g_temp_isoA, 12);
    EXPECT_TRUE(p.doc.IsModified());
    EXPECT_TRUE(view.m_Hints.empty()); // isotherms hidden: nothing repainted
    g_breite_iso = 1;
    g_temp_isoA = 0;
}

// The dialog checks and carries values that it does not show. The command therefore needs a valid
// relative-humidity width in the globals to get past OK, and the stored 80 percent must survive
// it.
TEST_F(DialogTest, IsobarPensKeepHiddenValuesAndRefuseBadOnes) {
    g_prozent_relisoA = 80;
    g_breite_reliso = 1;
    OkWith<CLINIENBREITE_FEUCHTE>([](CLINIENBREITE_FEUCHTE& d) { d.m_DruckA = 3000; });
    p.doc.OnLinienbreiteIsobaren();
    EXPECT_EQ(g_druck_isobarenA, 3000);
    EXPECT_EQ(g_prozent_relisoA, 80);
    CLINIENBREITE_FEUCHTE d;
    // Both widths are made valid first, so that the pressure of 3001, one above the largest
    // accepted value, is the sole reason for the refusal.
    d.m_Breite = d.m_BreiteRel = 1;
    d.m_DruckA = 3001;
    EXPECT_FALSE(d.Validate().empty());
    d.m_DruckA = 0;
    d.m_BreiteRel = 0; // a stored hidden value out of range keeps the dialog open
    EXPECT_FALSE(d.Validate().empty());
    g_druck_isobarenA = 0;
    g_prozent_relisoA = 0;
}

// A reserved material refuses a pattern and leaves the project unmodified, while a project
// material takes it at once, with no OK needed. Setting all materials passes over the reserved
// ones.
TEST_F(DialogTest, PrintPatternsRefuseReservedMaterialsAndMarkModified) {
    p.Solid("Beton", 2.0);
    p.doc.EnsureSystemMaterialien();
    CFARBSCHRAFFDEF d(&p.doc);
    EXPECT_FALSE(d.SetMuster("**** ND ****", 2));
    EXPECT_FALSE(p.doc.IsModified());
    EXPECT_TRUE(d.SetMuster("Beton", 2));
    EXPECT_EQ(d.GetMuster("Beton"), 2);
    EXPECT_TRUE(p.doc.IsModified());
    d.SetAlle(1);
    EXPECT_EQ(d.GetMuster("Beton"), 1);
    EXPECT_EQ(d.GetMuster("**** ND ****"), 3); // the reserved materials keep white and black
}

// Edits stay in the dialog's own copy, where entry 8 is the ruler colour, until OK writes them to
// the globals. The last part applies the defaults and commits them, which also puts the two
// globals back for later tests.
TEST_F(DialogTest, ColoursCommitOnlyOnOk) {
    const COLORREF ruler = g_Farbe_lineal;
    runner.Push(IDCANCEL, [](CModelDialog& d) { dynamic_cast<CFARBEN&>(d).m_Farben[8] = 0x123456; });
    RunFarbenAendern();
    EXPECT_EQ(g_Farbe_lineal, ruler);
    OkWith<CFARBEN>([](CFARBEN& d) {
        d.m_Farben[8] = 0x123456;
        d.m_SchemaTemp = 1;
    });
    RunFarbenAendern();
    EXPECT_EQ(g_Farbe_lineal, 0x123456u);
    EXPECT_EQ(g_Farbe_temperaturfelder, 1);
    CFARBEN defaults;
    defaults.OnVoreinstellung();
    defaults.OnOK();
    EXPECT_EQ(g_Farbe_lineal, 0xB4FFFFu);
    EXPECT_EQ(g_Farbe_temperaturfelder, 0);
}

// The callback stands in for the font dialog: it edits the font it is given and returns whether
// the user confirmed. On false the new height is dropped along with everything else.
TEST_F(DialogTest, InscriptionFontCancelChangesNothing) {
    LOGFONT own = DefaultLogFont("Courier New");
    p.doc.m_Texte.AddText(0, 0, 0, 0, 0, 0, "A", 0, &own, 0, 0, 0.0, "");
    OnSchriftartBeschriftung(p.doc, [](LOGFONT& f) {
        f.lfHeight = -30;
        return false;
    });
    EXPECT_STREQ(p.doc.m_Texte.GetTextFont(0)->lfFaceName, "Courier New");
    EXPECT_FALSE(p.doc.IsModified());
    EXPECT_TRUE(view.m_Hints.empty());
    OnSchriftartBeschriftung(p.doc, [](LOGFONT& f) {
        f.lfHeight = -30;
        return true;
    });
    EXPECT_EQ(p.doc.m_Texte.GetTextFont(0)->lfHeight, -30);
    // The font offered for editing does not start from the text's own one, so a confirmed change
    // of height alone also turns "Courier New" into "Arial".
    EXPECT_STREQ(p.doc.m_Texte.GetTextFont(0)->lfFaceName, "Arial");
    EXPECT_TRUE(p.doc.IsModified());
    EXPECT_EQ(view.m_Hints, std::vector<long>{1});
    // The document holds a single text, so index 1 is past the end and is refused with an
    // exception.
    EXPECT_THROW(SetTextFont(p.doc, 1, own), CInvalidArgException);

    // Cleared so that the print font command has to set the flag by itself.
    p.doc.SetModifiedFlag(FALSE);
    OnSchriftartAusdruck(p.doc, [](LOGFONT& f) {
        f.lfWeight = 700;
        return true;
    });
    EXPECT_EQ(p.doc.m_pLogFontDrucken->lfWeight, 700);
    EXPECT_TRUE(p.doc.IsModified());
}

// With a step, equal limits are allowed; without one the maximum must be larger, so 20 to 20
// passes in the second case and fails in the sixth. The first flag limits the step to 0.01 to 100,
// which refuses 150; with it off, the step just has to be positive. Where there is no step its
// value is ignored, as the last case shows with 0.
TEST(Wertebereich, StepsAndRanges) {
    struct Case {
        bool d134, step;
        double mn, mx, s;
        bool ok;
    } cases[] = {
        {true, true, 0, 20, 5, true},      {true, true, 20, 20, 5, true},
        {true, true, 0, 20, 0.001, false}, {true, true, 0, 20, 150, false},
        {true, true, 21, 20, 5, false},    {true, false, 20, 20, 1, false},
        {false, true, 0, 2000, 0, false},  {false, true, 0, 2000, -100, false},
        {false, true, 0, 2000, 100, true}, {false, false, 0, 100, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckWertebereich(c.d134, c.step, c.mn, c.mx, c.s).empty(), c.ok)
            << c.mn << " " << c.mx << " " << c.s;
}

} // namespace
