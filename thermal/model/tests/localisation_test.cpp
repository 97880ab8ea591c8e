/*
 * Runs the translation functions against real files in a temporary program folder. SetUp points
 * the module at that folder and writes sprache.ini, a test adds the english.lng it needs through
 * Language, and the lookups then go through both files. Texts are passed and compared as UTF-8,
 * while the language file is written as Windows-1252.
 */
#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/tests/support/temp_folder.h"

namespace {

// A program folder with sprache.ini choosing "English" and its language file.
class LocalisationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Takes a program path, not a folder: the last part is cut off, and both ini and language
        // file are looked for beside it.
        SetLanguageProgramArgument(m_Folder.Path() + "tarnix2");
        m_Folder.Write(
            "sprache.ini",
            "[Sprachen]\r\naktuelleSprache=English\r\nDeutsch=deutsch.lng\r\nEnglish=english.lng\r\n");
    }
    // The argument outlives the fixture object, while the folder belongs to it, so it is reset
    // here.
    void TearDown() override { SetLanguageProgramArgument(""); }

    void Language(const std::string& utf8Lines) {
        m_Folder.Write("english.lng", platform::utf8ToCp1252("[Texte]\r\n" + utf8Lines));
    }

    TempFolder m_Folder;
};

} // namespace

TEST_F(LocalisationTest, TextKeepsLeadingBlanksOnceAndDropsTrailingOnes) {
    Language("Spalte=Column\r\nLeer=\r\n");
    // The lookup uses the text without its outer blanks, then the leading ones are put back. A
    // text of blanks alone comes out empty.
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Spalte", "Column"},
        {"  Spalte  ", "  Column"},
        {"  Zeile  ", "  Zeile"}, // no entry
        {"Leer", ""},             // an empty translation empties the text
        {"  Leer", "  "},
        {"", ""},
        {"   ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TranslateText(c.text), c.expected) << '"' << c.text << '"';
}

TEST_F(LocalisationTest, CompoundMessagesAreTranslatedPieceByPiece) {
    Language("U-wert=U value\r\n1,00 W/(m²K)=1.00 W/(m²K)\r\nSpaltenbreite=Column width\r\n"
             "Fehler beim Koppeln in Zelle(%i,%i)=Coupling error in cell (%i,%i)\r\n"
             "a=A\r\nb=B\r\nc=C\r\n");
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"U-wert = 1,00 W/(m²K)", "U value= 1.00 W/(m²K)"},
        {"a = b = c", "A= B= C"},
        {"Spaltenbreite\t\t:", "Column width\t\t:"},
        // the first line is translated on its own, the second line as one piece; blanks before "=" go
        {"Fehler beim Koppeln in Zelle(%i,%i)\nWTKx = %f, dy = %f",
         "Coupling error in cell (%i,%i)\nWTKx= %f, dy= %f"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TranslateCompound(c.text), c.expected) << c.text;
}

TEST_F(LocalisationTest, ATextOfManyPiecesEndsWithItsFirstPieceTranslated) {
    Language("a=A\r\n");
    std::string text;
    for (int i = 0; i < 60; ++i) text += "a=\n";
    // every piece would be looked up again and again without a bound on the lookups
    const std::string result = TranslateCompound(text);
    EXPECT_EQ(result.substr(0, 3), "A=\n");
    // "A" is as long as "a", so the length stays 180 however many pieces are translated.
    EXPECT_EQ(result.size(), text.size());
}

// The translated format is used with the arguments of the German one, so a different conversion
// would read them wrongly. On a mismatch the German text is returned.
TEST_F(LocalisationTest, TranslatedFormatsKeepTheConversionsOfTheGermanOne) {
    Language("*** %3d. LAUF ***=*** RUN %3d ***\r\n"
             "relax: %-13.2f=relaxation: %s\r\n"
             "%d von %d=%d%% of %d%\r\n"
             "Lauf %d=Run %d, %d\r\n"
             "Fertig=Done %n\r\n"
             "Zelle (%d,%-d)=Cell (%d,%-d) 100%%\r\n");
    struct Case {
        const char* format;
        const char* expected;
    } cases[] = {
        {"*** %3d. LAUF ***", "*** RUN %3d ***"},
        {"Zelle (%d,%-d)", "Cell (%d,%-d) 100%%"}, // "%%" is no conversion
        {"relax: %-13.2f", "relax: %-13.2f"},       // another conversion
        {"%d von %d", "%d von %d"},                 // a "%" without conversion at the end
        {"Lauf %d", "Lauf %d"},                     // one conversion more
        {"Fertig", "Fertig"},                       // a conversion where the German text has none
        {"ohne Eintrag %5.1f", "ohne Eintrag %5.1f"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TranslateFormat(c.format), c.expected) << c.format;
}

TEST_F(LocalisationTest, WithoutLanguageFileEverythingStaysGerman) {
    // Even without any translation the pieces are trimmed, so the blank before "=" goes.
    EXPECT_EQ(TranslateCompound("U-wert = 1,00 W/(m²K)"), "U-wert= 1,00 W/(m²K)");
    EXPECT_EQ(TranslateMenuItemText("Oe&ffnen...\tStrg+O"), "&Oeffnen...\tStrg+O");
}

TEST_F(LocalisationTest, MissingSpracheIniMeansNoLanguage) {
    std::filesystem::remove(m_Folder.Path() + "sprache.ini");
    EXPECT_EQ(ReadCurrentLanguage(), "fehler");
    // The fallback name also serves as the file name; no such file exists, so texts are only
    // trimmed.
    EXPECT_EQ(CurrentLanguageFile(), m_Folder.Path() + "fehler");
    EXPECT_EQ(TranslateText("Spalte "), "Spalte");
}

TEST_F(LocalisationTest, MenuItemsKeepAcceleratorAndMnemonic) {
    Language("Oeffnen...=Open...\r\n");
    // The "&" is taken out for the lookup and set before the first letter of the result; the part
    // after the tab is left as it is.
    EXPECT_EQ(TranslateMenuItemText("Oe&ffnen...\tStrg+O"), "&Open...\tStrg+O");
    // Without a mnemonic in the source none is added.
    EXPECT_EQ(TranslateMenuItemText("Oeffnen..."), "Open...");
    EXPECT_EQ(TranslateMenuItemText(""), "");
    EXPECT_EQ(TranslateControlText("&Oeffnen..."), "&Open...");
    EXPECT_EQ(TranslateControlText(""), "");
}

TEST_F(LocalisationTest, LongTranslationsAreCutTo299Characters) {
    Language("Lang=" + std::string(400, 'x') + "\r\n");
    EXPECT_EQ(TranslateText("Lang"), std::string(299, 'x'));
}

TEST_F(LocalisationTest, LanguageListAndCurrentLanguage) {
    // The list is appended to, not cleared, and the aktuelleSprache entry is not taken for a
    // language.
    std::vector<std::string> namen{"vorher"};
    ReadLanguageList(namen);
    EXPECT_EQ(namen, (std::vector<std::string>{"vorher", "Deutsch", "English"}));
    EXPECT_EQ(ReadCurrentLanguage(), "English");
    WriteCurrentLanguage("Deutsch");
    EXPECT_EQ(ReadCurrentLanguage(), "Deutsch");
    // The file name comes from the Deutsch entry of sprache.ini; the file itself need not exist.
    EXPECT_EQ(CurrentLanguageFile(), m_Folder.Path() + "deutsch.lng");
}

TEST_F(LocalisationTest, FileTextIsWindows1252) {
    Language("Wärme=Heat ©\r\n");
    EXPECT_EQ(TranslateText("Wärme"), "Heat ©");
}
