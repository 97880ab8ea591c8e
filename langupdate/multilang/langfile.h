// Language files: UTF-16LE, INI-like, one section per language number ("[2]"), one entry per
// line (key="text", quotes doubled inside), texts of several lines stored as parts "key|M|n".
// The engine keeps a sorted entry list, answers lookups by language and key, writes the list
// back and translates forms through the component walk in formcomponent.h.
//
// Wide strings are UTF-16 code units (std::u16string), narrow strings UTF-8 (std::string).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class MLComponent;

// Separator between a multi-line text's key and its part number.
inline constexpr std::u16string_view cnstMLI_Trennung = u"|M|";
// Joins the parts of a multi-line text.
inline constexpr std::u16string_view cnstwsNewLine = u"\r\n";

// One entry of a language file.
struct txt {
    std::u16string key;   // trimmed
    std::u16string value; // unchanged
    int language = 0;     // number of the entry's section
    int order = 0;        // running number in the file from 1; 0 for entries made in memory
};
using Ptxt = txt*;

// Spare entry record; the engine only clears it.
struct txtErw {
    std::u16string key;
    std::u16string value;
    std::u16string extra;
    int language = 0;
    bool marked = false;
    int order = 0;
};
using PtxtErw = txtErw*;

// The entry list: index key (GetIdent) to owned record, sorted by the index keys compared
// without regard to letter case; an index key is held once.
class TextList {
public:
    struct Entry {
        std::string ident;
        std::string folded; // ident upper-cased, the sort and search key
        std::unique_ptr<txt> rec;
    };

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const Entry& operator[](std::size_t i) const { return entries_[i]; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    // Record under that index key (letter case ignored), or null.
    txt* find(std::string_view ident) const;
    // Adds the record unless its index key is present; false (and the record dropped) then.
    bool add(std::string ident, std::unique_ptr<txt> rec);
    void clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
};
using PTList = TextList*;

// Upper-cases each code unit by the Unicode case mapping (Windows-1252 range when the system
// offers no Unicode mapping).
std::u16string ML_WideUpperCase(std::u16string_view s);
// The same for UTF-8 text, code point by code point.
std::string ML_Utf8UpperCase(std::string_view s);

std::u16string DoTrimm(std::u16string_view s);       // without leading/trailing blanks and tabs
std::u16string DoDoubleBlank(std::u16string_view s); // every double quote doubled
bool ZeileMitMZKZ(std::u16string_view key, std::u16string& base);
void ErwZeilenNummer(std::u16string_view key, bool& isPart, std::u16string& base, std::u16string& sortKey);
bool IstZeileVon(std::u16string_view base, std::u16string_view key, bool& isPart);
std::u16string atowSpec(std::u16string_view s);
std::u16string atowSpec(std::string_view narrow);
bool doClearPtxtLst(TextList* list);
void doInitPtxt(txt* t);
void doInitPtxtErw(txtErw* t);
bool ML_Clear1TextLst(std::vector<std::unique_ptr<txt>>* list);
bool ML_Clear2TextLst(std::vector<std::unique_ptr<txtErw>>* list);

// Class-name rules of the form walk.
std::string InsertTNT(std::string_view name);
std::string StripTnt(std::string_view name);
bool IstNameGueltig(std::string_view actual, std::string_view expected);

class langFile {
public:
    langFile();
    langFile(int language, std::string file);
    virtual ~langFile();
    langFile(const langFile&) = delete;
    langFile& operator=(const langFile&) = delete;

    void setData(int language, std::string file);
    void setData2(int language);
    void setWriteLanguage(int language) { writeLanguage = language; }
    int getLanguage() const { return language; }
    int getWriteLanguage() const { return writeLanguage; }
    std::string getIniFile() const { return file; }
    int& getLanguageRef() { return language; }
    int& getWriteLanguageRef() { return writeLanguage; }
    std::string& getFileRef() { return file; }
    TextList& getVecTextsRef() { return vecTexts; }
    bool& getIniFileRead() { return iniFileRead; }

    // Replaces the entry list by the entries of the file; false when it cannot be opened or read.
    bool readIniFile(const std::string& path);
    // The same from the file's bytes (always succeeds).
    void readBytes(std::string_view bytes);
    bool ML_to_1String();

    std::u16string getWString(unsigned language, std::u16string_view key, bool& found);
    std::u16string getWString(std::u16string_view key, bool& found);
    std::u16string getWString_SLI(unsigned language, std::u16string_view key);
    std::string getString(int language, std::string_view key);
    std::string getString(std::string_view key);
    std::string GetIdent(int language, std::u16string_view key) const;

    bool writeIniFile(const std::string& path);
    // The bytes writeIniFile puts into the file; marks nothing.
    std::string fileBytes() const;

    void ClearList() { vecTexts.clear(); }

    // Form walk (formcomponent.h holds the component interface).
    std::string combineFormID(const std::string& formClass, const std::string& callerName,
                              const std::string& component, const std::string& kind, int index) const;
    std::u16string getFormStringW(unsigned language, const std::string& formClass,
                                  const std::string& callerName, const std::string& component,
                                  const std::string& kind, int index, bool& found);
    void writeFormStringToIniFileW(const std::string& formClass, const std::string& callerName,
                                   const std::string& component, const std::string& kind, int index,
                                   std::u16string value);
    bool readFormStrings(MLComponent* form, std::string name);
    bool readFormStrings(MLComponent* form, int language, std::string name);
    bool readFormStringsW(MLComponent* form, std::string name);
    bool readFormStringsW(MLComponent* form, int language, std::string name);
    bool writeFormStrings(MLComponent* form, std::string name);
    bool writeFormStringsW(MLComponent* form, std::string name);
    bool readFormStringsCommon(MLComponent* control, unsigned language, std::string& name, bool unicode,
                               bool top);
    bool writeFormStringsCommon(MLComponent* control, std::string& name, bool unicode, bool top);

    void readCaptionHint(const std::string& className, MLComponent& comp, const std::string& property,
                         bool hintOnly, bool& done, const std::string& formClass,
                         const std::string& callerName, const std::string& componentName, int language);
    void writeCaptionHint(const std::string& className, MLComponent& comp, const std::string& property,
                          bool hintOnly, bool& done, const std::string& formClass,
                          const std::string& callerName, const std::string& componentName);
    void readmenu(const std::string& className, MLComponent& comp, int language, const std::string& formClass,
                  const std::string& callerName, bool& done);
    void readmenuTNT(const std::string& className, MLComponent& comp, int language,
                     const std::string& formClass, const std::string& callerName, bool& done);
    void writemenu(const std::string& className, MLComponent& comp, const std::string& formClass,
                   const std::string& callerName, bool& done);
    void writemenuTNT(const std::string& className, MLComponent& comp, const std::string& formClass,
                      const std::string& callerName, bool& done);
    void readlist(const std::string& className, MLComponent& comp, int language, const std::string& formClass,
                  const std::string& callerName, bool& done, const std::string& skip);
    void readlistTNT(const std::string& className, MLComponent& comp, int language,
                     const std::string& formClass, const std::string& callerName, bool& done,
                     const std::u16string& skip);
    void writelist(const std::string& className, MLComponent& comp, const std::string& formClass,
                   const std::string& callerName, bool& done, const std::string& skip);
    void writelistTNT(const std::string& className, MLComponent& comp, const std::string& formClass,
                      const std::string& callerName, bool& done, const std::u16string& skip);

private:
    void ensureRead();
    bool classMatches(const MLComponent& comp, const std::string& className) const;
    void visitMenu(MLComponent& item, bool reading, int language, const std::string& formClass,
                   const std::string& callerName);
    void readListItems(MLComponent& comp, const std::string& collection, int language,
                       const std::string& formClass, const std::string& callerName);
    void writeListItems(MLComponent& comp, const std::string& collection, const std::string& formClass,
                        const std::string& callerName, bool writeEmpty);

    TextList vecTexts;
    int language = 1;
    int writeLanguage = 1;
    std::string file;
    bool iniFileRead = false;
    std::string formClassName;
};
