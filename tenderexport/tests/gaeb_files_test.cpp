// The export against the stand-in GAEB libraries: the files written pass the format checker.
#include "fixtures.h"

#include "outside/gaebcheck/gaebcheck.h"
#include "platform/codepage.h"
#include "tenderexport/library_loader.h"

#include <dlfcn.h>

using namespace lvexport;
using namespace tendertest;

namespace {

class GaebFilesTest : public TenderTest {
protected:
    void SetUp() override {
        TenderTest::SetUp();
        SetGaebLibraryFolder(GAEB_LIB_DIR);
        std::filesystem::create_directories(work / "ziel");
    }
    void TearDown() override {
        SetGaebLibraryFolder("");
        TenderTest::TearDown();
    }
    int32_t run(int32_t mode, Bill& bill, const std::string& name) {
        return StartGaeb(0, mode, bill.gaeb.get(), "", (work / "ziel" / name).string().c_str(), workDir().c_str());
    }
    static std::vector<gaebcheck::Finding> check(const std::filesystem::path& p) {
        gaebcheck::Options o;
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
    const std::string text = platform::cp850ToUtf8(first);
    EXPECT_NE(text.find("25Dreh-Kipp-Fenster Kunststoff weiß"), std::string::npos);
    EXPECT_NE(text.find("Wärmeschutzglas"), std::string::npos);
    EXPECT_NE(text.find("212701000"), std::string::npos);
    EXPECT_NE(text.find("00000012500"), std::string::npos); // 12,5 with three implied decimals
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
    EXPECT_NE(text.find("[OZ]27020007[end]"), std::string::npos);
    EXPECT_EQ(readFile(work / "ziel" / "Angebot_F1.bmp"), "BM-bytes");
    EXPECT_FALSE(std::filesystem::exists(work / "Angebot_F1.bmp"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(GaebFilesTest, EmptyBillHasTheTradeLevelOnly) {
    Bill bill = emptyBill();
    ASSERT_EQ(run(1, bill, "Leer.D81"), 0);
    const auto f90 = check(work / "ziel" / "Leer.D81");
    EXPECT_TRUE(f90.empty()) << gaebcheck::describe(f90);
    EXPECT_EQ(readFile(work / "ziel" / "Leer.D81").find("\r\n122701"), std::string::npos);
    ASSERT_EQ(run(30, bill, "Leer.P81"), 0);
    // a GAEB 2000 LV without any position breaks only the rule that asks for one
    const auto f2k = check(work / "ziel" / "Leer.P81");
    ASSERT_EQ(f2k.size(), 1u) << gaebcheck::describe(f2k);
    EXPECT_EQ(f2k[0].rule, "G2K-POS");
}

TEST_F(GaebFilesTest, SecondExportOfTheSameBillHasNoLongTexts) {
    Bill bill = sampleBill();
    ASSERT_EQ(run(1, bill, "Erst.D81"), 0);
    ASSERT_EQ(run(1, bill, "Zweit.D81"), 0);
    const std::string second = readFile(work / "ziel" / "Zweit.D81");
    EXPECT_EQ(second.find("Kunststoffprofilen"), std::string::npos);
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
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], "Fehler: möglicherweise fehlt \"iodata32.dll\"");
    EXPECT_EQ(messages[1].rfind("Klasse TGaebOutput_... : CreateDLLInstance | LoadLibrary: " + workDir(), 0), 0u);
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
    void* h = dlopen(LVEXPORT_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(h, nullptr) << dlerror();
    EXPECT_NE(dlsym(h, "StartGaeb"), nullptr);
    using Start = int32_t (*)(int32_t, int32_t, TMyGaeb*, const char*, const char*, const char*);
    auto start = reinterpret_cast<Start>(dlsym(h, "StartGaeb"));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start(0, 3, nullptr, "", "x.txt", workDir().c_str()), -1);
    dlclose(h);
}

TEST_F(GaebFilesTest, RecordsTheLibrariesRefuseGiveMinusOneAndAValidFile) {
    struct Case {
        int32_t posNr;
        double menge;
        std::vector<int32_t> modes; // GAEB 2000 has no fixed width for quantities
    } cases[] = {{10000, 1, {1, 30}}, {1, 1e9, {1}}, {1, -2, {1, 30}}};
    for (const auto& c : cases) {
        for (const int32_t mode : c.modes) {
            Bill bill = sampleBill();
            auto& p = bill.add(artNormal, c.posNr, "zu groß");
            p.Menge = c.menge;
            const std::string name = mode == 1 ? "R.D81" : "R.P81";
            EXPECT_EQ(run(mode, bill, name), -1) << c.posNr << " " << c.menge << " mode " << mode;
            const auto findings = check(work / "ziel" / name);
            EXPECT_TRUE(findings.empty()) << gaebcheck::describe(findings);
        }
    }
}
