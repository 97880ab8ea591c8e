// Connection settings of the update check: whether the download goes through a proxy, and with
// which host, port, user name and password. Kept per user in the registry store under
// "software\<application key>\updcfg", as text values "useproxy", "user", "server", "port".
//
// The password never lies in the registry in the clear. It is kept in the desktop's secret store
// (secretstore.h), and "pass" then holds a binary marker only; where no secret service answers
// it is kept for the rest of this process alone and "pass" is removed. A "pass" text value
// written by an older version is still read as the password, and is replaced at the next write.
#pragma once

#include <optional>
#include <string>

namespace revprobe {

struct CConnectionSettings {
    bool useProxy = false;
    std::string password; // UTF-8 text, as every text of the record
    std::string user;
    std::string server;
    int port = 0;
};

// Where the password of the settings was kept by the last write (or found by the last read).
enum class PasswordKeeping { NoPassword, SecretStore, ThisSessionOnly };

// The registry key of the settings for an application key.
std::string connectionSettingsKey(const std::string& appKey);

// A text value of the per-user registry: "" when the key or the value is missing, `def` when the
// value is no text.
std::string ReadRegistryString(const std::string& keyPath, const std::string& valueName,
                               const std::string& def);
// Writes a text value, creating the key and its parents; errors are ignored.
void WriteRegistryString(const std::string& keyPath, const std::string& valueName, const std::string& text);

void ReadConnectionSettings(const std::string& appKey, CConnectionSettings& settings);
// Writes the settings; the result tells where the password went.
PasswordKeeping WriteConnectionSettings(const std::string& appKey, const CConnectionSettings& settings);

// An integer setting as typed or stored: the whole text (blanks around it allowed) one decimal
// integer in the range of int; nullopt otherwise.
std::optional<int> parseIntSetting(const std::string& text);

// Whether a password written now would be kept beyond this process.
bool passwordCanBeKept();

} // namespace revprobe
