/*
 * Runs langFile's form translation and collection on a tree of plain objects instead of real
 * widgets. makeForm builds the tree from Fake nodes, and Ref presents a node to langFile as an
 * MLComponent, so texts that the walk sets land in the Fake tree, where the tests read them. The
 * collecting tests go through a file in a temporary folder, which a second langFile object opens
 * to show what was written.
 */
#include "langupdate/multilang/formcomponent.h"
#include "langupdate/multilang/langfile.h"

#include "langupdate/tests/lng_test_util.h"
#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <map>

using lngtest::le16;
using platform::utf16ToUtf8;

namespace {

// A component tree made of plain objects.
struct Fake {
    Fake(std::string c, std::string n, std::map<std::string, std::u16string> p = {})
        : cls(std::move(c)), name(std::move(n)), props(std::move(p)) {}

    std::string cls, name;
    std::map<std::string, std::u16string> props;
    std::string collection; // empty: no items
    std::vector<std::u16string> items;
    std::vector<std::unique_ptr<Fake>> children;
    std::vector<std::unique_ptr<Fake>> menu;
    // Makes Ref::getText throw; the other methods of Ref take no notice of it.
    bool broken = false;

    // The returned reference stays valid when more children are added, because the vector holds
    // pointers and not the nodes themselves.
    Fake& add(std::string c, std::string n, std::map<std::string, std::u16string> p = {}) {
        children.push_back(std::make_unique<Fake>(std::move(c), std::move(n), std::move(p)));
        return *children.back();
    }
    // An item has both Caption and Hint, even when the hint is empty, so the walk meets an empty
    // menu text and not a missing property.
    Fake& addItem(std::string n, std::u16string caption, std::u16string hint = u"") {
        menu.push_back(std::make_unique<Fake>(
            "", std::move(n), std::map<std::string, std::u16string>{{"Caption", caption}, {"Hint", hint}}));
        return *menu.back();
    }
};

// Holds only a reference, so the Fake tree must outlive it. components and menuItems make new
// wrappers on each call, but these refer to the same nodes, and changes made through them last.
class Ref : public MLComponent {
public:
    explicit Ref(Fake& f) : f_(f) {}
    std::string className() const override { return f_.cls; }
    std::string name() const override { return f_.name; }
    std::vector<std::unique_ptr<MLComponent>> components() override {
        std::vector<std::unique_ptr<MLComponent>> out;
        for (auto& c : f_.children)
            out.push_back(std::make_unique<Ref>(*c));
        return out;
    }
    bool getText(const std::string& p, std::u16string& v) override {
        if (f_.broken) throw MLComponentError("broken component");
        auto it = f_.props.find(p);
        if (it == f_.props.end()) return false;
        v = it->second;
        return true;
    }
    bool setText(const std::string& p, const std::u16string& v) override {
        // A property that the node lacks is refused, not added, so a TListBox without Caption does
        // not gain one.
        if (!f_.props.count(p)) return false;
        f_.props[p] = v;
        return true;
    }
    bool getItems(const std::string& c, std::vector<std::u16string>& items) override {
        if (c != f_.collection) return false;
        items = f_.items;
        return true;
    }
    void setItem(const std::string& c, std::size_t i, const std::u16string& v) override {
        // at() throws for an index past the end, so a write beyond the list cannot pass as a
        // harmless one.
        if (c == f_.collection) f_.items.at(i) = v;
    }
    std::vector<std::unique_ptr<MLComponent>> menuItems() override {
        std::vector<std::unique_ptr<MLComponent>> out;
        for (auto& c : f_.menu)
            out.push_back(std::make_unique<Ref>(*c));
        return out;
    }

private:
    Fake& f_;
};

// The tests reach the nodes by position: child 0 is the panel with the button inside, 1 the label,
// 2 the TMyButton, 3 the list box, 4 the combo box and 5 the main menu. A child added in between
// shifts those after it and breaks these accesses.
std::unique_ptr<Fake> makeForm() {
    auto form = std::make_unique<Fake>(
        "TFormX", "FormX", std::map<std::string, std::u16string>{{"Caption", u"Form"}, {"Hint", u""}});
    auto& panel = form->add("TPanel", "Panel1", {{"Caption", u""}, {"Hint", u""}});
    panel.add("TTntButton", "BtOK", {{"Caption", u"OK"}, {"Hint", u"ok hint"}});
    form->add("TLabel", "Lb", {{"Caption", u"Label"}, {"Hint", u""}});
    form->add("TMyButton", "BtMine", {{"Caption", u"Mine"}, {"Hint", u""}});
    auto& list = form->add("TListBox", "Lst", {{"Hint", u""}});
    list.collection = "Items";
    list.items = {u"a", u"b", u"c"};
    auto& combo = form->add("TTntComboBox", "Cb", {{"Text", u"x"}, {"Hint", u""}});
    combo.collection = "Items";
    // The empty middle item is there for the collecting test, where Unicode and plain lists treat
    // it differently.
    combo.items = {u"x", u"", u"z"};
    auto& menu = form->add("TTntMainMenu", "MainMenu1");
    auto& file = menu.addItem("mnuFile", u"&Datei", u"Datei-Menü");
    file.addItem("mnuOpen", u"Ö&ffnen");
    return form;
}

} // namespace

TEST(FormWalk, TranslatesByClassAndName) {
    langFile lf;
    lf.readBytes(le16(u"[2]\r\n"
                      u"ML_FORMS|TFormX|TFormX|C|0=\"Fenster\"\r\n"
                      u"ML_FORMS|TFormX|BtOK|C|0=\"Gut\"\r\n"
                      u"ML_FORMS|TFormX|BtOK|H|0=\"Hinweis\"\r\n"
                      u"ML_FORMS|TFormX|Lb|C|0=\"Łabel\"\r\n"
                      u"ML_FORMS|TFormX|BtMine|C|0=\"nie\"\r\n"
                      u"ML_FORMS|TFormX|Lst|C|1=\"A\"\r\n"
                      u"ML_FORMS|TFormX|Lst|C|2=\"B\"\r\n"
                      u"ML_FORMS|TFormX|Lst|C|4=\"D\"\r\n"
                      u"ML_FORMS|TFormX|Cb|C|1=\"X\"\r\n"
                      u"ML_FORMS|TFormX|Cb|C|2=\"\"\r\n"
                      u"ML_FORMS|TFormX|Cb|C|3=\"\"\r\n"
                      u"ML_FORMS|TFormX|mnuFile|C|0=\"&File\"\r\n"
                      u"ML_FORMS|TFormX|mnuOpen|C|0=\"&Open\"\r\n"
                      u"ML_FORMS|TFormX|mnuOpen|H|0=\"Opens\"\r\n"
                      u"ML_FORMSOther|TFormX|BtOK|C|0=\"Andere\"\r\n"));
    auto form = makeForm();
    Ref top(*form);
    EXPECT_TRUE(lf.readFormStrings(&top, 2, ""));
    EXPECT_EQ(lf.getLanguage(), 1); // reading in another language leaves the read language

    // The form's own texts are keyed by its class name in the component's place too, not by its
    // name FormX.
    EXPECT_EQ(form->props["Caption"], u"Fenster");
    // The button sits inside Panel1, yet its key names only the form and the button: nesting does
    // not enter the key.
    Fake& bt = *form->children[0]->children[0];
    EXPECT_EQ(bt.props["Caption"], u"Gut");
    EXPECT_EQ(bt.props["Hint"], u"Hinweis");
    EXPECT_EQ(form->children[1]->props["Caption"], u"Łabel");
    EXPECT_EQ(form->children[2]->props["Caption"], u"Mine"); // another class name: not translated
    // Item keys count from 1. Entries 1 and 2 replace a and b, item 3 has no entry and keeps c,
    // and entry 4 has no item to go to.
    EXPECT_EQ(form->children[3]->items, (std::vector<std::u16string>{u"A", u"B", u"c"}));
    // Entry 3 exists but is empty, and z stays: an empty text in the file does not blank an item.
    EXPECT_EQ(form->children[4]->items, (std::vector<std::u16string>{u"X", u"", u"z"}));
    Fake& file = *form->children[5]->menu[0];
    EXPECT_EQ(file.props["Caption"], u"&File");
    // The file has a caption for mnuFile but no hint, so the designed hint stays.
    EXPECT_EQ(file.props["Hint"], u"Datei-Menü");
    EXPECT_EQ(file.menu[0]->props["Caption"], u"&Open");
    EXPECT_EQ(file.menu[0]->props["Hint"], u"Opens");

    // another caller name uses its own keys
    auto other = makeForm();
    Ref otherTop(*other);
    EXPECT_TRUE(lf.readFormStrings(&otherTop, 2, "Other"));
    EXPECT_EQ(other->children[0]->children[0]->props["Caption"], u"Andere");
    // The file has a form caption only under plain ML_FORMS. With the caller name Other it is not
    // used, so there is no falling back to the keys without a caller.
    EXPECT_EQ(other->props["Caption"], u"Form");
}

TEST(FormWalk, EmptyFileKeepsDesignedTexts) {
    langFile lf;
    // These two bytes are just the UTF-16 byte order mark: a file without sections or entries.
    lf.readBytes("\xFF\xFE");
    auto form = makeForm();
    Ref top(*form);
    EXPECT_TRUE(lf.readFormStrings(&top, ""));
    EXPECT_EQ(form->props["Caption"], u"Form");
    EXPECT_EQ(form->children[3]->items, (std::vector<std::u16string>{u"a", u"b", u"c"}));
    // With no component there is nothing to walk, and that counts as success.
    EXPECT_TRUE(lf.readFormStrings(static_cast<MLComponent*>(nullptr), ""));
}

TEST(FormWalk, CollectsAndReadsBack) {
    lngtest::TempDir dir;
    langFile lf(1, dir.file("form.lng"));
    // Collecting goes to language 3 although the object reads language 1, so the two settings are
    // shown to be separate.
    lf.setWriteLanguage(3);
    auto form = makeForm();
    Ref top(*form);
    ASSERT_TRUE(lf.writeFormStrings(&top, ""));

    // A second object on the same file, opened after the write, so that the texts checked below
    // come from the disk and not from the memory of lf.
    langFile check(3, dir.file("form.lng"));
    struct Entry {
        const char* key;
        const char* text;
        bool found;
    };
    // Index 0 holds a component's own text and the items follow from 1: for the combo box, 0 is
    // its Text "x" and 3 its last item "z". The flag tells an entry with an empty text, such as
    // the caption of Panel1, from an entry that is not there.
    for (const auto& e : std::vector<Entry>{
             {"ML_FORMS|TFormX|TFormX|C|0", "Form", true},
             {"ML_FORMS|TFormX|TFormX|H|0", "", true},
             {"ML_FORMS|TFormX|BtOK|H|0", "ok hint", true},
             {"ML_FORMS|TFormX|Panel1|C|0", "", true},
             {"ML_FORMS|TFormX|BtMine|C|0", "", false},
             {"ML_FORMS|TFormX|Lst|C|3", "c", true},
             {"ML_FORMS|TFormX|Cb|C|0", "x", true},
             {"ML_FORMS|TFormX|Cb|C|2", "", false}, // empty items of Unicode lists are left out
             {"ML_FORMS|TFormX|Cb|C|3", "z", true},
             {"ML_FORMS|TFormX|mnuFile|H|0", "Datei-Menü", true},
             {"ML_FORMS|TFormX|mnuOpen|C|0", "Ö&ffnen", true},
             {"ML_FORMS|TFormX|mnuOpen|H|0", "", false}, // empty menu texts too
         }) {
        // Starts as the opposite of what is expected, so the check passes only if getWString sets
        // the flag itself, in both cases.
        bool found = !e.found;
        EXPECT_EQ(utf16ToUtf8(check.getWString(platform::utf8ToUtf16(e.key), found)), e.text) << e.key;
        EXPECT_EQ(found, e.found) << e.key;
    }

    // a plain list writes its empty items as well
    auto plain = makeForm();
    // Only the class name changes; the items are still x, empty and z, so the new entry for item 2
    // comes from the class alone.
    plain->children[4]->cls = "TComboBox";
    Ref plainTop(*plain);
    ASSERT_TRUE(lf.writeFormStrings(&plainTop, ""));
    bool found = false;
    // Reads the file again, since check was filled before the second write.
    ASSERT_TRUE(check.readIniFile(dir.file("form.lng")));
    EXPECT_EQ(check.getWString(u"ML_FORMS|TFormX|Cb|C|2", found), u"");
    EXPECT_TRUE(found);

    // what was collected translates a form whose texts were changed
    auto changed = makeForm();
    changed->props["Caption"] = u"?";
    changed->children[0]->children[0]->props["Hint"] = u"?";
    changed->children[3]->items = {u"?", u"?", u"?"};
    changed->children[5]->menu[0]->menu[0]->props["Caption"] = u"?";
    Ref changedTop(*changed);
    // This overload is given no language and uses the one check was built with, 3, under which lf
    // collected the texts.
    EXPECT_TRUE(check.readFormStrings(&changedTop, ""));
    EXPECT_EQ(changed->props["Caption"], u"Form");
    EXPECT_EQ(changed->children[0]->children[0]->props["Hint"], u"ok hint");
    EXPECT_EQ(changed->children[3]->items, (std::vector<std::u16string>{u"a", u"b", u"c"}));
    EXPECT_EQ(changed->children[5]->menu[0]->menu[0]->props["Caption"], u"Ö&ffnen");
}

TEST(FormWalk, ComponentErrorEndsTheWalk) {
    lngtest::TempDir dir;
    auto form = makeForm();
    form->children[3]->broken = true; // the list box, after button and labels
    Ref top(*form);

    langFile lf(1, dir.file("err.lng"));
    // The exception from getText comes out as a false result. What was collected up to then is
    // still in the file, as the next lines show.
    EXPECT_FALSE(lf.writeFormStrings(&top, ""));
    langFile check(1, dir.file("err.lng"));
    EXPECT_EQ(check.getString("ML_FORMS|TFormX|Lb|C|0"), "Label"); // collected before the error
    // The combo box comes after the broken list box. Had the walk reached it, its Text "x" would
    // stand here; a missing key gives an empty string.
    EXPECT_EQ(check.getString("ML_FORMS|TFormX|Cb|C|0"), "");

    langFile reader;
    reader.readBytes(le16(u"[1]\r\nML_FORMS|TFormX|Cb|C|0=\"neu\"\r\n"));
    EXPECT_FALSE(reader.readFormStrings(&top, ""));
    // The file does hold "neu" for this combo box, so the unchanged text shows that reading, too,
    // ends at the broken component.
    EXPECT_EQ(form->children[4]->props["Text"], u"x");
}

TEST(FormWalk, FormKey) {
    langFile lf;
    EXPECT_EQ(lf.combineFormID("TFormInetSettings", "", "ButtonOk", "C", 0),
              "ML_FORMS|TFormInetSettings|ButtonOk|C|0");
    // The caller name follows ML_FORMS directly, with no bar between them, and the index is
    // written in plain decimal.
    EXPECT_EQ(lf.combineFormID("TF", "Caller", "Lst", "C", 12), "ML_FORMSCaller|TF|Lst|C|12");

    // an entry whose key differs only in letter case keeps its text
    lf.readBytes(le16(u"[1]\r\nml_forms|tf|bt|c|0=\"alt\"\r\nML_FORMS|TF|Lb|C|0=\"alt\"\r\n"));
    lf.writeFormStringToIniFileW("TF", "", "Bt", "C", 0, u"neu");
    lf.writeFormStringToIniFileW("TF", "", "Lb", "C", 0, u"neu");
    // The lookup ignores letter case, so this key finds the lower-case entry, still with its old
    // text. The key of Lb matches its entry exactly, and there the write replaced the text.
    EXPECT_EQ(lf.getString("ML_FORMS|TF|Bt|C|0"), "alt");
    EXPECT_EQ(lf.getString("ML_FORMS|TF|Lb|C|0"), "neu");
}
