#include "platform/process.h"

#include "platform/numbers.h"

#include "scratch_folder.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace platform;
namespace fs = std::filesystem;

namespace {
class Process : public ScratchFolderTest {
protected:
    // Waits for a file a detached program writes (bounded; the program normally needs milliseconds).
    bool waitForFile(const fs::path& p) {
        for (int i = 0; i < 500 && !fs::exists(p); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return fs::exists(p);
    }
    // What a pipe gives until its writers have closed it, or until it stays silent for quietMs.
    static std::string readUntilClosed(int fd, int quietMs) {
        pollfd p{fd, POLLIN, 0};
        std::string got;
        char c;
        while (::poll(&p, 1, quietMs) == 1 && ::read(fd, &c, 1) == 1) got += c;
        return got;
    }
    void script(const fs::path& p, const std::string& body) {
        writeFile(p, "#!/bin/sh\n" + body + "\n");
        fs::permissions(p, fs::perms::owner_all);
    }
};
} // namespace

TEST(CommandLine, SplitsAsTheWindowsRuntime) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    } cases[] = {
        {"prog a b", {"prog", "a", "b"}},
        {"  prog   a\tb  ", {"prog", "a", "b"}},
        {"\"C:\\Program Files\\x.exe\" -f", {"C:\\Program Files\\x.exe", "-f"}},
        {"prog \"a b\" c", {"prog", "a b", "c"}},
        {"prog a\\b", {"prog", "a\\b"}},
        {"prog a\\\"b", {"prog", "a\"b"}},
        {"prog a\\\\\\\"b", {"prog", "a\\\"b"}},
        {"prog a\\\\\"b c\"", {"prog", "a\\b c"}},
        {"prog \"a\"\"b\"", {"prog", "a\"b"}},
        {"prog \"\"", {"prog", ""}},
        {"prog \"open", {"prog", "open"}},
        {"c:\\dir\\prog.exe x", {"c:\\dir\\prog.exe", "x"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitCommandLine(c.line), c.words) << c.line;
}

TEST_F(Process, RunAndWaitPassesArgumentsUntouched) {
    const fs::path out = dir / "args.txt";
    const ProcessRun run = runProcessAndWait(
        "sh", {"-c", "printf '%s|' \"$@\" > \"$0\"; exit 7", out.string(), "a b", "c\"d", "$HOME", "*", ";ls"});
    ASSERT_TRUE(run.started) << run.error;
    EXPECT_EQ(run.exitCode, 7);
    EXPECT_EQ(readFileBytes(out), "a b|c\"d|$HOME|*|;ls|");

    const ProcessRun killed = runProcessAndWait("sh", {"-c", "kill -9 $$"});
    EXPECT_EQ(killed.exitCode, 128 + 9);
}

TEST_F(Process, BoundedWaitEndsAProgramThatDoesNotEnd) {
    const ProcessRun quick = runProcessAndWait("sh", {"-c", "exit 3"}, {}, 10000);
    EXPECT_TRUE(quick.started);
    EXPECT_FALSE(quick.timedOut);
    EXPECT_EQ(quick.exitCode, 3);

    // One that ignores SIGTERM is killed after the grace time; either way it is reaped.
    const ProcessRun stuck = runProcessAndWait("sh", {"-c", "trap '' TERM; while :; do sleep 1; done"}, {}, 200);
    EXPECT_TRUE(stuck.started);
    EXPECT_TRUE(stuck.timedOut);
    EXPECT_EQ(stuck.exitCode, -1);
    EXPECT_FALSE(stuck.error.empty());
}

// A program waited for with a limit stands in the background of the caller's terminal: it reads
// none of the caller's input, and the terminal's stop signals for background output and input do
// not stop it (a stopped one would wait for the limit).
TEST_F(Process, BoundedWaitKeepsTheProgramOffTheCallersTerminal) {
    int in[2];
    ASSERT_EQ(::pipe(in), 0);
    ASSERT_EQ(::write(in[1], "typed\n", 6), 6); // kept open: a reader would wait for more
    const int saved = ::dup(STDIN_FILENO);
    ::dup2(in[0], STDIN_FILENO);
    const fs::path out = dir / "read.txt";
    const ProcessRun reader = runProcessAndWait("sh", {"-c", "cat > \"$0\"", out.string()}, {}, 5000);
    ::dup2(saved, STDIN_FILENO);
    for (const int fd : {saved, in[0], in[1]})
        ::close(fd);
    EXPECT_FALSE(reader.timedOut);
    EXPECT_EQ(reader.exitCode, 0);
    EXPECT_EQ(readFileBytes(out), "");

    const ProcessRun stopped =
        runProcessAndWait("sh", {"-c", "kill -TTOU $$; kill -TTIN $$; exit 4"}, {}, 5000);
    EXPECT_FALSE(stopped.timedOut);
    EXPECT_EQ(stopped.exitCode, 4);
}

// What the program started ends with it at the limit: nothing lives on holding the caller's
// output open (a caller reading it would wait for the stray child).
TEST_F(Process, BoundedWaitEndsWhatTheProgramStarted) {
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const std::string fd = std::to_string(out[1]);
    const ProcessRun run = runProcessAndWait(
        "sh", {"-c", "trap '' TERM; sh -c 'trap \"\" TERM; sleep 300' >&" + fd + " & sleep 300"}, {}, 300);
    ::close(out[1]);
    EXPECT_TRUE(run.timedOut);
    pollfd p{out[0], POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 20000), 1) << "a child of the program still holds the output";
    char c;
    EXPECT_EQ(::read(out[0], &c, 1), 0);
    ::close(out[0]);
}

// A caller ended by a signal while it waits takes the waited-for program with it: by its handler
// for the signals it can catch (the whole group), by the step's parent-death signal for SIGKILL.
TEST_F(Process, AWaitedGroupEndsWithItsCaller) {
    for (const int sig : {SIGTERM, SIGUSR1, SIGALRM, SIGPIPE, SIGKILL}) {
        SCOPED_TRACE(sig);
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        const pid_t caller = ::fork();
        ASSERT_GE(caller, 0);
        if (caller == 0) {
            endWaitedGroupsOnSignals();
            const std::string fd = std::to_string(out[1]);
            runProcessAndWait("sh", {"-c", "echo started >&" + fd + "; exec sleep 300 >&" + fd}, {}, 600000);
            ::_exit(0);
        }
        ::close(out[1]);
        char c;
        ASSERT_EQ(::read(out[0], &c, 1), 1); // the step runs
        ::kill(caller, sig);
        int status = 0;
        ASSERT_EQ(::waitpid(caller, &status, 0), caller);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig);
        EXPECT_EQ(readUntilClosed(out[0], 20000), "tarted\n") << "the step's output closed";
        pollfd p{out[0], POLLIN, 0};
        ASSERT_EQ(::poll(&p, 1, 0), 1) << "the step still runs";
        EXPECT_EQ(::read(out[0], &c, 1), 0);
        ::close(out[0]);
    }
}

// With the ending signals taken by one thread, a signal to a program of several threads waits
// for the work that holds it off (here in the main thread, while another thread, started later
// as Qt starts its own, would have taken it), then ends the program with that signal. Programs
// started meanwhile get the signals as the program had them before.
TEST_F(Process, OneThreadTakesTheEndingSignalsOfEveryThread) {
    const auto blocked = [](const std::string& status) {
        const std::size_t at = status.find("SigBlk:");
        return at == std::string::npos ? std::string() : status.substr(at, status.find('\n', at) - at);
    };
    const std::string ours = blocked(readFileBytes("/proc/self/status"));
    ASSERT_FALSE(ours.empty());
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t caller = ::fork();
    ASSERT_GE(caller, 0);
    if (caller == 0) {
        endWaitedGroupsOnSignals();
        takeEndingSignalsInOneThread();
        std::thread([] {
            for (;;) ::pause();
        }).detach();
        const std::string status = "cat /proc/self/status > ";
        runProcessAndWait("sh", {"-c", status + "'" + (dir / "waited.txt").string() + "'"}, {}, 10000);
        startProcess("sh", {"-c", status + "'" + (dir / "started.txt").string() + "'"});
        {
            const EndingSignalsDeferred held;
            [[maybe_unused]] ssize_t n = ::write(out[1], "a", 1);
            ::kill(::getpid(), SIGTERM);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            n = ::write(out[1], "b", 1);
        }
        std::this_thread::sleep_for(std::chrono::seconds(20)); // the signal ends it meanwhile
        [[maybe_unused]] ssize_t n = ::write(out[1], "c", 1);
        ::_exit(0);
    }
    ::close(out[1]);
    const std::string written = readUntilClosed(out[0], 30000);
    ::close(out[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(caller, &status, 0), caller);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    EXPECT_EQ(written, "ab") << "the held work is done, and nothing after it";
    ASSERT_TRUE(waitForFile(dir / "started.txt"));
    for (const char* name : {"waited.txt", "started.txt"}) {
        std::string text;
        for (int i = 0; i < 500 && (text = blocked(readFileBytes(dir / name))).empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(text, ours) << name;
    }
}

TEST_F(Process, ProgramsAndFoldersAreFoundTheWindowsWay) {
    fs::create_directories(dir / "Bin");
    script(dir / "Bin" / "tool", "pwd > \"$1\"");
    fs::create_directories(dir / "work");
    const ProcessRun run = runProcessAndWait(dir.string() + "\\bin\\TOOL.EXE", {(dir / "pwd.txt").string()},
                                             dir.string() + "\\WORK");
    ASSERT_TRUE(run.started) << run.error;
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(readFileBytes(dir / "pwd.txt"), (dir / "work").string() + "\n");

    const ProcessRun missing = runProcessAndWait((dir / "nothing").string(), {});
    EXPECT_FALSE(missing.started);
    EXPECT_NE(missing.error.find("not found"), std::string::npos);
    std::ofstream(dir / "plain.txt") << "not a program";
    EXPECT_FALSE(runProcessAndWait((dir / "plain.txt").string(), {}).started);
}

TEST_F(Process, CommandLinesFindProgramsWithBlanksInTheirFolder) {
    fs::create_directories(dir / "my tools");
    script(dir / "my tools" / "prog", "printf '%s|' \"$@\" > \"$1\"");
    script(dir / "my", "exit 9"); // must not take the place of "my tools/prog"
    const std::string out = (dir / "out.txt").string();
    // as the launcher builds it: folder and program unquoted, each argument quoted, a final blank
    const std::string line = dir.string() + "\\my tools\\prog.exe \"" + out + "\" \"/auto\" ";
    const CommandLine cl = parseCommandLine(line);
    EXPECT_EQ(cl.program, dir.string() + "\\my tools\\prog.exe");
    EXPECT_EQ(cl.args, (std::vector<std::string>{out, "/auto"}));
    const ProcessRun run = runCommandLineAndWait(line);
    ASSERT_TRUE(run.started) << run.error;
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(readFileBytes(out), out + "|/auto|");

    EXPECT_EQ(parseCommandLine("  \"a b\" c").program, "a b");
    EXPECT_EQ(parseCommandLine("nothing here at all").program, "nothing");
    EXPECT_EQ(parseCommandLine("nothing here at all").args, (std::vector<std::string>{"here", "at", "all"}));
    EXPECT_FALSE(runCommandLineAndWait("   ").started);
}

TEST_F(Process, StartWithoutWaiting) {
    const fs::path marker = dir / "started.txt";
    ASSERT_TRUE(startProcess("sh", {"-c", "echo done > \"$0\"", marker.string()}));
    EXPECT_TRUE(waitForFile(marker));

    script(dir / "w.sh", "echo \"$1\" > \"$2\"");
    const fs::path winMarker = dir / "winexec.txt";
    ASSERT_TRUE(winExec(formatC("\"%s\" \"two words\" %s", (dir / "w.sh").c_str(), winMarker.c_str())));
    ASSERT_TRUE(waitForFile(winMarker));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(readFileBytes(winMarker), "two words\n");

    std::string error;
    EXPECT_FALSE(winExec("", &error));
    EXPECT_FALSE(startProcess((dir / "none").string(), {}, {}, &error));
    EXPECT_FALSE(error.empty());
    reapFinishedProcesses();
}

TEST_F(Process, ShellOpenUsesTheDesktopOpenerForDocuments) {
    const fs::path opened = dir / "opened.txt";
    script(dir / "opener", "echo \"$1\" > " + opened.string());
    ::setenv("TARNIX_OPENER", (dir / "opener").string().c_str(), 1);
    std::ofstream(dir / "Report.docx") << "x";
    EXPECT_TRUE(shellExecuteOpen(dir.string() + "\\report.DOCX"));
    EXPECT_TRUE(waitForFile(opened));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(readFileBytes(opened), (dir / "Report.docx").string() + "\n");

    // a relative name reaches the opener as an absolute one
    fs::remove(opened);
    const fs::path cwd = fs::current_path();
    fs::current_path(dir);
    std::ofstream("-rf") << "x";
    EXPECT_TRUE(shellExecuteOpen("-rf"));
    fs::current_path(cwd);
    EXPECT_TRUE(waitForFile(opened));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(readFileBytes(opened), (dir / "-rf").string() + "\n");
    EXPECT_FALSE(shellExecuteOpen((dir / "missing.docx").string()));
    ::unsetenv("TARNIX_OPENER");

    const fs::path ran = dir / "ran.txt";
    script(dir / "prog", "echo \"$1\" > \"$2\"");
    EXPECT_TRUE(shellExecuteOpen((dir / "prog").string(), "\"a b\" " + ran.string()));
    EXPECT_TRUE(waitForFile(ran));
}
