// The editing dialogs' logic: material assignment, raster, calculation parameters, the range
// checks of the grid dialogs and the result check's verdict.
#include <gtest/gtest.h>

#include "thermal/model/CellMatrices.h"
#include "thermal/model/Options.h"
#include "thermal/model/solver/tests/support/project_builder.h"
#include "thermal/ui/dialogs/edit_dialogs.h"

namespace {

using testing_support::Project;

// Assigning replaces one project material by another in the cells that hold it, and OnOK returns
// how many cells it changed. The grid has three columns and two rows, all "Beton" except the cell
// in column 2, row 1, which is "Holz".
TEST(EditDialogs, MaterialAssignmentWritesOnlyNumbersOfProjectMaterials) {
    Project p({1, 1, 1}, {1, 1});
    const int a = p.Solid("Beton", 2.0, 12.0), b = p.Solid("Holz", 0.13, 7.0);
    p.Paint(0, 0, 1, 2, a);
    p.Paint(1, 2, 1, 2, b);
    // 33 differs from the 12 and 7 given with the two materials, so a temperature overwritten
    // during the assignment would be noticed.
    g_CellTemperature[0][0] = 33.0;
    CDialogMatZu dlg(&p.doc);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.m_ZellMaterialien, (std::vector<std::string>{"Beton", "Holz"}));
    EXPECT_EQ(dlg.m_ZellMaterial, "Beton") << "nothing selected: the first entry";
    p.doc.m_SelSpalten.Add(2), p.doc.m_SelZeilen.Add(1);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.m_ZellMaterial, "Holz") << "the selected cell's material";
    // a name the project lacks is refused and writes nothing
    dlg.m_ZellMaterial = "Beton";
    dlg.m_ProjektMaterial = "Glas";
    EXPECT_FALSE(dlg.Validate().empty());
    EXPECT_EQ(dlg.OnOK(), 0);
    EXPECT_EQ(g_CellMaterial[0][0], a);
    dlg.m_ProjektMaterial = "Holz";
    // Six cells less the one that was "Holz" from the start makes five.
    EXPECT_EQ(dlg.OnOK(), 5);
    EXPECT_EQ(g_CellMaterial[0][0], b);
    EXPECT_DOUBLE_EQ(g_CellTemperature[0][0], 33.0) << "temperatures stay";
}

// Column widths and row heights share their limits: 0 is refused, 0.01 and 10000 pass, 20000 is
// refused.
TEST(EditDialogs, SizesAndFactorsAreRangeChecked) {
    struct Case {
        double mm;
        bool ok;
    } cases[] = {{0.0, false}, {0.01, true}, {1.5, true}, {10000, true}, {20000, false}};
    for (const Case& c : cases) {
        CSPALTENBREITE breite(0);
        breite.m_Breite = c.mm;
        EXPECT_EQ(ValidateEditDialog(breite).empty(), c.ok) << c.mm;
        CZEILEEINFUEGEN zeile;
        zeile.m_Hoehe = c.mm;
        EXPECT_EQ(ValidateEditDialog(zeile).empty(), c.ok) << c.mm;
    }
    CDlgAutosplitten split;
    EXPECT_EQ(split.m_Modus, 2);
    EXPECT_EQ(split.GetWert(), 50);
    split.m_Faktor = 101;
    EXPECT_FALSE(ValidateEditDialog(split).empty());
    CMINIMALGITTER grenzen;
    // Zero is a valid minimum size here, although a column or row of that size is refused above.
    grenzen.m_Spaltenbreite = grenzen.m_Zeilenhoehe = 0;
    EXPECT_TRUE(ValidateEditDialog(grenzen).empty());
    CGITTERDLG gitter;
    // As many columns as the grid may have lines is already one step too far.
    gitter.m_Spalten = g_maxGridLines;
    EXPECT_FALSE(ValidateEditDialog(gitter).empty());
}

// The starting text keeps three significant digits, so 12.34 becomes "12.3". Spin moves by 1, up
// for 0 and down for 1, and tests its limit on the value before the step: 9999.5 may still go up
// to 10000.50, while 10000 and, downwards, 1 stay put. Short results are padded with blanks to six
// characters.
TEST(EditDialogs, RasterTextSpinAndRange) {
    CRASTERDLG r;
    r.m_Raster = 0.25;
    EXPECT_EQ(r.InitialText(), "0.25");
    r.m_Raster = 12.34;
    EXPECT_EQ(r.InitialText(), "12.3");
    EXPECT_EQ(CRASTERDLG::Spin("9999.5", 0), "10000.50");
    EXPECT_EQ(CRASTERDLG::Spin("10000", 0), "10000.00");
    EXPECT_EQ(CRASTERDLG::Spin("1", 1), "1.00  ");
    EXPECT_EQ(CRASTERDLG::Spin("1.5", 1), "0.50  ");
    r.m_Raster = 0.004;
    EXPECT_FALSE(r.Validate().empty());
}

// Automatic relaxation overrides the entered 0.3 with 0.8, and a cleared m_TFlag overrides the 7
// runs with 2. The limits are scaled on the way to the globals: 0.05 is divided by 100 and 0.5 by
// 1000, so both arrive as 0.0005.
TEST(EditDialogs, CalculationParametersScaleAndForceTheirDefaults) {
    CRECHENPARAMETER d;
    d.FromGlobals();
    d.m_Autorelax = 1;
    d.m_Relax = 0.3;
    d.m_TFlag = 0;
    d.m_Laeufe = 7;
    d.m_Waermestrom = 0.05;
    d.m_Temperatur = 0.5;
    EXPECT_TRUE(d.Validate().empty());
    d.ToGlobals();
    EXPECT_DOUBLE_EQ(g_relax, 0.8);
    EXPECT_EQ(g_calc_laufAnz, 2);
    EXPECT_DOUBLE_EQ(g_epsilon_q, 0.0005);
    EXPECT_DOUBLE_EQ(g_epsilon_t, 0.0005);
    d.m_Relax = 1.2;
    EXPECT_FALSE(d.Validate().empty());
    // Back to a valid factor, so that the refusal below can only come from the 100 runs.
    d.m_Relax = 0.5;
    d.m_Laeufe = 100;
    EXPECT_FALSE(d.Validate().empty());
}

TEST(EditDialogs, ResultCheckVerdictAtTwoPercent) {
    const CrechnenCheck ok(0.02, 10, 10.2, 0.001, 0.0003, 0.0001, 0.00003, 0, 1);
    const ResultCheckTexts t = ResultCheckTextsOf(ok);
    EXPECT_EQ(t.abweichung, "2.00    ");
    EXPECT_EQ(t.urteil, "Ergebnis OK");
    EXPECT_EQ(t.autorelax[0], "");
    EXPECT_EQ(t.autorelax[1], "X");
    EXPECT_EQ(t.dT[1], "0.030   ");
    EXPECT_EQ(t.dQ[1], "0.030   ");
    const CrechnenCheck bad(0.0201, 10, 10.2, 0.001, 0.0003, 0.0001, 0.00003, 0, 1);
    EXPECT_EQ(ResultCheckTextsOf(bad).abweichung, "2.01    ");
    EXPECT_EQ(ResultCheckTextsOf(bad).urteil, "Projekt sollte überprüft werden");
}

} // namespace
