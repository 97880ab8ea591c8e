// The launcher's steps against small stand-in programs: what counts as a failed step, what the
// results are called and that nothing of an earlier run survives.
#include "autochain/launcher/chain_launcher.h"

#include "autochain/common/ChainFiles.h"
#include "platform/host_services.h"
#include "platform/staged_files.h"
#include "platform/winpath.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A 2 x 1 pixel 24-bit BMP.
std::string TinyBmp() {
    const unsigned char b[] = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0,
                               1, 0, 24, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                               0, 0, 255, 0, 0, 0, 255, 0, 0, 0};
    return std::string(reinterpret_cast<const char*>(b), sizeof b);
}

class Launcher : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::path(platform::processTempFolder()) / (std::string("launcher.") + info->name());
        fs::remove_all(root);
        fs::create_directories(root / "prog" / "data");
        fs::create_directories(root / "plans");
        write(root / "plans" / "a.dxf", "0\nEOF\n");
        write(root / "plans" / "a.ini", "[LAYERS]\r\n0=X\r\n");
        write(root / "template" / "layers.ini", "[LAYERS]\r\n0=X\r\n[COLORS]\r\n0=7\r\n");
        write(root / "template" / "zuordnung.ini", "[FILES]\r\n0=X7.dxf\r\n");
        for (const char* n : chain::kRequiredRunOutputs)
            write(root / "template" / n, std::string(n).ends_with(".bmp") ? TinyBmp() : std::string("x"));
        // converter, editor and thermal program copy their outputs from the template
        program("dxf", "cp '" + (root / "template" / "layers.ini").string() + "' \"$(dirname \"$0\")/data/\"");
        program("TarnixAutoEditor", "cp '" + (root / "template" / "zuordnung.ini").string() + "' \"$(dirname \"$0\")/data/\"");
        program("tarnix2", "for f in '" + (root / "template").string() + "'/*; do case \"$f\" in *.ini) ;; *) cp \"$f\" \"$(dirname \"$0\")/data/\";; esac; done; cp '" +
                               (root / "template" / "OFT.ini").string() + "' \"$(dirname \"$0\")/data/\"");
        platform::setHostServices(&host);
        launcher = std::make_unique<chain::ChainLauncher>((root / "prog").string());
        launcher->DxfFile = (root / "plans" / "a.dxf").string();
    }
    void TearDown() override {
        platform::setHostServices(nullptr);
        fs::remove_all(root);
    }
    static void write(const fs::path& p, const std::string& bytes) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    void program(const char* name, const std::string& body) {
        const fs::path p = root / "prog" / name;
        write(p, "#!/bin/sh\n" + body + "\n");
        fs::permissions(p, fs::perms::owner_all);
    }
    std::vector<std::string> plans() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(root / "plans")) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    bool dataEmpty() const { return fs::is_empty(root / "prog" / "data"); }

    fs::path root;
    platform::RecordingHostServices host;
    std::unique_ptr<chain::ChainLauncher> launcher;
};

TEST(LauncherNames, ResultsAreNamedAfterTheDrawing) {
    EXPECT_EQ(chain::changeFileExt("C:\\p\\a.DXF", "_I.wmf"), "C:\\p\\a_I.wmf");
    EXPECT_EQ(chain::changeFileExt("C:\\p\\a.DXF", "_iso.dxf"), "C:\\p\\a_iso.dxf");
    EXPECT_EQ(chain::changeFileExt("C:\\p\\a.DXF", ".w2d"), "C:\\p\\a.w2d");
    EXPECT_EQ(chain::changeFileExt("C:\\p.x\\a", "_OFT.ini"), "C:\\p.x\\a_OFT.ini");
}

TEST_F(Launcher, AWholeRunLeavesTheResultsBesideTheDrawing) {
    write(root / "prog" / "data" / "stale.w2d", "old");
    // an earlier run's result that this run does not write is not left to look current
    write(root / "plans" / "a_MI_beschr.wmf", "earlier");
    write(root / "plans" / "a_T.wmf", "earlier");
    fs::create_directories(root / "prog" / "data" / "Ausgabe_1");
    ASSERT_EQ(launcher->RunAutomated(), 0) << launcher->LastError();
    const std::vector<std::string> expected = {"a.dxf",      "a.ini",      "a.w2d",   "a_I.wmf", "a_I2.wmf",
                                               "a_IT.wmf",   "a_M.wmf",    "a_MI.wmf", "a_OFT.ini", "a_T.wmf",
                                               "a_W.wmf",    "a_iso.dxf"};
    EXPECT_EQ(plans(), expected);
    EXPECT_NE(platform::readFileBytes(root / "plans" / "a_T.wmf"), "earlier");
    EXPECT_EQ(launcher->Written().size(), expected.size() - 2);
    EXPECT_FALSE(fs::exists(root / "prog" / "data" / "stale.w2d")); // emptied before the converter ran
    launcher->ClearDataDir();
    EXPECT_TRUE(fs::exists(root / "prog" / "data" / "Ausgabe_1")); // folders stay
    fs::remove(root / "prog" / "data" / "Ausgabe_1");
    EXPECT_TRUE(dataEmpty());
}

// Each failing step stops the chain with 1, writes no result of its own and keeps the earlier
// run's results as they were.
TEST_F(Launcher, AFailedStepStopsTheChainAndKeepsTheEarlierResults) {
    struct Case {
        const char* program;
        std::string body;
        const char* why;
    } cases[] = {
        // the reasons name the programs and files as they lie in the installed folder
        {"dxf", "exit 0", "(data/layers.ini)"},                   // no layer list
        {"dxf", "exit 1", "dxf endete mit Fehlercode 1"},         // the converter refused the drawing
        {"TarnixAutoEditor", "exit 0", "(data/zuordnung.ini)"},   // no assignment written
        {"tarnix2", "exit 1", "tarnix2 endete mit Fehlercode 1"}, // the run failed
        {"tarnix2", "exit 0", "hat data/"},                       // the run wrote nothing
        {"tarnix2", "kill -9 $$", "Fehlercode 137"},        // the run crashed
        {"missing", "", "nicht gestartet"},                 // a program that is not there
    };
    for (const Case& c : cases) {
        SetUp();
        write(root / "plans" / "a_T.wmf", "earlier");
        write(root / "plans" / "a_OFT.ini", "earlier");
        if (std::string(c.program) == "missing") fs::remove(root / "prog" / "tarnix2");
        else program(c.program, c.body);
        EXPECT_EQ(launcher->RunAutomated(), 1) << c.program << " " << c.body;
        EXPECT_NE(launcher->LastError().find(c.why), std::string::npos) << launcher->LastError();
        EXPECT_EQ(plans(), (std::vector<std::string>{"a.dxf", "a.ini", "a_OFT.ini", "a_T.wmf"})) << c.program << " " << c.body;
        EXPECT_EQ(platform::readFileBytes(root / "plans" / "a_T.wmf"), "earlier");
        TearDown();
    }
}

TEST_F(Launcher, AProgramThatDoesNotEndIsStopped) {
    program("TarnixAutoEditor", "exec sleep 30");
    launcher->limits.editorMs = 300;
    EXPECT_EQ(launcher->RunAutomated(), 1);
    EXPECT_NE(launcher->LastError().find("abgebrochen"), std::string::npos) << launcher->LastError();
}

TEST_F(Launcher, WithoutTheStoredAssignmentNothingRuns) {
    fs::remove(root / "plans" / "a.ini");
    program("dxf", "touch \"$(dirname \"$0\")/ran\"");
    EXPECT_EQ(launcher->RunAutomated(), 1);
    EXPECT_FALSE(fs::exists(root / "prog" / "ran"));
    ASSERT_EQ(host.calls().size(), 1u);
}

// A drawing in the work folder is refused before anything runs or is emptied.
TEST_F(Launcher, ADrawingInTheWorkFolderRunsNothing) {
    write(root / "prog" / "data" / "a.dxf", "0\nEOF\n");
    write(root / "prog" / "data" / "a.ini", "[LAYERS]\r\n0=X\r\n");
    launcher->DxfFile = (root / "prog" / "data" / "a.dxf").string();
    program("dxf", "touch \"$(dirname \"$0\")/ran\"");
    EXPECT_EQ(launcher->RunAutomated(), 1);
    EXPECT_FALSE(fs::exists(root / "prog" / "ran"));
    EXPECT_TRUE(fs::exists(root / "prog" / "data" / "a.dxf"));
    EXPECT_TRUE(fs::exists(root / "prog" / "data" / "a.ini"));
    ASSERT_EQ(host.callsOf("messageBox").size(), 1u);
    EXPECT_NE(host.callsOf("messageBox")[0].message.text.find("Arbeitsordner"), std::string::npos);
}

// Arguments reach the programs unchanged, a drawing path with blanks as one argument.
TEST_F(Launcher, TheDrawingReachesConverterAndEditorAsOneArgument) {
    fs::create_directories(root / "plans" / "mit Leer");
    launcher->DxfFile = (root / "plans" / "mit Leer" / "a b.dxf").string();
    program("dxf", "printf '%s|' \"$@\" > \"$(dirname \"$0\")/args\"; exit 1");
    launcher->RunConverter();
    std::ifstream in(root / "prog" / "args");
    std::string args((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(args, launcher->DxfFile + "|/auto|");
}

// While one launcher works in the folder another neither runs nor empties it; unattended it
// waits for the first to let go.
TEST_F(Launcher, OneLauncherAtATimeInAWorkFolder) {
    chain::ChainLauncher first((root / "prog").string());
    ASSERT_TRUE(first.LockWorkFolder(false));
    write(root / "prog" / "data" / "first.w2d", "the first run's");
    EXPECT_EQ(launcher->RunAutomated(), 1);
    EXPECT_EQ(launcher->LastError(), chain::kWorkFolderBusyMessage);
    EXPECT_FALSE(launcher->RunConverter());
    launcher->ClearDataDir();
    EXPECT_TRUE(fs::exists(root / "prog" / "data" / "first.w2d"));
    EXPECT_EQ(plans(), (std::vector<std::string>{"a.dxf", "a.ini"}));

    std::atomic<bool> waiting{false}, held{false};
    std::thread second([&] { held = launcher->LockWorkFolder(true, [&] { waiting = true; }); });
    for (int i = 0; i < 1000 && !waiting; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(waiting);
    EXPECT_FALSE(held);
    first.UnlockWorkFolder();
    second.join();
    ASSERT_TRUE(held);
    EXPECT_EQ(launcher->RunAutomated(), 0) << launcher->LastError();
    launcher->UnlockWorkFolder();
    launcher->ClearDataDir();
    EXPECT_TRUE(dataEmpty());
    EXPECT_FALSE(fs::exists(root / "prog" / chain::kWorkFolderLock)) << "the lock file goes with the lock";

    // the lock lies beside the work folder: a work folder removed and made again keeps it
    ASSERT_TRUE(first.LockWorkFolder(false));
    fs::remove_all(root / "prog" / "data");
    fs::create_directory(root / "prog" / "data");
    EXPECT_FALSE(launcher->LockWorkFolder(false));
    EXPECT_EQ(launcher->LastError(), chain::kWorkFolderBusyMessage);
    first.UnlockWorkFolder();
}

// A result of the run that is gone by the time the results are collected (the work folder
// emptied meanwhile) fails the automated run's collection, and the earlier results stay.
TEST_F(Launcher, AResultGoneBeforeTheCollectionFailsTheRun) {
    ASSERT_EQ(launcher->RunAutomated(), 0) << launcher->LastError();
    const std::string earlier = platform::readFileBytes(root / "plans" / "a_OFT.ini");
    ASSERT_TRUE(launcher->RunConverter() && launcher->RunEditor(true) && launcher->RunThermal());
    write(root / "prog" / "data" / "T_result.bmp", TinyBmp() + "new");
    fs::remove(root / "prog" / "data" / "OFT.ini");
    const std::string before = platform::readFileBytes(root / "plans" / "a_T.wmf");
    EXPECT_FALSE(launcher->ConvertResults(nullptr, true));
    EXPECT_NE(launcher->LastError().find("OFT.ini"), std::string::npos) << launcher->LastError();
    EXPECT_EQ(platform::readFileBytes(root / "plans" / "a_OFT.ini"), earlier);
    EXPECT_EQ(platform::readFileBytes(root / "plans" / "a_T.wmf"), before);
    // one step by hand converts what there is
    EXPECT_TRUE(launcher->ConvertResults());
    EXPECT_FALSE(fs::exists(root / "plans" / "a_OFT.ini"));
}

// A replace of the drawing's results cut off after it had begun (its journal and a new file left
// beside the drawing) is finished by the next launcher, also where the earlier result it replaces
// is spelt in another case (the replace took that file). A journal that names a file of another
// drawing touches nothing and stays.
TEST_F(Launcher, AReplaceCutOffIsFinishedForTheResultsOfItsDrawingOnly) {
    const fs::path plans = root / "plans";
    const fs::path journal = plans / (std::string(".a.dxf") + chain::kResultsJournalSuffix);
    struct Case {
        const char* what;
        const char* result;
        bool finished;
    } cases[] = {
        {"a result of the drawing", "a_T.wmf", true},
        {"a result spelt in another case", "A_T.WMF", true},
        {"a file of another drawing", "b_T.wmf", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.clear();
        write(plans / c.result, "earlier");
        write(platform::besideFile(plans / c.result), "new");
        write(journal, platform::journalText({true, {c.result}, {}}));
        launcher->FinishInterruptedReplaces();
        EXPECT_EQ(platform::readFileBytes(plans / c.result), c.finished ? "new" : "earlier");
        EXPECT_EQ(fs::exists(journal), !c.finished);
        ASSERT_EQ(host.callsOf("messageBox").size(), 1u);
        const std::string told = host.callsOf("messageBox")[0].message.text;
        EXPECT_NE(told.find(c.finished ? "abgeschlossen" : "nicht abzuschließen"), std::string::npos) << told;
        for (const fs::path& f : {plans / c.result, platform::besideFile(plans / c.result), journal})
            fs::remove(f);
    }
}

// A work folder that is a link is not used, and emptying the folder removes links in it, never
// what they point to.
TEST_F(Launcher, LinksAreNeverFollowedWhenTheWorkFolderIsEmptied) {
    write(root / "victim" / "keep.txt", "precious");
    fs::create_symlink(root / "victim" / "keep.txt", root / "prog" / "data" / "planted.w2d");
    launcher->ClearDataDir();
    EXPECT_FALSE(fs::exists(fs::symlink_status(root / "prog" / "data" / "planted.w2d")));
    EXPECT_TRUE(fs::exists(root / "victim" / "keep.txt"));

    fs::remove_all(root / "prog" / "data");
    fs::create_directory_symlink(root / "victim", root / "prog" / "data");
    EXPECT_FALSE(launcher->EnsureWorkFolder());
    EXPECT_EQ(launcher->LastError(), chain::kLinkedWorkFolderMessage);
    launcher->ClearDataDir();
    EXPECT_TRUE(fs::exists(root / "victim" / "keep.txt"));
    EXPECT_EQ(launcher->RunAutomated(), 1);
    EXPECT_TRUE(fs::exists(root / "victim" / "keep.txt"));
    EXPECT_EQ(plans(), (std::vector<std::string>{"a.dxf", "a.ini"}));
}

} // namespace
