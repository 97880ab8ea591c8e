/*
 * Checks the heat calculation against values worked out by hand, its stops on bad input, and the
 * bit-exact agreement of the parallel sweeps with the serial one. A run is set up by
 * StartRechnung, which couples the cells and raises g_heatRunFlag, and then advanced by
 * RechneSchritt until the flag drops; tests that look at the set-up alone call KoppleZellen
 * directly. The idle driver tests step through OnIdle instead, which also carries a finished heat
 * run over into the vapour run. Fields, limits and switches are globals, so tests set what they
 * depend on and restore several of them afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "thermal/model/solver/commands.h"
#include "thermal/model/solver/idle_driver.h"
#include "thermal/model/solver/solver.h"
#include "thermal/model/solver/tests/support/project_builder.h"

using testing_support::Project;
using testing_support::TestMonitor;

namespace {

// Inside air | 0.1 m of λ 0.5 in five cells | 0.05 m of λ 0.04 in two cells | outside air; one row
// 0.1 m high.
struct Wall : Project {
    Wall() : Project({10, 20, 20, 20, 20, 20, 25, 25, 10}, {100}) {
        in = Air("innen", 0.13, 20.0);
        out = Air("aussen", 0.04, -10.0);
        a = Solid("Beton", 0.5);
        b = Solid("Daemmung", 0.04);
        Paint(0, 0, 0, 0, in);
        Paint(0, 1, 0, 5, a);
        Paint(0, 6, 0, 7, b);
        Paint(0, 8, 0, 8, out);
        // Limits this tight are needed for the comparisons to 1e-6 below; the solver stops on
        // balance and temperature change, not on the distance from the exact solution.
        g_epsilon_q = 1e-9;
        g_epsilon_t = 1e-10;
        g_calc_laufAnz = 2;
    }
    int in, out, a, b;
};

TEST(HeatRun, OneDimensionalWallReachesDeltaTOverSumOfResistances) {
    Wall w;
    TestMonitor mon;
    // The monitor is in place before the start, so initialisations and ends are counted from the
    // first run on.
    g_pKontrolle = &mon;
    w.doc.RechneMaterialFlaechen();
    StartRechnung(&w.doc, 0);
    ASSERT_EQ(g_heatRunFlag, 1);
    testing_support::RunHeat();
    EXPECT_EQ(g_heatRunFlag, 0);
    EXPECT_EQ(mon.inits, 1); // the second run
    EXPECT_EQ(mon.ends, 1);
    // The run counter ends one past the number of runs, here 2 + 1.
    EXPECT_EQ(g_Rechenlauf, 3);
    w.doc.RechneMaterialQ();
    // 0.13 + 0.2 + 1.25 + 0.04 = 1.62, which gives 30 · 0.1 / 1.62 = 1.852 W/m.
    const double sumR = 0.13 + 0.1 / 0.5 + 0.05 / 0.04 + 0.04;
    EXPECT_NEAR(GetQges(), 30.0 * 0.1 / sumR, 1e-6);
    // Temperatures fall along the resistance line: centre of the first concrete cell.
    const double phi = 30.0 / sumR;
    // The cell is 20 mm wide, so its centre lies 10 mm behind the surface: 20 − 18.52 · 0.15 =
    // 17.22 °C. The next line counts from the outside instead, with half of a 25 mm cell: −10 +
    // 18.52 · 0.3525 = −3.47 °C.
    EXPECT_NEAR(g_CellTemperature[0][1], 20.0 - phi * (0.13 + 0.01 / 0.5), 1e-6);
    EXPECT_NEAR(g_CellTemperature[0][7], -10.0 + phi * (0.04 + 0.0125 / 0.04), 1e-6);
    EXPECT_TRUE(w.host.messages.empty());
    EXPECT_GE(w.host.beeps, 2);
}

TEST(HeatRun, CouplingsFollowTheHalfCellResistances) {
    Project p({10, 10, 20}, {50, 50});
    const int r1 = p.Air("R1", 0.1, 20.0), r2 = p.Air("R2", 0.3, -5.0), s = p.Solid("S", 2.0);
    p.Paint(0, 0, 1, 0, r1);
    p.Paint(0, 1, 1, 1, r2);
    p.Paint(0, 2, 1, 2, s);
    // KoppleZellen takes no document and works on this global; StartRechnung is not used here, so
    // the test sets it.
    g_pSolverDoc = &p.doc;
    ASSERT_EQ(KoppleZellen(0), 1);
    const double h = 0.05;
    // A coupling is stored in the cell to the right of or below the joint, so column 0 of X and
    // row 0 of Y have no partner and stay 0.
    EXPECT_EQ(g_CellCouplingX[0][0], 0.0);
    EXPECT_EQ(g_CellCouplingY[0][2], 0.0);
    // Air enters with its whole surface resistance, whatever the cell width: 1 / (2 + 6) = 0.125.
    EXPECT_DOUBLE_EQ(g_CellCouplingX[0][1], 1.0 / (0.1 / h + 0.3 / h));
    // A solid adds the resistance of half its width: 0.01 / 2.0 / 0.05 = 0.1, so the coupling is 1
    // / 6.1.
    EXPECT_DOUBLE_EQ(g_CellCouplingX[1][2], 1.0 / (0.3 / h + 0.5 * 0.02 / 2.0 / h));
    // Two half rows of 25 mm across a 20 mm wide cell: 1 / (0.625 + 0.625) = 0.8.
    EXPECT_DOUBLE_EQ(g_CellCouplingY[1][2], 1.0 / (0.5 * 0.05 / 2.0 / 0.02 * 2));
    // The air cells are held at their temperature, the solid is free to change.
    EXPECT_EQ(g_CellFixedTemperature[0][0], 1);
    EXPECT_EQ(g_CellFixedTemperature[0][2], 0);
}

TEST(HeatRun, HeatSourcesByVolumeAndByTotalPower) {
    Project p({10, 20, 30}, {40});
    const int a = p.Solid("A", 1.0), b = p.Solid("B", 1.0);
    // Type 2 is a power per volume, type 3 a total for all cells of the material.
    p.Material(a)->m_Waermeleistung = MATWERT{3.0, 2};
    p.Material(b)->m_Waermeleistung = MATWERT{7.0, 3};
    p.Paint(0, 0, 0, 0, a);
    p.Paint(0, 1, 0, 2, b);
    // The material areas must be up to date before the coupling, because a total power is shared
    // out as cell area over material area.
    p.doc.RechneMaterialFlaechen();
    g_pSolverDoc = &p.doc;
    ASSERT_EQ(KoppleZellen(0), 1);
    g_heatRunFlag = 0;
    // 0.0004 m² · 3 · 1000 = 1.2 W/m; the factor 1000 turns kilowatts into watts.
    EXPECT_DOUBLE_EQ(g_CellHeatSource[0][0], 0.04 * 0.01 * 3.0 * 1000.0);
    // 7 W/m shared by area between the 20 mm and the 30 mm cell.
    EXPECT_DOUBLE_EQ(g_CellHeatSource[0][1], 7.0 * 0.02 * 0.04 / (0.05 * 0.04));
    // The shares are 2.8 and 4.2 W/m and add up to the 7 W/m entered.
    EXPECT_DOUBLE_EQ(g_CellHeatSource[0][2], 7.0 * 0.03 * 0.04 / (0.05 * 0.04));
}

TEST(HeatRun, TemperatureDependentConductivityAndZeroSizeRows) {
    Project p({10, 10}, {10, 0, 10});
    const int s = p.Solid("S", 0.2);
    p.Material(s)->m_WTK2 = 0.001;
    p.Paint(0, 0, 2, 1, s);
    g_CellTemperature[0][0] = -10.0;
    // Placed below the zero-height row, so its new position shows whether the matrices moved
    // together with the row coordinates.
    g_CellMaterial[2][1] = p.Solid("T", 1.0);
    g_CellPressure[2][1] = 1234.0; // a boundary pressure set before the set-up
    g_TFlag = 1;
    g_pSolverDoc = &p.doc;
    ASSERT_EQ(KoppleZellen(0), 1);
    EXPECT_EQ(g_RechenZeilen, 2); // the row of height 0 is gone
    EXPECT_EQ(p.doc.m_ZeilenKoord.GetZellenAnzahl(), 2);
    // T was created right after S and so has the number s + 1.
    EXPECT_EQ(g_CellMaterial[1][1], s + 1); // the row below moved up
    EXPECT_EQ(g_CellPressure[1][1], 1234.0); // with its pressure
    // 0.2 + 0.001 · (−10) = 0.19; the temperature term counts because g_TFlag is on.
    EXPECT_DOUBLE_EQ(g_CellLambdaX[0][0], 0.19);
    g_TFlag = 0;
}

TEST(HeatRun, ZeroConductivityStopsTheSetUpNamingColumnAndRow) {
    Project p({10, 10, 10}, {10, 10});
    const int s = p.Solid("S", 1.0), z = p.Solid("Z", 0.0);
    p.Paint(0, 0, 1, 2, s);
    p.Paint(1, 2, 1, 2, z);
    StartRechnung(&p.doc, 0);
    EXPECT_EQ(g_heatRunFlag, 0);
    ASSERT_EQ(p.host.messages.size(), 2u);
    // The message names the column first, so the matrix element [1][2] appears as (2,1).
    EXPECT_NE(p.host.messages[0].find("Zelle(2,1)"), std::string::npos);
    EXPECT_NE(p.host.messages[0].find("WTKx"), std::string::npos);
    // The general message follows the detailed one, hence two in all.
    EXPECT_EQ(p.host.messages[1], "Fehler beim Koppeln der Zellen des Projektes!");
}

TEST(HeatRun, FreeCellWithoutConductanceStopsTheRun) {
    // A single cell has no neighbours, so its couplings add up to 0 and there is nothing to divide
    // by. The batch run reports this with −1, the interactive one with 0; message, monitor and
    // failure state must agree.
    for (bool batch : {false, true}) {
        Project p({10}, {10});
        p.Paint(0, 0, 0, 0, p.Solid("S", 1.0));
        TestMonitor mon;
        g_pKontrolle = &mon;
        if (batch) {
            ASSERT_EQ(StartStapel(&p.doc), 1);
            EXPECT_EQ(RechneSchrittStapel(), -1);
            EXPECT_EQ(g_batchRunFlag, 0);
        } else {
            StartRechnung(&p.doc, 0);
            EXPECT_EQ(RechneSchritt(), 0);
            EXPECT_EQ(g_heatRunFlag, 0);
        }
        ASSERT_EQ(p.host.messages.size(), 1u);
        EXPECT_NE(p.host.messages[0].find("Fehlerhafte Eingabe"), std::string::npos);
        EXPECT_EQ(mon.ends, 1);
        EXPECT_TRUE(solver::LastHeatRunFailed());
        // The stop has to come before the division result reaches the temperature field.
        EXPECT_FALSE(std::isnan(g_CellTemperature[0][0]));
    }
}

TEST(HeatRun, FailedSetUpBetweenRunsStopsTheRun) {
    Wall w;
    TestMonitor mon;
    g_pKontrolle = &mon;
    // The monitor is initialised between the first and second run, so the first set-up succeeds.
    // The removed material is still painted in two columns, and the second set-up fails on it.
    mon.onInit = [&] { g_ProjectMaterials.RemoveAt(g_ProjectMaterials.FindMaterialNummer(w.b)); };
    StartRechnung(&w.doc, 0);
    testing_support::RunHeat();
    EXPECT_EQ(g_heatRunFlag, 0);
    ASSERT_EQ(w.host.messages.size(), 1u);
    EXPECT_EQ(w.host.messages[0], "Fehler beim Koppeln der Zellen des Projektes!");
    EXPECT_EQ(mon.ends, 1);
    EXPECT_TRUE(solver::LastHeatRunFailed());
}

TEST(HeatRun, ZeroSweepsConvergeOnTheBalanceOfTheUnchangedField) {
    Wall w;
    // With no sweeps the step just evaluates the balance; nothing moves, so the temperature limit
    // is met too. One run is requested, so convergence ends the calculation and the step returns
    // 0.
    g_tempschleif = 0;
    g_epsilon_q = 2.0; // any balance
    g_calc_laufAnz = 1;
    StartRechnung(&w.doc, 0);
    EXPECT_EQ(RechneSchritt(), 0);
    EXPECT_EQ(g_sweepCount, 0);
    g_tempschleif = 5;
}

TEST(HeatRun, AutorelaxFollowsItsSequence) {
    // The previous balance is passed by reference and overwritten with the current one on each
    // call. Starting from 0 gives h = −1, which discards the 0.3 below and begins at 0.8.
    double previous = 0.0;
    struct Step {
        double cur, relax;
    };
    // h = (previous − cur) / cur: −1 → 0.8; 0.111 → 1/(2 − 0.8); 0.0588 → 1/(2 − 0.8333); 0.7 → 0.8;
    // −0.038 → 0.8; −0.005 → 1/(2 − 0.8).
    const Step steps[] = {{1.0, 0.8}, {0.9, 1.0 / 1.2}, {0.85, 1.0 / (2.0 - 1.0 / 1.2)},
                          {0.5, 0.8}, {0.52, 0.8},      {0.5226, 1.0 / 1.2}};
    double relax = 0.3;
    for (const Step& s : steps) {
        relax = solver::AutorelaxUpdate(relax, s.cur, previous);
        EXPECT_DOUBLE_EQ(relax, s.relax) << s.cur;
        EXPECT_EQ(previous, s.cur);
    }
}

// "S0", "S1", ... (built by appending: GCC 12 warns falsely about "S" + std::to_string).
std::string SolidName(int k) {
    std::string name = "S";
    name += std::to_string(k);
    return name;
}

// An irregular project: solids of many conductivities, cavities, an adiabatic block, held air on
// both sides and a heat source.
void BuildIrregular(Project& p, unsigned seed) {
    // The generator is seeded anew on each call, so equal seeds and sizes give equal projects.
    // Adding or reordering draws changes the whole pattern.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const int rows = p.doc.m_ZeilenKoord.GetZellenAnzahl(), cols = p.doc.m_SpaltenKoord.GetZellenAnzahl();
    const int in = p.Air("innen", 0.13, 20.0), out = p.Air("aussen", 0.04, -10.0);
    std::vector<int> solids;
    for (int k = 0; k < 6; ++k)
        solids.push_back(p.Solid(SolidName(k), 0.03 + 3.0 * u(rng)));
    const int cav = p.AirCavity("Luft");
    // Patches of 7 rows by 5 columns cycle through the six solids, and about one cell in ten takes
    // the next solid: cell (14, 10) gets 2 + 2 = 4, or 5 if shifted. The air columns and cavities
    // are painted later and overwrite this.
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            p.Paint(i, j, i, j, solids[(i / 7 + j / 5 + (u(rng) < 0.1)) % 6]);
    p.Paint(0, 0, rows - 1, 0, in);
    p.Paint(0, cols - 1, rows - 1, cols - 1, out);
    p.Paint(10, 10, 14, 13, cav);
    p.Paint(30, 40, 31, 60, cav);
    p.Paint(50, 20, 55, 25, -1);
    p.Paint(rows - 5, 30, rows - 2, 31, cav);
    const MATWERT power{50.0, 2};
    p.Material(solids[2])->m_Waermeleistung = power;
}

TEST(HeatRun, PipelinedStepsAreBitIdenticalToTheSerialOrder) {
    std::vector<double> cols(100, 3.0), rows(80, 4.0);
    cols[17] = 11.0;
    rows[5] = 0.5;
    std::vector<std::vector<double>> serial;
    std::vector<double> relaxSerial;
    // Serial must come first, since it records the fields and relaxation factors the other modes
    // are compared with.
    for (auto mode : {solver::SweepMode::Serial, solver::SweepMode::Pipelined, solver::SweepMode::Auto}) {
        Project p(cols, rows);
        BuildIrregular(p, 11);
        solver::SetSweepMode(mode, 6);
        // Neither limit can be met, as no temperature change is below −1, so all 300 steps run in
        // each mode.
        g_epsilon_q = 0.0;
        g_epsilon_t = -1.0;
        g_autorelax = 1;
        g_relax = 0.8;
        p.doc.RechneMaterialFlaechen();
        StartRechnung(&p.doc, 0);
        ASSERT_EQ(g_heatRunFlag, 1);
        for (int step = 0; step < 300; ++step) {
            ASSERT_EQ(RechneSchritt(), 1);
            // Copies 80 full matrix rows, including the columns to the right of the grid, so a
            // stray write there would show as well.
            std::vector<double> field(&g_CellTemperature[0][0], &g_CellTemperature[80][0]);
            if (mode == solver::SweepMode::Serial) {
                serial.push_back(std::move(field));
                relaxSerial.push_back(g_relax);
            } else {
                // Comparing bytes is stricter than comparing values: 0.0 and −0.0 would count as
                // different.
                ASSERT_EQ(std::memcmp(field.data(), serial[step].data(), field.size() * sizeof(double)), 0)
                    << "step " << step;
                // The factor follows from the heat balance, so it also reveals a balance summed in
                // a different order.
                ASSERT_EQ(g_relax, relaxSerial[step]);
            }
        }
    }
    solver::SetSweepMode(solver::SweepMode::Auto);
}

// Every per-cell matrix after a calculation, as bytes.
std::vector<unsigned char> AllMatrices(int rows) {
    std::vector<unsigned char> bytes;
    // A generic lambda, because the element types may differ between matrices. It reads each one
    // as contiguous rows of 1001 columns and takes one row more than the grid has.
    auto add = [&](const auto& m) {
        const auto* first = reinterpret_cast<const unsigned char*>(&m[0][0]);
        bytes.insert(bytes.end(), first, first + sizeof(m[0][0]) * 1001 * (rows + 1));
    };
    add(g_CellMaterial);
    add(g_CellTemperature);
    add(g_CellHeatSource);
    add(g_CellCouplingX);
    add(g_CellCouplingY);
    add(g_CellLambdaX);
    add(g_CellLambdaY);
    add(g_CellPressure);
    add(g_CellVapourFlow);
    add(g_CellCondensate);
    add(g_CellVapourCouplingX);
    add(g_CellVapourCouplingY);
    add(g_CellMue);
    add(g_CellCavityKind);
    return bytes;
}

TEST(HeatRun, WholeCalculationWithVapourRunIsBitIdenticalForAnyWorkerCount) {
    // Wide enough that 15 workers each get a strip of their own.
    std::vector<double> cols(500, 2.0), rows(48, 3.0);
    cols[100] = 9.0;
    rows[7] = 0.5;
    std::vector<unsigned char> reference;
    int referenceSteps = 0, referenceVapourSteps = 0;
    // The serial case has to stay first, because it fills the reference for the others.
    for (int workers : {0, 1, 2, 3, 8, 15}) { // 0: the serial sweep
        Project p(cols, rows);
        BuildIrregular(p, 23);
        solver::SetSweepMode(workers == 0 ? solver::SweepMode::Serial : solver::SweepMode::Pipelined, workers);
        g_epsilon_q = 1e-4;
        g_epsilon_t = 1e-5;
        g_epsilon_p = 0.5;
        g_calc_laufAnz = 2; // the cavity rules are applied again between the two runs
        g_autorelax = 1;
        g_relax = 0.8;
        p.doc.RechneMaterialFlaechen();
        StartRechnung(&p.doc, 0);
        ASSERT_EQ(g_heatRunFlag, 1);
        int steps = 0;
        // The step cap keeps a run that fails to converge from hanging the test; the assertion
        // after the loop then reports it.
        while (g_heatRunFlag && steps < 20000) {
            RechneSchritt();
            ++steps;
        }
        ASSERT_EQ(g_heatRunFlag, 0);
        for (int i = 0; i < 48; ++i) {
            // The pressures are reset for every worker count, so each vapour run starts from the
            // same field: 1200 and 300 at the air columns, 0 between.
            g_CellPressure[i][0] = 1200.0;
            g_CellPressure[i][499] = 300.0;
            for (int j = 1; j < 499; ++j)
                g_CellPressure[i][j] = 0.0;
        }
        StartFeuchteRechnung();
        ASSERT_EQ(g_vapourRunFlag, 1);
        int vapourSteps = 0;
        while (g_vapourRunFlag && vapourSteps < 20000) {
            RechneSchrittFeuchte();
            ++vapourSteps;
        }
        ASSERT_EQ(g_vapourRunFlag, 0);
        std::vector<unsigned char> bytes = AllMatrices(48);
        if (workers == 0) {
            reference = std::move(bytes);
            referenceSteps = steps;
            referenceVapourSteps = vapourSteps;
        } else {
            // A step count that differs would mean the stopping decision itself depends on the
            // number of workers.
            EXPECT_EQ(steps, referenceSteps) << workers << " workers";
            EXPECT_EQ(vapourSteps, referenceVapourSteps) << workers << " workers";
            EXPECT_TRUE(bytes == reference) << workers << " workers";
        }
    }
    solver::SetSweepMode(solver::SweepMode::Auto);
}

TEST(IdleDriver, NeverStepsReentrantly) {
    Project p({10}, {10});
    // A lone free cell makes the first step raise an error message, which is what opens the box
    // from inside a step.
    p.Paint(0, 0, 0, 0, p.Solid("S", 1.0));
    StartRechnung(&p.doc, 0);
    // Starting at −1 lets the final 0 prove that the box was opened and the nested call made.
    int nested = -1;
    int sweepsInBox = -1;
    p.host.onMessage = [&] {
        // The box's own loop fires the idle timer: it must not step while the step is open.
        g_heatRunFlag = 1;
        sweepsInBox = g_sweepCount;
        nested = solver::TheIdleDriver().OnIdle();
        EXPECT_EQ(g_sweepCount, sweepsInBox);
        g_heatRunFlag = 0;
    };
    solver::TheIdleDriver().OnIdle();
    EXPECT_EQ(nested, 0);
    // The driver must be free again after a step that ended in an error.
    EXPECT_FALSE(solver::TheIdleDriver().Busy());
}

TEST(IdleDriver, VapourStepFollowsInTheSameIdleCall) {
    Wall w;
    g_moistureEdition = 1;
    g_FeuchteRechnen = 1;
    // Overrides the two runs set by Wall, so the vapour run follows directly on the first
    // convergence.
    g_calc_laufAnz = 1;
    w.doc.InitFeuchteFelder();
    StartRechnung(&w.doc, 0);
    int calls = 0;
    while (g_heatRunFlag && calls < 100000) {
        solver::TheIdleDriver().OnIdle();
        ++calls;
    }
    EXPECT_EQ(g_heatRunFlag, 0);
    EXPECT_EQ(g_vapourRunFlag, 1);
    // The counter holds the sweeps of a single step, so it started over for the vapour run.
    EXPECT_EQ(g_sweepCount, g_tempschleif); // the first vapour step ran in the same call
    g_vapourRunFlag = 0;
    g_moistureEdition = 0;
}

} // namespace

namespace {

TEST(HeatRun, BalancedProjectLeavesRelaxAlone) {
    // Two held cells at the same temperature around a free one: no flow, imbalance 0. Held cells
    // are never relaxed, so the adiabatic cell with its vanishing couplings raises no message.
    Project p({10, 10, 10, 10}, {10});
    const int a = p.Air("a", 0.1, 5.0);
    p.Paint(0, 0, 0, 0, a);
    p.Paint(0, 1, 0, 1, p.Solid("S", 1.0, 5.0));
    p.Paint(0, 2, 0, 2, a);
    p.Paint(0, 3, 0, 3, -1);
    g_autorelax = 1;
    // Differs from the 0.8 the autorelax rule falls back to, so any update would be noticed. The
    // rule divides by the balance, which is 0 here.
    g_relax = 0.9;
    // Keeps the step from converging on the resting field, so it returns 1.
    g_epsilon_t = -1.0;
    StartRechnung(&p.doc, 0);
    EXPECT_EQ(RechneSchritt(), 1);
    EXPECT_EQ(g_relax, 0.9);
    EXPECT_TRUE(p.host.messages.empty());
    g_heatRunFlag = 0;
    g_relax = 0.8;
}

} // namespace
