// Step time of the heat iteration on the largest grid, serial and pipelined, and the whole
// calculation of a frame-like section.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/reference_sweep.h"
#include "thermal/model/solver/solver.h"
#include "thermal/model/solver/sweep.h"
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
    // The random generator has a fixed seed, so every run builds the same grid. The draws are
    // taken in the order columns, rows, conductivities; an extra draw in between would change all
    // the values after it and make timings incomparable with earlier ones.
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
    // Eight conductivities between 0.03 and 5.03.
    for (int k = 0; k < 8; ++k)
        solids.push_back(p->Solid(SolidName(k), 0.03 + 5.0 * u(rng)));
    const int cav = p->AirCavity("Luft");
    // Blocks of 37 rows by 23 columns take the eight solids in turn, shifted by one from block to
    // block. Cell (40, 50) gets 40/37 + 50/23 = 1 + 2, so solids[3].
    for (int i = 0; i < 999; ++i)
        for (int j = 0; j < 999; ++j)
            p->Paint(i, j, i, j, solids[(i / 37 + j / 23) % 8]);
    // Paint takes first row, first column, last row, last column, both ends included. Later calls
    // paint over earlier ones, so the air columns at both sides must follow the solids.
    p->Paint(0, 0, 998, 1, out);
    p->Paint(0, 997, 998, 998, in);
    // Forty cavities of 9 × 16 cells, scattered by remainders: k = 10 gives row 20 + 970 % 940 =
    // 50 and column 20 + 610 = 630. Rows end at 967 and columns at 974 at the latest, so no cavity
    // reaches the air columns or the last row.
    for (int k = 0; k < 40; ++k) {
        const int r = 20 + (k * 97) % 940, c = 20 + (k * 61) % 940;
        p->Paint(r, c, r + 8, c + 15, cav);
    }
    // The last row between the two air strips becomes the adiabatic strip.
    p->Paint(998, 2, 998, 996, -1);
    return p;
}

// Threads that keep `n` cores busy with other work while they live.
class BusyCores {
public:
    // The threads hold `this`, so the object must stay where it is until they are joined; the
    // atomic member already rules out copying and moving it.
    explicit BusyCores(int n) {
        for (int k = 0; k < n; ++k)
            m_threads.emplace_back([this] {
                // volatile forces each load and store to happen, so the compiler can't drop a loop
                // whose result nobody reads.
                volatile double x = 1.0;
                while (!m_stop.load(std::memory_order_relaxed))
                    x = x * 1.0000001 + 1e-9;
            });
    }
    // The flag has to be set before the first join, or join would wait for a loop that never ends.
    ~BusyCores() {
        m_stop = true;
        for (auto& t : m_threads)
            t.join();
    }

private:
    // Carries no other data between the threads, which is why the workers can read it relaxed.
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

// At least 1, also where there is a single sweep thread and the division gives 0.
int HalfTheCores() {
    return std::max(1, solver::DefaultSweepThreads() / 2);
}

enum class StepKind { Reference, Serial, SerialBusy, Parallel, ParallelBusy, Auto, AutoBusy, SerialAllBusy, AutoAllBusy };

// `workers` 0: one per hardware thread (parallel), or those left beside the busy cores.
void StepBench(benchmark::State& state, StepKind kind, int workers = 0) {
    // Built at the first call only and shared by all step benchmarks, since the library may call
    // this function several times while it looks for an iteration count. The document therefore
    // passes from one run to the next, and what a run depends on is set again below.
    static std::unique_ptr<Project> p = BigProject();
    const int half = HalfTheCores();
    // With 8 sweep threads, half is 4: ParallelBusy with 0 workers gets 8 - 4 = 4, Parallel with 0
    // gets 8, and an explicit count is taken as it is. The result matters only to the pipelined
    // kinds.
    const int all = workers > 0 ? workers
                    : kind == StepKind::ParallelBusy ? std::max(1, solver::DefaultSweepThreads() - half)
                                                     : solver::DefaultSweepThreads();
    const bool allBusy = kind == StepKind::SerialAllBusy || kind == StepKind::AutoAllBusy;
    const bool busy = allBusy || kind == StepKind::SerialBusy || kind == StepKind::ParallelBusy || kind == StepKind::AutoBusy;
    // Also has a value for the kinds without busy cores, where it is not used.
    const int others = allBusy ? solver::DefaultSweepThreads() : half;
    solver::SetSweepFunction(kind == StepKind::Reference ? bench_reference::PlainSerialSweep : nullptr);
    switch (kind) {
    case StepKind::Serial:
    case StepKind::SerialBusy:
    case StepKind::SerialAllBusy:
        solver::SetSweepMode(solver::SweepMode::Serial);
        break;
    case StepKind::Parallel:
        solver::SetSweepMode(solver::SweepMode::Pipelined, all);
        break;
    case StepKind::ParallelBusy:
        solver::SetSweepMode(solver::SweepMode::Pipelined, all);
        break;
    // Reference, Auto, AutoBusy and AutoAllBusy come here; for Reference the sweep function set
    // above is what makes the difference.
    default:
        solver::SetSweepMode(solver::SweepMode::Auto);
    }
    g_epsilon_q = 0.0;
    g_epsilon_t = -1.0;
    // Sweeps per step. The 5.0 in the counter below and the "tempschleif 5" in the labels repeat
    // this number and must change with it.
    g_tempschleif = 5;
    p->doc.RechneMaterialFlaechen();
    // Started outside the timed loop, so the preparation is not counted as step time; BM_SetUp999
    // times KoppleZellen by itself.
    StartRechnung(&p->doc, 0);
    {
        // The other threads run only for this block. They are joined at its end, before the
        // settings are put back, so they can't slow down the next benchmark.
        std::unique_ptr<BusyCores> other = busy ? std::make_unique<BusyCores>(others) : nullptr;
        for (auto _ : state)
            benchmark::DoNotOptimize(RechneSchritt());
    }
    // The loop above ends by the benchmark's iteration count and not by this flag, so the run is
    // ended by hand. The sweep function and mode are global too and go back to their defaults for
    // the benchmarks that follow.
    g_heatRunFlag = 0;
    solver::SetSweepFunction(nullptr);
    solver::SetSweepMode(solver::SweepMode::Auto);
    state.counters["cells"] = 999.0 * 999.0;
    // The work of one step, multiplied by the iterations, divided by the measured time and then
    // inverted, gives the time per cell and sweep. A step of 5 ms over 999 · 999 · 5 = 4,990,005
    // cell sweeps shows as about 1 ns.
    state.counters["ns_per_cell_sweep"] =
        benchmark::Counter(999.0 * 999.0 * 5.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
    const std::string count = std::to_string(all);
    const std::string busyCount = std::to_string(others);
    switch (kind) {
    case StepKind::Reference:
        state.SetLabel("tempschleif 5, plain serial sweep (reference)");
        break;
    case StepKind::Serial:
        state.SetLabel("tempschleif 5, serial");
        break;
    case StepKind::SerialBusy:
        state.SetLabel("tempschleif 5, serial, " + busyCount + " cores busy elsewhere");
        break;
    case StepKind::SerialAllBusy:
        state.SetLabel("tempschleif 5, serial, all " + busyCount + " cores busy elsewhere");
        break;
    case StepKind::Parallel:
        state.SetLabel("tempschleif 5, parallel, " + count + " workers");
        break;
    case StepKind::ParallelBusy:
        state.SetLabel("tempschleif 5, parallel, " + count + " workers, " + busyCount + " cores busy elsewhere");
        break;
    case StepKind::Auto:
        state.SetLabel("tempschleif 5, fastest by measure");
        break;
    case StepKind::AutoBusy:
        state.SetLabel("tempschleif 5, fastest by measure, " + busyCount + " cores busy elsewhere");
        break;
    case StepKind::AutoAllBusy:
        state.SetLabel("tempschleif 5, fastest by measure, all " + busyCount + " cores busy elsewhere");
        break;
    }
}

void BM_Step999Reference(benchmark::State& s) {
    StepBench(s, StepKind::Reference);
}
void BM_Step999Serial(benchmark::State& s) {
    StepBench(s, StepKind::Serial);
}
void BM_Step999SerialBesideBusyCores(benchmark::State& s) {
    StepBench(s, StepKind::SerialBusy);
}
void BM_Step999Parallel(benchmark::State& s) {
    StepBench(s, StepKind::Parallel, static_cast<int>(s.range(0)));
}
void BM_Step999ParallelBesideBusyCores(benchmark::State& s) {
    StepBench(s, StepKind::ParallelBusy, static_cast<int>(s.range(0)));
}
void BM_Step999Auto(benchmark::State& s) {
    StepBench(s, StepKind::Auto);
}
void BM_Step999AutoBesideBusyCores(benchmark::State& s) {
    StepBench(s, StepKind::AutoBusy);
}
// With every core taken by other work the automatic choice must not lose against the serial sweep.
void BM_Step999SerialBesideAllCoresBusy(benchmark::State& s) {
    StepBench(s, StepKind::SerialAllBusy);
}
void BM_Step999AutoBesideAllCoresBusy(benchmark::State& s) {
    StepBench(s, StepKind::AutoAllBusy);
}
// A minimum time instead of a fixed count: quick variants run more steps than slow ones, and the
// figures stay comparable because they are per step.
BENCHMARK(BM_Step999Reference)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Step999Serial)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Step999SerialBesideBusyCores)->Unit(benchmark::kMillisecond)->MinTime(1.0);
// Argument: workers (0: one per hardware thread; beside busy cores: those left free).
BENCHMARK(BM_Step999Parallel)->Arg(2)->Arg(4)->Arg(8)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Step999ParallelBesideBusyCores)->Arg(2)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Step999Auto)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Step999AutoBesideBusyCores)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Step999SerialBesideAllCoresBusy)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Step999AutoBesideAllCoresBusy)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_SetUp999(benchmark::State& state) {
    static std::unique_ptr<Project> p = BigProject();
    p->doc.RechneMaterialFlaechen();
    // KoppleZellen is not given a document and StartRechnung is not called here, so the global
    // pointer is set by hand. The project is static and outlives the benchmark, which keeps the
    // pointer valid.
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
        // Ten wide cells at each side, and between them a narrow one wherever the index divides by
        // 7: k = 14 gives 0.4, k = 15 gives 0.9, k = 295 gives 3.0.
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
    // Plastic fills the whole section first; everything below is painted over it, and what stays
    // uncovered is the profile's walls.
    p->Paint(0, 0, 299, 299, pvc);
    p->Paint(0, 0, 299, 9, out);
    p->Paint(0, 290, 299, 299, in);
    p->Paint(0, 10, 0, 289, -1);
    p->Paint(299, 10, 299, 289, -1);
    // profile chambers in a grid of walls, one holding the steel core
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 5; ++b)
            p->Paint(160 + a * 32, 20 + b * 52, 186 + a * 32, 66 + b * 52, cav);
    // Lies within the chamber a = 1, b = 2 (rows 192 to 218, columns 124 to 170), so it has to be
    // painted after the chambers.
    p->Paint(200, 130, 214, 170, steel);
    // glazing above the frame: glass | argon | glass, with a gasket
    p->Paint(1, 100, 150, 110, glass);
    // Columns 111 to 150 fill exactly the space between the panes. The glazing starts at row 1 to
    // leave the adiabatic row 0 intact.
    p->Paint(1, 111, 150, 150, gap);
    p->Paint(1, 151, 150, 161, glass);
    p->Paint(140, 90, 155, 99, epdm);
    p->Paint(140, 162, 155, 171, epdm);
    // The air beside the glazing stops at row 139, just above the gaskets, and at the columns next
    // to the panes; a larger area would paint over them.
    p->Paint(1, 10, 139, 99, out);
    p->Paint(1, 172, 139, 289, in);
    return p;
}

// Calculates the project that `make` builds to its stop, with `sweep` in place of the solver's own
// sweeps when given.
void WholeCalculation(benchmark::State& state, std::unique_ptr<Project> (*make)(), solver::SweepFunction sweep) {
    // Counts the steps of one calculation. It restarts at 0 in every iteration, so the counter
    // reports the last calculation and not a sum.
    int steps = 0;
    solver::SetSweepFunction(sweep);
    solver::SetSweepMode(solver::SweepMode::Auto);
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration calculates a newly built project, so none starts from the temperatures of
        // the one before. Building and destroying it stay outside the timing.
        auto p = make();
        p->doc.ProjektZuruecksetzen();
        p->doc.RechneMaterialFlaechen();
        state.ResumeTiming();
        // Timed here, unlike in StepBench, because the preparation belongs to the whole
        // calculation.
        StartRechnung(&p->doc, 0);
        steps = 0;
        // The solver clears the flag when it stops, so the number of steps is its own decision and
        // may differ between the sweeps compared.
        while (g_heatRunFlag) {
            RechneSchritt();
            ++steps;
        }
        state.PauseTiming();
        // The heat flow is worked out from the finished project, so this comes before the reset.
        // Reported beside the time, it shows whether two sweeps arrive at the same result.
        p->doc.RechneMaterialQ();
        state.counters["Q_W_per_m"] = GetQges();
        p.reset();
        state.ResumeTiming();
    }
    // The mode needs no resetting, as it was Auto throughout.
    solver::SetSweepFunction(nullptr);
    state.counters["steps"] = steps;
}

void BM_FrameWholeCalculation(benchmark::State& state) {
    WholeCalculation(state, FrameProject, nullptr);
}
void BM_FrameWholeCalculationReference(benchmark::State& state) {
    WholeCalculation(state, FrameProject, bench_reference::PlainSerialSweep);
    state.SetLabel("plain serial sweep (reference)");
}
BENCHMARK(BM_FrameWholeCalculation)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FrameWholeCalculationReference)->Unit(benchmark::kMillisecond)->Iterations(1);

// A typical detail: a wall corner or a sill of cols × rows cells, millimetre cells near the
// surfaces and coarser ones inside, masonry, insulation, plaster, inside and outside air.
std::unique_ptr<Project> DetailProject(int ncols, int nrows) {
    std::vector<double> cols(ncols), rows(nrows);
    // With 110 columns, 0 to 7 and 102 to 109 are 2.0 wide and the 94 between them 10.0, 972 in
    // all.
    for (int k = 0; k < ncols; ++k)
        cols[k] = k < 8 || k >= ncols - 8 ? 2.0 : 10.0;
    for (int k = 0; k < nrows; ++k)
        rows[k] = k < 8 || k >= nrows - 8 ? 2.0 : 10.0;
    auto p = std::make_unique<Project>(cols, rows);
    const int out = p->Air("aussen", 0.04, -5.0), in = p->Air("innen", 0.13, 20.0);
    const int brick = p->Solid("Mauerwerk", 0.8), eps = p->Solid("EPS", 0.035), plaster = p->Solid("Putz", 0.7);
    // For 110 × 220 these are 36, 55 and 110: insulation in columns 2 to 36, brick to 55, plaster
    // in 56 and 57, and the slab in rows 110 to 114 from column 58 to 108.
    const int c1 = ncols / 3, c2 = ncols / 2, r1 = nrows / 2;
    // Inside air goes everywhere first; what the layers and the slab leave of it is the room.
    p->Paint(0, 0, nrows - 1, ncols - 1, in);
    p->Paint(0, 0, nrows - 1, 1, out);
    p->Paint(0, 2, nrows - 1, c1, eps);
    p->Paint(0, c1 + 1, nrows - 1, c2, brick);
    p->Paint(0, c2 + 1, nrows - 1, c2 + 2, plaster);
    p->Paint(r1, c2 + 3, r1 + 4, ncols - 2, brick); // a slab running into the wall
    p->Paint(0, ncols - 1, nrows - 1, ncols - 1, -1);
    return p;
}
// WholeCalculation takes a function without parameters, so each size has its own wrapper. The name
// gives columns before rows.
std::unique_ptr<Project> Detail110x220() {
    return DetailProject(110, 220);
}
std::unique_ptr<Project> Detail150x70() {
    return DetailProject(150, 70);
}
void BM_Detail110x220WholeCalculation(benchmark::State& state) {
    WholeCalculation(state, Detail110x220, nullptr);
}
void BM_Detail150x70WholeCalculation(benchmark::State& state) {
    WholeCalculation(state, Detail150x70, nullptr);
}
void BM_Detail110x220WholeCalculationReference(benchmark::State& state) {
    WholeCalculation(state, Detail110x220, bench_reference::PlainSerialSweep);
    state.SetLabel("plain serial sweep (reference)");
}
void BM_Detail150x70WholeCalculationReference(benchmark::State& state) {
    WholeCalculation(state, Detail150x70, bench_reference::PlainSerialSweep);
    state.SetLabel("plain serial sweep (reference)");
}
// Three complete calculations, each on a new project; the time is their mean.
BENCHMARK(BM_Detail110x220WholeCalculation)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Detail110x220WholeCalculationReference)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Detail150x70WholeCalculation)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Detail150x70WholeCalculationReference)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
