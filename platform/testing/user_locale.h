// A German user for tests of numbers that people read: the locale de_DE.UTF-8 made once per test
// process with localedef into a private folder (no root and no generated system locale needed),
// and named through LOCPATH and LC_ALL while a GermanUser lives. The process locale is left alone,
// as the programs leave LC_NUMERIC at "C".
#pragma once

#include "platform/testing/environment_variable.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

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
    struct Folder {
        std::string path;
        Folder() {
            const char* tmp = std::getenv("TMPDIR");
            std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tarnix-test-locale.XXXXXX";
            if (::mkdtemp(pattern.data()) == nullptr) return;
            // a deadline of its own: a stuck localedef must not hold the test program
            const std::string command = "timeout 60 localedef -i de_DE -f UTF-8 '" + pattern +
                                        "/de_DE.UTF-8' >/dev/null 2>&1";
            std::error_code ec;
            // its warnings give a non-zero exit with a usable locale: what it made decides
            (void)!std::system(command.c_str());
            if (std::filesystem::exists(pattern + "/de_DE.UTF-8/LC_NUMERIC", ec))
                path = pattern;
            else
                std::filesystem::remove_all(pattern, ec);
        }
        ~Folder() {
            std::error_code ec;
            if (!path.empty()) std::filesystem::remove_all(path, ec);
        }
    };
    static const std::string& localeFolder() {
        static const Folder folder;
        return folder.path;
    }

    EnvironmentVariable locpath_{"LOCPATH"}, all_{"LC_ALL"};
    bool available_ = false;
};

} // namespace platform::testing
