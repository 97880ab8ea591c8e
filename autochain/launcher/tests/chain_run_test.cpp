// The installed suite's chain end to end: TarnixAuto with the real converter, assignment editor
// and thermal program on a wall section whose heat flow is known, in a private copy of the
// installed folder.
#include "outside/dxfconvert/DxfConvert.h"
#include "platform/codepage.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/winpath.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <tuple>

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string Line(const std::string& layer, int colour, double x1, double y1, double x2, double y2) {
    std::string s;
    const auto pair = [&](const char* code, const std::string& value) { s += std::string(code) + "\r\n" + value + "\r\n"; };
    pair("  0", "LINE");
    pair("  8", layer);
    pair(" 62", std::to_string(colour));
    pair(" 10", std::to_string(x1));
    pair(" 20", std::to_string(y1));
    pair(" 11", std::to_string(x2));
    pair(" 21", std::to_string(y2));
    return s;
}
std::string Rect(const std::string& layer, int colour, double x1, double y1, double x2, double y2) {
    return Line(layer, colour, x1, y1, x2, y1) + Line(layer, colour, x2, y1, x2, y2) +
           Line(layer, colour, x2, y2, x1, y2) + Line(layer, colour, x1, y2, x1, y1);
}

// A wall 100 mm high: 100 mm outside air, 100 mm EPS, 100 mm concrete, 100 mm inside air.
std::string Wall(const std::string& insulationLayer, const std::string& wallLayer) {
    return "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n" + Rect("TARNIX_DRAWINGFRAME", 7, 0, 0, 400, 100) +
           Rect(insulationLayer, 5, 100, 0, 200, 100) + Rect(wallLayer, 1, 200, 0, 300, 100) +
           "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
}

std::string StoredAssignment(const std::string& insulationLayer, const std::string& wallLayer,
                             const std::string& aussenx, const std::string& innen = "20") {
    return "[LAYERS]\r\n0=" + insulationLayer + "\r\n1=" + wallLayer +
           "\r\n[COLORS]\r\n0=5\r\n1=1\r\n[MATERIAL]\r\n0=EPS 035\r\n1=Beton unbewehrt\r\n"
           "[LEITFAEHIGKEIT]\r\n0=0.035\r\n1=2\r\n[EMISSION]\r\n0=0.9\r\n1=0.9\r\n[TYP]\r\n0=Feststoff\r\n"
           "1=Feststoff\r\n[LUFT]\r\nAussenx=" +
           aussenx +
           "\r\nAusseny=50\r\nInnenx=350\r\nInneny=50\r\n"
           "[TEMPERATUR]\r\nAussen=-5\r\nInnen=" +
           innen + "\r\n[OFT]\r\nx1=300.00\r\ny1=50.00\r\n";
}

// The inside surface temperature of the wall: 20 - Rsi q with q = (innen + 5) / sum of resistances.
double InsideSurface(double innen) {
    return innen - 0.13 * (innen + 5.0) / (0.04 + 0.1 / 0.035 + 0.1 / 2.0 + 0.13);
}

// A program of the suite started without waiting, so that a test can run two at once or kill one;
// with its standard output in `out` where one is given.
pid_t StartWithOutput(const fs::path& program, const std::vector<std::string>& args, const fs::path& out) {
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    if (!out.empty()) {
        posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&files, 1, 2); // its messages too
    }
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return rc == 0 ? pid : -1;
}

pid_t Start(const fs::path& program, const std::vector<std::string>& args) { return StartWithOutput(program, args, {}); }

int Wait(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The exit status once the process ended within `limit`, -1 otherwise (it then still runs).
int WaitFor(pid_t pid, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

// State letter and parent of a process from /proc ('\0' when it is gone).
std::pair<char, pid_t> ProcState(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat)) return {'\0', 0};
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos || close + 4 >= stat.size()) return {'\0', 0};
    return {stat[close + 2], static_cast<pid_t>(std::atoi(stat.c_str() + close + 4))};
}

// The child of `parent` whose program is `name`, once one runs (within `limit`); -1 otherwise.
pid_t ChildNamed(pid_t parent, const std::string& name, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        for (const auto& e : fs::directory_iterator("/proc")) {
            const std::string n = e.path().filename().string();
            if (n.find_first_not_of("0123456789") != std::string::npos) continue;
            const pid_t pid = std::atoi(n.c_str());
            std::ifstream comm(e.path() / "comm");
            std::string c;
            if (std::getline(comm, c) && c == name && ProcState(pid).second == parent) return pid;
        }
        if (ProcState(parent).first == '\0' || ProcState(parent).first == 'Z') return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return -1;
}

// True once the process is gone (or only waits to be reaped) within `limit`.
bool Ends(pid_t pid, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        const char state = ProcState(pid).first;
        if (state == '\0' || state == 'Z') return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Stopped (SIGSTOP) within `limit`: false when it ended or went on running.
bool Stops(pid_t pid, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        const char state = ProcState(pid).first;
        if (state == 'T') return true;
        if (state == '\0' || state == 'Z') return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Whether the process waits for a file lock that another holds (a "->" line of /proc/locks).
bool WaitsForALock(pid_t pid) {
    std::ifstream locks("/proc/locks");
    const std::string ours = " " + std::to_string(pid) + " ";
    for (std::string line; std::getline(locks, line);)
        if (line.find("->") != std::string::npos && line.find(ours) != std::string::npos) return true;
    return false;
}

// The results of drawing `stem` in `dir`, in the order the launcher puts them in place.
std::vector<fs::path> ResultFiles(const fs::path& dir, const std::string& stem) {
    std::vector<fs::path> files;
    for (const char* suffix : {"_I.wmf", "_I2.wmf", "_M.wmf", "_MI.wmf", "_T.wmf", "_W.wmf", "_IT.wmf", "_iso.dxf",
                               ".w2d", "_OFT.ini"})
        files.push_back(dir / (stem + suffix));
    return files;
}

std::vector<ino_t> Inodes(const std::vector<fs::path>& files) {
    std::vector<ino_t> v;
    for (const fs::path& f : files) {
        struct stat st {};
        v.push_back(::stat(f.c_str(), &st) == 0 ? st.st_ino : 0);
    }
    return v;
}

// How many of `files` are no longer the files (inodes) they were in `before`.
std::size_t Replaced(const std::vector<fs::path>& files, const std::vector<ino_t>& before) {
    const std::vector<ino_t> now = Inodes(files);
    std::size_t n = 0;
    for (std::size_t i = 0; i < now.size(); ++i) n += now[i] != before[i] ? 1 : 0;
    return n;
}

// The launcher started so that it stops itself right after the first result took its place.
pid_t StartStoppingAfterFirstResult(const fs::path& launcher, const fs::path& drawing, const fs::path& out) {
    ::setenv("TARNIXAUTO_TEST_STOP_AFTER_FIRST_RESULT", "1", 1);
    const pid_t pid = StartWithOutput(launcher, {drawing.string()}, out);
    ::unsetenv("TARNIXAUTO_TEST_STOP_AFTER_FIRST_RESULT");
    return pid;
}

double OftTemperature(const fs::path& oft) {
    return std::atof(platform::readProfileString("minOFT", "T", "", oft.string(), 100).c_str());
}

class ChainRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::path(platform::processTempFolder()) / (std::string("chain.") + info->name());
        fs::remove_all(root);
        fs::create_directories(root / "plans");
        fs::copy(SUITE_DIR, root / "suite", fs::copy_options::recursive);
        fs::create_directories(root / "suite" / "data");
        ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    void TearDown() override { fs::remove_all(root); }
    static void write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
    static std::set<std::string> entries(const fs::path& dir) {
        std::set<std::string> s;
        for (const auto& e : fs::directory_iterator(dir)) s.insert(e.path().filename().string());
        return s;
    }
    // A shell command's exit code, with everything it wrote to either stream in `output`.
    static int runCaptured(const std::string& command, std::string& output) {
        FILE* p = ::popen((command + " 2>&1").c_str(), "r");
        if (!p) return -1;
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) output += buf;
        const int status = ::pclose(p);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    platform::ProcessRun run(const std::string& drawing) {
        return platform::runProcessAndWait((root / "suite" / "TarnixAuto").string(), {drawing}, {}, 10 * 60 * 1000);
    }
    fs::path root;
};

TEST_F(ChainRun, ADrawingGoesThroughTheWholeChain) {
    EXPECT_TRUE(fs::is_regular_file(root / "suite" / "TarnixAuto.png")); // the launcher's header picture
    write(root / "plans" / "wall.dxf", Wall("DAEMMUNG", "WAND"));
    write(root / "plans" / "wall.ini", StoredAssignment("DAEMMUNG", "WAND", "50"));
    const platform::ProcessRun r = run((root / "plans" / "wall.dxf").string());
    ASSERT_EQ(r.exitCode, 0) << r.error;
    for (const fs::path& result : ResultFiles(root / "plans", "wall"))
        EXPECT_TRUE(fs::is_regular_file(result)) << result;
    EXPECT_TRUE(fs::is_empty(root / "suite" / "data"));
    // the pictures are enhanced metafiles
    const std::string emf = platform::readFileBytes(root / "plans" / "wall_T.wmf");
    ASSERT_GT(emf.size(), 108u);
    EXPECT_EQ(emf.substr(40, 4), " EMF");
    // one-dimensional wall: the inside surface lies at 20 - Rsi q with q = 25 / sum of resistances
    const std::string oft = (root / "plans" / "wall_OFT.ini").string();
    const double q = 25.0 / (0.04 + 0.1 / 0.035 + 0.1 / 2.0 + 0.13);
    const double surface = 20.0 - 0.13 * q;
    const double tmin = std::atof(platform::readProfileString("minOFT", "T", "", oft, 100).c_str());
    EXPECT_NEAR(tmin, surface, 0.1);
    EXPECT_NEAR(std::atof(platform::readProfileString("minOFT", "f", "", oft, 100).c_str()), (tmin + 5) / 25, 0.002);
    EXPECT_NEAR(std::atof(platform::readProfileString("OFT", "1", "", oft, 100).c_str()), surface, 0.1);
    // the isotherm drawing and the project are the run's own
    EXPECT_NE(platform::readFileBytes(root / "plans" / "wall_iso.dxf").find("ISO"), std::string::npos);
}

// The editor's stored assignment with empty surface points (as it writes points it was given no
// coordinates for): the chain ends with 0, with the minimal surface temperature, and none of its
// programs reports a moisture value.
TEST_F(ChainRun, EmptySurfacePointsOfTheEditorGoThroughTheChain) {
    write(root / "plans" / "wall.dxf", Wall("DAEMMUNG", "WAND"));
    std::string assignment = StoredAssignment("DAEMMUNG", "WAND", "50");
    assignment.replace(assignment.find("x1=300.00\r\ny1=50.00"), std::string("x1=300.00\r\ny1=50.00").size(),
                       "x1=\r\ny1=\r\nx2=\r\ny2=");
    write(root / "plans" / "wall.ini", assignment);
    std::string output;
    ASSERT_EQ(runCaptured("'" + (root / "suite" / "TarnixAuto").string() + "' '" + (root / "plans" / "wall.dxf").string() + "'",
                          output),
              0)
        << output;
    EXPECT_EQ(output.find("Mue"), std::string::npos) << output;
    EXPECT_EQ(output.find("außerhalb"), std::string::npos) << output;
    const std::string oft = (root / "plans" / "wall_OFT.ini").string();
    EXPECT_NE(platform::readProfileString("minOFT", "T", "", oft, 100), "");
    EXPECT_EQ(platform::readProfileString("OFT", "1", "-", oft, 100), "-");
}

// The planner's points with a blank first point and points that are no numbers: the good point
// after them is calculated, each one that is no number is reported under Fehler, and the
// planner's stored points are all still there after the run.
TEST_F(ChainRun, SurfacePointsThatAreNoNumbersAreReportedAndKept) {
    write(root / "plans" / "wall.dxf", Wall("DAEMMUNG", "WAND"));
    std::string assignment = StoredAssignment("DAEMMUNG", "WAND", "50");
    // beyond a double's range: 1e309 and a number of 400 digits
    const std::string huge = "3" + std::string(399, '0');
    const std::string points =
        "x1=\r\ny1=\r\nx2=nan\r\ny2=50\r\nx3=0x10\r\ny3=50\r\nx4=300abc\r\ny4=50\r\n"
        "x5=inf\r\ny5=50\r\nx6=300.00\r\ny6=50.00\r\nx7=1e309\r\ny7=50\r\nx8=300\r\ny8=" +
        huge + "\r\n";
    assignment.replace(assignment.find("x1=300.00\r\ny1=50.00\r\n"), std::string("x1=300.00\r\ny1=50.00\r\n").size(), points);
    write(root / "plans" / "wall.ini", assignment);
    const platform::ProcessRun r = run((root / "plans" / "wall.dxf").string());
    ASSERT_EQ(r.exitCode, 0) << r.error;
    const std::string oft = (root / "plans" / "wall_OFT.ini").string();
    EXPECT_NEAR(std::atof(platform::readProfileString("OFT", "6", "", oft, 100).c_str()), InsideSurface(20), 0.1);
    EXPECT_EQ(platform::readProfileString("Fehler", "1", "-", oft, 200), "-");
    for (const char* k : {"2", "3", "4", "5", "7", "8"})
        EXPECT_NE(platform::readProfileString("Fehler", k, "", oft, 600).find("keine Zahl"),
                  std::string::npos)
            << k;
    const std::string ini = (root / "plans" / "wall.ini").string();
    const std::pair<const char*, std::string> kept[] = {{"x1", ""},       {"x2", "nan"},   {"x3", "0x10"},
                                                        {"x4", "300abc"}, {"x5", "inf"},   {"x6", "300.00"},
                                                        {"y6", "50.00"},  {"x7", "1e309"}, {"y8", huge}};
    for (const auto& [key, value] : kept)
        EXPECT_EQ(platform::readProfileString("OFT", key, "-", ini, 600), value) << key;
}

// A surface point beyond the drawing: the chain still ends with 0 and keeps every result, and
// the point's report stands in the surface-temperature file beside the drawing.
TEST_F(ChainRun, ASurfacePointOutsideTheGridKeepsTheResults) {
    write(root / "plans" / "wall.dxf", Wall("DAEMMUNG", "WAND"));
    std::string assignment = StoredAssignment("DAEMMUNG", "WAND", "50");
    assignment += "x2=5000.00\r\ny2=50.00\r\n";
    write(root / "plans" / "wall.ini", assignment);
    const platform::ProcessRun r = run((root / "plans" / "wall.dxf").string());
    ASSERT_EQ(r.exitCode, 0) << r.error;
    for (const char* suffix : {"_T.wmf", "_iso.dxf", ".w2d", "_OFT.ini"})
        EXPECT_TRUE(fs::is_regular_file(root / "plans" / (std::string("wall") + suffix))) << suffix;
    const std::string oft = (root / "plans" / "wall_OFT.ini").string();
    EXPECT_NE(platform::readProfileString("OFT", "1", "", oft, 100), "");
    EXPECT_NE(platform::readProfileString("Fehler", "2", "", oft, 200).find("OFT-Punkt 2"), std::string::npos);
    EXPECT_NE(platform::readProfileString("minOFT", "T", "", oft, 100), "");
}

// After a good run, runs that fail (a damaged drawing the converter refuses, an assignment the
// thermal program refuses) end with 1 and leave the good results exactly as they were.
TEST_F(ChainRun, AFailedRunKeepsTheEarlierResults) {
    const fs::path plans = root / "plans";
    write(plans / "wall.dxf", Wall("DAEMMUNG", "WAND"));
    write(plans / "wall.ini", StoredAssignment("DAEMMUNG", "WAND", "50"));
    ASSERT_EQ(run((plans / "wall.dxf").string()).exitCode, 0);
    std::map<std::string, std::string> good;
    for (const auto& e : fs::directory_iterator(plans)) good[e.path().filename().string()] = platform::readFileBytes(e.path());
    ASSERT_TRUE(good.count("wall.w2d") && good.count("wall_OFT.ini") && good.count("wall_T.wmf"));

    const std::string wall = Wall("DAEMMUNG", "WAND");
    struct Case {
        const char* what;
        std::string drawing, assignment;
    } cases[] = {
        {"a drawing cut off in the middle", wall.substr(0, wall.size() / 2), StoredAssignment("DAEMMUNG", "WAND", "50")},
        {"an outside air point beyond the drawing", wall, StoredAssignment("DAEMMUNG", "WAND", "5000")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(plans / "wall.dxf", c.drawing);
        write(plans / "wall.ini", c.assignment);
        good["wall.dxf"] = c.drawing;
        good["wall.ini"] = c.assignment;
        EXPECT_EQ(run((plans / "wall.dxf").string()).exitCode, 1);
        std::map<std::string, std::string> now;
        for (const auto& e : fs::directory_iterator(plans)) now[e.path().filename().string()] = platform::readFileBytes(e.path());
        EXPECT_TRUE(now == good);
        EXPECT_TRUE(fs::is_empty(root / "suite" / "data"));
    }
}

// A run that cannot replace one of the earlier results (read-only, a folder or a FIFO in its
// place) ends with 1 and leaves every earlier result as it was: all of the new set or none.
TEST_F(ChainRun, AResultThatCannotBeReplacedKeepsTheWholeEarlierSet) {
    const fs::path plans = root / "plans", oft = plans / "wall_OFT.ini";
    write(plans / "wall.dxf", Wall("DAEMMUNG", "WAND"));
    write(plans / "wall.ini", StoredAssignment("DAEMMUNG", "WAND", "50", "20"));
    ASSERT_EQ(run((plans / "wall.dxf").string()).exitCode, 0);
    const std::string earlierOft = platform::readFileBytes(oft);
    // the next run calculates other temperatures
    write(plans / "wall.ini", StoredAssignment("DAEMMUNG", "WAND", "50", "30"));
    const auto contents = [&] {
        std::map<std::string, std::string> m;
        for (const auto& e : fs::directory_iterator(plans))
            if (e.path() != oft) m[e.path().filename().string()] = platform::readFileBytes(e.path());
        return m;
    };
    const std::map<std::string, std::string> earlier = contents();
    struct Case {
        const char* what;
        void (*plant)(const fs::path&);
    } cases[] = {
        {"read-only", [](const fs::path& f) { fs::permissions(f, fs::perms::owner_read); }},
        {"a folder",
         [](const fs::path& f) {
             fs::remove(f);
             fs::create_directory(f);
         }},
        {"a FIFO",
         [](const fs::path& f) {
             fs::remove(f);
             ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.plant(oft);
        EXPECT_EQ(run((plans / "wall.dxf").string()).exitCode, 1);
        EXPECT_TRUE(contents() == earlier);
        fs::remove_all(oft);
        write(oft, earlierOft);
    }
}

// Results beside the drawing that are links (to the installed material database, to a file of
// the user's) are replaced by the results; what they point to is never written.
TEST_F(ChainRun, ResultsReplaceLinksBesideTheDrawing) {
    const fs::path plans = root / "plans";
    write(plans / "wall.dxf", Wall("DAEMMUNG", "WAND"));
    write(plans / "wall.ini", StoredAssignment("DAEMMUNG", "WAND", "50"));
    const fs::path database = root / "suite" / "MATERIAL.DAT";
    const std::string databaseBytes = platform::readFileBytes(database);
    write(root / "notes.txt", "the user's notes");
    fs::create_symlink(database, plans / "wall.w2d");
    fs::create_symlink(root / "notes.txt", plans / "wall_OFT.ini");
    fs::create_symlink(root / "notes.txt", plans / "wall_T.wmf");
    ASSERT_EQ(run((plans / "wall.dxf").string()).exitCode, 0);
    EXPECT_EQ(platform::readFileBytes(database), databaseBytes);
    EXPECT_EQ(platform::readFileBytes(root / "notes.txt"), "the user's notes");
    for (const char* n : {"wall.w2d", "wall_OFT.ini", "wall_T.wmf"})
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(plans / n))) << n;
    EXPECT_NE(platform::readProfileString("minOFT", "T", "", (plans / "wall_OFT.ini").string(), 100), "");
}

// SIGTERM to the launcher as it puts the first result in place: it finishes the replace before
// it ends, so the drawing has the whole new set (never some new results among old ones).
TEST_F(ChainRun, ATermDuringTheReplaceLeavesOneWholeSet) {
    const fs::path plans = root / "plans";
    write(plans / "wall.dxf", Wall("DAEMMUNG", "WAND"));
    write(plans / "wall.ini", StoredAssignment("DAEMMUNG", "WAND", "50", "20"));
    ASSERT_EQ(run((plans / "wall.dxf").string()).exitCode, 0);
    const std::vector<fs::path> results = ResultFiles(plans, "wall");
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const std::vector<ino_t> before = Inodes(results);
        const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        ASSERT_GE(watch, 0);
        ASSERT_GE(::inotify_add_watch(watch, plans.c_str(), IN_MOVED_TO), 0);
        const pid_t launcher = Start(root / "suite" / "TarnixAuto", {(plans / "wall.dxf").string()});
        ASSERT_GT(launcher, 0);
        // the first result renamed into place
        bool seen = false;
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        alignas(inotify_event) char buf[4096];
        while (!seen && std::chrono::steady_clock::now() < end) {
            pollfd p{watch, POLLIN, 0};
            if (::poll(&p, 1, 100) != 1) continue;
            const ssize_t n = ::read(watch, buf, sizeof buf);
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
                if (e->len > 0 && std::string(e->name).rfind("wall", 0) == 0) seen = true;
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
        if (seen) ::kill(launcher, SIGTERM);
        ::close(watch);
        const int rc = WaitFor(launcher, std::chrono::minutes(3));
        if (rc < 0) {
            ::kill(launcher, SIGKILL);
            Wait(launcher);
        }
        ASSERT_TRUE(seen);
        ASSERT_GE(rc, 0) << "the launcher ended";
        const std::size_t replaced = Replaced(results, before);
        EXPECT_TRUE(replaced == 0 || replaced == results.size()) << replaced << " of " << results.size();
    }
}

// A launcher killed (SIGKILL) right after the first of its results took its place leaves a
// mixed set; the next launcher on any drawing of that folder finishes the replace before it
// does anything else and says so: the drawing then has the killed run's whole set.
TEST_F(ChainRun, AReplaceCutOffByAHardKillIsFinishedByTheNextRun) {
    const fs::path plans = root / "plans", launcher = root / "suite" / "TarnixAuto";
    write(plans / "wall.dxf", Wall("DAEMMUNG", "WAND"));
    write(plans / "wall.ini", StoredAssignment("DAEMMUNG", "WAND", "50", "20"));
    ASSERT_EQ(run((plans / "wall.dxf").string()).exitCode, 0);
    const std::vector<fs::path> results = ResultFiles(plans, "wall");
    const std::vector<ino_t> before = Inodes(results);
    write(plans / "wall.ini", StoredAssignment("DAEMMUNG", "WAND", "50", "30"));
    const pid_t killed = StartStoppingAfterFirstResult(launcher, plans / "wall.dxf", root / "killed.out");
    ASSERT_GT(killed, 0);
    const bool stopped = Stops(killed, std::chrono::minutes(2));
    ::kill(killed, SIGKILL);
    Wait(killed);
    ASSERT_TRUE(stopped) << platform::readFileBytes(root / "killed.out");
    ASSERT_EQ(Replaced(results, before), 1u) << "the kill came after the first result";

    // the next run, on another drawing of the folder (one that has no stored assignment: it runs
    // no step, and still finishes the replace first)
    write(plans / "other.dxf", Wall("DAEMMUNG", "WAND"));
    const fs::path out = root / "next.out";
    const pid_t next = StartWithOutput(launcher, {(plans / "other.dxf").string()}, out);
    ASSERT_GT(next, 0);
    EXPECT_EQ(Wait(next), 1);
    EXPECT_NE(platform::readFileBytes(out).find("Das Ablegen der Ergebnisse von wall.dxf wurde unterbrochen; es wurde "
                                                "jetzt abgeschlossen"),
              std::string::npos)
        << platform::readFileBytes(out);
    EXPECT_EQ(Replaced(results, before), results.size());
    EXPECT_NEAR(OftTemperature(plans / "wall_OFT.ini"), InsideSurface(30), 0.1);
    EXPECT_EQ(entries(plans), (std::set<std::string>{"wall.dxf", "wall.ini", "other.dxf", "wall_I.wmf", "wall_I2.wmf",
                                                     "wall_M.wmf", "wall_MI.wmf", "wall_T.wmf", "wall_W.wmf",
                                                     "wall_IT.wmf", "wall_iso.dxf", "wall.w2d", "wall_OFT.ini"}))
        << "no journal, new file or lock left beside the drawings";
}

// Two launchers of two program folders on one drawing: the first stopped right after its first
// result took its place, the second started meanwhile. The second waits for the first to finish
// its replace (the lock beside the drawing), both end with 0, and the drawing has the second
// run's whole set, not the second's results under the first's.
TEST_F(ChainRun, TwoInstallationsOnOneDrawingReplaceItsResultsOneAfterTheOther) {
    const fs::path plans = root / "plans", other = root / "other";
    fs::copy(SUITE_DIR, other, fs::copy_options::recursive);
    fs::create_directories(other / "data");
    write(plans / "wall.dxf", Wall("DAEMMUNG", "WAND"));
    write(plans / "wall.ini", StoredAssignment("DAEMMUNG", "WAND", "50", "20"));
    ASSERT_EQ(run((plans / "wall.dxf").string()).exitCode, 0);
    const std::vector<fs::path> results = ResultFiles(plans, "wall");
    const std::vector<ino_t> before = Inodes(results);

    const pid_t first = StartStoppingAfterFirstResult(root / "suite" / "TarnixAuto", plans / "wall.dxf", root / "first.out");
    ASSERT_GT(first, 0);
    const bool stopped = Stops(first, std::chrono::minutes(2));
    write(plans / "wall.ini", StoredAssignment("DAEMMUNG", "WAND", "50", "30"));
    const pid_t second = StartWithOutput(other / "TarnixAuto", {(plans / "wall.dxf").string()}, root / "second.out");
    // the second runs to its end, or waits for the first
    bool waits = false;
    for (int i = 0; i < 3000 && !waits && ProcState(second).first != 'Z'; ++i) {
        waits = WaitsForALock(second);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(first, SIGCONT);
    const int rcFirst = WaitFor(first, std::chrono::minutes(2)), rcSecond = WaitFor(second, std::chrono::minutes(2));
    for (const pid_t p : {first, second})
        if (ProcState(p).first != '\0' && ProcState(p).first != 'Z') {
            ::kill(p, SIGKILL);
            Wait(p);
        }
    ASSERT_TRUE(stopped) << platform::readFileBytes(root / "first.out");
    EXPECT_TRUE(waits) << "the second waits while the first replaces";
    EXPECT_EQ(rcFirst, 0) << platform::readFileBytes(root / "first.out");
    EXPECT_EQ(rcSecond, 0) << platform::readFileBytes(root / "second.out");
    EXPECT_EQ(Replaced(results, before), results.size());
    EXPECT_NEAR(OftTemperature(plans / "wall_OFT.ini"), InsideSurface(30), 0.1) << "the second run's set";
}

// The launcher's window on the X display the tests run on, driven with X input as a user does:
// "&Neu", the drawing typed into the open dialog, "&Automatisiert". SIGTERM to the launcher as its
// first result takes its place (it stops itself there, and the signal comes as it goes on): the
// window program has threads of Qt's besides its own, and none of them may let the signal end it
// in the middle of the replace. It ends with the signal once the whole new set is in place.
TEST_F(ChainRun, ATermDuringTheReplaceOfTheWindowsRunLeavesOneWholeSet) {
    if (!std::getenv("DISPLAY") || !fs::exists(XDOTOOL)) GTEST_SKIP() << "needs an X display and xdotool";
    const fs::path plans = root / "plans", drawing = plans / "wall.dxf";
    write(drawing, Wall("DAEMMUNG", "WAND"));
    write(plans / "wall.ini", StoredAssignment("DAEMMUNG", "WAND", "50", "20"));
    ASSERT_EQ(run(drawing.string()).exitCode, 0);
    const std::vector<fs::path> results = ResultFiles(plans, "wall");
    const std::vector<ino_t> before = Inodes(results);
    write(plans / "wall.ini", StoredAssignment("DAEMMUNG", "WAND", "50", "30"));

    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::setenv("TARNIXAUTO_TEST_STOP_AFTER_FIRST_RESULT", "1", 1);
    const pid_t launcher = StartWithOutput(root / "suite" / "TarnixAuto", {}, root / "window.out");
    ::unsetenv("TARNIXAUTO_TEST_STOP_AFTER_FIRST_RESULT");
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ASSERT_GT(launcher, 0);
    struct Killed {
        pid_t pid;
        ~Killed() {
            if (ProcState(pid).first == '\0') return;
            ::kill(pid, SIGKILL);
            Wait(pid);
        }
    } killed{launcher};
    // the launcher's visible windows by X id, the main window first
    const auto windows = [&] {
        std::string ids;
        runCaptured(std::string("'") + XDOTOOL + "' search --onlyvisible --pid " + std::to_string(launcher) +
                        " 2>/dev/null",
                    ids);
        std::vector<std::string> v;
        std::istringstream in(ids);
        for (std::string id; in >> id;) v.push_back(id);
        return v;
    };
    const auto waitForWindows = [&](std::size_t n) {
        for (int i = 0; i < 300; ++i) {
            if (windows().size() == n) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    };
    const auto xdotool = [](const std::string& args) {
        std::string ignored;
        return runCaptured(std::string("timeout 20 '") + XDOTOOL + "' " + args, ignored);
    };
    ASSERT_TRUE(waitForWindows(1)) << platform::readFileBytes(root / "window.out");
    const std::string main = windows().front();
    xdotool("windowfocus --sync " + main + " key --delay 100 alt+n");
    ASSERT_TRUE(waitForWindows(2)) << "the open dialog";
    std::string dialog;
    for (const std::string& id : windows())
        if (id != main) dialog = id;
    xdotool("windowfocus --sync " + dialog + " type --delay 20 '" + drawing.string() + "'");
    xdotool("windowfocus --sync " + dialog + " key --delay 100 Return");
    ASSERT_TRUE(waitForWindows(1)) << "the dialog took the drawing";
    xdotool("windowfocus --sync " + main + " key --delay 100 alt+a");

    ASSERT_TRUE(Stops(launcher, std::chrono::minutes(2))) << platform::readFileBytes(root / "window.out");
    ASSERT_EQ(Replaced(results, before), 1u) << "stopped after the first result";
    ::kill(launcher, SIGTERM);
    ::kill(launcher, SIGCONT);
    EXPECT_EQ(WaitFor(launcher, std::chrono::minutes(1)), 128 + SIGTERM);
    EXPECT_EQ(Replaced(results, before), results.size());
    EXPECT_NEAR(OftTemperature(plans / "wall_OFT.ini"), InsideSurface(30), 0.1);
    EXPECT_FALSE(fs::exists(plans / ".wall.dxf.TarnixAuto-Journal")) << "the replace was done";
}

// Whatever signal ends the launcher while the thermal program calculates, the thermal program
// ends with it: it does not go on to write its results.
TEST_F(ChainRun, AStepNeverOutlivesItsLauncher) {
    write(root / "plans" / "wall.dxf", Wall("DAEMMUNG", "WAND"));
    write(root / "plans" / "wall.ini", StoredAssignment("DAEMMUNG", "WAND", "50"));
    const fs::path data = root / "suite" / "data";
    for (const int sig : {SIGKILL, SIGUSR1, SIGALRM, SIGTERM, SIGQUIT}) {
        SCOPED_TRACE(sig);
        const pid_t launcher = Start(root / "suite" / "TarnixAuto", {(root / "plans" / "wall.dxf").string()});
        ASSERT_GT(launcher, 0);
        // caught as it starts, long before it has calculated
        const pid_t thermal = ChildNamed(launcher, "tarnix2", std::chrono::minutes(2));
        ::kill(launcher, sig);
        const int rc = WaitFor(launcher, std::chrono::seconds(60));
        if (rc < 0) {
            ::kill(launcher, SIGKILL);
            Wait(launcher);
        }
        ASSERT_GT(thermal, 0) << "the thermal step ran";
        EXPECT_EQ(rc, 128 + sig);
        const bool ended = Ends(thermal, std::chrono::seconds(60));
        if (!ended) ::kill(thermal, SIGKILL); // ours: started by the launcher this test started
        EXPECT_TRUE(ended);
        EXPECT_FALSE(fs::exists(data / "gesamt.w2d")) << "tarnix2 outlived the launcher";
        if (fs::exists(data / "import.txt")) {
            EXPECT_EQ(platform::readFileBytes(data / "import.txt").find("Import erfolgreich"), std::string::npos);
        }
    }
}

// The work folder removed and made again while a run calculates: a second run still waits for
// the first (the lock lies beside the folder), and a run that ends with 0 has its whole set.
TEST_F(ChainRun, AWorkFolderMadeAgainDoesNotLetASecondRunIn) {
    const fs::path plans = root / "plans", suite = root / "suite";
    write(plans / "a.dxf", Wall("DAEMMUNG", "WAND"));
    write(plans / "a.ini", StoredAssignment("DAEMMUNG", "WAND", "50", "20"));
    write(plans / "b.dxf", Wall("DAEMMUNG", "WAND"));
    write(plans / "b.ini", StoredAssignment("DAEMMUNG", "WAND", "50", "30"));
    const pid_t a = Start(suite / "TarnixAuto", {(plans / "a.dxf").string()});
    ASSERT_GT(a, 0);
    const pid_t thermal = ChildNamed(a, "tarnix2", std::chrono::minutes(2));
    if (thermal > 0) ::kill(thermal, SIGSTOP);
    fs::remove_all(suite / "data");
    fs::create_directory(suite / "data");
    const pid_t b = StartWithOutput(suite / "TarnixAuto", {(plans / "b.dxf").string()}, root / "b.out");
    bool waits = false;
    for (int i = 0; i < 1500 && !waits && ProcState(b).first != 'Z'; ++i) {
        waits = platform::readFileBytes(root / "b.out").find("warte auf ihr Ende") != std::string::npos;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (thermal > 0) ::kill(thermal, SIGCONT);
    const int rcA = WaitFor(a, std::chrono::minutes(5)), rcB = WaitFor(b, std::chrono::minutes(5));
    for (const pid_t p : {a, b})
        if (ProcState(p).first != '\0' && ProcState(p).first != 'Z') {
            ::kill(p, SIGKILL);
            Wait(p);
        }
    ASSERT_GT(thermal, 0);
    EXPECT_TRUE(waits) << platform::readFileBytes(root / "b.out");
    EXPECT_EQ(rcB, 0);
    for (const auto& [name, innen, rc] : {std::tuple{"a", 20.0, rcA}, std::tuple{"b", 30.0, rcB}}) {
        if (rc != 0) continue;
        for (const char* suffix : {"_I.wmf", "_T.wmf", "_IT.wmf", "_iso.dxf", ".w2d", "_OFT.ini"})
            EXPECT_TRUE(fs::is_regular_file(plans / (std::string(name) + suffix))) << name << suffix;
        const std::string oft = (plans / (std::string(name) + "_OFT.ini")).string();
        EXPECT_NEAR(std::atof(platform::readProfileString("minOFT", "T", "", oft, 100).c_str()), InsideSurface(innen), 0.1)
            << name;
    }
}

// A window section drawn in a CAD program (polylines with arcs, an ARC entity, a block inserted
// twice, a hatch, a dimension, text and a paper-space title block; no frame layer) goes through
// the whole chain to a calculated project.
TEST_F(ChainRun, ADrawingMadeInACadProgramIsCalculated) {
    fs::copy_file(CAD_FIXTURE_DIR "/fenster_cad.dxf", root / "plans" / "fenster_cad.dxf");
    fs::copy_file(CAD_FIXTURE_DIR "/fenster_cad.ini", root / "plans" / "fenster_cad.ini");
    const platform::ProcessRun r = run((root / "plans" / "fenster_cad.dxf").string());
    ASSERT_EQ(r.exitCode, 0) << r.error;
    ASSERT_TRUE(fs::is_regular_file(root / "plans" / "fenster_cad.w2d"));
    EXPECT_TRUE(fs::is_regular_file(root / "plans" / "fenster_cad_T.wmf"));
    // the inside surface point lies between the two air temperatures
    const std::string oft = (root / "plans" / "fenster_cad_OFT.ini").string();
    const double t = std::atof(platform::readProfileString("OFT", "1", "", oft, 100).c_str());
    EXPECT_GT(t, 5.0) << platform::readFileBytes(oft);
    EXPECT_LT(t, 20.0) << platform::readFileBytes(oft);
}

TEST_F(ChainRun, AConverterWithoutOutputStopsTheChain) {
    write(root / "plans" / "wall.dxf", Wall("DAEMMUNG", "WAND"));
    write(root / "plans" / "wall.ini", StoredAssignment("DAEMMUNG", "WAND", "50"));
    fs::remove(root / "suite" / "dxf");
    write(root / "suite" / "dxf", "#!/bin/sh\nexit 0\n");
    fs::permissions(root / "suite" / "dxf", fs::perms::owner_all);
    const platform::ProcessRun r = run((root / "plans" / "wall.dxf").string());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(entries(root / "plans"), (std::set<std::string>{"wall.dxf", "wall.ini"}));
}

// Layer names that look like paths stay file names inside data: the chain runs and nothing
// appears beside the programs or above them.
TEST_F(ChainRun, HostileLayerNamesStayInsideTheWorkFolder) {
    const std::string a = "../../escape", b = "..\\..\\evil";
    write(root / "plans" / "wall.dxf", Wall(a, b));
    write(root / "plans" / "wall.ini",
          StoredAssignment(dxfconvert::cleanLayerName(a), dxfconvert::cleanLayerName(b), "50"));
    const platform::ProcessRun r = run((root / "plans" / "wall.dxf").string());
    EXPECT_EQ(r.exitCode, 0) << r.error;
    EXPECT_TRUE(fs::is_regular_file(root / "plans" / "wall_T.wmf"));
    for (const auto& e : fs::recursive_directory_iterator(root.parent_path())) {
        const std::string name = e.path().filename().string();
        EXPECT_TRUE(name.find("escape") == std::string::npos && name.find("evil") == std::string::npos) << e.path();
    }
    EXPECT_TRUE(fs::is_empty(root / "suite" / "data"));
}

// Two drawings started together in one installed folder: the later run waits for the earlier,
// and each drawing gets its own results.
TEST_F(ChainRun, TwoRunsAtOnceKeepTheirOwnResults) {
    write(root / "plans" / "a.dxf", Wall("DAEMMUNG", "WAND"));
    write(root / "plans" / "a.ini", StoredAssignment("DAEMMUNG", "WAND", "50", "20"));
    write(root / "plans" / "b.dxf", Wall("DAEMMUNG", "WAND"));
    write(root / "plans" / "b.ini", StoredAssignment("DAEMMUNG", "WAND", "50", "30"));
    const fs::path launcher = root / "suite" / "TarnixAuto";
    for (const int gapMs : {0, 60, 200}) {
        const pid_t a = Start(launcher, {(root / "plans" / "a.dxf").string()});
        std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
        const pid_t b = Start(launcher, {(root / "plans" / "b.dxf").string()});
        ASSERT_GT(a, 0);
        ASSERT_GT(b, 0);
        EXPECT_EQ(Wait(a), 0) << gapMs;
        EXPECT_EQ(Wait(b), 0) << gapMs;
        for (const auto& [name, innen] : {std::pair{"a", 20.0}, std::pair{"b", 30.0}}) {
            const std::string oft = (root / "plans" / (std::string(name) + "_OFT.ini")).string();
            const double t = std::atof(platform::readProfileString("minOFT", "T", "", oft, 100).c_str());
            EXPECT_NEAR(t, InsideSurface(innen), 0.1) << name << " " << gapMs;
            EXPECT_TRUE(fs::is_regular_file(root / "plans" / (std::string(name) + ".w2d"))) << name;
        }
        EXPECT_TRUE(fs::is_empty(root / "suite" / "data")) << gapMs;
    }
}

// The automatic editor killed at any moment leaves the drawing's assignment and the work
// folder's assignment file whole (old or new, never cut), and a run that changes nothing
// leaves both files alone.
TEST_F(ChainRun, AKilledEditorLeavesItsFilesWhole) {
    write(root / "plans" / "wall.dxf", Wall("DAEMMUNG", "WAND"));
    const dxfconvert::SplitResult split = dxfconvert::convertDrawing((root / "plans" / "wall.dxf").string(),
                                                                     (root / "suite" / "data").string());
    ASSERT_TRUE(split.ok) << split.error;
    // the stored assignment with LF line ends: the same content, written back with CR LF
    std::string lf = StoredAssignment("DAEMMUNG", "WAND", "50");
    for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;)
        lf.erase(at, 1);
    const fs::path ini = root / "plans" / "wall.ini", assign = root / "suite" / "data" / "zuordnung.ini";
    const fs::path editor = root / "suite" / "TarnixAutoEditor";
    const std::vector<std::string> args{(root / "plans" / "wall.dxf").string(), "1"};
    write(ini, lf);
    ASSERT_EQ(Wait(Start(editor, args)), 0);
    const std::string written = platform::readFileBytes(ini), assignment = platform::readFileBytes(assign);
    ASSERT_NE(written, lf);

    struct stat before {
    }, after{};
    ASSERT_EQ(::stat(ini.c_str(), &before), 0);
    ASSERT_EQ(Wait(Start(editor, args)), 0);
    ASSERT_EQ(::stat(ini.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "an unchanged assignment was written again";
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

    for (int round = 0; round < 16; ++round) {
        write(ini, lf);
        fs::remove(assign);
        const pid_t pid = Start(editor, args);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(15 * round));
        ::kill(pid, SIGKILL);
        Wait(pid);
        const std::string now = platform::readFileBytes(ini);
        EXPECT_TRUE(now == lf || now == written) << round << ": " << now.size() << " bytes";
        if (fs::exists(assign)) {
            EXPECT_EQ(platform::readFileBytes(assign), assignment) << round;
        }
    }
    // a run after the kills still finds a whole assignment
    ASSERT_EQ(Wait(Start(editor, args)), 0);
    EXPECT_EQ(platform::readFileBytes(ini), written);
    EXPECT_EQ(platform::readFileBytes(assign), assignment);
}

// A work folder that is a link is refused before anything is emptied, and its target keeps
// every file.
TEST_F(ChainRun, ALinkedWorkFolderIsRefused) {
    write(root / "plans" / "wall.dxf", Wall("DAEMMUNG", "WAND"));
    write(root / "plans" / "wall.ini", StoredAssignment("DAEMMUNG", "WAND", "50"));
    fs::create_directories(root / "elsewhere");
    write(root / "elsewhere" / "keep.txt", "precious");
    fs::remove_all(root / "suite" / "data");
    fs::create_directory_symlink(root / "elsewhere", root / "suite" / "data");
    EXPECT_EQ(run((root / "plans" / "wall.dxf").string()).exitCode, 1);
    EXPECT_EQ(platform::readFileBytes(root / "elsewhere" / "keep.txt"), "precious");
    EXPECT_EQ(entries(root / "elsewhere"), (std::set<std::string>{"keep.txt"}));
    EXPECT_EQ(entries(root / "plans"), (std::set<std::string>{"wall.dxf", "wall.ini"}));
    // the thermal run alone refuses it too
    EXPECT_EQ(platform::runProcessAndWait((root / "suite" / "tarnix2").string(), {"/auto"}, {}, 5 * 60 * 1000)
                  .exitCode,
              1);
    EXPECT_EQ(entries(root / "elsewhere"), (std::set<std::string>{"keep.txt"}));
}

TEST_F(ChainRun, AMissingDrawingIsRefused) {
    EXPECT_EQ(run((root / "plans" / "none.dxf").string()).exitCode, 1);
}

// A drawing (or its stored assignment) in the work folder, however its path reaches there, is
// refused before the folder is emptied, with a message naming the folder; nothing there is lost.
TEST_F(ChainRun, ADrawingInTheWorkFolderIsRefused) {
    const fs::path data = root / "suite" / "data", plans = root / "plans";
    struct Case {
        const char* what;
        fs::path drawing;                                 // as given to the launcher
        std::vector<std::pair<fs::path, fs::path>> links; // link, target
    } cases[] = {
        {"in the folder", data / "plan.dxf", {}},
        {"through ..", root / "suite" / "Vorlagen" / ".." / "data" / "plan.dxf", {}},
        {"a link to it",
         plans / "link.dxf",
         {{plans / "link.dxf", data / "plan.dxf"}, {plans / "link.ini", data / "plan.ini"}}},
        {"a link to the folder", plans / "in" / "plan.dxf", {{plans / "in", data}}},
        {"its assignment linked there", plans / "own.dxf", {{plans / "own.ini", data / "plan.ini"}}},
        {"a link there to a drawing elsewhere",
         data / "away.dxf",
         {{data / "away.dxf", plans / "wall.dxf"}, {data / "away.ini", plans / "wall.ini"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(plans);
        fs::create_directories(plans);
        fs::remove_all(data);
        fs::create_directories(data);
        write(data / "plan.dxf", Wall("DAEMMUNG", "WAND"));
        write(data / "plan.ini", StoredAssignment("DAEMMUNG", "WAND", "50"));
        write(plans / "wall.dxf", Wall("DAEMMUNG", "WAND"));
        write(plans / "wall.ini", StoredAssignment("DAEMMUNG", "WAND", "50"));
        write(plans / "own.dxf", Wall("DAEMMUNG", "WAND"));
        for (const auto& [link, target] : c.links)
            fs::create_symlink(target, link);
        const std::set<std::string> before = entries(data);
        std::string output;
        EXPECT_EQ(
            runCaptured("'" + (root / "suite" / "TarnixAuto").string() + "' '" + c.drawing.string() + "'",
                        output),
            1);
        EXPECT_NE(output.find("Arbeitsordner " + fs::canonical(data).string()), std::string::npos) << output;
        ASSERT_EQ(entries(data), before);
        EXPECT_EQ(platform::readFileBytes(data / "plan.ini"), StoredAssignment("DAEMMUNG", "WAND", "50"));
    }
}

// On a terminal set to tostop the steps, each in a process group of its own, stand in its
// background: what they write must not stop them, and the chain ends as it does elsewhere.
TEST_F(ChainRun, StepsWritingToATostopTerminalGoOn) {
    write(root / "plans" / "wall.dxf", Wall("DAEMMUNG", "WAND"));
    write(root / "plans" / "wall.ini", StoredAssignment("DAEMMUNG", "WAND", "50"));
    const std::string command = "stty tostop; exec '" + (root / "suite" / "TarnixAuto").string() + "' '" +
                                (root / "plans" / "wall.dxf").string() + "'";
    // a run takes seconds; a step stopped by the terminal would wait for the converter's limit
    const platform::ProcessRun r =
        platform::runProcessAndWait("script", {"-qec", command, "/dev/null"}, {}, 90 * 1000);
    ASSERT_TRUE(r.started) << r.error;
    ASSERT_FALSE(r.timedOut) << "a step was stopped by the terminal";
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(fs::is_regular_file(root / "plans" / "wall_T.wmf"));
}

// tarnix2 /auto on the converter's drawings of the wall and an assignment file written here.
class AutoRun : public ChainRun {
protected:
    void SetUp() override {
        ChainRun::SetUp();
        write(root / "plans" / "wall.dxf", Wall("DAEMMUNG", "WAND"));
        const dxfconvert::SplitResult split =
            dxfconvert::convertDrawing((root / "plans" / "wall.dxf").string(), (root / "suite" / "data").string());
        ASSERT_TRUE(split.ok) << split.error;
    }
    // FILES/MATERIAL/Typ rows, then the rest of the file.
    void assignment(const std::string& files, const std::string& rest) {
        write(root / "suite" / "data" / "zuordnung.ini", files + rest);
    }
    static std::string layers() {
        return "[FILES]\r\n0=TARNIX_DRAWINGFRAME7.dxf\r\n1=DAEMMUNG5.dxf\r\n2=WAND1.dxf\r\n3=ENDE\r\n"
               "[MATERIAL]\r\n0=ZRAHMEN\r\n1=EPS 035\r\n2=Beton unbewehrt\r\n"
               "[Typ]\r\n0=ZRAHMEN\r\n1=FESTSTOFF\r\n2=FESTSTOFF\r\n";
    }
    static std::string air(const std::string& extra = {}) {
        return "[LUFT]\r\nAussenx=50\r\nAusseny=50\r\nInnenx=350\r\nInneny=50\r\n"
               "[TEMPERATUR]\r\nAussen=-5\r\nInnen=20\r\n" + extra;
    }
    int runThermal() {
        return platform::runProcessAndWait((root / "suite" / "tarnix2").string(), {"/auto"}, {}, 5 * 60 * 1000).exitCode;
    }
    std::string protocol() const {
        return fs::exists(root / "suite" / "data" / "import.txt")
                   ? platform::cp1252ToUtf8(platform::readFileBytes(root / "suite" / "data" / "import.txt"))
                   : std::string();
    }
    bool anyResult() const {
        for (const char* n : {"OFT.ini", "gesamt.w2d", "Iso.dxf", "T_result.bmp", "IT_result.bmp"})
            if (fs::exists(root / "suite" / "data" / n)) return true;
        return false;
    }
};

TEST_F(AutoRun, ASuccessfulRunLogsEveryStep) {
    assignment(layers(), air("[OFT]\r\nx1=300\r\ny1=50\r\n"));
    ASSERT_EQ(runThermal(), 0);
    const std::string log = protocol();
    for (const char* line : {"Material zugewiesen", "Hintergrund transparent", "Außenluft eingefügt: Luft außen 0,04",
                             "Innenlufttemperatur = 20", "Datei berechnet", "Import erfolgreich\r\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    EXPECT_TRUE(fs::exists(root / "suite" / "data" / "gesamt.w2d"));
}

// Surface points the run cannot evaluate are reported in the protocol and in OFT.ini, and the run
// goes on with the others and keeps its results. Empty points, as the assignment editor writes
// them, are no points. The run calculates heat only and so checks no moisture values.
TEST_F(AutoRun, SurfacePointsThatCannotBeEvaluatedAreReportedAndTheRunGoesOn) {
    assignment(layers(), air("[OFT]\r\nx1=\r\ny1=\r\nx2=0\r\ny2=50\r\nx3=5000\r\ny3=50\r\nx4=-3\r\ny4=50\r\n"
                             "x5=300\r\ny5=50\r\nx6=300\r\ny6=500\r\nx7=1e39\r\ny7=50\r\n"
                             "x8=nan\r\ny8=50\r\nx9=0x10\r\ny9=50\r\nx10=300abc\r\ny10=50\r\nx11=300\r\ny11=inf\r\n"
                             "x12=300\r\ny12=50\r\n"));
    std::string output;
    ASSERT_EQ(runCaptured("'" + (root / "suite" / "tarnix2").string() + "' /auto", output), 0) << output;
    const std::string log = protocol();
    for (const char* line : {"OFT-Punkt 2 (x=0, y=50) liegt außerhalb des Gitters!",
                             "OFT-Punkt 3 (x=5000, y=50) liegt außerhalb des Gitters!",
                             "X-Koordinate für OFT kleiner 0!", "Y-Koordinate für OFT kleiner 0!", "Import erfolgreich"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    EXPECT_EQ(log.find("OFT-Punkt 1 ("), std::string::npos) << log;
    EXPECT_EQ(output.find("Mue"), std::string::npos) << output;
    EXPECT_EQ(log.find("Mue"), std::string::npos) << log;
    const std::string oft = (root / "suite" / "data" / "OFT.ini").string();
    const auto value = [&](const char* section, const char* key) {
        return platform::readProfileString(section, key, "-", oft, 200);
    };
    EXPECT_EQ(value("Fehler", "1"), "-");
    for (const char* k : {"8", "9", "10", "11"})
        EXPECT_NE(value("Fehler", k).find("keine Zahl"), std::string::npos) << k;
    EXPECT_NE(value("OFT", "12"), "-");
    for (const char* k : {"2", "3", "4", "6", "7", "8", "9", "10", "11"}) {
        EXPECT_NE(value("Fehler", k).find("Fehler"), std::string::npos) << k;
        EXPECT_EQ(value("OFT", k), "-") << k;
    }
    EXPECT_EQ(value("x", "5"), "300");
    EXPECT_NE(value("OFT", "5"), "-");
    EXPECT_NE(value("minOFT", "f"), "-");
    EXPECT_TRUE(anyResult());
    EXPECT_TRUE(fs::exists(root / "suite" / "data" / "gesamt.w2d"));
}

// Each refused run ends with 1, says why in the protocol and writes no result.
TEST_F(AutoRun, RefusedRunsEndWithOneAndWriteNoResults) {
    struct Case {
        const char* what;
        std::string files, rest, protocolText;
    } cases[] = {
        {"no drawing", "[FILES]\r\n0=ENDE\r\n", air(), "keine DXF-Datei"},
        {"name outside data", "[FILES]\r\n0=../x.dxf\r\n", air(), "nicht im Ordner data"},
        {"equal temperatures", layers(), "[LUFT]\r\nAussenx=50\r\nAusseny=50\r\n[TEMPERATUR]\r\nAussen=20\r\nInnen=20\r\n",
         "gleich"},
        {"outside point beyond the grid", layers(), "[LUFT]\r\nAussenx=900\r\nAusseny=50\r\nInnenx=350\r\nInneny=50\r\n",
         "außerhalb des Gitters"},
        {"negative outside point", layers(), "[LUFT]\r\nAussenx=-1\r\nAusseny=50\r\n", "X-Luftkoordinate kleiner 0"},
        {"inside point below 0", layers(), "[LUFT]\r\nAussenx=50\r\nAusseny=50\r\nInnenx=-5\r\nInneny=50\r\n",
         "außerhalb des Gitters"},
        {"outside point beyond every grid", layers(), "[LUFT]\r\nAussenx=1e30\r\nAusseny=50\r\n",
         "außerhalb des Gitters"},
        {"inside point beyond every grid", layers(),
         "[LUFT]\r\nAussenx=50\r\nAusseny=50\r\nInnenx=50\r\nInneny=-1e30\r\n", "außerhalb des Gitters"},
    };
    for (const Case& c : cases) {
        assignment(c.files, c.rest);
        EXPECT_EQ(runThermal(), 1) << c.what;
        EXPECT_NE(protocol().find(c.protocolText), std::string::npos) << c.what << "\n" << protocol();
        EXPECT_EQ(protocol().find("Import erfolgreich"), std::string::npos) << c.what;
        EXPECT_FALSE(anyResult()) << c.what;
    }
    // a drawing that is not the converter's
    assignment(layers(), air());
    write(root / "suite" / "data" / "WAND1.dxf", "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
    EXPECT_EQ(runThermal(), 1);
    EXPECT_NE(protocol().find("nicht um eine DXF-Datei"), std::string::npos) << protocol();
    // no assignment at all
    fs::remove(root / "suite" / "data" / "zuordnung.ini");
    EXPECT_EQ(runThermal(), 1);
    EXPECT_NE(protocol().find("nicht gefunden"), std::string::npos);
}

// Links planted in the work folder are not written through: the protocol and the converter's
// drawings never reach the files they point to.
TEST_F(AutoRun, LinksInTheWorkFolderAreNotFollowed) {
    write(root / "victim.txt", "precious");
    assignment(layers(), air());
    fs::create_symlink(root / "victim.txt", root / "suite" / "data" / "import.txt");
    EXPECT_EQ(runThermal(), 1);
    EXPECT_EQ(platform::readFileBytes(root / "victim.txt"), "precious");

    fs::remove(root / "suite" / "data" / "WAND1.dxf");
    fs::create_symlink(root / "victim.txt", root / "suite" / "data" / "WAND1.dxf");
    fs::remove(root / "suite" / "data" / "layers.ini");
    fs::create_symlink(root / "victim.txt", root / "suite" / "data" / "layers.ini");
    const dxfconvert::SplitResult split = dxfconvert::convertDrawing((root / "plans" / "wall.dxf").string(),
                                                                     (root / "suite" / "data").string());
    ASSERT_TRUE(split.ok) << split.error;
    EXPECT_EQ(platform::readFileBytes(root / "victim.txt"), "precious");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(root / "suite" / "data" / "WAND1.dxf")));

    // the surface temperatures are written beside the protocol in the same way
    fs::remove(root / "suite" / "data" / "import.txt");
    fs::create_symlink(root / "victim.txt", root / "suite" / "data" / "OFT.ini");
    assignment(layers(), air("[OFT]\r\nx1=300\r\ny1=50\r\n"));
    EXPECT_EQ(runThermal(), 0) << protocol();
    EXPECT_EQ(platform::readFileBytes(root / "victim.txt"), "precious");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(root / "suite" / "data" / "OFT.ini")));
}

// The README's main job without a display: the installed example is calculated, its picture
// written and its Uf printed within the reference tolerance.
TEST_F(ChainRun, MainJobCalculatesTheWoodExample) {
    const fs::path example = root / "suite" / "Beispiele" / "1_Beispiele_Tarnix" / "10077_2_Validierung" / "10077_D4_Holz.f2d";
    const fs::path picture = root / "d4.bmp";
    const fs::path out = root / "out.txt";
    const platform::ProcessRun r = platform::runProcessAndWait(
        "sh", {"-c", "\"$0\" \"$1\" \"$2\" > \"$3\"", (root / "suite" / "tarnix_beispiel").string(), example.string(),
               picture.string(), out.string()},
        {}, 5 * 60 * 1000);
    ASSERT_EQ(r.exitCode, 0) << r.error;
    const std::string bmp = platform::readFileBytes(picture);
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    const std::string text = platform::readFileBytes(out);
    const std::size_t at = text.find("Uf = ");
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_NEAR(std::atof(text.c_str() + at + 5), 1.36, 0.01) << text;
    // the profile is the program's own, in the user's config folder
    EXPECT_EQ(entries(root / "config"), (std::set<std::string>{"tarnix"}));
    EXPECT_TRUE(fs::is_regular_file(root / "config" / "tarnix" / "tarnix2.ini"));
}

} // namespace
