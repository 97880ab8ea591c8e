// The connection settings in the registry store, and where the proxy password goes.
#include "langupdate/revprobe/connectionsettings.h"
#include "langupdate/revprobe/secretstore.h"
#include "platform/registry.h"

#include "langupdate/tests/revprobe/upd_test_env.h"

#include <gtest/gtest.h>

namespace {

using revprobe::CConnectionSettings;
using revprobe::PasswordKeeping;

const std::string kKey = revprobe::connectionSettingsKey(updtest::kAppKey);

class ConnectionSettingsTest : public updtest::UpdateEnvTest {
protected:
    // Begins with a fresh object each time, so a value seen in a test comes from the read and not
    // from an earlier result.
    CConnectionSettings read() {
        CConnectionSettings s;
        revprobe::ReadConnectionSettings(updtest::kAppKey, s);
        return s;
    }
    platform::RegistryStore store;
};

TEST_F(ConnectionSettingsTest, FirstUseGivesDefaults) {
    const CConnectionSettings s = read();
    EXPECT_FALSE(s.useProxy);
    EXPECT_EQ(s.user, "");
    EXPECT_EQ(s.password, "");
    EXPECT_EQ(s.server, "");
    EXPECT_EQ(s.port, 0);
    // Reading must not create the key as a side effect.
    EXPECT_FALSE(store.keyExists(kKey));
}

TEST_F(ConnectionSettingsTest, ValuesAreTextUnderTheApplicationKey) {
    revprobe::WriteConnectionSettings(updtest::kAppKey, updtest::sampleSettings());
    EXPECT_EQ(kKey, "software\\tarnixtest\\Update 1.0\\updcfg");
    // Flags and numbers are stored as text too: true is "1" and the port is "3128".
    EXPECT_EQ(store.getString(kKey, "useproxy"), "1");
    EXPECT_EQ(store.getString(kKey, "user"), "Jürgen");
    EXPECT_EQ(store.getString(kKey, "server"), "proxy.firma.local");
    EXPECT_EQ(store.getString(kKey, "port"), "3128");
    const CConnectionSettings back = read();
    EXPECT_TRUE(back.useProxy);
    EXPECT_EQ(back.user, "Jürgen");
    EXPECT_EQ(back.server, "proxy.firma.local");
    EXPECT_EQ(back.port, 3128);
}

TEST_F(ConnectionSettingsTest, StoredTextsAsRead) {
    struct Case {
        platform::RegistryValue useproxy, port;
        bool useProxy;
        int portRead;
    };
    using V = platform::RegistryValue;
    // Leading blanks are accepted, so " 80" is 80, but trailing characters are not, so "80x" gives
    // 0. 99999999999 does not fit a 32-bit int and gives 0 as well. For useproxy only the number 1
    // means true; "2" and "ja" do not. The last row stores the right numbers in the wrong type.
    const Case cases[] = {
        {V::string("1"), V::string("8080"), true, 8080},
        {V::string(" 1"), V::string(" 80"), true, 80},
        {V::string("2"), V::string("80x"), false, 0},
        {V::string("ja"), V::string(""), false, 0},
        {V::string(""), V::string("99999999999"), false, 0},
        {V::number(1), V::number(8080), false, 0}, // no text: the defaults
    };
    store.createKey(kKey);
    for (const Case& c : cases) {
        store.setValue(kKey, "useproxy", c.useproxy);
        store.setValue(kKey, "port", c.port);
        const CConnectionSettings s = read();
        EXPECT_EQ(s.useProxy, c.useProxy);
        EXPECT_EQ(s.port, c.portRead);
    }
}

TEST_F(ConnectionSettingsTest, NoSecretServiceKeepsPasswordForThisSessionOnly) {
    // The test rests on this: no secret store has been set at this point.
    ASSERT_FALSE(revprobe::passwordCanBeKept());
    EXPECT_EQ(revprobe::WriteConnectionSettings(updtest::kAppKey, updtest::sampleSettings()),
              PasswordKeeping::ThisSessionOnly);
    EXPECT_EQ(store.value(kKey, "pass"), std::nullopt);
    // Searches the stored bytes as a whole, so the password would be found under any value name.
    EXPECT_EQ(registryBytes().find("Geheim-7931"), std::string::npos);
    // The password comes from memory of the running process, since the registry holds no pass
    // value.
    EXPECT_EQ(read().password, "Geheim-7931");

    CConnectionSettings cleared = updtest::sampleSettings();
    cleared.password.clear();
    // An empty password also wipes the copy kept for the session, or the next read would bring the
    // old one back.
    EXPECT_EQ(revprobe::WriteConnectionSettings(updtest::kAppKey, cleared), PasswordKeeping::NoPassword);
    EXPECT_EQ(read().password, "");
}

TEST_F(ConnectionSettingsTest, SecretServiceKeepsPasswordOutOfTheRegistry) {
    updtest::FakeSecretStore secrets;
    // Passed by address, so the fake has to live as long as the settings functions use it.
    revprobe::setSecretStore(&secrets);
    ASSERT_TRUE(revprobe::passwordCanBeKept());
    EXPECT_EQ(revprobe::WriteConnectionSettings(updtest::kAppKey, updtest::sampleSettings()),
              PasswordKeeping::SecretStore);
    const auto pass = store.value(kKey, "pass");
    ASSERT_TRUE(pass);
    // The type tells the two forms apart: Binary goes with the secret store, while text is a
    // password in the clear.
    EXPECT_EQ(pass->type, platform::RegistryType::Binary);
    EXPECT_EQ(registryBytes().find("Geheim-7931"), std::string::npos);
    ASSERT_EQ(secrets.secrets.size(), 1u);
    EXPECT_EQ(secrets.secrets.begin()->second, "Geheim-7931");
    EXPECT_EQ(read().password, "Geheim-7931");

    // the key is found whatever case the caller spells it in
    CConnectionSettings other;
    // The different spelling must lead to the same registry key and the same secret.
    revprobe::ReadConnectionSettings("TARNIXTEST\\update 1.0", other);
    EXPECT_EQ(other.password, "Geheim-7931");

    CConnectionSettings cleared = updtest::sampleSettings();
    cleared.password.clear();
    // Clearing removes both halves, the secret and the registry value that goes with it.
    revprobe::WriteConnectionSettings(updtest::kAppKey, cleared);
    EXPECT_TRUE(secrets.secrets.empty());
    EXPECT_EQ(store.value(kKey, "pass"), std::nullopt);
}

TEST_F(ConnectionSettingsTest, ClearTextPasswordOfOlderVersionIsReadThenReplaced) {
    store.setString(kKey, "pass", "alt-klartext");
    // Read as it stands, without any secret store.
    EXPECT_EQ(read().password, "alt-klartext");

    updtest::FakeSecretStore secrets;
    revprobe::setSecretStore(&secrets);
    // read() runs before the write starts, so the clear text is picked up first and then handed on
    // to the secret store.
    revprobe::WriteConnectionSettings(updtest::kAppKey, read());
    EXPECT_EQ(store.value(kKey, "pass")->type, platform::RegistryType::Binary);
    EXPECT_EQ(registryBytes().find("alt-klartext"), std::string::npos);
    EXPECT_EQ(read().password, "alt-klartext");

    // without a secret service the clear text goes as well
    revprobe::setSecretStore(nullptr);
    // Puts the old form back, so the next write meets clear text with no store to move it to.
    store.setString(kKey, "pass", "alt-klartext");
    // The clear text disappears from the registry even though nothing lasting can take its place.
    revprobe::WriteConnectionSettings(updtest::kAppKey, read());
    EXPECT_EQ(registryBytes().find("alt-klartext"), std::string::npos);
}

} // namespace
