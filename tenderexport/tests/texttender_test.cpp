/*
 * Turns hand-made pre-files into the text tender and compares the text, the error count and the
 * result code. rec(), quantityRec() and head() build the 48-byte records without the writer, so
 * sequences it would not produce can be tried as well. convert() stores them as LPOSFILE.$$$, runs
 * the conversion into out.txt and keeps the count in errors, and out() reads the text back. The
 * later tests make the target or the disk fail and check that an earlier tender survives.
 */
#include "fixtures.h"

#include "tenderexport/lvtexta.h"

using namespace lvexport;
using namespace tendertest;

namespace {

// The text is cut to 40 characters, which leaves the last of the 41 bytes of the area as NUL.
// Exactly as many bytes are replaced as are put in, so the record stays 48 long.
std::string rec(char kind, const std::string& text) {
    std::string r(48, '\0');
    r[0] = kind == 'P' || kind == 'G' || kind == 'I' ? 0 : 1;
    r[4] = kind;
    r.replace(5, std::min<std::size_t>(text.size(), 40), text.substr(0, 40));
    return r;
}

// The unit starts at byte 5 and the figures at byte 11, so a unit has six bytes; anything longer
// would be overwritten by the figures.
std::string quantityRec(const std::string& unit, const std::string& figures) {
    std::string r = rec('E', "");
    r.replace(5, unit.size(), unit);
    r.replace(11, figures.size(), figures);
    return r;
}

std::string head() { return rec('P', "999") + rec('P', "LV") + rec('G', "27") + rec('G', "Fenster"); }

// Takes at most 40 characters: a longer text would make the unsigned difference wrap to a huge
// count.
std::string pad40(const std::string& s) { return s + std::string(40 - s.size(), ' '); }

class TextTenderTest : public TenderTest {
protected:
    int32_t convert(const std::string& preFile, bool errorLines = false) {
        writeFile(work / "LPOSFILE.$$$", preFile);
        return PrintFileToTextFileX((work / "LPOSFILE.$$$").string(), (work / "out.txt").string(), errorLines, errors);
    }
    std::string out() const { return readFile(work / "out.txt"); }
    // Starts at a value that no count can have, so a conversion that never sets it shows up.
    int32_t errors = -1;
};

// The number and 16 blanks put the word Gewerk in column 18, counted from 0; titles and texts
// start in the same column. The name is padded to 40, and a blank line follows.
const std::string kTradeLine = "27" + std::string(16, ' ') + "Gewerk  " + pad40("Fenster") + "\r\n\r\n";

} // namespace

TEST_F(TextTenderTest, SampleGoldenFromGoldenPreFile) {
    // The input is the golden file the writer is held to in prefile_test.cpp, so a change to that
    // file changes what is converted here.
    const std::string pre = readFile(std::filesystem::path(TEST_DATA_DIR) / "sample_LPOSFILE.golden");
    ASSERT_FALSE(pre.empty());
    ASSERT_EQ(convert(pre), 0);
    expectGolden("sample_text_tender.golden", out());
}

TEST_F(TextTenderTest, TradeOnly) {
    // The two P records leave no trace in the text: only the trade line comes out.
    ASSERT_EQ(convert(head() + rec('Z', "")), 0);
    EXPECT_EQ(out(), kTradeLine);
}

TEST_F(TextTenderTest, PositionLines) {
    // Three positions for three layouts: with short and long text, without long text and with an
    // empty short text, and with a quantity of zero.
    const std::string pre = head() + rec('I', "01") + rec('I', "Titel 1") + rec('T', "N0001") +
                            quantityRec("m2", "00000001500") + rec('K', "kurz") + rec('K', "") + rec('L', "lang") +
                            rec('T', "N0002") + quantityRec("Stueck", "00000012345") + rec('K', "") + rec('K', "") +
                            rec('T', "N0003") + quantityRec("m", "00000000000") + rec('K', "") + rec('K', "") +
                            rec('L', "ende") + rec('Z', "");
    ASSERT_EQ(convert(pre), 0);
    const std::string dots(10, '.');
    const std::string blank18(18, ' ');
    // The thousandths come out with three decimals in nine places: 00000001500 becomes 1.500 after
    // four blanks. The unit is cut to four characters, so Stueck turns into Stue. Empty K records
    // still print a line of 40 blanks. Two blank lines follow a long text; a position without one
    // ends with a single blank line.
    const std::string expected =
        kTradeLine + "27 01" + std::string(13, ' ') + "Titel  " + pad40("Titel 1") + "\r\n\r\n" +
        "27 01 0001     " + "    1.500 m2      EP " + dots + " GP " + dots + "\r\n\r\n" + blank18 + pad40("kurz") +
        "\r\n" + blank18 + pad40("") + "\r\n\r\n" + blank18 + pad40("lang") + "\r\n\r\n\r\n" + "27 01 0002     " +
        "   12.345 Stue    EP " + dots + " GP " + dots + "\r\n\r\n" + blank18 + pad40("") + "\r\n" + blank18 +
        pad40("") + "\r\n\r\n" + "27 01 0003     " + "    0.000 m       EP " + dots + " GP " + dots + "\r\n\r\n" +
        blank18 + pad40("") + "\r\n" + blank18 + pad40("") + "\r\n\r\n" + blank18 + pad40("ende") + "\r\n\r\n\r\n";
    EXPECT_EQ(out(), expected);
}

TEST_F(TextTenderTest, ErrorLinesOnlyWhenWanted) {
    // The letter A is converted like a normal position but counts as an error. The message stands
    // directly before the position line, and with the lines switched off the count stays 0 too.
    const std::string pre = head() + rec('I', "01") + rec('I', "T") + rec('T', "A0001") +
                            quantityRec("m2", "00000001500") + rec('Z', "");
    ASSERT_EQ(convert(pre, true), 0);
    EXPECT_EQ(errors, 1);
    EXPECT_NE(out().find("##Fehler: Positonstyp A noch nicht korrekt bearbeitet.\r\n27 01 0001     "),
              std::string::npos);
    ASSERT_EQ(convert(pre, false), 0);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(out().find("##Fehler"), std::string::npos);
    EXPECT_NE(out().find("27 01 0001         1.500 m2"), std::string::npos);
}

TEST_F(TextTenderTest, BrokenSequencesGoOn) {
    // a G without its second record, then an I handled again on its own; a T without E; an E alone
    const std::string pre = rec('P', "999") + rec('P', "LV") + rec('G', "27") + rec('I', "01") + rec('I', "Titel") +
                            rec('T', "N0004") + rec('K', "k") + rec('K', "") + quantityRec("m", "1") + rec('Z', "");
    ASSERT_EQ(convert(pre, true), 0);
    EXPECT_EQ(errors, 3);
    const std::string t = out();
    EXPECT_NE(t.find("##Fehler: 2.Zeile vom Gewerk fehlt\r\n"), std::string::npos);
    EXPECT_NE(t.find("27 01" + std::string(13, ' ') + "Titel  " + pad40("Titel")), std::string::npos);
    EXPECT_NE(t.find("##Fehler: Zeile \"Menge plus Einheit\" fehlt\r\n27 01 0004     \r\n"), std::string::npos);
    EXPECT_NE(t.find("##Fehler: Zeile \"Menge plus Einheit\" ohne Positionszeile (T)"), std::string::npos);
}

TEST_F(TextTenderTest, Results) {
    int32_t n = 0;
    EXPECT_EQ(PrintFileToTextFileX((work / "fehlt.$$$").string(), (work / "a.txt").string(), false, n), kVorDateiFehlt);
    writeFile(work / "LPOSFILE.$$$", head());
    // A path that ends in a slash names a folder and no file, which has a code of its own.
    EXPECT_EQ(PrintFileToTextFileX((work / "LPOSFILE.$$$").string(), workDir() + "/", false, n), kZielOhneName);
    // The operating system's refusal comes back as a positive code.
    EXPECT_GT(PrintFileToTextFileX((work / "LPOSFILE.$$$").string(), (work / "no" / "a.txt").string(), false, n), 0);
    // a cut record at the end: the failed conversion keeps the earlier text tender, writes no part
    writeFile(work / "out.txt", "earlier tender");
    // 20 of the 48 bytes are left of the last record, so reading fails after the trade was already
    // converted.
    EXPECT_EQ(convert(head() + rec('Z', "").substr(0, 20)), kSatzNichtLesbar);
    EXPECT_EQ(out(), "earlier tender");
    // The same target is replaced once the pre-file is whole.
    EXPECT_EQ(convert(head() + rec('Z', "")), 0);
    EXPECT_EQ(out(), kTradeLine);
}

TEST_F(TextTenderTest, ATargetThatCannotBeMadeGivesItsIoCode) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        // Called inside the loop, so each target is made just before it is used.
        std::function<fs::path()> make;
    } cases[] = {
        {"a folder of that name", [&] { fs::create_directories(work / "ordner.txt" / "x"); return work / "ordner.txt"; }},
        {"a read-only file",
         [&] {
             writeFile(work / "alt.txt", "earlier tender");
             fs::permissions(work / "alt.txt", fs::perms::owner_read);
             return work / "alt.txt";
         }},
        {"a device", [] { return fs::exists("/dev/full") ? fs::path("/dev/full") : fs::path(); }},
        {"a folder that does not exist", [&] { return work / "fehlt" / "a.txt"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path target = c.make();
        if (target.empty()) continue; // no /dev/full here
        // Only regular files are read: /dev/full delivers zeros without end, and a folder has no
        // content to compare.
        const std::string before = fs::is_regular_file(target) ? readFile(target) : std::string();
        writeFile(work / "LPOSFILE.$$$", head() + rec('Z', ""));
        int32_t n = 0;
        EXPECT_GT(PrintFileToTextFileX((work / "LPOSFILE.$$$").string(), target.string(), false, n), 0);
        if (fs::is_regular_file(target)) {
            EXPECT_EQ(readFile(target), before);
        }
    }
    EXPECT_TRUE(fs::is_directory(work / "ordner.txt"));
}

TEST_F(TextTenderTest, LinesThatCannotBeWrittenGiveTheirCode) {
    // Both files are written before the limit applies. The trade line alone takes 70 bytes, so the
    // conversion is bound to run into a limit of 20.
    writeFile(work / "LPOSFILE.$$$", head() + rec('Z', ""));
    writeFile(work / "out.txt", "earlier tender");
    // a disk that is full after 20 bytes of the text
    const int ok = inChildWithFileSizeLimit(20, [&] {
        int32_t n = 0;
        return PrintFileToTextFileX((work / "LPOSFILE.$$$").string(), (work / "out.txt").string(), false, n) ==
                       kZeileNichtSchreibbar
                   ? 0
                   : 1;
    });
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(out(), "earlier tender");
    // rfind with position 0 tests whether the name starts with .out.txt, the start of the hidden
    // name an unfinished text would have.
    for (const auto& e : std::filesystem::directory_iterator(work)) // no part of the text is left
        EXPECT_EQ(e.path().filename().string().rfind(".out.txt", 0), std::string::npos) << e.path();
}

TEST_F(TextTenderTest, RecordDump) {
    writeFile(work / "LPOSFILE.$$$", rec('P', "999") + rec('T', "N0001"));
    EXPECT_EQ(LPosFileToTextFileX((work / "LPOSFILE.$$$").string(), (work / "dump.txt").string()), 0);
    // The dump gives one line per record: the type number in three places, the letter and the text
    // padded to 40. It needs no closing Z.
    EXPECT_EQ(readFile(work / "dump.txt"), "  0 | P | " + pad40("999") + "\r\n  1 | T | " + pad40("N0001") + "\r\n");
}

TEST_F(TextTenderTest, BlockCutOffAtTheEndOfTheFile) {
    // the block's record is kept but not handled again: the conversion ends
    for (const char* last : {"N0001", "H0000", "A0001"}) {
        ASSERT_EQ(convert(head() + rec('I', "01") + rec('I', "T") + rec('T', last), true), 0) << last;
        // Without an E there is only the start of the position line, followed by a blank line. A
        // note is numbered 0000, the two positions 0001.
        EXPECT_NE(out().find(std::string("27 01 ") + (last[0] == 'H' ? "0000" : "0001") + "     \r\n\r\n"),
                  std::string::npos)
            << last;
    }
    // Files that end inside a trade or a title, or start with a title and no trade, also count as
    // converted.
    ASSERT_EQ(convert(rec('P', "999") + rec('G', "27"), true), 0);
    EXPECT_EQ(convert(rec('I', "01"), true), 0);
}
