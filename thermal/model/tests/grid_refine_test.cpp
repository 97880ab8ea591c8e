// Splitting, automatic refinement, the minimal grid and the cleaning of narrow columns and rows.
#include "thermal/model/tests/grid_edit_fixture.h"

#include <cmath>

#include "thermal/model/tests/support/file_members.h"

namespace {

using V = std::vector<int>;

class GridRefineTest : public GridEditTest {
protected:
    void SplitDialog(int knopf, double anfang, double ende) {
        m_Dialoge.Push(IDOK, [=](CModelDialog& d) {
            auto& s = static_cast<CSPALTESPLITTEN&>(d);
            s.m_Button = knopf;
            s.m_Links = anfang;
            s.m_Rechts = ende;
        });
    }
    // Columns of the given materials in one row of 1 mm each, rows {0, 100}.
    void MaterialColumns(const V& materialien, int zeilen = 1) {
        m_Doc.m_SpaltenKoord.RemoveAll();
        for (int k = 0; k <= static_cast<int>(materialien.size()); ++k)
            m_Doc.m_SpaltenKoord.AddSortiert(k * 100);
        m_Doc.m_SpaltenKoord.AddSortiert(kGridEndMarker);
        m_Doc.m_ZeilenKoord.RemoveAll();
        for (int k = 0; k <= zeilen; ++k)
            m_Doc.m_ZeilenKoord.AddSortiert(k * 100);
        m_Doc.m_ZeilenKoord.AddSortiert(kGridEndMarker);
        for (int r = 0; r < zeilen; ++r)
            for (int c = 0; c < static_cast<int>(materialien.size()); ++c) {
                g_CellMaterial[r][c] = materialien[static_cast<size_t>(c)];
                g_CellTemperature[r][c] = 10.0 * c;
            }
    }
};

TEST_F(GridRefineTest, SplitPositionsFollowTheDialog) {
    struct Fall {
        int knopf;
        double links, rechts;
        V linien;
    };
    const Fall faelle[] = {
        {203, 0.0, 0.0, {0, 500, 1000}}, // Mitte
        {204, 2.5, 0.0, {0, 250, 1000}}, // links
        {205, 0.0, 2.5, {0, 750, 1000}}, // rechts
        {204, 12.0, 0.0, {0, 1000}},     // not below the width
        {204, 10.0, 0.0, {0, 1000}},     // exactly the width
        {204, 0.0, 0.0, {0, 1000}},      // zero would land on the column's own line
        {205, 0.0, -2.0, {0, 1000}},     // negative would land outside the column
        {204, -3.0, 0.0, {0, 1000}},
    };
    SetLines(m_Doc.m_ZeilenKoord, {0, 100});
    for (const Fall& f : faelle) {
        SetLines(m_Doc.m_SpaltenKoord, {0, 1000});
        g_CellMaterial[0][0] = 4;
        g_CellMaterial[0][1] = 0;
        m_Doc.SetModifiedFlag(FALSE);
        m_Doc.m_SelSpalten.RemoveAll();
        m_Doc.m_SelZeilen.RemoveAll();
        Select(0, 0);
        SplitDialog(f.knopf, f.links, f.rechts);
        std::vector<int32_t> neu;
        m_Doc.SpalteSplitten(0, neu);
        EXPECT_EQ(Lines(m_Doc.m_SpaltenKoord), f.linien) << f.knopf << " " << f.links << " " << f.rechts;
        const bool geteilt = f.linien.size() == 3;
        EXPECT_EQ(neu.size(), geteilt ? 1u : 0u);
        EXPECT_EQ(m_Doc.IsModified(), geteilt);
        EXPECT_EQ(RowMaterials(), geteilt ? (V{4, 4}) : (V{4}));
    }
}

TEST_F(GridRefineTest, SplittingTwoColumnsFindsTheSecondOneMovedAndMovesLabels) {
    SetLines(m_Doc.m_SpaltenKoord, {0, 100, 300, 400, 800, 900});
    SetLines(m_Doc.m_ZeilenKoord, {0, 100});
    for (int c = 0; c < 5; ++c)
        g_CellMaterial[0][c] = c + 1;
    g_CellPressure[0][3] = 900.0;
    Label(1, 0, 150, 50, "im geteilten");
    Label(2, 0, 350, 50, "rechts davon");
    Label(4, 0, 850, 50, "ganz rechts");
    g_firstColumn = 1;
    Select(2, 0); // grid column 3
    Select(0, 0); // grid column 1
    CZkwRecorderFake editor;
    g_pZkwEditor = &editor;
    g_bZkwEditorOffen = 1;
    SplitDialog(203, 0, 0);
    std::vector<int32_t> neu;
    m_Doc.SpalteSplitten(1, neu);
    EXPECT_EQ(neu, (std::vector<int32_t>{200, 600}));
    EXPECT_EQ(Lines(m_Doc.m_SpaltenKoord), (V{0, 100, 200, 300, 400, 600, 800, 900}));
    EXPECT_EQ(RowMaterials(), (V{1, 2, 2, 3, 4, 4, 5}));
    EXPECT_EQ(g_CellPressure[0][5], 900.0);
    EXPECT_EQ(m_Doc.m_Texte.GetTextSpalte(0), 1);
    EXPECT_EQ(m_Doc.m_Texte.GetTextSpalte(1), 3);
    EXPECT_EQ(m_Doc.m_Texte.GetTextSpalte(2), 6);
    EXPECT_EQ(editor.m_Renumbers, (std::vector<CZkwRecorderFake::Renumber>{{1, 1, 1}, {4, 1, 1}}));
    EXPECT_EQ(m_View.m_Hints, std::vector<long>{2});
    // The selection itself is left as it was.
    EXPECT_EQ(m_Doc.m_SelSpalten.Values(), (std::vector<uint16_t>{2, 0}));
}

TEST_F(GridRefineTest, RowSplitMeasuresFromTheLowerLineAndNeedsASelection) {
    std::vector<int32_t> neu;
    m_Doc.ZeileSplitten(0, neu);
    EXPECT_EQ(m_Host.callsOf("beep").size(), 1u);
    EXPECT_TRUE(m_Dialoge.m_Shown.empty());

    SetLines(m_Doc.m_ZeilenKoord, {0, 1000});
    Select(0, 0);
    m_Dialoge.Push(IDOK, [](CModelDialog& d) {
        auto& s = static_cast<CZEILESPLITTEN&>(d);
        s.m_Button = 205;
        s.m_Unten = 1.5;
    });
    m_Doc.ZeileSplitten(0, neu);
    EXPECT_EQ(Lines(m_Doc.m_ZeilenKoord), (V{0, 850, 1000}));
    EXPECT_TRUE(m_View.m_Hints.empty());
}

TEST_F(GridRefineTest, PiecesOfASizeCutAndHalveTheRest) {
    SetLines(m_Doc.m_SpaltenKoord, {0, 100});
    SetLines(m_Doc.m_ZeilenKoord, {0, 1000});
    m_Doc.AutosplittenZeilen(3, 0, 1000, 1);
    EXPECT_EQ(Lines(m_Doc.m_ZeilenKoord), (V{0, 300, 600, 800, 1000}));
}

TEST_F(GridRefineTest, ShareOfTheLargestCellCountSpreadsLinesEvenly) {
    SetLines(m_Doc.m_ZeilenKoord, {0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000});
    m_Doc.AutosplittenZeilen(15, 0, 1000, 0);
    EXPECT_EQ(m_Doc.m_ZeilenKoord.GetZellenAnzahl(), 10 + 120);
    for (int p = 8; p < 1000; p += 8)
        EXPECT_TRUE(m_Doc.m_ZeilenKoord.IstKoord(p)) << p;
    // Already above the share: nothing.
    m_Doc.AutosplittenZeilen(1, 0, 1000, 0);
    EXPECT_EQ(m_Doc.m_ZeilenKoord.GetZellenAnzahl(), 130);
}

TEST_F(GridRefineTest, HalvingAgainstTheProjectSizeAndTheRangeChoices) {
    SetLines(m_Doc.m_SpaltenKoord, {0, 12000});
    SetLines(m_Doc.m_ZeilenKoord, {0, 8000});
    m_Doc.Autosplitten(50, 0, 2); // 120 x 80 mm: limit 2 mm
    for (const CGridLineArray* a : {&m_Doc.m_SpaltenKoord, &m_Doc.m_ZeilenKoord})
        for (int k = 0; k < a->GetZellenAnzahl(); ++k)
            EXPECT_LE(static_cast<int>(a->GetAbstandMM(k, k + 1) + 0.5), 2);
    EXPECT_EQ(m_Doc.m_SpaltenKoord.GetZellenAnzahl(), 64);
    EXPECT_EQ(m_Doc.m_ZeilenKoord.GetZellenAnzahl(), 64);
    EXPECT_EQ(m_View.m_Hints, std::vector<long>{0});
    EXPECT_FALSE(m_Doc.IsModified());

    // Only the selected range is refined.
    SetLines(m_Doc.m_SpaltenKoord, {0, 1000, 2000, 3000});
    SetLines(m_Doc.m_ZeilenKoord, {0, 1000});
    m_Doc.m_MarkierRechteck.SetAnfang(1, 0);
    m_Doc.m_MarkierRechteck.SetEnde(2, 1);
    m_Doc.Autosplitten(5, 1, 1);
    EXPECT_EQ(Lines(m_Doc.m_SpaltenKoord), (V{0, 1000, 1500, 2000, 3000}));

    const CGridLineArray vorher = m_Doc.m_SpaltenKoord;
    m_Doc.Autosplitten(5, 2, 1);
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"Fehler bei CKelDoc::Autosplitten(int prozent,int auswahl)"});
    EXPECT_EQ(m_Doc.m_SpaltenKoord, vorher);
    EXPECT_EQ(m_View.m_Hints.size(), 2u);
}

TEST_F(GridRefineTest, RefinementStopsAtTheCellLimit) {
    SetLines(m_Doc.m_ZeilenKoord, {0, 100000});
    m_Doc.AutosplittenZeilen(1000, 0, 100000, 2); // 1 mm: more than 999 cells would be needed
    EXPECT_EQ(m_Doc.m_ZeilenKoord.GetZellenAnzahl(), 999);
    SetLines(m_Doc.m_ZeilenKoord, {0, 100000});
    m_Doc.AutosplittenZeilen(1, 0, 100000, 1);
    EXPECT_EQ(m_Doc.m_ZeilenKoord.GetZellenAnzahl(), 999);
}

TEST_F(GridRefineTest, MinimalGridMergesEqualNeighboursOnly) {
    MaterialColumns({1, 1, 2, 2, 1}, 2);
    // What lies past the last row and column is no cell and must not decide or be copied.
    for (int c = 0; c <= 5; ++c)
        g_CellMaterial[2][c] = 90 + c;
    for (int r = 0; r <= 2; ++r)
        g_CellMaterial[r][5] = 77;
    Label(3, 1, 350, 50);
    Label(0, 0, 10, 10);
    CZkwRecorderFake editor;
    g_pZkwEditor = &editor;
    g_bZkwEditorOffen = 1;
    g_fileMemberCalls = {};
    g_showLabels = 0;
    m_Doc.Minimalgitter();
    EXPECT_EQ(g_fileMemberCalls.savedPaths.size(), 1u);
    EXPECT_EQ(Lines(m_Doc.m_SpaltenKoord), (V{0, 200, 400, 500}));
    EXPECT_EQ(RowMaterials(0), (V{1, 2, 1}));
    EXPECT_EQ(RowMaterials(1), (V{0, 0, 0})); // merged into row 0 and emptied
    // A merged column keeps its left part's temperature; the freed columns are empty.
    EXPECT_EQ(g_CellTemperature[0][1], 20.0);
    EXPECT_EQ((V{g_CellMaterial[0][3], g_CellMaterial[0][4], g_CellMaterial[1][3]}), (V{0, 0, 0}));
    // The two equal rows merge too.
    EXPECT_EQ(Lines(m_Doc.m_ZeilenKoord), (V{0, 200}));
    EXPECT_EQ(m_Doc.m_Texte.GetTextSpalte(0), 1);
    EXPECT_EQ(m_Doc.m_Texte.GetTextZeile(0), 0);
    EXPECT_EQ(m_Doc.m_Texte.GetTextSpalte(1), 0);
    EXPECT_EQ(editor.m_Renumbers, (std::vector<CZkwRecorderFake::Renumber>{{3, 1, 0}, {1, 1, 0}, {1, 0, 0}}));
    EXPECT_EQ(m_View.m_Hints, std::vector<long>{4});
    EXPECT_TRUE(m_Doc.IsModified());

    // Nothing to merge; labels shown: hint 1. No snapshot while they are suppressed.
    g_showLabels = 1;
    g_bKeinUndo = 1;
    m_Doc.Minimalgitter();
    g_bKeinUndo = 0;
    EXPECT_EQ(g_fileMemberCalls.savedPaths.size(), 1u);
    EXPECT_EQ(Lines(m_Doc.m_SpaltenKoord), (V{0, 200, 400, 500}));
    EXPECT_EQ(m_View.m_Hints.back(), 1);
    g_showLabels = 0;
}

TEST_F(GridRefineTest, CleaningGivesNarrowColumnsTheBetterMatchingNeighbour) {
    // Column 1 (0.5 mm) equals its right neighbour in both rows, its left one in one row.
    SetLines(m_Doc.m_SpaltenKoord, {0, 100, 150, 250, 300});
    SetLines(m_Doc.m_ZeilenKoord, {0, 100, 200});
    const int mat[2][4] = {{1, 1, 2, 3}, {2, 1, 1, 1}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c) {
            g_CellMaterial[r][c] = mat[r][c];
            g_CellTemperature[r][c] = c;
        }
    g_CellMaterial[0][1] = 2; // row 0: left 1, self 2, right 2
    // Past the last column: equal to the last column's cells, which must not count.
    g_CellMaterial[0][4] = 3;
    g_CellMaterial[1][4] = 1;

    m_Dialoge.Push(IDCANCEL);
    g_fileMemberCalls = {};
    m_Doc.GitterBereinigen();
    EXPECT_TRUE(g_fileMemberCalls.savedPaths.empty());

    m_Dialoge.Push(IDOK, [](CModelDialog& d) {
        auto& m = static_cast<CMINIMALGITTER&>(d);
        m.m_Spaltenbreite = 1.0;
        m.m_Zeilenhoehe = 0.5;
    });
    m_Doc.GitterBereinigen();
    EXPECT_EQ(g_fileMemberCalls.savedPaths.size(), 1u);
    // Column 1: L = 1 (row 1), R = 2: takes the right neighbour. Column 3 (0.5 mm): L = 1
    // (row 1), no right neighbour: takes the left one.
    EXPECT_EQ(RowMaterials(0), (V{1, 2, 2, 2}));
    EXPECT_EQ(RowMaterials(1), (V{2, 1, 1, 1}));
    EXPECT_EQ(g_CellTemperature[0][1], 2.0);
    EXPECT_EQ(g_CellTemperature[0][3], 2.0);
    EXPECT_EQ(Lines(m_Doc.m_SpaltenKoord), (V{0, 100, 150, 250, 300}));
    EXPECT_EQ(m_View.m_Hints, std::vector<long>{1});
}

} // namespace
