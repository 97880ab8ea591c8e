// Translation of forms, menus and lists through the language file, and collecting their texts.
#include "langupdate/multilang/formcomponent.h"
#include "langupdate/multilang/langfile.h"

#include "platform/codepage.h"

#include <array>

namespace {

// One row ties a component class to the property that holds its visible text. The rows are tried
// in turn through a shared done flag, so the first row that matches and finds a text settles the
// component.
struct CaptionEntry {
    const char* className;
    const char* property; // null: hint only
};

// Class names stand here without the TNT infix, because classMatches strips it from the
// component's own class before comparing. TRadioGroup and TComboBox are also in kListTable. Their
// caption or text is stored under index 0 and their items from 1 upwards, so the two kinds of text
// do not collide under one component name.
constexpr std::array<CaptionEntry, 28> kCaptionTable{{
    {"TButton", "Caption"},      {"TBitBtn", "Caption"},      {"TLabel", "Caption"},
    {"TSpeedButton", "Caption"}, {"TRadioButton", "Caption"}, {"TCheckBox", "Caption"},
    {"TPanel", "Caption"},       {"TGroupBox", "Caption"},    {"TRadioGroup", "Caption"},
    {"TTabSheet", "Caption"},    {"TAction", "Caption"},      {"TComboBox", "Text"},
    {"TEdit", "Text"},           {"TColorButton", "Caption"}, {"TImage", nullptr},
    {"TMemo", nullptr},          {"TListBox", nullptr},       {"TListView", nullptr},
    {"TShape", nullptr},         {"TBevel", nullptr},         {"TGauge", nullptr},
    {"TStatusBar", nullptr},     {"TRichEdit", nullptr},      {"TPageControl", nullptr},
    {"TToolBar", nullptr},       {"TToolButton", nullptr},    {"TWebBrowser", nullptr},
    {"TDBGrid", nullptr},
}};

struct ListEntry {
    const char* className;
    const char* collection;
};

// The class names must stay distinct. readlist and readlistTNT leave their done flag unset, so it
// is this that keeps a component's items from being read twice.
constexpr std::array<ListEntry, 7> kListTable{{
    {"TListView", "Columns"},
    {"TDBGrid", "Columns"},
    {"TRadioGroup", "Items"},
    {"TComboBox", "Items"},
    {"TListBox", "Items"},
    {"TTabControl", "Tabs"},
    {"TMemo", "Lines"},
}};

constexpr std::array<const char*, 2> kMenuTable{{"TMainMenu", "TPopupMenu"}};

// Folds ASCII letters only; other bytes must be equal. That is enough for class names and keeps
// the result independent of the locale.
bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x -= 0x20;
        if (y >= 'a' && y <= 'z') y -= 0x20;
        if (x != y) return false;
    }
    return true;
}

// Finds the collection for a class with or without the infix, so "TListBox" and "TTntListBox" both
// give "Items". Returns null for a class that has no row. The pointer refers to a string literal
// and stays valid.
const char* collectionOf(std::string_view className) {
    for (const auto& e : kListTable)
        if (equalNoCase(className, e.className) || equalNoCase(className, InsertTNT(e.className)))
            return e.collection;
    return nullptr;
}

} // namespace

// ---- class-name rules ----------------------------------------------------------------------

std::string InsertTNT(std::string_view name) {
    // Inserting at position 1 of an empty string would throw std::out_of_range, so the empty name
    // is handled first.
    if (name.empty()) return "TNT";
    std::string out(name);
    // The infix goes after the leading letter: "TListBox" becomes "TTNTListBox". Its capitals
    // differ from "TTntListBox", so callers must compare the result without regard to case.
    out.insert(1, "TNT");
    return out;
}

// Searches an upper-cased copy but erases from the original, which keeps the case of the remaining
// letters: "TTntButton" is found at position 1 and becomes "TButton". Just the first occurrence is
// removed. For ASCII class names the offsets in both strings agree.
std::string StripTnt(std::string_view name) {
    const std::string upper = ML_Utf8UpperCase(name);
    const auto pos = upper.find("TNT");
    std::string out(name);
    if (pos != std::string::npos) out.erase(pos, 3);
    return out;
}

// The test is one-sided, since the infix is stripped from actual but not from expected.
// "TTntLabel" is accepted for "TLabel", while "TLabel" is not accepted for "TTntLabel". Callers
// therefore pass the plain name as expected.
bool IstNameGueltig(std::string_view actual, std::string_view expected) {
    return actual == expected || equalNoCase(actual, expected) || equalNoCase(StripTnt(actual), expected);
}

// ---- form keys ------------------------------------------------------------------------------

std::string langFile::combineFormID(const std::string& formClass, const std::string& callerName,
                                    const std::string& component, const std::string& kind, int index) const {
    // The caller name comes before the form class here, the reverse of the parameter order. Class
    // "TMainForm", caller "App", component "OkButton", kind "C" and index 0 give
    // "ML_FORMSApp|TMainForm|OkButton|C|0". Reading and writing both build their keys here, so a
    // changed layout no longer finds the texts of existing files.
    return "ML_FORMS" + callerName + "|" + formClass + "|" + component + "|" + kind + "|" +
           std::to_string(index);
}

std::u16string langFile::getFormStringW(unsigned lang, const std::string& formClass,
                                        const std::string& callerName, const std::string& component,
                                        const std::string& kind, int index, bool& found) {
    return getWString(
        lang, platform::utf8ToUtf16(combineFormID(formClass, callerName, component, kind, index)), found);
}

// Changes the list in memory and not the file; writeFormStringsCommon saves once at the end of the
// outermost walk. The entry goes under writeLanguage, which is separate from the language used for
// reading.
void langFile::writeFormStringToIniFileW(const std::string& formClass, const std::string& callerName,
                                         const std::string& component, const std::string& kind, int index,
                                         std::u16string value) {
    auto rec = std::make_unique<txt>();
    rec->language = writeLanguage;
    rec->key = platform::utf8ToUtf16(combineFormID(formClass, callerName, component, kind, index));
    rec->value = std::move(value);
    // The identifier has to be built while rec still owns the key, before it is moved into the
    // list.
    std::string ident = GetIdent(rec->language, rec->key);
    // The lookup ignores case, so a hit may have another spelling of the key. Replacing just the
    // value of a hit keeps the old record and with it its place in the file.
    if (txt* old = vecTexts.find(ident)) {
        // an entry whose key differs only in letter case keeps its text
        if (old->language == rec->language && old->key == rec->key && old->value != rec->value)
            old->value = std::move(rec->value);
        return;
    }
    vecTexts.add(std::move(ident), std::move(rec));
}

// ---- entries of the tables -----------------------------------------------------------------

bool langFile::classMatches(const MLComponent& comp, const std::string& className) const {
    const std::string actual = comp.className();
    // The form has a class of its own such as "TMainForm", which no fixed name would match, so
    // equality with formClassName also counts, whichever className was asked for. Without the test
    // for an empty name, a form without a class name would make each component without one match
    // too.
    return IstNameGueltig(actual, className) || (!actual.empty() && actual == formClassName);
}

// Handles a component for one table row. Kind "C" holds the caption or text and kind "H" the hint,
// both at index 0. The flag done is shared by the rows: it is set as soon as the component has one
// of the properties, even if the file has no translation. If the class matches but neither
// property exists, later rows may still try.
void langFile::readCaptionHint(const std::string& className, MLComponent& comp, const std::string& property,
                               bool hintOnly, bool& done, const std::string& formClass,
                               const std::string& callerName, const std::string& componentName, int lang) {
    if (done || !classMatches(comp, className)) return;
    std::u16string current;
    // getText serves as a test that the property exists; the value it delivers is not used. Rows
    // without a property pass hintOnly and go straight to the hint.
    if (!hintOnly && comp.getText(property, current)) {
        bool found = false;
        const auto text =
            getFormStringW(static_cast<unsigned>(lang), formClass, callerName, componentName, "C", 0, found);
        // Without an entry in the file the component keeps the text it was designed with.
        if (found) comp.setText(property, text);
        done = true;
    }
    // done is tested only on entry, so the hint is still handled after a caption was found.
    if (comp.getText("Hint", current)) {
        bool found = false;
        const auto text =
            getFormStringW(static_cast<unsigned>(lang), formClass, callerName, componentName, "H", 0, found);
        if (found) comp.setText("Hint", text);
        done = true;
    }
}

// The counterpart of readCaptionHint, with the same keys and the same use of done. An empty
// caption or hint is recorded as well, unlike in visitMenu.
void langFile::writeCaptionHint(const std::string& className, MLComponent& comp, const std::string& property,
                                bool hintOnly, bool& done, const std::string& formClass,
                                const std::string& callerName, const std::string& componentName) {
    if (done || !classMatches(comp, className)) return;
    std::u16string current;
    if (!hintOnly && comp.getText(property, current)) {
        writeFormStringToIniFileW(formClass, callerName, componentName, "C", 0, current);
        done = true;
    }
    if (comp.getText("Hint", current)) {
        writeFormStringToIniFileW(formClass, callerName, componentName, "H", 0, current);
        done = true;
    }
}

// Walks a menu depth first, for reading or for writing. The key holds the name of the item and not
// its path, so items of one form need distinct names to have texts of their own. When writing,
// lang is not used.
void langFile::visitMenu(MLComponent& menu, bool reading, int lang, const std::string& formClass,
                         const std::string& callerName) {
    for (auto& item : menu.menuItems()) {
        const std::string itemName = item->name();
        std::u16string current;
        if (reading) {
            bool found = false;
            auto text =
                getFormStringW(static_cast<unsigned>(lang), formClass, callerName, itemName, "C", 0, found);
            if (found) item->setText("Caption", text);
            text =
                getFormStringW(static_cast<unsigned>(lang), formClass, callerName, itemName, "H", 0, found);
            // The second lookup sets found anew in either case, so a caption that was found does
            // not carry over to the hint.
            if (found) item->setText("Hint", text);
        } else {
            // Items with an empty caption or hint make no entry, which keeps the file free of
            // lines with nothing to translate.
            if (item->getText("Caption", current) && !current.empty())
                writeFormStringToIniFileW(formClass, callerName, itemName, "C", 0, current);
            if (item->getText("Hint", current) && !current.empty())
                writeFormStringToIniFileW(formClass, callerName, itemName, "H", 0, current);
        }
        visitMenu(*item, reading, lang, formClass, callerName);
    }
}

void langFile::readmenu(const std::string& className, MLComponent& comp, int lang,
                        const std::string& formClass, const std::string& callerName, bool& done) {
    // Compares the full class name without stripping the infix, so "TTntMainMenu" is not taken
    // here and needs readmenuTNT. The walks pass their caption flag as done, so a component
    // already settled by the caption table is not visited as a menu.
    if (done || !equalNoCase(comp.className(), className)) return;
    done = true;
    visitMenu(comp, true, lang, formClass, callerName);
}

void langFile::readmenuTNT(const std::string& className, MLComponent& comp, int lang,
                           const std::string& formClass, const std::string& callerName, bool& done) {
    readmenu(InsertTNT(className), comp, lang, formClass, callerName, done);
}

void langFile::writemenu(const std::string& className, MLComponent& comp, const std::string& formClass,
                         const std::string& callerName, bool& done) {
    if (done || !equalNoCase(comp.className(), className)) return;
    done = true;
    visitMenu(comp, false, 0, formClass, callerName);
}

void langFile::writemenuTNT(const std::string& className, MLComponent& comp, const std::string& formClass,
                            const std::string& callerName, bool& done) {
    writemenu(InsertTNT(className), comp, formClass, callerName, done);
}

// Reads the items as kind "C" from index 1, since index 0 belongs to the caption of the same
// component.
void langFile::readListItems(MLComponent& comp, const std::string& collection, int lang,
                             const std::string& formClass, const std::string& callerName) {
    std::vector<std::u16string> items;
    // The items are fetched for their number alone. If the component lacks the collection the
    // vector stays empty, and the loop then sets nothing.
    comp.getItems(collection, items);
    const std::string componentName = comp.name();
    try {
        for (int n = 1;; ++n) {
            bool found = false;
            const auto text = getFormStringW(static_cast<unsigned>(lang), formClass, callerName,
                                             componentName, "C", n, found);
            // The first number without an entry ends the list. With entries 1, 2 and 4, number 4
            // is not reached. An entry that exists but is empty does not end it; that item keeps
            // its text.
            if (!found) break;
            // translation never adds items
            if (!text.empty() && static_cast<std::size_t>(n) <= items.size())
                comp.setItem(collection, static_cast<std::size_t>(n - 1), text);
        }
    } catch (const MLComponentError&) {
        // an item that cannot be set ends the list, not the walk
    }
}

void langFile::writeListItems(MLComponent& comp, const std::string& collection, const std::string& formClass,
                              const std::string& callerName, bool writeEmpty) {
    std::vector<std::u16string> items;
    // A component without the collection is no error; it simply contributes no texts.
    if (!comp.getItems(collection, items)) return;
    const std::string componentName = comp.name();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (writeEmpty || !items[i].empty())
            writeFormStringToIniFileW(formClass, callerName, componentName, "C", static_cast<int>(i + 1),
                                      items[i]);
}

void langFile::readlist(const std::string& className, MLComponent& comp, int lang,
                        const std::string& formClass, const std::string& callerName, bool& done,
                        const std::string& /*skip*/) {
    // done is tested but not set here, so listDone stays false throughout a reading walk.
    if (done || !equalNoCase(comp.className(), className)) return;
    if (const char* collection = collectionOf(className))
        readListItems(comp, collection, lang, formClass, callerName);
}

void langFile::readlistTNT(const std::string& className, MLComponent& comp, int lang,
                           const std::string& formClass, const std::string& callerName, bool& done,
                           const std::u16string& /*skip*/) {
    // The component is compared with the infixed name, while collectionOf gets the plain one.
    const std::string tnt = InsertTNT(className);
    if (done || !equalNoCase(comp.className(), tnt)) return;
    if (const char* collection = collectionOf(className))
        readListItems(comp, collection, lang, formClass, callerName);
}

void langFile::writelist(const std::string& className, MLComponent& comp, const std::string& formClass,
                         const std::string& callerName, bool& done, const std::string& /*skip*/) {
    if (done || !equalNoCase(comp.className(), className)) return;
    done = true;
    // Passing true records empty items too, so the numbers in the file run without a gap and
    // readListItems, which stops at a missing number, reaches the last item.
    if (const char* collection = collectionOf(className))
        writeListItems(comp, collection, formClass, callerName, true);
}

void langFile::writelistTNT(const std::string& className, MLComponent& comp, const std::string& formClass,
                            const std::string& callerName, bool& done, const std::u16string& /*skip*/) {
    const std::string tnt = InsertTNT(className);
    if (done || !equalNoCase(comp.className(), tnt)) return;
    done = true;
    if (const char* collection = collectionOf(className))
        writeListItems(comp, collection, formClass, callerName, false);
}

// ---- the walks -------------------------------------------------------------------------------

bool langFile::readFormStringsCommon(MLComponent* control, unsigned lang, std::string& name, bool unicode,
                                     bool top) {
    // A null form counts as nothing to do and reports success.
    if (!control) return true;
    try {
        // Set for the outermost call only. Nested calls handle containers such as panels, but
        // their keys must still carry the class of the form.
        if (top) formClassName = control->className();
        const std::string formClass = formClassName;
        const int l = static_cast<int>(lang);
        bool captionDone = false;
        // The form's own texts use its class as the component name too, as in
        // "...|TMainForm|TMainForm|C|0". A nested container normally does not match here; its
        // caption is handled by the loop of the level above.
        readCaptionHint("TForm", *control, "Caption", false, captionDone, formClass, name, formClass, l);

        for (auto& comp : control->components()) {
            if (!comp->components().empty()) {
                // Children come before their container. The nested call catches its own
                // MLComponentError, so the failure travels upwards as false. Texts set before that
                // stay set.
                if (!readFormStringsCommon(comp.get(), lang, name, unicode, false)) return false;
            }
            // Both flags belong to one component. Without the reset, the first component with a
            // caption would stop the captions of those after it.
            captionDone = false;
            bool listDone = false;
            const std::string componentName = comp->name();
            for (const auto& e : kCaptionTable)
                readCaptionHint(e.className, *comp, e.property ? e.property : "", e.property == nullptr,
                                captionDone, formClass, name, componentName, l);
            for (const auto& e : kListTable) {
                readlist(e.className, *comp, l, formClass, name, listDone, "");
                readlistTNT(e.className, *comp, l, formClass, name, listDone, u"");
            }
            for (const char* m : kMenuTable) {
                readmenu(m, *comp, l, formClass, name, captionDone);
                readmenuTNT(m, *comp, l, formClass, name, captionDone);
            }
        }
    } catch (const MLComponentError&) {
        return false;
    }
    return true;
}

bool langFile::writeFormStringsCommon(MLComponent* control, std::string& name, bool unicode, bool top) {
    if (!control) return true;
    bool ok = true;
    if (top) {
        formClassName = control->className();
        // Saving replaces the whole file, so its present entries, including those of other forms
        // and languages, must be in the list first. If the read fails, the list is empty and the
        // walk goes on from there.
        readIniFile(file);
    }
    try {
        const std::string formClass = formClassName;
        bool captionDone = false;
        // The form matches through formClassName, so the name given here does not decide.
        writeCaptionHint("Form", *control, "Caption", false, captionDone, formClass, name, formClass);

        for (auto& comp : control->components()) {
            if (!comp->components().empty()) {
                if (!writeFormStringsCommon(comp.get(), name, unicode, false)) {
                    ok = false;
                    // Leaves the loop instead of returning, so that the outermost call still
                    // reaches the save below.
                    break;
                }
            }
            captionDone = false;
            bool listDone = false;
            const std::string componentName = comp->name();
            for (const auto& e : kCaptionTable)
                writeCaptionHint(e.className, *comp, e.property ? e.property : "", e.property == nullptr,
                                 captionDone, formClass, name, componentName);
            for (const auto& e : kListTable) {
                writelist(e.className, *comp, formClass, name, listDone, "");
                writelistTNT(e.className, *comp, formClass, name, listDone, u"");
            }
            for (const char* m : kMenuTable) {
                writemenu(m, *comp, formClass, name, captionDone);
                writemenuTNT(m, *comp, formClass, name, captionDone);
            }
        }
    } catch (const MLComponentError&) {
        ok = false;
    }
    // collected texts are kept even when the walk ended early
    if (top && !writeIniFile(file)) ok = false;
    return ok;
}

// Reads in the language set on the object. The name becomes the caller part of each key, so it
// must equal the name used when the texts were collected.
bool langFile::readFormStrings(MLComponent* form, std::string name) {
    return readFormStringsCommon(form, static_cast<unsigned>(language), name, false, true);
}

// Uses the given language for this walk and leaves the one set on the object as it is.
bool langFile::readFormStrings(MLComponent* form, int lang, std::string name) {
    return readFormStringsCommon(form, static_cast<unsigned>(lang), name, false, true);
}

bool langFile::readFormStringsW(MLComponent* form, std::string name) {
    return readFormStringsCommon(form, static_cast<unsigned>(language), name, true, true);
}

bool langFile::readFormStringsW(MLComponent* form, int lang, std::string name) {
    return readFormStringsCommon(form, static_cast<unsigned>(lang), name, true, true);
}

// Takes no language, because the collected texts go under writeLanguage.
bool langFile::writeFormStrings(MLComponent* form, std::string name) {
    return writeFormStringsCommon(form, name, false, true);
}

bool langFile::writeFormStringsW(MLComponent* form, std::string name) {
    return writeFormStringsCommon(form, name, true, true);
}
