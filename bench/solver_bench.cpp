// Step time of the heat iteration on the largest grid, serial and pipelined, and the whole
// calculation of a frame-like section.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "thermal/model/solver/solver.h"
#include "thermal/model/solver/tests/support/project_builder.h"

namespace {

using testing_support::Project;

// "S0", "S1", ... (built by appending: GCC 12 warns falsely about "S" + std::to_string).
std::string SolidName(int k) {
    std::string name = "S";
    name += std::to_string(k);
    return name;
}


// 999 × 999 cells of mixed materials: inside and outside air, solids of many conductivities in
// bands and blocks, air cavities, an adiabatic strip.
std::unique_ptr<Project> BigProject() {
    std::vector<double> cols(999), rows(999);
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (double& c : cols)
        c = 0.5 + 2.0 * u(rng);
    for (double& r : rows)
        r = 0.5 + 2.0 * u(rng);
    auto p = std::make_unique<Project>(cols, rows);
    const int in = p->Air("innen", 0.13, 20.0), out = p->Air("aussen", 0.04, -10.0);
    std::vector<int> solids;
    for (int k = 0; k < 8; ++k)
        solids.push_back(p->Solid(SolidName(k), 0.03 + 5.0 * u(rng)));
    const int cav = p->AirCavity("Luft");
    for (int i = 0; i < 999; ++i)
        for (int j = 0; j < 999; ++j)
            p->Paint(i, j, i, j, solids[(i / 37 + j / 23) % 8]);
    p->Paint(0, 0, 998, 1, out);
    p->Paint(0, 997, 998, 998, in);
    for (int k = 0; k < 40; ++k) {
        const int r = 20 + (k * 97) % 940, c = 20 + (k * 61) % 940;
        p->Paint(r, c, r + 8, c + 15, cav);
    }
    p->Paint(998, 2, 998, 996, -1);
    return p;
}

void StepBench(benchmark::State& state, solver::SweepMode mode) {
    static std::unique_ptr<Project> p = BigProject();
    solver::SetSweepMode(mode);
    g_epsilon_q = 0.0;
    g_epsilon_t = -1.0;
    g_tempschleif = 5;
    p->doc.RechneMaterialFlaechen();
    StartRechnung(&p->doc, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(RechneSchritt());
    g_heatRunFlag = 0;
    state.counters["cells"] = 999.0 * 999.0;
    state.SetLabel(mode == solver::SweepMode::Serial      ? "tempschleif 5, serial"
                   : mode == solver::SweepMode::Pipelined ? "tempschleif 5, pipelined, 8 workers"
                                                          : "tempschleif 5, fastest by measure");
}

void BM_Step999Serial(benchmark::State& s) {
    StepBench(s, solver::SweepMode::Serial);
}
void BM_Step999Pipelined(benchmark::State& s) {
    StepBench(s, solver::SweepMode::Pipelined);
}
void BM_Step999Auto(benchmark::State& s) {
    StepBench(s, solver::SweepMode::Auto);
}
BENCHMARK(BM_Step999Serial)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Step999Pipelined)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Step999Auto)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_SetUp999(benchmark::State& state) {
    static std::unique_ptr<Project> p = BigProject();
    p->doc.RechneMaterialFlaechen();
    g_pSolverDoc = &p->doc;
    for (auto _ : state)
        benchmark::DoNotOptimize(KoppleZellen(0));
    g_heatRunFlag = 0;
}
BENCHMARK(BM_SetUp999)->Unit(benchmark::kMillisecond);

// A window frame section of 300 × 300 cells: a plastic profile with chambers and a steel core,
// a gasket, an insulating glass unit with a gas gap, outside and inside air, adiabatic cuts.
std::unique_ptr<Project> FrameProject() {
    std::vector<double> cols(300), rows(300);
    for (int k = 0; k < 300; ++k) {
        cols[k] = k < 10 || k >= 290 ? 3.0 : (k % 7 == 0 ? 0.4 : 0.9);
        rows[k] = k < 10 || k >= 290 ? 3.0 : (k % 5 == 0 ? 0.5 : 1.0);
    }
    auto p = std::make_unique<Project>(cols, rows);
    const int out = p->Air("aussen", 0.04, 0.0), in = p->Air("innen", 0.13, 20.0);
    const int pvc = p->Solid("PVC", 0.17, 10.0, 0.9), steel = p->Solid("Stahl", 50.0, 10.0, 0.3);
    const int glass = p->Solid("Glas", 1.0, 10.0, 0.84), epdm = p->Solid("EPDM", 0.25, 10.0);
    const int cav = p->AirCavity("Luft");
    const double argon[7] = {0.01684, 5.3e-5, 1.699, -0.0062, 519.0, 2.164e-5, 6.0e-8};
    const int gap = p->Gas("Argon", argon, 90.0);
    p->Paint(0, 0, 299, 299, pvc);
    p->Paint(0, 0, 299, 9, out);
    p->Paint(0, 290, 299, 299, in);
    p->Paint(0, 10, 0, 289, -1);
    p->Paint(299, 10, 299, 289, -1);
    // profile chambers in a grid of walls, one holding the steel core
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 5; ++b)
            p->Paint(160 + a * 32, 20 + b * 52, 186 + a * 32, 66 + b * 52, cav);
    p->Paint(200, 130, 214, 170, steel);
    // glazing above the frame: glass | argon | glass, with a gasket
    p->Paint(1, 100, 150, 110, glass);
    p->Paint(1, 111, 150, 150, gap);
    p->Paint(1, 151, 150, 161, glass);
    p->Paint(140, 90, 155, 99, epdm);
    p->Paint(140, 162, 155, 171, epdm);
    p->Paint(1, 10, 139, 99, out);
    p->Paint(1, 172, 139, 289, in);
    return p;
}

void BM_FrameWholeCalculation(benchmark::State& state) {
    int steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto p = FrameProject();
        solver::SetSweepMode(solver::SweepMode::Auto);
        p->doc.ProjektZuruecksetzen();
        p->doc.RechneMaterialFlaechen();
        state.ResumeTiming();
        StartRechnung(&p->doc, 0);
        steps = 0;
        while (g_heatRunFlag) {
            RechneSchritt();
            ++steps;
        }
        state.PauseTiming();
        p->doc.RechneMaterialQ();
        state.counters["Q_W_per_m"] = GetQges();
        p.reset();
        state.ResumeTiming();
    }
    state.counters["steps"] = steps;
}
BENCHMARK(BM_FrameWholeCalculation)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
