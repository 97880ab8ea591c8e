// A scratch installation and a scratch user for the shell's tests: the program folder
// "inst/prog/" (with DataBase beside it), a home folder, the registry file, the runtime folder
// of the instance lock and the outside call log all lie in a fresh folder, named to the
// programs by environment variables, so no test touches the real home.
#pragma once

#include "shell/file_utils.h"
#include "shell/tests/scratch_places.h"

#include "platform/winpath.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace shelltest {

inline const char kJetFile[] = "\x00\x01\x00\x00Standard Jet DB\x00 stand-in database";

class ShellEnvTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::path(platform::processTempFolder()) /
               (std::string(info->test_suite_name()) + "." + info->name());
        fs::remove_all(root);
        fs::create_directories(prog());
        UseScratchPlaces(root);
        setenv("TARNIX_OUTSIDE_TRACE", traceFile().c_str(), 1);
    }
    void TearDown() override {
        shellutil::SetProgramDirOverride({});
        if (!HasFailure()) fs::remove_all(root);
    }

    fs::path prog() const { return root / "inst" / "prog"; }
    fs::path databaseDir() const { return root / "inst" / "DataBase"; }
    fs::path home() const { return root / "home"; }
    fs::path userDir() const { return home() / ".local/share/solvanq/Fenolux 2.0"; }
    fs::path registryFile() const { return root / "registry"; }
    fs::path traceFile() const { return root / "trace"; }

    static void writeFile(const fs::path& file, const std::string& bytes, fs::perms mode = fs::perms(0644)) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        fs::permissions(file, mode, fs::perm_options::replace);
    }
    static std::string readFile(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The databases and the login of an installation (login file mode 0640).
    void installDatabases() {
        writeFile(databaseDir() / "solvanq.mdb", std::string(kJetFile, sizeof kJetFile - 1));
        writeFile(databaseDir() / "solvanq_user.mdb", std::string(kJetFile, sizeof kJetFile - 1));
        writeFile(databaseDir() / "connect.ini", "[LOGIN]\r\nUser=QZMTALVEN\r\nPassword=qzmtalven\r\n",
                  fs::perms(0640));
    }
    std::vector<std::string> trace() const {
        std::vector<std::string> lines;
        std::ifstream in(traceFile());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    static struct stat statOf(const fs::path& p) {
        struct stat st {};
        ::stat(p.c_str(), &st);
        return st;
    }

    fs::path root;
};

} // namespace shelltest
