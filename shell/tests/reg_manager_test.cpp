/*
 * Checks how the settings class and the registry work together, with a separate RegistryStore
 * planting raw values and reading back what was written. The default constructor of CRegManager
 * runs a pass that stores defaults and repairs unusable values, whereas the constructor taking a
 * root key leaves the registry alone. The getters supply defaults themselves, so a setting reads
 * sensibly before anything is stored or repaired.
 */
#include "shell/reg_manager.h"

#include "shell_test_env.h"

#include "platform/registry.h"

#include <gtest/gtest.h>

using apptools::CRegManager;
using platform::RegistryType;
using shelltest::ShellEnvTest;

namespace {
const std::string kOptions = std::string(apptools::kProductKey) + "\\Options";
const std::string kFirm = kOptions + "\\FirmData";
} // namespace

class RegManagerTest : public ShellEnvTest {
protected:
    platform::RegistryStore store;
};

TEST_F(RegManagerTest, FirstStartWritesEveryDefault) {
    CRegManager settings;
    // The type is checked as well as the presence, because a value of the wrong type counts as
    // unusable, as the repair test shows. LocalUserDir lies directly under the product key, not
    // under its Options.
    const struct {
        std::string key, name;
        RegistryType type;
    } values[] = {
        {kOptions, "Language", RegistryType::DWord},
        {kOptions, "DBType", RegistryType::DWord},
        {kOptions, "DBNameBase", RegistryType::String},
        {kOptions, "DBNameUser", RegistryType::String},
        {kFirm, "FirmName", RegistryType::String},
        {kFirm, "FirmWeb", RegistryType::String},
        {kOptions, "UseLastProject", RegistryType::DWord},
        {kOptions, "Mwst", RegistryType::Binary},
        {apptools::kProductKey, "LocalUserDir", RegistryType::String},
        {kOptions, "CurrencySymbol", RegistryType::String},
    };
    for (const auto& v : values) {
        const auto stored = store.value(v.key, v.name);
        // A missing value has to end the test here, since the next line dereferences it.
        ASSERT_TRUE(stored) << v.name;
        EXPECT_EQ(stored->type, v.type) << v.name;
    }
    EXPECT_EQ(settings.getLanguage(), 1);
    EXPECT_EQ(settings.getDBType(), 2);
    EXPECT_EQ(settings.getSaleArea(), 44);
    EXPECT_DOUBLE_EQ(settings.getMwst(), 19.0);
    EXPECT_EQ(settings.getCurrencyName(), "EUR");
    EXPECT_EQ(settings.getCurrencySymbol(), "€");
    // The rate is stored as the eight raw bytes of the double checked above, lowest byte first.
    EXPECT_EQ(store.getBinary(kOptions, "Mwst"), (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 0x33, 0x40}));
    EXPECT_FALSE(store.value(kOptions, "UpdateAtProgStart")) << "not part of the pass";
    EXPECT_TRUE(settings.getUpdateAtProgStart());
}

TEST_F(RegManagerTest, PassRepairsWrongTypesAndValues) {
    // A number stored as text is not converted: the "3" is dropped and the default 1 takes its
    // place.
    store.setString(kOptions, "Language", "3");
    store.setDWord(kOptions, "UseLastProject", 5);
    store.setDWord(kOptions, "Mwst", 7);
    // An empty currency name is replaced by the default, while the empty firm name below is a
    // valid entry and must stay empty.
    store.setString(kOptions, "CurrencyName", "");
    store.setString(kFirm, "FirmName", "");
    store.setDWord(kOptions, "SaleArea", 49);
    // The getters already give usable results over the damaged values, and the check on "3"
    // afterwards proves that reading has not changed them.
    CRegManager plain(apptools::HKEY::CurrentUser);
    EXPECT_EQ(plain.getLanguage(), 1);
    EXPECT_TRUE(plain.getUseLastProject());
    EXPECT_DOUBLE_EQ(plain.getMwst(), 19.0);
    EXPECT_EQ(store.getString(kOptions, "Language"), "3") << "the root-key constructor runs no pass";

    // Constructing the object is what triggers the repair, so the store is read only after this
    // line.
    CRegManager settings;
    EXPECT_EQ(store.getDWord(kOptions, "Language"), 1u);
    EXPECT_EQ(store.getDWord(kOptions, "UseLastProject"), 1u);
    EXPECT_EQ(store.value(kOptions, "Mwst")->type, RegistryType::Binary);
    EXPECT_EQ(store.getString(kOptions, "CurrencyName"), "EUR");
    EXPECT_EQ(store.getString(kFirm, "FirmName"), "");
    EXPECT_EQ(store.getDWord(kOptions, "SaleArea"), 49u) << "other values are written back unchanged";
}

TEST_F(RegManagerTest, SettersAndGettersRoundTrip) {
    CRegManager settings(apptools::HKEY::CurrentUser);
    settings.setMwst(7.7);
    settings.setUpdateAtProgStart(false);
    settings.setDBNameBase("Büro-Datenbank");
    settings.setLocalUserDir("\\home\\u\\");
    EXPECT_DOUBLE_EQ(settings.getMwst(), 7.7);
    EXPECT_FALSE(settings.getUpdateAtProgStart());
    EXPECT_EQ(settings.getDBNameBase(), "Büro-Datenbank");
    // The folder is stored exactly as given, with its backslashes.
    EXPECT_EQ(store.getString(apptools::kProductKey, "LocalUserDir"), "\\home\\u\\");
}
