/*
 * Runs the export with a loader that supplies recording functions in place of the GAEB libraries,
 * so the tests compare the exact calls, their order and their arguments as lines of text. The
 * recorder is one shared object: SetUp empties it, the fakes append to its calls, and tests clear
 * it between runs to see one run alone. The loader can be told to fail or to lack an entry point,
 * the recorder to refuse a certain call. The first half goes through StartGaeb; the second drives
 * the two adapters directly, where rules on text pieces, level numbers and attachments can be
 * checked one by one.
 */
#include "fixtures.h"
#include "recording_fake.h"

#include "tenderexport/c_gaeb2000.h"
#include "tenderexport/c_gaeb32.h"
#include "tenderexport/library_loader.h"
#include "tenderexport/ungaeb_ini.h"

#include <cerrno>
#include <cstring>

using namespace lvexport;
using namespace tendertest;

namespace {

class FakeGaebTest : public TenderTest {
protected:
    void SetUp() override {
        TenderTest::SetUp();
        // A fresh recorder also drops the refusals an earlier test has set. It gets the work
        // folder because that path differs from run to run, while the expected lines show it as
        // <work>.
        recorder() = Recorder{};
        recorder().work = workDir();
        // The export is handed the address of a fixture member. TearDown has to take it back
        // before the fixture is destroyed, or the next export would use a dead loader.
        SetLibraryLoader(&loader);
        // The folder need not exist, since the fake loader opens no file. It does turn up in the
        // message about a failed load.
        SetGaebLibraryFolder("/opt/gaeb/");
        // Targets get a folder of their own, so a check on it is not disturbed by the work files
        // one level up.
        std::filesystem::create_directories(work / "ziel");
    }
    void TearDown() override {
        SetLibraryLoader(nullptr);
        SetGaebLibraryFolder("");
        TenderTest::TearDown();
    }
    int32_t run(int32_t mode, Bill& bill, const std::string& name) {
        // The temporary strings behind the c_str() pointers live until the whole call has
        // returned, which is as long as StartGaeb needs them.
        return StartGaeb(0, mode, bill.gaeb.get(), "", (work / "ziel" / name).string().c_str(), workDir().c_str());
    }
    static Bill billWithPicture() {
        // Returning the bill by value is fine: the positions are separate heap objects, so the
        // plain pointers in Positionen stay valid when the owning vector moves.
        Bill bill = sampleBill();
        bill.items[0]->Bild1Name = "F1.bmp";
        bill.items[0]->Bild1 = stream("BM-picture-bytes");
        return bill;
    }
    RecordingLoader loader;
};

} // namespace

TEST_F(FakeGaebTest, Gaeb90CallSequenceOfModes1And2) {
    std::string first;
    for (const int32_t mode : {1, 2}) {
        recorder().calls.clear();
        // Each mode needs a new bill, because the first export uses up the long texts and the
        // second would record fewer calls.
        Bill bill = sampleBill();
        ASSERT_EQ(run(mode, bill, "Angebot.D81"), 0);
        if (mode == 1) first = recorder().text();
        else EXPECT_EQ(recorder().text(), first);
    }
    expectGolden("calls_gaeb90.golden", first);
    EXPECT_TRUE(messages.empty());
}

TEST_F(FakeGaebTest, Gaeb2000CallSequenceWithPicture) {
    Bill bill = billWithPicture();
    bill.gaeb->DaNr = 85; // the writer passes 81 whatever the bill holds
    ASSERT_EQ(run(30, bill, "Angebot.P81"), 0);
    expectGolden("calls_gaeb2000.golden", recorder().text());
    // One begin and a depth of 0 together show that the wait cursor was set once and taken back;
    // the depth alone would also be 0 if it had never been set.
    EXPECT_EQ(host.waitCursorBegins(), 1);
    EXPECT_EQ(host.waitCursorDepth(), 0); // the hourglass is back to normal
    EXPECT_EQ(readFile(work / "ziel" / "Angebot_F1.bmp"), "BM-picture-bytes");
    // The picture is first written to the work folder under its final name. After a good export
    // only the copy beside the target is left.
    EXPECT_FALSE(std::filesystem::exists(work / "Angebot_F1.bmp"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(FakeGaebTest, SecondPictureIsAnnouncedNotPassed) {
    Bill bill = billWithPicture();
    bill.items[0]->Bild2Name = "F2.bmp";
    bill.items[0]->Bild2 = stream("second");
    ASSERT_EQ(run(30, bill, "Angebot.P81"), 0);
    // The second picture costs a message but not the export: the result stays 0, and neither the
    // library nor the work folder sees its name.
    EXPECT_EQ(messages, std::vector<std::string>{" BIld 2 in GAEB unterbringen  in Arbeit"});
    EXPECT_EQ(recorder().text().find("F2.bmp"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(work / "Angebot_F2.bmp"));
}

TEST_F(FakeGaebTest, PictureNameCannotLeaveTheWorkFolder) {
    Bill bill = billWithPicture();
    // Only the last part of the name is used and put behind the target's stem, giving
    // Angebot_F1.bmp. Taken as it stands, the name would lead two folders above the work folder,
    // which is where the last check looks.
    bill.items[0]->Bild1Name = "../../F1.bmp";
    ASSERT_EQ(run(30, bill, "Angebot.P81"), 0);
    EXPECT_TRUE(std::filesystem::exists(work / "ziel" / "Angebot_F1.bmp"));
    EXPECT_FALSE(std::filesystem::exists(work.parent_path().parent_path() / "F1.bmp"));
}

TEST_F(FakeGaebTest, MissingLibrary) {
    loader.loadFails = true;
    Bill bill = sampleBill();
    EXPECT_EQ(run(1, bill, "Angebot.D81"), -1);
    // A library that did not load gets no further call, not even an unload.
    EXPECT_EQ(recorder().text(), "Load iodata32.so\n");
    EXPECT_EQ(messages, std::vector<std::string>{"Fehler: möglicherweise fehlt \"iodata32.dll\""});

    messages.clear();
    recorder().calls.clear();
    EXPECT_EQ(run(30, bill, "Angebot.P81"), -1);
    EXPECT_EQ(recorder().text(), "Load gaeb2.so\n");
    // The GAEB 2000 path reports twice: first the failed load with its reason, then that there is
    // no instance to open.
    ASSERT_EQ(messages.size(), 2u);
    // the loader keeps no reason here: the file's own (it is not there) and its error number
    EXPECT_EQ(messages[0], "Klasse TGaebOutput_... : CreateDLLInstance | LoadLibrary: /opt/gaeb/gaeb2.so / Fehler: 2 (" +
                               std::string(std::strerror(ENOENT)) + ")");
    EXPECT_EQ(messages[1], "Klasse TGaebOutput_... : OpenExportInstance | Kein Instanzenhandle verfügbar");
}

TEST_F(FakeGaebTest, MissingEntryPoint) {
    loader.missing = {"New_DaExport_WithCharSetID"};
    Bill bill = sampleBill();
    EXPECT_EQ(run(1, bill, "Angebot.D81"), -1);
    // The library was loaded, so it must be released although the export never opened. The GAEB 90
    // adapter also calls its delete function, with a null handle; the GAEB 2000 adapter below goes
    // straight to the unload.
    EXPECT_EQ(recorder().text(), "Load iodata32.so\nDelete_DaExport null\nUnload\n");
    EXPECT_EQ(messages, std::vector<std::string>{"Fehler: möglicherweise fehlt \"iodata32.dll\""});

    messages.clear();
    recorder().calls.clear();
    loader.missing = {"OpenExportInstance"};
    EXPECT_EQ(run(30, bill, "Angebot.P81"), -1);
    EXPECT_EQ(recorder().text(), "Load gaeb2.so\nUnload\n");
}

TEST_F(FakeGaebTest, RefusedRecordsReachTheHost) {
    // The refusals hit different stages: a record in the middle of the bill and the closing call
    // at its end. The closing call counts as well, since only after it is the file complete.
    struct Case {
        int32_t mode;
        const char* refuse;
    } cases[] = {{1, "Export_Teilleistung"}, {2, "Delete_DaExport"}, {30, "kind 10"}, {30, "CloseExportInstance"}};
    for (const auto& c : cases) {
        // The assignment replaces the previous refusal, so each case has exactly one. The messages
        // are not cleared and pile up, which is why the check after the loop searches the whole
        // list.
        recorder().refuse = {c.refuse};
        Bill bill = sampleBill();
        EXPECT_EQ(run(c.mode, bill, c.mode == 30 ? "Angebot.P81" : "Angebot.D81"), -1) << c.refuse;
    }
    EXPECT_NE(std::find(messages.begin(), messages.end(),
                        "Klasse TGaebOutput_... : ExportInstanceData | Fehler: -1 nach ExportInstanceData"),
              messages.end());
}

TEST_F(FakeGaebTest, LongTextFailureIsNotUndoneByALaterSuccess) {
    // in a work folder with a long path too (one the GAEB 2000 library still takes): the refusal is
    // never cut
    for (const std::filesystem::path& folder : {work, work / std::string(160, 'w')}) {
        SCOPED_TRACE(folder.string().size());
        // the long-text work file cannot be replaced: a folder of that name that is not empty
        std::filesystem::create_directories(folder / "@@@@TEXT.RTF" / "x");
        for (const int32_t mode : {1, 30, 3}) {
            Bill bill = emptyBill();
            // The first position fails on its long text, the second has none and goes well. The
            // failure has to be remembered across positions; a result overwritten by the last one
            // would report success.
            bill.add(artNormal, 1, "mit Text").Langtext = stream("{\\rtf1 Text\\par}");
            bill.add(artNormal, 2, "ohne Text");
            messages.clear();
            const std::string name = mode == 3 ? "a.txt" : mode == 30 ? "a.P81" : "a.D81";
            EXPECT_EQ(StartGaeb(0, mode, bill.gaeb.get(), "", (work / "ziel" / name).string().c_str(),
                                folder.string().c_str()),
                      -1)
                << mode;
            ASSERT_EQ(messages.size(), 1u) << mode;
            // the refusal says so, with the work file's path in the one form it has on disk
            EXPECT_NE(messages[0].find("Datei " + (folder / "@@@@TEXT.RTF").string() +
                                       " kann nicht erstellt werden. Die Ausschreibung wird nicht geschrieben."),
                      std::string::npos)
                << messages[0];
            EXPECT_EQ(bill.items[0]->Langtext, nullptr); // consumed all the same
            EXPECT_FALSE(std::filesystem::exists(work / "ziel" / name));
        }
    }
}

TEST_F(FakeGaebTest, OpeningRecordValues) {
    struct Case {
        const char* currency;
        int32_t zeichensatz;
        std::string expect;
    } cases[] = {{"CHF", 1, "cs=0 \"\" \"1122PPPPI\" \"Wohnhaus Lindenweg\" \"CHF\" \"???CHF\""},
                 {"DM", 0, "cs=1 \"\" \"1122PPPPI\" \"Wohnhaus Lindenweg\" \"DM\" \"DEUTSCHE MARK\""},
                 {"PFUND", 1, "\"ENGLISCHE PFUND\""}};
    for (const auto& c : cases) {
        recorder().calls.clear();
        Bill bill = emptyBill();
        bill.gaeb->Waehrung = c.currency;
        bill.gaeb->Zeichensatz = c.zeichensatz;
        ASSERT_EQ(run(1, bill, "a.D81"), 0);
        // The first call is the loading of the library, the second the opening with the values
        // looked for. The size is asserted first because an index past the end would be undefined.
        ASSERT_GE(recorder().calls.size(), 2u);
        EXPECT_NE(recorder().calls[1].find(c.expect), std::string::npos) << recorder().calls[1];
    }
}

TEST_F(FakeGaebTest, QuantitiesAsTheLibrariesTakeThem) {
    for (const int32_t mode : {1, 30}) {
        recorder().calls.clear();
        Bill bill = emptyBill();
        bill.add(artNormal, 1, "").Menge = 12.5;
        ASSERT_EQ(run(mode, bill, mode == 1 ? "a.D81" : "a.P81"), 0);
        // GAEB 90 takes thousandths without a separator, so 12.5 becomes 12500. GAEB 2000 takes
        // three decimals with a point, 12.500.
        EXPECT_NE(recorder().text().find(mode == 1 ? "\"12500\"" : "\"12.500\""), std::string::npos);
    }
}

// ---- the GAEB 90 adapter on its own

class Gaeb90AdapterTest : public FakeGaebTest {
protected:
    TransferNewDaExportWithCharSetId open() {
        TransferNewDaExportWithCharSetId d;
        d.sDllPfad = "/opt/gaeb/";
        d.sZielDatei = (work / "a.D81").string();
        return d;
    }
};

TEST_F(Gaeb90AdapterTest, LongTextPieces) {
    const std::string b50 = std::string(49, 'x') + " " + std::string(10, 'y');
    // Pieces hold at most 55 characters. 49 x, a blank and 10 y make 60, so the cut falls at the
    // blank, which is dropped. 60 z have no blank and are cut hard into 55 and 5. Leading blanks
    // go and a tab becomes a blank. 55 blanks before "text" give an empty piece first, then the
    // word.
    struct Case {
        std::string line;
        std::vector<std::string> pieces;
    } cases[] = {
        {"  " + std::string(53, 'a'), {std::string(53, 'a')}},
        {"", {""}},
        {b50, {std::string(49, 'x'), std::string(10, 'y')}},
        {std::string(60, 'z'), {std::string(55, 'z'), std::string(5, 'z')}},
        {std::string(55, ' ') + "text", {"", "text"}},
        {"a\tb", {"a b"}},
    };
    for (const auto& c : cases) {
        TGaebOutput a(open());
        a.SetHiStufe({"27", 1, "G"});
        recorder().calls.clear();
        // The first call stands before the loop because an empty line must still reach the library
        // as one empty piece; a loop on the rest alone would drop blank lines.
        std::string rest = a.SetLangtext(c.line, 55);
        while (!rest.empty()) rest = a.SetLangtext(rest, 55);
        std::vector<std::string> pieces;
        for (const auto& call : recorder().calls) {
            // Finds the border between the last two quoted arguments. The piece starts 3
            // characters on and ends before the closing quote, hence the 4 taken off; for an empty
            // piece the length comes out as 0.
            const auto p = call.rfind("\" \"");
            pieces.push_back(call.substr(p + 3, call.size() - p - 4));
        }
        EXPECT_EQ(pieces, c.pieces) << "[" << c.line << "]";
    }
}

TEST_F(Gaeb90AdapterTest, LevelParts) {
    TGaebOutput a(open());
    a.SetHiStufe({"7", 1, "G"});
    // Level 1 is filled with blanks on the left to two characters, level 2 to four: "701" becomes
    // " 701". Another level is passed with an empty number and leaves both stored parts as they
    // were.
    EXPECT_EQ(a.sStufe1, " 7");
    a.SetHiStufe({"2701", 2, "T"});
    EXPECT_EQ(a.sStufe2, "2701");
    a.SetHiStufe({"701", 2, "T"});
    EXPECT_EQ(a.sStufe2, " 701");
    a.SetHiStufe({"123456", 3, "X"});
    EXPECT_EQ(a.sStufe1, " 7");
    EXPECT_EQ(a.sStufe2, " 701");
    EXPECT_EQ(recorder().calls.back(), "Change_HiStufe \"\" 3 \"X\"");
}

TEST_F(Gaeb90AdapterTest, NotLoadedResults) {
    loader.loadFails = true;
    {
        // The inner block ends the adapter before the calls are compared, so its destructor is
        // covered too: without a library it must neither delete nor unload.
        TGaebOutput a(open());
        EXPECT_EQ(a.iLastResult, -5);
        a.SetHiStufe({"27", 1, "G"});
        EXPECT_EQ(a.iLastResult, -5);
        a.SetPosWerte({});
        // Without a library the position, text and note calls set the result to 0, while the level
        // call keeps -5. The load failure can therefore be read only until the first of them.
        EXPECT_EQ(a.iLastResult, 0);
        // The empty rest matters to callers that repeat the call until nothing is left; they would
        // loop forever on a rest that never shrinks.
        EXPECT_EQ(a.SetLangtext("x", 55), "");
        EXPECT_EQ(a.iLastResult, 0);
        a.SetHinweis();
        EXPECT_EQ(a.iLastResult, 0);
    }
    EXPECT_EQ(recorder().text(), "Load iodata32.so\n");
}

// ---- the GAEB 2000 adapter on its own

TEST_F(FakeGaebTest, Gaeb2000PhaseAndLevelParts) {
    // Of the phases tried only 83 is passed on as it is; 80, 90 and 0 all become 81.
    struct Case {
        int32_t phase;
        const char* text;
    } cases[] = {{83, "\"83\""}, {80, "\"81\""}, {90, "\"81\""}, {0, "\"81\""}};
    TransferNewDaExport2000 d;
    d.sDllPfad = "/opt/gaeb/";
    d.sZielDatei = (work / "a.P81").string();
    for (const auto& c : cases) {
        recorder().calls.clear();
        TGaebOutput2000 a(d, this, true, c.phase);
        // The phase travels in the fifth call after construction, so this index moves if the
        // opening sequence gains or loses a call.
        EXPECT_EQ(recorder().calls[4], std::string("ExportInstanceData 7 kind=3 1 0 ") + c.text);
    }
    TGaebOutput2000 a(d, this, true, 81);
    recorder().calls.clear();
    a.Gaeb2000_SetHiStufe({"27", 1, "G"});
    // The library wants only the title's own part: "2703" is trade 27 and title 03, and "03" is
    // passed. A level beyond 2 gets an empty number.
    a.Gaeb2000_SetHiStufe({"2703", 2, "T"});
    a.Gaeb2000_SetHiStufe({"2703", 3, "X"});
    EXPECT_EQ(recorder().text(), "ExportInstanceData 7 kind=9 1 0 1 \"27\" \"G\"\n"
                                 "ExportInstanceData 7 kind=9 1 0 2 \"03\" \"T\"\n"
                                 "ExportInstanceData 7 kind=9 1 0 3 \"\" \"X\"\n");
}

TEST_F(FakeGaebTest, Gaeb2000Attachments) {
    TransferNewDaExport2000 d;
    d.sDllPfad = "/opt/gaeb/";
    d.sZielDatei = (work / "ziel" / "a.P81").string();
    writeFile(work / "p1.bmp", "1");
    writeFile(work / "p2.bmp", "2");
    TGaebOutput2000 a(d, this, true, 81);
    a.sTextPfad = workDir() + "/";
    a.Gaeb2000_SetPosWerte({"27", "01", "1", "St", "1.000", "k", 1, 0, 0});
    a.Gaeb2000_SetExtDat((work / "p1.bmp").string(), "eins");
    a.Gaeb2000_SetExtDat((work / "p2.bmp").string(), "zwei");
    recorder().calls.clear();
    // Attachments wait in a queue until the position ends. The position's record goes first and
    // says with ext=1 that some follow; then each one is passed, here with 1 for the first and 0
    // for the last.
    a.Gaeb2000_EndPositionsText(0);
    ASSERT_EQ(recorder().calls.size(), 3u);
    EXPECT_NE(recorder().calls[0].find("ext=1}"), std::string::npos);
    EXPECT_EQ(recorder().calls[1], "ExportInstanceData 7 kind=11 1 0 1 \"p1.bmp\" \"eins\" (in <work>)");
    EXPECT_EQ(recorder().calls[2], "ExportInstanceData 7 kind=11 1 0 0 \"p2.bmp\" \"zwei\" (in <work>)");
    EXPECT_EQ(readFile(work / "ziel" / "p2.bmp"), "2");

    recorder().calls.clear();
    a.Gaeb2000_SetPosWerte({"27", "01", "2", "St", "1.000", "k", 1, 0, 0});
    // The second position has no attachment of its own. With ext=0 and a single call it shows that
    // the queue was emptied after the first.
    a.Gaeb2000_EndPositionsText(0);
    ASSERT_EQ(recorder().calls.size(), 1u);
    EXPECT_NE(recorder().calls[0].find("ext=0}"), std::string::npos);

    recorder().calls.clear();
    a.Gaeb2000_SetExtDat((work / "p1.bmp").string(), "eins");
    a.Gaeb2000_EndPositionsText(1); // skipped: nothing passed, the queue emptied
    a.Gaeb2000_EndPositionsText(0);
    EXPECT_EQ(recorder().calls.size(), 1u);
    EXPECT_EQ(a.iLastError, 0);
    EXPECT_EQ(a.Gaeb2000_SetLangtext("eine Zeile", 55), "");
}

TEST_F(FakeGaebTest, Gaeb2000MissingTextFolder) {
    TransferNewDaExport2000 d;
    d.sDllPfad = "/opt/gaeb/";
    d.sZielDatei = (work / "a.P81").string();
    TGaebOutput2000 a(d, this, true, 81);
    a.sTextPfad = (work / "fehlt").string() + "/";
    // Queuing does not look at the folder; the missing one is noticed when the position ends. Then
    // nothing is passed, not even the position's record, and the queue is emptied so that the
    // attachment can't slip into the next position.
    a.Gaeb2000_SetExtDat("x.bmp", "");
    recorder().calls.clear();
    a.Gaeb2000_EndPositionsText(0);
    EXPECT_TRUE(recorder().calls.empty());
    EXPECT_EQ(a.iLastError, -1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Der Pfad " + (work / "fehlt").string() + "/ existiert nicht!");
    ASSERT_NE(a.lstExtDat, nullptr);
    EXPECT_TRUE(a.lstExtDat->empty());
}
