// tarnix2 started as a process: each case gets a private program folder (a link to the program
// beside a copy of the start project), a private HOME and configuration folder, no display.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/process.h"
#include "platform/profile.h"

namespace fs = std::filesystem;

namespace {

struct Folder {
    Folder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = fs::temp_directory_path() /
               ("tarnix2_process_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(path);
        fs::create_directories(path / "home");
        fs::create_symlink(TARNIX2_PATH, path / "tarnix2");
        fs::copy_file(INIT_F2D_PATH, path / "Init.f2d");
    }
    ~Folder() { fs::remove_all(path); }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
    fs::path path;
};

// Runs the program with the arguments and returns its exit code (-1 when it had to be ended).
// It gets only the environment named here (env -i), so nothing of the caller's display leaks in.
// offscreen: set QT_QPA_PLATFORM; without it the program has to choose the platform itself.
int RunTarnix2(const Folder& f, const std::vector<std::string>& args, bool offscreen = true) {
    std::vector<std::string> words = {"-i", "HOME=" + (f / "home"), "XDG_CONFIG_HOME=" + (f / "home") + "/.config",
                                      "PATH=/usr/bin:/bin"};
    if (offscreen) words.push_back("QT_QPA_PLATFORM=offscreen");
    words.push_back(f / "tarnix2");
    words.insert(words.end(), args.begin(), args.end());
    const platform::ProcessRun run = platform::runProcessAndWait("/usr/bin/env", words, f.path.string(), 60000);
    return run.started && !run.timedOut ? run.exitCode : -1;
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int32_t Le32(const std::string& b, size_t at) {
    return static_cast<int32_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
                                static_cast<uint8_t>(b[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24);
}

TEST(Tarnix2Process, BitmapModeWritesThePictureOfTheDocumentedSize) {
    // the picture's font is the one bundled beside the program
    EXPECT_TRUE(fs::exists(fs::path(TARNIX2_PATH).parent_path() / "fonts" / "DejaVuSans.ttf"));
    Folder f;
    ASSERT_EQ(RunTarnix2(f, {"-bitmap", f / "Init.f2d", f / "out.bmp"}), 0);
    const std::string bmp = Read(f / "out.bmp");
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    // the start project does not fit the fixed 1024 x 768 view at its saved zoom, so it is fitted:
    // the whole square project, not the (1024 - 24) / 2 x (768 - 24) / 2 pixels of its corner
    EXPECT_EQ(Le32(bmp, 18), 344);
    EXPECT_EQ(std::abs(Le32(bmp, 22)), 344);
    // a drawing, not an empty surface: white cells and black grid lines
    const std::string pixels = bmp.substr(static_cast<size_t>(Le32(bmp, 10)));
    EXPECT_NE(pixels.find(std::string(3, '\xff')), std::string::npos);
    EXPECT_NE(pixels.find(std::string(3, '\0')), std::string::npos);
    // the picture exit ends at once: option.ini is not written back
    EXPECT_FALSE(fs::exists(f / "option.ini"));
    // with neither a display nor a platform named the program draws offscreen by itself
    ASSERT_EQ(RunTarnix2(f, {"-bitmap", f / "Init.f2d", f / "self.bmp"}, false), 0);
    EXPECT_EQ(Read(f / "self.bmp"), bmp);
    // without a picture name the picture lies beside the project
    ASSERT_EQ(RunTarnix2(f, {"-bitmap", f / "Init.f2d"}), 0);
    EXPECT_EQ(Read(f / "Init.bmp"), bmp);
}

TEST(Tarnix2Process, ExitCodesOfTheModes) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        bool writesOptions; // only a start that fails before the program runs ends as a normal end does
    };
    Folder f;
    const Case cases[] = {
        {"ZKW with an unknown art ends at once", {"ZKW", "7"}, 0, false},
        {"ZKW without an art ends at once", {"ZKW"}, 0, false},
        {"ZKW with a catalogue art on a file that is no detail fails", {"ZKW", "2", f / "TarnixZKW.def"}, 1, false},
        {"-rechnen ends after opening", {"-rechnen", f / "Init.f2d"}, 0, false},
        {"-bitmap of a missing project writes nothing", {"-bitmap", f / "missing.f2d", f / "m.bmp"}, 1, true},
        {"-bitmap into a missing folder writes nothing", {"-bitmap", f / "Init.f2d", f / "no/such/x.bmp"}, 1, false},
        {"-rechnen on a missing project fails", {"-rechnen", f / "missing.f2d"}, 1, true},
    };
    // a value other than "1" is read as 0, so a write back changes the file
    const std::string options = "[Optionen]\r\nFeuchteRechnen=ja\r\n";
    for (const Case& c : cases) {
        std::ofstream(f / "option.ini", std::ios::binary) << options;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(RunTarnix2(f, c.args), c.exitCode) << c.name;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30)) << c.name;
        EXPECT_EQ(Read(f / "option.ini") != options, c.writesOptions) << c.name;
    }
    EXPECT_FALSE(fs::exists(f / "m.bmp"));
}

TEST(Tarnix2Process, BitmapModeNeverReplacesAFileOfTheProgramAndFailsWithoutAPicture) {
    Folder f;
    fs::copy_file(f / "Init.f2d", f / "X.bmp");
    fs::copy_file(f / "Init.f2d", f / "plain");
    std::ofstream(f / "MATERIAL.DAT") << "";
    fs::create_directories(f / "folder.bmp");
    const std::string project = Read(f / "Init.f2d");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string kept; // the file that must stay as it was
    };
    const Case cases[] = {
        {"the project as picture", {"-bitmap", f / "Init.f2d", f / "Init.f2d"}, f / "Init.f2d"},
        {"the project by another spelling", {"-bitmap", f / "Init.f2d", f / "./INIT.F2D"}, f / "Init.f2d"},
        {"the material database as picture", {"-bitmap", f / "Init.f2d", f / "MATERIAL.DAT"}, f / "MATERIAL.DAT"},
        {"a project named .bmp without a picture name", {"-bitmap", f / "X.bmp"}, f / "X.bmp"},
        {"a project without extension and picture name", {"-bitmap", f / "plain"}, f / "plain"},
        {"a full disk", {"-bitmap", f / "Init.f2d", "/dev/full"}, f / "Init.f2d"},
        {"a folder as picture", {"-bitmap", f / "Init.f2d", f / "folder.bmp"}, f / "Init.f2d"},
    };
    for (const Case& c : cases) {
        const std::string before = Read(c.kept);
        EXPECT_EQ(RunTarnix2(f, c.args), 1) << c.name;
        EXPECT_EQ(Read(c.kept), before) << c.name;
    }
    EXPECT_EQ(Read(f / "Init.f2d"), project);
    EXPECT_TRUE(fs::is_directory(f / "folder.bmp"));
}

TEST(Tarnix2Process, AutoRestoresTheDatabaseFromItsBackup) {
    Folder f;
    std::ofstream(f / "option.ini") << "[Optionen]\r\nRechnenAlt=0\r\n";
    std::ofstream(f / "MATERIAL.DAT") << "changed";
    std::ofstream(f / "MATERIAL.DAT.bak") << "";
    // without its work folder the run ends with 1 and no message box waits
    EXPECT_EQ(RunTarnix2(f, {"/auto"}), 1);
    // the empty backup replaced the changed file (and was then given the database header)
    EXPECT_EQ(Read(f / "MATERIAL.DAT").substr(0, 9), "$$*DB1*$$");
    // the run ends the process at once, with the calculation options written back
    EXPECT_EQ(platform::readProfileString("Optionen", "RechnenAlt", "", f / "option.ini"), "0");
    EXPECT_EQ(platform::readProfileString("Optionen", "FeuchteRechnen", "", f / "option.ini"), "1");
}

TEST(Tarnix2Process, AutoWithoutBackupKeepsTheDatabase) {
    Folder f;
    std::ofstream(f / "MATERIAL.DAT") << "";
    EXPECT_EQ(RunTarnix2(f, {"/AUTO"}), 1);
    EXPECT_TRUE(fs::exists(f / "MATERIAL.DAT"));
}

} // namespace
