// The contents of the cell information window and the material lists.

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "platform/numbers.h"
#include "thermal/evaluation/cell_info.h"
#include "thermal/evaluation/tests/support/evaluation_view.h"
#include "thermal/model/solver/solver.h"

using testing_support::Project;
using testing_support::RecordingEvaluationView;

namespace {

struct Wall {
    Project p{{10, 20, 10}, {5, 10, 10, 5}};
    int out, s, in;
    Wall() {
        out = p.Air("aussen", 0.04, 0.0);
        s = p.Solid("Stein", 0.5);
        in = p.Air("innen", 0.13, 20.0);
        p.Paint(0, 0, 0, 2, out);
        p.Paint(1, 0, 2, 2, s);
        p.Paint(3, 0, 3, 2, in);
        RecordingEvaluationView view(p.doc);
        solver::OnStart(&p.doc, view);
        testing_support::RunHeat();
    }
    void Select(std::initializer_list<std::pair<int, int>> cells) {
        p.doc.m_SelSpalten.RemoveAll();
        p.doc.m_SelZeilen.RemoveAll();
        for (auto [c, r] : cells) {
            p.doc.m_SelSpalten.Add(static_cast<uint16_t>(c));
            p.doc.m_SelZeilen.Add(static_cast<uint16_t>(r));
        }
    }
};

TEST(CellInfo, OneCellNoneAndMany) {
    Wall w;
    CZELLEINFO info(&w.p.doc);
    w.Select({{1, 1}});
    info.OnInitDialog();
    const materials::DialogControls& c = info.m_Controls;
    EXPECT_EQ(c.m_Caption, platform::formatC("S%dZ%d  (%8.2f,%8.2f) M#%d  (%6.2f x %6.2f)", 1, 1, 10.0, 5.0, w.s,
                                             20.001, 10.001));
    EXPECT_EQ(c.Get(CZELLEINFO::kName).text, "Stein");
    EXPECT_EQ(c.Get(CZELLEINFO::kT).text, platform::formatC("%-7.3f", g_CellTemperature[1][1]));
    EXPECT_EQ(c.Get(CZELLEINFO::kLx).text, "0.500  ");
    EXPECT_EQ(c.Get(CZELLEINFO::kCaptionX).text, "Lx");
    EXPECT_EQ(c.Get(CZELLEINFO::kUnitY).text, "W/mK");
    EXPECT_EQ(c.Get(CZELLEINFO::kHohlraum).text, "kein Hohlraum");
    // heat flows downwards from the warm inside: qy is the mean flux of the two faces, qx none
    const double q = 20.0 / (0.04 + 0.02 / 0.5 + 0.13);
    EXPECT_NEAR(std::stod(c.Get(CZELLEINFO::kQy).text), -q, 1e-2);
    EXPECT_EQ(c.Get(CZELLEINFO::kQx).text, platform::formatC("%-10.3f", 0.0));

    w.Select({{0, 0}}); // an air cell in the first column
    info.OnInitDialog();
    EXPECT_EQ(c.Get(CZELLEINFO::kCaptionX).text, "Rx");
    EXPECT_EQ(c.Get(CZELLEINFO::kLy).text, "0.040  ");
    EXPECT_EQ(c.Get(CZELLEINFO::kUnitX).text, "m²K/W");
    EXPECT_EQ(c.Get(CZELLEINFO::kQx).text, platform::formatC("%-10.3f", 0.0));

    w.Select({});
    info.OnInitDialog();
    EXPECT_EQ(c.m_Caption, "Info zur Zelle");
    EXPECT_EQ(c.Get(CZELLEINFO::kName).text, "*** keine Selektion ***");
    EXPECT_EQ(c.Get(CZELLEINFO::kT).text, "***");
    EXPECT_EQ(c.Get(CZELLEINFO::kUnitX).text, "");

    // a whole column: the area-weighted temperature of the variable cells, the sum of heat values
    w.Select({{1, 0}, {1, 1}, {1, 2}, {1, 3}});
    info.OnInitDialog();
    EXPECT_EQ(c.Get(CZELLEINFO::kName).text, "*** Mehrfachselektion ***");
    const double tm = (g_CellTemperature[1][1] + g_CellTemperature[2][1]) / 2;
    EXPECT_EQ(c.Get(CZELLEINFO::kT).text, platform::formatC("%-7.3f", tm));
    EXPECT_EQ(c.Get(CZELLEINFO::kQ).text,
              platform::formatC("%-10.3f", g_CellHeatSource[0][1] + g_CellHeatSource[3][1]));
    EXPECT_EQ(c.Get(CZELLEINFO::kLx).text, "***");
    // only constant cells: no mean temperature
    w.Select({{0, 0}, {1, 0}});
    info.OnInitDialog();
    EXPECT_EQ(c.Get(CZELLEINFO::kT).text, "***");
}

TEST(CellInfo, MoistureVariantAndARectangleSelection) {
    Wall w;
    g_CellPressure[1][1] = 800.0;
    g_CellCondensate[1][1] = -2.0;
    CZELLENINFO_FEUCHTE info(&w.p.doc);
    w.p.doc.m_MarkierRechteck.SetAnfang(1, 1);
    w.p.doc.m_MarkierRechteck.SetEnde(3, 3);
    info.OnInitDialog();
    EXPECT_EQ(w.p.doc.m_SelSpalten.GetSize(), 1);
    EXPECT_EQ(info.m_Controls.Get(CZELLEINFO::kPi).text, "  800");
    EXPECT_EQ(info.m_Controls.Get(CZELLEINFO::kTauwasser).text, "an Oberflaeche");
    EXPECT_EQ(info.m_Controls.Get(CZELLEINFO::kMue).text, "     10");
}

TEST(CellInfo, MaterialListsByNumberAndByName) {
    Project p({10}, {10});
    const int z = p.Solid("Zink", 0.0005);
    p.Solid("alu", 2000.0);
    p.Solid("Beton", 0.001);
    p.Solid("Dämmung", 999.9);
    p.Air("innen", 0.13, 20.0);
    p.Material(z)->m_Flaeche = 0.0001;
    p.Material(z)->m_Q = -1.5;
    CMATINFO list;
    list.OnInitDialog();
    EXPECT_EQ(list.m_Controls.CheckedRadio({CMATINFO::kNachNummern, CMATINFO::kNachNamen}), CMATINFO::kNachNummern);
    ASSERT_EQ(list.m_Zeilen.size(), 5u);
    // the exponent form of the Windows C runtime, three digits
    EXPECT_EQ(list.m_Zeilen[0], platform::formatC("%4d  %-25s  ", z, "Zink") + "5.0e-004 (L)  " + "  +10.00  " +
                                    "      100.00  " + "    -1.500  ");
    EXPECT_NE(list.m_Zeilen[1].find("2.0e+003 (L)"), std::string::npos);
    EXPECT_NE(list.m_Zeilen[2].find("   0.001 (L)"), std::string::npos);
    EXPECT_NE(list.m_Zeilen[3].find(" 999.900 (L)"), std::string::npos);
    EXPECT_NE(list.m_Zeilen[4].find("   0.130 (R)"), std::string::npos);
    list.OnSortierung(CMATINFO::kNachNamen);
    ASSERT_EQ(list.m_Zeilen.size(), 5u);
    EXPECT_EQ(list.m_Zeilen[0].substr(0, 3), "alu");
    EXPECT_EQ(list.m_Zeilen[1].substr(0, 5), "Beton");
    EXPECT_EQ(list.m_Controls.Get(CMATINFO::kKopf).text.substr(0, 12), "Materialname");
}

// Names with umlauts, a name longer than 25 characters and the texts that stand for a value
// (cavity, gas): every column starts at the same character of each line, in both lists.
TEST(CellInfo, MaterialListColumnsLineUpInCharacters) {
    Project p({10}, {10});
    p.Solid("Dämmung", 0.035);
    const int cavity = p.Solid("Luft 10077-2 leicht belüftet", 0.1);
    const int gas = p.Solid("Argon", 0.017);
    p.Air("Luft außen", 0.04, -10.0);
    p.Material(cavity)->m_Waermetransport.m_Typ = 3;
    p.Material(gas)->m_Waermetransport.m_Typ = 4;
    for (bool feuchte : {false, true}) {
        SCOPED_TRACE(feuchte ? "moisture" : "heat");
        CMATINFO list(feuchte);
        list.OnInitDialog();
        ASSERT_EQ(list.m_Zeilen.size(), 4u);
        // every column of the heat list has a fixed width in characters, so every line has the
        // same width (the moisture list ends in a text or a number)
        for (const std::string& z : list.m_Zeilen)
            if (!feuchte) EXPECT_EQ(platform::utf8Width(z), platform::utf8Width(list.m_Zeilen[0])) << z;
        // the number (6 characters), then each name in a column as wide as the longest, then two blanks
        for (const std::string& z : list.m_Zeilen) {
            std::size_t pos = 0;
            for (int i = 0; i < 6 + 28; ++i) platform::decodeUtf8(z, pos);
            EXPECT_EQ(z.substr(pos, 2), "  ") << z;
        }
    }
}

TEST(CellInfo, TableSettersByName) {
    Project p({10}, {10});
    const int s = p.Solid("Stein", 0.5);
    SetMaterialTemperatureByName("Stein", MATWERT{12.5, 1});
    SetMaterialLambda0ByName("Stein", 0.7);
    SetMaterialLambda0ByName("fehlt", 9.0);
    EXPECT_EQ(p.Material(s)->m_Temperatur.m_Wert, 12.5);
    EXPECT_EQ(p.Material(s)->m_Temperatur.m_Typ, 1);
    EXPECT_EQ(p.Material(s)->m_WTK1, 0.7);
}

} // namespace
