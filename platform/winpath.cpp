/*
 * Turns Windows-style names into paths on a case-sensitive file system, finds the program's and
 * the user's folders, and reads and saves whole files. Temporary folders and temporary save files
 * share one scheme: the owner holds a flock, which the kernel drops when the process dies, so a
 * cleaner that obtains the lock knows the owner is gone. Because a name can be removed or reused
 * between opening and locking, the code compares the inode of the open descriptor with the one the
 * name leads to before relying on the lock. The one piece of shared state, `g_tempFolder`, is set
 * once by processTempFolder and read again by the exit handler.
 */
#include "platform/winpath.h"

#include "platform/codepage.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace platform {
namespace {

// Reads errno, so call it directly after the failing system call; a close or unlink in between
// could change the reason reported.
std::string errnoText(const std::string& what, const fs::path& file) {
    return what + " " + file.string() + ": " + std::strerror(errno);
}

mode_t processUmask() {
    // umask() can only be read by setting it; /proc gives it without touching process state
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The value is octal: a line "Umask:", tab, "0022" gives 022, as strtoul skips the tab.
        if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    }
    // Used when /proc is not mounted or has no such line; new files then get 0666 & ~022 = 0644.
    return 022;
}

} // namespace

std::string toNativeSeparators(std::string_view path) {
    std::string out(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

std::string normalisedPath(std::string_view path) {
    // Only empty input gives an empty result; a path that cancels itself out, such as "a/..",
    // comes out as ".".
    if (path.empty()) return std::string();
    return fs::path(toNativeSeparators(path)).lexically_normal().string();
}

std::string fullPathName(std::string_view path) {
    if (path.empty()) return std::string();
    std::error_code ec;
    const fs::path full = fs::absolute(toNativeSeparators(path), ec);
    // When the current folder cannot be determined, the name stays relative but is still
    // normalised, and nothing is thrown.
    return normalisedPath(ec ? toNativeSeparators(path) : full.string());
}

bool isBareFileName(std::string_view name) {
    return !name.empty() && name.find_first_of("/\\") == std::string_view::npos;
}

bool fileNamesEqualNoCase(std::string_view a, std::string_view b) { return foldCaseUtf8(a) == foldCaseUtf8(b); }

// Walks the path from left to right; `out` holds the part already resolved and is also the folder
// in which the next component is looked up. With only "Data/Iso.dxf" on disk, "data\ISO.dxf" first
// finds "Data" in the current folder, then "Iso.dxf" in "Data/".
std::string resolvePath(std::string_view path) {
    const std::string native = toNativeSeparators(path);
    if (native.empty()) return native;
    std::string out;
    std::size_t pos = 0;
    if (native[0] == '/') {
        out = "/";
        pos = 1;
    }
    bool exists = true; // once a component is missing, the rest is kept as given
    // `pos` may equal the size: after "a/" one last round sees an empty part and adds nothing, so
    // the trailing slash stays. `end + 1` then passes the size and ends the loop.
    while (pos <= native.size()) {
        std::size_t end = native.find('/', pos);
        if (end == std::string::npos) end = native.size();
        const std::string part = native.substr(pos, end - pos);
        const bool last = end == native.size();
        // An empty part comes from a doubled or trailing separator and adds no component, so
        // "a//b" gives "a/b".
        if (!part.empty()) {
            std::string chosen = part;
            // A directory listing never contains "." or "..", so they are copied without a lookup.
            if (exists && part != "." && part != "..") {
                const fs::path dir = out.empty() ? fs::path(".") : fs::path(out);
                std::error_code ec;
                // The exact name is tried first, which also spares listing the folder. A dangling
                // link counts as not existing here but is still found by its name in the listing.
                if (!fs::exists(dir / part, ec)) {
                    std::vector<std::string> matches;
                    // A folder that cannot be listed sets `ec` and yields no matches, so the
                    // component is treated as missing rather than raising an error.
                    for (fs::directory_iterator it(dir, ec), e; !ec && it != e; it.increment(ec)) {
                        const std::string name = it->path().filename().string();
                        if (fileNamesEqualNoCase(name, part)) matches.push_back(name);
                    }
                    if (matches.empty()) {
                        exists = false;
                    } else {
                        // Directory order is unspecified; sorting makes the choice the same on
                        // every run.
                        std::sort(matches.begin(), matches.end());
                        chosen = matches.front();
                    }
                }
            }
            out += chosen;
            if (!last) out += '/';
        } else if (!last && !out.empty() && out.back() != '/') {
            out += '/';
        }
        pos = end + 1;
    }
    return out;
}

std::string programFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "./";
    std::string dir = exe.parent_path().string();
    // The parent of a program in the root folder is "/", which must not get a second slash.
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

std::string userHomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    // The strings in `pw` point into this buffer, so it must live until pw_dir has been copied
    // into the returned string.
    std::vector<char> buf(16384);
    struct passwd pw {};
    struct passwd* found = nullptr;
    // getpwuid_r also returns 0 when the user has no entry and reports that through a null
    // `found`, hence both checks.
    if (::getpwuid_r(::geteuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return "/tmp";
}

std::string userConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative value is ignored, as the XDG base directory rules demand; the first-character
    // test also rejects an empty one.
    if (xdg && *xdg == '/') return std::string(xdg) + "/tarnix";
    return userHomeFolder() + "/.config/tarnix";
}

std::string userDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/tarnix";
    return userHomeFolder() + "/.local/share/tarnix";
}

std::string userRuntimeFolder() {
    const char* run = std::getenv("XDG_RUNTIME_DIR");
    if (run && *run == '/') return run;
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp == '/' ? tmp : "/tmp";
}

namespace {
// Empty until processTempFolder has made the folder, then unchanged for the life of the process.
std::string g_tempFolder;
void removeTempFolder() {
    std::error_code ec;
    if (!g_tempFolder.empty()) fs::remove_all(g_tempFolder, ec);
}

// Must agree with the template in makeTempFolder: 7 characters of "tarnix-" plus the 6 that
// mkdtemp fills in make 13.
bool isTempFolderName(const std::string& name) {
    return name.size() == 13 && name.compare(0, 7, "tarnix-") == 0 &&
           std::all_of(name.begin() + 7, name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// A new private folder in `base` with its owner file locked; the lock's descriptor stays open
// (and is not inherited by started programs) until the process ends.
std::string makeTempFolder(const std::string& base) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string templ = base + "/tarnix-XXXXXX";
        // mkdtemp overwrites the X's in place, so it needs a writable buffer ending in a zero
        // byte.
        std::vector<char> buf(templ.begin(), templ.end());
        buf.push_back('\0');
        if (!mkdtemp(buf.data())) throw FileError(errnoText("cannot create temporary folder", templ));
        const std::string dir = buf.data();
        // locked under another name first, so that a cleaner never finds the owner file unlocked
        const std::string fresh = dir + "/.owner.new", owner = dir + "/" + kTempFolderOwnerFile;
        const int fd = ::open(fresh.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) continue; // the folder went meanwhile
        // The lock belongs to the inode and survives the rename, so the owner file is already
        // locked when it appears under its final name. sameInode then confirms that the name leads
        // to the locked file.
        if (::flock(fd, LOCK_EX) == 0 && ::rename(fresh.c_str(), owner.c_str()) == 0 && sameInode(fd, owner))
            return dir + "/"; // fd stays open: the lock lives with the process
        ::close(fd);
    }
    throw FileError("cannot create temporary folder in " + base);
}

} // namespace

void removeStaleTempFolders(const std::string& base) {
    std::error_code ec;
    for (fs::directory_iterator it(base, ec), e; !ec && it != e; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!isTempFolderName(name)) continue;
        const std::string dir = it->path().string();
        struct stat st {};
        // lstat rather than stat, so a link to a folder is seen as a link and skipped.
        if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) continue;
        const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (dirFd < 0) continue;
        // Looked up relative to the open folder, so the owner file is taken from the folder
        // checked even if the name changes meanwhile. Without an owner file the open fails and the
        // folder stays.
        const int fd = ::openat(dirFd, kTempFolderOwnerFile, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd >= 0) {
            // LOCK_NB skips a folder in use instead of waiting for its program to end. The lock is
            // kept during the removal, so a second cleaner passes over the same folder.
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && sameInode(dirFd, dir)) {
                // A separate code, because an error stored in `ec` would end the loop and leave
                // the remaining folders uncleaned.
                std::error_code one;
                fs::remove_all(dir, one);
            }
            ::close(fd);
        }
        ::close(dirFd);
    }
}

std::string processTempFolder() {
    static std::once_flag once;
    // Threads calling at the same time wait for one creation. If makeTempFolder throws, the flag
    // stays unset and the next call tries again.
    std::call_once(once, [] {
        const char* tmp = std::getenv("TMPDIR");
        const std::string base = tmp && *tmp == '/' ? tmp : "/tmp";
        removeStaleTempFolders(base);
        g_tempFolder = makeTempFolder(base);
        // Runs on a normal exit only; after a kill the folder stays until removeStaleTempFolders
        // runs in a later process with the same base.
        std::atexit(removeTempFolder);
    });
    return g_tempFolder;
}

std::string readFileBytes(const fs::path& file, std::uint64_t maxSize) {
    // O_NONBLOCK: opening a FIFO without a writer must not wait; it is refused below anyway
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) throw FileError(errnoText("cannot open", file));
    // Closes the descriptor on every way out, including the throws below.
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Asks about the open descriptor and not the name, so the checks apply to the very file that
    // is read.
    if (::fstat(fd, &st) != 0) throw FileError(errnoText("cannot read", file));
    if (S_ISDIR(st.st_mode)) throw FileError("cannot open " + file.string() + ": is a folder");
    if (!S_ISREG(st.st_mode)) throw FileError("cannot open " + file.string() + ": not a regular file");
    if (static_cast<std::uint64_t>(st.st_size) > maxSize) throw FileError("cannot open " + file.string() + ": file too large");
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::string bytes;
    // Only a size hint; the loop reads to end of file, since the file may grow or shrink
    // meanwhile.
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw FileError(errnoText("cannot read", file));
        }
        if (n == 0) break;
        // Tested before appending, so `bytes` never holds more than `maxSize`.
        if (bytes.size() + static_cast<std::uint64_t>(n) > maxSize) // grown while read
            throw FileError("cannot open " + file.string() + ": file too large");
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    return bytes;
}

bool sameInode(int fd, const std::string& path) {
    // Inode numbers are unique only within one device, so both values are compared. A failing call
    // gives false, which callers take as "not the same file".
    struct stat held {}, named {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

bool sameFile(const fs::path& a, const fs::path& b) {
    struct stat sa {}, sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

bool isReadOnlyFile(const fs::path& file) {
    struct stat st {};
    // A missing file is not read-only, so a save may create it.
    if (::stat(file.c_str(), &st) != 0) return false;
    // The mode test comes first because access() would let root write: 0444 & 0222 is 0 and is
    // refused, 0644 & 0222 is 0200 and goes on to access().
    return (st.st_mode & 0222) == 0 || ::access(file.c_str(), W_OK) != 0;
}

namespace {

// Names mkstemp makes from ".NAME.XXXXXX".
bool isTempFileOf(const std::string& entry, const std::string& name) {
    // The two dots around the name: for "option.ini" `head` is 12 and a matching entry has 18
    // characters. The length test comes first and keeps the later indexes in range.
    const std::size_t head = name.size() + 2;
    if (entry.size() != head + 6 || entry[0] != '.' || entry.compare(1, name.size(), name) != 0 ||
        entry[head - 1] != '.')
        return false;
    return std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(head), entry.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Removes the temporary files of saves of `name` that were killed: those no writer holds locked.
void removeStaleTempFiles(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), e; !ec && it != e; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (!isTempFileOf(entry, name)) continue;
        const std::string path = it->path().string();
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat held {}, named {};
        // Checked after locking: a save may have renamed its file into place, or another may have
        // taken the name, since the open. Unlinking by name is right only while the name still
        // leads to the locked file.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
            ::lstat(path.c_str(), &named) == 0 && held.st_ino == named.st_ino && held.st_dev == named.st_dev)
            ::unlink(path.c_str());
        ::close(fd);
    }
}

} // namespace

void writeFileReplacing(const fs::path& fileIn, std::string_view bytes, bool followLink) {
    fs::path file = fileIn;
    std::error_code ec;
    const bool link = fs::is_symlink(file, ec);
    if (link && followLink) file = fs::weakly_canonical(file, ec); // replace the target, not the link
    struct stat st {};
    // A link that is to be replaced counts as no existing file, so its target's type, mode and
    // write protection play no part.
    const bool existed = !link || followLink ? ::stat(file.c_str(), &st) == 0 : false;
    if (existed && !S_ISREG(st.st_mode))
        throw FileError("not a regular file: " + file.string(), S_ISDIR(st.st_mode) ? EISDIR : EACCES);
    // Needed because a rename asks for write permission on the folder only and would replace a
    // read-only file without complaint.
    if (existed && isReadOnlyFile(file)) {
        // Set by hand, as no system call has failed here and errnoText takes its reason from
        // errno.
        errno = EACCES;
        throw FileError(errnoText("read-only file", file), EACCES);
    }

    // The temporary file must share the target's folder, since rename cannot cross file systems. A
    // bare name has no parent path and uses ".".
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const std::string name = file.filename().string();
    removeStaleTempFiles(dir, name);
    const std::string templ = (dir / ("." + name + ".XXXXXX")).string();
    int fd = -1;
    std::string tmpName;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        std::vector<char> buf(templ.begin(), templ.end());
        buf.push_back('\0');
        fd = ::mkstemp(buf.data());
        if (fd < 0) throw FileError(errnoText("cannot write", file), errno);
        tmpName = buf.data();
        // Held until the rename is done: a locked temporary file belongs to a live save. A
        // cleaner that removed the name before the lock was taken makes us start again.
        struct stat held {}, named {};
        if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &held) != 0 || ::lstat(tmpName.c_str(), &named) != 0 ||
            held.st_ino != named.st_ino || held.st_dev != named.st_dev) {
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0) throw FileError("cannot write " + file.string() + ": no temporary file", EEXIST);
    // Keeps errno first, because unlink and close may overwrite it. It always throws, so the code
    // after a call to it is not reached; the flag selects FileWriteError.
    auto fail = [&](const char* what, bool bytes) {
        const int code = errno;
        const std::string msg = errnoText(what, file);
        ::unlink(tmpName.c_str());
        ::close(fd);
        if (bytes) throw FileWriteError(msg, code);
        throw FileError(msg, code);
    };
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("cannot write", true);
        }
        // write may take fewer bytes than asked, for instance 4096 of 10000; the loop then goes on
        // with the remaining 5904.
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // mkstemp creates the file for its owner alone, so the final mode is set here, before the file
    // appears under its real name.
    const mode_t mode = existed ? (st.st_mode & 07777) : (0666 & ~processUmask());
    if (::fchmod(fd, mode) != 0) fail("cannot write", false);
    // Must come before the rename, or a crash could leave the real name pointing at content that
    // never reached the disk.
    if (::fsync(fd) != 0) fail("cannot write", true);
    if (::rename(tmpName.c_str(), file.c_str()) != 0) fail("cannot replace", false);
    ::close(fd); // the data is on disk already (fsync above)
}

} // namespace platform
