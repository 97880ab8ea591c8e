#include "platform/profile.h"

#include "platform/codepage.h"
#include "platform/numbers.h"
#include "platform/winpath.h"

#include <cstring>
#include <filesystem>
#include <mutex>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {
namespace {

// ---- text helpers on Windows-1252 bytes ----

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

unsigned char fold1252(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x8A || c == 0x8C || c == 0x8E) return c + 16; // Š Œ Ž
    if (c == 0x9F) return 0xFF;                             // Ÿ
    return c;
}

bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold1252(static_cast<unsigned char>(a[i])) != fold1252(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

std::string_view stripQuotes(std::string_view v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
    return v;
}

// ---- the file as lines ----

struct Line {
    std::string text;
    bool header = false;
    std::string_view name() const; // section name for headers, key name for key lines
    bool hasValue() const { return !header && text.find('=') != std::string::npos; }
    std::string_view value() const {
        return trim(std::string_view(text).substr(text.find('=') + 1));
    }
};

std::string_view Line::name() const {
    const std::string_view t = text;
    if (header) {
        const std::size_t open = t.find('[');
        const std::size_t close = t.rfind(']');
        return trim(t.substr(open + 1, close - open - 1));
    }
    return trim(t.substr(0, t.find('=')));
}

bool isHeaderLine(std::string_view t) {
    t = trim(t);
    return !t.empty() && t.front() == '[' && t.find(']') != std::string_view::npos;
}

struct IniText {
    std::string prefix;      // raw bytes before the first section header
    std::vector<Line> lines; // from the first section header on
    bool existed = false;

    static IniText parse(std::string_view bytes) {
        IniText ini;
        std::size_t pos = 0;
        bool inSections = false;
        while (pos < bytes.size()) {
            std::size_t end = bytes.find_first_of("\r\n", pos);
            const std::size_t lineEnd = end == std::string_view::npos ? bytes.size() : end;
            std::size_t next = lineEnd;
            if (next < bytes.size()) {
                next += (bytes[next] == '\r' && next + 1 < bytes.size() && bytes[next + 1] == '\n') ? 2 : 1;
            }
            const std::string_view text = bytes.substr(pos, lineEnd - pos);
            if (!inSections && isHeaderLine(text)) {
                inSections = true;
                ini.prefix = std::string(bytes.substr(0, pos));
            }
            if (inSections) {
                Line line;
                line.text = std::string(text);
                line.header = isHeaderLine(text);
                ini.lines.push_back(std::move(line));
            }
            pos = next;
        }
        if (!inSections) ini.prefix = std::string(bytes);
        return ini;
    }

    std::string serialize() const {
        std::string out = prefix;
        for (const Line& l : lines) {
            out += l.text;
            out += "\r\n";
        }
        return out;
    }

    // Index of the first header named `section`, or npos.
    std::size_t findSection(std::string_view section) const {
        section = trim(section);
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].header && equalNoCase(lines[i].name(), section)) return i;
        return std::string::npos;
    }

    // One past the last line of the section starting at `header`.
    std::size_t sectionEnd(std::size_t header) const {
        std::size_t i = header + 1;
        while (i < lines.size() && !lines[i].header) ++i;
        return i;
    }

    std::size_t findKey(std::size_t header, std::string_view key) const {
        key = trim(key);
        const std::size_t end = sectionEnd(header);
        for (std::size_t i = header + 1; i < end; ++i)
            if (lines[i].hasValue() && equalNoCase(lines[i].name(), key)) return i;
        return std::string::npos;
    }
};

// `text` ends in a line break; true when the line before it holds only blanks.
bool endsWithBlankLine(std::string_view text) {
    text.remove_suffix(text.ends_with("\r\n") ? 2 : 1);
    const std::size_t nl = text.find_last_of("\r\n");
    return trim(nl == std::string_view::npos ? text : text.substr(nl + 1)).empty();
}

// Serialises writers of one file across processes. The lock sits on the file itself; since a
// write replaces the file, a writer that got the lock on a file already replaced tries again.
// A missing file has nothing to lock.
class WriteLock {
public:
    explicit WriteLock(const std::string& path) {
        for (int attempt = 0; attempt < 1000; ++attempt) {
            m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (m_fd < 0) return;
            struct stat locked {}, current {};
            if (::flock(m_fd, LOCK_EX) == 0 && ::fstat(m_fd, &locked) == 0 && ::stat(path.c_str(), &current) == 0 &&
                locked.st_ino == current.st_ino && locked.st_dev == current.st_dev)
                return;
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~WriteLock() {
        if (m_fd >= 0) ::close(m_fd);
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    int m_fd = -1;
};

std::mutex g_folderMutex;
std::string g_windowsFolder;

struct Loaded {
    IniText ini;
    std::string bytes; // the file as read
    bool readable = true;
};

Loaded load(const std::string& path) {
    Loaded r;
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) return r;
    try {
        r.bytes = readFileBytes(path);
        r.ini = IniText::parse(r.bytes);
        r.ini.existed = true;
    } catch (const FileError&) {
        r.readable = false;
    }
    return r;
}

std::string toFile(OptText t) { return t ? utf8ToCp1252(*t) : std::string(); }

ProfileBuffer valueBuffer(std::string_view bytes, std::uint32_t size) {
    ProfileBuffer b;
    if (size == 0) return b;
    bytes = bytes.substr(0, std::min<std::size_t>(bytes.size(), size - 1));
    b.data = cp1252ToUtf8(bytes);
    b.length = static_cast<std::uint32_t>(bytes.size());
    return b;
}

ProfileBuffer listBuffer(const std::vector<std::string>& items, std::uint32_t size) {
    std::string full;
    for (const std::string& item : items) {
        full += item;
        full += '\0';
    }
    ProfileBuffer b;
    if (size < 2) return b;
    if (full.size() + 2 <= size) {
        b.data = cp1252ToUtf8(full);
        b.length = static_cast<std::uint32_t>(full.size());
    } else { // the last item is cut and two NULs end the buffer
        b.data = cp1252ToUtf8(std::string_view(full).substr(0, size - 2));
        b.length = size - 2;
    }
    return b;
}

std::vector<std::string> sectionNames(const IniText& ini) {
    std::vector<std::string> names;
    for (const Line& l : ini.lines)
        if (l.header) names.emplace_back(l.name());
    return names;
}

std::vector<std::string> keyNames(const IniText& ini, std::string_view section) {
    std::vector<std::string> keys;
    const std::size_t h = ini.findSection(section);
    if (h == std::string::npos) return keys;
    for (std::size_t i = h + 1, end = ini.sectionEnd(h); i < end; ++i)
        if (ini.lines[i].hasValue()) keys.emplace_back(ini.lines[i].name());
    return keys;
}

std::vector<std::string> sectionLines(const IniText& ini, std::string_view section) {
    std::vector<std::string> out;
    const std::size_t h = ini.findSection(section);
    if (h == std::string::npos) return out;
    for (std::size_t i = h + 1, end = ini.sectionEnd(h); i < end; ++i) {
        const Line& l = ini.lines[i];
        if (l.hasValue()) {
            out.push_back(std::string(l.name()) + "=" + std::string(l.value()));
        } else if (!trim(l.text).empty()) {
            out.emplace_back(trim(l.text));
        }
    }
    return out;
}

std::vector<std::string> toUtf8(const std::vector<std::string>& v) {
    std::vector<std::string> out;
    out.reserve(v.size());
    for (const auto& s : v) out.push_back(cp1252ToUtf8(s));
    return out;
}


// The value of a key as it stands in the file (Windows-1252, quotes removed); nullopt when the
// file, the section or the key is missing.
std::optional<std::string> readValue(std::string_view section, std::string_view key, std::string_view file) {
    const Loaded f = load(profileFilePath(file));
    const std::size_t h = f.ini.findSection(utf8ToCp1252(section));
    if (h == std::string::npos) return std::nullopt;
    const std::size_t k = f.ini.findKey(h, utf8ToCp1252(key));
    if (k == std::string::npos) return std::nullopt;
    return std::string(stripQuotes(f.ini.lines[k].value()));
}

} // namespace

std::vector<std::string> ProfileBuffer::items() const {
    std::vector<std::string> out;
    if (data.empty()) return out;
    std::size_t pos = 0;
    while (pos < data.size()) {
        std::size_t end = data.find('\0', pos);
        if (end == std::string::npos) end = data.size();
        out.push_back(data.substr(pos, end - pos));
        pos = end + 1;
    }
    return out;
}

std::string profileWindowsFolder() {
    std::lock_guard lock(g_folderMutex);
    return g_windowsFolder.empty() ? userConfigFolder() : g_windowsFolder;
}

void setProfileWindowsFolder(std::string folder) {
    std::lock_guard lock(g_folderMutex);
    g_windowsFolder = std::move(folder);
}

std::string profileFilePath(std::string_view file) {
    if (file.empty()) return {};
    if (isBareFileName(file)) {
        std::string dir = profileWindowsFolder();
        if (!dir.empty() && dir.back() != '/') dir += '/';
        return resolvePath(dir + std::string(file));
    }
    return resolvePath(file);
}

ProfileBuffer getPrivateProfileString(OptText section, OptText key, OptText def, std::uint32_t size,
                                      std::string_view file) {
    const Loaded f = load(profileFilePath(file));
    const IniText& ini = f.ini;
    if (!section) return listBuffer(sectionNames(ini), size);
    std::string defBytes = toFile(def);
    while (!defBytes.empty() && isBlank(defBytes.back())) defBytes.pop_back();
    const std::string sec = toFile(section);
    if (!key) {
        const std::vector<std::string> keys = keyNames(ini, sec);
        if (keys.empty()) return valueBuffer(defBytes, size);
        return listBuffer(keys, size);
    }
    const std::size_t h = ini.findSection(sec);
    if (h != std::string::npos) {
        const std::size_t k = ini.findKey(h, toFile(key));
        if (k != std::string::npos) return valueBuffer(stripQuotes(ini.lines[k].value()), size);
    }
    return valueBuffer(defBytes, size);
}

std::string readProfileString(std::string_view section, std::string_view key, std::string_view def,
                              std::string_view file, std::uint32_t size) {
    return getPrivateProfileString(section, key, def, size, file).data;
}

std::int32_t getPrivateProfileInt(std::string_view section, std::string_view key, std::int32_t def,
                                  std::string_view file) {
    const std::optional<std::string> v = readValue(section, key, file);
    if (!v || v->empty()) return def;
    return atoiC(*v);
}

ProfileBuffer getPrivateProfileSection(std::string_view section, std::uint32_t size, std::string_view file) {
    const Loaded f = load(profileFilePath(file));
    return listBuffer(sectionLines(f.ini, utf8ToCp1252(section)), size);
}

ProfileBuffer getPrivateProfileSectionNames(std::uint32_t size, std::string_view file) {
    const Loaded f = load(profileFilePath(file));
    return listBuffer(sectionNames(f.ini), size);
}

std::vector<std::string> profileSectionNames(std::string_view file) {
    return toUtf8(sectionNames(load(profileFilePath(file)).ini));
}

std::vector<std::string> profileKeyNames(std::string_view section, std::string_view file) {
    return toUtf8(keyNames(load(profileFilePath(file)).ini, utf8ToCp1252(section)));
}

std::vector<std::string> profileSectionLines(std::string_view section, std::string_view file) {
    return toUtf8(sectionLines(load(profileFilePath(file)).ini, utf8ToCp1252(section)));
}

bool writePrivateProfileString(OptText section, OptText key, OptText value, std::string_view file) {
    if (!section || file.empty()) return false;
    const std::string path = profileFilePath(file);
    if (isBareFileName(file)) {
        std::error_code ec;
        fs::create_directories(fs::path(path).parent_path(), ec);
    }
    const WriteLock lock(path);
    Loaded f = load(path);
    if (!f.readable) return false;
    IniText& ini = f.ini;
    const std::string sec = toFile(section);
    const std::size_t h = ini.findSection(sec);
    bool changed = false;
    if (!key) {
        if (h != std::string::npos) {
            ini.lines.erase(ini.lines.begin() + static_cast<std::ptrdiff_t>(h),
                            ini.lines.begin() + static_cast<std::ptrdiff_t>(ini.sectionEnd(h)));
            changed = true;
        }
    } else if (!value) {
        if (h != std::string::npos) {
            const std::size_t k = ini.findKey(h, toFile(key));
            if (k != std::string::npos) {
                ini.lines.erase(ini.lines.begin() + static_cast<std::ptrdiff_t>(k));
                changed = true;
            }
        }
    } else {
        const std::string keyBytes(trim(toFile(key)));
        Line entry;
        entry.text = keyBytes + "=" + toFile(value);
        if (h == std::string::npos) {
            if (ini.lines.empty() && !ini.prefix.empty()) {
                const char last = ini.prefix.back();
                if (last != '\n' && last != '\r') ini.prefix += "\r\n";
                if (!endsWithBlankLine(ini.prefix)) ini.lines.push_back(Line{});
            } else if (!ini.lines.empty() && !trim(ini.lines.back().text).empty()) {
                ini.lines.push_back(Line{});
            }
            Line header;
            header.text.push_back('[');
            header.text.append(trim(sec));
            header.text.push_back(']');
            header.header = true;
            ini.lines.push_back(std::move(header));
            ini.lines.push_back(std::move(entry));
        } else if (const std::size_t k = ini.findKey(h, keyBytes); k != std::string::npos) {
            entry.text = std::string(ini.lines[k].name()) + "=" + toFile(value);
            ini.lines[k] = std::move(entry);
        } else {
            std::size_t at = ini.sectionEnd(h);
            while (at > h + 1 && trim(ini.lines[at - 1].text).empty()) --at;
            ini.lines.insert(ini.lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
        }
        changed = true;
    }
    if (!changed && ini.existed) return true;
    const std::string bytes = ini.serialize();
    // writing what the file already holds changes nothing (many callers write every key back)
    if (ini.existed && bytes == f.bytes && !isReadOnlyFile(path)) return true;
    try {
        writeFileReplacing(path, bytes);
    } catch (const FileError&) {
        return false;
    }
    return true;
}

bool writePrivateProfileStruct(std::string_view section, std::string_view key, const void* data,
                               std::uint32_t size, std::string_view file) {
    if (!data) return writePrivateProfileString(section, key, std::nullopt, file);
    const auto* bytes = static_cast<const unsigned char*>(data);
    unsigned char sum = 0;
    for (std::uint32_t i = 0; i < size; ++i) sum = static_cast<unsigned char>(sum + bytes[i]);
    const std::string text = toHexUpper(data, size) + toHexUpper(&sum, 1);
    return writePrivateProfileString(section, key, text, file);
}

bool getPrivateProfileStruct(std::string_view section, std::string_view key, void* data, std::uint32_t size,
                             std::string_view file) {
    const std::optional<std::string> value = readValue(section, key, file);
    if (!value) return false;
    const std::string_view v = *value;
    if (v.size() != 2 * (static_cast<std::size_t>(size) + 1)) return false;
    const std::optional<std::string> bytes = fromHex(v);
    if (!bytes) return false;
    unsigned char sum = 0;
    for (std::uint32_t i = 0; i < size; ++i) sum = static_cast<unsigned char>(sum + static_cast<unsigned char>((*bytes)[i]));
    if (sum != static_cast<unsigned char>(bytes->back())) return false;
    if (size) std::memcpy(data, bytes->data(), size);
    return true;
}

} // namespace platform
