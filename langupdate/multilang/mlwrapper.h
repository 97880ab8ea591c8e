// multilang::langfile: owns one langFile and offers its lookups and form translation in standard
// strings. Header code on purpose: the shell and the update library use it over the engine of
// the revprobe library, the 3D view over its own copy. Wide text is UTF-16, narrow text UTF-8.
//
// The form members take a form of any toolkit that has a readFormStringsOf() overload (for Qt
// widgets: langupdate/multilang/qt/qtformstrings.h, included before the call).
#pragma once

#include "langupdate/multilang/langfile.h"

#include <string>

namespace multilang {

class langfile {
public:
    langfile() : m_file(new langFile()) {}
    langfile(int language, std::string file) : m_file(new langFile(language, std::move(file))) {}
    ~langfile() { delete m_file; }
    langfile(const langfile&) = delete;
    langfile& operator=(const langfile&) = delete;

    void setData(int language, std::string file) { m_file->setData(language, std::move(file)); }
    int getLanguage() const { return m_file->getLanguage(); }

    std::u16string getWString(const std::u16string& key) {
        bool found = false;
        return m_file->getWString(key, found);
    }
    std::string getString(const std::string& key) { return m_file->getString(key); }

    template <class Form> bool readFormStrings(Form* form, const std::string& name) {
        return readFormStringsOf(*m_file, form, m_file->getLanguage(), name, false);
    }
    template <class Form> bool readFormStrings(Form* form, int language, const std::string& name) {
        return readFormStringsOf(*m_file, form, language, name, false);
    }
    template <class Form> bool readFormStringsW(Form* form, const std::string& name) {
        return readFormStringsOf(*m_file, form, m_file->getLanguage(), name, true);
    }

private:
    langFile* m_file;
};

} // namespace multilang
