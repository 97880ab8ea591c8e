// The desktop's secret store (the freedesktop secret service, through libsecret), where the proxy
// password of the update check is kept instead of the registry file.
#pragma once

#include <optional>
#include <string>

namespace revprobe {

// What a secret belongs to: the registry file and the settings key (folded to one case).
struct SecretId {
    std::string registry;
    std::string key;
};

class SecretStore {
public:
    virtual ~SecretStore() = default;
    // True when a secret service answers now.
    virtual bool available() = 0;
    // The stored secret; nullopt when there is none or no service answers.
    virtual std::optional<std::string> lookup(const SecretId& id) = 0;
    // Stores or replaces the secret; false when no service answers or it refuses.
    virtual bool store(const SecretId& id, const std::string& label, const std::string& secret) = 0;
    // Removes the secret; true also when there was none.
    virtual bool remove(const SecretId& id) = 0;
};

// The store in use: the desktop's unless a test put another in its place.
SecretStore& secretStore();
// Test seam: null restores the desktop's store.
void setSecretStore(SecretStore* store);

} // namespace revprobe
