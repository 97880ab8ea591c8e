/*
 * Checks the small helpers the export is built from: line wrapping, long text preparation, number
 * formats, paths, texts, model defaults, message boxes and file access. Helpers that need no
 * surroundings are tested directly; those that use the work folder, the global forms or the
 * messages run in a fixture. Several tests change state of the whole process, such as the numeric
 * locale, the debug switch or the forms, and put it back at the end so that later tests are not
 * affected.
 */
#include "fixtures.h"

#include "tenderexport/library_loader.h"
#include "tenderexport/numfmt.h"
#include "tenderexport/ungaeb_ini.h"

#include <clocale>

using namespace lvexport;
using namespace tendertest;

TEST(LineWrap, Cases) {
    TMemoConvert m;
    std::string words;
    while (words.size() < 100) words += words.empty() ? "abcde" : " abcde";
    // Seventeen words, the last one cut to four letters. Six words take 35 characters and a
    // seventh would make 41, over the limit of 39, so the lines hold 6, 6 and 5 words.
    words.resize(100);
    EXPECT_EQ(m.Wrap(words).size(), 3u);
    for (const auto& l : m.Wrap(words)) EXPECT_LE(l.size(), 39u);
    // A word longer than a line is cut hard: 39 characters, then the remaining 6.
    EXPECT_EQ(m.Wrap(std::string(45, 'x')), (std::vector<std::string>{std::string(39, 'x'), std::string(6, 'x')}));
    // Empty and blank text gives no line at all, not an empty one.
    EXPECT_TRUE(m.Wrap("").empty());
    EXPECT_TRUE(m.Wrap("    ").empty());
    EXPECT_EQ(m.Wrap("a\tb"), std::vector<std::string>{"a b"});
    // A word of exactly 39 still fits, and the blank at the break belongs to neither line.
    EXPECT_EQ(m.Wrap(std::string(39, 'y') + " z"), (std::vector<std::string>{std::string(39, 'y'), "z"}));
    // characters, not bytes, count
    std::string umlauts;
    // 39 characters, but 78 bytes in UTF-8: a count of bytes would break the line in the middle.
    for (int i = 0; i < 39; ++i) umlauts += "ä";
    EXPECT_EQ(m.Wrap(umlauts), std::vector<std::string>{umlauts});
}

class LongTextTest : public TenderTest {
protected:
    void SetUp() override {
        // The base set-up goes first, since the work folder is used two lines below; TearDown runs
        // the other way round.
        TenderTest::SetUp();
        DlgGenGaeb = new TDlgGenGaeb;
        DlgTestGaebIniInt->ArbeitsPfad = workDir();
    }
    void TearDown() override {
        delete DlgGenGaeb;
        delete DlgTestGaebIniInt;
        TenderTest::TearDown();
    }
};

TEST_F(LongTextTest, Preparation) {
    TMyPosition p(0, 1);
    TRichEdit re;
    // Without a long text and with the last argument false there is nothing to write, which still
    // counts as success.
    EXPECT_EQ(DlgGenGaeb->GetTextErw(&p, re, false), 0);
    EXPECT_TRUE(re.Lines.empty());

    p.Breite = 1200;
    p.Hoehe = 1500;
    EXPECT_EQ(DlgGenGaeb->GetTextErw(&p, re, true), 0);
    // The last argument adds the line with the dimensions, here as the only one because there is
    // no long text.
    EXPECT_EQ(re.Lines, std::vector<std::string>{"Breite : 1200 x Hoehe : 1500 [mm]"});

    p.Breite = 1234.5;
    p.Langtext = stream("{\\rtf1 eins\\par\\par drei\\par}");
    EXPECT_EQ(DlgGenGaeb->GetTextErw(&p, re, true), 0);
    // The lines of the call before are gone, so the edit is filled anew each time. The empty
    // paragraph in the middle is kept, and the dimensions come after the text.
    EXPECT_EQ(re.Lines, (std::vector<std::string>{"eins", "", "drei", "Breite : 1234.5 x Hoehe : 1500 [mm]"}));
    // The call uses up the stream and clears the pointer, so the same position has no long text in
    // a second call.
    EXPECT_EQ(p.Langtext, nullptr);
    EXPECT_TRUE(std::filesystem::exists(work / "@@@@TEXT.RTF")); // the work file stays

    DlgGenGaeb->SetLabel(2, 17);
    EXPECT_EQ(DlgGenGaeb->LabelStatus, " | Bitte warten: Tit. 2 : Pos. 17");
}

TEST(Numbers, FormatsAreLocaleFree) {
    // Copied into a string because the buffer setlocale returns may be overwritten by the next
    // call.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    // German uses a decimal comma, which would show in the results if a formatter followed the
    // locale.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); // may be missing; then C stays, which is fine too
    EXPECT_EQ(FormatFixed(12.5, 3), "12.500");
    EXPECT_EQ(FormatFixedWidth(1.5, 9, 3), "    1.500");
    struct Case {
        double v;
        // As few digits as needed, and an exponent without plus sign or leading zeros.
        const char* text;
    } cases[] = {{1200, "1200"}, {1234.5, "1234.5"}, {0.1, "0.1"}, {1e20, "1E20"}, {1.5e-7, "1.5E-7"}, {-3, "-3"}};
    for (const auto& c : cases) EXPECT_EQ(FormatGeneral(c.v), c.text);
    double v = 0;
    // Blanks around the number and leading zeros are accepted, a comma is not.
    EXPECT_TRUE(ParseFloat(" 00000012345 ", v));
    EXPECT_EQ(v, 12345);
    EXPECT_FALSE(ParseFloat("1,5", v));
    std::setlocale(LC_NUMERIC, before.c_str());
}

TEST(Numbers, ReadersLeaveTheProcessAlone) {
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    // The two readers differ on bad input: StrToFloatYY gives 0, FncStrToFloat throws but accepts
    // a comma. Empty text is 0 for both.
    EXPECT_EQ(StrToFloatYY("keine Zahl"), 0);
    EXPECT_EQ(StrToFloatYY(""), 0);
    EXPECT_EQ(StrToFloatYY("1.5"), 1.5);
    EXPECT_EQ(FncStrToFloat("1,5"), 1.5);
    EXPECT_EQ(FncStrToFloat(""), 0);
    EXPECT_THROW(FncStrToFloat("x"), EConvertError);
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), before);
    // Leading blanks are skipped and reading stops at the first character that is no digit. No
    // digits at all give 0, but a number beyond 32 bits throws.
    EXPECT_EQ(LStrToInt("  12ab"), 12);
    EXPECT_EQ(LStrToInt("ab"), 0);
    EXPECT_THROW(LStrToInt("99999999999"), EConvertError);
    int64_t q = 0;
    // 0.0016 is 1.6 thousandths and rounds to 2, as in the quantity record of the pre-file. 1e300
    // does not fit into 64 bits and is refused.
    EXPECT_TRUE(ThousandthsOf(0.0016, q));
    EXPECT_EQ(q, 2);
    EXPECT_FALSE(ThousandthsOf(1e300, q));
}

TEST(Paths, Cases) {
    // Exactly one backslash ends up at the joint, however many either side brings along, and it is
    // there even when one side is empty.
    EXPECT_EQ(PfadPlusFile("C:\\a\\\\", "\\b.txt"), "C:\\a\\b.txt");
    EXPECT_EQ(PfadPlusFile("", "b.txt"), "\\b.txt");
    EXPECT_EQ(PfadPlusFile("C:\\a", ""), "C:\\a\\");
    // A single letter is left as it is; with the colon it counts as a drive and gets its
    // backslash.
    EXPECT_EQ(AddBackSlash("C"), "C");
    EXPECT_EQ(AddBackSlash("C:"), "C:\\");
    EXPECT_EQ(AddBackSlash(""), "");
    EXPECT_EQ(DeleteBackSlash("C:\\a\\\\"), "C:\\a");
    // Blanks around the path and lower case do not matter, the backslash does.
    EXPECT_TRUE(IsWurzelpfad(" c:\\ "));
    EXPECT_FALSE(IsWurzelpfad("C:"));
    EXPECT_FALSE(IsFileName("a*.txt"));
    // Only the wildcard makes a name invalid here; an empty name passes.
    EXPECT_TRUE(IsFileName(""));
    EXPECT_EQ(NativePath("\\tmp\\a\\b.txt"), "/tmp/a/b.txt");
    // The file name becomes lower case and ends in .so, while the folders keep their spelling.
    EXPECT_EQ(NativeLibraryFile("K:\\Gaeb2000\\ADLL_C5\\GAEB2.DLL"), "K:/Gaeb2000/ADLL_C5/gaeb2.so");
    EXPECT_EQ(NativeLibraryFile("/opt/lib/IODATA32.DLL"), "/opt/lib/iodata32.so");
    // Letters become upper case, the hyphen and the blanks are dropped, and the remaining
    // AB12XY_Z9 is cut to eight characters.
    EXPECT_EQ(DoGetFileName(" ab-12 xy_z9 "), "AB12XY_Z");
    // When no usable character is left, a fixed name is returned instead of an empty one.
    EXPECT_EQ(DoGetFileName("äöü"), "@@@@");
}

TEST(Texts, Cases) {
    EXPECT_EQ(GetWaehrLngText("EUR"), "EURO");
    // The lookup is case-sensitive; an unknown currency comes back with question marks in front.
    EXPECT_EQ(GetWaehrLngText("eur"), "???eur");
    EXPECT_EQ(GetFirstString(" a ; b ", ";"), "a");
    EXPECT_EQ(GetFirstString("ab", ";"), "ab");
    EXPECT_EQ(GetSecondString(" a ; b ", ";"), "b");
    std::string t = " a ; b ";
    // Takes the first part out of t itself, so repeated calls walk through the list. The last part
    // leaves t empty.
    EXPECT_EQ(GetFirstStringLoe(t, ";"), "a");
    EXPECT_EQ(t, "b");
    EXPECT_EQ(GetFirstStringLoe(t, ";"), "b");
    EXPECT_EQ(t, "");
    EXPECT_EQ(Format_Ziff("a b", 5), "   a b");
    // With true the first gap from the start number counts, here 3. With false it is one more than
    // the highest number, 6, although 4 is free.
    EXPECT_EQ(GetFirstFreeNumber(1, {"1", "2", "5"}, true), 3);
    EXPECT_EQ(GetFirstFreeNumber(4, {"5", "1", "2"}, false), 6);
    EXPECT_EQ(GetFirstFreeNumber(4, {}, true), 4);
    // An entry that is not a number is passed over.
    EXPECT_EQ(GetFirstFreeNumber(4, {"x"}, true), 4);
    EXPECT_EQ(DoLoadString("Titel"), "Titel");
}

TEST(Model, Constructors) {
    TMyGaeb full("LV", "Gewerk", "EUR", 1, "z1", "z2", 84);
    // The trade number is set by the constructor, not passed in; the exchange phase defaults to 81
    // when the last argument is left out.
    EXPECT_EQ(full.GewerkNr, 27);
    EXPECT_EQ(full.DaNr, 84);
    EXPECT_TRUE(full.Positionen.empty());
    TMyGaeb shortForm("LV", "Gewerk", "EUR", 0, "", "");
    EXPECT_EQ(shortForm.DaNr, 81);
    TMyPosition p(3, 4);
    EXPECT_EQ(p.Wert, 3);
    EXPECT_EQ(p.PosNr, 4);
    EXPECT_EQ(p.Art, 0);
    EXPECT_EQ(p.Langtext, nullptr);
    EXPECT_FALSE(p.MasseAnfuegen);
}

class DialogsTest : public TenderTest {};

TEST_F(DialogsTest, MessageDialogs) {
    std::vector<platform::MessageRequest> shown;
    // Catches each box before it is shown and answers Yes, so the test can look at the request
    // itself.
    onMessage([&](const platform::MessageRequest& r) {
        shown.push_back(r);
        return int{mrYes};
    });
    EXPECT_EQ(Message__Dlg("Frage", mtConfirmation, mbYes | mbNo), mrYes);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Bestaetigung");
    EXPECT_EQ(shown[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(shown[0].icon, platform::MessageIcon::Question);
    shown.clear();
    // Without any button two boxes appear: first a complaint about the combination, then the text
    // itself with OK and a different caption.
    Message__Dlg("Text", mtError, 0);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "Unbekannte Konstellation der Button");
    EXPECT_EQ(shown[0].caption, "Fehler");
    EXPECT_EQ(shown[1].caption, "Fehler2");
    EXPECT_EQ(shown[1].buttons, platform::MessageButtons::Ok);
    shown.clear();
    // A request is matched to a fixed set of buttons that contains it: Abort alone brings Retry
    // and Ignore along, No with Cancel brings Yes.
    Message__Dlg("t", mtWarning, mbAbort);
    EXPECT_EQ(shown[0].buttons, platform::MessageButtons::AbortRetryIgnore);
    shown.clear();
    MessageDlgXX("t", mtCustom, mbNo | mbCancel);
    EXPECT_EQ(shown[0].buttons, platform::MessageButtons::YesNoCancel);
    EXPECT_EQ(shown[0].caption, "");
}

TEST_F(DialogsTest, DebugLogOnlyWhenSwitchedOn) {
    sDebugFileName = (work / "debug.log").string();
    // A file name alone is not enough: without the switch nothing is written and no file is
    // created.
    DebugOutE("Schritt");
    EXPECT_FALSE(std::filesystem::exists(work / "debug.log"));
    bMitReport = true;
    DebugOutE("Schritt");
    const Exception e("kaputt");
    DebugOutEE(&e, "Export", 1);
    // Both settings are global and are put back before the checks, so a failing check cannot leave
    // logging on for later tests.
    bMitReport = false;
    sDebugFileName.clear();
    const std::string log = readFile(work / "debug.log");
    EXPECT_NE(log.find("14.03.2026/09:05:00: Exception bei Schritt\"\r\n"), std::string::npos);
    EXPECT_NE(log.find(": Exception: kaputt|Export\r\n"), std::string::npos);
    // Only DebugOutEE also shows a message; DebugOutE writes to the log and stays silent.
    EXPECT_EQ(messages, std::vector<std::string>{"Fehler2 | Exception: kaputt|Export"});
}

TEST_F(DialogsTest, FileHelpers) {
    writeFile(work / "a.bin", "abc");
    EXPECT_EQ(FileLength((work / "a.bin").string()), 3);
    // A missing file gives -1, which keeps it apart from an empty one.
    EXPECT_EQ(FileLength((work / "fehlt").string()), -1);
    EXPECT_TRUE(FileCopyX((work / "a.bin").string(), (work / "b.bin").string(), true));
    EXPECT_EQ(readFile(work / "b.bin"), "abc");
    EXPECT_FALSE(FileCopyX((work / "fehlt").string(), (work / "c.bin").string(), true));
    EXPECT_TRUE(SaveBufferToFile("xyz", 3, (work / "d.bin").string()));
    EXPECT_EQ(readFile(work / "d.bin"), "xyz");
    // A save without a buffer fails and takes the file of the earlier save with it, so no old
    // content can be mistaken for the new.
    EXPECT_FALSE(SaveBufferToFile(nullptr, 3, (work / "d.bin").string()));
    EXPECT_FALSE(std::filesystem::exists(work / "d.bin"));
}
