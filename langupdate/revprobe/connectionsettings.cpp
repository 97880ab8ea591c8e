/*
 * Loads and stores the connection settings of one application key, with the password taking a path
 * of its own. The plain fields go straight to the registry as text, while readPassword and
 * writePassword spread the password over the "pass" value, the secret store and a map in memory.
 * The type of "pass" steers the read: text is the password, binary sends the lookup to the secret
 * store, and a missing value leaves only the map. Both sides must build the same SecretId, or a
 * password written is not found again.
 */
#include "langupdate/revprobe/connectionsettings.h"

#include "langupdate/revprobe/secretstore.h"
#include "platform/codepage.h"
#include "platform/numbers.h"
#include "platform/registry.h"

#include <limits>
#include <map>
#include <vector>

namespace revprobe {
namespace {

// What "pass" holds when the password is in the secret store: a marker, never the password.
const std::vector<std::uint8_t> kSecretMarker = {'s', 'e', 'c', 'r', 'e', 't', '-', 's', 't', 'o', 'r', 'e'};

// Passwords that no secret service could take: kept for this process only.
std::map<std::string, std::string>& sessionPasswords() {
    static std::map<std::string, std::string> passwords;
    return passwords;
}

// The key path as the store compares it: no empty components, one case.
std::string canonicalKey(const std::string& path) {
    std::string out;
    std::size_t i = 0;
    while (i < path.size()) {
        const std::size_t end = std::min(path.find('\\', i), path.size());
        if (end > i) {
            if (!out.empty()) out += '\\';
            out.append(path, i, end - i);
        }
        i = end + 1;
    }
    return platform::foldCaseUtf8(out);
}

// The registry file is part of the identity, so equal key paths in two registry files keep
// separate passwords.
SecretId secretIdFor(const platform::RegistryStore& store, const std::string& keyPath) {
    return {store.file(), canonicalKey(keyPath)};
}

// The line feed keeps the two parts apart: without it "ab" with "c" and "a" with "bc" would share
// one slot.
std::string sessionSlot(const SecretId& id) {
    return id.registry + '\n' + id.key;
}

std::string readPassword(const std::string& keyPath) {
    platform::RegistryStore store;
    const SecretId id = secretIdFor(store, keyPath);
    const auto v = store.value(keyPath, "pass");
    if (v && v->type == platform::RegistryType::String)
        return v->text; // written in the clear by an older version
    // Only the type counts here; the bytes of the marker are not compared. If the lookup finds
    // nothing, the read goes on to the session map and ends with an empty string when that has no
    // entry either.
    if (v && v->type == platform::RegistryType::Binary)
        if (auto secret = secretStore().lookup(id)) return *secret;
    const auto& session = sessionPasswords();
    const auto it = session.find(sessionSlot(id));
    return it == session.end() ? std::string() : it->second;
}

PasswordKeeping writePassword(const std::string& appKey, const std::string& keyPath,
                              const std::string& password) {
    platform::RegistryStore store;
    const SecretId id = secretIdFor(store, keyPath);
    auto& session = sessionPasswords();
    // An empty password means forget it: all three places are cleared, so a later read cannot
    // bring back an old one.
    if (password.empty()) {
        secretStore().remove(id);
        store.deleteValue(keyPath, "pass");
        session.erase(sessionSlot(id));
        return PasswordKeeping::NoPassword;
    }
    if (secretStore().store(id, "Proxy-Passwort der Update-Prüfung (" + appKey + ")", password)) {
        // The marker is written only after the secret store has accepted the password. The session
        // copy then goes, so it cannot later stand in with an outdated password.
        store.setBinary(keyPath, "pass", kSecretMarker);
        session.erase(sessionSlot(id));
        return PasswordKeeping::SecretStore;
    }
    // never fall back to the registry: an old clear-text value goes too
    store.deleteValue(keyPath, "pass");
    // With "pass" removed, readPassword passes over the secret store and finds this entry.
    session[sessionSlot(id)] = password;
    return PasswordKeeping::ThisSessionOnly;
}

} // namespace

std::string connectionSettingsKey(const std::string& appKey) {
    return "software\\" + appKey + "\\updcfg";
}

std::string ReadRegistryString(const std::string& keyPath, const std::string& valueName,
                               const std::string& def) {
    // A missing value gives "" and not def; def is returned only for a value that exists with
    // another type.
    const auto v = platform::RegistryStore().value(keyPath, valueName);
    if (!v) return {};
    return v->type == platform::RegistryType::String ? v->text : def;
}

void WriteRegistryString(const std::string& keyPath, const std::string& valueName, const std::string& text) {
    platform::RegistryStore().setString(keyPath, valueName, text);
}

void ReadConnectionSettings(const std::string& appKey, CConnectionSettings& settings) {
    const std::string key = connectionSettingsKey(appKey);
    // Only the integer 1 turns the proxy on. Text that is no integer gives nullopt, which never
    // equals 1, so it counts as off.
    settings.useProxy = parseIntSetting(ReadRegistryString(key, "useproxy", "0")) == 1;
    settings.user = ReadRegistryString(key, "user", "");
    settings.password = readPassword(key);
    settings.server = ReadRegistryString(key, "server", "");
    // A port that does not parse leaves the caller's value as it was, so a fresh record keeps its
    // 0.
    if (const auto port = parseIntSetting(ReadRegistryString(key, "port", "0"))) settings.port = *port;
}

PasswordKeeping WriteConnectionSettings(const std::string& appKey, const CConnectionSettings& settings) {
    const std::string key = connectionSettingsKey(appKey);
    WriteRegistryString(key, "useproxy", settings.useProxy ? "1" : "0");
    WriteRegistryString(key, "user", settings.user);
    const PasswordKeeping kept = writePassword(appKey, key, settings.password);
    WriteRegistryString(key, "server", settings.server);
    WriteRegistryString(key, "port", std::to_string(settings.port));
    return kept;
}

std::optional<int> parseIntSetting(const std::string& text) {
    const auto v = platform::parseInteger(text);
    // The range is tested before the cast, which would otherwise change the value: 2147483648 is
    // one above the largest 32-bit int and gives nullopt.
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*v);
}

bool passwordCanBeKept() {
    return secretStore().available();
}

} // namespace revprobe
