#include "platform/process.h"

#include "platform/winpath.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace platform {
namespace {

std::mutex g_detachedMutex;
std::vector<pid_t> g_detached;
// The group of the program waited for with a limit now (0: none), for the signal handler.
std::atomic<pid_t> g_waitedGroup{0};
static_assert(std::atomic<pid_t>::is_always_lock_free);

// The signals whose default action ends the caller (every one but SIGKILL and SIGSTOP can be
// caught; those two are covered by the step's parent-death signal).
std::vector<int> endingSignals() {
    std::vector<int> sigs = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,  SIGFPE,
                             SIGUSR1, SIGSEGV, SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ,
                             SIGVTALRM, SIGPROF, SIGIO, SIGSYS};
#ifdef SIGSTKFLT
    sigs.push_back(SIGSTKFLT);
#endif
#ifdef SIGPWR
    sigs.push_back(SIGPWR);
#endif
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) sigs.push_back(sig);
    return sigs;
}

sigset_t endingSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int sig : endingSignals()) sigaddset(&set, sig);
    return set;
}

void endWaitedGroup(int sig) {
    const pid_t group = g_waitedGroup.load();
    if (group > 0) ::kill(-group, SIGKILL);
    ::signal(sig, SIG_DFL);
    ::raise(sig); // delivered with the default action once the handler returns
}

// The one thread that takes the ending signals (takeEndingSignalsInOneThread): whether it runs,
// the mask the program had before, for the programs it starts, and the work that holds it off.
std::atomic<bool> g_signalThread{false};
sigset_t g_maskBefore;
std::mutex g_holdMutex;
std::condition_variable g_holdEnded;
int g_holds = 0;
// Held from the start of a waited program until its group is noted, so that the signal thread
// never misses a group it should end.
std::mutex g_groupMutex;

// The mask a program started now gets: the one of the caller, or the program's own from before
// the signal thread took the ending signals.
const sigset_t& maskForChild(const sigset_t& callerMask) { return g_signalThread ? g_maskBefore : callerMask; }

void takeSignals(sigset_t taken) {
    for (;;) {
        int sig = 0;
        if (::sigwait(&taken, &sig) != 0) continue;
        std::unique_lock hold(g_holdMutex);
        g_holdEnded.wait(hold, [] { return g_holds == 0; }); // held on: no new work begins now
        const std::lock_guard groups(g_groupMutex);
        const pid_t group = g_waitedGroup.load();
        if (group > 0) ::kill(-group, SIGKILL);
        ::signal(sig, SIG_DFL);
        sigset_t one;
        sigemptyset(&one);
        sigaddset(&one, sig);
        ::pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
        ::raise(sig);
    }
}

bool isExecutableFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

bool endsWithExe(std::string_view name) {
    return name.size() > 4 && fileNamesEqualNoCase(name.substr(name.size() - 4), ".exe");
}

// The file to start for a Windows-style program name; "" when there is none.
std::string findProgram(const std::string& program) {
    auto candidate = [](const std::string& path) -> std::string {
        const std::string p = resolvePath(path);
        if (isExecutableFile(p)) return p;
        if (endsWithExe(path)) {
            const std::string bare = resolvePath(path.substr(0, path.size() - 4));
            if (isExecutableFile(bare)) return bare;
        }
        return {};
    };
    if (!isBareFileName(program)) return candidate(program);
    // as CreateProcess: the folder of the running program first
    if (std::string found = candidate(programFolder() + program); !found.empty()) return found;
    const char* pathEnv = std::getenv("PATH");
    const std::string dirs = pathEnv ? pathEnv : "/usr/bin:/bin";
    std::size_t pos = 0;
    while (pos <= dirs.size()) {
        std::size_t end = dirs.find(':', pos);
        if (end == std::string::npos) end = dirs.size();
        const std::string dir = end > pos ? dirs.substr(pos, end - pos) : ".";
        if (std::string found = candidate(dir + "/" + program); !found.empty()) return found;
        pos = end + 1;
    }
    return {};
}

// fork and exec for a program in a group of its own with the parent-death signal set, which
// posix_spawn cannot set. Between fork and exec the child calls only async-signal-safe functions;
// a failed exec reports its errno through a pipe that the exec closes.
bool spawnTied(const std::string& path, std::vector<char*>& argv, const std::string& dir, pid_t& pid,
               std::string& error, const std::string& program, const sigset_t* childMask) {
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        error = "cannot start " + program + ": " + std::strerror(errno);
        return false;
    }
    const pid_t parent = ::getpid();
    pid = ::fork();
    if (pid < 0) {
        error = "cannot start " + program + ": " + std::strerror(errno);
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (pid == 0) {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        int err = 0;
        // the caller may have ended before the signal was set: then nothing would send it
        if (::getppid() != parent) ::_exit(127);
        if (!dir.empty() && ::chdir(dir.c_str()) != 0) err = errno;
        // In a group of its own the program is in a terminal's background: its output must never
        // stop it (a terminal set to tostop sends SIGTTOU), nor a read of the terminal.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGTTOU, &ignore, nullptr);
        ::sigaction(SIGTTIN, &ignore, nullptr);
        if (const int null = ::open("/dev/null", O_RDONLY); null >= 0) {
            ::dup2(null, STDIN_FILENO);
            if (null != STDIN_FILENO) ::close(null);
        }
        if (err == 0) {
            if (childMask) ::sigprocmask(SIG_SETMASK, childMask, nullptr);
            ::execve(path.c_str(), argv.data(), environ);
            err = errno;
        }
        [[maybe_unused]] const ssize_t n = ::write(report[1], &err, sizeof err);
        ::_exit(127);
    }
    ::setpgid(pid, pid); // as the child does, so that the group exists whichever runs first
    ::close(report[1]);
    int err = 0;
    ssize_t n;
    while ((n = ::read(report[0], &err, sizeof err)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    if (n == sizeof err) {
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        error = "cannot start " + program + ": " + std::strerror(err);
        return false;
    }
    return true;
}

// ownGroup: the program leads a process group of its own, starts with the signal mask
// `childMask` (the caller blocks the signals that end a waited group while it starts one) and is
// tied to the caller's life: it gets SIGKILL when the caller ends in a way no handler sees.
bool spawn(const std::string& program, const std::vector<std::string>& args, const std::string& workingFolder,
           pid_t& pid, std::string& error, bool ownGroup = false, const sigset_t* childMask = nullptr) {
    const std::string path = findProgram(program);
    if (path.empty()) {
        error = "cannot start " + program + ": program not found";
        return false;
    }
    std::vector<std::string> words;
    words.reserve(args.size() + 1);
    words.push_back(path);
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const std::string dir = workingFolder.empty() ? std::string() : resolvePath(workingFolder);
    if (ownGroup) return spawnTied(path, argv, dir, pid, error, program, childMask);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    if (g_signalThread) {
        posix_spawnattr_setsigmask(&attr, &g_maskBefore);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
    }
    const int rc = ::posix_spawn(&pid, path.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        error = "cannot start " + program + ": " + std::strerror(rc);
        return false;
    }
    return true;
}

} // namespace

ProcessRun runProcessAndWait(const std::string& program, const std::vector<std::string>& args,
                             const std::string& workingFolder) {
    ProcessRun run;
    pid_t pid = 0;
    if (!spawn(program, args, workingFolder, pid, run.error)) return run;
    run.started = true;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            run.error = std::string("cannot wait for ") + program + ": " + std::strerror(errno);
            return run;
        }
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    return run;
}

ProcessRun runProcessAndWait(const std::string& program, const std::vector<std::string>& args,
                             const std::string& workingFolder, long timeoutMs) {
    ProcessRun run;
    pid_t pid = 0;
    // A signal that ends the caller between the start and the note of the group would leave the
    // group running: those signals wait until the group is noted.
    const sigset_t ending = endingSignalSet();
    sigset_t before;
    ::pthread_sigmask(SIG_BLOCK, &ending, &before);
    std::unique_lock groups(g_groupMutex);
    const bool started = spawn(program, args, workingFolder, pid, run.error, true, &maskForChild(before));
    if (started) g_waitedGroup = pid;
    groups.unlock();
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (!started) return run;
    run.started = true;
    struct Forget {
        ~Forget() { g_waitedGroup = 0; }
    } forget;
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + std::chrono::milliseconds(std::max(0L, timeoutMs));
    int status = 0;
    bool termSent = false;
    auto killAt = deadline;
    for (;;) {
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) break;
        if (r < 0 && errno != EINTR) {
            run.error = std::string("cannot wait for ") + program + ": " + std::strerror(errno);
            return run;
        }
        const auto now = clock::now();
        if (!termSent && now >= deadline) {
            ::kill(-pid, SIGTERM); // the program and whatever it started
            termSent = true;
            run.timedOut = true;
            killAt = now + std::chrono::seconds(2);
        } else if (termSent && now >= killAt) {
            ::kill(-pid, SIGKILL);
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (run.timedOut) {
        ::kill(-pid, SIGKILL); // members that outlived the leader's end on SIGTERM
        run.error = program + " did not end within " + std::to_string(timeoutMs / 1000) + " s and was stopped";
        return run;
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    return run;
}

void endWaitedGroupsOnSignals() {
    struct sigaction sa {};
    sa.sa_handler = endWaitedGroup;
    sigemptyset(&sa.sa_mask);
    for (const int sig : endingSignals()) {
        struct sigaction now {};
        // a signal the caller was started to ignore (nohup) does not end it, nor its step
        if (::sigaction(sig, nullptr, &now) == 0 && now.sa_handler == SIG_DFL && !(now.sa_flags & SA_SIGINFO))
            ::sigaction(sig, &sa, nullptr);
    }
}

void takeEndingSignalsInOneThread() {
    if (g_signalThread) return;
    sigset_t taken;
    sigemptyset(&taken);
    const std::vector<int> faults = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT, SIGPIPE, SIGXFSZ};
    for (const int sig : endingSignals()) {
        struct sigaction now {};
        if (std::find(faults.begin(), faults.end(), sig) == faults.end() && ::sigaction(sig, nullptr, &now) == 0 &&
            now.sa_handler != SIG_IGN)
            sigaddset(&taken, sig);
    }
    ::pthread_sigmask(SIG_BLOCK, &taken, &g_maskBefore);
    g_signalThread = true;
    std::thread(takeSignals, taken).detach();
}

EndingSignalsDeferred::EndingSignalsDeferred() : m_counted(g_signalThread) {
    if (m_counted) {
        const std::lock_guard hold(g_holdMutex);
        ++g_holds;
        return;
    }
    const sigset_t ending = endingSignalSet();
    ::pthread_sigmask(SIG_BLOCK, &ending, &m_before);
}

EndingSignalsDeferred::~EndingSignalsDeferred() {
    if (!m_counted) {
        ::pthread_sigmask(SIG_SETMASK, &m_before, nullptr);
        return;
    }
    {
        const std::lock_guard hold(g_holdMutex);
        --g_holds;
    }
    g_holdEnded.notify_all();
}

bool startProcess(const std::string& program, const std::vector<std::string>& args, const std::string& workingFolder,
                  std::string* error) {
    reapFinishedProcesses();
    pid_t pid = 0;
    std::string err;
    if (!spawn(program, args, workingFolder, pid, err)) {
        if (error) *error = err;
        return false;
    }
    std::lock_guard lock(g_detachedMutex);
    g_detached.push_back(pid);
    return true;
}

void reapFinishedProcesses() {
    std::lock_guard lock(g_detachedMutex);
    std::erase_if(g_detached, [](pid_t pid) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

CommandLine parseCommandLine(std::string_view line) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!line.empty() && blank(line.front())) line.remove_prefix(1);
    auto argsAfter = [](std::string_view rest) {
        std::string withProgram(1, 'p');
        withProgram += rest;
        std::vector<std::string> words = splitCommandLine(withProgram);
        words.erase(words.begin());
        return words;
    };
    CommandLine cl;
    if (line.empty()) return cl;
    if (line.front() != '"') {
        // ends of the leading unquoted words, the candidates for the end of the program name
        std::vector<std::size_t> ends;
        std::size_t i = 0;
        while (i < line.size() && line[i] != '"') {
            while (i < line.size() && !blank(line[i]) && line[i] != '"') ++i;
            if (i < line.size() && line[i] == '"') break;
            ends.push_back(i);
            while (i < line.size() && blank(line[i])) ++i;
        }
        for (auto it = ends.rbegin(); it != ends.rend(); ++it) {
            const std::string candidate(line.substr(0, *it));
            if (ends.size() > 1 && findProgram(candidate).empty()) continue;
            cl.program = candidate;
            cl.args = argsAfter(line.substr(*it));
            return cl;
        }
    }
    std::vector<std::string> words = splitCommandLine(line);
    cl.program = words.front();
    words.erase(words.begin());
    cl.args = std::move(words);
    return cl;
}

ProcessRun runCommandLineAndWait(std::string_view commandLine, const std::string& workingFolder) {
    const CommandLine cl = parseCommandLine(commandLine);
    if (cl.program.empty()) return ProcessRun{false, -1, false, "empty command line"};
    return runProcessAndWait(cl.program, cl.args, workingFolder);
}

bool winExec(std::string_view commandLine, std::string* error) {
    const CommandLine cl = parseCommandLine(commandLine);
    if (cl.program.empty()) {
        if (error) *error = "empty command line";
        return false;
    }
    return startProcess(cl.program, cl.args, {}, error);
}

bool shellExecuteOpen(const std::string& file, std::string_view parameters, const std::string& workingFolder,
                      std::string* error) {
    if (!findProgram(file).empty()) return startProcess(file, splitCommandLine(parameters), workingFolder, error);
    const std::string resolved = resolvePath(file);
    struct stat st {};
    if (::stat(resolved.c_str(), &st) != 0) {
        if (error) *error = "cannot open " + file + ": " + std::strerror(errno);
        return false;
    }
    const char* opener = std::getenv("TARNIX_OPENER");
    // an absolute name, so that the opener never takes it for an option or an address
    std::error_code ec;
    const std::string absolute = fs::absolute(resolved, ec).string();
    return startProcess(opener && *opener ? opener : "xdg-open", {ec ? resolved : absolute}, workingFolder, error);
}

bool openWebAddress(const std::string& url, std::string* error) {
    std::string lower = url;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.rfind("http://", 0) != 0 && lower.rfind("https://", 0) != 0) {
        if (error) *error = "not a web address: " + url;
        return false;
    }
    const char* opener = std::getenv("TARNIX_OPENER"); // the desktop's opener, as for documents
    return startProcess(opener && *opener ? opener : "xdg-open", {url}, {}, error);
}

std::vector<std::string> splitCommandLine(std::string_view s) {
    std::vector<std::string> words;
    std::size_t i = 0;
    auto blank = [&](std::size_t k) { return s[k] == ' ' || s[k] == '\t'; };
    while (i < s.size() && blank(i)) ++i;
    if (i >= s.size()) return words;
    // the program: no escapes
    std::string first;
    if (s[i] == '"') {
        const std::size_t end = s.find('"', i + 1);
        first = std::string(s.substr(i + 1, (end == std::string_view::npos ? s.size() : end) - i - 1));
        i = end == std::string_view::npos ? s.size() : end + 1;
    }
    while (i < s.size() && !blank(i)) first += s[i++];
    words.push_back(std::move(first));

    while (true) {
        while (i < s.size() && blank(i)) ++i;
        if (i >= s.size()) break;
        std::string word;
        bool quoted = false;
        while (i < s.size() && (quoted || !blank(i))) {
            if (s[i] == '\\') {
                std::size_t n = 0;
                while (i < s.size() && s[i] == '\\') ++n, ++i;
                if (i < s.size() && s[i] == '"') {
                    word.append(n / 2, '\\');
                    if (n % 2) {
                        word += '"';
                        ++i;
                    }
                } else {
                    word.append(n, '\\');
                }
            } else if (s[i] == '"') {
                if (quoted && i + 1 < s.size() && s[i + 1] == '"') {
                    word += '"';
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                word += s[i++];
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

} // namespace platform
