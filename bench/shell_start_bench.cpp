// A start of the shell up to its start page (the main window built, its start-up run, shown and
// painted once) on the offscreen platform, from a scratch installation of the shell's shipped
// data, for a user whose registry file other programs have filled with many keys: the user's
// first start (the shell writes all its settings) and a later one (they are there). Every start
// finds the file just replaced by another program. It reads the file once; a later start with
// 400 000 keys should take little more than that reading (about a second), and both grow with
// the number of keys, not faster.
#include "shell/qt/main_frame.h"

#include "shell/file_utils.h"
#include "shell/reg_manager.h"
#include "shell/tests/scratch_places.h"

#include "platform/host_services.h"
#include "platform/registry.h"
#include "platform/winpath.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The installation, the user's folders and the registry file in a scratch folder, named to the
// shell by the environment as for the shell's own tests.
class ScratchInstallation {
public:
    explicit ScratchInstallation(int keys)
        : m_root(fs::path(platform::processTempFolder()) / ("shell-start-" + std::to_string(keys))) {
        fs::remove_all(m_root);
        const fs::path data = SHELL_DATA_DIR;
        fs::create_directories(m_root / "inst");
        fs::copy(data / "program", m_root / "inst" / "prog", fs::copy_options::recursive);
        fs::copy(data / "DataBase", m_root / "inst" / "DataBase", fs::copy_options::recursive);
        fs::permissions(m_root / "inst" / "DataBase" / "connect.ini", fs::perms(0640), fs::perm_options::replace);
        shelltest::UseScratchPlaces(m_root);

        std::string text = "TARNIX-REGISTRY 1\n";
        char line[96];
        for (int i = 0; i < keys; ++i) {
            std::snprintf(line, sizeof line, "K Software\\Other\\Key%06d\nV dword :Value %08X\n", i, i);
            text += line;
        }
        // the check for updates at start would wait on the network
        text += std::string("K ") + (apptools::kProductKey + 1) + "\\Options\nV dword :UpdateAtProgStart 00000000\n";
        m_fresh = text;
    }
    ~ScratchInstallation() {
        shellutil::SetProgramDirOverride({});
        ::unsetenv("TARNIX_REGISTRY_FILE");
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    // The registry file as another program has just left it.
    void freshRegistry() const { platform::writeFileReplacing(registry(), m_fresh); }
    // From now on the registry file as it is now.
    void keepRegistry() { m_fresh = platform::readFileBytes(registry()); }
    fs::path registry() const { return m_root / "registry"; }

private:
    fs::path m_root;
    std::string m_fresh;
};

void BM_ShellStartToTheStartPage(benchmark::State& state) {
    static int argc = 1;
    static char name[] = "shell_start_bench";
    static char* argv[] = {name, nullptr};
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication app(argc, argv);
    static std::ostringstream sink;
    static platform::HeadlessHostServices quiet(&sink); // the first start's question has its default answer
    platform::setHostServices(&quiet);

    const int keys = static_cast<int>(state.range(0));
    ScratchInstallation installation(keys);
    if (state.range(1) == 1) { // the user has started the shell before
        installation.freshRegistry();
        TMainframe().show();
        QApplication::processEvents();
        installation.keepRegistry();
    }
    std::size_t reads = 0;
    for (auto _ : state) {
        state.PauseTiming();
        installation.freshRegistry();
        const std::size_t before = platform::registryFileReads();
        state.ResumeTiming();
        auto form = std::make_unique<TMainframe>();
        form->show();
        QApplication::processEvents(); // painted: the start page is there
        state.PauseTiming();
        reads += platform::registryFileReads() - before;
        form.reset();
        state.ResumeTiming();
    }
    platform::setHostServices(nullptr);
    state.counters["file_reads"] = benchmark::Counter(static_cast<double>(reads), benchmark::Counter::kAvgIterations);
    state.SetComplexityN(keys);
}
// second argument: 0 the user's first start, 1 a later start
BENCHMARK(BM_ShellStartToTheStartPage)
    ->ArgsProduct({{10000, 100000, 400000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace
