// Runs a piece of a test in separate processes at the same time.
#pragma once

#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Forks `count` children that each run body(index) and end at once (no test teardown runs in
// them); true when every child's body returned true.
inline bool runInChildProcesses(int count, const std::function<bool(int)>& body) {
    std::vector<pid_t> pids;
    for (int i = 0; i < count; ++i) {
        const pid_t pid = ::fork();
        if (pid < 0) return false;
        if (pid == 0) ::_exit(body(i) ? 0 : 1);
        pids.push_back(pid);
    }
    bool ok = true;
    for (pid_t pid : pids) {
        int status = 0;
        ok = ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 && ok;
    }
    return ok;
}
