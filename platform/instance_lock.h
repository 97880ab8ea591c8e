// The named single-instance mutex (CreateMutex with a name, then "does it already exist?") as a
// lock file: the first process to take the name holds an exclusive flock on
// <runtime folder>/tarnix-<uid>-<name>.lock until it ends or releases it; every later attempt,
// in this or another process, finds it taken. Names keep their case; characters other than
// letters, digits, '.', '-' and '_' are written as %XX in the file name. The runtime folder is
// $XDG_RUNTIME_DIR, else $TMPDIR or /tmp (see platform::userRuntimeFolder).
#pragma once

#include "platform/file_lock.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class InstanceLock {
public:
    // Takes the name. alreadyExists() is true when another holder has it; then nothing is held.
    // Throws FileError when the lock file cannot be opened.
    explicit InstanceLock(std::string_view name);

    bool alreadyExists() const { return !m_lock.held(); }
    void release() { m_lock.release(); }

    // The lock file a name maps to.
    static std::string lockFilePath(std::string_view name);

private:
    FileLock m_lock;
};

} // namespace platform
