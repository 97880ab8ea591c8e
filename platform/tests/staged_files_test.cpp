// A staged set of files takes its places all together or not at all, and never writes through a
// link at a target.
#include "platform/staged_files.h"

#include "scratch_folder.h"

#include <set>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace platform;

namespace {

class StagedFilesTest : public ScratchFolderTest {
protected:
    // Stages "new a", "new b", "new c" for a, b and c of the scratch folder.
    void stageAll(StagedFiles& staged) {
        for (const char* n : {"a", "b", "c"}) writeFile(staged.Stage(dir / n), std::string("new ") + n);
    }
    std::string read(const char* n) const { return readFileBytes(dir / n); }
    // The names left in the scratch folder.
    std::set<std::string> names() const {
        std::set<std::string> left;
        for (const auto& e : fs::directory_iterator(dir)) left.insert(e.path().filename().string());
        return left;
    }
};

// Commits a set the plain way or through a journal beside the targets.
void commit(StagedFiles& staged, bool journalled, const fs::path& dir) {
    if (journalled)
        staged.Commit(dir / ".journal");
    else
        staged.Commit();
}

// Whatever stands at one target that cannot take a file: nothing is replaced.
TEST_F(StagedFilesTest, ATargetThatCannotBeReplacedLeavesEveryTarget) {
    struct Case {
        const char* what;
        void (*plant)(const fs::path& b);
    } cases[] = {
        {"a folder", [](const fs::path& b) { fs::create_directory(b); }},
        {"a FIFO", [](const fs::path& b) { ASSERT_EQ(::mkfifo(b.c_str(), 0600), 0); }},
        {"a read-only file",
         [](const fs::path& b) {
             writeFile(b, "old b");
             fs::permissions(b, fs::perms::owner_read);
         }},
    };
    for (const bool journalled : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (journalled ? " through a journal" : ""));
            fs::remove_all(dir);
            writeFile(dir / "a", "old a");
            writeFile(dir / "c", "old c");
            c.plant(dir / "b");
            StagedFiles staged;
            stageAll(staged);
            EXPECT_THROW(commit(staged, journalled, dir), FileError);
            EXPECT_EQ(read("a"), "old a");
            EXPECT_EQ(read("c"), "old c");
            EXPECT_FALSE(fs::exists(dir / ".journal"));
        }
}

// A replace that fails after the first succeeded puts the earlier content back.
TEST_F(StagedFilesTest, AFailedReplacePutsBackWhatWasReplaced) {
    for (const bool journalled : {false, true}) {
        SCOPED_TRACE(journalled ? "through a journal" : "plain");
        fs::remove_all(dir);
        writeFile(dir / "a", "old a");
        fs::create_symlink("a", dir / "link");
        StagedFiles staged;
        writeFile(staged.Stage(dir / "a"), "new a");
        writeFile(staged.Stage(dir / "new"), "new");
        writeFile(staged.Stage(dir / "link"), "new link");
        // a name the file system takes, but not the temporary name beside it that a replace needs
        const std::string tooLong(250, 'x');
        writeFile(staged.Stage(dir / tooLong), "never");
        EXPECT_THROW(commit(staged, journalled, dir), FileError);
        EXPECT_EQ(read("a"), "old a");
        EXPECT_FALSE(fs::exists(dir / "new"));
        EXPECT_TRUE(fs::is_symlink(dir / "link"));
        EXPECT_EQ(fs::read_symlink(dir / "link"), "a");
        EXPECT_FALSE(fs::exists(dir / tooLong));
        EXPECT_EQ(names(), (std::set<std::string>{"a", "link"})) << "no journal, no new file beside a target";
    }
}

// Through a journal: every new file takes its place (keeping the permission bits of the file it
// replaces), the targets given to Remove go, each replaced target is told, and neither the
// journal nor a new file is left. A target outside the journal's folder refuses the commit.
TEST_F(StagedFilesTest, AJournalledReplaceLeavesOneWholeSet) {
    writeFile(dir / "a", "old a");
    fs::permissions(dir / "a", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    writeFile(dir / "stale", "stale");
    StagedFiles staged;
    stageAll(staged);
    staged.Remove(dir / "stale");
    std::vector<std::string> told;
    staged.Commit(dir / ".journal", [&](const fs::path& t) { told.push_back(t.filename().string()); });
    EXPECT_EQ(told, (std::vector<std::string>{"a", "b", "c"}));
    for (const char* n : {"a", "b", "c"}) EXPECT_EQ(read(n), std::string("new ") + n);
    EXPECT_EQ(fs::status(dir / "a").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(names(), (std::set<std::string>{"a", "b", "c"}));

    StagedFiles elsewhere;
    writeFile(elsewhere.Stage(dir / "a"), "newer a");
    writeFile(elsewhere.Stage(dir / "sub" / "d"), "d");
    EXPECT_THROW(elsewhere.Commit(dir / ".journal"), FileError);
    EXPECT_EQ(read("a"), "new a");
    EXPECT_FALSE(fs::exists(dir / ".journal"));
}

// A journal left by a replace cut off: once it says the new files were all flushed, the replace
// is finished (also for a target renamed before the cut); before that it is taken back.
TEST_F(StagedFilesTest, AnInterruptedReplaceIsFinishedOrTakenBack) {
    struct Case {
        const char* what;
        bool begun;
        StagedFiles::Interrupted result;
        const char* a; // what a, b and c hold afterwards
    } cases[] = {
        {"begun, cut after the first rename", true, StagedFiles::Interrupted::Finished, "new "},
        {"prepared, cut while writing the new files", false, StagedFiles::Interrupted::TakenBack, "old "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        for (const char* n : {"b", "c", "stale"}) writeFile(dir / n, std::string("old ") + n);
        if (c.begun) {
            writeFile(dir / "a", "new a"); // renamed already
            writeFile(besideFile(dir / "c"), "new c");
        } else {
            writeFile(dir / "a", "old a");
            writeFile(besideFile(dir / "a"), "new a");
        }
        writeFile(besideFile(dir / "b"), "new b");
        writeFile(dir / ".journal", journalText({c.begun, {"a", "b", "c"}, {"stale"}}));
        EXPECT_EQ(StagedFiles::FinishJournal(dir / ".journal"), c.result);
        for (const char* n : {"a", "b", "c"}) EXPECT_EQ(read(n), c.a + std::string(n));
        EXPECT_EQ(fs::exists(dir / "stale"), !c.begun);
        std::set<std::string> left = names();
        left.erase("stale");
        EXPECT_EQ(left, (std::set<std::string>{"a", "b", "c"}));
    }
}

// A journal that names a file its caller does not let it touch (one copied in with a folder)
// changes nothing and stays.
TEST_F(StagedFilesTest, AJournalThatNamesAFileNotItsOwnTouchesNothing) {
    writeFile(dir / "a", "old a");
    writeFile(besideFile(dir / "a"), "new a");
    writeFile(dir / "letter.txt", "the user's letter");
    writeFile(dir / ".journal", journalText({true, {"a"}, {"letter.txt"}}));
    EXPECT_THROW(StagedFiles::FinishJournal(dir / ".journal", [](const std::string& n) { return n == "a"; }),
                 FileError);
    EXPECT_EQ(read("a"), "old a");
    EXPECT_EQ(read("letter.txt"), "the user's letter");
    EXPECT_TRUE(fs::exists(dir / ".journal"));
}

// A journal is read only as this program writes it, and never names a file outside its folder.
TEST_F(StagedFilesTest, AJournalNamesFilesOfItsOwnFolderOnly) {
    const StagedJournal j{true, {"wall_I.wmf", "wall.w2d"}, {"wall_MI_beschr.wmf"}};
    const std::optional<StagedJournal> back = parseJournal(journalText(j));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->begun);
    EXPECT_EQ(back->replaced, j.replaced);
    EXPECT_EQ(back->removed, j.removed);
    for (const char* text : {"", "staged files\n", "staged files\nbegun\nreplace a", "staged files\ndone\n",
                             "staged files\nbegun\nreplace ../a\n", "staged files\nbegun\nremove sub/a\n",
                             "staged files\nbegun\nremove \n", "staged files\nbegun\nrename a\n",
                             "staged files\nprepared\nreplace ..\n"})
        EXPECT_FALSE(parseJournal(text)) << text;
}

// A link at a target is replaced by the file; what it points to keeps its content.
TEST_F(StagedFilesTest, ALinkAtATargetIsReplacedNotWrittenThrough) {
    writeFile(dir / "precious", "precious");
    fs::create_symlink(dir / "precious", dir / "a");
    StagedFiles staged;
    writeFile(staged.Stage(dir / "a"), "new a");
    staged.Commit();
    EXPECT_EQ(read("precious"), "precious");
    EXPECT_FALSE(fs::is_symlink(dir / "a"));
    EXPECT_EQ(read("a"), "new a");
}

} // namespace
