// The export against the stand-in GAEB libraries: the files written pass the format checker.
#include "fixtures.h"

#include "outside/gaebcheck/gaebcheck.h"
#include "platform/codepage.h"
#include "platform/testing/user_locale.h"
#include "tenderexport/library_loader.h"

#include <cerrno>
#include <dlfcn.h>
#include <unistd.h>

#include <functional>

using namespace lvexport;
using namespace tendertest;

namespace {

// Loads the libraries from GAEB_LIB_DIR through the normal loader, so these tests cover the whole
// way from the bill to the bytes on disk. Targets go to the folder "ziel", apart from the work
// files.
class GaebFilesTest : public TenderTest {
protected:
    void SetUp() override {
        TenderTest::SetUp();
        SetGaebLibraryFolder(GAEB_LIB_DIR);
        std::filesystem::create_directories(work / "ziel");
    }
    void TearDown() override {
        // The folder setting outlives the test and has to be emptied for tests that expect no
        // library.
        SetGaebLibraryFolder("");
        TenderTest::TearDown();
    }
    int32_t run(int32_t mode, Bill& bill, const std::string& name) {
        return StartGaeb(0, mode, bill.gaeb.get(), "", (work / "ziel" / name).string().c_str(), workDir().c_str());
    }
    static std::vector<gaebcheck::Finding> check(const std::filesystem::path& p) {
        gaebcheck::Options o;
        // The files write quantities with a comma, as in 1,500; the checker has to be told so.
        o.decimalComma = true;
        return gaebcheck::checkFile(p.string(), o);
    }
};

} // namespace

TEST_F(GaebFilesTest, Gaeb90FilesPassTheChecker) {
    std::string first;
    for (const int32_t mode : {1, 2}) {
        Bill bill = sampleBill();
        bill.add(artEventual, 9, "Bedarfsposition").Menge = 12.5;
        ASSERT_EQ(run(mode, bill, "Angebot.D81"), 0) << mode;
        const auto findings = check(work / "ziel" / "Angebot.D81");
        EXPECT_TRUE(findings.empty()) << gaebcheck::describe(findings);
        const std::string bytes = readFile(work / "ziel" / "Angebot.D81");
        if (mode == 1) first = bytes;
        else EXPECT_EQ(bytes, first); // both modes give the same file
    }
    // The GAEB 90 file is in code page 850. It is converted once so that the UTF-8 literals of
    // this source can be searched in it.
    const std::string text = platform::cp850ToUtf8(first);
    EXPECT_NE(text.find("25Dreh-Kipp-Fenster Kunststoff weiß"), std::string::npos);
    EXPECT_NE(text.find("Wärmeschutzglas"), std::string::npos);
    // After the leading 21 come trade 27, title 01 and the start of position 0001. The bill names
    // no title before this position; the export numbers one in its place.
    EXPECT_NE(text.find("212701000"), std::string::npos);
    EXPECT_NE(text.find("00000012500"), std::string::npos); // 12,5 with three implied decimals
    // Looks at the raw bytes, because the converted text alone would not show which byte stood in
    // the file. The escape ends at "r", which is no hexadecimal digit.
    EXPECT_NE(first.find("W\x84rmeschutzglas"), std::string::npos); // code page 850 bytes
    EXPECT_TRUE(messages.empty());
}

TEST_F(GaebFilesTest, Gaeb2000FileWithPictureBesideIt) {
    Bill bill = sampleBill();
    bill.items[0]->Bild1Name = "F1.bmp";
    bill.items[0]->Bild1 = stream("BM-bytes");
    ASSERT_EQ(run(30, bill, "Angebot.P81"), 0);
    const auto findings = check(work / "ziel" / "Angebot.P81");
    EXPECT_TRUE(findings.empty()) << gaebcheck::describe(findings);
    const std::string text = platform::cp1252ToUtf8(readFile(work / "ziel" / "Angebot.P81"));
    EXPECT_NE(text.find("[Menge]1,500[end]"), std::string::npos);
    EXPECT_NE(text.find("[Kurztext]Dreh-Kipp-Fenster Kunststoff weiß[end]"), std::string::npos);
    EXPECT_NE(text.find("Wärmeschutzglas"), std::string::npos);
    EXPECT_NE(text.find("[_Datei]Angebot_F1.bmp[end]"), std::string::npos);
    // The number is built from trade 27, title 02 and position 0007. The explicit title is the
    // second since the first position already stands under an implicit one.
    EXPECT_NE(text.find("[OZ]27020007[end]"), std::string::npos);
    EXPECT_EQ(readFile(work / "ziel" / "Angebot_F1.bmp"), "BM-bytes");
    EXPECT_FALSE(std::filesystem::exists(work / "Angebot_F1.bmp"));
    EXPECT_TRUE(messages.empty());
}

// GAEB 90 holds a bill without positions (the trade level only); GAEB 2000 asks for at least one
// position, so an empty bill and one of titles and notes only are refused there with a message,
// and nothing is written.
TEST_F(GaebFilesTest, BillsWithoutPositions) {
    Bill bill = emptyBill();
    ASSERT_EQ(run(1, bill, "Leer.D81"), 0);
    const auto f90 = check(work / "ziel" / "Leer.D81");
    EXPECT_TRUE(f90.empty()) << gaebcheck::describe(f90);
    EXPECT_EQ(readFile(work / "ziel" / "Leer.D81").find("\r\n122701"), std::string::npos);

    Bill titles = emptyBill();
    titles.add(artTitel, 0, "Fenster");
    titles.add(artHinweis, 0, "Hinweis");
    // An item that only carries a number does not count as a position, so this bill is refused
    // like the empty one.
    titles.add(artPosNrOnly, 3, "");
    for (Bill* b : {&bill, &titles}) {
        messages.clear();
        EXPECT_EQ(run(30, *b, "Leer.P81"), -1);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("keine Position"), std::string::npos) << messages[0];
        EXPECT_FALSE(std::filesystem::exists(work / "ziel" / "Leer.P81"));
    }
}

TEST_F(GaebFilesTest, SecondExportOfTheSameBillHasNoLongTexts) {
    Bill bill = sampleBill();
    ASSERT_EQ(run(1, bill, "Erst.D81"), 0);
    ASSERT_EQ(run(1, bill, "Zweit.D81"), 0);
    const std::string second = readFile(work / "ziel" / "Zweit.D81");
    EXPECT_EQ(second.find("Kunststoffprofilen"), std::string::npos);
    // The long text is gone after the first export, yet the line of dimensions is still there: it
    // is made from Breite and Hoehe, which an export leaves alone.
    EXPECT_NE(second.find("Breite : 1200 x Hoehe : 1500 [mm]"), std::string::npos);
    EXPECT_TRUE(check(work / "ziel" / "Zweit.D81").empty());
}

TEST_F(GaebFilesTest, LibraryMissingFromItsFolder) {
    SetGaebLibraryFolder(workDir());
    Bill bill = sampleBill();
    EXPECT_EQ(run(1, bill, "a.D81"), -1);
    EXPECT_EQ(run(30, bill, "a.P81"), -1);
    EXPECT_FALSE(std::filesystem::exists(work / "ziel" / "a.D81"));
    EXPECT_FALSE(std::filesystem::exists(work / "ziel" / "a.P81"));
    // One message comes from the GAEB 90 run and two from the GAEB 2000 run, the failed load and
    // the missing instance.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], "Fehler: möglicherweise fehlt \"iodata32.dll\"");
    // rfind with position 0 can only match at the start, so this is a test for the prefix. The
    // rest of the message holds the system's own wording and is checked in parts.
    EXPECT_EQ(messages[1].rfind("Klasse TGaebOutput_... : CreateDLLInstance | LoadLibrary: " + workDir(), 0), 0u);
    EXPECT_NE(messages[1].find("/ Fehler: 2 ("), std::string::npos) << messages[1];
    EXPECT_NE(messages[1].find("gaeb2.so: cannot open shared object file"), std::string::npos) << messages[1];

    // a file of that name that is no library: the loader's reason and ENOEXEC
    messages.clear();
    // Now the file exists, so error 2 would mislead. The same failed load must be told apart as
    // ENOEXEC.
    writeFile(work / "gaeb2.so", "not a library");
    EXPECT_EQ(run(30, bill, "a.P81"), -1);
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages[0].find("/ Fehler: " + std::to_string(ENOEXEC) + " ("), std::string::npos) << messages[0];
}

TEST_F(GaebFilesTest, LibraryWithoutTheEntryPoint) {
    // a library file of that name that lacks the GAEB 90 entry points
    std::filesystem::copy_file(std::filesystem::path(GAEB_LIB_DIR) / "gaeb2.so", work / "iodata32.so");
    SetGaebLibraryFolder(workDir());
    Bill bill = sampleBill();
    EXPECT_EQ(run(1, bill, "a.D81"), -1);
    EXPECT_EQ(messages, std::vector<std::string>{"Fehler: möglicherweise fehlt \"iodata32.dll\""});
}

TEST_F(GaebFilesTest, SharedLibraryExportsTheEntryPoints) {
    // RTLD_NOW resolves every function at once, so a missing dependency fails here and not at the
    // first call. RTLD_LOCAL keeps the library's names apart from those of the test program.
    void* h = dlopen(LVEXPORT_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(h, nullptr) << dlerror();
    EXPECT_NE(dlsym(h, "StartGaeb"), nullptr);
    using Start = int32_t (*)(int32_t, int32_t, TMyGaeb*, const char*, const char*, const char*);
    auto start = reinterpret_cast<Start>(dlsym(h, "StartGaeb"));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start(0, 3, nullptr, "", "x.txt", workDir().c_str()), -1);
    dlclose(h);
}

// A failed export neither leaves a file nor touches an earlier tender of the same name: records
// the library refuses (reported once), numbers the ordinal-number mask cannot hold (refused before
// anything is written), a long text that cannot be prepared.
TEST_F(GaebFilesTest, FailedExportsKeepTheEarlierTender) {
    // Each case lists only the modes it must fail in. The GAEB 90 field has 11 figures with 3
    // implied decimals, so it ends at 99999999.999 and 1e9 does not fit; that case runs in mode 1
    // alone. The numbers of trade, title and position are limited in all three forms.
    struct Case {
        const char* name;
        std::function<void(Bill&)> spoil;
        std::vector<int32_t> modes;
        const char* message; // part of the one message, "" for any
    } cases[] = {
        {"quantity beyond the GAEB 90 field", [](Bill& b) { b.add(artNormal, 1, "groß").Menge = 1e9; }, {1},
         "abgewiesen (Ergebnis -5, Position 1)"},
        {"negative quantity", [](Bill& b) { b.add(artNormal, 1, "minus").Menge = -2; }, {1, 30, 3}, ""},
        {"position number of five figures", [](Bill& b) { b.add(artNormal, 10000, "zu groß"); }, {1, 30, 3},
         "Positionsnummer 10000 in Titel 2"},
        {"negative position number", [](Bill& b) { b.add(artNormal, -1, "minus"); }, {1, 30, 3}, "Positionsnummer -1"},
        {"trade number of three figures", [](Bill& b) { b.gaeb->GewerkNr = 100; }, {1, 30, 3}, "Gewerknummer 100"},
        {"a 100th title",
         [](Bill& b) {
             // The sample bill already has two titles, the implicit one and "Haustüren". 98 more
             // make 100, one beyond what two figures hold.
             for (int t = 0; t < 98; ++t) b.add(artTitel, 0, "T" + std::to_string(t));
         },
         {1, 30, 3}, "Der 100. Titel"},
    };
    for (const auto& c : cases) {
        for (const int32_t mode : c.modes) {
            SCOPED_TRACE(std::string(c.name) + ", mode " + std::to_string(mode));
            const std::string name = mode == 1 ? "R.D81" : mode == 30 ? "R.P81" : "R.txt";
            // Stands for an older tender. A target opened for writing too early would already have
            // cut it to nothing.
            writeFile(work / "ziel" / name, "earlier tender");
            Bill bill = sampleBill();
            c.spoil(bill);
            messages.clear();
            EXPECT_EQ(run(mode, bill, name), -1);
            EXPECT_EQ(readFile(work / "ziel" / name), "earlier tender");
            // Looks for leftovers such as a staging folder or an attachment. All three names are
            // allowed because files from earlier passes of the loop are still there.
            for (const auto& e : std::filesystem::directory_iterator(work / "ziel")) // no partial file
                EXPECT_TRUE(e.path().filename() == "R.D81" || e.path().filename() == "R.P81" ||
                            e.path().filename() == "R.txt")
                    << e.path();
            // One failure gives one message, even when several layers notice it. Cases without a
            // fixed text search for "", which is found in any message.
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_NE(messages[0].find(c.message), std::string::npos) << messages[0];
        }
    }
    // 99 titles and position 9999 fit: the export goes through and replaces the earlier tender
    for (const int32_t mode : {1, 30, 3}) {
        SCOPED_TRACE(mode);
        const std::string name = mode == 1 ? "R.D81" : mode == 30 ? "R.P81" : "R.txt";
        Bill bill = sampleBill();
        // The other side of the limit: two titles from the sample and 97 more make 99, the last
        // that fits.
        for (int t = 0; t < 97; ++t) bill.add(artTitel, 0, "T" + std::to_string(t));
        bill.add(artNormal, 9999, "letzte").Menge = 1;
        messages.clear();
        ASSERT_EQ(run(mode, bill, name), 0);
        EXPECT_TRUE(messages.empty());
        EXPECT_NE(readFile(work / "ziel" / name), "earlier tender");
        // The checker knows the GAEB forms, so the text tender is judged only by having replaced
        // the old file.
        if (mode != 3) {
            EXPECT_TRUE(check(work / "ziel" / name).empty());
        }
    }
}

TEST_F(GaebFilesTest, MissingOrUnwritableFoldersGiveOneMessage) {
    Bill bill = sampleBill();
    // One bill serves every pass. That works only because the folders are checked before the long
    // texts are taken, as the assertion after the loop confirms.
    for (const int32_t mode : {1, 30, 3}) {
        SCOPED_TRACE(mode);
        const std::string name = mode == 1 ? "a.D81" : mode == 30 ? "a.P81" : "a.txt";
        messages.clear();
        EXPECT_EQ(StartGaeb(0, mode, bill.gaeb.get(), "", (work / "ziel" / name).string().c_str(),
                            (work / "fehlt").string().c_str()),
                  -1);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("Arbeitsverzeichnis"), std::string::npos);
        if (mode == 3) continue; // the text tender gives the host the file error's code
        messages.clear();
        // Leads out of "ziel" to a folder that does not exist. The work folder is in order this
        // time, so the single message concerns the target.
        EXPECT_EQ(run(mode, bill, "../fehlt/" + name), -1);
        EXPECT_EQ(messages.size(), 1u);
    }
    ASSERT_NE(bill.items[0]->Langtext, nullptr); // nothing consumed
    std::filesystem::permissions(work / "ziel", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Root may write in spite of the permissions, and then the export would succeed. The real
    // access decides whether this part can run.
    if (::access((work / "ziel").c_str(), W_OK) != 0) { // not as root
        for (const int32_t mode : {1, 30}) {
            messages.clear();
            EXPECT_EQ(run(mode, bill, mode == 1 ? "a.D81" : "a.P81"), -1);
            EXPECT_EQ(messages.size(), 1u) << mode;
        }
    }
    // Gives the rights back, since TearDown could not delete the contents of the folder otherwise.
    std::filesystem::permissions(work / "ziel", std::filesystem::perms::owner_all);
}

TEST_F(GaebFilesTest, PicturesOfOneNameBecomeTwoAttachments) {
    Bill bill = sampleBill();
    // Both Windows and native folders are cut from the picture's name. F1.bmp and f1.BMP then
    // differ only in case and count as the same name, as they would collide on a file system that
    // ignores case. The second gets _2 before its extension and keeps its own spelling:
    // Angebot_f1_2.BMP.
    bill.items[0]->Bild1Name = "C:\\Bilder\\F1.bmp";
    bill.items[0]->Bild1 = stream("first picture");
    auto& second = bill.add(artNormal, 8, "zweites Fenster");
    second.Menge = 1;
    second.Bild1Name = "/andere/f1.BMP";
    second.Bild1 = stream("second picture");
    ASSERT_EQ(run(30, bill, "Angebot.P81"), 0);
    const std::string text = readFile(work / "ziel" / "Angebot.P81");
    EXPECT_NE(text.find("[_Datei]Angebot_F1.bmp[end]"), std::string::npos);
    EXPECT_NE(text.find("[_Datei]Angebot_f1_2.BMP[end]"), std::string::npos);
    EXPECT_EQ(readFile(work / "ziel" / "Angebot_F1.bmp"), "first picture");
    EXPECT_EQ(readFile(work / "ziel" / "Angebot_f1_2.BMP"), "second picture");
    EXPECT_TRUE(check(work / "ziel" / "Angebot.P81").empty());
}

TEST_F(GaebFilesTest, OneRoundingRuleForEveryForm) {
    // Halves of a thousandth go up in every form. 2.0625 is 2062.5 thousandths and becomes 2063,
    // where rounding to the even neighbour would give 2062; 0.0004 is below half and becomes 0. If
    // the forms rounded each in its own way, the same bill would show different quantities.
    struct Case {
        double menge;
        const char* d81; // 11 figures, 3 implied decimals
        const char* p81;
        const char* txt;
    } cases[] = {{2.0625, "00000002063", "2,063", "    2.063"}, {0.0025, "00000000003", "0,003", "    0.003"},
                 {0.0005, "00000000001", "0,001", "    0.001"}, {12.5, "00000012500", "12,500", "   12.500"},
                 {0.0004, "00000000000", "0,000", "    0.000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menge);
        // The bill can be exported three times over because it has no long text that the first run
        // would use up.
        Bill bill = emptyBill();
        auto& p = bill.add(artNormal, 1, "Menge");
        p.Menge = c.menge;
        p.Einheit = "St";
        ASSERT_EQ(run(1, bill, "q.D81"), 0);
        ASSERT_EQ(run(30, bill, "q.P81"), 0);
        ASSERT_EQ(run(3, bill, "q.txt"), 0);
        // The unit follows the quantity without a gap, so adding it to the search pins the field's
        // right edge.
        EXPECT_NE(readFile(work / "ziel" / "q.D81").find(std::string(c.d81) + "St"), std::string::npos);
        EXPECT_NE(readFile(work / "ziel" / "q.P81").find(std::string("[Menge]") + c.p81 + "[end]"), std::string::npos);
        // The text form sets the quantity right-aligned in 9 characters, four blanks before 2.063
        // and three before 12.500. The point comes from the "C" locale that SetUp names.
        EXPECT_NE(readFile(work / "ziel" / "q.txt").find(std::string(c.txt) + " St  "), std::string::npos);
    }
}

TEST_F(GaebFilesTest, PeopleReadTheirDecimalSeparatorProgramsTheirs) {
    // The object has to live to the end of the test, as the exports below run under its locale.
    const platform::testing::GermanUser german;
    // The German locale may not be obtainable on a machine; the test is then skipped, not failed.
    if (!german.available()) GTEST_SKIP() << "no localedef or locale sources";
    Bill bill = emptyBill();
    auto& p = bill.add(artNormal, 1, "Fenster");
    p.Menge = 12.5;
    p.Einheit = "St";
    p.MasseAnfuegen = true;
    p.Breite = 1234.5;
    p.Hoehe = 1500;
    ASSERT_EQ(run(3, bill, "q.txt"), 0);
    const std::string txt = readFile(work / "ziel" / "q.txt");
    EXPECT_NE(txt.find("   12,500 St  "), std::string::npos) << txt;
    // 1234.5 gets the comma but no separator for the thousands, and 1500 is written without
    // decimals.
    EXPECT_NE(txt.find("Breite : 1234,5 x Hoehe : 1500 [mm]"), std::string::npos) << txt;
    ASSERT_EQ(run(1, bill, "q.D81"), 0);
    // The field for programs must not follow the locale: still 11 figures without any separator.
    EXPECT_NE(readFile(work / "ziel" / "q.D81").find("00000012500St"), std::string::npos);
    ASSERT_EQ(run(30, bill, "q.P81"), 0);
    // the library reads the quantity it is given in the program form and writes its own
    const std::string p81 = readFile(work / "ziel" / "q.P81");
    EXPECT_NE(p81.find("[Menge]12,500[end]"), std::string::npos);
    // The line of dimensions is text for people even inside a GAEB file, so it has the comma here
    // as well.
    EXPECT_NE(p81.find("Breite : 1234,5 x Hoehe : 1500 [mm]"), std::string::npos);
    EXPECT_TRUE(check(work / "ziel" / "q.P81").empty());
}
