// The program solvanq as a user starts it: copied into a scratch installation with the module
// and database stand-ins, run on the offscreen platform, ended by SIGTERM as a session ends it.
#include "qt_shell_test.h"

#include "shell/reg_manager.h"

#include "platform/file_lock.h"
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>

// POSIX leaves this declaration to the program; it hands the children the variables set here,
// QT_QPA_PLATFORM among them.
extern char** environ;

namespace {

// A fixed second long past, so a copy that keeps its times can be told from one stamped with the
// present.
constexpr long kToolTime = 1300000000;

// Fixture that lays out an installation in the scratch folder, starts real processes from it and
// watches them through the trace file, the registry and their error output. A process stays in
// running until waitFor() has collected it, and TearDown ends the rest.
class ProgramTest : public shelltest::ShellEnvTest {
protected:
    void SetUp() override {
        ShellEnvTest::SetUp();
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        fs::copy_file(SOLVANQ_PROGRAM, prog() / "solvanq");
        fs::create_directories(prog() / "Localization");
        fs::copy_file(fs::path(TEST_DATA_DIR) / "Mainframe.lng", prog() / "Localization" / "Mainframe.lng");
        fs::copy_file(fs::path(TEST_DATA_DIR) / "advertisement.lng",
                      prog() / "Localization" / "advertisement.lng");
        writeFile(prog() / "textcontrol" / "tx4ole12.ocx", "control");
        writeFile(prog() / "TarnixAuto" / "TarnixAuto", "#!/bin/sh\n", fs::perms(0755));
        writeFile(prog() / "TarnixAuto" / "data" / "layers.ini", "[LAYERS]\r\n", fs::perms(0640));
        for (const char* f : {"TarnixAuto/TarnixAuto", "TarnixAuto/data/layers.ini"}) {
            // Element 0 is the access time, element 1 the modification time; the 250 nanoseconds
            // show later whether a copy keeps more than whole seconds.
            const timespec t[2] = {{kToolTime, 0}, {kToolTime, 250}};
            ::utimensat(AT_FDCWD, (prog() / f).c_str(), t, 0);
        }
        writeFile(prog() / "Templates" / "lang_2" / "FVAusDeckblatt.rtf", "{\\rtf1 cover}", fs::perms(0600));
        installDatabases();
        apptools::CRegManager(apptools::HKEY::CurrentUser).setLanguage(2);
    }
    void TearDown() override {
        // Killed children are also waited for, so none is left as a zombie or still writing when
        // the base class takes over.
        for (pid_t pid : running) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        ShellEnvTest::TearDown();
    }

    pid_t launch(std::vector<std::string> args, const fs::path& errors) {
        args.insert(args.begin(), (prog() / "solvanq").string());
        std::vector<char*> argv;
        // argv points into the strings of args, so args must not change from here until the spawn;
        // the list has to end with a null pointer.
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        // Descriptor 2 of the child goes to the given file, emptied first, where the messages of
        // the offscreen run can be read.
        posix_spawn_file_actions_addopen(&files, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = -1;
        EXPECT_EQ(posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&files);
        running.push_back(pid);
        return pid;
    }
    // Exit status once the process ended within the time, -1 otherwise.
    int waitFor(pid_t pid, std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            // WNOHANG returns at once, so the loop can watch its limit. An ended child leaves the
            // list, because its number may be used again and TearDown must not signal a stranger.
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                std::erase(running, pid);
                // A death by signal is given as 128 plus its number, as shells do: SIGKILL, 9,
                // gives 137.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }
    std::size_t count(const std::string& line) const {
        const auto all = trace();
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), line));
    }
    bool waitForLine(const std::string& line, std::size_t times) const {
        // 1500 steps of 20 ms give about 30 seconds. The count is a minimum, since the trace of
        // one test runs on over several processes.
        for (int i = 0; i < 1500; ++i) {
            if (count(line) >= times) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    std::string placement() const {
        // A missing value becomes an empty string, which stands for no placement saved yet.
        return platform::RegistryStore()
            .getString(std::string(apptools::kProductKey) + "\\DesktopSettings", "Mainframe")
            .value_or("");
    }

    std::vector<pid_t> running;
};

TEST_F(ProgramTest, ShellRunsOnceAndHostsTheChosenModules) {
    const pid_t first = launch({"/dc:a", "/dc:w"}, root / "first.err");
    // The arguments are handled in order, so the line for module 5 says that module 2 has been
    // through as well.
    ASSERT_TRUE(waitForLine("show 5 1", 1)) << readFile(root / "first.err");

    // a second copy started meanwhile tells the user and ends at once
    const pid_t second = launch({"/dc:p"}, root / "second.err");
    EXPECT_EQ(waitFor(second, std::chrono::seconds(20)), 0);
    // Offscreen the box goes to standard error; it is in English because SetUp chose language 2.
    EXPECT_NE(readFile(root / "second.err").find("FENOLUX is already running."), std::string::npos)
        << readFile(root / "second.err");
    EXPECT_EQ(count("Init_ProfworkLocalization"), 1u) << "the second copy made no start-up";
    EXPECT_EQ(placement(), "") << "nothing written before the close";

    ::kill(first, SIGTERM);
    // 0 and not 143: a running shell answers SIGTERM by closing properly, which the release lines
    // and the saved placement below confirm.
    ASSERT_EQ(waitFor(first, std::chrono::seconds(20)), 0) << readFile(root / "first.err");

    const auto calls = trace();
    ASSERT_GE(calls.size(), 20u);
    EXPECT_EQ(calls[0], "Init_ProfworkLocalization");
    EXPECT_EQ(calls[1], "Init_ProfworkEditLocalization");
    EXPECT_EQ(calls[2].rfind("createServer kind=2 ", 0), 0u);
    EXPECT_NE(calls[2].find("solvanq_user.mdb login=given password=given"), std::string::npos);
    EXPECT_EQ(calls[3].rfind("ar_loadDatabase ", 0), 0u);
    EXPECT_EQ(calls[4].rfind("InitializeAdvert Mainframe pnlTX ", 0), 0u);
    // Some of the first five lines carry arguments and were compared in part; the remaining 17
    // must match exactly, the shutdown included.
    const std::vector<std::string> rest(calls.begin() + 5, calls.end());
    EXPECT_EQ(rest, (std::vector<std::string>{
                        "create 2", "setParent 2 pnlContainer",
                        "mergeMenu 2 2 &Ausschreibung (Neues Leistungsverzeichnis|Exportieren...)",
                        "arrange 2 162 172 5", "show 2 1", "create 5", "setParent 5 pnlContainer", "show 2 0",
                        "unmergeMenu 2", "mergeMenu 5 5 &Wall connection (Choose connection...|Print detail)",
                        "arrange 5 162 172 5", "show 5 1", "Free_ProfworkLocalization",
                        "Free_ProfworkEditLocalization", "release 2", "release 5", "layer destroyed"}))
        << "module 2 hidden and unmerged, module 5 shown and merged with its translated menu, each released "
           "once";
    EXPECT_EQ(readFile(traceFile()).find("qzmtalven"), std::string::npos) << "the password is never logged";

    const std::string pos = placement();
    std::vector<std::string> fields;
    shellutil::SplitAtSeparator(pos, ",", fields);
    ASSERT_EQ(fields.size(), 6u) << pos;
    EXPECT_EQ(fields[2], "1024");
    EXPECT_EQ(fields[4], "1") << "saved while the window was shown";
}

TEST_F(ProgramTest, CrashedCopyDoesNotBlockAndDataIsCopiedOnce) {
    const fs::path tool = userDir() / "TarnixAuto" / "TarnixAuto",
                   ini = userDir() / "TarnixAuto" / "data" / "layers.ini";
    const fs::path cover = userDir() / "Templates" / "lang_2" / "FVAusDeckblatt.rtf",
                   db = userDir() / "solvanq_user.mdb";

    const pid_t first = launch({}, root / "first.err");
    ASSERT_TRUE(waitForLine("Init_ProfworkEditLocalization", 1)) << readFile(root / "first.err");
    // The awaited line is just the second of five, so up to 500 times 20 ms, 10 seconds, are given
    // to the other three before the copies are checked.
    for (int i = 0; i < 500 && trace().size() < 5; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(trace().size(), 5u) << "start-up done";

    // 07777 cuts the file type off st_mode and leaves the permission and special bits.
    EXPECT_EQ(statOf(tool).st_mode & 07777, 0755u);
    EXPECT_EQ(statOf(ini).st_mode & 07777, 0640u);
    EXPECT_EQ(statOf(cover).st_mode & 07777, 0600u);
    for (const fs::path& p : {tool, ini}) {
        EXPECT_EQ(statOf(p).st_mtim.tv_sec, kToolTime) << p;
        EXPECT_EQ(statOf(p).st_mtim.tv_nsec, 250) << p;
    }
    EXPECT_EQ(statOf(db).st_mtim.tv_sec, statOf(databaseDir() / "solvanq_user.mdb").st_mtim.tv_sec);
    // Inode numbers tell the files apart: one deleted and made anew would normally get another
    // number, even with equal contents and times.
    const ino_t inodes[] = {statOf(tool).st_ino, statOf(ini).st_ino, statOf(cover).st_ino, statOf(db).st_ino};

    ::kill(first, SIGKILL); // a crash: no clean-up runs
    EXPECT_EQ(waitFor(first, std::chrono::seconds(20)), 128 + SIGKILL);

    const pid_t next = launch({"/dc:w"}, root / "next.err");
    ASSERT_TRUE(waitForLine("show 5 1", 1)) << "the next copy starts: " << readFile(root / "next.err");
    // The trace outlives the crash, so both starts are counted.
    EXPECT_EQ(count("Init_ProfworkLocalization"), 2u);
    ::kill(next, SIGTERM);
    EXPECT_EQ(waitFor(next, std::chrono::seconds(20)), 0);

    const ino_t after[] = {statOf(tool).st_ino, statOf(ini).st_ino, statOf(cover).st_ino, statOf(db).st_ino};
    EXPECT_TRUE(std::equal(std::begin(inodes), std::end(inodes), std::begin(after)))
        << "the second start copied nothing again";
    // The first copy hosted no module and was killed, so the one release is the second's.
    EXPECT_EQ(count("release 5"), 1u);
}

// A damaged line of the registry file costs that line only: the start goes on with the other
// settings and says so once. A start that cannot set up the user data ends with a non-zero code.
TEST_F(ProgramTest, RegistryDamageAndAFailedStart) {
    {
        std::string text = readFile(registryFile());
        // The damage goes in behind the first line, so the opening line stays whole and the
        // settings after the insertion are untouched.
        text.insert(text.find('\n') + 1, "K broken%Z\nV sz :x y\nnonsense\n");
        writeFile(registryFile(), text);
    }
    const pid_t damaged = launch({"/dc:w"}, root / "damaged.err");
    ASSERT_TRUE(waitForLine("show 5 1", 1)) << readFile(root / "damaged.err");
    ::kill(damaged, SIGTERM);
    EXPECT_EQ(waitFor(damaged, std::chrono::seconds(20)), 0) << readFile(root / "damaged.err");
    const std::string err = readFile(root / "damaged.err");
    // This word belongs to the failed set-up of the user data, tested below, and must be absent
    // here.
    EXPECT_EQ(err.find("Benutzerdaten"), std::string::npos) << err;
    const auto first = err.find("beschädigte Zeile");
    ASSERT_NE(first, std::string::npos) << err;
    EXPECT_EQ(err.find("beschädigte Zeile", first + 1), std::string::npos) << "one message";
    EXPECT_EQ(apptools::CRegManager(apptools::HKEY::CurrentUser).getLanguage(), 2) << "the rest is kept";

    // not a registry file of ours: nothing can be stored, the user data cannot be set up
    writeFile(registryFile(), "something else\n");
    const pid_t failed = launch({}, root / "failed.err");
    // it ends by itself
    EXPECT_EQ(waitFor(failed, std::chrono::seconds(20)), 1) << readFile(root / "failed.err");
    EXPECT_NE(readFile(root / "failed.err").find("Benutzerdaten"), std::string::npos)
        << readFile(root / "failed.err");
    // A file that is not recognised must be left exactly as it was, not replaced by a new
    // registry.
    EXPECT_EQ(readFile(registryFile()), "something else\n");
}

// A start that takes long (here: another program holds the registry's lock) handles no events;
// SIGTERM still ends it at once, before anything is set up.
TEST_F(ProgramTest, SigtermEndsALongStart) {
    // Optional, so that the lock can be dropped before the test ends; it is taken before the
    // launch, so the child runs into it.
    std::optional<platform::FileLock> held;
    held.emplace(registryFile().string() + ".lock", platform::FileLock::Mode::Exclusive);
    const pid_t starting = launch({"/dc:w"}, root / "starting.err");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // it waits for the lock now
    EXPECT_EQ(count("show 5 1"), 0u) << "still starting";
    ::kill(starting, SIGTERM);
    const int rc = waitFor(starting, std::chrono::seconds(10));
    held.reset(); // a start that did not end goes on now, and TearDown kills it
    // 128 + 15 = 143 here, against 0 for a shell that is up: the signal itself ends the process,
    // and no orderly close takes place.
    EXPECT_EQ(rc, 128 + SIGTERM) << readFile(root / "starting.err");
    EXPECT_EQ(count("show 5 1"), 0u);
}

} // namespace
