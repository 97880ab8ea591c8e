// The decimal-comma reader, the status window and the check of the marked point.
#include "thermal/model/tests/grid_edit_fixture.h"

#include "thermal/model/EditUtilities.h"

namespace {

// The comma is read as a decimal point and reading stops at the first character that does not fit,
// so "1.234,5" ends at its second separator and gives 1.23. Rounding goes away from zero, as
// -0,005 to -0.01 shows, and text without a number gives 0.
TEST(ParseDecimalComma, ReadsAsAtofAndRoundsToTwoDecimals) {
    const struct {
        const char* text;
        double wert;
    } faelle[] = {
        {"12,345", 12.35}, {"-0,005", -0.01}, {"1.234,5", 1.23}, {"keine Zahl", 0.0}, {"", 0.0},
        {"  7,5mm", 7.5},  {"3", 3.0},        {"1,5e2", 150.0},  {",25", 0.25},       {"-,", 0.0},
    };
    for (const auto& f : faelle)
        EXPECT_DOUBLE_EQ(ParseDecimalComma(f.text), f.wert) << f.text;
}

TEST(ShowStatusFenster, MakesTheWindowOnceAndShowsItAgainByItsHandle) {
    CHeadlessStatusFensterHost host;
    SetStatusFensterHost(&host);
    // The argument is either the number of a text or the handle of a window made earlier. 4
    // creates a window here, while passing h below shows the same one a second time.
    const StatusFensterHandle h = ShowStatusFenster(4);
    ASSERT_EQ(host.m_Fenster.size(), 1u);
    const auto& f = host.m_Fenster[0];
    EXPECT_EQ(f.text, "\nLese DXF-Datei...");
    EXPECT_EQ((std::vector<int>{f.x, f.y, f.breite, f.hoehe}), (std::vector<int>{300, 300, 250, 50}));
    EXPECT_EQ(f.style, 0x80880001u);
    EXPECT_EQ(ShowStatusFenster(h), h);
    EXPECT_EQ(host.m_Fenster.size(), 1u);
    EXPECT_EQ(host.m_Fenster[0].gezeigt, 2);
    EXPECT_EQ(host.Find(ShowStatusFenster(7))->text, "\nLese einzufuegendes Objekt...");
    // The host is a local object, so the pointer to it is withdrawn before it goes.
    SetStatusFensterHost(nullptr);
}

class MarkedPointTest : public GridEditTest {
protected:
    void SetUp() override {
        GridEditTest::SetUp();
        SetLines(m_Doc.m_SpaltenKoord, {0, 100, 200});
        SetLines(m_Doc.m_ZeilenKoord, {0, 100, 200, 300, 400, 500});
        Material(1, 1, "Beton");
        Material(2, 2, "Innenluft");
        Material(3, 3, "Hohlraum");
        // Column 0 from the top: air, cavity, concrete, concrete, unknown number.
        const int spalte[] = {2, 3, 1, 1, 44};
        for (int r = 0; r < 5; ++r)
            g_CellMaterial[r][0] = spalte[r];
    }
};

// The marked cell must be a solid; from there the column is searched up and down for ambient air.
// For row 2 with air in row 4 the search passes the cavity above and the concrete below and
// succeeds.
TEST_F(MarkedPointTest, NeedsASolidWithAmbientAirAboveAndBelow) {
    const struct {
        int zeile;
        int unten; // material of row 4
        int ergebnis;
        const char* meldung;
    } faelle[] = {
        {2, 44, 0, "Unterhalb des markierten Punktes ist keine Umgebungsluft vorhanden!"},
        {3, 2, 1, nullptr},
        {2, 2, 1, nullptr}, // the concrete and cavity between do not stop the search
        {0, 2, 0, "Markierter Punkt ist kein Feststoff!"},
        {4, 44, 0, "Markierter Punkt ist kein Feststoff!"}, // a number the table does not hold
        {1, 2, 0, "Markierter Punkt ist kein Feststoff!"},
    };
    for (const auto& f : faelle) {
        g_CellMaterial[4][0] = f.unten;
        // Drops the messages of the previous case, so that a success can be checked as no message
        // at all.
        m_Host.clear();
        // The column comes first here, unlike in the matrix index.
        EXPECT_EQ(m_Doc.CheckMarkierterPunkt(0, f.zeile), f.ergebnis) << f.zeile;
        EXPECT_EQ(Messages(), f.meldung ? std::vector<std::string>{f.meldung} : std::vector<std::string>{})
            << f.zeile;
    }
    // A solid in row 0 has no air above.
    g_CellMaterial[0][1] = 1;
    g_CellMaterial[1][1] = 2;
    m_Host.clear();
    EXPECT_EQ(m_Doc.CheckMarkierterPunkt(1, 0), 0);
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"Oberhalb des markierten Punktes ist keine Umgebungsluft vorhanden!"});
}

} // namespace
