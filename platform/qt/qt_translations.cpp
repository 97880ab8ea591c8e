// Installs Qt's translation catalogue for the program's language.
#include "platform/qt/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cctype>

namespace platform::qt {

namespace {
// Object name that marks the translator installed here, so that a later call can find it again
// among the application's children.
constexpr const char* kTranslatorName = "platform_qt_translations";
} // namespace

bool installQtTranslations(QCoreApplication& app, const QString& language) {
    // The old translator goes before the new one is looked for, so a language without a catalogue
    // falls back to Qt's English and not to the language set before.
    if (auto* old = app.findChild<QTranslator*>(QLatin1String(kTranslatorName), Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    auto* translator = new QTranslator(&app);
    translator->setObjectName(QLatin1String(kTranslatorName));
    // Both file names are tried in one folder before the next: for "de" that is qt_de, then
    // qtbase_de.
    const QLocale locale(language);
    // "qt" is the catalogue that gathers qtbase and the other modules of the language
    for (const QString& dir :
         {QLibraryInfo::path(QLibraryInfo::TranslationsPath), QStringLiteral("/usr/share/qt6/translations")})
        if (translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"), dir) ||
            translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), dir)) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
    // A translator that loaded nothing would otherwise stay a child of app under the same name.
    delete translator;
    return false;
}

// Compares the start of the lowercased name with known prefixes: "Français" begins with "fran" and
// gives "fr".
QString qtLanguageOfName(const std::string& name) {
    std::string n;
    for (char c : name)
        n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    struct Entry {
        const char* prefix;
        const char* code;
    };
    // German and English spellings of the names, as language files carry either
    static const Entry kNames[] = {
        {"deu", "de"},    {"ger", "de"},    {"eng", "en"},    {"fran", "fr"},   {"fren", "fr"},
        {"ital", "it"},   {"span", "es"},   {"espa", "es"},   {"pol", "pl"},    {"tsch", "cs"},
        {"czech", "cs"},  {"cesk", "cs"},   {"nieder", "nl"}, {"dutch", "nl"},  {"neder", "nl"},
        {"russ", "ru"},   {"ung", "hu"},    {"hung", "hu"},   {"port", "pt"},   {"dan", "da"},
        {"schwed", "sv"}, {"swed", "sv"},   {"svensk", "sv"}, {"slowak", "sk"}, {"slovak", "sk"},
        {"slowen", "sl"}, {"sloven", "sl"}, {"turk", "tr"},   {"türk", "tr"}};
    // rfind with position 0 matches only at the start of the name. "slowak" and "slowen" are
    // spelled out that far because they share "slow".
    for (const Entry& e : kNames)
        if (n.rfind(e.prefix, 0) == 0) return QString::fromLatin1(e.code);
    return QStringLiteral("de");
}

} // namespace platform::qt
