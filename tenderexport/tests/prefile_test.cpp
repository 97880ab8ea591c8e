/*
 * Runs the pre-file writer over small bills and checks the bytes it leaves in the work folder. A
 * bill goes through write(), which creates the two global work forms, calls the writer and deletes
 * the forms again; written() then reads LPOSFILE.$$$ back and cuts it into records. kinds()
 * reduces such a list to one letter per record, and the tests compare that string before they look
 * at single records, because their indices only mean something when the sequence is right. The
 * print file and the refusals are checked next to it.
 */
#include "fixtures.h"

#include "tenderexport/lvtexta.h"
#include "tenderexport/ungaeb_ini.h"

#include <cmath>

using namespace lvexport;
using namespace tendertest;

namespace {

// One 48-byte record: the type number in bytes 0 to 3, the letter in byte 4, the text area in
// bytes 5 to 45. The last two bytes are not kept.
struct Record {
    int32_t typ;
    char kind;
    std::string area; // the 41 bytes of the text area
    // Stops at the first NUL; an area without one is returned whole, since find then gives npos.
    std::string text() const { return area.substr(0, area.find('\0')); }
};

// A rest shorter than 48 bytes is dropped silently, so only the size check in SampleBillGolden
// notices a cut record.
std::vector<Record> records(const std::string& bytes) {
    std::vector<Record> out;
    for (std::size_t i = 0; i + 48 <= bytes.size(); i += 48) {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + i);
        // Put together low byte first, whatever the byte order of the machine. The bytes are read
        // as unsigned so that one of 0x80 or more does not spill its sign into the others.
        out.push_back({static_cast<int32_t>(b[0] | b[1] << 8 | b[2] << 16 | b[3] << 24), bytes[i + 4],
                       bytes.substr(i + 5, 41)});
    }
    return out;
}

std::string kinds(const std::vector<Record>& recs) {
    std::string s;
    for (const auto& r : recs) s += r.kind;
    return s;
}

class PreFileTest : public TenderTest {
protected:
    // Runs the pre-file writer alone with the work forms in place, as the dispatcher sets them up.
    int32_t write(Bill& bill, int32_t mode = 3) {
        // Both forms are globals the writer works with, so they have to exist before the call.
        // Making them anew each time lets a test call write() in a loop without settings left from
        // the round before.
        DlgTestGaebIniInt = new TDlgTestGaebIniInt;
        DlgTestGaebIniInt->SetInstINIDaten("", workDir(), "angebot.txt");
        DlgGenGaeb = new TDlgGenGaeb;
        const int32_t r = ErzeugeGaebVorDateiErw(mode, bill.gaeb.get(), (work / "angebot.txt").string());
        delete DlgGenGaeb;
        delete DlgTestGaebIniInt;
        return r;
    }
    std::vector<Record> written() const { return records(readFile(work / "LPOSFILE.$$$")); }
};

} // namespace

TEST_F(PreFileTest, SampleBillGolden) {
    Bill bill = sampleBill();
    ASSERT_EQ(write(bill), 0);
    const std::string bytes = readFile(work / "LPOSFILE.$$$");
    EXPECT_EQ(bytes.size() % 48, 0u);
    expectGolden("sample_LPOSFILE.golden", bytes);
    std::string print = readFile(work / "PRINTFIL.$$$");
    const std::string target = (work / "angebot.txt").string();
    // The print file holds the full target path, which depends on the work folder, so it is
    // swapped for a fixed word before the comparison. If the path were not in the file, replace
    // would throw.
    print.replace(print.find(target), target.size(), "<target>");
    expectGolden("sample_PRINTFIL_mode3.golden", print);
    for (auto& item : bill.items) EXPECT_EQ(item->Langtext, nullptr); // every long text consumed
}

TEST_F(PreFileTest, EmptyBillGivesFiveRecords) {
    Bill bill = emptyBill();
    ASSERT_EQ(write(bill), 0);
    const auto recs = written();
    ASSERT_EQ(kinds(recs), "PPGGZ");
    EXPECT_EQ(recs[0].text(), "999");
    EXPECT_EQ(recs[1].text(), "Wohnhaus Lindenweg");
    EXPECT_EQ(recs[2].text(), "27");
    // The escape is the single Windows-1252 byte for ü; the writer has converted the UTF-8 text of
    // the model.
    EXPECT_EQ(recs[3].text(), "Fenster und T\xFCren"); // Windows-1252
    EXPECT_EQ(recs[4].text(), "");
    EXPECT_EQ(recs[0].typ, 0);
    EXPECT_EQ(recs[4].typ, 1);
}

TEST_F(PreFileTest, ItemSequences) {
    struct Case {
        const char* name;
        std::function<void(Bill&)> build;
        std::string kinds;
        // Indices count from the first P. With PPGG at 0 to 3, the first title takes 4 and 5 and
        // its first T stands at 6.
        std::vector<std::pair<int, std::string>> texts; // record index, text
    } cases[] = {
        {"first position opens title 1",
         [](Bill& b) { b.add(artNormal, 3, "Pos").Einheit = "m"; },
         "PPGGIITEKKZ",
         {{4, "01"}, {5, "Titel 1"}, {6, "N0003"}}},
        {"note first opens title 00 with its short text",
         [](Bill& b) { b.add(artHinweis, 0, "Vorbemerkung").Langtext = stream("{\\rtf1 Zeile\\par}"); },
         "PPGGIITKKLZ",
         {{4, "00"}, {5, "Vorbemerkung"}, {6, "H0000"}, {9, "Zeile"}}},
        {"third title without caption",
         [](Bill& b) {
             // Each title writes six records, IITEKK, so the third starts at 4 + 2 * 6 = 16.
             // Without a caption it gets one made from its number.
             b.add(artTitel, 0, "A");
             b.add(artTitel, 0, "B");
             b.add(artTitel, 0, "");
         },
         "PPGGIITEKKIITEKKIITEKKZ",
         {{16, "03"}, {17, "Titel 3"}, {18, "H0000"}}},
        {"kind 17 and unknown kinds write nothing",
         [](Bill& b) {
             // Not even a title is opened for these: the result is the same as for the empty bill.
             b.add(artPosNrOnly, 9, "x");
             b.add(99, 1, "y");
         },
         "PPGGZ",
         {}},
        {"letters of the position kinds",
         [](Bill& b) {
             // Both positions share one title, so II appears once and the second T follows four
             // records after the first, at 10.
             b.add(artEventual, 1, "");
             b.add(artGrund, 2, "");
         },
         "PPGGIITEKKTEKKZ",
         {{6, "E0001"}, {10, "G0002"}}},
    };
    for (auto& c : cases) {
        Bill bill = emptyBill();
        c.build(bill);
        ASSERT_EQ(write(bill), 0) << c.name;
        const auto recs = written();
        EXPECT_EQ(kinds(recs), c.kinds) << c.name;
        for (const auto& [i, t] : c.texts) {
            // The sequence check above does not stop the test, so a list that came out too short
            // must not be indexed past its end.
            if (i < static_cast<int>(recs.size())) {
                EXPECT_EQ(recs[i].text(), t) << c.name << " record " << i;
            }
        }
    }
}

TEST_F(PreFileTest, QuantityRecordLayout) {
    // The quantity is stored as thousandths in eleven digits, rounded: 1.5 gives 1500, 0.0004 is
    // 0.4 thousandths and gives 0, 0.0016 is 1.6 and gives 2. The last case is the largest value
    // that fits.
    struct Case {
        double menge;
        std::string figures;
    } cases[] = {{1.5, "00000001500"}, {0.0004, "00000000000"}, {0.0016, "00000000002"},
                 {99999999.999, "99999999999"}};
    for (const auto& c : cases) {
        Bill bill = emptyBill();
        auto& p = bill.add(artAlternativ, 7, "");
        p.Menge = c.menge;
        p.Einheit = "m2";
        ASSERT_EQ(write(bill), 0);
        const auto recs = written();
        ASSERT_EQ(recs[6].text(), "A0007");
        const std::string& e = recs[7].area;
        // The area of an E record is 6 bytes of unit, 11 of figures and 24 unused, together 41.
        // Unused bytes are NUL, not blanks.
        EXPECT_EQ(e.substr(0, 6), std::string("m2\0\0\0\0", 6));
        EXPECT_EQ(e.substr(6, 11), c.figures) << c.menge;
        EXPECT_EQ(e.substr(17), std::string(24, '\0'));
    }
}

TEST_F(PreFileTest, QuantityOutsideTheFieldIsRefused) {
    // 100000000 would need twelve digits as thousandths, and the field has no place for a sign.
    // NaN is listed because it compares false with any limit.
    for (const double menge : {100000000.0, -1.0, std::nan("")}) {
        Bill bill = emptyBill();
        bill.add(artNormal, 1, "").Menge = menge;
        EXPECT_EQ(write(bill), -1) << menge;
        ASSERT_FALSE(messages.empty());
        EXPECT_NE(messages.back().find("Mengenfeld"), std::string::npos);
    }
}

TEST_F(PreFileTest, ShortAndLongTextRecords) {
    Bill bill = emptyBill();
    // 70 characters, but a position has two K records of 30 each, so the ten c at the end are not
    // written.
    auto& p = bill.add(artNormal, 1, std::string(30, 'a') + std::string(30, 'b') + std::string(10, 'c'));
    std::string para;
    // Six words with their blanks take 35 characters and a seventh would make 41, so the line
    // breaks after wort5.
    for (int i = 0; i < 10; ++i) para += (i ? " " : "") + std::string("wort") + char('0' + i);
    // The blank paragraphs at the end give no L records.
    p.Langtext = stream("{\\rtf1 " + para + "\\par \\par   \\par}");
    ASSERT_EQ(write(bill), 0);
    const auto recs = written();
    ASSERT_EQ(kinds(recs), "PPGGIITEKKLLZ");
    EXPECT_EQ(recs[8].text(), std::string(30, 'a'));
    EXPECT_EQ(recs[9].text(), std::string(30, 'b'));
    EXPECT_EQ(recs[10].text(), "wort0 wort1 wort2 wort3 wort4 wort5");
    EXPECT_EQ(recs[11].text(), "wort6 wort7 wort8 wort9");
}

TEST_F(PreFileTest, OemCharacterSet) {
    Bill bill = emptyBill();
    // Character set 0 switches the output to code page 850. The long text still comes in with the
    // Windows-1252 escape fc and has to leave as 0x81.
    bill.gaeb->Zeichensatz = 0;
    bill.add(artNormal, 1, "Tür ß").Langtext = stream("{\\rtf1 gr\\'fcn\\par}");
    ASSERT_EQ(write(bill), 0);
    const auto recs = written();
    // one code page for the whole file: 850, the trade and the titles too
    EXPECT_EQ(recs[3].text(), "Fenster und T\x81ren");
    EXPECT_EQ(recs[8].text(), "T\x81r \xE1");
    EXPECT_EQ(recs[10].text(), "gr\x81n");
}

TEST_F(PreFileTest, PrintHeaderLinesByMode) {
    // Only the second and third line depend on the mode; the rest of the header is the same for
    // all six.
    struct Case {
        int32_t mode;
        const char* l2;
        const char* l3;
    } cases[] = {{1, "2", "1"}, {2, "2", "2"}, {30, "2", "30"}, {3, "P", "4"}, {4, "R06", "R06"}, {5, "R06", "R06"}};
    for (const auto& c : cases) {
        DlgTestGaebIniInt = new TDlgTestGaebIniInt;
        DlgTestGaebIniInt->ArbeitsPfad = workDir();
        EXPECT_EQ(CreatePrintfile(c.mode, "999", "C:\\Ziel\\a.d81"), 0);
        delete DlgTestGaebIniInt;
        const std::string expected = std::string("R06\r\n") + c.l2 + "\r\n" + c.l3 +
                                     "\r\nC:\\Ziel\\a.d81\r\n\r\n\r\nP999\r\n-1\r\n-1\r\n-1   -1\r\n";
        EXPECT_EQ(readFile(work / "PRINTFIL.$$$"), expected) << c.mode;
    }
}

TEST_F(PreFileTest, MissingWorkFolderFailsWithMessage) {
    Bill bill = sampleBill();
    DlgTestGaebIniInt = new TDlgTestGaebIniInt;
    // The folder is never created, so the work files cannot be opened. The second call passes no
    // bill at all and has to end with the same -1.
    DlgTestGaebIniInt->ArbeitsPfad = (work / "fehlt").string();
    DlgGenGaeb = new TDlgGenGaeb;
    EXPECT_EQ(ErzeugeGaebVorDateiErw(3, bill.gaeb.get(), "x.txt"), -1);
    EXPECT_EQ(ErzeugeGaebVorDateiErw(3, nullptr, "x.txt"), -1);
    delete DlgGenGaeb;
    delete DlgTestGaebIniInt;
    EXPECT_FALSE(messages.empty());
}
