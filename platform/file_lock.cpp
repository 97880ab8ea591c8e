/*
 * Takes flock locks on files and gives them up by closing the descriptor. Each lock opens the file
 * anew, and flock belongs to that opening, so two FileLock objects in one process exclude each
 * other just as two processes do. m_fd, m_held and m_removedPath describe what an object owns; a
 * move hands all three over and release clears them.
 */
#include "platform/file_lock.h"

#include "platform/winpath.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {
namespace {

int openLockFile(const std::string& path) {
    // O_CLOEXEC keeps a program started by exec from inheriting the descriptor and with it the
    // lock. O_NOFOLLOW makes the open fail if the name is a symbolic link. There is no O_TRUNC, so
    // a stored number survives.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) throw FileError("cannot open lock file " + path + ": " + std::strerror(errno));
    return fd;
}

int lockOp(FileLock::Mode mode) { return mode == FileLock::Mode::Shared ? LOCK_SH : LOCK_EX; }

} // namespace

FileLock::FileLock(const std::string& path, Mode mode) : m_fd(openLockFile(path)) {
    while (::flock(m_fd, lockOp(mode)) != 0) {
        if (errno == EINTR) continue;
        // The message is built before close, which may change errno. The descriptor is closed by
        // hand because no destructor runs when a constructor throws.
        const std::string msg = "cannot lock " + path + ": " + std::strerror(errno);
        ::close(m_fd);
        m_fd = -1;
        throw FileError(msg);
    }
    m_held = true;
}

// Only a failed open throws; any failure of flock other than an interruption just leaves held()
// false.
FileLock FileLock::tryLock(const std::string& path, Mode mode) {
    FileLock lock;
    lock.m_fd = openLockFile(path);
    int rc;
    do {
        rc = ::flock(lock.m_fd, lockOp(mode) | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    lock.m_held = rc == 0;
    return lock;
}

FileLock FileLock::exclusiveRemovedOnRelease(const std::string& path, bool wait) {
    for (;;) {
        FileLock lock;
        lock.m_fd = openLockFile(path);
        int rc;
        while ((rc = ::flock(lock.m_fd, wait ? LOCK_EX : LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
        }
        // Even with wait, a result that is not held is possible if flock fails for another reason
        // than a signal.
        if (rc != 0) return lock;
        // ours counts only while it is the one the name still leads to
        if (sameInode(lock.m_fd, path)) {
            // Set only now, so that a lock dropped on the way round the loop never removes a file
            // that belongs to another holder.
            lock.m_held = true;
            lock.m_removedPath = path;
            return lock;
        }
    }
}

FileLock::~FileLock() { release(); }

FileLock::FileLock(FileLock&& other) noexcept
    : m_fd(other.m_fd), m_held(other.m_held), m_removedPath(std::move(other.m_removedPath)) {
    other.m_fd = -1;
    other.m_held = false;
    other.m_removedPath.clear();
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        release();
        m_fd = other.m_fd;
        m_held = other.m_held;
        m_removedPath = std::move(other.m_removedPath);
        other.m_fd = -1;
        other.m_held = false;
        other.m_removedPath.clear();
    }
    return *this;
}

std::uint64_t FileLock::storedNumber() const {
    unsigned char bytes[8] = {};
    // A new, empty file gives a short read and thus 0, the same as a stored 0.
    if (m_fd < 0 || ::pread(m_fd, bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) return 0;
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

bool FileLock::storeNumber(std::uint64_t value) {
    unsigned char bytes[8];
    // Lowest byte first, matching storedNumber: 258 is stored as 02 01 and six zero bytes.
    for (unsigned char& b : bytes) {
        b = static_cast<unsigned char>(value);
        value >>= 8;
    }
    return m_fd >= 0 && ::pwrite(m_fd, bytes, sizeof bytes, 0) == static_cast<ssize_t>(sizeof bytes);
}

void FileLock::release() {
    // If the lock went first, another process could take it on this file and then lose the name to
    // the unlink. A second call does nothing, as the members are reset below.
    if (m_held && !m_removedPath.empty()) ::unlink(m_removedPath.c_str()); // before the lock goes
    if (m_fd >= 0) ::close(m_fd); // closing drops the lock
    m_fd = -1;
    m_held = false;
    m_removedPath.clear();
}

} // namespace platform
