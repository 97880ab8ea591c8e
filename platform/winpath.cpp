#include "platform/winpath.h"

#include "platform/codepage.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace platform {
namespace {

std::string errnoText(const std::string& what, const fs::path& file) {
    return what + " " + file.string() + ": " + std::strerror(errno);
}

mode_t processUmask() {
    // umask() can only be read by setting it; /proc gives it without touching process state
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    }
    return 022;
}

} // namespace

std::string toNativeSeparators(std::string_view path) {
    std::string out(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

bool isBareFileName(std::string_view name) {
    return !name.empty() && name.find_first_of("/\\") == std::string_view::npos;
}

bool fileNamesEqualNoCase(std::string_view a, std::string_view b) { return foldCaseUtf8(a) == foldCaseUtf8(b); }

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
    while (pos <= native.size()) {
        std::size_t end = native.find('/', pos);
        if (end == std::string::npos) end = native.size();
        const std::string part = native.substr(pos, end - pos);
        const bool last = end == native.size();
        if (!part.empty()) {
            std::string chosen = part;
            if (exists && part != "." && part != "..") {
                const fs::path dir = out.empty() ? fs::path(".") : fs::path(out);
                std::error_code ec;
                if (!fs::exists(dir / part, ec)) {
                    std::vector<std::string> matches;
                    for (fs::directory_iterator it(dir, ec), e; !ec && it != e; it.increment(ec)) {
                        const std::string name = it->path().filename().string();
                        if (fileNamesEqualNoCase(name, part)) matches.push_back(name);
                    }
                    if (matches.empty()) {
                        exists = false;
                    } else {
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
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

std::string userConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/tarnix";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.config/tarnix";
}

std::string userDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/tarnix";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/share/tarnix";
}

std::string userRuntimeFolder() {
    const char* run = std::getenv("XDG_RUNTIME_DIR");
    if (run && *run == '/') return run;
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp == '/' ? tmp : "/tmp";
}

namespace {
std::string g_tempFolder;
void removeTempFolder() {
    std::error_code ec;
    if (!g_tempFolder.empty()) fs::remove_all(g_tempFolder, ec);
}
} // namespace

std::string processTempFolder() {
    static std::once_flag once;
    std::call_once(once, [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string templ = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/tarnix-XXXXXX";
        std::vector<char> buf(templ.begin(), templ.end());
        buf.push_back('\0');
        if (!mkdtemp(buf.data())) throw FileError(errnoText("cannot create temporary folder", templ));
        g_tempFolder = std::string(buf.data()) + "/";
        std::atexit(removeTempFolder);
    });
    return g_tempFolder;
}

std::string readFileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw FileError(errnoText("cannot open", file));
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw FileError(errnoText("cannot read", file));
    return bytes;
}

bool isReadOnlyFile(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return false;
    return (st.st_mode & 0222) == 0 || ::access(file.c_str(), W_OK) != 0;
}

void writeFileReplacing(const fs::path& fileIn, std::string_view bytes) {
    fs::path file = fileIn;
    std::error_code ec;
    if (fs::is_symlink(file, ec)) file = fs::weakly_canonical(file, ec); // replace the target, not the link
    struct stat st {};
    const bool existed = ::stat(file.c_str(), &st) == 0;
    if (existed && !S_ISREG(st.st_mode)) throw FileError("not a regular file: " + file.string());
    if (existed && isReadOnlyFile(file)) {
        errno = EACCES;
        throw FileError(errnoText("read-only file", file));
    }

    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::string pattern = ".";
    pattern += file.filename().string();
    pattern += ".XXXXXX";
    const std::string templ = (dir / pattern).string();
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    const int fd = ::mkstemp(buf.data());
    if (fd < 0) throw FileError(errnoText("cannot write", file));
    const std::string tmpName(buf.data());
    auto fail = [&](const char* what) {
        const std::string msg = errnoText(what, file);
        ::close(fd);
        ::unlink(tmpName.c_str());
        throw FileError(msg);
    };
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("cannot write");
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    const mode_t mode = existed ? (st.st_mode & 07777) : (0666 & ~processUmask());
    if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) fail("cannot write");
    if (::close(fd) != 0) {
        const std::string msg = errnoText("cannot write", file);
        ::unlink(tmpName.c_str());
        throw FileError(msg);
    }
    if (::rename(tmpName.c_str(), file.c_str()) != 0) {
        const std::string msg = errnoText("cannot replace", file);
        ::unlink(tmpName.c_str());
        throw FileError(msg);
    }
}

} // namespace platform
