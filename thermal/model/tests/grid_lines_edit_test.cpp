// Inserting, deleting and resizing columns and rows with their cells, labels and CAD lines.
#include "thermal/model/tests/grid_edit_fixture.h"

#include "thermal/model/Doc2.h"
#include "thermal/model/tests/support/file_members.h"

namespace {

using V = std::vector<int>;

// The two columns differ in width, material and temperature, so a test can tell from the values
// alone which column moved, was split or went away.
class GridLinesEditTest : public GridEditTest {
protected:
    // Columns {0, 100, 300}: column 0 material 1, column 1 material 2, two rows.
    void SetUp() override {
        // The base creates the document and attaches the view, so it has to run before the lines
        // and cells are filled in.
        GridEditTest::SetUp();
        SetLines(m_Doc.m_SpaltenKoord, {0, 100, 300});
        SetLines(m_Doc.m_ZeilenKoord, {0, 100, 200});
        for (int r = 0; r < 2; ++r) {
            g_CellMaterial[r][0] = 1;
            g_CellMaterial[r][1] = 2;
            // Only column 1 gets a temperature. Finding 7.5 at index 2 shows a shift to the right,
            // at index 0 a shift to the left.
            g_CellTemperature[r][1] = 7.5;
        }
        // The CAD table is global, so it is emptied first. The one line added serves as a witness:
        // edits that move or remove grid lines empty the table.
        g_CadAnzahl = 0;
        CadLinieAnhaengen({0, 0, 300, 0});
    }
    int LabelColumn(int k) const { return m_Doc.m_Texte.GetTextSpalte(k); }
};

// The return value is the index of the cell the new line falls in, not a success flag: 50 lies in
// column 0 (0 to 100), and 150 further down lies in row 1 (100 to 200).
TEST_F(GridLinesEditTest, InsertingALineSplitsTheColumnAndBothPartsKeepItsCells) {
    g_CellPressure[0][0] = 1234.0;
    EXPECT_EQ(m_Doc.SpaltenlinieEinfuegen(50), 0);
    EXPECT_EQ(Lines(m_Doc.m_SpaltenKoord), (V{0, 50, 100, 300}));
    EXPECT_EQ(RowMaterials(), (V{1, 1, 2}));
    // The pressure set in column 0 turns up in the new column 1 too, so a split copies more than
    // the material. The old column 1, with its 7.5, is now column 2.
    EXPECT_EQ(g_CellPressure[0][1], 1234.0);
    EXPECT_EQ(g_CellTemperature[1][2], 7.5);

    // The row twin: the new row below the line copies the row above it.
    g_CellMaterial[1][0] = 5;
    EXPECT_EQ(m_Doc.ZeilenlinieEinfuegen(150), 1);
    EXPECT_EQ(Lines(m_Doc.m_ZeilenKoord), (V{0, 100, 150, 200}));
    EXPECT_EQ(ColumnMaterials(0), (V{1, 5, 5}));
    // Inserting a line does not mark the document as changed; a command built on it has to set the
    // flag itself.
    EXPECT_FALSE(m_Doc.IsModified());
}

// The new column goes in at the left line of the selected one. With 0.5 mm, or 50 units, it spans
// 100 to 150, and the old column 100 to 300 becomes 150 to 350 with its width kept.
TEST_F(GridLinesEditTest, InsertedColumnIsEmptyAndTheSelectedOneMovesRight) {
    Label(0, 0);
    Label(1, 1);
    Select(1, 0);
    m_Dialoge.Push(IDOK, [](CModelDialog& d) { static_cast<CSPALTEEINFUEGEN&>(d).m_Breite = 0.5; });
    m_Doc.SpalteEinfuegen();
    EXPECT_EQ(m_Dialoge.m_Shown, (V{142}));
    EXPECT_EQ(Lines(m_Doc.m_SpaltenKoord), (V{0, 100, 150, 350}));
    EXPECT_EQ(RowMaterials(1), (V{1, 0, 2}));
    EXPECT_EQ(g_CellTemperature[0][1], 0.0);
    EXPECT_EQ(g_CellTemperature[0][2], 7.5);
    // The label in column 0 lies left of the insertion and stays; the one in the selected column
    // moves along with its cells.
    EXPECT_EQ(LabelColumn(0), 0);
    EXPECT_EQ(LabelColumn(1), 2);
    // The command ends with the first cell selected, not with the column that was selected before.
    EXPECT_EQ(m_Doc.m_SelSpalten.Values(), std::vector<uint16_t>{0});
    EXPECT_EQ(m_Doc.m_SelZeilen.Values(), std::vector<uint16_t>{0});
    EXPECT_TRUE(m_Doc.IsModified());
    EXPECT_EQ(m_View.m_Hints, std::vector<long>{1});
}

// The selection is out of order and names column 2 twice, in different rows. Duplicates must count
// once: a fourth insertion would end the grid at 900 and put the label in column 8.
TEST_F(GridLinesEditTest, ThreeAdjacentSelectedColumnsGetThreeNewColumns) {
    SetLines(m_Doc.m_SpaltenKoord, {0, 100, 200, 300, 400, 500});
    Label(4, 0);
    Select(1, 0);
    Select(3, 0);
    Select(2, 1);
    Select(2, 0);
    // Accepted without changing a field; the new columns come out 1 mm wide, so three of them move
    // the last line from 500 to 800.
    m_Dialoge.Push(IDOK);
    EXPECT_EQ(Doc2::InsertSpalten(&m_Doc), 1);
    EXPECT_EQ(Lines(m_Doc.m_SpaltenKoord), (V{0, 100, 200, 300, 400, 500, 600, 700, 800}));
    EXPECT_EQ(LabelColumn(0), 7);
}

// Without a selection the command gives up before it opens a dialog, which is why the list of
// shown dialogs stays empty.
TEST_F(GridLinesEditTest, InsertWithoutSelectionOrWithCancelChangesNothing) {
    EXPECT_EQ(Doc2::InsertSpalten(&m_Doc), 0);
    EXPECT_TRUE(m_Dialoge.m_Shown.empty());
    Select(1, 0);
    m_Dialoge.Push(IDCANCEL);
    m_Doc.ZeileEinfuegen();
    EXPECT_EQ(Lines(m_Doc.m_ZeilenKoord), (V{0, 100, 200}));
    // Counted over both calls: the refused command and the cancelled one make a single beep
    // between them.
    EXPECT_EQ(m_Host.callsOf("beep").size(), 1u);
}

// 1000 lines and the end marker fill the array's 1001 entries, which makes 999 cells. The command
// still runs to its end and returns 1, so its result does not tell whether a column was added.
TEST_F(GridLinesEditTest, AtTheCellLimitNothingIsInsertedButTheFirstCellIsSelected) {
    m_Doc.m_SpaltenKoord.RemoveAll();
    for (int k = 0; k <= 999; ++k)
        m_Doc.m_SpaltenKoord.AddSortiert(k * 10);
    m_Doc.m_SpaltenKoord.AddSortiert(kGridEndMarker);
    ASSERT_EQ(m_Doc.m_SpaltenKoord.GetZellenAnzahl(), 999);
    const CGridLineArray vorher = m_Doc.m_SpaltenKoord;
    Label(5, 0);
    Select(5, 1);
    m_Dialoge.Push(IDOK);
    EXPECT_EQ(Doc2::InsertSpalten(&m_Doc), 1);
    EXPECT_EQ(m_Doc.m_SpaltenKoord, vorher);
    // The label must not move when no column was inserted, or it would point at the wrong cell.
    EXPECT_EQ(LabelColumn(0), 5);
    EXPECT_EQ(m_Doc.m_SelSpalten.Values(), std::vector<uint16_t>{0});
    EXPECT_EQ(m_Doc.m_SelZeilen.Values(), std::vector<uint16_t>{0});
    // The line insertion at the limit changes nothing either.
    EXPECT_EQ(m_Doc.SpaltenlinieEinfuegen(15), 1);
    EXPECT_EQ(m_Doc.m_SpaltenKoord, vorher);
}

// Column 0 is 100 wide, so the line at 300 moves to 200 and the remaining column keeps its width
// of 200. Labels a and b go with the deleted column, while c moves from column 1 to column 0.
TEST_F(GridLinesEditTest, DeletingAColumnRemovesItsLabelsAndMovesTheRest) {
    Label(0, 0, 10, 10, "a");
    Label(0, 1, 20, 20, "b"); // follows a deleted label: examined too
    Label(1, 0, 250, 30, "c");
    // The call record is global; clearing it here makes the count below cover this command alone.
    g_fileMemberCalls = {};
    Select(0, 1);
    m_Doc.SpaltenLoeschen();
    EXPECT_EQ(g_fileMemberCalls.savedPaths.size(), 1u); // its own snapshot
    EXPECT_EQ(Lines(m_Doc.m_SpaltenKoord), (V{0, 200}));
    EXPECT_EQ(RowMaterials(1), (V{2}));
    EXPECT_EQ(g_CellTemperature[0][0], 7.5);
    // The vacated column holds nothing.
    EXPECT_EQ(g_CellMaterial[0][1], 0);
    ASSERT_EQ(m_Doc.m_Texte.GetSize(), 1);
    EXPECT_EQ(m_Doc.m_Texte.GetTextString(0), "c");
    EXPECT_EQ(LabelColumn(0), 0);
    EXPECT_EQ(m_Doc.m_Texte.GetTextPosX(0), 250); // positions stay
    // CAD lines hold absolute coordinates, which no longer fit once a grid line is removed, so the
    // table is emptied.
    EXPECT_EQ(g_CadAnzahl, 0);
    EXPECT_TRUE(m_Doc.m_SelSpalten.Values().empty());
    EXPECT_TRUE(m_Doc.m_SelZeilen.Values().empty());
    EXPECT_TRUE(m_Doc.IsModified());
}

// Grid row 2 runs from 200 to 400. Deleting it pulls the line at 500 down to 300, and material 12
// is the one that disappears.
TEST_F(GridLinesEditTest, DeletionInAScrolledViewTakesTheVisibleIndex) {
    SetLines(m_Doc.m_ZeilenKoord, {0, 100, 200, 400, 500});
    for (int r = 0; r < 4; ++r)
        g_CellMaterial[r][0] = 10 + r;
    g_firstRow = 2;
    Select(0, 0); // the first visible row is grid row 2
    m_Doc.ZeilenLoeschen();
    EXPECT_EQ(Lines(m_Doc.m_ZeilenKoord), (V{0, 100, 200, 300}));
    EXPECT_EQ(ColumnMaterials(0), (V{10, 11, 13}));

    // Callers that know grid indices delete those, whatever the scroll origin.
    Doc2::DeleteGridRows(&m_Doc, {0, 0});
    // The origin is still 2, yet grid row 0 goes, as material 10 shows. The two zeros take only
    // one row.
    EXPECT_EQ(Lines(m_Doc.m_ZeilenKoord), (V{0, 100, 200}));
    EXPECT_EQ(ColumnMaterials(0), (V{11, 13}));
}

// One beep for each of the three commands, and no snapshot saved: an empty selection is refused
// before any undo state is written.
TEST_F(GridLinesEditTest, DeleteCommandsWithoutSelectionOnlyBeep) {
    g_fileMemberCalls = {};
    m_Doc.SpaltenLoeschen();
    m_Doc.ZeilenLoeschen();
    m_Doc.SpaltenbreiteAendern();
    EXPECT_EQ(m_Host.callsOf("beep").size(), 3u);
    EXPECT_TRUE(g_fileMemberCalls.savedPaths.empty());
    EXPECT_EQ(Lines(m_Doc.m_SpaltenKoord), (V{0, 100, 300}));
}

// The size given is the new width, not a difference. Setting column 0 from 100 to 200 adds 100 to
// the lines after it, so 300 becomes 400; lines before the column stay.
TEST_F(GridLinesEditTest, ChangingAWidthMovesTheFollowingLines) {
    struct Fall {
        int spalte;
        double mm;
        V linien;
        bool cadBleibt;
    };
    const Fall faelle[] = {
        {0, 2.0, {0, 200, 400}, false}, // wider: everything right of it moves
        {0, 1.0, {0, 100, 300}, true},  // unchanged: the CAD lines stay
        {1, 0.5, {0, 100, 150}, false}, // narrower
        {0, 0.5, {0, 50, 250}, false},
    };
    // Lines and CAD table are rebuilt for each case, but the cells are not, so the material check
    // after the loop covers all four changes together.
    for (const Fall& f : faelle) {
        SetLines(m_Doc.m_SpaltenKoord, {0, 100, 300});
        g_CadAnzahl = 0;
        CadLinieAnhaengen({0, 0, 300, 0});
        EXPECT_EQ(Doc2::ChangeSpaltenbreite(&m_Doc, f.spalte, f.mm), 1);
        EXPECT_EQ(Lines(m_Doc.m_SpaltenKoord), f.linien) << f.spalte << " " << f.mm;
        EXPECT_EQ(g_CadAnzahl, f.cadBleibt ? 1 : 0);
    }
    EXPECT_EQ(RowMaterials(), (V{1, 2}));
    // The new size is truncated to 1/100 mm.
    SetLines(m_Doc.m_ZeilenKoord, {0, 1000, 1500});
    // 12.345 mm is 1234.5 units and becomes 1234. The next line moves by the same 234, from 1500
    // to 1734, so row 1 keeps its height.
    EXPECT_EQ(Doc2::ChangeZeilenhoehe(&m_Doc, 0, 12.345), 1);
    EXPECT_EQ(Lines(m_Doc.m_ZeilenKoord), (V{0, 1234, 1734}));
    // A negative index is refused with 0, where a valid one gives 1 even if the width stays the
    // same.
    EXPECT_EQ(Doc2::ChangeSpaltenbreite(&m_Doc, -1, 1.0), 0);
}

TEST_F(GridLinesEditTest, SelectedColumnsGetTheWidthOnce) {
    SetLines(m_Doc.m_SpaltenKoord, {0, 100, 300, 600});
    g_firstColumn = 1;
    Select(0, 0);
    Select(0, 1); // the same column: changed once
    Select(1, 0);
    // Captured before the callback overwrites the field, so it holds the width the command
    // offered.
    double vorgabe = 0.0;
    m_Dialoge.Push(IDOK, [&](CModelDialog& d) {
        auto& dlg = static_cast<CSPALTENBREITE&>(d);
        vorgabe = dlg.m_Breite;
        EXPECT_EQ(dlg.m_Option, 0);
        dlg.m_Breite = 1.0;
    });
    m_Doc.SpaltenbreiteAendern();
    EXPECT_DOUBLE_EQ(vorgabe, 2.0); // width of grid column 1
    EXPECT_EQ(Lines(m_Doc.m_SpaltenKoord), (V{0, 100, 200, 300}));
    // One hint for two changed columns: the views are told once, after the whole selection.
    EXPECT_EQ(m_View.m_Hints, std::vector<long>{1});

    m_Dialoge.Push(IDCANCEL);
    EXPECT_EQ(Doc2::ChangeSpaltenbreiteAuswahl(&m_Doc), 0);
    EXPECT_EQ(Lines(m_Doc.m_SpaltenKoord), (V{0, 100, 200, 300}));
}

// The line covers the whole column or row, not just the selected cell: 0;3 to 7;3 is column 3 over
// the eight rows, and 2;0 to 2;5 is row 2 over the six columns, row index first.
TEST_F(GridLinesEditTest, WidthAndHeightChangesAreRecordedAsDefinitionLines) {
    SetLines(m_Doc.m_SpaltenKoord, {0, 100, 200, 300, 400, 500, 600});
    SetLines(m_Doc.m_ZeilenKoord, {0, 100, 200, 300, 400, 500, 600, 700, 800});
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 6; ++c)
            g_CellMaterial[r][c] = 1 + r * 10 + c;
    CZkwRecorderFake editor;
    // Recording needs both the pointer and the open flag; the last part of this test clears only
    // the flag and nothing is recorded.
    g_pZkwEditor = &editor;
    g_bZkwEditorOffen = 1;
    Select(3, 2);
    // Answers are used in the order they are pushed. Each callback casts to its own dialog class,
    // so the pushes must match the order of the two calls below.
    m_Dialoge.Push(IDOK, [](CModelDialog& d) { static_cast<CSPALTENBREITE&>(d).m_Breite = 2.0; });
    m_Dialoge.Push(IDOK, [](CModelDialog& d) { static_cast<CZEILENHOEHE&>(d).m_Hoehe = 2.0; });
    EXPECT_EQ(Doc2::ChangeSpaltenbreiteAuswahl(&m_Doc), 1);
    EXPECT_EQ(Doc2::ChangeZeilenhoeheAuswahl(&m_Doc), 1);
    EXPECT_EQ(editor.m_Zeilen, (std::vector<std::string>{"B;0;3;7;3;0;0;", "H;2;0;2;5;0;0;"}));

    // A line the editor cannot take: the message, and the width change stays done.
    editor.m_bFehler = true;
    m_Dialoge.Push(IDOK, [](CModelDialog& d) { static_cast<CSPALTENBREITE&>(d).m_Breite = 3.0; });
    EXPECT_EQ(Doc2::ChangeSpaltenbreiteAuswahl(&m_Doc), 1);
    EXPECT_EQ(m_Doc.m_SpaltenKoord.GetAbstandMM(3, 4), 3.0);
    // The list covers the whole test, so the single entry also shows that the two recorded changes
    // raised no message.
    EXPECT_EQ(Messages(), std::vector<std::string>{"Ganze Spalte oder nur einzelne Zelle markieren."});

    // Not recording: nothing goes to the editor.
    editor.m_bFehler = false;
    g_bZkwEditorOffen = 0;
    m_Dialoge.Push(IDOK, [](CModelDialog& d) { static_cast<CSPALTENBREITE&>(d).m_Breite = 1.0; });
    EXPECT_EQ(Doc2::ChangeSpaltenbreiteAuswahl(&m_Doc), 1);
    // Still the first two lines: neither the refused one nor the change made with the flag off was
    // added.
    EXPECT_EQ(editor.m_Zeilen.size(), 2u);
}

// A grid with only the origin line has no cells and counts as new. Three columns of 2.5 mm then
// give lines at 250, 500 and 750.
TEST_F(GridLinesEditTest, RegularGridOnlyOnANewProject) {
    SetLines(m_Doc.m_SpaltenKoord, {0});
    SetLines(m_Doc.m_ZeilenKoord, {0});
    CHeadlessMainFrame frame;
    g_showFullGrid = 0;
    m_Dialoge.Push(IDOK, [](CModelDialog& d) {
        auto& g = static_cast<CGITTERDLG&>(d);
        g.m_Spalten = 3;
        g.m_Spaltenbreite = 2.5;
        g.m_Zeilen = 2;
        g.m_Zeilenhoehe = 1.0;
        g.m_GitterVoll = 1;
    });
    EXPECT_EQ(m_Doc.GitterDefinieren(&frame), 1);
    EXPECT_EQ(Lines(m_Doc.m_SpaltenKoord), (V{0, 250, 500, 750}));
    EXPECT_EQ(Lines(m_Doc.m_ZeilenKoord), (V{0, 100, 200}));
    EXPECT_EQ(g_showFullGrid, 1);
    EXPECT_TRUE(frame.GetMenuCheck(32773));

    // The grid now has cells, so the second call is refused before its dialog opens; the count of
    // shown dialogs stays at one.
    EXPECT_EQ(m_Doc.GitterDefinieren(&frame), 0);
    ASSERT_EQ(m_Host.callsOf("messageBox").size(), 1u);
    EXPECT_EQ(m_Host.callsOf("messageBox")[0].message.text,
              "Funktion nur bei neuem Projekt moeglich!\nBitte oeffnen Sie ein neues Projekt mit dem Befehl "
              "\"Datei-Neu\".");
    EXPECT_EQ(m_Host.callsOf("messageBox")[0].message.icon, platform::MessageIcon::Warning);
    EXPECT_EQ(m_Dialoge.m_Shown.size(), 1u);
    // The base fixture does not reset this global, so the test puts it back itself.
    g_showFullGrid = 0;
}

TEST_F(GridLinesEditTest, CadLinesBringTheGridLinesTheyNeed) {
    SetLines(m_Doc.m_SpaltenKoord, {0});
    SetLines(m_Doc.m_ZeilenKoord, {0});
    g_CadAnzahl = 0;
    // The arguments are both x values, then both y values. This is a vertical line at x = 500 from
    // y = 300 to 100, so it needs one column line and two row lines.
    AddCadLinie(500, 500, 300, 100, &m_Doc);
    EXPECT_EQ(Lines(m_Doc.m_SpaltenKoord), (V{0, 500}));
    EXPECT_EQ(Lines(m_Doc.m_ZeilenKoord), (V{0, 100, 300}));
    AddCadLinie(-5, 200, 100, 100, &m_Doc);  // a negative coordinate: ignored entirely
    AddCadLinie(100, 300, 400, 200, &m_Doc); // diagonal: stored ordered, no grid line
    EXPECT_EQ(Lines(m_Doc.m_SpaltenKoord), (V{0, 500}));
    ASSERT_EQ(g_CadAnzahl, 2);
    EXPECT_EQ((V{g_CadLinien[0].x1, g_CadLinien[0].y1, g_CadLinien[0].x2, g_CadLinien[0].y2}),
              (V{500, 100, 500, 300}));
    // The coordinates are ordered for each axis by itself: x 100 and 300 stay, y 400 and 200
    // change places.
    EXPECT_EQ((V{g_CadLinien[1].x1, g_CadLinien[1].y1, g_CadLinien[1].x2, g_CadLinien[1].y2}),
              (V{100, 200, 300, 400}));
    EXPECT_FALSE(m_Doc.IsModified());
}

} // namespace
