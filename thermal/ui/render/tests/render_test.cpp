/*
 * Drives the view's drawing code and its helpers for geometry, isolines, fonts and grid editing,
 * and compares the results with values worked out by hand. Drawing tests set global flags and cell
 * matrices, render the fixture's 4 by 3 project, then read pixels from the image or the recorded
 * draw items by kind, such as "isotherm" or "legendvalue". The matrices are indexed [row][column],
 * while Left and Top turn a column and a row into pixels. The flags, matrices and CAD lines are
 * globals shared by the tests, so several tests put their values back before they end.
 */
#include <QFile>
#include <QPainter>
#include <cmath>
#include <cstring>
#include <limits>

#include "thermal/model/CellMatrices.h"
#include "thermal/model/Material.h"
#include "thermal/model/ModelErrors.h"
#include "thermal/model/Vapour.h"
#include "thermal/materials/hatches/hatch_patterns.h"
#include "thermal/ui/render/isoline_levels.h"
#include "thermal/ui/render/tests/render_fixture.h"
#include "thermal/ui/render/view_geometry.h"

namespace {

// The mapping holds origin 0, 0, a zoom of 100 units per pixel and a client area of 500 by 400.
// The rulers take the first 24 pixels, so 100 units land on 24 + 100 / 100 = 25, and 47600 units
// on 24 + 476 = 500, one past the last visible pixel, which gives -1.
TEST(ViewGeometry, TransformsAndRulers) {
    ViewMapping m{0, 0, 100, 500, 400};
    EXPECT_EQ(m.ToPixelX(100), 25);
    EXPECT_EQ(m.ToPixelX(-2500), -1);
    EXPECT_EQ(m.ToPixelX(47600), -1); // at the client edge
    EXPECT_EQ(IsInLeftRuler(23, 100), 1);
    // Pixel 24 is the border itself: it counts neither as ruler nor as drawing area, as the three
    // checks at y 24 show together.
    EXPECT_EQ(IsInLeftRuler(100, 24), 0);
    EXPECT_EQ(IsInTopRuler(100, 24), 0);
    EXPECT_EQ(IsInDrawingArea(100, 24, CRect{0, 0, 500, 400}), 0);
}

TEST_F(RenderTest, WithEveryFlagOffOnlyTheRulersShow) {
    const QImage i = renderer.RenderImage();
    EXPECT_EQ(At(i, 150, 10), ToQColor(g_Farbe_lineal));
    EXPECT_EQ(At(i, 10, 150), ToQColor(g_Farbe_lineal));
    EXPECT_EQ(At(i, 12, 12), QColor(Qt::black)); // the corner's diagonal
    // The middle of a painted cell stays white because no field flag is set, although the cell has
    // a material.
    EXPECT_EQ(At(i, Left(1) + 5, Top(1) + 5), QColor(Qt::white));
    // Grid lines are ticks on the top ruler: from y 6 to 23 at every column line.
    EXPECT_EQ(At(i, Left(2), 10), QColor(Qt::black));
    // The same column line, x = 64, is black in the ruler but absent in the drawing, since the
    // full grid is switched off.
    EXPECT_EQ(At(i, Left(2), 40), QColor(Qt::white));
}

TEST_F(RenderTest, CellColoursOutlineAndHatches) {
    g_showMaterialFields = 1;
    g_showOutline = 1;
    QImage i = renderer.RenderImage();
    EXPECT_EQ(At(i, Left(0) + 10, Top(1) + 10), QColor(200, 0, 0));
    EXPECT_EQ(At(i, Left(2) + 10, Top(2) + 10), QColor(0, 160, 0));
    // The four columns end at x = 104, so x = 129 is outside the grid but still inside the 300
    // pixel wide client area.
    EXPECT_EQ(At(i, Left(5) + 5, Top(1) + 5), QColor(Qt::white)); // beyond the grid
    // The outline between the two solids runs on the column line at x = 44.
    for (int y = Top(0); y <= Top(3); y += 7)
        EXPECT_EQ(At(i, Left(1), y), QColor(Qt::black)) << y;
    // Columns 1 and 2 are both the cold solid, so the line between them at x = 64 must keep the
    // fill colour.
    EXPECT_EQ(At(i, Left(2), Top(1) + 10), QColor(0, 160, 0)); // no outline inside one material

    // Hatches: the checkerboard (hatch 7) anchored at the origin of the picture.
    g_useColours = 0;
    // With colours off the material's hatch number decides the fill. The loops sample pixels 2 to
    // 17 of the 20 pixel cell, which keeps the outline, still switched on, out of the comparison.
    project.Material(cold)->m_Schraffur = 7;
    i = renderer.RenderImage();
    const auto rows = hatches::HatchBitmapRows(g_HatchBitmaps[7]);
    ASSERT_TRUE(rows);
    for (int y = Top(0) + 2; y < Top(0) + 18; ++y)
        for (int x = Left(1) + 2; x < Left(1) + 18; ++x)
            EXPECT_EQ(At(i, x, y),
                      hatches::HatchPixelWhite(*rows, x, y) ? QColor(Qt::white) : QColor(Qt::black));
}

TEST_F(RenderTest, FieldColoursAndLegendBands) {
    g_showTemperatureFields = 1;
    g_showScale = 1;
    // The legend range is given by hand as 0 to 20 degrees. The warm cell at 20 degrees then sits
    // at scale position 1.0 and the cold one at 10 degrees at 0.5, the two positions compared
    // below.
    g_tempFlag = 0;
    g_TprojektMin = 0.0;
    g_TprojektMax = 20.0;
    // The taller client area gives the bands room: 100 bands of 2 pixels need 200 rows, here
    // running up from 500 / 2 + 100 = 350 to about 150.
    renderer.SetClientSize(300, 500);
    const QImage i = renderer.RenderImage();
    EXPECT_EQ(At(i, Left(0) + 10, Top(0) + 10), ToQColor(project.doc.GetSkalaFarbe(1.0, 1)));
    EXPECT_EQ(At(i, Left(1) + 10, Top(0) + 10), ToQColor(project.doc.GetSkalaFarbe(0.5, 1)));
    // Legend: 100 bands of 2 pixels growing upwards from the given bottom (H / 2 + 100).
    const int x = 300 - 15, bottom = 500 / 2 + 100;
    for (int k : {0, 1, 50, 99}) {
        double xs = 0.0;
        // The position is summed step by step rather than taken as k * 0.01, because the rounding
        // of repeated additions can differ from that of one product and could pick a neighbouring
        // colour.
        for (int j = 0; j < k; ++j)
            xs += 0.01;
        // Sampled rows are 346, 345, 247 and 149 for k = 0, 1, 50 and 99.
        EXPECT_EQ(At(i, x, k == 0 ? bottom - 4 : bottom - 3 - 2 * k),
                  ToQColor(project.doc.GetSkalaFarbe(xs, 1)))
            << k;
    }
    std::vector<std::string> values;
    for (const DrawItem& t : renderer.Items("legendvalue"))
        values.push_back(t.text);
    // Six labels divide the range into five equal steps: 20 / 5 = 4 degrees apart, padded to a
    // fixed width.
    EXPECT_EQ(values, (std::vector<std::string>{"    0.00", "    4.00", "    8.00", "   12.00", "   16.00",
                                                "   20.00"}));
}

TEST_F(RenderTest, IsothermCrossesAtTheConductivityWeightedPoint) {
    // Temperatures 20 | 10 | 10 in the first three columns; the 15 degC level crosses between
    // the centres of column 0 (lambda 1) and column 1 (lambda 0.5).
    for (int r = 0; r < 3; ++r) {
        g_CellTemperature[r][0] = 20.0;
        g_CellTemperature[r][1] = g_CellTemperature[r][2] = 10.0;
    }
    g_showIsotherms = 1;
    g_isoFlag = 0;
    // Equal minimum and maximum leave a single level, 15, whatever the step is.
    g_TisoMin = g_TisoMax = 15.0;
    g_TisoSchritt = 5.0;
    g_breite_iso = 1;
    g_Farbe_isothermen = RGB(255, 0, 255);
    const QImage i = renderer.RenderImage();
    // The crossing is measured from the centre of column 0, hence Left(0) + 10. Both centre
    // distance and column width are 20 pixels, and the last two arguments are the conductivities
    // of the left and right cell.
    const int x = static_cast<int>(Left(0) + 10 + IsolineCrossing(20, 10, 15, 20, 20, 1.0, 0.5));
    const auto lines = renderer.Items("isotherm");
    // Isotherms are drawn between cell centres, so three rows give two blocks: rows 0 to 1 and
    // rows 1 to 2.
    ASSERT_EQ(lines.size(), 2u); // two blocks of rows
    for (const DrawItem& l : lines) {
        EXPECT_EQ(l.line.x1(), x);
        EXPECT_EQ(l.line.x2(), x);
    }
    EXPECT_EQ(At(i, x, Top(1)), QColor(255, 0, 255));
    // Blocks touching the outside air (held temperature) carry no isotherm.
    for (const DrawItem& l : lines)
        EXPECT_LT(l.line.x1(), Left(3));
}

// Checks the level lists without any drawing. The special level 12 is sorted in among the regular
// steps and carries pen 1, while the regular levels carry pen 0.
TEST(IsolineLevels, StepsSpecialLevelsAndRefusedSteps) {
    const int special[3] = {12, 0, 0}, widths[3] = {2, 0, 0};
    std::vector<double> v;
    std::vector<int> pens;
    for (const IsoLevel& l : IsothermLevels(0, 20, 5, special, widths)) {
        v.push_back(l.value);
        pens.push_back(l.pen);
    }
    EXPECT_EQ(v, (std::vector<double>{0, 5, 10, 12, 15, 20}));
    EXPECT_EQ(pens, (std::vector<int>{0, 0, 0, 1, 0, 0}));
    const int onGrid[3] = {15, 0, 0};
    // A special level that falls on a regular step, 15 here, must not appear twice: 0, 5, 10, 15
    // and 20 make five.
    EXPECT_EQ(IsothermLevels(0, 20, 5, onGrid, widths).size(), 5u);
    for (double step : {0.0, -5.0, std::nan("")}) {
        EXPECT_TRUE(IsothermLevels(0, 20, step, special, widths).empty()) << step;
        EXPECT_TRUE(IsolineLevels(0, 2000, step, special, widths).empty()) << step;
    }
    EXPECT_TRUE(IsothermLevels(20, 0, 5, special, widths).empty());
    // This range would ask for 1e12 levels, so the cap is what keeps the list and the drawing time
    // bounded.
    EXPECT_EQ(IsothermLevels(0, 1e9, 1e-3, special, widths).size(),
              static_cast<std::size_t>(kMaxIsolineLevels));
    EXPECT_EQ(IsolineLevels(0, 1e12, 1.0, special, widths).size(),
              static_cast<std::size_t>(kMaxIsolineLevels));
    // A step below the resolution of the level ends the run instead of repeating the level.
    EXPECT_EQ(IsolineLevels(1e17, 2e17, 1.0, special, widths).size(), 1u);
}

// The zero step has to be refused before drawing begins: the render returns, records no isotherm
// and reports zero levels.
TEST_F(RenderTest, RefusedIsothermStepDrawsNothingAndEnds) {
    g_showIsotherms = 1;
    g_isoFlag = 0;
    g_TisoMin = 0;
    g_TisoMax = 20;
    g_TisoSchritt = 0.0;
    renderer.RenderImage();
    EXPECT_TRUE(renderer.Items("isotherm").empty());
    EXPECT_EQ(renderer.LastIsothermLevels(), 0);
}

TEST_F(RenderTest, HumidityAndCondensateFields) {
    // 50 % in column 0 is the lightest blue, just below it white.
    for (int r = 0; r < 3; ++r) {
        g_CellTemperature[r][0] = g_CellTemperature[r][1] = 20.0;
        g_CellPressure[r][0] = Saettigungsdampfdruck(20.0) * 0.5;
        g_CellPressure[r][1] = Saettigungsdampfdruck(20.0) * 0.4999;
    }
    // A nonzero coupling stands for a finished vapour run; without one the moisture fields stay
    // empty, as the later test on uncalculated fields shows.
    g_CellVapourCouplingX[0][1] = 1e-12; // the vapour run has set up the grid
    g_showHumidityFields = 1;
    QImage i = renderer.RenderImage();
    EXPECT_EQ(At(i, Left(0) + 10, Top(1) + 10), QColor(242, 242, 255));
    EXPECT_EQ(At(i, Left(1) + 10, Top(1) + 10), QColor(Qt::white));
    EXPECT_EQ(GetCellFieldColour(project.doc, warm, 0, 1, 1, 1), RGB(242, 242, 255));
    // No condensate anywhere: an empty range leaves every cell white.
    g_showHumidityFields = 0;
    g_showCondensateFields = 1;
    i = renderer.RenderImage();
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(At(i, Left(c) + 10, Top(1) + 10), QColor(Qt::white)) << c;
    // The matrices are global and outlive this test, so pressures and the marker of a vapour run
    // are cleared again.
    for (int r = 0; r < 3; ++r)
        g_CellPressure[r][0] = g_CellPressure[r][1] = 0.0;
    g_CellVapourCouplingX[0][1] = 0.0;
}

TEST_F(RenderTest, CondensationMarksOnTheCodedEdges) {
    g_showCondensateFields = 1;
    g_CellVapourCouplingX[0][1] = 1e-12; // after a vapour run
    // Negative condensate values are codes for an edge, not amounts. Row 1, column 1 is marked on
    // its top edge at y = 44, and row 1, column 2 on its right edge, the column line x = 84.
    g_CellCondensate[1][1] = -1.0; // top edge
    g_CellCondensate[1][2] = -2.0; // right edge
    const QImage i = renderer.RenderImage();
    g_CellVapourCouplingX[0][1] = 0.0;
    const QColor blue(0, 0, 255);
    EXPECT_EQ(At(i, Left(1) + 10, Top(1)), blue);
    EXPECT_EQ(At(i, Left(3), Top(1) + 10), blue);
    EXPECT_EQ(renderer.Items("condensation").size(), 2u);
    g_CellCondensate[1][1] = g_CellCondensate[1][2] = 0.0;
}

TEST_F(RenderTest, PrintModeUsesPrintPatternsAndOffsetsWithoutRulers) {
    g_showMaterialFields = 1;
    g_showOutline = 1;
    g_showScale = 1;
    project.doc.m_FuellArt.RemoveAll();
    project.Material(warm)->m_Schraffur = 7;
    // Fill kinds are matched to materials by position, so one entry is added for each project
    // material in list order. Kind 2 prints the cold solid black, kind 1 prints the warm one with
    // its hatch, and kind 0 leaves the air in its own colour.
    for (int k = 0; k < g_ProjectMaterials.GetSize(); ++k) {
        const int n = g_ProjectMaterials.GetMaterialNummer(k);
        project.doc.m_FuellArt.Add(n == cold ? 2 : n == warm ? 1 : 0);
    }
    QImage page(300, 200, QImage::Format_RGB32);
    page.fill(Qt::white);
    const int dx = 7, dy = 3; // print offsets of the drawing
    {
        // The painter lives in an inner block so that it has finished with the page before pixels
        // are read. The print flag and offsets are globals and are reset in the same block.
        QPainter p(&page);
        g_printing = 1;
        g_DruckRandX = dx;
        g_DruckRandY = dy;
        renderer.OnDraw(p, CViewRenderer::Target::Print);
        g_DruckRandX = g_DruckRandY = 0;
        g_printing = 0;
    }
    EXPECT_EQ(At(page, Left(1) + dx + 10, Top(0) + dy + 10), QColor(Qt::black)); // print pattern "black"
    const auto rows = hatches::HatchBitmapRows(g_HatchBitmaps[7]);
    ASSERT_TRUE(rows);
    // The cell is shifted by the offsets, but the pattern is looked up with the page's own x and
    // y: the hatch is anchored to the page, not to the drawing.
    for (int y = Top(1) + dy + 2; y < Top(1) + dy + 18; ++y)
        for (int x = Left(0) + dx + 2; x < Left(0) + dx + 18; ++x)
            EXPECT_EQ(At(page, x, y),
                      hatches::HatchPixelWhite(*rows, x, y) ? QColor(Qt::white) : QColor(Qt::black));
    EXPECT_EQ(At(page, Left(3) + dx + 10, Top(1) + dy + 10), ToQColor(project.Material(air)->m_Farbe));
    // The outline between air and the cold solid, shifted by the offsets.
    EXPECT_EQ(At(page, Left(3) + dx, Top(2) + dy + 10), QColor(Qt::black));
    EXPECT_EQ(At(page, 10, 150), QColor(Qt::white)); // no ruler on paper
    EXPECT_TRUE(renderer.Items("legend").empty());   // no screen legend on paper
}

TEST_F(RenderTest, CadLinesSelectionAndGridDistances) {
    g_showCadLines = 1;
    g_showGridDistances = 1;
    g_Farbe_cadlinien = RGB(255, 0, 0);
    CadLinienLeeren();
    // At 50 units per pixel, 1500 units are 30 pixels and 500 units are 10, so the line starts at
    // (54, 34). Its far end would lie at pixel 18024 and is cut to the client height, 200.
    CadLinieAnhaengen({1500, 500, 1500, 900000}); // vertical, ending below the window
    CadLinieAnhaengen({-1, 0, 0, 0});             // deleted
    CadLinieAnhaengen({0, 1000, 2000, 1500});     // neither axis-parallel: not drawn
    // Columns and rows of the selection are parallel lists: entries at the same index form one
    // cell. This makes the cells (2, 1) and (40, 0).
    project.doc.m_SelSpalten.Add(2);
    project.doc.m_SelZeilen.Add(1);
    project.doc.m_SelSpalten.Add(40); // hidden: dropped
    project.doc.m_SelZeilen.Add(0);
    const QImage i = renderer.RenderImage();
    const auto cad = renderer.Items("cad");
    ASSERT_EQ(cad.size(), 1u);
    EXPECT_EQ(cad[0].line, QLine(24 + 30, 24 + 10, 24 + 30, 200));
    EXPECT_EQ(At(i, 54, 150), QColor(255, 0, 0));
    const auto sel = renderer.Items("selection");
    ASSERT_EQ(sel.size(), 1u);
    // The frame is 21 pixels, not 20, because it includes the grid lines on both sides of the
    // cell, x = 64 and x = 84.
    EXPECT_EQ(sel[0].rect, QRect(Left(2), Top(1), 21, 21));
    EXPECT_EQ(At(i, Left(2), Top(1) + 10), ToQColor(g_Farbe_selzellen));
    // Rendering changes the document here: the cell in column 40 does not exist and is removed
    // from the stored selection.
    EXPECT_EQ(project.doc.m_SelSpalten.GetSize(), 1);
    std::vector<std::string> widths;
    for (const DrawItem& t : renderer.Items("distance"))
        widths.push_back(t.text);
    ASSERT_EQ(widths.size(), 7u); // four columns, three rows
    EXPECT_EQ(widths[0], " 10.00");
    CadLinienLeeren();
}

// Before a vapour run the moisture quantities hold nothing: their field stays empty and the legend
// says "nicht berechnet" instead of showing values such as ±86 400 000 g/(d·m).
TEST_F(RenderTest, MoistureFieldsBeforeTheVapourRunAreEmptyAndSaySo) {
    int* const kinds[] = {&g_showPressureFields, &g_showHumidityFields, &g_showVapourFlowFields,
                          &g_showCondensateFields};
    for (int* kind : kinds) {
        for (const bool calculated : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "kind " << (kind - kinds[0]) << (calculated ? " calculated" : ""));
            // One nonzero coupling is enough to count as calculated. Pressures are filled in both
            // passes, so the difference between the passes comes from this marker and not from
            // missing pressures.
            g_CellVapourCouplingX[1][2] = calculated ? 1e-12 : 0.0;
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 4; ++c)
                    g_CellPressure[r][c] = 700.0 + 100 * c;
            *kind = 1;
            g_showScale = 1;
            g_showIsobars = 1;
            // Emptying the record makes the checks below cover this render alone, not items of an
            // earlier pass.
            renderer.ClearRecord();
            renderer.RenderImage();
            *kind = 0;
            g_showIsobars = 0;
            // Isobars need a finished vapour run, and they are left out beside the vapour flow
            // field even then; the other three kinds show them.
            EXPECT_EQ(renderer.Items("isobar").empty(), !calculated || kind == &g_showVapourFlowFields);
            const auto values = renderer.Items("legendvalue");
            if (!calculated) {
                // The single text replaces the six scale values, so the legend shows no numbers
                // that were not computed.
                ASSERT_EQ(values.size(), 1u);
                EXPECT_EQ(values[0].text, "nicht berechnet");
                EXPECT_TRUE(renderer.Items("field").empty());
                EXPECT_TRUE(renderer.Items("legend").empty()); // no ramp colours either
            } else {
                EXPECT_EQ(values.size(), 6u);
                EXPECT_FALSE(renderer.Items("legend").empty());
            }
        }
    }
    g_CellVapourCouplingX[1][2] = 0.0;
    g_showScale = 0;
}

} // namespace

namespace {

// Selects the cells given as (column, row).
void Select(CKelDoc& doc, std::initializer_list<std::pair<int, int>> cells) {
    // The old selection is dropped first, and both lists grow together so that their indices keep
    // matching.
    doc.m_SelSpalten.RemoveAll();
    doc.m_SelZeilen.RemoveAll();
    for (auto [c, r] : cells) {
        doc.m_SelSpalten.Add(static_cast<uint16_t>(c));
        doc.m_SelZeilen.Add(static_cast<uint16_t>(r));
    }
}

TEST_F(RenderTest, MergingEqualRowsAndColumns) {
    // Rows 0 and 1 are equal; row 2 differs only in its last column.
    g_CellMaterial[2][3] = warm;
    // Only row 1 is given 17 here, so finding it in row 0 afterwards shows that the lower row's
    // values survive the merge.
    g_CellTemperature[1][0] = 17.0;
    project.doc.m_Texte.AddText(1, 2, 1000, 2000, 0, 0, "unten", 0, nullptr, 0, 0, 0.0, "");
    // Two cells are enough to select a span: rows 0 to 2, including the unselected row 1 between
    // them.
    Select(project.doc, {{0, 0}, {0, 2}});
    EXPECT_EQ(MergeEqualRows(project.doc), 1);
    EXPECT_EQ(project.doc.m_ZeilenKoord.GetZellenAnzahl(), 2);
    EXPECT_EQ(g_CellTemperature[0][0], 17.0); // row 1 moved up into row 0
    EXPECT_EQ(g_CellMaterial[1][3], warm);    // the differing row kept
    // After the merge row 2 is no longer part of the grid, and its material must be cleared rather
    // than left behind.
    EXPECT_EQ(g_CellMaterial[2][0], 0);
    // The label sat in row 2, which is now row 1; its cell index has to move with the grid.
    EXPECT_EQ(project.doc.m_Texte.GetTextZeile(0), 1);
    EXPECT_EQ(MergeEqualRows(project.doc), 0); // the two left differ in their last column
    // Columns 1 and 2 hold the same material in every row.
    Select(project.doc, {{1, 0}, {3, 0}});
    // Of the span of columns 1 to 3 just the first two match; column 3 holds other materials. The
    // label in column 1 therefore keeps its column.
    EXPECT_EQ(MergeEqualColumns(project.doc), 1);
    EXPECT_EQ(project.doc.m_SpaltenKoord.GetZellenAnzahl(), 3);
    EXPECT_EQ(project.doc.m_Texte.GetTextSpalte(0), 1);
}

// Snapping goes to the nearest multiple of the raster, with the halfway value going up: 1250 lies
// midway between 1000 and 1500 and becomes 1500.
TEST_F(RenderTest, RasterAnchorsAndLineSteps) {
    project.doc.m_Raster = 500;
    EXPECT_EQ(SnapToRaster(1249, project.doc), 1000);
    EXPECT_EQ(SnapToRaster(1250, project.doc), 1500);
    const ViewMapping m = ViewMapping::Current(300, 200);
    EXPECT_EQ(SnapPixelToRaster(24 + 13, true, project.doc, m), 24 + 10); // 650 -> 500 units
    project.doc.m_Raster = 1;
    EXPECT_EQ(SnapToRaster(1249, project.doc), 1249);
    // With a raster of 1 the pixel passes through unchanged: 13 pixels are 650 units, and 650
    // units are 13 pixels again.
    EXPECT_EQ(SnapPixelToRaster(37, true, project.doc, m), 37);
    project.doc.m_Texte.AddText(1, 1, 0, 0, 0, 0, "x", 0, nullptr, 0, 0, 0.0, "");
    // With no offset the anchor is the centre of the label's cell, (54, 54). One label exists, so
    // index 1 is out of range and must throw.
    EXPECT_EQ(GetLabelAnchor(project.doc, 0, m), (CPoint{Left(1) + 10, Top(1) + 10}));
    EXPECT_THROW(GetLabelAnchor(project.doc, 1, m), CInvalidArgException);
    EXPECT_EQ(NearestBoxCorner(CRect{10, 10, 50, 30}, 0, 100), (CPoint{10, 30}));
    renderer.RenderImage(); // fills the pixel arrays
    int p = Left(2) - 1;
    EXPECT_EQ(StepTowardColumnLine(p, 2, project.doc), 2);
    EXPECT_EQ(p, Left(2));
    p = Top(1) + 5;
    EXPECT_EQ(StepTowardRowLine(p, 1, project.doc), 0);
}

TEST(Fonts, ChosenFontIntoLogFont) {
    LOGFONT base = DefaultLogFont("Arial");
    base.lfCharSet = 7; // what the font dialog does not choose stays
    QFont points(QStringLiteral("Times New Roman"));
    points.setPointSize(9);
    points.setBold(true);
    points.setItalic(true);
    LOGFONT lf = LogFontFromFont(points, base, 96);
    EXPECT_STREQ(lf.lfFaceName, "Times New Roman");
    // 9 points at 96 dpi are 9 * 96 / 72 = 12 pixels; a negative height in a LOGFONT means
    // character height.
    EXPECT_EQ(lf.lfHeight, -12);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfCharSet, 7);
    // a size in pixels is taken as it is, and the round trip keeps it
    QFont pixels(QString::fromUtf8("Schrift mit einem sehr langen Namen äöü"));
    pixels.setPixelSize(20);
    lf = LogFontFromFont(pixels, base, 96);
    EXPECT_EQ(lf.lfHeight, -20);
    EXPECT_EQ(lf.lfWeight, 400);
    // The name is longer than the face name field, so it must be cut with room left for the
    // terminating zero.
    EXPECT_LT(std::strlen(lf.lfFaceName), sizeof lf.lfFaceName);
    EXPECT_EQ(FontFromLogFont(lf).pixelSize(), 20);
}

TEST_F(RenderTest, LabelsCadLinesAndViewAtExtremesDrawWithoutFailing) {
    constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    g_showLabels = g_showCadLines = g_showGridDistances = g_showMaterialFields = g_showOutline = 1;
    LOGFONT font = DefaultLogFont("Arial");
    auto& labels = project.doc.m_Texte;
    // The cells cover a negative column, a negative row, both integer limits, the cell just past
    // the last column and row, and one real cell. Each gets a label with extreme offsets and one
    // with ordinary offsets.
    for (const int height : {kMin, kMax, -12})
        for (const CPoint cell : {CPoint{-1, 0}, CPoint{0, -1}, CPoint{kMin, kMin}, CPoint{kMax, kMax}, CPoint{4, 3},
                                  CPoint{1, 1}}) {
            font.lfHeight = height;
            labels.AddText(cell.x, cell.y, kMax, kMin, 0, 1, "Marke", 0, &font, 0, 0, 0, "");
            labels.AddText(cell.x, cell.y, 100, 100, 0, 1, "Marke", 0, &font, 0, 0, 0, "");
        }
    CadLinienLeeren();
    // -1 marks a deleted line, so -2 tests a negative coordinate that is not that marker. The last
    // line is an ordinary one.
    for (const CADLINIE l : {CADLINIE{kMin, 0, kMin, kMax}, CADLINIE{0, kMax, kMax, kMax}, CADLINIE{-2, kMin, kMax, kMin},
                             CADLINIE{kMax, kMin, kMax, kMax}, CADLINIE{100, 100, 100, 900}})
        CadLinieAnhaengen(l);
    struct View {
        int originX, originY, zoom;
    } const views[] = {{0, 0, 50}, {kMax, kMax, kMax}, {kMin, kMin, 1}, {kMin, kMax, kMin}, {0, 0, kMax}};
    for (const View& v : views) {
        g_viewOriginX = v.originX, g_viewOriginY = v.originY, g_zoomPercent = v.zoom;
        // The pixel arrays are rebuilt for the new origin and zoom before the render that uses
        // them.
        UpdatePixelGrid(project.doc, ViewMapping::Current(300, 200));
        EXPECT_NO_THROW(renderer.RenderImage()) << v.originX << " " << v.zoom;
    }
    g_viewOriginX = kMax, g_zoomPercent = kMax; // model units held to int, no wrap
    // The product (5000 - 24) * kMax is far beyond int, so the result has to stop at the limit
    // instead of wrapping to a negative coordinate.
    EXPECT_EQ(PixelToModelX(5000), kMax);
    g_viewOriginX = kMin;
    EXPECT_EQ(PixelToModelX(0), kMin);
    // The loop above ended with height -12, which gives 12 pixels. The smallest int has no
    // positive counterpart in int, so its size is held to kMaxFontPixels.
    EXPECT_EQ(FontFromLogFont(font).pixelSize(), 12);
    font.lfHeight = kMin;
    EXPECT_EQ(FontFromLogFont(font).pixelSize(), kMaxFontPixels);
    CadLinienLeeren();
}

} // namespace
