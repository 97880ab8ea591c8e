// A private home for the tests of the installed suite: HOME and the XDG folders below a folder of
// its own (removed afterwards), and the environment a program started by a user of this home has,
// and nothing else.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace installed_suite {

struct PrivateHome {
    explicit PrivateHome(const std::string& name) : dir(std::filesystem::temp_directory_path() / name) {
        std::filesystem::remove_all(dir);
        for (const char* sub : {"config", "data", "cache", "state", "runtime", "work"})
            std::filesystem::create_directories(dir / sub);
        std::filesystem::permissions(dir / "runtime", std::filesystem::perms::owner_all);
    }
    ~PrivateHome() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

    // For `env -i`: the home, its XDG folders, the temporary folder, PATH and Qt's platform; with
    // `display`, this process's display where one is set.
    std::vector<std::string> Environment(const std::string& qtPlatform, bool display = false) const {
        std::vector<std::string> env;
        for (const auto& [name, value] : Variables()) env.push_back(name + "=" + value);
        env.push_back("PATH=/usr/bin:/bin");
        env.push_back("QT_QPA_PLATFORM=" + qtPlatform);
        if (display)
            for (const char* name : {"DISPLAY", "XAUTHORITY"})
                if (const char* v = std::getenv(name)) env.push_back(std::string(name) + "=" + v);
        return env;
    }
    // This process takes the home as its own (before its application object is made).
    void Enter() const {
        for (const auto& [name, value] : Variables()) ::setenv(name.c_str(), value.c_str(), 1);
    }
    std::filesystem::path dir;

private:
    std::vector<std::pair<std::string, std::string>> Variables() const {
        return {{"HOME", dir.string()},
                {"XDG_CONFIG_HOME", (dir / "config").string()},
                {"XDG_DATA_HOME", (dir / "data").string()},
                {"XDG_CACHE_HOME", (dir / "cache").string()},
                {"XDG_STATE_HOME", (dir / "state").string()},
                {"XDG_RUNTIME_DIR", (dir / "runtime").string()},
                {"TMPDIR", (dir / "work").string()}};
    }
};

// A copy of the suite installed at `installed` as it was installed, before any test ran a program
// in it (the untouched copy the install fixture keeps beside it), symbolic links kept.
inline std::filesystem::path CopyOfInstalledSuite(const std::filesystem::path& installed,
                                                  const std::filesystem::path& target) {
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy(installed.parent_path() / "pristine", target,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks);
    return target;
}

} // namespace installed_suite
