// The per-user registry (HKEY_CURRENT_USER) as one file shared by the shell, the update library
// and the 3D view, which run as separate processes.
//
// - The file is $TARNIX_REGISTRY_FILE when that is set (tests relocate it so), else
//   userConfigFolder() + "/registry". It is UTF-8 text, one key or value per line, written whole
//   to a temporary file and renamed over the old one; every call works under a lock (flock on
//   the file name + ".lock"), shared for reading, exclusive for changing, so separate processes
//   never see half a change or lose one. A process reads and parses a file once and answers from
//   that copy (its writes go to the copy and the file) as long as the file is the one it read:
//   the same device, inode, size and change times, and the same count of changes, which every
//   writer raises in the lock file; both are looked at under the lock. After another process's
//   change the file is read anew.
// - Key paths use backslashes; leading backslashes and empty components are ignored, key and
//   value names compare without regard to case and keep the spelling they were created with.
//   The value name "" is the key's default value.
// - Values are typed: string (REG_SZ, UTF-8), DWORD and binary. Subkeys enumerate in name order
//   (without case), values in the order they were created.
// - Keys nest at most kMaxRegistryKeyDepth levels, as in Windows; a deeper path is refused.
// - Errors are return values (false / nullopt) as the Windows calls give them. A file that is not
//   ours (its first line is not the header) reads as empty and is never overwritten (changes
//   fail), so nothing is lost. A damaged line of our file (and the values of a damaged key line)
//   is skipped, with one warning per file and process through the host services; the rest is
//   used, and the next change keeps the old file as <file>.damaged before it replaces it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The suite's product key: the shell keeps its settings below it, the 3D view its own below
// "orvane3d\settings".
inline constexpr const char* kProductKey = "\\Software\\solvanq\\Fenolux 2.0";

inline constexpr std::size_t kMaxRegistryKeyDepth = 512;

enum class RegistryType : std::uint32_t { String = 1, Binary = 3, DWord = 4 }; // REG_SZ, REG_BINARY, REG_DWORD

struct RegistryValue {
    RegistryType type = RegistryType::String;
    std::string text;                // String
    std::uint32_t dword = 0;         // DWord
    std::vector<std::uint8_t> bytes; // Binary

    static RegistryValue string(std::string s) { return {RegistryType::String, std::move(s), 0, {}}; }
    static RegistryValue number(std::uint32_t v) { return {RegistryType::DWord, {}, v, {}}; }
    static RegistryValue binary(std::vector<std::uint8_t> b) { return {RegistryType::Binary, {}, 0, std::move(b)}; }
    bool operator==(const RegistryValue&) const = default;
};

class RegistryStore {
public:
    // The store in `file`; empty: defaultFile() at the time of each call.
    explicit RegistryStore(std::string file = {});

    static std::string defaultFile();
    std::string file() const;

    // Keys. createKey creates missing parents too and succeeds on an existing key; deleteKey
    // removes the key with its values and subkeys and fails on a missing key or the root.
    bool keyExists(std::string_view path) const;
    bool createKey(std::string_view path);
    bool deleteKey(std::string_view path);

    // Values. setValue needs the key to exist (as with an opened key); the set* helpers create it.
    std::optional<RegistryValue> value(std::string_view path, std::string_view name) const;
    bool setValue(std::string_view path, std::string_view name, const RegistryValue& v);
    bool deleteValue(std::string_view path, std::string_view name);

    std::optional<std::string> getString(std::string_view path, std::string_view name) const;
    std::optional<std::uint32_t> getDWord(std::string_view path, std::string_view name) const;
    std::optional<std::vector<std::uint8_t>> getBinary(std::string_view path, std::string_view name) const;
    bool setString(std::string_view path, std::string_view name, std::string_view text);
    bool setDWord(std::string_view path, std::string_view name, std::uint32_t v);
    bool setBinary(std::string_view path, std::string_view name, const std::vector<std::uint8_t>& bytes);

    // Enumeration; nullopt when the key does not exist.
    std::optional<std::vector<std::string>> valueNames(std::string_view path) const;
    std::optional<std::vector<std::string>> subkeyNames(std::string_view path) const;

private:
    std::string m_file;
};

// How often this process has read a registry file whole: for the tests and benchmarks that check
// that a run of calls reads it once.
std::size_t registryFileReads();

// An opened key, as the programs hold one between calls. Opening does not keep a lock: each call
// goes to the file; a key deleted meanwhile makes the calls fail.
class RegistryKey {
public:
    // nullopt when the key does not exist and `create` is false (or creating failed).
    static std::optional<RegistryKey> open(RegistryStore& store, std::string_view path, bool create);

    const std::string& path() const { return m_path; }
    std::optional<RegistryKey> openSubkey(std::string_view sub, bool create) const;
    std::optional<RegistryValue> value(std::string_view name) const { return m_store->value(m_path, name); }
    bool setValue(std::string_view name, const RegistryValue& v) { return m_store->setValue(m_path, name, v); }
    bool deleteValue(std::string_view name) { return m_store->deleteValue(m_path, name); }
    std::optional<std::vector<std::string>> valueNames() const { return m_store->valueNames(m_path); }
    std::optional<std::vector<std::string>> subkeyNames() const { return m_store->subkeyNames(m_path); }

private:
    RegistryKey(RegistryStore* store, std::string path) : m_store(store), m_path(std::move(path)) {}
    RegistryStore* m_store;
    std::string m_path;
};

} // namespace platform
