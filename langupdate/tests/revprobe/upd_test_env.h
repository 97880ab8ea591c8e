// Common ground of the update-check tests: a registry file of their own, no secret service
// (the bus address leads nowhere), no proxy from the environment, and a secret store to stand in
// for the desktop's where a test needs one that answers.
#pragma once

#include "langupdate/revprobe/connectionsettings.h"
#include "langupdate/revprobe/revprobe.h"
#include "langupdate/revprobe/secretstore.h"
#include "platform/winpath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace updtest {

inline constexpr const char* kAppKey = "tarnixtest\\Update 1.0";

// Settings with every field set.
inline revprobe::CConnectionSettings sampleSettings() {
    revprobe::CConnectionSettings s;
    s.useProxy = true;
    s.user = "Jürgen";
    s.password = "Geheim-7931";
    s.server = "proxy.firma.local";
    s.port = 3128;
    return s;
}

class UpdateEnvTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        registryFile =
            platform::processTempFolder() + info->test_suite_name() + "." + info->name() + ".registry";
        std::filesystem::remove(registryFile);
        ::setenv("TARNIX_REGISTRY_FILE", registryFile.c_str(), 1);
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/revprobe-test-bus", 1);
        for (const char* v :
             {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            ::unsetenv(v);
        upd_initUpdCheck(nullptr, kAppKey, 1);
    }
    void TearDown() override {
        revprobe::setSecretStore(nullptr);
        std::filesystem::remove(registryFile);
    }
    std::string registryBytes() const {
        return std::filesystem::exists(registryFile) ? platform::readFileBytes(registryFile) : std::string();
    }
    std::string registryFile;
};

// A secret service that answers, in memory.
class FakeSecretStore : public revprobe::SecretStore {
public:
    bool available() override { return true; }
    std::optional<std::string> lookup(const revprobe::SecretId& id) override {
        const auto it = secrets.find(slot(id));
        return it == secrets.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool store(const revprobe::SecretId& id, const std::string&, const std::string& secret) override {
        secrets[slot(id)] = secret;
        return true;
    }
    bool remove(const revprobe::SecretId& id) override {
        secrets.erase(slot(id));
        return true;
    }
    static std::string slot(const revprobe::SecretId& id) { return id.registry + "|" + id.key; }
    std::map<std::string, std::string> secrets;
};

} // namespace updtest
