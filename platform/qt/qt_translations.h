// Qt's own texts (the buttons of message boxes, the file, colour, font and print dialogs) in the
// program's language. Every Qt program of the suite calls installQtTranslations once, right after
// its QApplication exists; the suite speaks German unless a language file says otherwise.
//
// The catalogues are Qt's (Debian's qt6-translations-l10n), looked up in Qt's translations folder.
// A language without a catalogue leaves Qt's English texts and is no error.
#pragma once

#include <QString>

#include <string>

class QCoreApplication;

namespace platform::qt {

// Loads and installs Qt's catalogue for the language ("de", "en", "fr", ...; a QLocale name).
// False when no catalogue was found (the texts then stay English). A second call replaces the
// first language.
bool installQtTranslations(QCoreApplication& app, const QString& language = QStringLiteral("de"));

// The language code of a language name as the language files spell it ("Deutsch", "English",
// "Français", "Italiano", ...); "de" for a name it does not know, the suite's own language.
QString qtLanguageOfName(const std::string& name);

} // namespace platform::qt
