// The fill commands on small projects: areas of any size, the two snapshots of F2, a refused area
// that leaves older undo history alone, the auto-fill scan and the database material copy.
#include <gtest/gtest.h>

#include "thermal/model/CellMatrices.h"
#include "thermal/model/Options.h"
#include "thermal/model/UndoRing.h"
#include "thermal/model/WindowServices.h"
#include "thermal/model/solver/tests/support/project_builder.h"
#include "thermal/ui/edit/cell_fill.h"

namespace {

using testing_support::Project;

// The fill commands read global options, which outlive a single test, so each test starts from the
// same values: material fields shown, CAD lines hidden, no question, undo on and the scroll origin
// at 0.
struct FillTest : ::testing::Test {
    void SetUp() override {
        g_showMaterialFields = 1;
        g_showCadLines = 0;
        g_abfrage_fuellen = 0;
        g_bKeinUndo = 0;
        g_firstColumn = g_firstRow = 0;
        CadLinienLeeren();
    }
    // The CAD lines are global too and would otherwise act as borders in later tests.
    void TearDown() override { CadLinienLeeren(); }

    // A project of cols x rows cells of 1 mm, all of material a, with b in the combo box as well.
    std::unique_ptr<Project> Make(int cols, int rows) {
        // The combo box is filled by hand because a project built this way does not touch the
        // frame. The numbers of both materials are kept in a and b for the checks.
        auto p = std::make_unique<Project>(std::vector<double>(cols, 1.0), std::vector<double>(rows, 1.0));
        a = p->Solid("Beton", 2.0, 12.0);
        b = p->Solid("Holz", 0.13, 7.0);
        p->Paint(0, 0, rows - 1, cols - 1, a);
        frame.ClearMaterialCombo();
        frame.AddMaterialToCombo("Beton");
        frame.AddMaterialToCombo("Holz");
        return p;
    }
    static int Count(int material, int cols, int rows) {
        int n = 0;
        // Each comparison adds 1 or 0 to the count.
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) n += g_CellMaterial[r][c] == material;
        return n;
    }

    CHeadlessMainFrame frame;
    int a = 0, b = 0;
};

TEST_F(FillTest, AreaFillCompletesOnALargeRegion) {
    auto p = Make(200, 100);
    cell_edit::CCellEditor ed(p->doc, &frame);
    ASSERT_TRUE(ed.SelectOneCell(150, 70));
    ASSERT_TRUE(ed.SelectMaterial("Holz"));
    // The whole grid is one area of the same material, so 200 x 100 = 20000 cells are filled,
    // starting from a cell inside it.
    EXPECT_EQ(ed.FlaecheFuellen(), 20000);
    EXPECT_EQ(Count(b, 200, 100), 20000);
    // The far corner is checked for its temperature, which shows that the fill writes more than
    // the material number.
    EXPECT_DOUBLE_EQ(g_CellTemperature[99][199], 7.0);
    // a second fill on the cell of the current material fills nothing
    EXPECT_EQ(ed.FillArea(1), 0);
}

TEST_F(FillTest, CadFillStopsAtTheLinesAndNeedsVisibleLines) {
    auto p = Make(6, 4);
    cell_edit::CCellEditor ed(p->doc, &frame);
    ed.SelectOneCell(0, 0);
    ed.SelectMaterial("Holz");
    EXPECT_EQ(ed.CadLinienFuellen(), -1) << "no CAD lines";
    // a vertical line on the column line at 3 mm splits the grid
    CadLinieAnhaengen({300, 0, 300, 400});
    EXPECT_EQ(ed.CadLinienFuellen(), -1) << "lines hidden";
    g_showCadLines = 1;
    // The line leaves three columns to the left of it, and with four rows that is 12 cells. Column
    // 2 is the last one filled and column 3 keeps its material.
    EXPECT_EQ(ed.CadLinienFuellen(), 12);
    EXPECT_EQ(g_CellMaterial[3][2], b);
    EXPECT_EQ(g_CellMaterial[0][3], a);
    EXPECT_GE(p->host.beeps, 2);
}

TEST_F(FillTest, RangeAndCellsFillInOneCommandWithTwoSnapshots) {
    auto p = Make(5, 5);
    cell_edit::CCellEditor ed(p->doc, &frame);
    ed.SelectMaterial("Holz");
    // Two single cells in opposite corners and a range with exclusive ends at 3, 3, which covers 2
    // x 2 cells: 2 + 4 = 6 without overlap.
    p->doc.m_SelSpalten.Add(0), p->doc.m_SelZeilen.Add(0);
    p->doc.m_SelSpalten.Add(4), p->doc.m_SelZeilen.Add(4);
    p->doc.m_MarkierRechteck.SetAnfang(1, 1);
    p->doc.m_MarkierRechteck.SetEnde(3, 3);
    const int undoBefore = g_UndoAnzahl;
    EXPECT_EQ(ed.ZellenFuellen(), 6);
    EXPECT_EQ(g_UndoAnzahl, undoBefore + 2);
    EXPECT_EQ(Count(b, 5, 5), 6);
    EXPECT_FALSE(p->doc.m_MarkierRechteck.IstGesetzt());
    p->doc.Undo();
    // What is left are the two single cells, written before the second snapshot.
    EXPECT_EQ(Count(b, 5, 5), 2) << "the range is undone first";
    p->doc.Undo();
    EXPECT_EQ(Count(b, 5, 5), 0);
}

TEST_F(FillTest, RefusedAreaIsPutBackWithoutTouchingOlderHistory) {
    auto p = Make(4, 2);
    // two areas of material a, apart: column 2 holds b
    p->Paint(0, 2, 1, 2, b);
    frame.AddMaterialToCombo("Stahl");
    const int c = p->Solid("Stahl", 50.0);
    p->doc.SaveUndo(); // older history
    const int undoBefore = g_UndoAnzahl;
    cell_edit::CCellEditor ed(p->doc, &frame);
    g_abfrage_fuellen = 1;
    std::vector<bool> answers{true, false};
    // Each question uses up one answer, so the two entries match the two areas: the first is
    // accepted, the second refused.
    ed.m_AskFill = [&] {
        const bool ok = answers.front();
        answers.erase(answers.begin());
        return ok;
    };
    ed.SelectMaterial("Stahl");
    p->doc.m_SelSpalten.Add(0), p->doc.m_SelZeilen.Add(0);
    p->doc.m_SelSpalten.Add(3), p->doc.m_SelZeilen.Add(1);
    // Columns 0 and 1 in two rows give the 4 accepted cells; the two cells of column 3 are refused
    // and not counted.
    EXPECT_EQ(ed.FillArea(1), 4);
    EXPECT_EQ(g_CellMaterial[1][1], c);
    EXPECT_EQ(g_CellMaterial[0][3], a);
    EXPECT_EQ(g_CellMaterial[1][3], a) << "the refused area is whole again";
    // One more snapshot for both areas together; the refusal neither adds nor uses up any.
    EXPECT_EQ(g_UndoAnzahl, undoBefore + 1);
    // without the question (an unattended caller) both fill
    EXPECT_EQ(ed.FillArea(1, false), 2);
}

TEST_F(FillTest, AutoFillAsksAtEveryUndefinedArea) {
    auto p = Make(4, 3);
    cell_edit::CCellEditor ed(p->doc, &frame);
    int asked = 0;
    EXPECT_EQ(ed.AutoFuellen([&] { return ++asked, std::string("Holz"); }), 0);
    EXPECT_EQ(asked, 0) << "no undefined cell, no dialog";
    // Two single undefined cells that do not touch, so the scan meets two areas and asks once for
    // each.
    p->Paint(0, 0, 0, 0, 0);
    p->Paint(2, 3, 2, 3, 0);
    EXPECT_EQ(ed.AutoFuellen([&] { return ++asked, std::string("Holz"); }), 2);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(g_CellMaterial[2][3], b);
    p->Paint(1, 1, 1, 1, 0);
    EXPECT_EQ(ed.AutoFuellen([] { return std::string(); }), 0) << "Cancel ends the command";
    // The empty name ends the scan before anything is selected or filled, so the cell stays
    // undefined.
    EXPECT_EQ(g_CellMaterial[1][1], 0);
}

TEST_F(FillTest, DatabaseMaterialIsCopiedOnce) {
    Project p({1.0}, {1.0});
    g_DatabaseMaterials.RemoveAll();
    const MATWERT w{0.04, 2}, t{-5.0, 1}, l{0.0, 1};
    g_DatabaseMaterials.AddMaterial("Luft außen 0,04", "Luft", "", &w, &t, &l, 0xFF, 17, 0, 0, 0.5, 0, 0, 0, 0, 0,
                                    0, 0, 0, 0, 1, 3);
    frame.ClearMaterialCombo();
    // Read before the copy, which takes the first free number out of the list; the new material
    // must then carry exactly this one.
    const int free = p.doc.m_FreieNummern.GetIndexAt(0);
    cell_edit::CCellEditor ed(p.doc, &frame);
    EXPECT_EQ(ed.CopyMaterialFromDatabase("Luft außen 0,04"), 1);
    const int i = g_ProjectMaterials.GetSize() - 1;
    EXPECT_EQ(g_ProjectMaterials.GetMaterialName(i), "Luft außen 0,04");
    EXPECT_EQ(g_ProjectMaterials.GetMaterialNummer(i), free);
    EXPECT_EQ(g_ProjectMaterials.GetMaterialSchraffur(i), 3);
    EXPECT_DOUBLE_EQ(g_ProjectMaterials.GetMaterialWTK1(i), 0.5);
    // Both lists must stay the same length, since they are matched by index.
    EXPECT_EQ(p.doc.m_FuellArt.GetSize(), g_ProjectMaterials.GetSize());
    EXPECT_TRUE(ed.SelectMaterial("Luft außen 0,04"));
    // Refused because the project holds the name by now; the next name is refused because the
    // database lacks it.
    EXPECT_EQ(ed.CopyMaterialFromDatabase("Luft außen 0,04"), 0);
    EXPECT_EQ(ed.CopyMaterialFromDatabase("Luft innen 0,25"), 0);
    // The database table is global, so it is emptied again for the tests that follow.
    g_DatabaseMaterials.RemoveAll();
}

} // namespace
