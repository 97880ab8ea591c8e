#include "platform/registry.h"

#include "platform/codepage.h"
#include "platform/file_lock.h"
#include "platform/host_services.h"
#include "platform/numbers.h"
#include "platform/winpath.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unordered_map>

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr std::string_view kHeader = "TARNIX-REGISTRY 1";

struct Value {
    std::string name;
    RegistryValue v;
};

struct Key {
    std::string name;
    std::string folded;        // name without case, the order of the subkeys
    std::vector<Value> values; // in the order they were created
    std::vector<Key> subkeys;  // kept in name order without case

    Key* sub(std::string_view n) {
        const std::string f = foldCaseUtf8(n);
        const auto at = lowerBound(f);
        return at != subkeys.end() && at->folded == f ? &*at : nullptr;
    }
    Key& addSub(std::string_view n) {
        std::string f = foldCaseUtf8(n);
        const auto at = lowerBound(f);
        if (at != subkeys.end() && at->folded == f) return *at;
        Key k;
        k.name = std::string(n);
        k.folded = std::move(f);
        return *subkeys.insert(at, std::move(k));
    }
    Value* value(std::string_view n) {
        const auto it = m_valueAt.find(foldCaseUtf8(n));
        return it == m_valueAt.end() ? nullptr : &values[it->second];
    }
    void addValue(Value v) {
        m_valueAt.emplace(foldCaseUtf8(v.name), values.size());
        values.push_back(std::move(v));
    }
    // While a file is read: subkeys are appended (found through a name index) and put in order
    // once at the end with sortBuilt(), so that keys stored in any order cost no moves.
    Key& addSubUnsorted(std::string_view n) {
        std::string f = foldCaseUtf8(n);
        const auto [at, added] = m_buildAt.try_emplace(f, subkeys.size());
        if (!added) return subkeys[at->second];
        Key k;
        k.name = std::string(n);
        k.folded = std::move(f);
        return subkeys.emplace_back(std::move(k));
    }
    void sortBuilt() {
        m_buildAt.clear();
        std::sort(subkeys.begin(), subkeys.end(), [](const Key& a, const Key& b) { return a.folded < b.folded; });
        for (Key& k : subkeys) k.sortBuilt();
    }
    bool removeValue(std::string_view n) {
        const auto it = m_valueAt.find(foldCaseUtf8(n));
        if (it == m_valueAt.end()) return false;
        values.erase(values.begin() + static_cast<std::ptrdiff_t>(it->second));
        m_valueAt.clear();
        for (std::size_t i = 0; i < values.size(); ++i)
            m_valueAt.emplace(foldCaseUtf8(values[i].name), i);
        return true;
    }

private:
    std::vector<Key>::iterator lowerBound(const std::string& f) {
        // keys are read in their stored order, so the new one usually goes last
        if (subkeys.empty() || subkeys.back().folded < f) return subkeys.end();
        return std::lower_bound(subkeys.begin(), subkeys.end(), f,
                                [](const Key& k, const std::string& x) { return k.folded < x; });
    }
    std::unordered_map<std::string, std::size_t> m_valueAt; // folded name -> index in values
    std::unordered_map<std::string, std::size_t> m_buildAt; // folded name -> index in subkeys, while read
};

std::vector<std::string> splitPath(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t pos = 0;
    while (pos <= path.size()) {
        std::size_t end = path.find('\\', pos);
        if (end == std::string_view::npos) end = path.size();
        if (end > pos) parts.emplace_back(path.substr(pos, end - pos));
        pos = end + 1;
    }
    return parts;
}

// A path of at least one and at most kMaxRegistryKeyDepth names.
bool isKeyPath(std::string_view path) {
    const std::size_t n = splitPath(path).size();
    return n > 0 && n <= kMaxRegistryKeyDepth;
}

Key* find(Key& root, std::string_view path) {
    Key* k = &root;
    for (const std::string& p : splitPath(path)) {
        k = k->sub(p);
        if (!k) return nullptr;
    }
    return k;
}

Key& create(Key& root, std::string_view path) {
    Key* k = &root;
    for (const std::string& p : splitPath(path)) k = &k->addSub(p);
    return *k;
}

// The same while a file is read (see Key::addSubUnsorted).
Key& createUnsorted(Key& root, std::string_view path) {
    Key* k = &root;
    for (const std::string& p : splitPath(path)) k = &k->addSubUnsorted(p);
    return *k;
}

// ---- file form ----

// Appends `s` with control characters, spaces and '%' as %XX; runs of plain bytes go in whole,
// as a file of many keys is written out on every change.
void appendEscaped(std::string& out, std::string_view s) {
    std::size_t plain = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c > 0x20 && c != 0x7F && c != '%') continue;
        out.append(s, plain, i - plain);
        out += '%';
        appendHexUpper(out, &c, 1);
        plain = i + 1;
    }
    out.append(s, plain, s.size() - plain);
}


bool unescape(std::string_view s, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        if (i + 2 >= s.size()) return false;
        const std::optional<std::string> byte = fromHex(s.substr(i + 1, 2));
        if (!byte) return false;
        out += *byte;
        i += 2;
    }
    return true;
}

bool parseHexBytes(std::string_view s, std::vector<std::uint8_t>& out) {
    const std::optional<std::string> bytes = fromHex(s);
    if (!bytes) return false;
    out.assign(bytes->begin(), bytes->end());
    return true;
}

// `path` is the key's path as written (each name escaped; the backslash never is), grown and
// cut back as the walk goes down and up, so that no key's path is built anew.
void serializeKey(const Key& k, std::string& path, std::string& out) {
    if (!path.empty()) {
        out += "K ";
        out += path;
        out += '\n';
    }
    for (const Value& v : k.values) {
        switch (v.v.type) {
        case RegistryType::String: out += "V sz :"; break;
        case RegistryType::DWord: out += "V dword :"; break;
        case RegistryType::Binary: out += "V binary :"; break;
        }
        appendEscaped(out, v.name);
        out += ' ';
        switch (v.v.type) {
        case RegistryType::String: appendEscaped(out, v.v.text); break;
        case RegistryType::DWord: {
            const std::uint32_t d = v.v.dword;
            const std::uint8_t be[] = {static_cast<std::uint8_t>(d >> 24), static_cast<std::uint8_t>(d >> 16),
                                       static_cast<std::uint8_t>(d >> 8), static_cast<std::uint8_t>(d)};
            appendHexUpper(out, be, sizeof be);
            break;
        }
        case RegistryType::Binary: appendHexUpper(out, v.v.bytes.data(), v.v.bytes.size()); break;
        }
        out += '\n';
    }
    const std::size_t length = path.size();
    for (const Key& sub : k.subkeys) {
        if (length > 0) path += '\\';
        appendEscaped(path, sub.name);
        serializeKey(sub, path, out);
        path.resize(length);
    }
}

// `sizeHint`: about the size the text will have (the file's last size).
std::string serialize(const Key& root, std::size_t sizeHint) {
    std::string out;
    out.reserve(sizeHint + sizeHint / 8 + 256);
    out += kHeader;
    out += '\n';
    std::string path;
    serializeKey(root, path, out);
    return out;
}

bool parseValueLine(std::string_view line, Key& key) {
    const std::size_t sp1 = line.find(' ');
    if (sp1 == std::string_view::npos) return false;
    const std::string_view type = line.substr(0, sp1);
    std::string_view rest = line.substr(sp1 + 1);
    if (rest.empty() || rest[0] != ':') return false;
    const std::size_t sp2 = rest.find(' ');
    if (sp2 == std::string_view::npos) return false;
    Value v;
    if (!unescape(rest.substr(1, sp2 - 1), v.name)) return false;
    const std::string_view data = rest.substr(sp2 + 1);
    if (type == "sz") {
        v.v.type = RegistryType::String;
        if (!unescape(data, v.v.text)) return false;
    } else if (type == "dword") {
        std::vector<std::uint8_t> b;
        if (data.size() != 8 || !parseHexBytes(data, b)) return false;
        v.v = RegistryValue::number((std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) |
                                    (std::uint32_t{b[2]} << 8) | b[3]);
    } else if (type == "binary") {
        v.v.type = RegistryType::Binary;
        if (!parseHexBytes(data, v.v.bytes)) return false;
    } else {
        return false;
    }
    if (Value* old = key.value(v.name)) {
        old->v = std::move(v.v);
    } else {
        key.addValue(std::move(v));
    }
    return true;
}

struct Parsed {
    Key root;
    std::size_t damagedLines = 0;
    std::size_t firstDamagedLine = 0; // 1-based
};

// nullopt when the text is not a registry file of ours. A damaged line is skipped, and so are
// the values under a damaged key line, which would otherwise land in the key before it.
std::optional<Parsed> parse(std::string_view text) {
    Parsed r;
    if (text.empty()) return r;
    std::size_t pos = 0, number = 0;
    Key* current = &r.root;
    const auto damaged = [&] {
        if (r.damagedLines++ == 0) r.firstDamagedLine = number;
    };
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (++number == 1) {
            if (line != kHeader) return std::nullopt;
            continue;
        }
        if (line.empty()) continue;
        if (line.size() < 2 || line[1] != ' ') {
            damaged();
        } else if (line[0] == 'K') {
            std::string path;
            current = nullptr;
            if (unescape(line.substr(2), path) && isKeyPath(path))
                current = &createUnsorted(r.root, path);
            else
                damaged();
        } else if (line[0] == 'V') {
            if (!current || !parseValueLine(line.substr(2), *current)) damaged();
        } else {
            damaged();
        }
    }
    r.root.sortBuilt();
    return r;
}

// A file as read: its parsed keys and what identifies the bytes they came from: the file's
// identity and times, and the count of changes the writers keep in the lock file. The count
// tells a replaced file even where a new one has the old one's inode number, size and times.
struct Loaded {
    Parsed parsed;
    std::string bytes; // kept only while the file has damaged lines, for the .damaged copy
    struct stat st {};
    std::uint64_t changes = 0;
};

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// The last reading of each file in this process, used while the file on disk is still the one it
// was read from (compared under the file's lock, so no writer of ours is between the look and the
// use). A writer holds the lock exclusively, so no other call uses the copy it changes in place.
class FileCache {
public:
    std::shared_ptr<Loaded> find(const std::string& file, const struct stat& now, std::uint64_t changes) {
        std::lock_guard lock(m_mutex);
        const auto it = m_files.find(file);
        if (it == m_files.end()) return nullptr;
        if (sameFile(it->second->st, now) && it->second->changes == changes) return it->second;
        m_files.erase(it);
        return nullptr;
    }
    void keep(const std::string& file, std::shared_ptr<Loaded> loaded) {
        std::lock_guard lock(m_mutex);
        m_files[file] = std::move(loaded);
    }
    void forget(const std::string& file) {
        std::lock_guard lock(m_mutex);
        m_files.erase(file);
    }

private:
    std::mutex m_mutex;
    std::map<std::string, std::shared_ptr<Loaded>> m_files;
};

FileCache& cache() {
    static FileCache c;
    return c;
}

std::atomic<std::size_t> g_fileReads{0};

// Damaged files reported in this process, so that the user hears of each once.
std::mutex g_reportedMutex;
std::set<std::string> g_reported;

void reportDamage(const std::string& file, std::size_t lines, std::size_t first) {
    {
        std::lock_guard lock(g_reportedMutex);
        if (!g_reported.insert(file).second) return;
    }
    hostServices().messageBox(
        "Die Registrierungsdatei " + file + " enthält " + std::to_string(lines) +
            " beschädigte Zeile(n) (die erste ist Zeile " + std::to_string(first) +
            "); sie werden übergangen, alle übrigen Einstellungen gelten. Beim nächsten "
            "Speichern bleibt die alte Datei als " +
            file + ".damaged erhalten.",
        "Registrierung", MessageButtons::Ok, MessageIcon::Warning);
}

// One transaction on the file under its lock.
class Session {
public:
    Session(const std::string& file, bool write) : m_file(file) {
        std::error_code ec;
        const fs::path dir = fs::path(file).parent_path();
        if (write && !dir.empty()) fs::create_directories(dir, ec);
        if (!dir.empty() && !fs::is_directory(dir, ec)) { // nothing stored yet, nowhere to lock
            if (!write) m_loaded = std::make_shared<Loaded>();
            return;
        }
        try {
            m_lock.emplace(file + ".lock", write ? FileLock::Mode::Exclusive : FileLock::Mode::Shared);
            m_loaded = load();
            if (m_loaded && m_loaded->parsed.damagedLines > 0)
                m_damage = {m_loaded->parsed.damagedLines, m_loaded->parsed.firstDamagedLine};
        } catch (const FileError&) {
            m_loaded.reset();
        }
    }
    ~Session() {
        // after the lock is gone: a message the user has to answer must not hold up other writers
        m_lock.reset();
        if (m_damage.first > 0) reportDamage(m_file, m_damage.first, m_damage.second);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Key* root() { return m_loaded ? &m_loaded->parsed.root : nullptr; }
    // A write changes the kept copy in place: it is kept with the file written, or dropped.
    bool commit() {
        if (!m_loaded || !m_lock) return false;
        try {
            if (m_loaded->parsed.damagedLines > 0) // the skipped lines are not lost with the next write
                writeFileReplacing(m_file + ".damaged", m_loaded->bytes);
            writeFileReplacing(m_file, serialize(m_loaded->parsed.root, static_cast<std::size_t>(m_loaded->st.st_size)));
        } catch (const FileError&) {
            cache().forget(m_file); // the copy holds a change the file does not
            return false;
        }
        m_loaded->bytes.clear();
        m_loaded->parsed.damagedLines = 0;
        // the other processes read the file anew; should the count not be stored, the new file's
        // identity still tells them, and this process reads its own write once more
        m_lock->storeNumber(++m_loaded->changes);
        if (::stat(m_file.c_str(), &m_loaded->st) == 0)
            cache().keep(m_file, m_loaded);
        else
            cache().forget(m_file);
        return true;
    }

private:
    std::shared_ptr<Loaded> load() {
        const std::uint64_t changes = m_lock->storedNumber();
        struct stat st {};
        if (::stat(m_file.c_str(), &st) != 0) {
            cache().forget(m_file);
            auto none = std::make_shared<Loaded>();
            none->changes = changes; // the count goes on from there
            return none;
        }
        if (std::shared_ptr<Loaded> kept = cache().find(m_file, st, changes)) return kept;
        auto loaded = std::make_shared<Loaded>();
        std::string bytes = readFileBytes(m_file);
        ++g_fileReads;
        std::optional<Parsed> parsed = parse(bytes);
        if (!parsed) return nullptr;
        loaded->parsed = std::move(*parsed);
        if (loaded->parsed.damagedLines > 0) loaded->bytes = std::move(bytes);
        loaded->changes = changes;
        // kept only when the file is still the one looked at: a change in place during the read
        // shows as another size or time
        if (::stat(m_file.c_str(), &loaded->st) == 0 && sameFile(loaded->st, st)) cache().keep(m_file, loaded);
        return loaded;
    }

    std::string m_file;
    std::optional<FileLock> m_lock;
    std::shared_ptr<Loaded> m_loaded;
    std::pair<std::size_t, std::size_t> m_damage{0, 0}; // lines skipped and the first, told after the lock
};

} // namespace

RegistryStore::RegistryStore(std::string file) : m_file(std::move(file)) {}

std::string RegistryStore::defaultFile() {
    const char* env = std::getenv("TARNIX_REGISTRY_FILE");
    if (env && *env) return env;
    return userConfigFolder() + "/registry";
}

std::size_t registryFileReads() { return g_fileReads; }

std::string RegistryStore::file() const { return m_file.empty() ? defaultFile() : m_file; }

bool RegistryStore::keyExists(std::string_view path) const {
    Session s(file(), false);
    return s.root() && find(*s.root(), path);
}

bool RegistryStore::createKey(std::string_view path) {
    if (splitPath(path).size() > kMaxRegistryKeyDepth) return false;
    Session s(file(), true);
    if (!s.root()) return false;
    if (find(*s.root(), path)) return true;
    create(*s.root(), path);
    return s.commit();
}

bool RegistryStore::deleteKey(std::string_view path) {
    const std::vector<std::string> parts = splitPath(path);
    if (parts.empty()) return false;
    Session s(file(), true);
    if (!s.root()) return false;
    Key* parent = s.root();
    for (std::size_t i = 0; i + 1 < parts.size() && parent; ++i) parent = parent->sub(parts[i]);
    if (!parent) return false;
    const std::string f = foldCaseUtf8(parts.back());
    const auto it = std::find_if(parent->subkeys.begin(), parent->subkeys.end(),
                                 [&](const Key& k) { return foldCaseUtf8(k.name) == f; });
    if (it == parent->subkeys.end()) return false;
    parent->subkeys.erase(it);
    return s.commit();
}

std::optional<RegistryValue> RegistryStore::value(std::string_view path, std::string_view name) const {
    Session s(file(), false);
    if (!s.root()) return std::nullopt;
    Key* k = find(*s.root(), path);
    if (!k) return std::nullopt;
    const Value* v = k->value(name);
    if (!v) return std::nullopt;
    return v->v;
}

bool RegistryStore::setValue(std::string_view path, std::string_view name, const RegistryValue& v) {
    Session s(file(), true);
    if (!s.root()) return false;
    Key* k = find(*s.root(), path);
    if (!k) return false;
    if (Value* old = k->value(name)) {
        if (old->v == v) return true; // callers write every setting back; nothing to do
        old->v = v;
    } else {
        k->addValue(Value{std::string(name), v});
    }
    return s.commit();
}

bool RegistryStore::deleteValue(std::string_view path, std::string_view name) {
    Session s(file(), true);
    if (!s.root()) return false;
    Key* k = find(*s.root(), path);
    if (!k) return false;
    if (!k->removeValue(name)) return false;
    return s.commit();
}

namespace {
template <class T, class Get>
std::optional<T> typed(const std::optional<RegistryValue>& v, RegistryType type, Get get) {
    if (!v || v->type != type) return std::nullopt;
    return get(*v);
}
} // namespace

std::optional<std::string> RegistryStore::getString(std::string_view path, std::string_view name) const {
    return typed<std::string>(value(path, name), RegistryType::String, [](const RegistryValue& v) { return v.text; });
}

std::optional<std::uint32_t> RegistryStore::getDWord(std::string_view path, std::string_view name) const {
    return typed<std::uint32_t>(value(path, name), RegistryType::DWord, [](const RegistryValue& v) { return v.dword; });
}

std::optional<std::vector<std::uint8_t>> RegistryStore::getBinary(std::string_view path, std::string_view name) const {
    return typed<std::vector<std::uint8_t>>(value(path, name), RegistryType::Binary,
                                            [](const RegistryValue& v) { return v.bytes; });
}

bool RegistryStore::setString(std::string_view path, std::string_view name, std::string_view text) {
    return createKey(path) && setValue(path, name, RegistryValue::string(std::string(text)));
}

bool RegistryStore::setDWord(std::string_view path, std::string_view name, std::uint32_t v) {
    return createKey(path) && setValue(path, name, RegistryValue::number(v));
}

bool RegistryStore::setBinary(std::string_view path, std::string_view name, const std::vector<std::uint8_t>& bytes) {
    return createKey(path) && setValue(path, name, RegistryValue::binary(bytes));
}

namespace {
template <class Names>
std::optional<std::vector<std::string>> listOf(const std::string& file, std::string_view path, Names names) {
    Session s(file, false);
    if (!s.root()) return std::nullopt;
    Key* k = find(*s.root(), path);
    if (!k) return std::nullopt;
    return names(*k);
}
} // namespace

std::optional<std::vector<std::string>> RegistryStore::valueNames(std::string_view path) const {
    return listOf(file(), path, [](const Key& k) {
        std::vector<std::string> names;
        for (const Value& v : k.values) names.push_back(v.name);
        return names;
    });
}

std::optional<std::vector<std::string>> RegistryStore::subkeyNames(std::string_view path) const {
    return listOf(file(), path, [](const Key& k) {
        std::vector<std::string> names;
        for (const Key& sub : k.subkeys) names.push_back(sub.name);
        return names;
    });
}

std::optional<RegistryKey> RegistryKey::open(RegistryStore& store, std::string_view path, bool create) {
    if (create ? !store.createKey(path) : !store.keyExists(path)) return std::nullopt;
    return RegistryKey(&store, std::string(path));
}

std::optional<RegistryKey> RegistryKey::openSubkey(std::string_view sub, bool create) const {
    return open(*m_store, m_path + "\\" + std::string(sub), create);
}

} // namespace platform
