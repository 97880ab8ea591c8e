/*
 * Drives the document class against the global cell matrices, material table and CAD table,
 * without a window. Most tests use a fixture that starts a new document, lays grid lines and
 * writes material numbers straight into the matrix, then runs a document method and reads the
 * result back from the globals. Those globals outlive a test, so the fixture and the free-standing
 * tests clear the material table themselves. Settings are kept in a profile that is written when a
 * document is destroyed and read when the next one is constructed, so tests that change them put
 * them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <random>

#include "platform/host_services.h"
#include "platform/profile.h"
#include "platform/winpath.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"
#include "thermal/model/Options.h"
#include "thermal/model/Vapour.h"
#include "thermal/model/WindowServices.h"
#include "thermal/model/tests/support/file_members.h"

namespace {

// A new document with a regular grid of 1 mm cells.
class DocumentTest : public ::testing::Test {
protected:
    // Runs after m_Doc is constructed, so whatever the constructor recorded in g_fileMemberCalls
    // is dropped and the counts start at the OnNewDocument call below.
    void SetUp() override {
        g_ProjectMaterials.RemoveAll();
        g_fileMemberCalls = {};
        ASSERT_TRUE(m_Doc.OnNewDocument());
    }
    void TearDown() override { g_ProjectMaterials.RemoveAll(); }

    void Grid(int spalten, int zeilen) {
        for (int k = 1; k <= spalten; ++k)
            m_Doc.m_SpaltenKoord.AddSortiert(k * 100);
        for (int k = 1; k <= zeilen; ++k)
            m_Doc.m_ZeilenKoord.AddSortiert(k * 100);
    }
    // Both corners are inclusive and rows come before columns.
    void Paint(int zeile0, int spalte0, int zeile1, int spalte1, int material) {
        for (int r = zeile0; r <= zeile1; ++r)
            for (int c = spalte0; c <= spalte1; ++c)
                g_CellMaterial[r][c] = material;
        // The matrix is written behind the document's back, so the flag has to be raised by hand
        // to tell it that its material regions are stale. MarkiereMaterialGebiete lowers it again.
        m_Doc.m_bMaterialGeaendert = 1;
    }
    // Looks at cells inside the current grid; numbers left in the matrix beyond the last line do
    // not count.
    int Count(int material) const {
        int n = 0;
        for (int r = 0; r < m_Doc.m_ZeilenKoord.GetZellenAnzahl(); ++r)
            for (int c = 0; c < m_Doc.m_SpaltenKoord.GetZellenAnzahl(); ++c)
                n += g_CellMaterial[r][c] == material;
        return n;
    }
    // The live (not deleted) entries of the CAD table.
    std::vector<CADLINIE> LiveCadLines() const {
        std::vector<CADLINIE> v;
        // A deleted entry keeps its slot and is recognised by x1 == -1, so g_CadAnzahl can be
        // larger than the number of lines returned.
        for (int i = 0; i < g_CadAnzahl; ++i)
            if (g_CadLinien[i].x1 != -1) v.push_back(g_CadLinien[i]);
        return v;
    }

    CKelDoc m_Doc;
};

// Compares the end points in their stored order, so a line running the other way is not the same.
bool Same(const CADLINIE& a, const CADLINIE& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

} // namespace

TEST_F(DocumentTest, NewDocumentStartsEmpty) {
    // Dirty the matrix, the tables and one option first; otherwise the checks below would pass on
    // what SetUp left behind.
    g_CellMaterial[3][4] = 7;
    g_CadAnzahl = 5;
    m_Doc.m_LayerNamen.AddLayer("x");
    m_Doc.m_Texte.AddText(0, 0, 0, 0, 0, 0, "t", 0, nullptr, 0, 0, 0.0, "");
    g_relax = 0.3;
    ASSERT_TRUE(m_Doc.OnNewDocument());

    // An empty grid is still two lines, the zero line and the end marker, and holds no cell.
    const CGridLineArray leer = [] {
        CGridLineArray a;
        a.AddSortiert(0);
        a.AddSortiert(kGridEndMarker);
        return a;
    }();
    EXPECT_EQ(m_Doc.m_SpaltenKoord, leer);
    EXPECT_EQ(m_Doc.m_ZeilenKoord, leer);
    EXPECT_EQ(m_Doc.m_Raster, 100);
    EXPECT_FALSE(m_Doc.m_MarkierRechteck.IstAnfangGesetzt());
    EXPECT_FALSE(m_Doc.m_ZoomFenster.IstAnfangGesetzt());
    EXPECT_EQ(m_Doc.m_Texte.GetSize(), 0);
    EXPECT_EQ(m_Doc.m_LayerNamen.GetAnzahl(), 0);
    EXPECT_EQ(g_CadAnzahl, 0);
    EXPECT_EQ(g_CellMaterial[3][4], 0);
    EXPECT_EQ(g_relax, 0.8);
    // The argument is a material number and the result its index in the table: the two built-in
    // numbers 0 and -1 take the first two places.
    EXPECT_EQ(g_ProjectMaterials.FindMaterialNummer(0), 0);
    EXPECT_EQ(g_ProjectMaterials.FindMaterialNummer(-1), 1);
    EXPECT_EQ(g_HatchBitmaps.size(), 21u);
    EXPECT_EQ(g_HatchBitmaps.front(), 202);
    EXPECT_EQ(g_HatchBitmaps.back(), 216);
    // the drawing list runs parallel to the table: white for undefined, black for adiabatic
    ASSERT_EQ(m_Doc.m_FuellArt.GetSize(), g_ProjectMaterials.GetSize());
    // The drawing list is addressed by table index, not by material number, hence the lookup
    // inside the call.
    EXPECT_EQ(m_Doc.m_FuellArt.GetIndexAt(g_ProjectMaterials.FindMaterialNummer(0)), 3);
    EXPECT_EQ(m_Doc.m_FuellArt.GetIndexAt(g_ProjectMaterials.FindMaterialNummer(-1)), 2);
    // One read comes from SetUp and one from the call in this test.
    EXPECT_EQ(g_fileMemberCalls.readOptionIni, 2); // option.ini is read last, every time
    EXPECT_FALSE(m_Doc.IsModified());
}

// The headless road through the model: grid, materials, regions, outline.
TEST_F(DocumentTest, LargeMaterialRegionIsMarkedCompletely) {
    Grid(150, 120); // 18000 cells
    Paint(0, 0, 119, 149, 1);
    // walls of material 2 every 10 columns, open alternately at the bottom and the top, so that
    // material 1 forms one long serpentine
    for (int c = 9; c < 150; c += 10) {
        // Column 9 gives 9 / 10 = 0, so its wall covers rows 0 to 117 and leaves rows 118 and 119
        // open. Column 19 gives 1 and leaves rows 0 and 1 open.
        if ((c / 10) % 2 == 0)
            Paint(0, c, 117, c, 2);
        else
            Paint(2, c, 119, c, 2);
    }
    const int material1 = Count(1);
    // The 15 walls take 118 cells each, so 18000 - 1770 = 16230 cells stay material 1. The bound
    // makes sure the region is really a large one.
    ASSERT_GT(material1, 10000);

    m_Doc.MarkiereMaterialGebiete(0, 0);
    // Marking overwrites the material number with -2, so the whole serpentine must change its
    // number and no cell of material 1 may be left.
    EXPECT_EQ(Count(-2), material1);
    EXPECT_EQ(Count(1), 0);
    EXPECT_EQ(g_RegionSpalten, 150);
    EXPECT_EQ(g_RegionZeilen, 120);
    // The regions were rebuilt from the current matrix, so the change flag is down.
    EXPECT_EQ(m_Doc.m_bMaterialGeaendert, 0);
}

TEST_F(DocumentTest, CornerTouchingAreasStayApart) {
    Grid(4, 4);
    Paint(0, 0, 3, 3, 1);
    Paint(1, 1, 1, 1, 3);
    Paint(2, 2, 2, 2, 3);
    // Cells (1, 1) and (2, 2) hold the same material but share no side, so a fill that also
    // stepped diagonally would mark both.
    m_Doc.MarkiereMaterialGebiete(1, 1);
    EXPECT_EQ(g_CellMaterial[1][1], -2);
    EXPECT_EQ(g_CellMaterial[2][2], 3);
    EXPECT_EQ(Count(-2), 1);

    // a marked cell can sit out of the grid only through bad input: nothing happens then
    m_Doc.MarkiereMaterialGebiete(4, 0);
    // The index is tested at both ends: 4 is one past the last cell, -1 is before the first.
    m_Doc.MarkiereMaterialGebiete(-1, 0);
    EXPECT_EQ(Count(-2), 1);
}

TEST_F(DocumentTest, CadAreaFillRebuildsAfterMaterialRegions) {
    Grid(4, 2);
    Paint(0, 0, 1, 3, 1);
    // a CAD line along column line 2 cuts the grid into two halves
    CadLinieAnhaengen({200, 0, 200, 200});
    m_Doc.BaueRegionen(); // as a calculation does
    // The labels now describe material regions, and with one material everywhere they would mark
    // all 8 cells. The fill must relabel by CAD lines first, which leaves the 2 x 2 cells left of
    // coordinate 200.
    m_Doc.MarkiereGebiet(0, 0);
    EXPECT_EQ(Count(-2), 4);
    EXPECT_EQ(g_CellMaterial[0][1], -2);
    EXPECT_EQ(g_CellMaterial[0][2], 1);
    // Cleared once the labels stem from CAD lines instead of materials.
    EXPECT_EQ(m_Doc.m_bRegionMaterial, 0);
}

TEST_F(DocumentTest, CadEdgesOfACell) {
    Grid(3, 3);
    CadLinieAnhaengen({100, 0, 100, 300}); // column line 1, whole height
    CadLinieAnhaengen({0, 200, 150, 200}); // row line 2, only under column 0
    // The arguments are side, row and column, with side 1 left, 2 right, 3 top and 4 bottom. The
    // line at 100 is the right side of column 0 and also the left side of column 1.
    EXPECT_EQ(m_Doc.IstCadKante(2, 1, 0), 1);
    EXPECT_EQ(m_Doc.IstCadKante(1, 1, 1), 1);
    EXPECT_EQ(m_Doc.IstCadKante(1, 1, 0), 0);
    EXPECT_EQ(m_Doc.IstCadKante(4, 1, 0), 1);
    EXPECT_EQ(m_Doc.IstCadKante(3, 2, 1), 0); // the line ends before column 1 ends
    // A side number outside 1 to 4 is answered as an edge, which would stop a fill there.
    EXPECT_EQ(m_Doc.IstCadKante(7, 0, 0), 1);
}

TEST_F(DocumentTest, MaterialBoundariesBecomeJoinedCadLines) {
    Grid(2, 3);
    Paint(0, 0, 2, 2, 1);
    m_Doc.MaterialgrenzenZuCadLinien();
    // one material everywhere: only the right and bottom edges against the unused cells
    for (const CADLINIE& l : LiveCadLines())
        EXPECT_TRUE(l.x1 == 200 || l.y1 == 300);

    Paint(0, 1, 2, 1, 2);
    // Column 2 lies to the right of the two-column grid. The first Paint gave it material 1, so it
    // is set back to 0 before a right edge at 200 is expected.
    Paint(0, 2, 2, 2, 0);
    m_Doc.MaterialgrenzenZuCadLinien();
    const std::vector<CADLINIE> linien = LiveCadLines();
    // Eight cell sides (three at the boundary, three on the right, two at the bottom) are joined
    // into three lines. The lines of the first call do not add to the count.
    ASSERT_EQ(linien.size(), 3u);
    EXPECT_TRUE(Same(linien[0], {100, 0, 100, 300})); // the material boundary, top to bottom
    EXPECT_TRUE(Same(linien[1], {200, 0, 200, 300})); // the right edge
    EXPECT_TRUE(Same(linien[2], {0, 300, 200, 300})); // the bottom edge
}

TEST_F(DocumentTest, EmptyCellsAreFoundRowByRow) {
    // No cells at all and no empty cell give the same answer, (-1, -1).
    EXPECT_EQ(m_Doc.FindeLeereZelle(), (CPoint{-1, -1}));
    Grid(8, 4);
    Paint(0, 0, 3, 7, 1);
    EXPECT_EQ(m_Doc.FindeLeereZelle(), (CPoint{-1, -1}));
    g_CellMaterial[2][5] = 0;
    // This cell has the smaller column but the later row, so a search running column by column
    // would find it first.
    g_CellMaterial[3][0] = 0;
    // The point holds the column in x and the row in y, the reverse of the matrix index [2][5].
    EXPECT_EQ(m_Doc.FindeLeereZelle(), (CPoint{5, 2}));
}

TEST_F(DocumentTest, MoistureFieldsStartFromTheBoundaryHumidity) {
    Grid(2, 1);
    // Each MATWERT is a value with its type. The air carries a temperature of 20, and the 50.0 in
    // the call below is its relative humidity in percent.
    const MATWERT luft{0.13, 2}, temp{20.0, 1}, keine{0.0, 1};
    g_ProjectMaterials.AddMaterial("Luft innen", "", "", &luft, &temp, &keine, 0, 1, 0, 0, 1, 50.0, 0, 0, 0,
                                   0, 0, 0, 0, 0, 1, 0);
    g_CellMaterial[0][0] = 1;
    g_CellMaterial[0][1] = 9; // a number the table lacks
    g_CellTemperature[0][0] = 20.0;
    // Stale values from an earlier run: the start must replace this pressure and the cavity kind
    // below.
    g_CellPressure[0][1] = 5.0;
    g_CellCavityKind[0][0] = 3;
    m_Doc.InitFeuchteFelder();
    // Humidity 50 percent makes the factor 0.5, so the cell starts at about 1168 Pa.
    EXPECT_DOUBLE_EQ(g_CellPressure[0][0], Saettigungsdampfdruck(20.0) * 0.5);
    EXPECT_EQ(g_CellCavityKind[0][0], 0);
    // With no table entry there is no humidity to start from, so the pressure becomes 0 and the
    // old 5.0 does not survive.
    EXPECT_EQ(g_CellPressure[0][1], 0.0);
    // The check above calls the same function on both sides and would hold for any curve, so fixed
    // values pin it above and below freezing.
    EXPECT_NEAR(Saettigungsdampfdruck(20.0), 2335.3, 0.1);
    EXPECT_NEAR(Saettigungsdampfdruck(-10.0), 259.38, 0.01);
}

TEST_F(DocumentTest, SelectionMoves) {
    // Twelve pixel lines are the limit that the move to the right is measured against.
    for (int i = 0; i < 12; ++i)
        m_Doc.m_SpaltenPixel.AddSortiert(24 + i * 10);
    m_Doc.m_SelSpalten.Add(0);
    m_Doc.m_SelZeilen.Add(3);
    // Column 0 has no left neighbour: the move reports -1 and leaves the selection as it was.
    EXPECT_EQ(m_Doc.MoveMarkierungLinks(), -1);
    EXPECT_EQ(m_Doc.m_SelSpalten.Values(), std::vector<uint16_t>{0});
    m_Doc.m_SelSpalten.RemoveAll();
    m_Doc.m_SelSpalten.Add(5);
    EXPECT_EQ(m_Doc.MoveMarkierungLinks(), 0);
    EXPECT_EQ(m_Doc.m_SelSpalten.Values(), std::vector<uint16_t>{4});
    // A sideways move changes the column list alone; the row list that runs parallel to it keeps
    // its value.
    EXPECT_EQ(m_Doc.m_SelZeilen.Values(), std::vector<uint16_t>{3});
    m_Doc.m_SelSpalten.RemoveAll();
    m_Doc.m_SelSpalten.Add(9);
    EXPECT_EQ(m_Doc.MoveMarkierungRechts(), -1); // 10 is not below 12 - 2
    // an empty list cannot move
    m_Doc.m_SelZeilen.RemoveAll();
    EXPECT_EQ(m_Doc.MoveMarkierungOben(), -1);
}

TEST_F(DocumentTest, SelectedCellAndRange) {
    // A cell is reported when exactly one is selected. No selection here and three cells below
    // both give (-1, -1).
    EXPECT_EQ(m_Doc.GetMarkierteZelle(), (CPoint{-1, -1}));
    for (uint16_t c : {2, 3, 4}) {
        m_Doc.m_SelSpalten.Add(c);
        m_Doc.m_SelZeilen.Add(1);
    }
    EXPECT_EQ(m_Doc.GetMarkierteZelle(), (CPoint{-1, -1}));
    // The two lists are parallel, so the result is the position of the pair (column 3, row 1) in
    // them, here 1.
    EXPECT_EQ(m_Doc.FindeMarkierteZelle(3, 1), 1);
    EXPECT_EQ(m_Doc.FindeMarkierteZelle(3, 2), -1);
    int r0 = -9, c0 = -9, r1 = -9, c1 = -9;
    // Selected indices count from the first visible row and column. Row 1 becomes 10 + 1 = 11, and
    // columns 2 to 4 become 22 to 24.
    g_firstRow = 10;
    g_firstColumn = 20;
    EXPECT_EQ(m_Doc.GetMarkierterBereich(r0, c0, r1, c1), 1);
    EXPECT_EQ((std::vector<int>{r0, c0, r1, c1}), (std::vector<int>{11, 22, 11, 24}));
    // The fixture does not reset these two globals, so they must go back to 0 before the next
    // test.
    g_firstRow = g_firstColumn = 0;

    m_Doc.m_MarkierRechteck.SetAnfang(1, 2);
    m_Doc.m_MarkierRechteck.SetEnde(4, 6);
    m_Doc.GetMarkierterBereich(r0, c0, r1, c1);
    EXPECT_EQ((std::vector<int>{r0, c0, r1, c1}), (std::vector<int>{2, 1, 5, 3}));
    // Keeps the first cell of the rectangle as the single selection and drops the rectangle.
    m_Doc.ReduceMarkierungAufZelle();
    EXPECT_FALSE(m_Doc.m_MarkierRechteck.IstAnfangGesetzt());
    EXPECT_EQ(m_Doc.GetMarkierteZelle(), (CPoint{1, 2}));
}

TEST_F(DocumentTest, ZoomFitsTheRange) {
    m_Doc.m_SpaltenKoord.AddSortiert(50000); // 500 mm
    m_Doc.m_ZeilenKoord.AddSortiert(10000);  // 100 mm
    // The width is the tighter fit: 500 mm in 524 pixels against 100 mm in 224. The percentage has
    // to follow the width, or the range would run out of the window.
    m_Doc.ZoomBereich(0, 1, 0, 1, 524, 224);
    EXPECT_EQ(g_zoomPercent, 103);
    m_Doc.ZoomBereich(0, 1, 0, 1, 10, 10); // a window smaller than the rulers does not divide by zero
    EXPECT_GT(g_zoomPercent, 0);
}

TEST_F(DocumentTest, ScaleColours) {
    // The second argument picks the colour in the middle of the scale, green for 1 and white for
    // 0. The ends are blue and red in both.
    EXPECT_EQ(m_Doc.GetSkalaFarbe(0.0, 1), RGB(0, 0, 255));
    EXPECT_EQ(m_Doc.GetSkalaFarbe(0.5, 1), RGB(0, 255, 0));
    EXPECT_EQ(m_Doc.GetSkalaFarbe(1.0, 1), RGB(255, 0, 0));
    EXPECT_EQ(m_Doc.GetSkalaFarbe(0.5, 0), RGB(255, 255, 255));
    EXPECT_EQ(m_Doc.GetSkalaFarbe(0.0, 0), RGB(0, 0, 255));
    EXPECT_EQ(m_Doc.GetSkalaFarbe(1.0, 0), RGB(255, 0, 0));
}

TEST_F(DocumentTest, MinimalGridIndices) {
    Grid(4, 2);
    Paint(0, 0, 1, 1, 1);
    Paint(0, 2, 1, 3, 2);
    // Neighbouring columns with the same materials count as one. Columns 0 and 1 fall together as
    // minimal column 0, and columns 2 and 3 as 1; the second argument is 1 for columns and 0 for
    // rows.
    EXPECT_EQ(m_Doc.GitterIndexToMinimalIndex(0, 1), 0);
    EXPECT_EQ(m_Doc.GitterIndexToMinimalIndex(1, 1), 0);
    EXPECT_EQ(m_Doc.GitterIndexToMinimalIndex(3, 1), 1);
    // The way back yields the first grid column of the group, so 3 maps to 1 and 1 maps to 2.
    EXPECT_EQ(m_Doc.MinimalIndexToGitterIndex(1, 1), 2);
    EXPECT_EQ(m_Doc.GitterIndexToMinimalIndex(1, 0), 0); // rows do not differ
}

TEST_F(DocumentTest, AutosaveOnlyWhenSwitchedOn) {
    m_Doc.m_AutosaveDatei.clear();
    m_Doc.SetAutosave(false);
    // Switched off counts as success: the result is 1 and no save is attempted.
    EXPECT_EQ(m_Doc.AutosaveAusfuehren(), 1);
    EXPECT_TRUE(g_fileMemberCalls.savedPaths.empty());
    m_Doc.SetAutosave(true);
    m_Doc.m_AutosaveDatei = "auto.f2d";
    // A failing save shows that the result is passed on as 0 and that the undo flag, which is 1
    // while saving, is lowered even then.
    g_fileMemberCalls.saveResult = FALSE;
    EXPECT_EQ(m_Doc.AutosaveAusfuehren(), 0);
    EXPECT_EQ(g_fileMemberCalls.savedPaths, std::vector<std::string>{"auto.f2d"});
    EXPECT_EQ(g_fileMemberCalls.undoFlagWhileSaving, 1);
    EXPECT_EQ(m_Doc.m_bUndoSpeichern, 0);
    m_Doc.m_AutosaveDatei.clear();
    // The switch is written to the profile when m_Doc is destroyed, and
    // SettingsSurviveTheNextStart expects a first document with autosave off.
    m_Doc.SetAutosave(false);
}

TEST(DocumentProfile, TheProfileLiesInsideTheConfigFolder) {
    namespace fs = std::filesystem;
    const fs::path home = fs::path(platform::processTempFolder()) / "profile-home";
    // An aborted run may have left the folder behind, and an old profile in it would change the
    // outcome.
    fs::remove_all(home);
    fs::create_directories(home / ".config" / "tarnix");
    const std::string config = (home / ".config" / "tarnix").string(); // as the folder comes: no slash
    EXPECT_EQ(ProfilePathIn(config), config + "/tarnix2.ini");
    // A slash that is already there is not doubled, so both spellings give the same path.
    EXPECT_EQ(ProfilePathIn(config + "/"), config + "/tarnix2.ini");
    // the file an earlier version wrote beside the folder is taken over once
    { std::ofstream(config + "tarnix2.ini") << "[Settings]\r\nDivBMP=7\r\n"; }
    EXPECT_EQ(ProfilePathIn(config), config + "/tarnix2.ini");
    // The old file is moved, not copied; that is why the takeover happens once.
    EXPECT_FALSE(fs::exists(config + "tarnix2.ini"));
    EXPECT_EQ(platform::getPrivateProfileInt("Settings", "DivBMP", 0, config + "/tarnix2.ini"), 7);
    // an existing profile is never replaced by an old one
    { std::ofstream(config + "tarnix2.ini") << "[Settings]\r\nDivBMP=1\r\n"; }
    // Called for its effect on the files. The profile exists by now, so its 7 must outlast the 1
    // in the old file.
    ProfilePathIn(config);
    EXPECT_EQ(platform::getPrivateProfileInt("Settings", "DivBMP", 0, config + "/tarnix2.ini"), 7);
    fs::remove_all(home);
}

TEST(DocumentProfile, SettingsSurviveTheNextStart) {
    {
        // Without stored settings the constructor falls back to the defaults checked here.
        CKelDoc doc;
        EXPECT_FALSE(doc.GetAutosave());
        EXPECT_EQ(doc.GetDivBMP(), 3);
        EXPECT_TRUE(doc.GetSaveBMP());
        EXPECT_TRUE(doc.GetSaveBAK());
        EXPECT_EQ(doc.m_MinRandom, -50);
        EXPECT_EQ(doc.m_MaxRandom, 50);
        EXPECT_EQ(doc.m_MaxRandom_Druck, 20000);
        // The constructor leaves the raster at 0; the 100 comes from OnNewDocument, which is not
        // called here.
        EXPECT_EQ(doc.m_Raster, 0);
        EXPECT_EQ(doc.m_PrintFaktor, 1.0);
        EXPECT_STREQ(doc.m_pLogFontDrucken->lfFaceName, "Times New Roman");
        EXPECT_STREQ(doc.m_pLogFontBeschriftung->lfFaceName, "Arial");
        // In a LOGFONT a negative height asks for the character height without internal leading,
        // and weight 400 is normal.
        EXPECT_EQ(doc.m_pLogFontBeschriftung->lfHeight, -12);
        EXPECT_EQ(doc.m_pLogFontBeschriftung->lfWeight, 400);
        doc.SetAutosave(true);
        doc.SetDivBMP(5);
        doc.SetSaveBMP(false);
        doc.SetSaveBAK(false);
        // Plain fields with no setter to react to the change, so they can reach the profile only
        // when the document goes out of scope.
        doc.m_MinRandom = -10;
        doc.m_MaxRandom = 30;
        doc.m_MaxRandom_Druck = 900;
    }
    {
        g_moistureEdition = 0; // the pressure range is written only while the moisture functions are on
        CKelDoc doc;
        EXPECT_TRUE(doc.GetAutosave());
        EXPECT_EQ(doc.GetDivBMP(), 5);
        EXPECT_FALSE(doc.GetSaveBMP());
        EXPECT_FALSE(doc.GetSaveBAK());
        EXPECT_EQ(doc.m_MinRandom, -10);
        EXPECT_EQ(doc.m_MaxRandom, 30);
        EXPECT_EQ(doc.m_MaxRandom_Druck, 900);
        // Must not be stored, since the moisture functions are off when this document is
        // destroyed. The last document below therefore still reads 900, while the autosave switch
        // next to it is stored.
        doc.m_MaxRandom_Druck = 1;
        doc.SetAutosave(false);
    }
    g_moistureEdition = 1;
    CKelDoc doc;
    EXPECT_EQ(doc.m_MaxRandom_Druck, 900);
    EXPECT_FALSE(doc.GetAutosave());
}

TEST(Application, AllocatesTheMatricesOncePerProcess) {
    AllocateCellMatrices();
    const int vorher = CellMatrixAllocationCount();
    // Code may hold pointers into the block, so a second call must leave the block in place and
    // not merely keep the count.
    int* block = g_CellMaterial.Data();
    AllocateCellMatrices();
    EXPECT_EQ(CellMatrixAllocationCount(), vorher);
    EXPECT_EQ(g_CellMaterial.Data(), block);
    // rows are one contiguous block with stride 1001
    EXPECT_EQ(g_CellMaterial[1] - g_CellMaterial[0], kCellStride);
    // Row 1000 is the last of 1001 rows, so its start plus one stride is exactly the end of the
    // block.
    EXPECT_EQ(g_CellTemperature[1000] + kCellStride, g_CellTemperature.Data() + kCellStride * kCellStride);
}

TEST(DocumentConstruction, EveryMaterialNumberStartsFree) {
    g_ProjectMaterials.RemoveAll();
    const MATWERT w{1.0, 1};
    // Number 2 is taken before the document exists, so the constructor has to leave it out when it
    // fills the free list.
    g_ProjectMaterials.AddMaterial("PVC", "", "", &w, &w, &w, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0);
    CKelDoc doc;
    // Numbers 1 to 1000 without the 2 make 999 entries. After 1 and 3 are drawn, 997 are left, and
    // the last of them, at index 996, is 1000.
    ASSERT_EQ(doc.m_FreieNummern.GetSize(), 999);
    EXPECT_EQ(doc.m_FreieNummern.RemoveErstenIndex(), 1);
    EXPECT_EQ(doc.m_FreieNummern.RemoveErstenIndex(), 3);
    EXPECT_EQ(doc.m_FreieNummern.GetIndexAt(996), 1000);
    g_ProjectMaterials.RemoveAll();
}

TEST(ProgressDialog, StepsAndCancel) {
    platform::RecordingHostServices host;
    // The host answers the third step with a cancel, so two steps pass before the dialog sees it.
    host.cancelAtStep = 3;
    platform::setHostServices(&host);
    {
        // The inner scope destroys the dialog while the host is still installed; otherwise its
        // progressEnd would not be recorded.
        CDlgAbbruch dlg;
        dlg.SetRange(5);
        dlg.StepIt();
        dlg.StepIt();
        EXPECT_FALSE(dlg.IsCancelled());
        dlg.StepIt();
        EXPECT_TRUE(dlg.IsCancelled());
        dlg.ClearCancel();
        EXPECT_FALSE(dlg.IsCancelled());
        CDlgAbbruch::PumpMessages();
    }
    // The host is a local object, so the global pointer to it must be taken back before the
    // function returns.
    platform::setHostServices(nullptr);
    ASSERT_FALSE(host.calls().empty());
    EXPECT_EQ(host.calls().front().kind, "progressBegin");
    EXPECT_EQ(host.calls().front().value, 5);
    EXPECT_EQ(host.calls().back().kind, "progressEnd");
}

// The labelling of a whole grid by CAD lines agrees with the side rule cell by cell.
TEST_F(DocumentTest, CadRegionsFollowTheSideRule) {
    Grid(23, 17);
    m_Doc.m_SpaltenKoord.AddSortiert(700); // a zero-width column
    // A fixed seed gives the same lines on every run, so a failure can be repeated.
    std::mt19937 zufall(7);
    // Yields a multiple of 100 from 0 to n * 100, so an end point always lies on a grid line.
    auto linie = [&](int n) { return static_cast<int32_t>(zufall() % (n + 1)) * 100; };
    for (int i = 0; i < 60; ++i) {
        if (i % 2) {
            // Separate declarators are evaluated from left to right, which keeps the order of the
            // random draws fixed. The smaller end goes first in the line.
            const int32_t x = linie(23), y1 = linie(17), y2 = linie(17);
            CadLinieAnhaengen({x, std::min(y1, y2), x, std::max(y1, y2)});
        } else {
            const int32_t y = linie(17), x1 = linie(23), x2 = linie(23);
            CadLinieAnhaengen({std::min(x1, x2), y, std::max(x1, x2), y});
        }
    }
    g_CadLinien[3].x1 = -1; // a deleted entry
    m_Doc.BaueCadRegionen();
    const int zeilen = m_Doc.m_ZeilenKoord.GetZellenAnzahl(),
              spalten = m_Doc.m_SpaltenKoord.GetZellenAnzahl();
    // reference: union of neighbours whose common side is open
    std::vector<int> eltern(static_cast<size_t>(zeilen * spalten));
    // Each cell starts as its own root; cell (r, c) has the index r * spalten + c.
    std::iota(eltern.begin(), eltern.end(), 0);
    std::function<int(int)> wurzel = [&](int i) {
        // Points the cell straight at its root on the way back, which keeps later lookups short.
        return eltern[i] == i ? i : eltern[i] = wurzel(eltern[i]);
    };
    // Looking right and down is enough, because each pair of neighbours is then met once.
    for (int r = 0; r < zeilen; ++r)
        for (int c = 0; c < spalten; ++c) {
            if (c + 1 < spalten && !m_Doc.IstCadKante(2, r, c))
                eltern[wurzel(r * spalten + c)] = wurzel(r * spalten + c + 1);
            if (r + 1 < zeilen && !m_Doc.IstCadKante(4, r, c))
                eltern[wurzel(r * spalten + c)] = wurzel((r + 1) * spalten + c);
        }
    // The two labellings may number their regions differently, so the test asks whether two cells
    // belong together, not which label they have. The steps of 7 and 5 take a sample instead of
    // all 408 x 408 pairs.
    for (int a = 0; a < zeilen * spalten; a += 7)
        for (int b = 0; b < zeilen * spalten; b += 5)
            EXPECT_EQ(wurzel(a) == wurzel(b), m_Doc.m_ZellRegion[a / spalten][a % spalten] ==
                                                  m_Doc.m_ZellRegion[b / spalten][b % spalten]);
}

// One road through the model as a program takes it, start to end.
TEST(HeadlessRoad, NewDocumentGridMaterialsRegionsOutlineOptionsProfile)
{
    // There is no fixture here, so the test empties the shared table itself, before the
    // constructor reads it for the free numbers.
    g_ProjectMaterials.RemoveAll();
    {
        CKelDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        EXPECT_EQ(g_relax, 0.8);
        EXPECT_EQ(g_epsilon_t, 0.00003);
        EXPECT_EQ(g_isoFlag, 1);
        EXPECT_EQ(g_TisoSchritt, 5.0);
        EXPECT_EQ(g_PisoSchritt, 100.0);
        EXPECT_EQ(g_Farbe_lineal, 0xB4FFFFu);
        EXPECT_EQ(doc.m_Raster, 100);

        // grid: 110 x 110 cells of 1 mm
        for (int k = 1; k <= 110; ++k) {
            doc.m_SpaltenKoord.AddSortiert(k * 100);
            doc.m_ZeilenKoord.AddSortiert(k * 100);
        }
        ASSERT_EQ(doc.m_SpaltenKoord.GetZellenAnzahl(), 110);

        // materials from the pool: a frame of PVC around an area of glass
        const MATWERT fest{0.17, 1}, variabel{0.0, 2}, keine{0.0, 1};
        // Drawing the number removes it from the free list, so the glass cannot be given the same
        // one.
        const int pvc = doc.m_FreieNummern.RemoveErstenIndex();
        g_ProjectMaterials.AddMaterial("PVC", "", "", &fest, &variabel, &keine, 0x808080, pvc, 0, 0, 0.17, 0, 0, 0, 0,
                                       0, 0, 0, 0, 0, 1, 0);
        const int glas = doc.m_FreieNummern.RemoveErstenIndex();
        g_ProjectMaterials.AddMaterial("Glas", "", "", &fest, &variabel, &keine, 0xFF8080, glas, 0, 0, 1.0, 0, 0, 0, 0,
                                       0, 0, 0, 0, 0, 1, 0);
        // The frame is two cells wide on each side, which leaves 110 - 4 = 106 cells of glass in
        // both directions.
        for (int r = 0; r < 110; ++r)
            for (int c = 0; c < 110; ++c)
                g_CellMaterial[r][c] = (r < 2 || c < 2 || r >= 108 || c >= 108) ? pvc : glas;
        // a glass cell in the frame's corner touches the big area only at the corner of cell (2, 2)
        g_CellMaterial[1][1] = glas;
        doc.m_bMaterialGeaendert = 1;
        EXPECT_EQ(doc.FindeLeereZelle(), (CPoint{-1, -1}));

        doc.MarkiereMaterialGebiete(50, 50);
        int markiert = 0;
        for (int r = 0; r < 110; ++r)
            for (int c = 0; c < 110; ++c) markiert += g_CellMaterial[r][c] == -2;
        EXPECT_EQ(markiert, 106 * 106);
        EXPECT_EQ(g_CellMaterial[1][1], glas); // apart from the area it touches at a corner
        // The marks sit in the material matrix itself, so they are turned back into glass before
        // the outline is read from it.
        for (int r = 0; r < 110; ++r)
            for (int c = 0; c < 110; ++c)
                if (g_CellMaterial[r][c] == -2) g_CellMaterial[r][c] = glas;

        // outline for the DXF export: the inner boundary of the frame is among the joined lines
        g_CellMaterial[1][1] = pvc;
        doc.MaterialgrenzenZuCadLinien();
        // The frame's inner edge lies at 2 * 100 = 200 and ends at 108 * 100 = 10800. The flags
        // are collected with |=, so the place of the lines in the table does not matter.
        bool links = false, oben = false;
        for (int i = 0; i < g_CadAnzahl; ++i) {
            const CADLINIE& l = g_CadLinien[i];
            if (l.x1 == -1) continue;
            links |= l.x1 == 200 && l.x2 == 200 && l.y1 == 200 && l.y2 == 10800;
            oben |= l.y1 == 200 && l.y2 == 200 && l.x1 == 200 && l.x2 == 10800;
        }
        EXPECT_TRUE(links);
        EXPECT_TRUE(oben);

        doc.SetDivBMP(7);
        doc.SetAutosave(true);
        doc.m_AutosaveDatei.clear();
    }
    // The first document ended with the scope above and wrote its settings, so this one must read
    // 7 and autosave on. The defaults set below are stored when it ends in turn.
    CKelDoc wieder;
    EXPECT_EQ(wieder.GetDivBMP(), 7);
    EXPECT_TRUE(wieder.GetAutosave());
    wieder.SetAutosave(false);
    wieder.SetDivBMP(3);
    g_ProjectMaterials.RemoveAll();
}
