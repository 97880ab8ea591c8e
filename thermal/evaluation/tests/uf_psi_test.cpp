// Uf and psi of a frame-plus-panel section, evaluated automatically and by hand, against a
// reference that solves the same cell network directly (conjugate gradients), independent of the
// program's relaxation solver and of its coupling set-up.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/numbers.h"
#include "platform/winpath.h"
#include "thermal/evaluation/tests/support/evaluation_view.h"
#include "thermal/evaluation/uf_psi.h"
#include "thermal/evaluation/uf_psi_auto.h"
#include "thermal/model/UndoRing.h"
#include "thermal/model/solver/solver.h"
#include "thermal/model/tests/support/temp_folder.h"

using testing_support::Project;
using testing_support::RecordingEvaluationView;

namespace {

// ---- the independent reference ----

// The steady field of a grid of solid cells (λ) between boundary cells (surface resistance R, held
// temperature): per face, the half-cell resistances of the two cells in series (a boundary cell
// contributes its R); solid cells solved by Jacobi-preconditioned conjugate gradients.
struct Reference {
    double qges = 0.0; // 0.5 × Σ over the boundary materials of |their heat flow|, W/m
};

Reference SolveDirectly(const CKelDoc& doc) {
    const int rows = doc.m_ZeilenKoord.GetZellenAnzahl(), cols = doc.m_SpaltenKoord.GetZellenAnzahl();
    std::vector<double> w(cols), h(rows);
    for (int j = 0; j < cols; ++j) w[j] = (doc.m_SpaltenKoord.GetKoordAt(j + 1) - doc.m_SpaltenKoord.GetKoordAt(j)) / 1e5;
    for (int i = 0; i < rows; ++i) h[i] = (doc.m_ZeilenKoord.GetKoordAt(i + 1) - doc.m_ZeilenKoord.GetKoordAt(i)) / 1e5;
    struct Cell {
        bool boundary;
        double value; // λ or R
        double t;     // held temperature
        int material;
    };
    std::vector<Cell> cell(rows * cols);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            const CMATERIAL* m = g_ProjectMaterials.GetAt(g_ProjectMaterials.FindMaterialNummer(g_CellMaterial[i][j]));
            cell[i * cols + j] = {m->m_Waermetransport.m_Typ == 2, m->m_Waermetransport.m_Wert, m->m_Temperatur.m_Wert,
                                  m->m_Nummer};
        }
    // half resistance of a cell across a face of length `face`, over the distance `depth` / 2
    auto half = [&](int k, double depth, double face) {
        return cell[k].boundary ? cell[k].value / face : 0.5 * depth / cell[k].value / face;
    };
    struct Link {
        int a, b;
        double g;
    };
    std::vector<Link> links;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            const int k = i * cols + j;
            if (j + 1 < cols) links.push_back({k, k + 1, 1.0 / (half(k, w[j], h[i]) + half(k + 1, w[j + 1], h[i]))});
            if (i + 1 < rows)
                links.push_back({k, k + cols, 1.0 / (half(k, h[i], w[j]) + half(k + cols, h[i + 1], w[j]))});
        }
    const int n = rows * cols;
    std::vector<double> diag(n, 0.0), rhs(n, 0.0), t(n, 0.0);
    for (int k = 0; k < n; ++k)
        if (cell[k].boundary) t[k] = cell[k].t;
    for (const Link& l : links) {
        for (auto [p, q] : {std::pair{l.a, l.b}, std::pair{l.b, l.a}}) {
            if (cell[p].boundary) continue;
            diag[p] += l.g;
            if (cell[q].boundary) rhs[p] += l.g * cell[q].t;
        }
    }
    auto apply = [&](const std::vector<double>& x, std::vector<double>& y) {
        for (int k = 0; k < n; ++k) y[k] = cell[k].boundary ? 0.0 : diag[k] * x[k];
        for (const Link& l : links) {
            if (!cell[l.a].boundary && !cell[l.b].boundary) {
                y[l.a] -= l.g * x[l.b];
                y[l.b] -= l.g * x[l.a];
            }
        }
    };
    std::vector<double> x(n, 0.0), r = rhs, z(n), p(n), ap(n);
    for (int k = 0; k < n; ++k) z[k] = cell[k].boundary ? 0.0 : r[k] / diag[k];
    p = z;
    double rz = 0.0, r0 = 0.0;
    for (int k = 0; k < n; ++k) rz += r[k] * z[k], r0 += r[k] * r[k];
    for (int it = 0; it < 20 * n; ++it) {
        apply(p, ap);
        double pap = 0.0;
        for (int k = 0; k < n; ++k) pap += p[k] * ap[k];
        const double alpha = rz / pap;
        double rr = 0.0;
        for (int k = 0; k < n; ++k) {
            x[k] += alpha * p[k];
            r[k] -= alpha * ap[k];
            rr += r[k] * r[k];
        }
        if (rr <= 1e-26 * r0) break;
        double rzNew = 0.0;
        for (int k = 0; k < n; ++k) {
            z[k] = cell[k].boundary ? 0.0 : r[k] / diag[k];
            rzNew += r[k] * z[k];
        }
        for (int k = 0; k < n; ++k) p[k] = z[k] + rzNew / rz * p[k];
        rz = rzNew;
    }
    for (int k = 0; k < n; ++k)
        if (!cell[k].boundary) t[k] = x[k];
    std::map<int, double> perMaterial;
    for (const Link& l : links) {
        if (cell[l.a].boundary == cell[l.b].boundary) continue;
        const int air = cell[l.a].boundary ? l.a : l.b, solid = air == l.a ? l.b : l.a;
        perMaterial[cell[air].material] += l.g * (t[air] - t[solid]);
    }
    Reference ref;
    for (const auto& [m, q] : perMaterial) ref.qges += 0.5 * std::fabs(q);
    return ref;
}

// ---- the section ----

// A wood frame 110 mm wide and 66 mm deep holding a 28 mm glazing (λ 1.0, or the panel 0.035)
// 15 mm deep in its rebate between two EPDM gaskets; the glazing runs on to 300 mm. Outside air
// (0 °C, Rse 0.04) above, inside air (20 °C, Rsi 0.13) below; the two grid edges are adiabatic.
struct Section {
    std::vector<double> columns, rows;
    int wood, epdm, glass, out, in;
    Project p;
    // columns of x 0..95 in 10/5 mm, 95..110 in 5 mm, 110..300 in 10 mm
    static std::vector<double> Columns() {
        std::vector<double> c(9, 10.0);
        c.insert(c.end(), {5, 5, 5, 5});
        c.insert(c.end(), 19, 10.0);
        return c;
    }
    // one air row, y 0..66, one air row
    static std::vector<double> Rows() {
        return {5, 3, 6, 6, 3, 4, 4, 4, 4, 4, 4, 4, 3, 5, 6, 6, 5};
    }
    Section(double glassLambda = 1.0) : p(Columns(), Rows()) {
        wood = p.Solid("Holz", 0.13);
        epdm = p.Solid("EPDM", 0.25);
        glass = p.Solid("Glas", glassLambda);
        out = p.Air("aussen", 0.04, 0.0);
        in = p.Air("innen", 0.13, 20.0);
        const int cols = static_cast<int>(Columns().size()), rowsN = static_cast<int>(Rows().size());
        // rows: 0 air, 1..4 y 0..18, 5 y 18..22 ... 11 y 42..46, 12 y 46..49, 13..15 y 49..66, 16 air
        // columns: 0..8 x 0..90, 9 x 90..95, 10..12 x 95..110, 13.. x 110..300
        p.Paint(0, 0, 0, cols - 1, out);
        p.Paint(rowsN - 1, 0, rowsN - 1, cols - 1, in);
        p.Paint(1, 0, rowsN - 2, 9, wood);
        p.Paint(1, 10, 3, 12, wood);      // outer lip y 0..15
        p.Paint(4, 10, 4, 12, epdm);      // y 15..18
        p.Paint(5, 10, 11, cols - 1, glass); // y 18..46
        p.Paint(12, 10, 12, 12, epdm);    // y 46..49
        p.Paint(13, 10, rowsN - 2, 12, wood);
        p.Paint(1, 13, 4, cols - 1, out);
        p.Paint(12, 13, rowsN - 2, cols - 1, in);
    }
    void Mark(int column, int row) {
        p.doc.m_SelSpalten.RemoveAll();
        p.doc.m_SelZeilen.RemoveAll();
        p.doc.m_SelSpalten.Add(static_cast<uint16_t>(column));
        p.doc.m_SelZeilen.Add(static_cast<uint16_t>(row));
    }
};

constexpr double kDT = 20.0, kB1 = 0.19, kBf = 0.11;
const double kUp = 1.0 / (0.04 + 0.028 / 0.035 + 0.13);
const double kUg = 1.0 / (0.04 + 0.028 / 1.0 + 0.13);

// Uf and psi of the reference: the panel system and the glazed system solved directly.
void ReferenceUfPsi(double& uf, double& psi) {
    double qPanel = 0.0, qGlass = 0.0;
    {
        Section s(0.035);
        qPanel = SolveDirectly(s.p.doc).qges;
    }
    {
        Section s(1.0);
        qGlass = SolveDirectly(s.p.doc).qges;
    }
    uf = (qPanel / kDT - kB1 * kUp) / kBf;
    psi = qGlass / kDT - kB1 * kUg - kBf * uf;
}

std::string Bytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

TEST(UfPsi, AutomaticEvaluationAgreesWithADirectSolveAndKeepsTheUsersProject) {
    double ufRef = 0.0, psiRef = 0.0;
    ReferenceUfPsi(ufRef, psiRef);
    ASSERT_GT(ufRef, 0.5);
    ASSERT_GT(std::fabs(psiRef), 0.01);

    TempFolder folder;
    Section s;
    RecordingEvaluationView view(s.p.doc);
    const std::string project = folder.Path() + "Rahmen.F2D";
    ASSERT_TRUE(s.p.doc.OnSaveDocument(project));
    s.p.doc.SetPathName(project);
    s.p.doc.SetModifiedFlag(TRUE); // unsaved edits: they must not be written over the file
    const std::string before = Bytes(project);
    g_FeuchteRechnen = 1;
    s.Mark(20, 8); // a glazing cell
    CUfPsiAutoWerte w;
    ASSERT_EQ(evaluation::AutoUfPsi10077(s.p.doc, view, 2, w), 1) << ::testing::PrintToString(s.p.host.messages);

    EXPECT_EQ(Bytes(project), before);
    EXPECT_EQ(s.p.doc.GetPathName(), project);
    EXPECT_TRUE(s.p.doc.IsModified());
    EXPECT_EQ(g_FeuchteRechnen, 1);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() + "Rahmen_paneel.f2d"));
    EXPECT_EQ(s.p.doc.m_SelSpalten.GetIndexAt(0), 20);
    // the glazed project is loaded again, glazing in place; the panel material is there to paint with
    EXPECT_EQ(g_ProjectMaterials.ContainsMaterialName(evaluation::kPaneelName), 1);
    EXPECT_EQ(g_CellMaterial[8][20], s.glass);
    ASSERT_EQ(view.pictures.size(), 2u);

    EXPECT_NEAR(w.b1, kB1, 1e-12);
    EXPECT_EQ(w.b2, 0.0);
    EXPECT_NEAR(w.LGesamt, 0.30, 1e-12);
    EXPECT_NEAR(w.dT, kDT, 1e-12);
    // λ travels through the project file in single precision
    EXPECT_NEAR(w.Up1, kUp, 1e-6);
    EXPECT_NEAR(w.Ug1, kUg, 1e-6);

    CUfpsi_auto dlg(&s.p.doc, w);
    dlg.OnInitDialog();
    const CUfPsiAutoWerte& d = dlg.Werte();
    EXPECT_NEAR(d.bf, kBf, 1e-9);
    EXPECT_NEAR(d.Uf, ufRef, 0.005 * ufRef) << "reference " << ufRef;
    EXPECT_NEAR(d.psi, psiRef, 0.005 * std::fabs(psiRef)) << "reference " << psiRef;
    EXPECT_EQ(dlg.m_Controls.Get(CUfpsi_auto::kUf).text, platform::formatC("%-.3f", d.Uf));
    EXPECT_TRUE(dlg.m_Controls.Get(CUfpsi_auto::kUg1).visible);
}

TEST(UfPsi, ManualUfOfTheCalculatedPanelSystemAgrees) {
    double ufRef = 0.0, psiRef = 0.0;
    ReferenceUfPsi(ufRef, psiRef);
    Section s(0.035);
    RecordingEvaluationView view(s.p.doc);
    solver::OnStart(&s.p.doc, view);
    testing_support::RunHeat();
    s.Mark(13, 8); // first panel column, x 110..120
    evaluation::UfPsiStart start;
    ASSERT_TRUE(evaluation::UfPsiAuswerten(s.p.doc, &view, start));
    ASSERT_FALSE(view.lines.empty());
    EXPECT_EQ(view.lines.back(), (std::vector<int>{110 + 24, 24, 110 + 24, 76 + 24}));

    CUFPSI dlg(&s.p.doc, start.spalte, start.zeile, 0.0, 1);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.Werte().schnitt, 1);
    EXPECT_EQ(dlg.m_Controls.Get(CUFPSI::kB1).text, "0.110");
    EXPECT_EQ(dlg.m_Controls.Get(CUFPSI::kB2).text, "0.190");
    EXPECT_EQ(dlg.m_Controls.Get(CUFPSI::kDT).text, "20.00");
    dlg.OnRadioUObenLinks();
    dlg.m_Controls[CUFPSI::kU2].text = platform::formatC("%.6f", kUp);
    ASSERT_TRUE(dlg.OnBerechnen());
    EXPECT_EQ(dlg.m_RotesFeld, CUFPSI::kU1);
    EXPECT_NEAR(dlg.Werte().U1, ufRef, 0.005 * ufRef);
    // psi of the same system with Uf and Up entered is the rest of L2D: about zero
    dlg.OnRadioPsi();
    dlg.m_Controls[CUFPSI::kU1].text = platform::formatC("%.9f", dlg.Werte().U1);
    dlg.m_Controls[CUFPSI::kU2].text = platform::formatC("%.9f", kUp).replace(1, 1, ","); // decimal comma
    ASSERT_TRUE(dlg.OnBerechnen());
    EXPECT_NEAR(dlg.Werte().psi, 0.0, 1e-6);
}

TEST(UfPsi, ManualDialogWithoutTemperatureDifferenceGivesZeros) {
    Section s;
    s.p.Paint(0, 0, 0, static_cast<int>(Section::Columns().size()) - 1, s.in); // both sides 20 °C
    s.p.Paint(1, 13, 4, static_cast<int>(Section::Columns().size()) - 1, s.in);
    CUFPSI dlg(&s.p.doc, 20, 8, 1.25, 2);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.Werte().dT, 0.0);
    EXPECT_EQ(dlg.Werte().mittlererU, 0.0);
    EXPECT_EQ(dlg.m_Controls.Get(CUFPSI::kL2D).text, "");
    EXPECT_EQ(dlg.m_Controls.Get(CUFPSI::kLetzterU).text, "1.250  W/m²K");
    EXPECT_TRUE(dlg.OnBerechnen());
    EXPECT_EQ(dlg.m_RoterText, "0.00000");
    dlg.OnUebernehmen();
    EXPECT_EQ(dlg.m_Controls.Get(CUFPSI::kU1).text, "1.250");
    EXPECT_EQ(dlg.m_Controls.Get(CUFPSI::kU2).text, "1.250");
    dlg.m_Controls[CUFPSI::kB1].text = "abc";
    EXPECT_FALSE(dlg.OnBerechnen());
}

TEST(UfPsi, AutomaticEvaluationRefusalsLeaveTheProjectAlone) {
    struct Case {
        int column, row;
        const char* message;
    };
    const Case cases[] = {
        {-1, -1, "EINE Zelle mit Glas auswählen."},
        {13, 0, "EINE Zelle mit Glas auswählen."},           // an air cell
        {0, 8, "Richtung des Wärmestromes konnte an dieser Stelle nicht ermittelt werden."}, // frame edge
    };
    for (const Case& c : cases) {
        Section s;
        RecordingEvaluationView view(s.p.doc);
        if (c.column >= 0) s.Mark(c.column, c.row);
        // the frame's edge column touches the outside air only: no heat-flow direction there
        s.p.Paint(16, 0, 16, 0, s.wood);
        CUfPsiAutoWerte w;
        EXPECT_EQ(evaluation::AutoUfPsi10077(s.p.doc, view, 1, w), 0);
        ASSERT_FALSE(s.p.host.messages.empty());
        EXPECT_EQ(s.p.host.messages.back(), c.message);
        EXPECT_TRUE(view.monitors.empty());
    }
}

TEST(UfPsi, AnInterruptedPanelRunRestoresTheGlazedProject) {
    Section s;
    RecordingEvaluationView view(s.p.doc);
    view.interruptAfter = 3;
    g_FeuchteRechnen = 1;
    s.p.doc.SetModifiedFlag(FALSE);
    s.Mark(20, 8);
    CUfPsiAutoWerte w;
    EXPECT_EQ(evaluation::AutoUfPsi10077(s.p.doc, view, 1, w), 0);
    EXPECT_EQ(g_CellMaterial[8][20], s.glass);
    EXPECT_EQ(g_ProjectMaterials.ContainsMaterialName(evaluation::kPaneelName), 0);
    EXPECT_FALSE(s.p.doc.IsModified());
    EXPECT_EQ(g_FeuchteRechnen, 1);
    EXPECT_EQ(g_pKontrolle, nullptr);
    EXPECT_TRUE(view.pictures.empty());
}

TEST(UfPsi, PanelFileNameComesFromTheStem) {
    EXPECT_EQ(evaluation::PaneelDateiname("/a/b/Rahmen.f2d"), "/a/b/Rahmen_paneel.f2d");
    EXPECT_EQ(evaluation::PaneelDateiname("/a/b/Rahmen.F2D"), "/a/b/Rahmen_paneel.f2d");
    EXPECT_EQ(evaluation::PaneelDateiname("C:\\x\\w.w2d"), "C:\\x\\w_paneel.f2d");
    EXPECT_EQ(evaluation::PaneelDateiname("/a/b.c/ohne"), "/a/b.c/ohne_paneel.f2d");
    EXPECT_EQ(evaluation::PaneelDateiname(""), "");
}

TEST(UfPsi, AutoDialogRefusesDTNotAboveZeroAndHidesTheGlassPartOfAUfRun) {
    Project p({10}, {10});
    CUfPsiAutoWerte w;
    w.dT = 20, w.b1 = 0.19, w.LGesamt = 0.3, w.QPaneel = 7.0, w.Up1 = 1.031;
    CUfpsi_auto dlg(&p.doc, w);
    dlg.OnInitDialog();
    EXPECT_FALSE(dlg.m_Controls.Get(CUfpsi_auto::kUg1).visible);
    EXPECT_FALSE(dlg.m_Controls.Get(CUfpsi_auto::kWordPsi).enabled);
    EXPECT_NEAR(dlg.Werte().Uf, (7.0 / 20 - 0.19 * 1.031) / 0.11, 1e-9);
    dlg.m_Controls[CUfpsi_auto::kDT].text = "0";
    EXPECT_FALSE(dlg.OnBerechnen());
    EXPECT_EQ(p.host.messages.back(), "Geben Sie für dT eine Wert > 0 ein.");
    dlg.m_Controls[CUfpsi_auto::kDT].text = "20";
    dlg.m_Controls[CUfpsi_auto::kB1].text = "11";
    EXPECT_FALSE(dlg.OnBerechnen()); // b1 is 0 .. 10 m
}

TEST(UfPsi, SmallCavitiesBecomeTheNarrowAirMaterial) {
    // 1.5 mm high × 20 mm wide, 2.5 × 2.5, a run of exactly 2 mm, and a ventilated one (WTK3 1)
    Project p({20, 2.5, 2, 5}, {1.5, 2.5, 10});
    const int cavity = p.AirCavity("Luft");
    const int ventilated = p.AirCavity("Luft belueftet", 0, true);
    const int wood = p.Solid("Holz", 0.13);
    p.Paint(0, 0, 2, 3, wood);
    p.Paint(0, 0, 0, 0, cavity);      // 1.5 high
    p.Paint(1, 1, 1, 1, cavity);      // 2.5 × 2.5
    p.Paint(2, 2, 2, 2, cavity);      // 2 wide, 10 high
    p.Paint(0, 3, 0, 3, ventilated);  // 1.5 high, never split
    ASSERT_TRUE(evaluation::SplitSmallCavities(p.doc));
    const int small = evaluation::LuftKleinMaterial(p.doc); // found, not added again
    ASSERT_GT(small, 0);
    EXPECT_EQ(g_CellMaterial[0][0], small);
    EXPECT_EQ(g_CellMaterial[1][1], cavity);
    EXPECT_EQ(g_CellMaterial[2][2], small);
    EXPECT_EQ(g_CellMaterial[0][3], ventilated);
    // a second run reuses the material
    const int count = g_ProjectMaterials.GetSize();
    ASSERT_TRUE(evaluation::SplitSmallCavities(p.doc));
    EXPECT_EQ(g_ProjectMaterials.GetSize(), count);
}

TEST(UfPsi, SplittingStopsWithAMessageWhenNoMaterialNumberIsFree) {
    Project p({1.5}, {1.5});
    const int cavity = p.AirCavity("Luft");
    p.Paint(0, 0, 0, 0, cavity);
    p.doc.m_FreieNummern.RemoveAll();
    EXPECT_FALSE(evaluation::SplitSmallCavities(p.doc));
    EXPECT_EQ(g_CellMaterial[0][0], cavity);
    EXPECT_EQ(p.host.messages.back(), "Keine freie Materialnummer mehr im Projekt.");
}

} // namespace
