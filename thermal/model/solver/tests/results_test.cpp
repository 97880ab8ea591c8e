/*
 * Checks what is read out of a calculated project: surface temperatures, U-values, flux densities,
 * sums per material, value ranges and colours, and the checks made before a calculation. Each grid
 * test builds a small Project, paints materials into its cells and then either writes
 * temperatures, sources or condensate straight into the global cell matrices or lets KoppleZellen
 * fill the couplings. No test here iterates the solver, so the expected numbers can be worked out
 * by hand. Painting resets a cell's temperature and source, so values written by hand must come
 * after it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "thermal/model/solver/solver.h"
#include "thermal/model/solver/tests/support/project_builder.h"

using testing_support::Project;

namespace {

TEST(ResultQueries, Psychrometrics) {
    EXPECT_DOUBLE_EQ(Saettigungsdampfdruck(0.0), 610.5);
    EXPECT_DOUBLE_EQ(Taupunkttemperatur(610.5), 0.0);
    // The dew point is an approximate inverse of the saturation pressure: the way there and back
    // must land within 0.05 K of 10 but not exactly on it, so an exact inversion would change the
    // results and fail here.
    const double t = Taupunkttemperatur(Saettigungsdampfdruck(10.0));
    EXPECT_NEAR(t, 10.0, 0.05);
    EXPECT_NE(t, 10.0);
    EXPECT_NEAR(Taupunkttemperatur(Saettigungsdampfdruck(-5.0)), -5.0, 0.05);
}

TEST(ResultQueries, TemperatureFactorRoundsTheSurfaceTemperature) {
    // The surface temperature is rounded to three decimals before the division: 13.3456 becomes
    // 13.346, and 18.346 / 25 gives 0.73384.
    EXPECT_DOUBLE_EQ(GetFRsi(13.3456, -5.0, 20.0), (13.346 + 5.0) / 25.0);
}

TEST(ResultQueries, RangesWidenWhenAllValuesAreEqual) {
    Project p({10, 10}, {10});
    p.Paint(0, 0, 0, 1, p.Solid("S", 1.0, 20.0));
    double mn, mx;
    // Both cells hold 20, and a range of no width is opened to 0 and 40. Zero cannot be widened by
    // its own size, so it gets -1 to 1 below.
    p.doc.GetMinMaxTemperatur(mn, mx);
    EXPECT_EQ(mn, 0.0);
    EXPECT_EQ(mx, 40.0);
    g_CellTemperature[0][0] = g_CellTemperature[0][1] = 0.0;
    p.doc.GetMinMaxTemperatur(mn, mx);
    EXPECT_EQ(mn, -1.0);
    EXPECT_EQ(mx, 1.0);
    g_CellCondensate[0][0] = -2.0; // a marker is left out
    g_CellCondensate[0][1] = -1e-9;
    p.doc.GetMinMaxTauwasser(mn, mx);
    EXPECT_EQ(mn, 0.0);
    // Condensate is stored as a negative rate and reported as a positive amount: 8.64e7 × 1e-9 is
    // 0.0864, divided by 1000 × 0.01 × 0.01 = 0.1 for a cell of 10 mm by 10 mm, which gives 0.864.
    EXPECT_NEAR(mx, 8.64e7 * 1e-9 / (1000.0 * 0.01 * 0.01), 1e-9);
}

TEST(ResultQueries, DeltaTAlongARowAndTheFluxDirection) {
    Project p({10, 10, 10}, {10});
    const int in = p.Air("in", 0.13, 20.0), out = p.Air("out", 0.04, -10.0);
    p.Paint(0, 0, 0, 0, in);
    p.Paint(0, 1, 0, 1, p.Solid("S", 1.0));
    p.Paint(0, 2, 0, 2, out);
    double dt = 0;
    // The third argument chooses the direction: 1 searches along the row and finds 20 and -10, a
    // difference of 30. With 0 the search follows the column, which has no air in this single row,
    // and the call returns 0.
    EXPECT_EQ(p.doc.GetDeltaT(0, 1, 1, dt), 1);
    EXPECT_EQ(dt, 30.0);
    EXPECT_EQ(p.doc.GetDeltaT(0, 1, 0, dt), 0);
    EXPECT_EQ(p.doc.GetWaermestromRichtung(0, 1), 2);
}

TEST(ResultQueries, UValueThroughAWallOfThreeCells) {
    Project p({20}, {10, 10, 20, 30, 10});
    const int in = p.Air("in", 0.13, 20.0), out = p.Air("out", 0.04, -10.0);
    p.Paint(0, 0, 0, 0, in);
    p.Paint(1, 0, 1, 0, p.Solid("A", 0.5));
    p.Paint(2, 0, 2, 0, p.Solid("B", 0.04));
    p.Paint(3, 0, 3, 0, p.Solid("C", 2.0));
    p.Paint(4, 0, 4, 0, out);
    g_pSolverDoc = &p.doc;
    ASSERT_EQ(KoppleZellen(0), 1);
    g_heatRunFlag = 0;
    int vertical = 0, horizontal = 7, first = -1, second = -1, adiabatic = 0;
    // The U-value calls take the column first and the row second, unlike the cell matrices and the
    // flux calls. The resistances are 0.13 + 0.02 + 0.5 + 0.015 + 0.04 = 0.705, so the result is
    // about 1.418. The last outputs are the rows of the two air cells, 0 and 4.
    const double u = p.doc.GetUWert(0, 2, vertical, horizontal, first, second, adiabatic);
    EXPECT_NEAR(u, 1.0 / (0.13 + 0.01 / 0.5 + 0.02 / 0.04 + 0.03 / 2.0 + 0.04), 1e-12);
    EXPECT_EQ(vertical, 1);
    EXPECT_EQ(horizontal, 0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 4);
    // Along 0.5 rad the solids add |cos 0.5 × height / λ|, the two air cells their resistances.
    first = second = -1;
    // The solids add up to 0.535, times cos 0.5 = 0.8776 gives 0.4695; with the 0.17 of the air
    // cells the sum is 0.6395 and the result about 1.564.
    const double ua = p.doc.GetUWertWinkel(0, 2, vertical, horizontal, first, second, adiabatic, 0.5);
    EXPECT_NEAR(ua, 1.0 / (0.13 + std::cos(0.5) * (0.01 / 0.5 + 0.02 / 0.04 + 0.03 / 2.0) + 0.04), 1e-12);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 4);
    // Flux density of the middle cell: the mean of the flows through its upper and lower face per
    // metre of the 20 mm face, positive downwards; none along the single column.
    g_CellTemperature[1][0] = 15.0;
    g_CellTemperature[2][0] = 10.0;
    g_CellTemperature[3][0] = 2.0;
    // The vector is allocated by the call and belongs to the caller, who must delete it.
    StromdichteVektor* v = p.doc.GetWaermestromdichte(2, 0);
    // The temperature falls by 8 and by 5 going down, so both differences are negative and the
    // leading minus makes the downward flux positive.
    const double q =
        -((2.0 - 10.0) * g_CellCouplingY[3][0] + (10.0 - 15.0) * g_CellCouplingY[2][0]) * 0.5 / 0.02;
    EXPECT_EQ(v->x, 0.0);
    EXPECT_DOUBLE_EQ(v->y, q);
    delete v;
    EXPECT_DOUBLE_EQ(p.doc.GetWaermestromdichteBetrag(2, 0), std::fabs(q));
    v = p.doc.GetWaermestromdichte(0, 0);
    EXPECT_EQ(v->y, 0.0); // first row
    delete v;
}

// A path that finds a boundary on one side only still reports that boundary; the other output and
// the direction flags keep what the caller set.
TEST(ResultQueries, UValueReportsTheBoundaryOfAHalfPath) {
    // column: inside air above two solid cells down to the bottom edge, else left of them up to the
    // right edge. Adiabatic code 2: the row path ends at the left edge in the cell's material; 1: the
    // column path runs off the top in it.
    struct Case {
        bool column;
        double u; // 1 / the sum the walks leave
        int adiabatic;
    };
    // The incomplete row path sums the face to the air (0.13 + half a cell, 0.01) and the face
    // between the two solids (0.02) that the right walk adds before it runs off the edge.
    const Case cases[] = {{true, -1.0, 2}, {false, 1.0 / (0.13 + 0.01 + 0.02), 1}};
    for (const Case& c : cases) {
        Project p(c.column ? std::vector<double>{20} : std::vector<double>{10, 10, 10},
                  c.column ? std::vector<double>{10, 10, 10} : std::vector<double>{20});
        const int in = p.Air("in", 0.13, 20.0), s = p.Solid("S", 0.5);
        p.Paint(0, 0, 0, 0, in);
        if (c.column)
            p.Paint(1, 0, 2, 0, s);
        else
            p.Paint(0, 1, 0, 2, s);
        g_pSolverDoc = &p.doc;
        ASSERT_EQ(KoppleZellen(0), 1);
        g_heatRunFlag = 0;
        // The start values are ones the walks would not produce here, so an output that was left
        // alone can be told from one that was written.
        int vertical = 5, horizontal = 6, first = -7, second = -8, adiabatic = 0;
        const double u = c.column ? p.doc.GetUWert(0, 1, vertical, horizontal, first, second, adiabatic)
                                  : p.doc.GetUWert(1, 0, vertical, horizontal, first, second, adiabatic);
        // For the row, half a cell is 0.005 / 0.5 = 0.01 and a whole one 0.01 / 0.5 = 0.02, so the
        // sum is 0.16 and the result 6.25.
        EXPECT_NEAR(u, c.u, 1e-12) << c.column;
        EXPECT_EQ(first, 0);
        EXPECT_EQ(second, -8);
        EXPECT_EQ(vertical, 5);
        EXPECT_EQ(horizontal, 6);
        EXPECT_EQ(adiabatic, c.adiabatic);
    }
}

TEST(ResultQueries, PerMaterialSumsReachMaterialNumber1000) {
    Project p({10, 10}, {10});
    const MATWERT wt{1.0, 1}, te{10.0, 2}, wl{0.0, 1};
    // The number 1000 is given directly because the builder hands out its own numbers by counting
    // upwards.
    g_ProjectMaterials.AddMaterial("Letzte", "", "", &wt, &te, &wl, 0, 1000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                   0, 1, 0);
    const int s = p.Solid("S", 1.0);
    p.Paint(0, 0, 0, 0, 1000);
    p.Paint(0, 1, 0, 1, s);
    g_CellHeatSource[0][0] = 2.5;
    g_CellCondensate[0][0] = -1e-9;
    g_CellCondensate[0][1] = -3.0;
    p.doc.RechneMaterialFlaechen();
    p.doc.RechneMaterialQ();
    p.doc.RechneMaterialTauwasser();
    EXPECT_DOUBLE_EQ(p.Material(1000)->m_Flaeche, 0.0001);
    EXPECT_EQ(p.Material(1000)->m_Q, 2.5);
    EXPECT_EQ(p.Material(1000)->m_Tauwasser, -1e-9);
    // A condensate marker such as -3.0 is not added up; it turns the material's sum into the fixed
    // value 1000000.
    EXPECT_EQ(p.Material(s)->m_Tauwasser, 1000000.0);
}

TEST(ResultQueries, SurfaceTemperatureFindsAirThatSinglePrecisionCannotHold) {
    Project p({10, 10, 10, 10}, {10});
    // 20.1 has no exact float value, so an air temperature narrowed to float on the way would no
    // longer equal the double in the cell.
    const int in = p.Air("in", 0.13, 20.1), out = p.Air("out", 0.04, -10.0), s = p.Solid("S", 1.0);
    p.Paint(0, 0, 0, 0, in);
    p.Paint(0, 1, 0, 2, s);
    p.Paint(0, 3, 0, 3, out);
    g_CellTemperature[0][1] = 15.25;
    g_CellTemperature[0][2] = 2.0;
    double mn = 0, mx = 0;
    ASSERT_EQ(p.doc.GetBereichOFT(0, 0, 0, 0, mn, mx), 1);
    EXPECT_EQ(mn, 15.25);
    EXPECT_EQ(mx, 15.25);
    // No surface cell next to the inside air: failure, not the start values.
    p.Paint(0, 1, 0, 1, out);
    g_CellTemperature[0][1] = -10.0;
    mn = mx = 7.0;
    EXPECT_EQ(p.doc.GetBereichOFT(0, 0, 0, 0, mn, mx), 0);
    EXPECT_EQ(mn, 7.0);
    double q = -1;
    g_CellHeatSource[0][0] = 3.0;
    g_CellHeatSource[0][3] = -3.0;
    // Only the sources inside the given range count: the 3.0 of the first cell, not the -3.0 at
    // the far end.
    EXPECT_EQ(p.doc.GetBereichQges(0, 0, 0, 0, q), 1);
    EXPECT_EQ(q, 3.0);
}

TEST(ResultQueries, RandomResetNeedsARange) {
    Project p({10, 10, 10}, {10});
    const int s = p.Solid("S", 1.0, 5.0), in = p.Air("in", 0.13, 20.0);
    p.Paint(0, 0, 0, 1, s);
    p.Paint(0, 2, 0, 2, in);
    g_CellTemperature[0][0] = 3.5;
    p.doc.m_MinRandom = 10;
    p.doc.m_MaxRandom = 10;
    // Equal limits leave nothing to draw from, so the call shows a message and keeps the cell at
    // 3.5.
    p.doc.ProjektZuruecksetzenZufall();
    ASSERT_EQ(p.host.messages.size(), 1u);
    EXPECT_EQ(g_CellTemperature[0][0], 3.5);
    p.doc.m_MinRandom = -50;
    p.doc.m_MaxRandom = 50;
    for (int k = 0; k < 20; ++k) {
        p.doc.ProjektZuruecksetzenZufall();
        const double t = g_CellTemperature[0][0];
        EXPECT_GE(t, -50.0);
        // The draws are whole numbers and the upper limit is excluded, so -50 to 50 yields at most
        // 49. The air cell keeps its own 20 throughout.
        EXPECT_LE(t, 49.0);
        EXPECT_EQ(t, std::floor(t));
        EXPECT_EQ(g_CellTemperature[0][2], 20.0);
    }
    p.doc.ProjektZuruecksetzen();
    EXPECT_EQ(g_CellTemperature[0][0], 5.0);
    EXPECT_EQ(g_CellCouplingX[0][1], 0.0);
}

TEST(Checks, BeforeTheCalculation) {
    {
        Project p({10, 10}, {10});
        const int a = p.Air("a", 0.13, 20.0), b = p.Air("b", 0.04, 20.0);
        p.Paint(0, 0, 0, 0, a);
        p.Paint(0, 1, 0, 1, b);
        EXPECT_EQ(p.doc.CheckVorRechnen(), 0);
        ASSERT_EQ(p.host.messages.size(), 1u);
        // The text is UTF-8 written as bytes; the g that follows is no hex digit and so ends the
        // escape.
        EXPECT_EQ(p.host.messages[0], "Fehlende Temperaturdifferenz! Berechnung nicht m\xC3\xB6glich.");
    }
    {
        Project p({10, 10, 10}, {10});
        const int a = p.Air("a", 0.13, 20.0), b = p.Air("b", 0.04, -10.0);
        p.Paint(0, 0, 0, 0, a);
        p.Paint(0, 1, 0, 1, p.Solid("Folie", 1e-11));
        p.Paint(0, 2, 0, 2, b);
        EXPECT_EQ(p.doc.CheckVorRechnen(), 0);
        ASSERT_EQ(p.host.messages.size(), 1u);
        EXPECT_EQ(p.host.messages[0], "Folie: Lambda muss > 0 sein!");
        // Number 3 is the foil, the third material added. Its 1e-11 was refused although it is
        // positive, so the check works with a small threshold and not with zero itself.
        p.Material(3)->m_Waermetransport.m_Wert = 0.5;
        EXPECT_EQ(p.doc.CheckVorRechnen(), 1);
        p.Material(3)->m_WTK6 = 0.0;
        EXPECT_EQ(CheckVorFeuchteRechnen(&p.doc), 0);
        EXPECT_EQ(p.host.messages.back(), "Folie: Mue muss > 0 sein!");
    }
}

TEST(Checks, MaterialsAgainstTheStandardsTable) {
    Project p({10}, {10});
    const int s = p.Solid("Mein PVC", 0.16, 10.0, 0.9), a = p.Air("Rsi", 0.13, 20.0);
    const MATWERT wt{0.1604, 1}, te{0.0, 2}, wl{0.0, 1};
    // The database is a global list that outlives the test, so it is emptied before use and again
    // at the end.
    g_DatabaseMaterials.RemoveAll();
    g_DatabaseMaterials.AddMaterial("PVC (hart)", "2_EN ISO 10077-2", "", &wt, &te, &wl, 0, 0, 0, 0, 0, 0, 0,
                                    0, 0, 0, 0, 0.9, 0, 0, 1, 0);
    // The check takes a position in the project's list, not a material number, hence the lookup.
    const int is = g_ProjectMaterials.FindMaterialNummer(s), ia = g_ProjectMaterials.FindMaterialNummer(a);
    EXPECT_EQ(CheckMaterial10077(is), 1); // names are not compared; 0.160 = 0.160
    EXPECT_EQ(CheckMaterial10077(ia), 0);
    // The project passes only when its materials all match: the PVC does, but the air has no
    // counterpart until the next entry is added.
    EXPECT_EQ(CheckProjekt10077(), 0);
    const MATWERT rs{0.13, 2}, ts{20.0, 1};
    g_DatabaseMaterials.AddMaterial("Rsi", "2_EN ISO 10077-2", "", &rs, &ts, &wl, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                    0, 0, 0, 0, 0, 1, 0);
    EXPECT_EQ(CheckMaterial10077(ia), 1);
    EXPECT_EQ(CheckProjekt10077(), 1);
    EXPECT_EQ(CheckMaterial10077(g_ProjectMaterials.FindMaterialNummer(-1)), 1); // reserved
    p.Material(s)->m_WTK8 = 0.85;
    EXPECT_EQ(CheckMaterial10077(is), 0);
    g_DatabaseMaterials.RemoveAll();
}

} // namespace

TEST(ResultQueries, HumidityColours) {
    struct Case {
        double x;
        COLORREF colour;
    } cases[] = {
        {0.0, RGB(242, 242, 255)},  // 255 - 12.75 / 1.05, cut to a whole number
        {1.0, RGB(0, 0, 255)},      // 100 %
        {1.05, RGB(0, 0, 255)},     // 102.5 %: no value, the saturated colour
        {1.15, RGB(382 & 0xFF, 382 & 0xFF, 255)}, // past it: the low eight bits of 382.5
    };
    // In the last case 382 & 0xFF is 126, so the expected colour is RGB(126, 126, 255): the
    // channel wraps instead of being cut at 255.
    for (const Case& c : cases) EXPECT_EQ(RelFeuchteFarbe(c.x), c.colour) << c.x;
}
