/*
 * Calls the export through its entry points with small bills built in memory and judges each run
 * by four things: the returned code, the captured messages, the files left in the private work
 * folder and the two global dialog pointers. The fixture's run() fixes the arguments that don't
 * matter here, and dialog() stands in for the file dialog that comes up when a call has no target.
 * Most tests concern calls that stop early, so they also check what must not have happened: no
 * target, no work file, no long text taken from the bill.
 */
#include "fixtures.h"

#include "outside/gaebcheck/gaebcheck.h"
#include "platform/codepage.h"
#include "tenderexport/library_loader.h"
#include "tenderexport/lvtexta.h"
#include "tenderexport/ungaeb_ini.h"

using namespace lvexport;
using namespace tendertest;

namespace {

class DispatchTest : public TenderTest {
protected:
    int32_t run(int32_t mode, TMyGaeb* gaeb, const std::string& target, const std::string& workFolder) {
        return StartGaeb(0, mode, gaeb, "", target.c_str(), workFolder.c_str());
    }
    // A dialog that records its filter and answers with the given file (empty: cancelled).
    void dialog(const std::string& answer) {
        // The handler keeps a copy of the answer but only a pointer to the fixture. TearDown of
        // the base class installs an empty handler, so this one can't be called after the fixture
        // is gone.
        SetFileDialogHandler([this, answer](const std::string& filter, std::string& name) {
            filters.push_back(filter);
            name = answer;
            return !answer.empty();
        });
    }
    // Gets one entry per dialog shown, so its size tells how often the user was asked and its
    // order follows the calls.
    std::vector<std::string> filters;
};

} // namespace

TEST_F(DispatchTest, TextTenderThroughTheEntryPointIsTheGolden) {
    Bill bill = sampleBill();
    ASSERT_EQ(run(3, bill.gaeb.get(), (work / "angebot.txt").string(), workDir()), 0);
    expectGolden("sample_text_tender.golden", readFile(work / "angebot.txt"));
    // The work file stays in the work folder after a successful run. It is compared directly and
    // not through expectGolden, so UPDATE_GOLDEN does not rewrite this golden file.
    EXPECT_EQ(readFile(work / "LPOSFILE.$$$"),
              readFile(std::filesystem::path(TEST_DATA_DIR) / "sample_LPOSFILE.golden"));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(DlgGenGaeb, nullptr);
    EXPECT_EQ(DlgTestGaebIniInt, nullptr);
}

TEST_F(DispatchTest, EmptyBillInTextModeGivesTheTradeLine) {
    Bill bill = emptyBill();
    ASSERT_EQ(run(3, bill.gaeb.get(), (work / "leer.txt").string(), workDir()), 0);
    // The file holds code page 1252, the literal UTF-8, hence the conversion first. The line is
    // padded to 66 characters: 2 for the number, 16 blanks, 25 of text, 23 blanks.
    EXPECT_EQ(platform::cp1252ToUtf8(readFile(work / "leer.txt")),
              "27" + std::string(16, ' ') + "Gewerk  Fenster und Türen" + std::string(23, ' ') + "\r\n\r\n");
}

TEST_F(DispatchTest, NullBillOnEveryPath) {
    for (const int32_t mode : {1, 2, 30, 3, 4}) {
        EXPECT_EQ(run(mode, nullptr, (work / "a.D81").string(), workDir()), -1) << mode;
        EXPECT_EQ(StartGaeb_Int(0, mode, nullptr, "", (work / "a.D81").string(), workDir()), -1);
        EXPECT_EQ(StartGaeb_Int2(mode, nullptr, "", (work / "a.D81").string(), workDir()), -1);
    }
    // Installed only after the loop, whose calls all name a target. The single filter counted
    // below therefore belongs to the one call with an empty target.
    dialog((work / "b.D81").string());
    EXPECT_EQ(run(1, nullptr, "", workDir()), -1);
    EXPECT_EQ(filters.size(), 1u); // the dialog still comes first
    EXPECT_FALSE(std::filesystem::exists(work / "a.D81"));
    EXPECT_FALSE(std::filesystem::exists(work / "b.D81"));
    EXPECT_FALSE(std::filesystem::exists(work / "LPOSFILE.$$$"));
}

TEST_F(DispatchTest, EmptyOrRootWorkFolderIsRefused) {
    Bill bill = sampleBill();
    dialog("unused.txt");
    // Besides the plain roots the list has blanks only, drive letters with and without a slash,
    // and "/tmp/..", which is a root only once the path is resolved. A plain comparison with "/"
    // would let that one through.
    for (const std::string w : {"", "  ", "/", "\\", "C:\\", "c:", "//", "/tmp/..", "D:/"}) {
        messages.clear();
        EXPECT_EQ(run(3, bill.gaeb.get(), (work / "a.txt").string(), w), -1) << "[" << w << "]";
        ASSERT_EQ(messages.size(), 1u) << "[" << w << "]";
        EXPECT_NE(messages[0].find("Wurzelverzeichnis"), std::string::npos);
    }
    EXPECT_TRUE(filters.empty());
    EXPECT_FALSE(std::filesystem::exists(work / "a.txt"));
    // An export uses up the long-text streams of its bill. The refusal has to come before that, or
    // a retry with a proper folder would write a tender without its long texts.
    ASSERT_NE(bill.items[0]->Langtext, nullptr); // nothing consumed
}

TEST_F(DispatchTest, TargetDialog) {
    Bill bill = sampleBill();
    dialog("");
    EXPECT_EQ(run(3, bill.gaeb.get(), "", workDir()), -1);
    EXPECT_EQ(run(1, bill.gaeb.get(), "", workDir()), -1);
    EXPECT_EQ(run(30, bill.gaeb.get(), "", workDir()), -1);
    EXPECT_EQ(run(5, bill.gaeb.get(), "", workDir()), -1);
    // The order is that of the calls: mode 3 asks for a text file, modes 1, 30 and 5 share the D81
    // filter, although the tests give mode 30 targets ending in .P81.
    EXPECT_EQ(filters, (std::vector<std::string>{"Text (*.TXT) |*.TXT| Alle Dateien (*.*) |*.*",
                                                 "DA81 (*.D81) |*.D81| Alle Dateien (*.*) |*.*",
                                                 "DA81 (*.D81) |*.D81| Alle Dateien (*.*) |*.*",
                                                 "DA81 (*.D81) |*.D81| Alle Dateien (*.*) |*.*"}));
    // The work folder counts too: the dialog must be answered before LPOSFILE.$$$ or any other
    // work file is created.
    EXPECT_TRUE(std::filesystem::is_empty(work)); // cancelled: nothing written
    EXPECT_EQ(DlgGenGaeb, nullptr);
    EXPECT_EQ(DlgTestGaebIniInt, nullptr);

    dialog((work / "gewaehlt.txt").string());
    EXPECT_EQ(run(3, bill.gaeb.get(), "", workDir()), 0);
    EXPECT_TRUE(std::filesystem::exists(work / "gewaehlt.txt"));
    SetFileDialogHandler({});
    EXPECT_EQ(run(3, bill.gaeb.get(), "", workDir()), -1); // no window to ask with
}

TEST_F(DispatchTest, OtherModesStopAtTheTransfer) {
    Bill bill = sampleBill();
    std::string seenTarget;
    // Replaces the fixture's handler, so it has to collect the messages itself. The target is read
    // while the box is up because the global holder exists only during the call; afterwards the
    // pointer is null again.
    onMessage([&](const platform::MessageRequest& r) {
        messages.push_back(r.text);
        if (DlgTestGaebIniInt) seenTarget = DlgTestGaebIniInt->ZielDatei;
        return int{mrOk};
    });
    const std::string target = (work / "x.d81").string();
    EXPECT_EQ(run(5, bill.gaeb.get(), target, workDir()), -1);
    EXPECT_EQ(messages, std::vector<std::string>{"TransferData in TRDATA noch nicht angeschlossen"});
    EXPECT_EQ(seenTarget, target);
    EXPECT_TRUE(std::filesystem::exists(work / "LPOSFILE.$$$"));
    // Each line "R06" with its line end takes 5 bytes, so 15 bytes cover the first three lines.
    EXPECT_EQ(readFile(work / "PRINTFIL.$$$").substr(0, 15), "R06\r\nR06\r\nR06\r\n");
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(DispatchTest, TextTenderResultsReachTheHost) {
    Bill bill = emptyBill();
    // A target ending in a slash names a folder and no file, which has a result code of its own.
    EXPECT_EQ(run(3, bill.gaeb.get(), workDir() + "/", workDir()), kZielOhneName);
    if (std::filesystem::exists("/dev/full")) {
        EXPECT_GT(run(3, bill.gaeb.get(), "/dev/full", workDir()), 0); // a device is no text file to make
    }
    // The text tender hands the system's error number to the host: 2 is ENOENT, the missing
    // folder.
    EXPECT_EQ(run(3, bill.gaeb.get(), (work / "fehlt" / "a.txt").string(), workDir()), 2); // no such folder
}

TEST_F(DispatchTest, NoExceptionLeavesTheEntryPoint) {
    Bill bill = sampleBill();
    // The exception starts inside a callback of the host and would cross the C-style entry point.
    // It must end there as -1, with its text in the one message.
    SetFileDialogHandler([](const std::string&, std::string&) -> bool { throw std::runtime_error("Dialog defekt"); });
    EXPECT_EQ(run(3, bill.gaeb.get(), "", workDir()), -1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Dialog defekt"), std::string::npos);
    EXPECT_EQ(DlgGenGaeb, nullptr);
    EXPECT_EQ(DlgTestGaebIniInt, nullptr);
    // a picture that cannot be written leaves the GAEB 2000 writer; the host gets -1
    SetGaebLibraryFolder(GAEB_LIB_DIR);
    bill = sampleBill();
    bill.items[0]->Bild1Name = "F1.bmp";
    bill.items[0]->Bild1 = stream("x");
    // A folder that is not empty sits where the picture is to be written, under the target's stem
    // plus the picture's name. It can be neither opened as a file nor simply removed, so writing
    // fails.
    std::filesystem::create_directories(work / "Angebot_F1.bmp" / "belegt");
    EXPECT_EQ(run(30, bill.gaeb.get(), (work / "Angebot.P81").string(), workDir()), -1);
    // The library folder is a process-wide setting and this fixture's TearDown does not reset it.
    // Without this line later tests would find the libraries.
    SetGaebLibraryFolder("");
    // the file the library completed without the position that failed does not take the target's place
    EXPECT_FALSE(std::filesystem::exists(work / "Angebot.P81"));
}

TEST_F(DispatchTest, IniSwitches) {
    // The cases fix the reading rules: section, key and value ignore case, blanks around "=" are
    // dropped, a word other than JA counts as no, and a key under another section is not seen. An
    // empty file is still a file that was read.
    struct Case {
        std::string ini;
        bool pflege, hilfe;
    } cases[] = {{"[PARAM]\r\nMit_Pflege=ja\r\nMit_Hilfe = JA \r\n", true, true},
                 {"[param]\r\nmit_pflege=NEIN\r\n", false, false},
                 {"[PARAM]\r\nMit_Pflege=vielleicht\r\n[ANDERS]\r\nMit_Hilfe=JA\r\n", false, false},
                 {"", false, false}};
    for (const auto& c : cases) {
        writeFile(work / "host.ini", c.ini);
        TDlgTestGaebIniInt holder;
        // The result is -1 even when the file was read, so success shows only in IniGelesen.
        EXPECT_EQ(holder.SetInstINIDaten((work / "host.ini").string(), workDir(), "t"), -1);
        EXPECT_TRUE(holder.IniGelesen);
        EXPECT_EQ(holder.MitPflege, c.pflege) << c.ini;
        EXPECT_EQ(holder.MitHilfe, c.hilfe) << c.ini;
        EXPECT_EQ(holder.ZielDatei, "t");
        EXPECT_EQ(holder.ArbeitsPfad, workDir());
        EXPECT_EQ(holder.ExePfad.back(), '/');
    }
    TDlgTestGaebIniInt missing;
    missing.SetInstINIDaten((work / "fehlt.ini").string(), workDir(), "t");
    EXPECT_FALSE(missing.IniGelesen);
    EXPECT_FALSE(missing.MitPflege);
}
