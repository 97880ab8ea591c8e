/*
 * Looks up, stores and clears passwords through libsecret's blocking calls and decides which store
 * callers get. secretStore returns the object given to setSecretStore, or else one desktop object
 * built on first use. The methods catch their errors in an ErrorSlot and turn them into plain
 * results, so no GError reaches a caller.
 */
#include "langupdate/revprobe/secretstore.h"

#include <libsecret/secret.h>

namespace revprobe {
namespace {

const SecretSchema* proxySchema() {
    // The null name ends the attribute list. Stored items are matched by schema name and
    // attributes, so changing any of these names leaves passwords stored earlier unfound.
    static const SecretSchema schema = {"org.tarnix.revprobe.ProxyPassword",
                                        SECRET_SCHEMA_NONE,
                                        {
                                            {"registry", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                            {"key", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
                                        },
                                        0,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr};
    return &schema;
}

// Owns a GError and drops it; the messages are not shown (the update functions report nothing),
// and none of them may carry the secret anyway.
struct ErrorSlot {
    GError* error = nullptr;
    ~ErrorSlot() {
        if (error) g_error_free(error);
    }
    bool failed() const { return error != nullptr; }
};

class DesktopSecretStore : public SecretStore {
public:
    bool available() override {
        ErrorSlot e;
        SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &e.error);
        // The call hands over a reference, which is given back here; afterwards the pointer is
        // only tested for null.
        if (service) g_object_unref(service);
        return service && !e.failed();
    }

    std::optional<std::string> lookup(const SecretId& id) override {
        ErrorSlot e;
        gchar* secret = secret_password_lookup_sync(proxySchema(), nullptr, &e.error, "registry",
                                                    id.registry.c_str(), "key", id.key.c_str(), nullptr);
        // Null means no match or an error; both give nullopt.
        if (!secret) return std::nullopt;
        std::string out(secret);
        secret_password_free(secret); // wipes the copy of libsecret
        return out;
    }

    bool store(const SecretId& id, const std::string& label, const std::string& secret) override {
        ErrorSlot e;
        const gboolean ok = secret_password_store_sync(
            proxySchema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(), nullptr, &e.error,
            "registry", id.registry.c_str(), "key", id.key.c_str(), nullptr);
        return ok && !e.failed();
    }

    bool remove(const SecretId& id) override {
        ErrorSlot e;
        secret_password_clear_sync(proxySchema(), nullptr, &e.error, "registry", id.registry.c_str(), "key",
                                   id.key.c_str(), nullptr);
        // The call's own result is also false when nothing matched, so only an error counts as
        // failure.
        return !e.failed();
    }
};

// Not owned: the object must live until another one or null is set.
SecretStore* g_override = nullptr;

} // namespace

SecretStore& secretStore() {
    static DesktopSecretStore desktop;
    return g_override ? *g_override : desktop;
}

void setSecretStore(SecretStore* store) {
    g_override = store;
}

} // namespace revprobe
