// Starting other programs: with waiting (CreateProcess and a wait for its end) and without
// (WinExec, ShellExecute).
//
// Programs are started with posix_spawn and an argument vector, never through a shell, so no
// argument is ever interpreted. The program name is Windows-style: it is resolved with
// platform::resolvePath; a name without a folder is searched in the running program's folder,
// then in PATH (not in the current folder); when "x.exe" does not exist
// but "x" does, "x" is started (the suite's programs carry no .exe on Linux). The child inherits
// the environment; standard streams are inherited too.
//
// A program started without waiting is reaped later by this process (no zombies linger past the
// next start or reapFinishedProcesses()).
#pragma once

#include <csignal>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ProcessRun {
    bool started = false; // false: the program could not be started (see error)
    int exitCode = -1;    // the program's exit code; 128 + signal number when a signal ended it
    bool timedOut = false; // the wait ran out and the program was ended (exitCode stays -1)
    std::string error;
};

// Starts `program` with `args` (not counting the program itself) in `workingFolder` (empty: the
// current one) and waits for its end.
ProcessRun runProcessAndWait(const std::string& program, const std::vector<std::string>& args,
                             const std::string& workingFolder = {});
// The same with a limit: the program runs in a process group of its own (and ends when the caller
// ends, see endWaitedGroupsOnSignals). There it stands in the background of the caller's
// terminal, so it reads nothing from it (its standard input is /dev/null) and ignores the
// terminal's stop signals (SIGTTOU, SIGTTIN): writing to a terminal set to tostop never stops it,
// and its output still goes where the caller's goes. When it is still running after `timeoutMs`
// milliseconds the whole group (the program and every process it started that stayed in the
// group) is asked to end (SIGTERM), killed two seconds later, and the program is reaped and
// reported with timedOut. Nothing it started then keeps running or keeps the caller's output
// open.
ProcessRun runProcessAndWait(const std::string& program, const std::vector<std::string>& args,
                             const std::string& workingFolder, long timeoutMs);

// For a program that waits for steps with a limit: when a signal ends it (any signal whose
// default action ends a process and that it was not started to ignore), the group of the step
// it waits for is killed first. A step in its own group no longer gets the terminal's Ctrl-C,
// and must not outlive the program that waits for it. For what no handler sees (SIGKILL), the
// step itself is tied to its caller: it gets SIGKILL when the caller ends.
void endWaitedGroupsOnSignals();

// For a program with more threads than its own (a window program: Qt starts some), called at the
// start of main before any other thread exists, after endWaitedGroupsOnSignals: the signals that
// others send to end the program are blocked in every thread and taken by one thread of their
// own, which ends the program as those handlers do, but never while an EndingSignalsDeferred
// lives on any thread. The signals of the program's own faults (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGTRAP, SIGSYS, SIGABRT, SIGPIPE, SIGXFSZ) stay with the thread that caused them, and one the
// program was started to ignore stays ignored. Programs it starts get the mask it had before.
void takeEndingSignalsInOneThread();

// While one lives, the signals that end the program wait: work that must not be cut in half
// (replacing a set of files) finishes first, and a signal that came meanwhile ends the program
// right after. Without takeEndingSignalsInOneThread it holds them on its own thread only.
class EndingSignalsDeferred {
public:
    EndingSignalsDeferred();
    ~EndingSignalsDeferred();
    EndingSignalsDeferred(const EndingSignalsDeferred&) = delete;
    EndingSignalsDeferred& operator=(const EndingSignalsDeferred&) = delete;

private:
    bool m_counted = false;
    sigset_t m_before;
};

// Starts it and returns at once. False (and `error`) when it could not be started.
bool startProcess(const std::string& program, const std::vector<std::string>& args,
                  const std::string& workingFolder = {}, std::string* error = nullptr);

// A program and its arguments taken from one Windows command line, as CreateProcess without an
// application name takes them: a quoted first word is the program; an unquoted program name may
// contain blanks (a folder like "my tools\prog.exe"), so the leading unquoted words are tried as
// the program name. Windows tries the shortest first; here the longest that names a program
// wins, so that a stray "my" file cannot take the place of "my tools\prog". The arguments
// follow the rules of splitCommandLine.
struct CommandLine {
    std::string program;
    std::vector<std::string> args;
};
CommandLine parseCommandLine(std::string_view commandLine);

// CreateProcess with a command line, then a wait for the program's end.
ProcessRun runCommandLineAndWait(std::string_view commandLine, const std::string& workingFolder = {});

// WinExec: the command line as parseCommandLine takes it. No wait.
bool winExec(std::string_view commandLine, std::string* error = nullptr);

// ShellExecute "open": an executable file is started with `parameters` (split as a command
// line); anything else, a document or a folder, is opened with the desktop's default
// application ($TARNIX_OPENER when set, else xdg-open). No wait.
bool shellExecuteOpen(const std::string& file, std::string_view parameters = {},
                      const std::string& workingFolder = {}, std::string* error = nullptr);

// ShellExecute "open" of a web address: the desktop's browser ($TARNIX_OPENER when set, else
// xdg-open) gets it. Only http and https addresses are opened, so that a changed text can never
// start a program or open a local file. No wait.
bool openWebAddress(const std::string& url, std::string* error = nullptr);

// Splits a Windows command line into words: blanks separate; double quotes group (a doubled
// quote inside quotes is a literal quote); 2n backslashes before a quote give n backslashes,
// 2n+1 give n and a literal quote; other backslashes are literal. The first word (the program)
// ends at the first blank or, when it starts with a quote, at the next quote.
std::vector<std::string> splitCommandLine(std::string_view commandLine);

// Reaps programs started without waiting that have ended.
void reapFinishedProcesses();

} // namespace platform
