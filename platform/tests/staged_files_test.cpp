// A staged set of files takes its places all together or not at all, and never writes through a
// link at a target.
#include "platform/staged_files.h"

#include "scratch_folder.h"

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
};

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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        writeFile(dir / "a", "old a");
        writeFile(dir / "c", "old c");
        c.plant(dir / "b");
        StagedFiles staged;
        stageAll(staged);
        EXPECT_THROW(staged.Commit(), FileError);
        EXPECT_EQ(read("a"), "old a");
        EXPECT_EQ(read("c"), "old c");
    }
}

// A replace that fails after the first succeeded puts the earlier content back.
TEST_F(StagedFilesTest, AFailedReplacePutsBackWhatWasReplaced) {
    writeFile(dir / "a", "old a");
    fs::create_symlink("a", dir / "link");
    StagedFiles staged;
    writeFile(staged.Stage(dir / "a"), "new a");
    writeFile(staged.Stage(dir / "new"), "new");
    writeFile(staged.Stage(dir / "link"), "new link");
    // a name the file system takes, but not the temporary name beside it that a replace needs
    const std::string tooLong(250, 'x');
    writeFile(staged.Stage(dir / tooLong), "never");
    EXPECT_THROW(staged.Commit(), FileError);
    EXPECT_EQ(read("a"), "old a");
    EXPECT_FALSE(fs::exists(dir / "new"));
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
    EXPECT_EQ(fs::read_symlink(dir / "link"), "a");
    EXPECT_FALSE(fs::exists(dir / tooLong));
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
