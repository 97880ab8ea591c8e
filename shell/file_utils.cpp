// Path splitting and normalising, folder creation and listing, the file copy and the text
// conversions of the shell.
#include "shell/file_utils.h"

#include "platform/codepage.h"
#include "platform/winpath.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cwctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace shellutil {

namespace {

std::string g_programDirOverride;

bool isSep(char c) {
    return c == '\\' || c == '/';
}

// Windows wildcard match without regard to case; "*.*" matches every name, also one without a dot.
bool wildcardMatch(std::string_view pattern, std::string_view name) {
    if (pattern == "*.*" || pattern == "*") return true;
    const std::string p = platform::foldCaseUtf8(pattern), n = platform::foldCaseUtf8(name);
    std::size_t pi = 0, ni = 0, star = std::string::npos, mark = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == '?' || p[pi] == n[ni])) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = ni;
        } else if (star != std::string::npos) {
            pi = star + 1;
            ni = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*')
        ++pi;
    return pi == p.size();
}

std::string withoutTrailingSep(std::string_view folder) {
    std::string f(folder);
    while (!f.empty() && isSep(f.back()))
        f.pop_back();
    return f;
}

} // namespace

bool IsWinNT() {
    return true;
}
bool IsWinNT4() {
    return false;
}
bool IsWin9x() {
    return false;
}

void SetProgramDirOverride(std::string folder) {
    g_programDirOverride = std::move(folder);
}

std::string GetModuleDir(const void* address) {
    if (!address) {
        if (!g_programDirOverride.empty()) {
            std::string d = g_programDirOverride;
            if (!isSep(d.back())) d += '/';
            return d;
        }
        return platform::programFolder();
    }
    Dl_info info{};
    if (::dladdr(address, &info) == 0 || !info.dli_fname) return platform::programFolder();
    std::string dir = fs::absolute(info.dli_fname).parent_path().string();
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

std::string GetParentFolder() {
    std::string dir = withoutTrailingSep(GetModuleDir());
    const auto pos = dir.find_last_of("\\/");
    if (pos == std::string::npos) return {};
    dir.resize(pos);
    if (dir.empty()) return {}; // the program lies in the root folder
    return dir + "\\";
}

std::string GetAppDataDir() {
    std::string dir;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') {
        dir = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) return {};
        dir = std::string(home) + "/.local/share";
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    NormalizeDir(dir);
    return dir;
}

void NormalizeDir(std::string& path) {
    while (!path.empty() && isSep(path.back()))
        path.pop_back();
    std::replace(path.begin(), path.end(), '/', '\\');
    if (!path.empty()) path += '\\';
}

PathParts SplitPath(std::string_view path) {
    PathParts p;
    if (path.size() >= 2 && path[1] == ':') {
        p.drive = std::string(path.substr(0, 2));
        path.remove_prefix(2);
    }
    const auto lastSep = path.find_last_of("\\/");
    std::string_view file = path;
    if (lastSep != std::string_view::npos) {
        p.dir = std::string(path.substr(0, lastSep + 1));
        file = path.substr(lastSep + 1);
    }
    const auto dot = file.rfind('.');
    if (dot == std::string_view::npos) {
        p.name = std::string(file);
    } else {
        p.name = std::string(file.substr(0, dot));
        p.ext = std::string(file.substr(dot));
    }
    return p;
}

std::string MakePath(const PathParts& parts) {
    std::string out = parts.drive;
    out += parts.dir;
    if (!parts.dir.empty() && !isSep(parts.dir.back())) out += '\\';
    out += parts.name;
    if (!parts.ext.empty() && parts.ext.front() != '.') out += '.';
    out += parts.ext;
    return out;
}

bool PathExists(std::string_view path) {
    if (path.empty()) return false;
    std::error_code ec;
    return fs::exists(platform::resolvePath(path), ec);
}

bool FileExistsW(std::string_view path) {
    return PathExists(path);
}

bool CreatePath(std::string_view path) {
    if (path.empty()) return false;
    std::string folder(path);
    NormalizeDir(folder);
    const PathParts parts = SplitPath(folder);
    std::vector<std::string> pieces;
    SplitAtSeparator(parts.dir, "\\", pieces);
    std::string current = parts.drive;
    for (const std::string& piece : pieces) {
        if (piece.empty()) continue;
        current += (current.empty() && !isSep(parts.dir.front()) ? "" : "\\") +
                   piece; // relative paths stay relative
        if (!PathExists(current)) {
            std::error_code ec;
            fs::create_directory(platform::resolvePath(current), ec);
        }
    }
    std::error_code ec;
    return fs::is_directory(platform::resolvePath(folder), ec);
}

void FindFiles(std::string_view folder, const std::vector<std::string>& patterns, bool files, bool recursive,
               std::vector<std::string>& result) {
    if (patterns.empty()) return;
    const std::string base = withoutTrailingSep(folder);
    const fs::path native = platform::resolvePath(base);
    std::error_code ec;
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(native, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(*it);
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
    for (const std::string& pattern : patterns)
        for (const auto& e : entries) {
            const std::string name = e.path().filename().string();
            std::error_code se;
            const bool isDir = e.is_directory(se);
            if (isDir != !files || !wildcardMatch(pattern, name)) continue;
            result.push_back(base + "\\" + name);
        }
    if (!recursive) return;
    for (const auto& e : entries) {
        std::error_code se;
        if (e.is_directory(se) && !e.is_symlink(se))
            FindFiles(base + "\\" + e.path().filename().string(), patterns, files, recursive, result);
    }
}

bool CopyFileCompat(std::string_view source, std::string_view target, bool failIfExists) {
    const std::string from = platform::resolvePath(source), to = platform::resolvePath(target);
    struct stat st {};
    if (::stat(from.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    std::error_code ec;
    if (failIfExists && fs::exists(to, ec)) return false;
    try {
        platform::writeFileReplacing(to, platform::readFileBytes(from));
    } catch (const platform::FileError&) {
        return false;
    }
    const timespec times[2] = {st.st_atim, st.st_mtim};
    return ::chmod(to.c_str(), st.st_mode & 07777) == 0 && ::utimensat(AT_FDCWD, to.c_str(), times, 0) == 0;
}

std::string ToWide(std::string_view ansi) {
    return platform::cp1252ToUtf8(ansi);
}

std::string ToNarrow(std::string_view text) {
    return platform::utf8ToCp1252(text);
}

void SplitAtSeparator(std::string_view text, std::string_view separator, std::vector<std::string>& out) {
    if (separator.empty()) {
        out.emplace_back(text);
        return;
    }
    std::size_t start = 0;
    for (std::size_t pos; (pos = text.find(separator, start)) != std::string_view::npos;
         start = pos + separator.size())
        out.emplace_back(text.substr(start, pos - start));
    out.emplace_back(text.substr(start));
}

std::string IntToWString(std::int32_t n) {
    return std::to_string(n);
}

std::string UIntToWString(std::uint32_t n) {
    return std::to_string(n);
}

std::string ToLowerW(std::string_view text) {
    std::string out;
    for (std::size_t pos = 0; pos < text.size();)
        platform::appendUtf8(
            out, static_cast<char32_t>(std::towlower(static_cast<wint_t>(platform::decodeUtf8(text, pos)))));
    return out;
}

int ToIntLeading(std::string_view text) {
    const std::string s(text);
    return static_cast<int>(std::strtol(s.c_str(), nullptr, 10));
}

} // namespace shellutil
