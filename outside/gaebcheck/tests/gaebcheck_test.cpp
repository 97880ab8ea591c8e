/*
 * Tests both checks by the same plan: a valid sample must give no findings, and the sample with
 * one small edit must give the rule aimed at. The GAEB 90 sample comes from the gaeb90 writer, so
 * its test also holds the writer to the checker's rules, while the GAEB 2000 sample is a literal.
 * Edits to the first go by record and column, edits to the second by text search. Rule ids are
 * joined into one string for the comparison.
 */
#include "outside/gaebcheck/gaebcheck.h"

#include "outside/gaeb90/gaeb90_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

using gaebcheck::Finding;

namespace {

// No findings give an empty string, which the tests of valid files compare against.
std::string rules(const std::vector<Finding>& f) {
    std::string s;
    for (const auto& x : f) s += (s.empty() ? "" : " ") + x.rule;
    return s;
}

// A small GAEB 90 file from the library's own writer.
std::string gaeb90File() {
    // The process id keeps test processes that run at the same time from sharing one file.
    const auto path = std::filesystem::temp_directory_path() / ("gaebcheck_" + std::to_string(::getpid()) + ".D81");
    gaeb90::Export e;
    gaeb90::OpenData d;
    d.path = path.string();
    // The checker reads this mask as section widths 2 and 4 and a full width of 9, so 27 and 2701
    // fit.
    d.mask = "1122PPPPI";
    d.billName = "LV";
    d.currencyCode = "EUR";
    d.currencyName = "Euro";
    d.level1Name = "Gewerk";
    d.level2Name = "Titel";
    EXPECT_EQ(e.open(d), 0);
    EXPECT_EQ(e.changeLevel("27", 1, "Fenster"), 0);
    EXPECT_EQ(e.changeLevel("2701", 2, "Titel"), 0);
    // The byte E4 brings one character outside ASCII into the sample.
    EXPECT_EQ(e.position("27", "2701", "1", 1, "Stk", "1500", "Fenster \xE4"), 0);
    EXPECT_EQ(e.longText("Zeile"), 0);
    // The checker wants a 26 right after a 20, so the remark needs the long text that follows.
    EXPECT_EQ(e.remark(), 0);
    EXPECT_EQ(e.longText("Hinweis"), 0);
    EXPECT_EQ(e.close(), 0);
    std::ifstream f(path, std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    std::filesystem::remove(path);
    return ss.str();
}


// A record takes 82 bytes, 80 columns plus CR LF, and n and col count from 1: record 17, column 70
// is offset 16 * 82 + 69 = 1381. text must end within the record, or it overwrites the line end.
void replaceInRecord(std::string& file, int n, int col, const std::string& text) {
    // overwrites in place, the record keeps its length
    std::copy(text.begin(), text.end(), file.begin() + (n - 1) * 82 + col - 1);
}

// The section width is 2 and the position width 4, so 01 and 010001 fit. One value holds inner
// brackets and one a line break. No line end follows the last block, because a trailer must come
// directly after it.
const char* kGaeb2000 =
    "#begin[GAEB]\r\n"
    " #begin[GAEBInfo]\r\n  [Version]1.2[end]\r\n  [VersMon]3[end]\r\n  [VersJahr]2001[end]\r\n"
    "  [Datum]01.02.2026[end]\r\n  [Uhrzeit]10:00[end]\r\n  [ProgSystem]X[end]\r\n  [ProgName]Y[end]\r\n"
    "  [Zeichensatz]ANSI[end]\r\n #end[GAEBInfo]\r\n"
    " #begin[PrjInfo]\r\n  [Name]P[end]\r\n  [Wae]EUR[end]\r\n #end[PrjInfo]\r\n"
    " #begin[Vergabe]\r\n  [DP]81[end]\r\n  #begin[VergabeInfo]\r\n  #end[VergabeInfo]\r\n"
    "  #begin[LV]\r\n   #begin[LVInfo]\r\n    [Datum]01.02.2026[end]\r\n    [KurzLang]1[end]\r\n"
    "    #begin[LVGlied]\r\n     [Typ]LVStufe[end]\r\n     [Laenge]2[end]\r\n    #end[LVGlied]\r\n"
    "    #begin[LVGlied]\r\n     [Typ]Position[end]\r\n     [Laenge]4[end]\r\n    #end[LVGlied]\r\n"
    "   #end[LVInfo]\r\n"
    "   #begin[LVBereich]\r\n    [OZ]01[end]\r\n"
    "    #begin[Position]\r\n     [OZ]010001[end]\r\n     [ME]m2[end]\r\n     [Menge]1,500[end]\r\n"
    "     #begin[Beschreibung]\r\n      [Kurztext]Fenster [Typ A][end]\r\n      [Langtext]zwei\r\nZeilen[end]\r\n"
    "     #end[Beschreibung]\r\n    #end[Position]\r\n   #end[LVBereich]\r\n  #end[LV]\r\n #end[Vergabe]\r\n"
    "#end[GAEB]";

// Counts both marks by text search and appends them; for kGaeb2000 that is 12|23. The ++p steps
// off the match, or find would return the same one again.
std::string withTrailer(const std::string& body) {
    std::size_t b = 0, e = 0;
    for (std::size_t p = 0; (p = body.find("#begin[", p)) != std::string::npos; ++p) ++b;
    for (std::size_t p = 0; (p = body.find("[end]", p)) != std::string::npos; ++p) ++e;
    return body + std::to_string(b) + "|" + std::to_string(e) + "\r\n";
}

// Changes the first match. ASSERT_NE needs a function returning void; if the text is not found it
// fails the test, so a case cannot pass on an unchanged file.
void replaceOnce(std::string& s, const std::string& from, const std::string& to) {
    const auto p = s.find(from);
    ASSERT_NE(p, std::string::npos) << from;
    s.replace(p, from.size(), to);
}

} // namespace

TEST(Gaeb90Check, WriterOutputIsClean) {
    const std::string f = gaeb90File();
    EXPECT_EQ(rules(gaebcheck::checkGaeb90(f, "a.D81")), "");
}

TEST(Gaeb90Check, BrokenFiles) {
    const std::string good = gaeb90File();
    // records: 1 00, 2 01, 3 02, 4 03, 5 08, 6 11, 7 12, 8 11, 9 12, 10 21, 11 25, 12 26, 13 20, 14 26, 15 31, 16 31, 17 99
    struct Case {
        const char* name;
        // Edits go by the record numbers above and leave the other records in place. The UTF-8
        // case works only if its two bytes cover the sample's high byte, since a single stray one
        // makes the whole file invalid as UTF-8.
        std::function<void(std::string&)> change;
        std::string file = "a.D81";
        const char* rule;
    } cases[] = {
        {"record too long", [](std::string& f) { f.insert(f.begin() + 5, 'x'); }, "a.D81", "G90-LEN"},
        {"running number", [](std::string& f) { replaceInRecord(f, 3, 75, "000009"); }, "a.D81", "G90-NUM"},
        {"unknown type", [](std::string& f) { replaceInRecord(f, 4, 1, "07"); }, "a.D81", "G90-TYPE"},
        {"phase", [](std::string& f) { replaceInRecord(f, 1, 11, "79"); }, "a.D81", "G90-00"},
        {"position count", [](std::string& f) { replaceInRecord(f, 17, 70, "00002"); }, "a.D81", "G90-99"},
        {"21 without 25", [](std::string& f) { replaceInRecord(f, 11, 1, "26"); }, "a.D81", "G90-SEQ"},
        {"section not closed", [](std::string& f) { replaceInRecord(f, 15, 3, "2702"); }, "a.D81", "G90-NEST"},
        {"position outside its section", [](std::string& f) { replaceInRecord(f, 10, 3, "2801"); }, "a.D81", "G90-OZ"},
        {"extension", [](std::string&) {}, "a.P81", "G90-EXT"},
        {"UTF-8", [](std::string& f) { replaceInRecord(f, 11, 11, "\xC3\xA4"); }, "a.D81", "G90-ENC"},
        {"mixed line ends", [](std::string& f) { f.erase(80, 1); }, "a.D81", "G90-EOL"},
        {"control character", [](std::string& f) { replaceInRecord(f, 2, 10, "\t"); }, "a.D81", "G90-CHARS"},
        {"no end record", [](std::string& f) { f.resize(f.size() - 82); }, "a.D81", "G90-END"},
        {"header missing", [](std::string& f) { replaceInRecord(f, 5, 1, "04"); }, "a.D81", "G90-HEAD"},
        {"quantity", [](std::string& f) { replaceInRecord(f, 10, 24, "0000001,500"); }, "a.D81", "G90-21"},
    };
    // One edit may break several rules, so the wanted id just has to be among the findings. The 31
    // changed to 2702 gives G90-NEST three times: at itself, at the next 31 and at 99.
    for (const auto& c : cases) {
        std::string f = good;
        c.change(f);
        const std::string found = rules(gaebcheck::checkGaeb90(f, c.file));
        EXPECT_NE(found.find(c.rule), std::string::npos) << c.name << ": " << found;
    }
}

TEST(Gaeb2000Check, CleanFileWithAndWithoutTrailer) {
    gaebcheck::Options comma;
    comma.decimalComma = true;
    EXPECT_EQ(rules(gaebcheck::checkGaeb2000(kGaeb2000, "a.P81", comma)), "");
    // The generation letter is accepted in lower case too.
    EXPECT_EQ(rules(gaebcheck::checkGaeb2000(withTrailer(kGaeb2000), "a.p81", comma)), "");
}

TEST(Gaeb2000Check, BrokenFiles) {
    struct Case {
        const char* name;
        // In the case of the value without end, from must hit the last value of the sample; an
        // earlier one would run on to the next [end].
        std::string from, to;
        const char* rule;
        // Without it a decimal point is accepted, so the case with 1.500 has to set it.
        bool comma = false;
    } cases[] = {
        {"end name", "#end[LVBereich]", "#end[LVBereic]", "G2K-NEST"},
        {"value without end", "Zeilen[end]", "Zeilen", "G2K-SYNTAX"},
        {"section OZ width", "[OZ]01[end]", "[OZ]1[end]", "G2K-OZ"},
        {"position OZ width", "[OZ]010001[end]", "[OZ]01001[end]", "G2K-OZ"},
        {"position outside section", "[OZ]010001[end]", "[OZ]020001[end]", "G2K-OZ"},
        {"phase", "[DP]81[end]", "[DP]80[end]", "G2K-DP"},
        {"decimal point where a comma is wanted", "[Menge]1,500", "[Menge]1.500", "G2K-NUM", true},
        {"number with blanks", "[Menge]1,500", "[Menge]1 500", "G2K-NUM"},
        {"date", "[Datum]01.02.2026[end]\r\n  [Uhr", "[Datum]1.2.2026[end]\r\n  [Uhr", "G2K-DATE"},
        {"repeated key", "[ME]m2[end]", "[ME]m2[end][ME]m[end]", "G2K-DUP"},
        {"required key", "  [Zeichensatz]ANSI[end]\r\n", "", "G2K-REQ"},
        {"no position", "[OZ]010001", "[X]010001", "G2K-REQ"},
        {"LVGlied order", "[Typ]LVStufe[end]", "[Typ]Index[end]", "G2K-GLIED"},
        {"UTF-8", "Zeilen", "Zeil\xC3\xA4n", "G2K-ENC"},
        {"control character", "Zeilen", "Zei\x01len", "G2K-CHARS"},
    };
    for (const auto& c : cases) {
        std::string f = kGaeb2000;
        replaceOnce(f, c.from, c.to);
        gaebcheck::Options o;
        o.decimalComma = c.comma;
        const std::string found = rules(gaebcheck::checkGaeb2000(f, "a.P81", o));
        EXPECT_NE(found.find(c.rule), std::string::npos) << c.name << ": " << found;
    }
    // Equality shows that wrong counts give this one finding and nothing else.
    EXPECT_EQ(rules(gaebcheck::checkGaeb2000(std::string(kGaeb2000) + "3|9", "a.P81")), "G2K-TRAILER");
    EXPECT_NE(rules(gaebcheck::checkGaeb2000(kGaeb2000, "a.P83")).find("G2K-EXT"), std::string::npos);
    // Empty input has no root, so the check returns before it compares the extension.
    EXPECT_NE(rules(gaebcheck::checkGaeb2000("", "a.P81")).find("G2K-ROOT"), std::string::npos);
}
