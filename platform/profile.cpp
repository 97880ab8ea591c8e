/*
 * Reads and writes INI files with the rules of the Windows profile calls, in Windows-1252 or
 * UTF-16. A read resolves the path, takes the parsed text from loadForReading, finds the first
 * section and the first key of that name, and cuts the result to the caller's buffer size. A write
 * takes the folder lock, loads the file afresh, edits its lines and replaces the file as a whole,
 * unless the bytes stay the same. Between these steps names and values stand in the file's own
 * text form, and toText and fromText convert at the border to the caller's UTF-8. An open
 * ProfileReadBatch keeps parsed files in a cache of its thread, from which writes of the same
 * thread drop their path.
 */
#include "platform/profile.h"

#include "platform/codepage.h"
#include "platform/numbers.h"
#include "platform/winpath.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {
namespace {

// ---- text helpers on Windows-1252 bytes ----

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// The result is a view into the argument, so the text behind it must outlive it.
std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Lower case of one Windows-1252 byte, independent of the locale: 0xC4 (Ä) becomes 0xE4. 0xD7 is
// the multiplication sign in the middle of the capitals and has no lower case.
unsigned char fold1252(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x8A || c == 0x8C || c == 0x8E) return c + 16; // Š Œ Ž
    if (c == 0x9F) return 0xFF;                             // Ÿ
    return c;
}

// The form two names compare in: equalNoCase(a, b) is foldName(a) == foldName(b).
std::string foldName(std::string_view s, bool utf8) {
    if (utf8) return foldCaseUtf8(s);
    std::string out(s);
    for (char& c : out) c = static_cast<char>(fold1252(static_cast<unsigned char>(c)));
    return out;
}

bool equalNoCase(std::string_view a, std::string_view b, bool utf8) {
    if (utf8) return foldCaseUtf8(a) == foldCaseUtf8(b);
    // Folding maps one byte to one byte here, so different lengths can never be equal. The UTF-8
    // branch has no such test, because folding may change the length there.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold1252(static_cast<unsigned char>(a[i])) != fold1252(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

std::string_view stripQuotes(std::string_view v) {
    // Only one outer pair goes, so inner quotes stay. The size test keeps a value that is a single
    // quote character from counting as both ends.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
    return v;
}

// ---- the file as lines ----

struct Line {
    // The line as read, without its line ending. name() and value() return views into it, which
    // end when the text changes or the line is moved or erased.
    std::string text;
    bool header = false;
    std::string_view name() const; // section name for headers, key name for key lines
    bool hasValue() const { return !header && text.find('=') != std::string::npos; }
    std::string_view value() const {
        // The first equals sign separates, so "a=b=c" has the value "b=c". Ask hasValue() first:
        // without an equals sign npos + 1 wraps to 0 and the whole line comes back.
        return trim(std::string_view(text).substr(text.find('=') + 1));
    }
};

std::string_view Line::name() const {
    const std::string_view t = text;
    if (header) {
        // Relies on isHeaderLine having found both brackets, the opening one first. The last
        // closing bracket ends the name, so "[a]b]" is the section "a]b".
        const std::size_t open = t.find('[');
        const std::size_t close = t.rfind(']');
        return trim(t.substr(open + 1, close - open - 1));
    }
    return trim(t.substr(0, t.find('=')));
}

// Blanks before the bracket and text behind the closing one are allowed: " [a] ; note" is a header
// too.
bool isHeaderLine(std::string_view t) {
    t = trim(t);
    return !t.empty() && t.front() == '[' && t.find(']') != std::string_view::npos;
}

// Text of a file: Windows-1252 bytes, or UTF-8 for a UTF-16 file (one with a byte-order mark),
// which is written back as UTF-16.
struct IniText {
    // Written back byte for byte (in a UTF-16 file, as converted text), so comments at the top of
    // the file keep their line endings. Keys standing here belong to no section and are not found
    // by lookups.
    std::string prefix;      // raw text before the first section header
    std::vector<Line> lines; // from the first section header on
    bool existed = false;
    bool utf16 = false;

    // Only the two bytes FF FE select UTF-16. From here on such a text is held as UTF-8, and the
    // flag tells the comparing and counting functions to treat it so.
    static IniText parse(std::string_view bytes) {
        if (bytes.starts_with("\xFF\xFE")) {
            const std::string text = utf16leBytesToUtf8(bytes.substr(2));
            IniText ini = parseText(text);
            ini.utf16 = true;
            return ini;
        }
        return parseText(bytes);
    }

    static IniText parseText(std::string_view bytes) {
        IniText ini;
        std::size_t pos = 0;
        bool inSections = false;
        while (pos < bytes.size()) {
            std::size_t end = bytes.find_first_of("\r\n", pos);
            const std::size_t lineEnd = end == std::string_view::npos ? bytes.size() : end;
            std::size_t next = lineEnd;
            if (next < bytes.size()) {
                // CR LF counts as one ending, otherwise each such line would be followed by an
                // empty one. A CR or LF alone ends a line as well.
                next += (bytes[next] == '\r' && next + 1 < bytes.size() && bytes[next + 1] == '\n') ? 2 : 1;
            }
            const std::string_view text = bytes.substr(pos, lineEnd - pos);
            // From the first header on, blank lines and comments are kept as lines too, so a
            // rewrite loses none of them.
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
        // Without a header the whole text is prefix and there are no lines, so lookups find
        // nothing and a write appends its section behind this text.
        if (!inSections) ini.prefix = std::string(bytes);
        return ini;
    }

    // Every line gets CR LF, the last one too, whatever ending it had when read. A file with bare
    // LF endings therefore differs from its serialised form even when no entry changed.
    std::string serialize() const {
        std::string out = prefix;
        for (const Line& l : lines) {
            out += l.text;
            out += "\r\n";
        }
        return utf16 ? "\xFF\xFE" + utf8ToUtf16leBytes(out) : out;
    }

    // Caller's UTF-8 to the file's text and back.
    std::string toText(std::string_view utf8) const { return utf16 ? std::string(utf8) : utf8ToCp1252(utf8); }
    // A null text turns into an empty one here, so callers for which null has a meaning of its own
    // test for it before they convert.
    std::string toText(OptText t) const { return t ? toText(*t) : std::string(); }
    std::string fromText(std::string_view text) const { return utf16 ? std::string(text) : cp1252ToUtf8(text); }
    std::vector<std::string> fromText(const std::vector<std::string>& v) const {
        std::vector<std::string> out;
        out.reserve(v.size());
        for (const auto& t : v) out.push_back(fromText(t));
        return out;
    }

    // Index of the first header named `section`, or npos.
    std::size_t findSection(std::string_view section) const {
        section = trim(section);
        if (m_index) {
            const auto it = m_index->sections.find(foldName(section, utf16));
            return it == m_index->sections.end() ? std::string::npos : it->second;
        }
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].header && equalNoCase(lines[i].name(), section, utf16)) return i;
        return std::string::npos;
    }

    // One past the last line of the section starting at `header`.
    std::size_t sectionEnd(std::size_t header) const {
        // `header` must be the index of a header line. The section reaches to the next header or
        // the end of the lines, including trailing blank lines.
        std::size_t i = header + 1;
        while (i < lines.size() && !lines[i].header) ++i;
        return i;
    }

    // Searches the one section that starts at `header`. Since findSection gives the first section
    // of a name, keys in a later section of the same name are not seen.
    std::size_t findKey(std::size_t header, std::string_view key) const {
        key = trim(key);
        if (m_index) {
            const auto sec = m_index->keys.find(header);
            if (sec == m_index->keys.end()) return std::string::npos;
            const auto it = sec->second.find(foldName(key, utf16));
            return it == sec->second.end() ? std::string::npos : it->second;
        }
        const std::size_t end = sectionEnd(header);
        for (std::size_t i = header + 1; i < end; ++i)
            if (lines[i].hasValue() && equalNoCase(lines[i].name(), key, utf16)) return i;
        return std::string::npos;
    }

    // For a text that answers many lookups unchanged: sections and keys found by their folded
    // names instead of a walk through the lines (the first of equal names wins, as in the walk).
    void buildIndex() {
        // The index stores positions in `lines`, so it must be built after the last change: an
        // insertion or removal would make it point at the wrong lines.
        auto index = std::make_unique<Index>();
        std::unordered_map<std::string, std::size_t>* keys = nullptr;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].header) {
                index->sections.emplace(foldName(lines[i].name(), utf16), i);
                // The pointer stays good while more sections are added, because an unordered_map
                // does not move its elements when it grows.
                keys = &index->keys[i];
            } else if (keys && lines[i].hasValue()) {
                keys->emplace(foldName(lines[i].name(), utf16), i);
            }
        }
        m_index = std::move(index);
    }

private:
    struct Index {
        std::unordered_map<std::string, std::size_t> sections;                                   // first header
        std::unordered_map<std::size_t, std::unordered_map<std::string, std::size_t>> keys; // by header line
    };
    // Writers work on a text fresh from load(), which has no index, so their lookups walk the
    // lines as they stand after each edit.
    std::shared_ptr<const Index> m_index; // only on texts that no longer change
};

// Serialises writers of one file across processes. The lock sits on the file's folder, which
// exists whenever a write can succeed: a file that is created or replaced has nothing stable to
// lock. No lock without the folder (the write then fails anyway).
class WriteLock {
public:
    // Waits until the lock is free. As it covers the folder, writers of different files in one
    // folder wait for each other too. Threads of one process also exclude each other, since each
    // lock opens the folder anew; for the same reason a thread must not take a second lock on a
    // folder it has already locked, or it waits for itself.
    explicit WriteLock(const std::string& path) {
        const fs::path dir = fs::path(path).parent_path();
        // O_CLOEXEC keeps the descriptor out of programs started meanwhile, which would otherwise
        // hold the lock on after it is closed here.
        m_fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd < 0) return;
        while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~WriteLock() {
        // Closing the descriptor releases the lock.
        if (m_fd >= 0) ::close(m_fd);
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    int m_fd = -1;
};

// Guards g_windowsFolder, which any thread may read or set.
std::mutex g_folderMutex;
std::string g_windowsFolder;

// What load() found. A missing file is readable with ini.existed false; readable is false only
// when a regular file was there and reading it failed. Reads treat both as empty, but a write must
// tell them apart.
struct Loaded {
    IniText ini;
    std::string bytes; // the file as read
    bool readable = true;
};

Loaded load(const std::string& path) {
    Loaded r;
    std::error_code ec;
    // An empty path, a missing file or something that is not a regular file gives an empty text,
    // so that reads fall back to their defaults and a write can start a new file.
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

// The files read in the open batches of this thread (see ProfileReadBatch).
struct BatchCache {
    // Counts the open batches of the thread, which may be nested and share one cache. Being
    // thread-local, it needs no mutex, but a batch must end on the thread where it began.
    int depth = 0;
    std::map<std::string, std::shared_ptr<const Loaded>> files;
};
thread_local BatchCache t_batch;

// A file for reading: read now, or once per batch.
std::shared_ptr<const Loaded> loadForReading(const std::string& path) {
    if (t_batch.depth == 0) return std::make_shared<const Loaded>(load(path));
    // The result is kept even when the file is missing or unreadable, so all reads of a batch see
    // the same state until this thread writes the file.
    auto& slot = t_batch.files[path];
    if (!slot) {
        auto loaded = std::make_shared<Loaded>(load(path));
        loaded->ini.buildIndex(); // a batch asks many keys of one unchanged file
        slot = std::move(loaded);
    }
    // The caller shares ownership, so its text stays alive even if the cache entry is dropped
    // while it is in use.
    return slot;
}

// Characters of the file's text (bytes, or code points of UTF-8).
std::size_t charCount(std::string_view t, bool utf8) {
    if (!utf8) return t.size();
    std::size_t n = 0;
    // In UTF-8 the bytes of the form 10xxxxxx continue a character, and all others start one: "é"
    // is C3 A9 and counts once.
    for (const char c : t) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// The first `n` characters.
std::string_view firstChars(std::string_view t, std::size_t n, bool utf8) {
    if (!utf8) return t.substr(0, std::min(n, t.size()));
    std::size_t pos = 0;
    for (std::size_t k = 0; k < n && pos < t.size(); ++k) {
        // Takes the continuation bytes along with the first byte, so a cut never splits a
        // character: two characters of "aéb" are three bytes.
        ++pos;
        while (pos < t.size() && (static_cast<unsigned char>(t[pos]) & 0xC0) == 0x80) ++pos;
    }
    return t.substr(0, pos);
}

// `size` includes the ending NUL, as in the Windows call: "abcdef" with size 5 gives "abcd" and
// length 4. The length counts characters of the file's text, so it can be smaller than the size of
// the UTF-8 data.
ProfileBuffer valueBuffer(std::string_view text, std::uint32_t size, const IniText& ini) {
    ProfileBuffer b;
    if (size == 0) return b;
    text = firstChars(text, size - 1, ini.utf16);
    b.data = ini.fromText(text);
    b.length = static_cast<std::uint32_t>(charCount(text, ini.utf16));
    return b;
}

// Joins the items with a NUL after each. "one" and "two" make 8 characters: size 10 takes them
// all, while size 7 gives "one", NUL, "t" and length 5.
ProfileBuffer listBuffer(const std::vector<std::string>& items, std::uint32_t size, const IniText& ini) {
    std::string full;
    for (const std::string& item : items) {
        full += item;
        full += '\0';
    }
    ProfileBuffer b;
    if (size < 2) return b;
    const std::size_t chars = charCount(full, ini.utf16);
    if (chars + 2 <= size) {
        b.data = ini.fromText(full);
        b.length = static_cast<std::uint32_t>(chars);
    } else { // the last item is cut and two NULs end the buffer
        b.data = ini.fromText(firstChars(full, size - 2, ini.utf16));
        b.length = size - 2;
    }
    return b;
}

// A line of nothing but blanks and NUL bytes is no entry.
bool isEmptyLine(std::string_view t) {
    return std::all_of(t.begin(), t.end(), [](char c) { return c == '\0' || isBlank(c); });
}

// Names come in file order and in the file's text form; a section that occurs twice is listed
// twice, although lookups reach only the first.
std::vector<std::string> sectionNames(const IniText& ini) {
    std::vector<std::string> names;
    for (const Line& l : ini.lines)
        if (l.header) names.emplace_back(l.name());
    return names;
}

// A missing section and one without keys both give an empty list, and getPrivateProfileString
// answers both with the default.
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
            // Rebuilt without the blanks around name and value: "a = 1" becomes "a=1". Quotes
            // around the value stay here, unlike in reads of a single key.
            out.push_back(std::string(l.name()) + "=" + std::string(l.value()));
        } else if (!isEmptyLine(l.text)) {
            out.emplace_back(trim(l.text));
        }
    }
    return out;
}

// The value of a key as it stands in the file (quotes removed); nullopt when the file, the
// section or the key is missing.
std::optional<std::string> readValue(std::string_view section, std::string_view key, std::string_view file) {
    const auto f = loadForReading(profileFilePath(file));
    const IniText& ini = f->ini;
    const std::size_t h = ini.findSection(ini.toText(section));
    if (h == std::string::npos) return std::nullopt;
    const std::size_t k = ini.findKey(h, ini.toText(key));
    if (k == std::string::npos) return std::nullopt;
    // Copied, because the view points into the loaded text, which may end with `f`. The result
    // stays in the file's text form; the callers here only parse numbers or hex digits from it.
    return std::string(stripQuotes(ini.lines[k].value()));
}

} // namespace

// Splits at the NULs. A NUL at the end adds no empty item, and a last item cut off without its NUL
// is still returned.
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
    // An empty folder name means that none was set, so setting an empty one brings back the user's
    // configuration folder.
    return g_windowsFolder.empty() ? userConfigFolder() : g_windowsFolder;
}

void setProfileWindowsFolder(std::string folder) {
    std::lock_guard lock(g_folderMutex);
    g_windowsFolder = std::move(folder);
}

// A bare name belongs to the profile folder, not the current one, as in Windows. The result is
// also the key of the batch cache, so reads and writes must both get their path from here.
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
    const auto f = loadForReading(profileFilePath(file));
    const IniText& ini = f->ini;
    if (!section) return listBuffer(sectionNames(ini), size, ini);
    // The default is converted to the file's text form first, so that it is cut by the same
    // character count as a stored value. Its trailing blanks go, its leading ones stay.
    std::string defText = ini.toText(def);
    while (!defText.empty() && isBlank(defText.back())) defText.pop_back();
    const std::string sec = ini.toText(section);
    if (!key) {
        const std::vector<std::string> keys = keyNames(ini, sec);
        if (keys.empty()) return valueBuffer(defText, size, ini);
        return listBuffer(keys, size, ini);
    }
    const std::size_t h = ini.findSection(sec);
    if (h != std::string::npos) {
        const std::size_t k = ini.findKey(h, ini.toText(key));
        // A key that exists with nothing behind the equals sign gives an empty text, not the
        // default.
        if (k != std::string::npos) return valueBuffer(stripQuotes(ini.lines[k].value()), size, ini);
    }
    return valueBuffer(defText, size, ini);
}

std::string readProfileString(std::string_view section, std::string_view key, std::string_view def,
                              std::string_view file, std::uint32_t size) {
    return getPrivateProfileString(section, key, def, size, file).data;
}

std::int32_t getPrivateProfileInt(std::string_view section, std::string_view key, std::int32_t def,
                                  std::string_view file) {
    const std::optional<std::string> v = readValue(section, key, file);
    // Here an empty value counts like a missing key and gives the default.
    if (!v || v->empty()) return def;
    return atoiC(*v);
}

ProfileBuffer getPrivateProfileSection(std::string_view section, std::uint32_t size, std::string_view file) {
    const auto f = loadForReading(profileFilePath(file));
    return listBuffer(sectionLines(f->ini, f->ini.toText(section)), size, f->ini);
}

ProfileBuffer getPrivateProfileSectionNames(std::uint32_t size, std::string_view file) {
    const auto f = loadForReading(profileFilePath(file));
    return listBuffer(sectionNames(f->ini), size, f->ini);
}

std::vector<std::string> profileSectionNames(std::string_view file) {
    const auto f = loadForReading(profileFilePath(file));
    return f->ini.fromText(sectionNames(f->ini));
}

std::vector<std::string> profileKeyNames(std::string_view section, std::string_view file) {
    const auto f = loadForReading(profileFilePath(file));
    return f->ini.fromText(keyNames(f->ini, f->ini.toText(section)));
}

std::vector<std::string> profileSectionLines(std::string_view section, std::string_view file) {
    const auto f = loadForReading(profileFilePath(file));
    return f->ini.fromText(sectionLines(f->ini, f->ini.toText(section)));
}

ProfileReadBatch::ProfileReadBatch() { ++t_batch.depth; }

ProfileReadBatch::~ProfileReadBatch() {
    // Only the end of the outermost batch empties the cache; until then inner batches leave it to
    // the outer one.
    if (--t_batch.depth == 0) t_batch.files.clear();
}

// A null key removes the whole section, a null value removes one key, and otherwise the key is
// set, with its section added when missing. True also means that there was nothing to change.
bool writePrivateProfileString(OptText section, OptText key, OptText value, std::string_view file) {
    if (!section || file.empty()) return false;
    const std::string path = profileFilePath(file);
    // The folder must be there before WriteLock opens it, or the write would run without a lock. A
    // failure here is not reported at once but left to show in the write.
    if (isBareFileName(file)) {
        std::error_code ec;
        fs::create_directories(fs::path(path).parent_path(), ec);
    }
    t_batch.files.erase(path); // the next read in a batch sees this write
    // Taken before the file is loaded and held until it is replaced. Otherwise two writers could
    // start from the same old text, and the later one would wipe out the key of the earlier.
    const WriteLock lock(path);
    Loaded f = load(path);
    // Going on with the empty text of an unreadable file would replace all its content with this
    // one entry.
    if (!f.readable) return false;
    IniText& ini = f.ini;
    const std::string sec = ini.toText(section);
    const std::size_t h = ini.findSection(sec);
    bool changed = false;
    if (!key) {
        if (h != std::string::npos) {
            // Comments and blank lines up to the next header go with the section.
            ini.lines.erase(ini.lines.begin() + static_cast<std::ptrdiff_t>(h),
                            ini.lines.begin() + static_cast<std::ptrdiff_t>(ini.sectionEnd(h)));
            changed = true;
        }
    } else if (!value) {
        if (h != std::string::npos) {
            const std::size_t k = ini.findKey(h, ini.toText(key));
            if (k != std::string::npos) {
                ini.lines.erase(ini.lines.begin() + static_cast<std::ptrdiff_t>(k));
                changed = true;
            }
        }
    } else {
        // The key is trimmed but the value is written as given. Blanks at the ends of a value are
        // dropped on reading unless the value is in quotes.
        const std::string keyBytes(trim(ini.toText(key)));
        Line entry;
        entry.text = keyBytes + "=" + ini.toText(value);
        if (h == std::string::npos) {
            // right after the last line, as Windows does, with no empty line between
            if (ini.lines.empty() && !ini.prefix.empty()) {
                // A prefix may lack a line ending at its end, and the new header would then stick
                // to its last line. Stored lines need no such care, since serialize() ends each of
                // them.
                const char last = ini.prefix.back();
                if (last != '\n' && last != '\r') ini.prefix += "\r\n";
            }
            Line header;
            header.text.push_back('[');
            header.text.append(trim(sec));
            header.text.push_back(']');
            header.header = true;
            ini.lines.push_back(std::move(header));
            ini.lines.push_back(std::move(entry));
        } else if (const std::size_t k = ini.findKey(h, keyBytes); k != std::string::npos) {
            // The spelling in the file wins: writing "width" with 5 over "Width = 3" gives
            // "Width=5". The name is copied out before the line that holds it is replaced.
            entry.text = std::string(ini.lines[k].name()) + "=" + ini.toText(value);
            ini.lines[k] = std::move(entry);
        } else {
            // The new key goes before the blank lines that separate the section from the next.
            // With the header at 0, a key at 1, blank lines at 2 and 3 and the next header at 4,
            // it is inserted at 2. The search stops right behind the header.
            std::size_t at = ini.sectionEnd(h);
            while (at > h + 1 && trim(ini.lines[at - 1].text).empty()) --at;
            ini.lines.insert(ini.lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
        }
        changed = true;
    }
    // Removing something that an existing file does not hold is a success without a write.
    if (!changed && ini.existed) return true;
    const std::string bytes = ini.serialize();
    // writing what the file already holds changes nothing (many callers write every key back)
    if (ini.existed && bytes == f.bytes && !isReadOnlyFile(path)) return true;
    // A read-only file gets here even when its bytes would stay the same, so the caller learns the
    // outcome of a real attempt to write.
    try {
        writeFileReplacing(path, bytes);
    } catch (const FileError&) {
        return false;
    }
    return true;
}

ProfileFileWriter::ProfileFileWriter(std::string_view file, bool followLink)
    : m_file(file), m_followLink(followLink) {}

// Collects entries in memory; nothing reaches the disk before commit(). Names that differ only in
// case are one entry: the first spelling and position stay, and the last value wins.
void ProfileFileWriter::put(std::string_view section, std::string_view key, std::string_view value) {
    const std::string sec(trim(utf8ToCp1252(section)));
    const std::string k(trim(utf8ToCp1252(key)));
    // found by folded name, so that a file of many keys is composed in linear time
    auto [s, newSection] = m_sectionAt.try_emplace(foldName(sec, false), m_sections.size());
    // try_emplace has just recorded the old size as the position of the new section, so the
    // section must be appended right here to match it. The reference below is taken afterwards
    // because appending may move the sections.
    if (newSection) m_sections.push_back(Section{sec, {}, {}});
    Section& into = m_sections[s->second];
    const auto [line, newKey] = into.keyAt.try_emplace(foldName(k, false), into.lines.size());
    if (newKey)
        into.lines.emplace_back(k, utf8ToCp1252(value));
    else
        into.lines[line->second].second = utf8ToCp1252(value);
}

// The file is made of the collected entries alone, in Windows-1252; whatever it held before is
// replaced, not merged.
bool ProfileFileWriter::commit() {
    if (m_file.empty()) return false;
    std::string bytes;
    for (const Section& s : m_sections) {
        bytes += "[" + s.header + "]\r\n";
        for (const auto& [k, v] : s.lines)
            bytes += k + "=" + v + "\r\n";
    }
    const std::string path = profileFilePath(m_file);
    t_batch.files.erase(path);
    const WriteLock lock(path);
    std::error_code ec;
    // Without m_followLink the link itself is examined. A symbolic link is then no regular file
    // and goes on to the write, even when its target already holds these bytes.
    if (m_followLink ? fs::is_regular_file(path, ec) : fs::is_regular_file(fs::symlink_status(path, ec))) {
        // The old content only serves to spare a needless write, so a failure to read it is
        // ignored and the file is replaced.
        try {
            if (readFileBytes(path) == bytes) return true;
        } catch (const FileError&) {
        }
    }
    try {
        writeFileReplacing(path, bytes, m_followLink);
    } catch (const FileError&) {
        return false;
    }
    return true;
}

// Stores the bytes as hex digits followed by a checksum byte, their sum modulo 256: 01 02 FF add
// up to 0x102, so the text is "0102FF02". Null data removes the key.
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
    // Two digits for each byte and two for the checksum: size 3 needs exactly 8. The size is
    // widened before 1 is added, so the largest 32-bit size does not wrap to 0 where size_t has 64
    // bits.
    if (v.size() != 2 * (static_cast<std::size_t>(size) + 1)) return false;
    const std::optional<std::string> bytes = fromHex(v);
    if (!bytes) return false;
    unsigned char sum = 0;
    for (std::uint32_t i = 0; i < size; ++i) sum = static_cast<unsigned char>(sum + static_cast<unsigned char>((*bytes)[i]));
    if (sum != static_cast<unsigned char>(bytes->back())) return false;
    // Reached only after length, digits and checksum have matched, so a failed call leaves the
    // caller's buffer untouched. With size 0 nothing is copied and `data` may be null.
    if (size) std::memcpy(data, bytes->data(), size);
    return true;
}

} // namespace platform
