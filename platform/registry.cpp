#include "platform/registry.h"

#include "platform/codepage.h"
#include "platform/file_lock.h"
#include "platform/numbers.h"
#include "platform/winpath.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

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
    std::vector<Value> values;
    std::vector<Key> subkeys; // kept in name order without case

    Key* sub(std::string_view n) {
        const std::string f = foldCaseUtf8(n);
        for (Key& k : subkeys)
            if (foldCaseUtf8(k.name) == f) return &k;
        return nullptr;
    }
    Key& addSub(std::string_view n) {
        if (Key* k = sub(n)) return *k;
        const std::string f = foldCaseUtf8(n);
        auto at = std::find_if(subkeys.begin(), subkeys.end(), [&](const Key& k) { return foldCaseUtf8(k.name) > f; });
        return *subkeys.insert(at, Key{std::string(n), {}, {}});
    }
    Value* value(std::string_view n) {
        const std::string f = foldCaseUtf8(n);
        for (Value& v : values)
            if (foldCaseUtf8(v.name) == f) return &v;
        return nullptr;
    }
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

// ---- file form ----

std::string escape(std::string_view s) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7F || c == '%') {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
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

std::string hexBytes(const std::vector<std::uint8_t>& b) { return toHexUpper(b.data(), b.size()); }

void serializeKey(const Key& k, const std::string& path, std::string& out) {
    if (!path.empty()) out += "K " + escape(path) + "\n";
    for (const Value& v : k.values) {
        out += "V ";
        switch (v.v.type) {
        case RegistryType::String: out += "sz :" + escape(v.name) + " " + escape(v.v.text); break;
        case RegistryType::DWord: {
            const std::uint32_t d = v.v.dword;
            const std::vector<std::uint8_t> be = {static_cast<std::uint8_t>(d >> 24), static_cast<std::uint8_t>(d >> 16),
                                                  static_cast<std::uint8_t>(d >> 8), static_cast<std::uint8_t>(d)};
            out += "dword :" + escape(v.name) + " " + hexBytes(be);
            break;
        }
        case RegistryType::Binary: out += "binary :" + escape(v.name) + " " + hexBytes(v.v.bytes); break;
        }
        out += "\n";
    }
    for (const Key& s : k.subkeys) serializeKey(s, path.empty() ? s.name : path + "\\" + s.name, out);
}

std::string serialize(const Key& root) {
    std::string out(kHeader);
    out += "\n";
    serializeKey(root, "", out);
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
        key.values.push_back(std::move(v));
    }
    return true;
}

// nullopt when the text is not a registry file of ours.
std::optional<Key> parse(std::string_view text) {
    Key root;
    if (text.empty()) return root;
    std::size_t pos = 0;
    bool first = true;
    Key* current = &root;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (first) {
            if (line != kHeader) return std::nullopt;
            first = false;
            continue;
        }
        if (line.empty()) continue;
        if (line.size() < 2 || line[1] != ' ') return std::nullopt;
        if (line[0] == 'K') {
            std::string path;
            if (!unescape(line.substr(2), path) || splitPath(path).empty()) return std::nullopt;
            current = &create(root, path);
        } else if (line[0] == 'V') {
            if (!parseValueLine(line.substr(2), *current)) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    return root;
}

// One transaction on the file under its lock.
class Session {
public:
    Session(const std::string& file, bool write) : m_file(file) {
        std::error_code ec;
        const fs::path dir = fs::path(file).parent_path();
        if (write && !dir.empty()) fs::create_directories(dir, ec);
        if (!dir.empty() && !fs::is_directory(dir, ec)) { // nothing stored yet, nowhere to lock
            if (!write) m_root = Key{};
            return;
        }
        try {
            m_lock.emplace(file + ".lock", write ? FileLock::Mode::Exclusive : FileLock::Mode::Shared);
            if (fs::exists(file, ec)) {
                m_root = parse(readFileBytes(file));
            } else {
                m_root = Key{};
            }
        } catch (const FileError&) {
            m_root.reset();
        }
    }
    Key* root() { return m_root ? &*m_root : nullptr; }
    bool commit() {
        if (!m_root || !m_lock) return false;
        try {
            writeFileReplacing(m_file, serialize(*m_root));
        } catch (const FileError&) {
            return false;
        }
        return true;
    }

private:
    std::string m_file;
    std::optional<FileLock> m_lock;
    std::optional<Key> m_root;
};

} // namespace

RegistryStore::RegistryStore(std::string file) : m_file(std::move(file)) {}

std::string RegistryStore::defaultFile() {
    const char* env = std::getenv("TARNIX_REGISTRY_FILE");
    if (env && *env) return env;
    return userConfigFolder() + "/registry";
}

std::string RegistryStore::file() const { return m_file.empty() ? defaultFile() : m_file; }

bool RegistryStore::keyExists(std::string_view path) const {
    Session s(file(), false);
    return s.root() && find(*s.root(), path);
}

bool RegistryStore::createKey(std::string_view path) {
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
        k->values.push_back(Value{std::string(name), v});
    }
    return s.commit();
}

bool RegistryStore::deleteValue(std::string_view path, std::string_view name) {
    Session s(file(), true);
    if (!s.root()) return false;
    Key* k = find(*s.root(), path);
    if (!k) return false;
    const std::string f = foldCaseUtf8(name);
    const auto it = std::find_if(k->values.begin(), k->values.end(),
                                 [&](const Value& v) { return foldCaseUtf8(v.name) == f; });
    if (it == k->values.end()) return false;
    k->values.erase(it);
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
