// CLocalization: one of the shell's language files, tied to its forms and numbered messages.
//
// The file is program folder + "Localization\" + name (".lng" added when the name has no
// extension), created empty when missing together with its folder; the language is the
// "Language" setting. Without a file (the folder cannot be created) nothing is translated and
// every message is empty. Messages are looked up by their decimal number as key.
//
// Forms are translated with the language engine's Qt form walk: first every widget's font
// family becomes "Arial" and its text colour black, then the texts of the file; a Unicode
// ("TNT") form and a plain form use the two key forms of the engine.
#pragma once

#include <QString>

#include <memory>
#include <string>

class QObject;
class QWidget;

namespace multilang {
class langfile;
}

class CLocalization {
public:
    explicit CLocalization(const std::string& name);
    ~CLocalization();
    CLocalization(const CLocalization&) = delete;
    CLocalization& operator=(const CLocalization&) = delete;

    // The message text (UTF-8 / QString), empty when the key is missing.
    std::string getText(unsigned number);
    QString text(unsigned number) { return QString::fromStdString(getText(number)); }

    // Translates a form and every widget, menu and action it owns. unicode: a TNT form.
    void translateForm(QWidget* form, bool unicode);
    static void resetFonts(QObject* component);

    // The language file's path, empty when there is none.
    std::string file() const { return m_path; }

private:
    std::unique_ptr<multilang::langfile> m_file;
    std::string m_path;
};
