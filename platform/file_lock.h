// An advisory lock (flock) on a file, held for the lifetime of the object. Separate processes
// that lock the same file exclude each other; the lock goes with the process when it ends.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

class FileLock {
public:
    enum class Mode { Shared, Exclusive };

    // Blocks until the lock is held. The file is created (mode 0600) when missing.
    // Throws FileError when it cannot be opened.
    FileLock(const std::string& path, Mode mode);
    // Does not block: held() tells whether the lock was obtained.
    static FileLock tryLock(const std::string& path, Mode mode);
    // An exclusive lock whose file is removed as it is released, so that none is left behind
    // (a lock beside a user's files): a lock taken on a file that its holder removed meanwhile
    // does not count, and the name is opened again. With `wait`, it blocks until held.
    static FileLock exclusiveRemovedOnRelease(const std::string& path, bool wait);

    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return m_held; }
    void release();

    // A number the lock file keeps for the holders of its lock, such as a count of the changes
    // of the file it guards: 0 until one is stored. Storing it is for the exclusive holder;
    // false when it could not be stored.
    std::uint64_t storedNumber() const;
    bool storeNumber(std::uint64_t value);

private:
    FileLock() = default;
    int m_fd = -1;
    bool m_held = false;
    std::string m_removedPath; // the file to remove on release (exclusiveRemovedOnRelease)
};

} // namespace platform
