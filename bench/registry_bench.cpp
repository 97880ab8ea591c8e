// The shell's settings pass at start (every setting read and written back) on a registry file
// that other programs have filled with many keys, stored in name order, in reverse order and in
// no order. It should stay well under a second and grow with the number of keys, not faster.
#include "shell/reg_manager.h"

#include "platform/registry.h"
#include "platform/winpath.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

enum Order { InOrder, Reverse, Random };

std::string registryWith(int keys, Order order) {
    const std::string file =
        platform::processTempFolder() + "registry-" + std::to_string(keys) + "-" + std::to_string(order);
    std::filesystem::remove(file);
    std::vector<int> numbers(static_cast<std::size_t>(keys));
    std::iota(numbers.begin(), numbers.end(), 0);
    if (order == Reverse) std::reverse(numbers.begin(), numbers.end());
    if (order == Random) std::shuffle(numbers.begin(), numbers.end(), std::mt19937(7));
    std::string text = "TARNIX-REGISTRY 1\n";
    char line[96];
    for (const int i : numbers) {
        std::snprintf(line, sizeof line, "K Software\\Other\\Key%06d\nV dword :Value %08X\n", i, i);
        text += line;
    }
    platform::writeFileReplacing(file, text);
    return file;
}

void BM_SettingsPassAtStart(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    const std::string fresh = registryWith(keys, static_cast<Order>(state.range(1)));
    const std::string file = fresh + ".in-use";
    ::setenv("TARNIX_REGISTRY_FILE", file.c_str(), 1);
    for (auto _ : state) {
        state.PauseTiming(); // every pass is a first start: the shell's settings are written anew
        std::filesystem::copy_file(fresh, file, std::filesystem::copy_options::overwrite_existing);
        state.ResumeTiming();
        apptools::CRegManager settings;
        benchmark::DoNotOptimize(settings.getLanguage());
    }
    ::unsetenv("TARNIX_REGISTRY_FILE");
    state.SetComplexityN(keys);
}
// second argument: 0 in name order, 1 in reverse order, 2 in no order
BENCHMARK(BM_SettingsPassAtStart)
    ->ArgsProduct({{250, 2000, 10000, 100000}, {InOrder, Reverse, Random}})
    ->Unit(benchmark::kMillisecond);

} // namespace
