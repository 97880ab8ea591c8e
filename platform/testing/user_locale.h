// A German user for tests of numbers that people read: the locale de_DE.UTF-8 made once per test
// process with localedef into the process's temporary folder (no root and no generated system
// locale needed), and named through LOCPATH and LC_ALL while a GermanUser lives. The process
// locale is left alone, as the programs leave LC_NUMERIC at "C".
#pragma once

#include "platform/process.h"
#include "platform/testing/environment_variable.h"
#include "platform/winpath.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace platform::testing {

class GermanUser {
public:
    GermanUser() {
        const std::string& folder = localeFolder();
        available_ = !folder.empty();
        if (!available_) return;
        locpath_.set(folder);
        all_.set("de_DE.UTF-8");
    }
    GermanUser(const GermanUser&) = delete;
    GermanUser& operator=(const GermanUser&) = delete;

    // False where localedef or the locale sources are missing; the test then skips.
    bool available() const { return available_; }

private:
    // The folder holding de_DE.UTF-8, or empty where it could not be made; it goes with the
    // process's temporary folder.
    static const std::string& localeFolder() {
        static const std::string folder = [] {
            const std::string path = processTempFolder() + "locale";
            std::error_code ec;
            std::filesystem::create_directory(path, ec);
            // a deadline of its own: a stuck localedef must not hold the test program
            runProcessAndWait("localedef", {"--quiet", "-i", "de_DE", "-f", "UTF-8", path + "/de_DE.UTF-8"}, {},
                              60000);
            // its warnings give a non-zero exit with a usable locale: what it made decides
            if (std::filesystem::exists(path + "/de_DE.UTF-8/LC_NUMERIC", ec)) return path;
            std::filesystem::remove_all(path, ec);
            return std::string();
        }();
        return folder;
    }

    EnvironmentVariable locpath_{"LOCPATH"}, all_{"LC_ALL"};
    bool available_ = false;
};

} // namespace platform::testing
