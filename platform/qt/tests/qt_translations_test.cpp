/*
 * Checks the translations by their visible effect, the texts of freshly made standard buttons, and
 * separately the mapping of language names to codes. The last test checks the environment the
 * tests run in. The installed translator belongs to the one shared QApplication and outlasts a
 * test, so the language test sets German again at its end. It needs Qt's German and French
 * catalogues installed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QStandardPaths>

#include <cstdlib>

#include "platform/qt/qt_translations.h"

namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "qt_translations_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Builds a new box on each call, so the text comes from the language installed at that moment. The
// '&' marking the shortcut letter is removed before comparing.
QString ButtonText(QDialogButtonBox::StandardButton which) {
    QDialogButtonBox box(which);
    return box.button(which)->text().remove('&');
}

TEST(QtTranslations, QtsOwnButtonsSpeakTheProgramsLanguage) {
    QApplication& app = App();
    ASSERT_TRUE(platform::qt::installQtTranslations(app)) << "Qt's German catalogue (qt6-translations-l10n)";
    EXPECT_EQ(ButtonText(QDialogButtonBox::Cancel), "Abbrechen");
    EXPECT_EQ(ButtonText(QDialogButtonBox::Yes), "Ja");
    EXPECT_EQ(ButtonText(QDialogButtonBox::No), "Nein");
    // a second language replaces the first
    EXPECT_TRUE(platform::qt::installQtTranslations(app, "fr"));
    EXPECT_EQ(ButtonText(QDialogButtonBox::Cancel), "Annuler");
    // The result is not checked: French is removed either way, and Qt's built-in texts are English
    // too.
    platform::qt::installQtTranslations(app, "en");
    EXPECT_EQ(ButtonText(QDialogButtonBox::Cancel), "Cancel");
    platform::qt::installQtTranslations(app);
}

TEST(QtTranslations, LanguageNamesOfTheLanguageFiles) {
    // "fehler" and the empty name match no prefix and so get the default "de".
    const struct {
        const char* name;
        const char* code;
    } cases[] = {{"Deutsch", "de"},  {"English", "en"}, {"Englisch", "en"}, {"Français", "fr"},
                 {"Italiano", "it"}, {"Polski", "pl"},  {"fehler", "de"},   {"", "de"}};
    for (const auto& c : cases)
        EXPECT_EQ(platform::qt::qtLanguageOfName(c.name), c.code) << c.name;
}

// Qt keeps the file dialogs' history in QtProject.conf under the configuration home: the test run
// gives every test one of its own, so the user's own is never written.
TEST(TestEnvironment, ConfigurationHomeIsNotTheUsersOwn) {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // Stops the test on null, before xdg is converted below.
    ASSERT_NE(xdg, nullptr) << "the test run sets XDG_CONFIG_HOME";
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    EXPECT_EQ(config, QString::fromLocal8Bit(xdg));
    if (const char* home = std::getenv("HOME")) EXPECT_NE(config, QString::fromLocal8Bit(home) + "/.config");
}

} // namespace
