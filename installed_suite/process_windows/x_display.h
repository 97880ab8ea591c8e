// The installed programs as processes of their own on a real X display (Xvfb), driven with real X
// input (xdotool) and watched through grabs of their windows, as a user sees them: a private copy
// of the installed suite, a private home, and an environment of nothing but the display and that
// home. Every wait has a deadline of its own; a program started is killed at the end, with all it
// started, whatever happened.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QWindow>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "installed_suite/private_home.h"
#include "platform/process.h"

namespace process_windows {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

inline const fs::path kSuite = INSTALLED_SUITE;

inline std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Polls `done` until it holds or `limit` has passed.
inline bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

// A private home with the XDG folders below it and a copy of the suite as it was installed; a
// program a user of this home starts has its environment on this display, and nothing else.
struct PrivateHome : installed_suite::PrivateHome {
    PrivateHome()
        : installed_suite::PrivateHome("installed_process_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name()) {
        installed_suite::CopyOfInstalledSuite(kSuite, dir / "suite");
    }
    std::vector<std::string> Environment() const { return installed_suite::PrivateHome::Environment("xcb", true); }
};

// An installed program started without waiting, in a process group of its own; killed with
// everything it started when the object goes, unless it has ended by then.
class StartedProgram {
public:
    StartedProgram(const PrivateHome& home, const fs::path& program, const std::vector<std::string>& args)
        : m_errors(home.dir / ("errors_" + std::to_string(++s_count) + ".log")) {
        std::vector<std::string> words = {"/usr/bin/env", "-i"};
        for (const std::string& e : home.Environment()) words.push_back(e);
        words.push_back(program.string());
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, m_errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const std::string cwd = program.parent_path().string();
        posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attr, 0);
        if (posix_spawn(&m_pid, argv[0], &actions, &attr, argv.data(), environ) != 0) m_pid = -1;
        posix_spawnattr_destroy(&attr);
        posix_spawn_file_actions_destroy(&actions);
    }
    ~StartedProgram() {
        if (m_pid <= 0 || m_ended) return;
        ::kill(-m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
    bool Started() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }
    // The wait status once it has ended.
    int Status() const { return m_status; }
    // Whether it ended within `limit`.
    bool WaitForEnd(std::chrono::milliseconds limit) {
        return WaitFor([this] { return Ended(); }, limit);
    }
    // A program that never started never ends (and no other child is reaped for it).
    bool Ended() {
        if (!m_ended && m_pid > 0 && ::waitpid(m_pid, &m_status, WNOHANG) == m_pid) m_ended = true;
        return m_ended;
    }
    std::string Errors() const { return ReadFile(m_errors); }

private:
    static inline int s_count = 0;
    fs::path m_errors;
    pid_t m_pid = -1;
    bool m_ended = false;
    int m_status = 0;
};

// xdotool's output (empty when it failed or hung).
inline std::string Xdotool(const PrivateHome& home, const std::vector<std::string>& args) {
    const fs::path out = home.dir / "xdotool.out";
    std::vector<std::string> words = {"-c", "exec \"$0\" \"$@\" >\"" + out.string() + "\"", XDOTOOL};
    words.insert(words.end(), args.begin(), args.end());
    const platform::ProcessRun r = platform::runProcessAndWait("/bin/sh", words, home.dir.string(), 10000);
    std::string text = r.started && !r.timedOut && r.exitCode == 0 ? ReadFile(out) : std::string();
    fs::remove(out);
    return text;
}

// A visible window on the display, with its place on the screen.
struct Window {
    WId id = 0;
    QRect geometry;
};

// The first visible window that `xdotool search --onlyvisible <what>` finds, other than `except`.
inline Window VisibleWindowBy(const PrivateHome& home, const std::vector<std::string>& what, WId except = 0) {
    std::vector<std::string> args = {"search", "--onlyvisible"};
    args.insert(args.end(), what.begin(), what.end());
    std::istringstream ids(Xdotool(home, args));
    std::string id;
    while (ids >> id && static_cast<WId>(std::stoul(id)) == except) {
    }
    if (id.empty() || static_cast<WId>(std::stoul(id)) == except) return {};
    std::map<std::string, int> g;
    std::istringstream lines(Xdotool(home, {"getwindowgeometry", "--shell", id}));
    for (std::string line; std::getline(lines, line);)
        if (const auto eq = line.find('='); eq != std::string::npos && line.substr(0, eq) != "WINDOW")
            g[line.substr(0, eq)] = std::atoi(line.c_str() + eq + 1);
    if (!g.count("WIDTH") || g["WIDTH"] <= 0) return {};
    return {static_cast<WId>(std::stoul(id)), QRect(g["X"], g["Y"], g["WIDTH"], g["HEIGHT"])};
}

// The first visible window whose name matches `name` (a regular expression), or none.
inline Window VisibleWindow(const PrivateHome& home, const std::string& name) {
    return VisibleWindowBy(home, {"--name", name});
}

// The names of the visible windows, for a message when one was not found.
inline std::string VisibleWindowNames(const PrivateHome& home) {
    std::istringstream ids(Xdotool(home, {"search", "--onlyvisible", "--name", ""}));
    std::string names;
    for (std::string id; ids >> id;) {
        std::string name = Xdotool(home, {"getwindowname", id});
        while (!name.empty() && name.back() == '\n') name.pop_back();
        names += "\"" + name + "\" ";
    }
    return "visible windows: " + names;
}

inline Window WaitForWindow(const PrivateHome& home, const std::string& name, std::chrono::milliseconds limit = 20s) {
    Window w;
    WaitFor([&] { return (w = VisibleWindow(home, name)).id != 0; }, limit);
    return w;
}

inline QImage Grab(const Window& w) {
    QCoreApplication::processEvents();
    return QGuiApplication::primaryScreen()->grabWindow(w.id).toImage().convertToFormat(QImage::Format_RGB32);
}

// The window's picture once it has settled: two grabs in a row alike (and, where asked, unlike `other`).
inline QImage SettledGrab(const Window& w, const QImage* other = nullptr, std::chrono::milliseconds limit = 10s) {
    QImage last = Grab(w);
    WaitFor([&] {
        std::this_thread::sleep_for(150ms);
        QImage now = Grab(w);
        const bool settled = now == last && (!other || now != *other);
        last = std::move(now);
        return settled;
    }, limit);
    return last;
}

// A click of the left button at `at` in the window, with the pointer taken off the window after it
// so that no hover look stays.
inline void Click(const PrivateHome& home, const Window& w, QPoint at) {
    const QPoint p = w.geometry.topLeft() + at;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    Xdotool(home, {"mousemove", "--sync", std::to_string(p.x()), std::to_string(p.y()), "click", "1"});
    Xdotool(home, {"mousemove", "--sync", std::to_string(screen.right()), std::to_string(screen.bottom())});
}

// Keys typed into the window, which gets the keyboard focus first (there is no window manager).
inline void Keys(const PrivateHome& home, const Window& w, const std::vector<std::string>& keys) {
    std::vector<std::string> args = {"windowfocus", "--sync", std::to_string(w.id), "key", "--delay", "150"};
    args.insert(args.end(), keys.begin(), keys.end());
    Xdotool(home, args);
}

} // namespace process_windows
