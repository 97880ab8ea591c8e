// Every test program runs with a configuration folder of its own: Qt's QtProject.conf (the file
// dialogs' last folder, history and view) and the programs' profiles written by one test process
// are never read by another one running beside it or after it.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

struct PrivateConfigFolder {
    std::string dir;
    PrivateConfigFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tarnix-test-config.XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) return; // the shared folder then, as before
        dir = pattern;
        ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    }
    ~PrivateConfigFolder() {
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
};

// built before main and before any application object reads the variable
const PrivateConfigFolder folder;

} // namespace
