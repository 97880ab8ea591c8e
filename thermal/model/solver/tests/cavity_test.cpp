#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "thermal/model/solver/cavity_formulas.h"
#include "thermal/model/solver/solver.h"
#include "thermal/model/solver/tests/support/project_builder.h"
#include "thermal/model/tests/support/temp_folder.h"

using testing_support::Project;

namespace {

constexpr double kFourSigma = 2.268e-7;

// Warm solid | cavity 10 mm wide | cold solid, four rows of 10 mm: the cavity is 10 × 40 mm and
// spans the grid from top to bottom.
struct CavityProject : Project {
    explicit CavityProject(double cavityMM = 10.0) : Project({20, cavityMM, 20}, {10, 10, 10, 10}) {
        warm = Solid("warm", 0.2, 20.0, 0.95);
        cold = Solid("kalt", 0.2, 0.0, 0.95);
    }
    void Fill(int cavity) {
        Paint(0, 0, 3, 0, warm);
        Paint(0, 1, 3, 1, cavity);
        Paint(0, 2, 3, 2, cold);
        for (int i = 0; i < 4; ++i)
            g_CellTemperature[i][1] = 10.0;
        g_pSolverDoc = &doc;
    }
    int warm, cold;
};

double AirLambda(double b, double d, double eps) {
    const double f = 0.5 * (1.0 + std::sqrt(1.0 + (b / d) * (b / d)) - b / d);
    const double hr = kFourSigma * 283.0 * 283.0 * 283.0 * f / (2.0 / eps - 1.0);
    const double ha = std::max(0.025 / b, 0.73 * std::cbrt(10.0));
    return b * (ha + hr);
}

TEST(CavityRules, AirCavity10x40AfterTheEarlierRule) {
    struct Case {
        double direction;
        bool ventilated;
        double b, d;
        int code;
    };
    const Case cases[] = {
        {0, false, 0.01, 0.04, 1}, // the vote says horizontal: b = 10 mm, ha = 0.025 / b = 2.5
        {0, true, 0.01, 0.04, 11}, // slightly ventilated: twice the conductivity
        {2, false, 0.04, 0.01, 2}, // y direction forces vertical flow
    };
    for (const Case& c : cases) {
        CavityProject p;
        const int cav = p.AirCavity("Luft", c.direction, c.ventilated);
        p.Fill(cav);
        g_RechnenAlt = 1;
        ASSERT_EQ(KoppleZellen(0), 1);
        const double expected = AirLambda(c.b, c.d, 0.95) * (c.ventilated ? 2.0 : 1.0);
        EXPECT_NEAR(g_CellLambdaX[2][1], expected, 1e-12) << c.direction << c.ventilated;
        EXPECT_EQ(g_CellLambdaY[2][1], g_CellLambdaX[2][1]);
        EXPECT_EQ(g_CellCavityKind[0][1], c.code);
        EXPECT_EQ(g_CellCavityKind[3][1], c.code);
        EXPECT_EQ(g_HohlraumAnzahl, 1);
        EXPECT_EQ(g_CellCavityIndex[3][1], 1);
    }
    // The numbers of the hand calculation: F = 0.8904, 1/ε1 + 1/ε2 − 1 = 1.105.
    EXPECT_NEAR(AirLambda(0.01, 0.04, 0.95), 0.01 * (2.5 + 5.14046 * 0.890388 / 1.105263), 1e-5);
}

TEST(CavityRules, Rule2004OnTheGridEdgeGivesTheSameValueInBothTables) {
    CavityProject p;
    p.Fill(p.AirCavity("Luft"));
    g_RechnenAlt = 0;
    ASSERT_EQ(KoppleZellen(0), 1);
    // Touching the upper and lower edge: horizontal flow in both passes, side emissivities 0.95.
    const double expected = AirLambda(0.01, 0.04, 0.95);
    EXPECT_NEAR(g_CellLambdaX[1][1], expected, 1e-12);
    EXPECT_NEAR(g_CellLambdaY[1][1], expected, 1e-12);
    EXPECT_EQ(g_CellCavityKind[1][1], 5);
    g_RechnenAlt = 1;
}

TEST(CavityRules, En673GasLayer) {
    CavityProject p(12.0);
    const double props[7] = {0.01684, 5.3e-5, 1.699, -0.0062, 519.0, 2.164e-5, 6.0e-8};
    p.Fill(p.Gas("Argon", props, 90.0));
    ASSERT_EQ(KoppleZellen(0), 1);
    // TFlag off: Tm = 283 K (10 °C), ΔT = deltaT_673 = 15; vertical layer A = 0.035, n = 0.38.
    const double b = 0.012, t = 10.0;
    const double lambda = 0.01684 + 5.3e-5 * t, rho = 1.699 - 0.0062 * t, mu = 2.164e-5 + 6.0e-8 * t;
    const double gr = 9.81 * b * b * b * 15.0 * rho * rho / (283.0 * mu * mu);
    const double pr = mu * 519.0 / lambda;
    const double nu = std::max(1.0, 0.035 * std::pow(gr * pr, 0.38));
    const double hr = kFourSigma * 283.0 * 283.0 * 283.0 / (2.0 / 0.95 - 1.0);
    EXPECT_NEAR(g_CellLambdaX[0][1], b * (nu * lambda / b + hr), 1e-12);
    EXPECT_EQ(g_CellCavityKind[0][1], 3);
}

TEST(CavityRules, GasLayerAngleCoefficients) {
    solver::GasProperties g{0.025, 0, 1.2, 0, 1000, 1.7e-5, 0, 0};
    // Horizontal layer: A = 0.16, n = 0.28; 45°: A = 0.10, n = 0.31 (with rounding of the quadratic).
    for (double angle : {0.0, 45.0, 90.0}) {
        g.angle = angle;
        const double m = (90.0 - angle) / 90.0;
        const double a = 0.035 + 0.135 * m - 0.01 * m * m, n = 0.38 - 0.18 * m + 0.08 * m * m;
        const double b = 0.016;
        const double gr = 9.81 * b * b * b * 15.0 * 1.2 * 1.2 / (283.0 * 1.7e-5 * 1.7e-5);
        const double nu = std::max(1.0, a * std::pow(gr * 1.7e-5 * 1000 / 0.025, n));
        EXPECT_NEAR(solver::GasCavityLambda(b, 283.0, 15.0, 0.9, 0.9, g).convective, nu * 0.025 / b, 1e-12);
    }
    EXPECT_NEAR(0.035 + 0.135 - 0.01, 0.16, 1e-12);
}

TEST(CavityRules, UserDefinedCavityInterpolatesTheResistanceTable) {
    const double table[10] = {0.05, 0.09, 0.12, 0.14, 0.16, 0.17, 0.18, 0.19, 0.20, 0.21};
    EXPECT_DOUBLE_EQ(solver::UserCavityResistance(25.0, table), 0.20 + (25.0 - 30.0) * (0.20 - 0.19) / 10.0);
    EXPECT_DOUBLE_EQ(solver::UserCavityResistance(50.0, table), 0.21);
    EXPECT_DOUBLE_EQ(solver::UserCavityResistance(1.0, table), 0.025);

    Project p({10, 5, 5, 5, 5, 5, 10}, {10});
    const int s = p.Solid("S", 1.0), u = p.UserCavity("U", table);
    p.Paint(0, 0, 0, 6, s);
    p.Paint(0, 1, 0, 5, u);
    g_pSolverDoc = &p.doc;
    ASSERT_EQ(KoppleZellen(0), 1);
    const double r25 = 0.20 - 0.5 * 0.01;
    for (int j = 1; j <= 5; ++j) {
        EXPECT_NEAR(g_CellLambdaX[0][j], 25.0 / r25 * 0.001, 1e-15);
        EXPECT_NEAR(g_CellLambdaY[0][j], 10.0 / 0.16 * 0.001, 1e-15); // the 10 mm of the row
    }
    // The five cells together have exactly R(25 mm) across the run.
    EXPECT_NEAR(0.025 / g_CellLambdaX[0][3], r25, 1e-12);
}

TEST(CavityRules, UserDefinedCavityWithZeroResistanceIsRefused) {
    const double table[10] = {0.05, 0.09, 0.12, 0.0, 0.16, 0.17, 0.18, 0.19, 0.20, 0.21};
    Project p({10, 8, 10}, {10});
    const int s = p.Solid("S", 1.0);
    p.Paint(0, 0, 0, 2, s);
    p.Paint(0, 1, 0, 1, p.UserCavity("Spalt", table));
    StartRechnung(&p.doc, 0);
    EXPECT_EQ(g_heatRunFlag, 0);
    ASSERT_EQ(p.host.messages.size(), 2u);
    EXPECT_NE(p.host.messages[0].find("Spalt"), std::string::npos);
    EXPECT_NE(p.host.messages[0].find("Widerstand 0"), std::string::npos);
}

TEST(CavityRules, MoreThan300CavitiesKeepTheirOwnValues) {
    // 320 one-cell cavities between solid cells; the first is 4 mm wide, all others 10 mm.
    std::vector<double> cols;
    for (int k = 0; k < 320; ++k) {
        cols.push_back(5.0);
        cols.push_back(k == 0 ? 4.0 : 10.0);
    }
    cols.push_back(5.0);
    Project p(cols, {10});
    const int s = p.Solid("S", 1.0), cav = p.AirCavity("Luft");
    p.Paint(0, 0, 0, static_cast<int>(cols.size()) - 1, s);
    for (int k = 0; k < 320; ++k)
        p.Paint(0, 2 * k + 1, 0, 2 * k + 1, cav);
    g_pSolverDoc = &p.doc;
    ASSERT_EQ(KoppleZellen(0), 1);
    EXPECT_EQ(g_HohlraumAnzahl, 320);
    EXPECT_TRUE(p.host.messages.empty());
    // Undecided direction (one row, no vote): b = min(x1, x2).
    const double first = solver::AirCavityLambda(0.004, 0.01, 283, 10, 0.9, 0.9, false).lambda;
    const double other = solver::AirCavityLambda(0.01, 0.01, 283, 10, 0.9, 0.9, false).lambda;
    EXPECT_DOUBLE_EQ(g_CellLambdaX[0][1], first);
    EXPECT_DOUBLE_EQ(g_CellLambdaX[0][2 * 300 + 1], other);
    EXPECT_EQ(g_CellCavityIndex[0][2 * 300 + 1], 301);
}

TEST(CavityRules, LogOfTheLastRunListsTheCavity) {
    const auto cwd = std::filesystem::current_path();
    TempFolder folder;
    std::filesystem::current_path(folder.Path());
    CavityProject p;
    p.Fill(p.AirCavity("Luft"));
    g_solverLogActive = 1;
    g_Rechenlauf = g_calc_laufAnz;
    ASSERT_EQ(KoppleZellen(0), 1);
    g_solverLogActive = 0;
    std::ifstream f("hohlraum.txt", std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string text = ss.str();
    EXPECT_NE(text.find("10077 HOHLRAUM"), std::string::npos);
    EXPECT_NE(text.find("1  \r\n\t================\r\n"), std::string::npos);
    EXPECT_NE(text.find("Lambda (eq) :  0.066  W/(mK)"), std::string::npos);
    EXPECT_NE(text.find("  1,0  \t  1,1  \t  1,2  \t  1,3  \t"), std::string::npos);
    EXPECT_NE(text.find("Heatflux :  X"), std::string::npos);
    std::ifstream k("koppeln.txt", std::ios::binary);
    std::stringstream ks;
    ks << k.rdbuf();
    EXPECT_NE(ks.str().find("Protokolldatei  Koppeln"), std::string::npos);
    EXPECT_NE(ks.str().find("\t1  ,3  \t"), std::string::npos);
    f.close();
    k.close();
    std::filesystem::current_path(cwd);
}

} // namespace

namespace {

TEST(CavityRules, Rule2004OnTheLeftEdgeFlowsVertically) {
    Project p({10, 20}, {10, 10, 10, 10});
    const int s = p.Solid("S", 0.2, 10.0, 0.8), cav = p.AirCavity("Luft");
    p.Paint(0, 0, 3, 1, s);
    p.Paint(1, 0, 2, 0, cav);
    g_pSolverDoc = &p.doc;
    g_RechnenAlt = 0;
    ASSERT_EQ(KoppleZellen(0), 1);
    // 10 mm wide, 20 mm high: vertical flow takes b = 20 mm, d = 10 mm, in both tables.
    const double expected = solver::AirCavityLambda(0.02, 0.01, 283, 10, 0.8, 0.8, false).lambda;
    EXPECT_NEAR(g_CellLambdaX[1][0], expected, 1e-12);
    EXPECT_NEAR(g_CellLambdaY[2][0], expected, 1e-12);
    g_RechnenAlt = 1;
}

TEST(CavityRules, LShapedCavityUsesTheRectangleOfItsArea) {
    Project p({10, 10, 10, 10}, {10, 10, 10});
    const int s = p.Solid("S", 0.2, 10.0, 0.9), cav = p.AirCavity("Luft");
    p.Paint(0, 0, 2, 3, s);
    p.Paint(0, 1, 1, 1, cav);
    p.Paint(1, 2, 1, 2, cav);
    g_pSolverDoc = &p.doc;
    ASSERT_EQ(KoppleZellen(0), 1);
    // Area 300 mm² in a 20 × 20 mm box: x1 = x2 = √300 mm, x1 · x2 = area.
    const double x = std::sqrt(3e-4);
    EXPECT_NEAR(g_CellLambdaX[1][2], solver::AirCavityLambda(x, x, 283, 10, 0.9, 0.9, false).lambda, 1e-12);
    EXPECT_EQ(g_CellCavityIndex[0][1], 1);
    EXPECT_EQ(g_CellCavityIndex[1][2], 1);
}

} // namespace

namespace {

// A one-cell cavity of 10 × 10 mm inside the grid: warm solid left (20 °C, ε 0.8), cold right (0 °C,
// ε 0.6), above 5 °C (ε 0.7), below 15 °C (ε 0.5); temperature-dependent values on.
struct RingProject : Project {
    RingProject() : Project({10, 10, 10}, {10, 10, 10}) {}
    void Fill(int cavity) {
        Paint(0, 0, 2, 0, Solid("warm", 0.2, 20.0, 0.8));
        Paint(0, 2, 2, 2, Solid("kalt", 0.2, 0.0, 0.6));
        Paint(0, 1, 0, 1, Solid("oben", 0.2, 5.0, 0.7));
        Paint(2, 1, 2, 1, Solid("unten", 0.2, 15.0, 0.5));
        Paint(1, 1, 1, 1, cavity);
        g_pSolverDoc = &doc;
    }
};

double AirLambdaAt(double tm, double dt, double e1, double e2) {
    return solver::AirCavityLambda(0.01, 0.01, tm, dt, e1, e2, false).lambda;
}

TEST(CavityRules, TemperaturesAndEmissivitiesOfTheBoundingCells) {
    struct Case {
        int rule;         // RechnenAlt
        double direction; // m_WTK10
        double x, y;      // expected conductivities
        int code;
    };
    // Rule 0 takes the side means of the flow direction: across x TL = 20, TR = 0 (Tm = 283 K,
    // ΔT = 20, εL 0.8, εR 0.6), across y TU = 5, TD = 15 (ΔT = 10, ε 0.7 and 0.5). Rule 1 takes
    // the coldest and the warmest bounding cell and their materials' emissivities.
    const Case cases[] = {
        {0, 0, AirLambdaAt(283, 20, 0.8, 0.6), AirLambdaAt(283, 10, 0.7, 0.5), 5},
        {0, 2, AirLambdaAt(283, 10, 0.7, 0.5), AirLambdaAt(283, 10, 0.7, 0.5), 2},
        {1, 0, AirLambdaAt(283, 20, 0.8, 0.6), AirLambdaAt(283, 20, 0.8, 0.6), 1},
    };
    for (const Case& c : cases) {
        RingProject p;
        p.Fill(p.AirCavity("Luft", c.direction));
        g_RechnenAlt = c.rule;
        g_TFlag = 1;
        ASSERT_EQ(KoppleZellen(0), 1);
        EXPECT_NEAR(g_CellLambdaX[1][1], c.x, 1e-12) << c.rule << c.direction;
        EXPECT_NEAR(g_CellLambdaY[1][1], c.y, 1e-12) << c.rule << c.direction;
        EXPECT_EQ(g_CellCavityKind[1][1], c.code);
        g_heatRunFlag = 0;
    }
    // A gas layer under rule 0: flow along x by the side comparison (|20 − 0| > |5 − 15|), the
    // emissivities of the warmest and the coldest bounding cell.
    RingProject p;
    const double props[7] = {0.01684, 5.3e-5, 1.699, -0.0062, 519.0, 2.164e-5, 6.0e-8};
    p.Fill(p.Gas("Argon", props, 90.0));
    g_RechnenAlt = 0;
    ASSERT_EQ(KoppleZellen(0), 1);
    const double b = 0.01, t = 10.0, dt = 20.0;
    const double lambda = 0.01684 + 5.3e-5 * t, rho = 1.699 - 0.0062 * t, mu = 2.164e-5 + 6.0e-8 * t;
    const double gr = 9.81 * b * b * b * dt * rho * rho / (283.0 * mu * mu);
    const double nu = std::max(1.0, 0.035 * std::pow(gr * mu * 519.0 / lambda, 0.38));
    const double hr = kFourSigma * 283.0 * 283.0 * 283.0 / (1 / 0.8 + 1 / 0.6 - 1);
    EXPECT_NEAR(g_CellLambdaX[1][1], b * (nu * lambda / b + hr), 1e-12);
    EXPECT_EQ(g_CellCavityKind[1][1], 3);
    g_heatRunFlag = 0;
    g_RechnenAlt = 1;
    g_TFlag = 0;
}

} // namespace
