// The shell's settings pass at start (every setting read and written back) on a registry file
// that other programs have filled with many keys. It should stay well under a second.
#include "shell/reg_manager.h"

#include "platform/registry.h"
#include "platform/winpath.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string registryWith(int keys) {
    const std::string file = platform::processTempFolder() + "registry-" + std::to_string(keys);
    std::filesystem::remove(file);
    std::string text = "TARNIX-REGISTRY 1\n";
    char line[96];
    for (int i = 0; i < keys; ++i) {
        std::snprintf(line, sizeof line, "K Software\\Other\\Key%06d\nV dword :Value %08X\n", i, i);
        text += line;
    }
    platform::writeFileReplacing(file, text);
    return file;
}

void BM_SettingsPassAtStart(benchmark::State& state) {
    const std::string file = registryWith(static_cast<int>(state.range(0)));
    ::setenv("TARNIX_REGISTRY_FILE", file.c_str(), 1);
    for (auto _ : state) {
        apptools::CRegManager settings;
        benchmark::DoNotOptimize(settings.getLanguage());
    }
    ::unsetenv("TARNIX_REGISTRY_FILE");
}
BENCHMARK(BM_SettingsPassAtStart)->Arg(250)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
