/*
 * Checks the number, text, file, log and mask helpers by calling them with literal input and
 * comparing exact results. The plain tests need no surroundings; those on HostFilesTest work with
 * real files in the folder `work`, and the fixture's message handler records box texts in
 * `messages`, so a report to the user is tested along with the return value. A handler passed to
 * onMessage takes the place of the previous one, which is how a test gives other answers. The log
 * helpers depend on the globals sLogFileName and bAnzeigen, so whatever a test does to them has to
 * be undone before the next one.
 */
#include "fixtures.h"

#include "platform/testing/environment_variable.h"
#include "tenderexport/ungaeb_fnc.h"

using namespace lvexport;
using namespace tendertest;

TEST(HostHelpers, NumbersAndTexts) {
    EXPECT_EQ(strVorNull(7, 3), "007");
    EXPECT_EQ(strVorNull(1234, 2), "1234");
    // The width counts the sign as a character and the zeros go in front of it: "-5" has two
    // characters, so two zeros bring it to four.
    EXPECT_EQ(strVorNull(-5, 4), "00-5");
    // The empty text passes as a number for IsZahl but not for IsInteger, so the two can't be
    // swapped.
    EXPECT_TRUE(IsZahl(""));
    EXPECT_FALSE(IsZahl("1a"));
    EXPECT_FALSE(IsInteger(""));
    // Leading blanks are skipped and reading ends at the first character that is no digit. A sign
    // without a digit after it throws instead of giving 0.
    EXPECT_EQ(LVStrToInt("  -42x"), -42);
    EXPECT_THROW(LVStrToInt("-x"), EConvertError);
    // The flag starts with the opposite of the expected value before both calls, so each call must
    // set it itself, on success too.
    bool ok = true;
    EXPECT_EQ(StrToFloatXXX("abc", ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToFloatXXX("2.5", ok), 2.5);
    EXPECT_TRUE(ok);
    // The comma is the decimal mark here. A point ends the number, so "1.5" gives 1, and so does a
    // second comma; text without a number gives 0.
    EXPECT_EQ(SysCTextToFloat("  12,5 m"), 12.5);
    EXPECT_EQ(SysCTextToFloat("1.5"), 1);
    EXPECT_EQ(SysCTextToFloat("1,5,7"), 1.5);
    EXPECT_EQ(SysCTextToFloat("x"), 0);
    // Just the first point is changed, the second stays. Blank text turns into "0", so the result
    // can still be read as a number.
    std::string t = "1.234.5";
    PunktToKomma(t);
    EXPECT_EQ(t, "1,234.5");
    t = "  ";
    PunktToKomma(t);
    EXPECT_EQ(t, "0");
    t = "1,5";
    KommaToPkt(t);
    EXPECT_EQ(t, "1.5");
    t = ". .";
    KommaToPkt(t);
    EXPECT_EQ(t, "0");
    std::string out;
    // Metres get three decimals: 1250 / 1000 is "1.250". The large value shows that the result
    // stays in plain notation.
    Wandle_mm2mStr(1250, out);
    EXPECT_EQ(out, "1.250");
    Wandle_mm2mStr(2000000000, out);
    EXPECT_EQ(out, "2000000.000");
    Wandle_mm2cmStr(1255, out);
    EXPECT_EQ(out, "125.5");
    Wandle_mStr2mmStr("1.25", out);
    EXPECT_EQ(out, "1250");
    // 12345.678 m are 12345678 mm. The text keeps seven significant digits, so the last place is
    // rounded and the exponent form appears.
    Wandle_mStr2mmStr("12345.678", out);
    EXPECT_EQ(out, "1.234568E7");
    Wandle_cmStr2mmStr("x", out);
    EXPECT_EQ(out, "0");
}

TEST(HostHelpers, Filling) {
    // Positions start at 1: two characters from position 3 are "cd". A count of -1 takes the rest,
    // and a start behind the end gives an empty text.
    EXPECT_EQ(copyXX("abcdef", 3, 2), "cd");
    EXPECT_EQ(copyXX("abcdef", 3, -1), "cdef");
    EXPECT_EQ(copyXX("abcdef", 7, 1), "");
    std::string s = "ab";
    // The result is one character longer than the number passed: "ab" with 5 gets four fill
    // characters and ends at six. FillMitChar below stops exactly at its number.
    FillStrRight(s, 5, 'x');
    EXPECT_EQ(s, "abxxxx");
    s = "abcdef";
    FillStrRight(s, 5, 'x');
    EXPECT_EQ(s, "abcdef");
    s = "ab";
    FillMitChar(s, "-", 4);
    EXPECT_EQ(s, "ab--");
    // An empty fill text can't lengthen anything, so the call must return with the text unchanged
    // instead of looping towards 9.
    FillMitChar(s, "", 9);
    EXPECT_EQ(s, "ab--");
    // The position is 1-based and ends on the first character that is neither space nor tab. In a
    // text of blanks it stops on the last character, not behind it, so callers can't take the
    // result as proof that something follows.
    int32_t pos = 1;
    SkipBlank(" \t x", pos);
    EXPECT_EQ(pos, 4);
    pos = 1;
    SkipBlank("   ", pos);
    EXPECT_EQ(pos, 3);
    // Only spaces are cut; the tab ends the trimming, although SkipBlank passes over tabs.
    EXPECT_EQ(TrimR("a \t  "), "a \t");
    s = "5 € netto";
    EXPECT_EQ(GetSonderzeichen(s), 0);
    EXPECT_EQ(s, "5 ® netto");
    EXPECT_EQ(GetInnenAussenTxt(true), "FensteransichtInnen");
    std::string folder;
    getExePath("C:\\Programme\\host.exe", folder);
    EXPECT_EQ(folder, "C:\\Programme\\");
}

// The helpers' boxes by their texts; questions are answered Yes. The log file a test names is
// put back after it.
class HostFilesTest : public TenderTest {
protected:
    void SetUp() override {
        TenderTest::SetUp();
        keptLog = sLogFileName;
        onMessage([this](const platform::MessageRequest& r) {
            messages.push_back(r.text);
            return r.buttons == platform::MessageButtons::YesNo ? int{mrYes} : int{mrOk};
        });
    }
    void TearDown() override {
        // The name is a global that outlives the fixture; left alone, later tests would log to the
        // file named here.
        sLogFileName = keptLog;
        TenderTest::TearDown();
    }

private:
    std::string keptLog;
};

TEST_F(HostFilesTest, CopyAndPictureNames) {
    writeFile(work / "a.txt", std::string(25000, 'q'));
    writeFile(work / "b.txt", "b");
    writeFile(work / "PLAN.WMF", "w");
    std::filesystem::create_directories(work / "ziel");
    EXPECT_TRUE(DoCopyFile((work / "a.txt").string(), (work / "ziel" / "a.txt").string(), false));
    EXPECT_EQ(readFile(work / "ziel" / "a.txt"), std::string(25000, 'q'));
    EXPECT_EQ(std::filesystem::last_write_time(work / "ziel" / "a.txt"), std::filesystem::last_write_time(work / "a.txt"));
    // Replaces the fixture's handler, which would answer Yes and let the existing target be
    // overwritten.
    onMessage([&](const platform::MessageRequest& r) {
        messages.push_back(r.text);
        return int{mrNo};
    });
    EXPECT_FALSE(DoCopyFile((work / "b.txt").string(), (work / "ziel" / "a.txt").string(), true)); // answered No
    // The whole list is compared: declining the question must not bring up the copy error box as
    // well.
    EXPECT_EQ(messages, std::vector<std::string>{"DateiexistUeberschr"});
    EXPECT_FALSE(DoCopyFile((work / "fehlt").string(), (work / "ziel" / "x").string(), false));
    EXPECT_EQ(messages.back(), "FehlerbeiKopie");
    // ziel/a.txt exists already and is replaced without a question because the last argument is
    // false. A mask that matches no file counts as failure, as the *.doc call shows.
    EXPECT_TRUE(KopieDateiXX(workDir(), "*.txt", (work / "ziel").string(), false));
    EXPECT_EQ(readFile(work / "ziel" / "b.txt"), "b");
    EXPECT_FALSE(KopieDateiXX(workDir(), "*.doc", (work / "ziel").string(), false));

    // The file is found without regard to case, but the caller's spelling of the name stays and
    // only the extension is added. A name that has an extension, or has no matching file, comes
    // back unchanged.
    EXPECT_EQ(TestExtensionBMPWMF(workDir(), "plan"), "plan.WMF");
    EXPECT_EQ(TestExtensionBMPWMF(workDir(), "bild.bmp"), "bild.bmp");
    EXPECT_EQ(TestExtensionBMPWMF(workDir(), "fehlt"), "fehlt");
}

// In each case source and target lead to the same data. A helper that opened the target for
// writing or deleted it before noticing would destroy the source, so the contents are checked as
// well as the return value.
TEST_F(HostFilesTest, AFileIsNeverCopiedOntoItself) {
    namespace fs = std::filesystem;
    const std::string a = (work / "a.DAT").string();
    const std::string tree = (work / "baum").string();
    struct Case {
        const char* what;
        // Runs only inside the loop, after the files have been set up, so building the table
        // touches no file.
        std::function<bool()> copy;
        bool reported; // the copy error box of the helpers that show one
    } cases[] = {
        {"DoCopyFile onto the same name", [&] { return DoCopyFile(a, a, false); }, true},
        {"DoCopyFile through \".\"", [&] { return DoCopyFile(a, (work / "." / "a.DAT").string(), false); }, true},
        {"DoCopyFile onto a hard link", [&] { return DoCopyFile(a, (work / "hart.DAT").string(), false); }, true},
        {"DoCopyFile onto a symbolic link", [&] { return DoCopyFile(a, (work / "weich.DAT").string(), false); }, true},
        {"DoCopyFile asking first", [&] { return DoCopyFile(a, a, true); }, true},
        {"KopieDateiXX into its own folder", [&] { return KopieDateiXX(workDir(), "*.DAT", workDir(), false); }, true},
        {"FileCopyX deleting first", [&] { return FileCopyX(a, a, true); }, false},
        {"FileCopyX without deleting", [&] { return FileCopyX(a, a, false); }, false},
        {"FileCopyX onto a hard link", [&] { return FileCopyX(a, (work / "hart.DAT").string(), true); }, false},
        {"PathCopy onto itself", [&] { return PathCopy(tree, tree); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh folder, since creating the links fails if they exist. The
        // source must be written before the hard link, which needs an existing file.
        fs::remove_all(work);
        fs::create_directories(work / "baum" / "unter");
        writeFile(a, "Quelle");
        writeFile(work / "baum" / "b.DAT", "Baum");
        writeFile(work / "baum" / "unter" / "c.DAT", "Unter");
        fs::create_hard_link(a, work / "hart.DAT");
        fs::create_symlink(a, work / "weich.DAT");
        messages.clear();
        EXPECT_FALSE(c.copy());
        EXPECT_EQ(readFile(a), "Quelle");
        EXPECT_EQ(readFile(work / "baum" / "b.DAT"), "Baum");
        EXPECT_EQ(readFile(work / "baum" / "unter" / "c.DAT"), "Unter");
        if (c.reported) {
            EXPECT_EQ(messages.empty() ? std::string() : messages.back(), "FehlerbeiKopie");
        }
    }
}

TEST_F(HostFilesTest, ATargetNameHoldingANulIsRefusedNotCut) {
    writeFile(work / "a.txt", "Quelle");
    // The NUL is added as a counted string because a literal would end at it. Cut at that point,
    // the name would be "b", hence the check below that no such file appears.
    const std::string target = (work / "b").string() + std::string(1, '\0') + ".txt";
    EXPECT_FALSE(DoCopyFile((work / "a.txt").string(), target, false));
    EXPECT_EQ(messages, std::vector<std::string>{"FehlerbeiKopie"});
    EXPECT_FALSE(FileCopyX((work / "a.txt").string(), target, true));
    EXPECT_FALSE(std::filesystem::exists(work / "b"));
}

TEST_F(HostFilesTest, ALogLineThatDoesNotFitIsTakenBack) {
    sLogFileName = (work / "log.txt").string();
    ASSERT_EQ(AddMessageToLOG("erste", 0), 0);
    // Taken after one good line, so the limit lets ten bytes of the next line through, far fewer
    // than its 100 characters need.
    const std::string before = readFile(work / "log.txt");
    // the disk fills up half-way through the next line; the failure box is answered Yes
    EXPECT_EQ(inChildWithFileSizeLimit(before.size() + 10, [] { return AddMessageToLOG(std::string(100, 'x'), 0); }),
              mrYes);
    // The partial line must be gone, otherwise the next entry would be appended to a fragment.
    EXPECT_EQ(readFile(work / "log.txt"), before);
    EXPECT_EQ(AddMessageToLOG("dritte", 0), 0);
    EXPECT_EQ(readFile(work / "log.txt"), before + "<14.03.2026:09:05:00> dritte\r\n");
}

TEST_F(HostFilesTest, MessageAndLog) {
    // the default log is the user's own and can be written: no error box
    EXPECT_EQ(sLogFileName, DefaultLogFileName());
    {
        const platform::testing::EnvironmentVariable data("XDG_DATA_HOME");
        data.set((work / "data home").string());
        sLogFileName = DefaultLogFileName();
        // The test hasn't created "data home" or the folder below it, so they must come into being
        // on the way to the first entry.
        EXPECT_EQ(AddMessageToLOG("zuerst", 0), 0);
        EXPECT_TRUE(messages.empty());
        EXPECT_NE(readFile(work / "data home" / "tarnix" / "TALU_LOG.TXT").find("> zuerst\r\n"), std::string::npos);
    }

    sLogFileName = (work / "log.txt").string();
    int answered = 0;
    onMessage([&](const platform::MessageRequest& r) {
        ++answered;
        return r.buttons == platform::MessageButtons::OkAll ? int{mrAll} : int{mrYes};
    });
    // Answering All silences later boxes of kind 1, which then return 0. Kind 2 still asks and
    // returns 1 for Yes, and kind 0 never asks, so two boxes appear for four entries.
    EXPECT_EQ(AddMessageToLOG("erste", 1), mrAll);
    EXPECT_EQ(AddMessageToLOG("zweite", 1), 0); // no box any more, still logged
    EXPECT_EQ(AddMessageToLOG("frage", 2), 1);
    EXPECT_EQ(AddMessageToLOG("still", 0), 0);
    EXPECT_EQ(answered, 2);
    const std::string log = readFile(work / "log.txt");
    EXPECT_NE(log.find("<14.03.2026:09:05:00> erste\r\n"), std::string::npos);
    EXPECT_NE(log.find("> zweite\r\n"), std::string::npos);
    EXPECT_NE(log.find("> still\r\n"), std::string::npos);
    // The All answer lasts beyond this test, and the fixture restores only the log name.
    bAnzeigen = true;
}

TEST_F(HostFilesTest, NumberedNamesListsAndTrees) {
    EXPECT_EQ(GetNewFileName(workDir(), "*.*"), "VK000002");
    writeFile(work / "VK000007.dat", "");
    writeFile(work / "vk000003.dat", "");
    writeFile(work / "VKabc123.dat", "");
    // The new number is the highest one plus one: 7 gives 8, the gaps below stay unused, and
    // VKabc123 is ignored because its tail is no number.
    EXPECT_EQ(GetNewFileName(workDir(), "*.*"), "VK000008");
    EXPECT_EQ(GetNewFileNameErw(workDir(), "*.dat", "VK", true, 20), "VK20");

    writeFile(work / "a.DB", "");
    writeFile(work / "b.db", "");
    writeFile(work / ".hidden.db", "");
    std::vector<std::string> list;
    EXPECT_EQ(GetAllFilesStr(workDir(), list), 0);
    EXPECT_EQ(list, (std::vector<std::string>{"a.DB", "b.db"}));
    GetAllFilesStrInd(workDir(), list, 7);
    EXPECT_EQ(list.back(), "007 :  b.db");
    EXPECT_TRUE(AnyFileExists(workDir() + "\\*.DB"));
    EXPECT_FALSE(AnyFileExists(workDir() + "\\*.xyz"));

    std::filesystem::create_directories(work / "baum" / "ast" / "zweig");
    writeFile(work / "baum" / "1.txt", "1");
    writeFile(work / "baum" / "ast" / "2.txt", "2");
    writeFile(work / "baum" / "ast" / "zweig" / "3.txt", "3");
    EXPECT_FALSE(PathCopy((work / "baum").string(), (work / "fehlt").string())); // the target must exist
    std::filesystem::create_directories(work / "kopie");
    EXPECT_TRUE(PathCopy((work / "baum").string(), (work / "kopie").string() + "/"));
    EXPECT_EQ(readFile(work / "kopie" / "ast" / "zweig" / "3.txt"), "3");
    std::string full, name;
    // baum holds one file and one folder, so the answer can't depend on the order of the directory
    // listing.
    GetNextDir((work / "baum").string(), full, name);
    EXPECT_EQ(name, "ast");
    EXPECT_TRUE(DateienLoeschenX((work / "kopie").string(), "*.txt"));
    EXPECT_FALSE(std::filesystem::exists(work / "kopie" / "1.txt"));
    EXPECT_TRUE(std::filesystem::exists(work / "kopie" / "ast" / "2.txt"));
    EXPECT_EQ(DeletePfadPlusFiles_OhneMeld((work / "baum").string()), 0);
    EXPECT_FALSE(std::filesystem::exists(work / "baum"));
    // These calls name real places outside `work`, so the refusal with 4 has to come before
    // anything is deleted.
    for (const char* root : {"", "/", "C:\\", "\\"}) EXPECT_EQ(DeletePfadPlusFiles_OhneMeld(root), 4) << root;
    EXPECT_TRUE(std::filesystem::exists(work / "kopie"));
}

TEST(HostHelpers, SplittingAndFilling) {
    std::string w, s, r;
    GetTeilStr("Fenster  \tweiss", w, 255, s, 255, r, 255);
    EXPECT_EQ(w, "Fenster");
    EXPECT_EQ(s, "  \t");
    EXPECT_EQ(r, "weiss");
    GetTeilStr("a, b", w, 255, s, 255, r, 255);
    EXPECT_EQ(s, ", ");
    EXPECT_EQ(r, "b");
    // The 3 limits the first part; what is cut off does not move into the rest.
    GetTeilStr("allein", w, 3, s, 255, r, 255);
    EXPECT_EQ(w, "all");
    EXPECT_TRUE(s.empty() && r.empty());
    // A margin of -1 takes up what is left: 6 - 2 characters - 1 blank on the right leaves 3 on
    // the left. Text longer than the width is neither cut nor given margins.
    EXPECT_EQ(DoFormatTalu(1, "ab", 6, -1, 1), "   ab ");
    EXPECT_EQ(DoFormatTalu(1, "ab", 6, 1, -1), " ab   ");
    EXPECT_EQ(DoFormatTalu(1, "abcdef", 4, 2, 2), "abcdef");
    EXPECT_EQ(DoFormatTalu(2, "ab", 10, 1, 9), "  ab" + std::string(14, ' '));
    EXPECT_TRUE(MatchesMask("VK000001.DAT", "vk??????.*"));
    // As in DOS masks, *.* also matches a name without a point.
    EXPECT_TRUE(MatchesMask("ohnepunkt", "*.*"));
    EXPECT_FALSE(MatchesMask("a.txt", "*.db"));
}
