// U value, fRsi and the temperature and vapour profiles of a layered slab against the analytic
// one-dimensional solution.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/numbers.h"
#include "thermal/evaluation/profile.h"
#include "thermal/evaluation/tests/support/evaluation_view.h"
#include "thermal/evaluation/u_value.h"
#include "thermal/model/Constants.h"
#include "thermal/model/Vapour.h"
#include "thermal/model/solver/solver.h"

using testing_support::Project;
using testing_support::RecordingEvaluationView;

namespace {

// Outside air (-10 °C, 0.04) on top, then 10 mm λ 0.5, 2 × 10 mm λ 0.04, 2 × 15 mm λ 2.0, inside
// air (20 °C, 0.13) below; two columns of 20 mm.
struct Slab {
    // Row 0 is the outside air, rows 1 to 5 are the solid cells and row 6 is the inside air. Solid
    // cell k therefore lies in row k + 1 of the g_Cell arrays.
    Project p{{20, 20}, {5, 10, 10, 10, 15, 15, 5}};
    int out, a, b, c, in;
    // cell thickness and λ of the five solid cells, top to bottom
    const double d[5] = {0.010, 0.010, 0.010, 0.015, 0.015};
    // d and l repeat the grid heights and material values for the analytic side. A change to the
    // rows above or to the p.Solid calls has to be made here too, or the reference describes
    // another slab.
    const double l[5] = {0.5, 0.04, 0.04, 2.0, 2.0};
    Slab() {
        out = p.Air("aussen", 0.04, -10.0);
        a = p.Solid("A", 0.5, 10.0, 0.9, 5.0);
        b = p.Solid("B", 0.04, 10.0, 0.9, 50.0);
        c = p.Solid("C", 2.0, 10.0, 0.9, 100.0);
        in = p.Air("innen", 0.13, 20.0);
        p.Paint(0, 0, 0, 1, out);
        p.Paint(1, 0, 1, 1, a);
        p.Paint(2, 0, 3, 1, b);
        p.Paint(4, 0, 5, 1, c);
        p.Paint(6, 0, 6, 1, in);
    }
    // Surface and layer resistances in series: 0.17 + 0.02 + 0.25 + 0.25 + 0.0075 + 0.0075 =
    // 0.705, so U is about 1.418.
    double RTotal() const {
        double r = 0.04 + 0.13;
        for (int k = 0; k < 5; ++k) r += d[k] / l[k];
        return r;
    }
    // analytic temperature at the centre of solid cell k (0 .. 4)
    double T(int k) const {
        // In the steady state the same heat flow density crosses every layer: 30 / 0.705 = 42.55.
        // The temperature at a point is the outside temperature plus q times the resistance passed
        // so far. For k = 4 that is 0.57125, which gives about 14.31 °C.
        const double q = 30.0 / RTotal();
        double r = 0.04;
        for (int m = 0; m < k; ++m) r += d[m] / l[m];
        r += d[k] / 2 / l[k];
        return -10.0 + q * r;
    }
    // Tightens the convergence limit for this run, because the temperatures are compared with the
    // analytic ones to 1e-3, and then sets 0.00003 for whatever runs next. The view owns the
    // monitor that the run reports to, so it has to live until RunHeat is done.
    void Calculate() {
        RecordingEvaluationView view(p.doc);
        g_epsilon_t = 1e-7;
        solver::OnStart(&p.doc, view);
        testing_support::RunHeat();
        g_epsilon_t = 0.00003;
    }
    // Replaces the selection, so exactly one cell is marked however often this is called.
    void Mark(int column, int row) {
        p.doc.m_SelSpalten.RemoveAll();
        p.doc.m_SelZeilen.RemoveAll();
        p.doc.m_SelSpalten.Add(static_cast<uint16_t>(column));
        p.doc.m_SelZeilen.Add(static_cast<uint16_t>(row));
    }
};

TEST(Profile, UValueAndFRsiOfALayeredSlab) {
    Slab s;
    s.Calculate();
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(g_CellTemperature[k + 1][0], s.T(k), 1e-3) << k;
    evaluation::UPfad pfad;
    ASSERT_TRUE(evaluation::FindeUPfad(s.p.doc, 1, 3, pfad));
    // The tolerance is far below what the iterated temperatures reach: the U value has to come
    // from the resistances, not from the solved field.
    EXPECT_NEAR(pfad.uWert, 1.0 / s.RTotal(), 1e-12);
    EXPECT_EQ(g_LetzterUWert, pfad.uWert);
    EXPECT_EQ(pfad.grenze1, 0);
    EXPECT_EQ(pfad.grenze2, 6);

    // fRsi: the slab has air only above and below, so the column search finds it
    evaluation::FRsiWerte f;
    ASSERT_TRUE(evaluation::FRsiBerechnen(s.p.doc, 0, 3, f));
    EXPECT_TRUE(f.vertikal);
    EXPECT_EQ(f.ti, 20.0);
    EXPECT_EQ(f.te, -10.0);
    // The surface temperature is that of the solid cell next to the inside air, taken at its
    // centre. Here it is about 14.31, so fRsi is about 24.31 / 30 = 0.81.
    EXPECT_EQ(f.tsi, Runden(g_CellTemperature[5][0], 2));
    EXPECT_NEAR(f.tsi, s.T(4), 0.005);
    EXPECT_EQ(f.frsi, (f.tsi + 10.0) / 30.0);
    const Cfrsi dlg(f.ti, f.te, f.tsi, f.frsi);
    EXPECT_EQ(dlg.m_Ti, "20.00 °C");
    EXPECT_EQ(dlg.m_fRsi, platform::formatC("%.2f", f.frsi));

    // the U-value command shows the value and draws the line from air cell centre to air cell centre
    RecordingEvaluationView view(s.p.doc);
    s.Mark(1, 3);
    evaluation::OnUWert(s.p.doc, view);
    ASSERT_EQ(view.lines.size(), 2u);
    // Column 1 spans 20 to 40 mm, so x is 30. The air cells have their centres at 2.5 and 67.5 mm,
    // which integer division in PixelY cuts to 2 and 67; 24 is the ruler edge.
    EXPECT_EQ(view.lines[0], (std::vector<int>{24 + 30, 24 + 2, 24 + 30, 24 + 67}));
    // The command ends by setting a line of zeros, so the last recorded entry is not the drawn
    // one.
    EXPECT_EQ(view.lines[1], (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(CKWERT(1.0 / s.RTotal()).WertText(), platform::formatC("%6.3f", 1.0 / s.RTotal()));
}

// The inside surface temperature enters fRsi rounded to 2 decimals, half away from zero; the
// warmer of the two surface cells is the inside one.
TEST(Profile, FRsiRoundsTheSurfaceTemperatureToTwoDecimals) {
    Slab s;
    s.Calculate();
    struct Case {
        double upper, lower, tsi;
    } const cases[] = {
        {-9.0, 17.345, 17.35}, {-9.0, 17.344, 17.34}, {-9.0, 17.3449, 17.34}, {18.005, 17.0, 18.01},
        {-9.0, -0.005, -0.01}, {-9.5, -9.505, -9.5},
    };
    // The two surface cells are overwritten by hand, so no new run is needed between cases.
    // 17.3449 must give 17.34: rounding first to three decimals would make it 17.35. In the cases
    // with 18.005 and -9.5 the upper cell is the warmer one and supplies the value, although the
    // inside air lies below.
    for (const Case& c : cases) {
        g_CellTemperature[1][0] = c.upper;
        g_CellTemperature[5][0] = c.lower;
        evaluation::FRsiWerte f;
        ASSERT_TRUE(evaluation::FRsiBerechnen(s.p.doc, 0, 3, f));
        EXPECT_EQ(f.tsi, c.tsi) << c.upper << " " << c.lower;
        EXPECT_DOUBLE_EQ(f.frsi, (c.tsi + 10.0) / 30.0) << c.lower;
    }
}

TEST(Profile, FRsiAndUValueRefusals) {
    Slab s;
    s.Calculate();
    struct Case {
        int column, row;
        const char* message;
    };
    const Case cases[] = {{-1, -1, "Bitte waehlen Sie eine Zelle aus!"},
                          {0, 0, "Zelle nicht definiert oder Temperatur konstant!"}};
    for (const Case& c : cases) {
        RecordingEvaluationView view(s.p.doc);
        s.p.doc.m_SelSpalten.RemoveAll();
        s.p.doc.m_SelZeilen.RemoveAll();
        // A negative column leaves the selection empty, which is the first case. The second marks
        // an air cell, whose temperature is held.
        if (c.column >= 0) s.Mark(c.column, c.row);
        s.p.host.messages.clear();
        evaluation::OnFRsi(s.p.doc, view);
        ASSERT_EQ(s.p.host.messages.size(), 1u);
        EXPECT_EQ(s.p.host.messages[0], c.message);
    }
    // equal air temperatures
    s.p.Material(s.out)->m_Temperatur.m_Wert = 20.0;
    s.p.Paint(0, 0, 0, 1, s.out);
    evaluation::FRsiWerte f;
    EXPECT_FALSE(evaluation::FRsiBerechnen(s.p.doc, 0, 3, f));
    EXPECT_EQ(s.p.host.messages.back(), "Zwischen Innen- und Aussenluft gibt es keine Temperaturdifferenz.");
}

// Builds the window for column 0 from the path that FindeUPfad returns. Its limits are the air
// cells 0 and 6, so the profile covers rows 1 to 5. Temperatur is 1 for the temperature profile
// and 0 for the vapour profile. The check is an EXPECT because ASSERT cannot be used in a function
// that returns a value.
CTemperaturverlauf SlabProfile(Slab& s, int temperatur) {
    evaluation::UPfad pfad;
    EXPECT_TRUE(evaluation::FindeUPfad(s.p.doc, 0, 3, pfad));
    CTemperaturverlauf v(0, pfad.grenze1 + 1, 0, pfad.grenze2 - 1, 1, &s.p.doc, temperatur, pfad.uWert);
    v.OnInitDialog();
    return v;
}

// Picks the elements of one layer and one kind and keeps their drawing order; the tests index the
// result and use its front and back.
std::vector<ProfilElement> Layer(const std::vector<ProfilElement>& e, const std::string& ebene, ProfilElement::Art art) {
    std::vector<ProfilElement> r;
    for (const ProfilElement& x : e)
        if (x.ebene == ebene && x.art == art) r.push_back(x);
    return r;
}

TEST(Profile, TemperatureProfileOfTheSlab) {
    Slab s;
    s.Calculate();
    CTemperaturverlauf v = SlabProfile(s, 1);
    EXPECT_EQ(v.m_Controls.Get(CTemperaturverlauf::kUWert).text,
              "U-Wert : " + platform::formatC("%4.2f", 1.0 / s.RTotal()) + " W/(m²*K)");
    EXPECT_FALSE(v.m_Controls.Get(CTemperaturverlauf::kSd).visible);
    const int width = 800, height = 500;
    const std::vector<ProfilElement> e = v.ZeichneVerlauf(width, height);
    EXPECT_EQ(v.m_Controls.Get(CTemperaturverlauf::kDicke).text, "Materialdicke : 0.06 m");
    // the first boundary is the colder outside air: the curve starts at the bottom, B - 50
    const int a = 110, c = width - 110, B = height - 80, T = 50, H = (B - T) - 100;
    const std::vector<ProfilElement> curve = Layer(e, "kurve", ProfilElement::Linie);
    ASSERT_EQ(curve.size(), 6u); // five cells and the end point
    EXPECT_EQ(curve[0].x1, a - 10);
    EXPECT_EQ(curve[0].y1, B - 50);
    double s0 = 0.0;
    for (int k = 0; k < 5; ++k) {
        // Half a cell is added before the check and half after it, so s0 stands at the cell
        // centre. For k = 0 this is 0.005 / 0.06 · 580 + 110 = 158.3, pixel 158.
        s0 += s.d[k] / 2;
        EXPECT_EQ(curve[k].x2, static_cast<int>(s0 / 0.06 * (c - a) + a)) << k;
        s0 += s.d[k] / 2;
        // Pixels count downwards, so a warmer cell gets a smaller y. With H = 270 and T(0) = -7.87
        // the offset is -19 and y is 351.
        const int y = B - 50 + static_cast<int>((-10.0 - s.T(k)) / 30.0 * H);
        // One pixel of play, since the curve uses solved temperatures and y the analytic ones;
        // cutting to whole pixels can turn a tiny difference into one pixel.
        EXPECT_LE(std::abs(curve[k].y2 - y), 1) << k;
    }
    EXPECT_EQ(curve[5].x2, c + 10);
    EXPECT_EQ(curve[5].y2, T + 50);
    // layer numbers: the outside air, A, B, C, the inside air
    std::vector<std::string> nummern;
    for (const ProfilElement& t : Layer(e, "schicht", ProfilElement::Text)) nummern.push_back(t.text);
    // Neighbouring cells of the same material share a number: seven cells, five layers.
    EXPECT_EQ(nummern, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    const std::vector<ProfilElement> legend = Layer(e, "legende", ProfilElement::Text);
    ASSERT_EQ(legend.size(), 5u);
    EXPECT_EQ(legend[0].text, "1 - aussen");
    EXPECT_EQ(legend[3].text, "4 - C");
    // no moisture run: the dew points are "-"
    const std::vector<ProfilElement> dew = Layer(e, "taupunkt", ProfilElement::Text);
    ASSERT_EQ(dew.size(), 2u);
    EXPECT_EQ(dew[0].text, "Taupunkt:-");
    EXPECT_TRUE(Layer(e, "taupunktkurve", ProfilElement::Linie).empty());
    // the scale: every 5 °C from -10 to 20, each above the bottom line, with its unit
    v.m_Controls[CTemperaturverlauf::kSkala].checked = true;
    const std::vector<ProfilElement> scale = Layer(v.ZeichneVerlauf(width, height), "skala", ProfilElement::Text);
    ASSERT_FALSE(scale.empty());
    EXPECT_EQ(scale.front().text, "-10.00");
    EXPECT_EQ(scale.back().text, "20.00");
    EXPECT_EQ(Layer(e, "einheit", ProfilElement::Text).at(0).text, "[C°]");
}

TEST(Profile, VapourProfileOverSdAndTheDewPoints) {
    Slab s;
    s.Calculate();
    // a linear partial pressure over sd between the two air sides, as a vapour run gives it
    const double mu[5] = {5, 50, 50, 100, 100};
    double sd = 0.0;
    // 0.05 + 0.5 + 0.5 + 1.5 + 1.5 = 4.05 m.
    for (int k = 0; k < 5; ++k) sd += s.d[k] * mu[k];
    const double pOut = 200.0, pIn = 1200.0;
    double run = 0.0;
    for (int k = 0; k < 5; ++k) {
        g_CellMue[k + 1][0] = mu[k];
        run += s.d[k] * mu[k] / 2;
        // The pressure belongs to the cell centre, hence the half steps of run around it. Cell 0
        // gets 200 + 1000 · 0.025 / 4.05 = 206.2.
        g_CellPressure[k + 1][0] = pOut + (pIn - pOut) * run / sd;
        run += s.d[k] * mu[k] / 2;
        g_CellVapourCouplingY[k + 1][0] = 1e-9;
    }
    g_CellPressure[0][0] = pOut;
    g_CellPressure[6][0] = pIn;
    CTemperaturverlauf v = SlabProfile(s, 0);
    EXPECT_EQ(v.m_Controls.CheckedRadio({CTemperaturverlauf::kDicke, CTemperaturverlauf::kSd}), CTemperaturverlauf::kSd);
    const int width = 800, height = 500;
    const std::vector<ProfilElement> e = v.ZeichneVerlauf(width, height);
    EXPECT_EQ(v.m_Controls.Get(CTemperaturverlauf::kSd).text, platform::formatC("sd = %4.2f m", sd));
    const int a = 110, c = width - 110, B = height - 80, T = 50, H = (B - T) - 100;
    // The axis runs from the lowest partial pressure to the saturation pressure of the warm side,
    // so that both curves fit on it.
    const double pmax = Saettigungsdampfdruck(20.0), range = pmax - pOut;
    const std::vector<ProfilElement> p = Layer(e, "kurve", ProfilElement::Linie);
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(p[0].y1, B - 50); // the partial pressure starts at the minimum
    run = 0.0;
    for (int k = 0; k < 5; ++k) {
        run += s.d[k] * mu[k] / 2;
        // The x axis is stretched by sd, not by thickness: the centre of cell 1 lies at 0.3 / 4.05
        // · 580 + 110, pixel 152, where the temperature profile has it at 255.
        EXPECT_EQ(p[k].x2, static_cast<int>(run / sd * (c - a) + a)) << k;
        EXPECT_EQ(p[k].y2, B - 50 + static_cast<int>((pOut - g_CellPressure[k + 1][0]) / range * H)) << k;
        run += s.d[k] * mu[k] / 2;
    }
    const std::vector<ProfilElement> sat = Layer(e, "saettigung", ProfilElement::Linie);
    ASSERT_EQ(sat.size(), 6u);
    const int ys = B - 50 - static_cast<int>((Saettigungsdampfdruck(-10.0) - pOut) / range * H);
    EXPECT_EQ(sat[0].y1, ys);
    // The end is reckoned from ys, which is already cut to a whole pixel. Reckoning it from B - 50
    // in one step could differ by a pixel.
    EXPECT_EQ(sat[5].y2, ys + static_cast<int>((Saettigungsdampfdruck(-10.0) - pmax) / range * H));
    EXPECT_EQ(Layer(e, "saettigung", ProfilElement::Text).back().text, platform::formatC("%4.0f (psat)", pmax));
    // with vapour results the temperature profile shows the dew points and their curve
    CTemperaturverlauf t = SlabProfile(s, 1);
    const std::vector<ProfilElement> te = t.ZeichneVerlauf(width, height);
    EXPECT_EQ(Layer(te, "taupunkt", ProfilElement::Text)[1].text,
              "Taupunkt:" + platform::formatC("%-4.2f", Taupunkttemperatur(pIn)));
    // Four lines join five points; the temperature curve has six because it also runs out to both
    // margins.
    EXPECT_EQ(Layer(te, "taupunktkurve", ProfilElement::Linie).size(), 4u);
}

TEST(Profile, LayerNumbersStopAtTheListAndFlatProfilesAreRefused) {
    // 40 cells of alternating materials: 28 layers get numbers, the second boundary the 30th
    std::vector<double> rows(42, 1.0);
    Project p({10}, rows);
    const int out = p.Air("aussen", 0.04, 0.0), in = p.Air("innen", 0.13, 20.0);
    const int x = p.Solid("X", 1.0), y = p.Solid("Y", 0.5);
    p.Paint(0, 0, 0, 0, out);
    for (int k = 1; k <= 40; ++k) p.Paint(k, 0, k, 0, k % 2 ? x : y);
    p.Paint(41, 0, 41, 0, in);
    // The window is built directly with a U value of 1.0 and no solver run, because only the layer
    // numbers and the legend matter here.
    CTemperaturverlauf v(0, 1, 0, 40, 1, &p.doc, 1, 1.0);
    v.OnInitDialog();
    const std::vector<ProfilElement> e = v.ZeichneVerlauf(800, 500);
    const std::vector<ProfilElement> nummern = Layer(e, "schicht", ProfilElement::Text);
    // The first air takes 1, the numbered layers 2 to 29 and the second air 30; the remaining 12
    // layers go without a number.
    EXPECT_EQ(nummern.size(), 30u);
    EXPECT_EQ(nummern.back().text, "30");
    EXPECT_EQ(Layer(e, "schicht", ProfilElement::Linie).size(), 40u); // every boundary is drawn
    EXPECT_EQ(Layer(e, "legende", ProfilElement::Text).size(), 30u);
    // the legend: six per column, 160 pixels apart
    EXPECT_EQ(Layer(e, "legende", ProfilElement::Text)[6].x1, 10 + 160);

    // equal boundary temperatures: refused before the window opens
    Slab s;
    s.Calculate();
    s.p.Material(s.out)->m_Temperatur.m_Wert = 20.0;
    s.p.Paint(0, 0, 0, 1, s.out);
    s.Calculate();
    RecordingEvaluationView view(s.p.doc);
    s.Mark(0, 3);
    s.p.host.messages.clear();
    // Called through the command rather than the constructor, since the refusal comes before a
    // window exists; no evaluation line may be left behind either.
    evaluation::Verlauf(s.p.doc, view, 1);
    ASSERT_EQ(s.p.host.messages.size(), 1u);
    EXPECT_EQ(s.p.host.messages[0], "Beide Randzellen haben dieselbe Temperatur: es gibt keinen Temperaturverlauf.");
    EXPECT_TRUE(view.lines.empty());
}

TEST(Profile, ScaleValues) {
    // The start is cut towards zero to a multiple of the step: -7 begins at -5, inside the range,
    // but 7 begins at 5, below the minimum.
    EXPECT_EQ(CTemperaturverlauf::SkalaWerte(-7, 20, 5).front(), -5.0);
    EXPECT_EQ(CTemperaturverlauf::SkalaWerte(7, 20, 5).front(), 5.0);
    // The list holds one entry more than the seven multiples from 0 to 1200.
    EXPECT_EQ(CTemperaturverlauf::SkalaWerte(0, 1200, 200).size(), 7u + 1u);
}

TEST(Uw, FromGivenParts) {
    struct Case {
        double a, B, H, Uf, Ug, psi, uw;
    };
    // Glass edge length in mm for a frame 100 wide on each side: 2 · (1030 + 1280) = 4620.
    const double l = 2 * ((1230 - 200) + (1480 - 200));
    const Case cases[] = {
        {100, 1230, 1480, 1.4, 1.1, 0.06,
         (l * 0.06 * 1000 + (1230.0 * 1480 - 1030.0 * 1280) * 1.4 + 1030.0 * 1280 * 1.1) / (1230.0 * 1480)},
        {0, 1000, 1000, 1.4, 1.1, 0.05, (1.1 * 1e6 + 0.05 * 4000 * 1000) / 1e6},
        {0, 0, 1000, 1.4, 1.1, 0.05, 0.0},
    };
    // Lengths are in mm but psi is per metre, hence the factor 1000 on the edge term. The first
    // case is (277200 + 702800 + 1450240) / 1820400, about 1.335. A width of 0 has to give 0
    // instead of a division by zero.
    for (const Case& c : cases) EXPECT_NEAR(CFENSTERK::Uw(c.a, c.B, c.H, c.Uf, c.Ug, c.psi), c.uw, 1e-12);
    Project p({10}, {10});
    CFENSTERK dlg;
    // B and H are not entered: the dialog already starts with 1230 and 1480, otherwise the result
    // could not match the first case. The decimal commas below must be read like points.
    dlg.m_Controls[CFENSTERK::kA].text = "100";
    dlg.m_Controls[CFENSTERK::kUf].text = "1,4";
    dlg.m_Controls[CFENSTERK::kUg].text = "1,1";
    dlg.m_Controls[CFENSTERK::kPsi].text = "0,06";
    ASSERT_TRUE(dlg.OnBerechnen());
    EXPECT_EQ(dlg.m_RoterText, platform::formatC("%-.3f", cases[0].uw));
    EXPECT_EQ(dlg.m_Controls.Get(CFENSTERK::kGlasrand).text, platform::formatC("%-.2f", l));
    EXPECT_EQ(dlg.m_Ug, 1.1);
    dlg.m_Controls[CFENSTERK::kB].text = "x";
    EXPECT_FALSE(dlg.OnBerechnen());
}

} // namespace
