// Turning and mirroring the section, and the region replacement.
#include "thermal/model/tests/grid_edit_fixture.h"

#include "thermal/model/Doc2.h"

namespace {

using V = std::vector<int>;

// Judges turns and mirrors by comparing whole states instead of single cells. The cell matrices
// are globals, so a state has to be copied out of them before the next step changes them.
class GridRotateTest : public GridEditTest {
protected:
    // The eight matrices the turns move, as far as a grid of this size reaches.
    struct Zustand {
        CGridLineArray spalten, zeilen;
        std::vector<double> werte;
        std::vector<std::vector<int>> texte;
        // EXPECT_EQ and EXPECT_NE on two snapshots rest on this member-wise comparison. A field
        // added to the struct is compared too, but tells nothing until Aufnahme fills it.
        bool operator==(const Zustand&) const = default;
    };
    // Reads a 12 x 12 window, larger than the 5 x 3 section and its turned 3 x 5 form, so that
    // values left behind outside the grid show up as a difference.
    Zustand Aufnahme() const {
        Zustand z{m_Doc.m_SpaltenKoord, m_Doc.m_ZeilenKoord, {}, {}};
        for (int r = 0; r < 12; ++r)
            for (int c = 0; c < 12; ++c)
                z.werte.insert(z.werte.end(),
                               {double(g_CellMaterial[r][c]), g_CellTemperature[r][c], g_CellHeatSource[r][c],
                                g_CellPressure[r][c], g_CellVapourFlow[r][c], g_CellCondensate[r][c],
                                g_CellMue[r][c], double(g_CellCavityKind[r][c])});
        for (int k = 0; k < m_Doc.m_Texte.GetSize(); ++k) {
            const CTEXT& t = *m_Doc.m_Texte.GetAt(k);
            // The label's string and name are not part of the snapshot, so the round trips do not
            // check them.
            z.texte.push_back({t.m_Spalte, t.m_Zeile, t.m_PosX, t.m_PosY, t.m_Farbe, t.m_LogFont.lfHeight});
        }
        return z;
    }
    // An uneven 5 x 3 section with distinct values in every moved matrix and two labels.
    void Section() {
        // The column widths 100, 150, 50, 400, 300 read differently from right to left, and so do
        // the row heights 50, 150, 400 from bottom to top. A mirrored line array therefore differs
        // from the original.
        SetLines(m_Doc.m_SpaltenKoord, {0, 100, 250, 300, 700, 1000});
        SetLines(m_Doc.m_ZeilenKoord, {0, 50, 200, 600});
        for (int r = 0; r < 12; ++r)
            for (int c = 0; c < 12; ++c) {
                const bool zelle = r < 3 && c < 5;
                // Gives 1 to 5, 11 to 15 and 21 to 25 in the three rows: no two cells agree, and
                // none has the 0 of the cells outside.
                g_CellMaterial[r][c] = zelle ? 1 + r * 10 + c : 0;
                g_CellTemperature[r][c] = zelle ? r + 0.1 * c : 0.0;
                g_CellHeatSource[r][c] = zelle ? 2 * r - c : 0.0;
                g_CellPressure[r][c] = zelle ? 1000 + r * 7 + c : 0.0;
                g_CellVapourFlow[r][c] = zelle ? 0.5 * c : 0.0;
                g_CellCondensate[r][c] = zelle ? -(r % 4) : 0.0;
                g_CellMue[r][c] = zelle ? 3 + c : 0.0;
                g_CellCavityKind[r][c] = zelle ? (r + c) % 3 : 0;
            }
        Label(0, 0, 50, 30, "eins");
        // The position lies inside the anchor cell: x 650 in column 3 (300 to 700), y 400 in row 2
        // (200 to 600).
        Label(3, 2, 650, 400, "zwei");
    }
};

TEST_F(GridRotateTest, TurningMovesColumnsIntoRows) {
    SetLines(m_Doc.m_SpaltenKoord, {0, 100, 200, 300});
    SetLines(m_Doc.m_ZeilenKoord, {0, 100, 200});
    const int mat[2][3] = {{1, 2, 3}, {4, 5, 6}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            g_CellMaterial[r][c] = mat[r][c];
    // Cell (r, c) goes to (2 - c, r): the 3 from (0, 2) lands in (0, 0), the 4 from (1, 0) in (2,
    // 1).
    m_Doc.ZellenDrehen();
    EXPECT_EQ((V{g_CellMaterial[0][0], g_CellMaterial[0][1], g_CellMaterial[1][0], g_CellMaterial[1][1],
                 g_CellMaterial[2][0], g_CellMaterial[2][1]}),
              (V{3, 6, 2, 5, 1, 4}));
    // The old positions outside the turned grid are cleared.
    EXPECT_EQ(g_CellMaterial[0][2], 0);
}

// The cell methods use the axis words the other way round from the Doc2 mirrors: here Horizontal
// swaps the columns, while Doc2::SpiegelnVertikal is the one that moves a label from column 0 to
// column 3.
TEST_F(GridRotateTest, MirrorsOfASingleRowOrColumnChangeNothing) {
    SetLines(m_Doc.m_SpaltenKoord, {0, 100, 300});
    SetLines(m_Doc.m_ZeilenKoord, {0, 100});
    g_CellMaterial[0][0] = 1;
    g_CellMaterial[0][1] = 2;
    m_Doc.ZellenSpiegelnVertikal();
    EXPECT_EQ(RowMaterials(), (V{1, 2}));
    m_Doc.ZellenSpiegelnHorizontal();
    EXPECT_EQ(RowMaterials(), (V{2, 1}));
    // With one column left, cell (0, 0) still holds the 2 that the previous mirror put there.
    SetLines(m_Doc.m_SpaltenKoord, {0, 100});
    m_Doc.ZellenSpiegelnHorizontal();
    EXPECT_EQ(g_CellMaterial[0][0], 2);
}

TEST_F(GridRotateTest, MirrorsMoveLabelAnchorsAndPositions) {
    SetLines(m_Doc.m_SpaltenKoord, {0, 100, 200, 300, 400});
    SetLines(m_Doc.m_ZeilenKoord, {0, 100, 200});
    Label(0, 0, 50, 30);
    // The section is 400 wide, so x 50 becomes 400 - 50 = 350, which lies in column 3; row and y
    // stay.
    Doc2::SpiegelnVertikal(&m_Doc);
    EXPECT_EQ((V{m_Doc.m_Texte.GetTextSpalte(0), m_Doc.m_Texte.GetTextZeile(0), m_Doc.m_Texte.GetTextPosX(0),
                 m_Doc.m_Texte.GetTextPosY(0)}),
              (V{3, 0, 350, 30}));
    // The second mirror undoes the first, so the next one starts from x 50, y 30 again and gives y
    // = 200 - 30 = 170 in row 1.
    Doc2::SpiegelnVertikal(&m_Doc);
    Doc2::SpiegelnHorizontal(&m_Doc);
    EXPECT_EQ((V{m_Doc.m_Texte.GetTextSpalte(0), m_Doc.m_Texte.GetTextZeile(0), m_Doc.m_Texte.GetTextPosX(0),
                 m_Doc.m_Texte.GetTextPosY(0)}),
              (V{0, 1, 50, 170}));
    // Everything else of the label stays.
    EXPECT_EQ(m_Doc.m_Texte.GetTextString(0), "t");
    EXPECT_EQ(m_Doc.m_Texte.GetTextFarbe(0), 0xFF0000);
    EXPECT_EQ(m_Doc.m_Texte.GetTextName(0), "Beton");
}

TEST_F(GridRotateTest, TurnsAndMirrorsComeBackToTheStart) {
    Section();
    const Zustand start = Aufnahme();
    using Schritt = void (*)(CKelDoc*);
    const std::vector<std::pair<const char*, std::vector<Schritt>>> folgen = {
        {"4 x 90", {Doc2::Drehen90, Doc2::Drehen90, Doc2::Drehen90, Doc2::Drehen90}},
        {"90 + 270", {Doc2::Drehen90, Doc2::Drehen270}},
        {"270 + 90", {Doc2::Drehen270, Doc2::Drehen90}},
        {"2 x 180", {Doc2::Drehen180, Doc2::Drehen180}},
        {"2 x horizontal", {Doc2::SpiegelnHorizontal, Doc2::SpiegelnHorizontal}},
        {"2 x vertikal", {Doc2::SpiegelnVertikal, Doc2::SpiegelnVertikal}},
    };
    for (const auto& [name, schritte] : folgen) {
        // Each state before the last step must differ from the start; otherwise steps that do
        // nothing would pass as a round trip.
        for (std::size_t k = 0; k + 1 < schritte.size(); ++k) {
            schritte[k](&m_Doc);
            EXPECT_NE(Aufnahme(), start) << name << " after step " << k;
        }
        schritte.back()(&m_Doc);
        EXPECT_EQ(Aufnahme(), start) << name;
    }
}

TEST_F(GridRotateTest, TurnBy270TakesTheUpperRightCornerToTheUpperLeft) {
    Section(); // 1000 wide, 600 high
    // Cell (0, 4) holds 1 + 0 * 10 + 4 = 5.
    const int ecke = g_CellMaterial[0][4];
    Doc2::Drehen270(&m_Doc);
    EXPECT_EQ(Lines(m_Doc.m_SpaltenKoord), (V{0, 50, 200, 600}));
    // The old column lines are taken from the right edge: 1000 - 700 = 300, 1000 - 300 = 700, and
    // so on.
    EXPECT_EQ(Lines(m_Doc.m_ZeilenKoord), (V{0, 300, 700, 750, 900, 1000}));
    EXPECT_EQ(g_CellMaterial[0][0], ecke);
    // (x, y) goes to (y, W - x).
    EXPECT_EQ((V{m_Doc.m_Texte.GetTextPosX(0), m_Doc.m_Texte.GetTextPosY(0)}), (V{30, 950}));
    EXPECT_EQ((V{m_Doc.m_Texte.GetTextSpalte(0), m_Doc.m_Texte.GetTextZeile(0)}), (V{0, 4}));
    EXPECT_EQ(g_CellMaterial[4][0], 1); // the label's anchor cell went along
}

// Covers replacing a connected region of one material by another and the thickness and cell that
// the call hands back. SetUp builds the upright case; the tests overwrite parts of it.
class RegionReplaceTest : public GridEditTest {
protected:
    // 12 columns and 24 rows of 1 mm; glass 7 in columns 5..8, rows 3..20; air 9 above and below.
    void SetUp() override {
        GridEditTest::SetUp();
        m_Doc.m_SpaltenKoord.RemoveAll();
        // Lines above 6 are shifted by 50, so column 6 reaches from 600 to 750 and a thickness
        // depends on which columns are counted.
        for (int k = 0; k <= 12; ++k)
            m_Doc.m_SpaltenKoord.AddSortiert(k * 100 + (k > 6 ? 50 : 0));
        m_Doc.m_SpaltenKoord.AddSortiert(kGridEndMarker);
        m_Doc.m_ZeilenKoord.RemoveAll();
        for (int k = 0; k <= 24; ++k)
            m_Doc.m_ZeilenKoord.AddSortiert(k * 100);
        m_Doc.m_ZeilenKoord.AddSortiert(kGridEndMarker);
        Material(1, 1, "Rahmen");
        Material(7, 1, "Glas");
        Material(8, 1, "Paneel");
        // Of the materials set up here only this one gets the 2; the results below treat it as
        // air.
        Material(9, 2, "Aussenluft");
        for (int r = 0; r < 24; ++r)
            for (int c = 0; c < 12; ++c)
                g_CellMaterial[r][c] = 1;
        // Fills 18 rows by 4 columns, the 72 cells the counts refer to. The air rows 2 and 21
        // touch the region directly.
        Fill(3, 20, 5, 8, 7);
        Fill(2, 2, 5, 8, 9);
        Fill(21, 21, 5, 8, 9);
    }
    // Both ends of each range are included, and nothing checks them against the matrix size.
    static void Fill(int r0, int r1, int c0, int c1, int m) {
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                g_CellMaterial[r][c] = m;
    }
    int Count(int m) const {
        int n = 0;
        for (int r = 0; r < 24; ++r)
            for (int c = 0; c < 12; ++c)
                n += g_CellMaterial[r][c] == m;
        return n;
    }
    // Start values no evaluated region gives, so an output left unwritten can be recognised.
    int spalte = -5, zeile = -5;
    double dicke = -1.0;
};

TEST_F(RegionReplaceTest, UprightGlassBetweenAirGetsThePanel) {
    EXPECT_EQ(m_Doc.MaterialBereichErsetzen(1, 7, 8, spalte, zeile, dicke), 1);
    EXPECT_EQ(Count(7), 0);
    EXPECT_EQ(Count(8), 4 * 18);
    EXPECT_DOUBLE_EQ(dicke,
                     (m_Doc.m_SpaltenKoord.GetKoordAt(9) - m_Doc.m_SpaltenKoord.GetKoordAt(5)) * 0.00001);
    // The middle of rows 3 and 20 in whole numbers: 23 / 2 = 11.
    EXPECT_EQ(zeile, 11);
    // Here the last column counts with its left line, 850, so the middle is 675, inside column 6.
    EXPECT_EQ(spalte, m_Doc.m_SpaltenKoord.FindeZelle(500 + (850 - 500) / 2));
    EXPECT_TRUE(Messages().empty());
}

// A glazing unit (two panes with gas and a spacer between them) becomes panel as a whole; a
// region stepped into the rebate keeps the frame cells that its bounding rectangle covers.
TEST_F(RegionReplaceTest, TheUnitIsReplacedButNotTheFrameBesideAStep) {
    Material(10, 1, "Gas");
    Fill(6, 17, 5, 8, 10);
    // The spacer has the frame's number 1, yet its 12 cells must be replaced too: 24 glass, 36 gas
    // and 12 spacer cells make the expected 72.
    Fill(6, 17, 5, 5, 1); // spacer
    EXPECT_EQ(m_Doc.MaterialBereichErsetzen(1, 7, 8, spalte, zeile, dicke), 1);
    EXPECT_EQ(Count(8), 4 * 18);

    Fill(3, 20, 5, 8, 7);
    // Unlike the spacer, these cells of number 1 have no glass below them in their columns.
    Fill(12, 20, 5, 6, 1); // the frame below the step
    Fill(21, 21, 5, 6, 1);
    EXPECT_EQ(m_Doc.MaterialBereichErsetzen(1, 7, 8, spalte, zeile, dicke), 1);
    EXPECT_EQ(Count(7), 0);
    EXPECT_EQ(Count(8), 4 * 9 + 2 * 9);
    EXPECT_EQ(g_CellMaterial[15][5], 1);
    // only the columns with air on both sides count
    EXPECT_DOUBLE_EQ(dicke, (m_Doc.m_SpaltenKoord.GetKoordAt(9) - m_Doc.m_SpaltenKoord.GetKoordAt(7)) * 0.00001);
}

TEST_F(RegionReplaceTest, RegionsThatCannotBeEvaluated) {
    // Old and new number are the same here, and the next call names a number no cell has; both
    // must leave the 72 glass cells alone.
    EXPECT_EQ(m_Doc.MaterialBereichErsetzen(1, 7, 7, spalte, zeile, dicke), 0);
    EXPECT_EQ(m_Doc.MaterialBereichErsetzen(1, 5, 8, spalte, zeile, dicke), 0);
    EXPECT_EQ(Count(7), 72);

    // Glass from row 0: replaced, 0 without a message.
    Fill(0, 2, 5, 8, 7);
    EXPECT_EQ(m_Doc.MaterialBereichErsetzen(1, 7, 8, spalte, zeile, dicke), 0);
    EXPECT_EQ(Count(7), 0);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(dicke, -1.0);
}

TEST_F(RegionReplaceTest, NoAirBelowOrAnUnknownMaterialThereGivesTheMessage) {
    for (const int unten : {1, 55}) { // a solid, a number the table does not hold
        // The previous pass left panel in these cells, so the glass has to be put back, and the
        // old message cleared, before each call.
        Fill(3, 20, 5, 8, 7);
        Fill(21, 21, 5, 8, unten);
        m_Host.clear();
        EXPECT_EQ(m_Doc.MaterialBereichErsetzen(1, 7, 8, spalte, zeile, dicke), 0) << unten;
        EXPECT_EQ(Messages(), std::vector<std::string>{"EINE Zelle mit Glas auswählen."}) << unten;
        EXPECT_EQ(Count(8), 72) << unten; // the cells stay replaced
    }
}

TEST_F(RegionReplaceTest, FlatRegionNeedsAirOnItsRight) {
    // Removes the upright glass and its air, so that only the flat region remains.
    for (int r = 0; r < 24; ++r)
        for (int c = 0; c < 12; ++c)
            g_CellMaterial[r][c] = 1;
    Fill(4, 6, 2, 9, 7);   // rows 4..6, columns 2..9
    Fill(5, 6, 10, 10, 9); // air right of rows 5 and 6
    // With 2 as the first argument the thickness runs across rows: only rows 5 and 6 have air on
    // the right, so 700 - 500 = 200 counts. The frame on the left does not matter.
    EXPECT_EQ(m_Doc.MaterialBereichErsetzen(2, 7, 8, spalte, zeile, dicke), 1);
    EXPECT_EQ(Count(8), 3 * 8);
    EXPECT_DOUBLE_EQ(dicke, 200 * 0.00001);
    EXPECT_EQ(spalte, (2 + 9) / 2);
    EXPECT_EQ(zeile, m_Doc.m_ZeilenKoord.FindeZelle(500 + (600 - 500) / 2));

    // Touching the left border: replaced, 0 without a message.
    Fill(4, 6, 0, 9, 7);
    EXPECT_EQ(m_Doc.MaterialBereichErsetzen(2, 7, 8, spalte, zeile, dicke), 0);
    EXPECT_EQ(Count(7), 0);
    EXPECT_TRUE(Messages().empty());
}

} // namespace
