// The long path form of the tender export's helpers on paths of growing length: an existing
// folder written in another case, then components that do not exist. Each component is looked
// up once, so the time grows with the length (BigO below: N).
#include "tenderexport/zus_fnc_host.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A private folder holding "Ordner", removed at the end.
struct BenchFolder {
    BenchFolder() { fs::create_directories(root / "Ordner"); }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    const fs::path root = fs::temp_directory_path() / ("filename_long_bench_" + std::to_string(::getpid()));
} folder;

void GetFileNameLong(benchmark::State& state) {
    std::string path = folder.root.string() + "\\ORDNER";
    for (int i = 0; path.size() < static_cast<std::size_t>(state.range(0)); ++i) path += "\\teil" + std::to_string(i % 10);
    for (auto _ : state) benchmark::DoNotOptimize(lvexport::GetFileNameLong(path));
    state.SetComplexityN(state.range(0));
}

BENCHMARK(GetFileNameLong)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

} // namespace
