// The surface points of the automation chain with many points: the editor's pass (the stored
// assignment read, the assignment file and the stored assignment written) and the unattended
// run's pass (the assignment file read, the points read and the surface-temperature file
// composed and written). Ten times the points should take about ten times as long.
#include "autochain/common/ChainFiles.h"

#include "platform/numbers.h"
#include "platform/profile.h"
#include "platform/winpath.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

std::string folder(int points) {
    const std::string dir = platform::processTempFolder() + "chain-points-" + std::to_string(points) + "/";
    std::filesystem::create_directories(dir);
    return dir;
}

chain::StoredAssignment storedWith(int points) {
    chain::StoredAssignment s;
    s.rows = {{"DAEMMUNG", "5", "EPS 035", "0.035", "0.9", "Feststoff"}, {"WAND", "1", "Beton", "2", "0.9", "Feststoff"}};
    s.air = {"50", "50", "350", "50"};
    for (int i = 0; i < points; ++i)
        s.points.push_back({platform::formatC("%.2f", 0.25 * i), platform::formatC("%.2f", 50.0 + (i % 7))});
    return s;
}

void BM_EditorPass(benchmark::State& state) {
    const int points = static_cast<int>(state.range(0));
    const std::string dir = folder(points);
    const std::string stored = dir + "plan.ini", assign = dir + "zuordnung.ini";
    if (!chain::writeStoredAssignment(stored, storedWith(points))) state.SkipWithError("cannot write");
    for (auto _ : state) {
        chain::StoredAssignment s;
        chain::readStoredAssignment(stored, s);
        chain::AssignmentFile a;
        a.rows = s.rows;
        a.air = s.air;
        a.points = s.points;
        std::filesystem::remove(assign); // written anew as in every run
        chain::writeAssignmentFile(assign, a);
        chain::writeStoredAssignment(stored, s);
        benchmark::DoNotOptimize(s.points.size());
    }
    state.SetComplexityN(points);
}
BENCHMARK(BM_EditorPass)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_RunPass(benchmark::State& state) {
    const int points = static_cast<int>(state.range(0));
    const std::string dir = folder(points);
    const std::string assign = dir + "zuordnung.ini", oft = dir + "OFT.ini";
    chain::AssignmentFile a;
    const chain::StoredAssignment s = storedWith(points);
    a.rows = s.rows;
    a.air = s.air;
    a.points = s.points;
    if (!chain::writeAssignmentFile(assign, a)) state.SkipWithError("cannot write");
    for (auto _ : state) {
        chain::RunAssignment r;
        chain::readRunAssignment(assign, r);
        const std::vector<chain::SurfacePoint> p = chain::readRunSurfacePoints(assign);
        std::filesystem::remove(oft);
        platform::ProfileFileWriter file(oft, false);
        for (std::size_t i = 0; i < p.size(); ++i) {
            const std::string k = std::to_string(i + 1);
            file.put("x", k, p[i].x);
            file.put("y", k, p[i].y);
            file.put("OFT", k, platform::formatC("%6.3lf", 17.5));
        }
        file.commit();
        benchmark::DoNotOptimize(r.points.size());
    }
    state.SetComplexityN(points);
}
BENCHMARK(BM_RunPass)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
