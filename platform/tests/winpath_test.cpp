/*
 * Checks the path, file and temporary-folder functions of winpath on real files, links, FIFOs and
 * locks. The path tests are tables of input and expected text; the save and folder tests build a
 * state on disk, call the function and look at what is left. A killed program is played by a lock
 * file or temporary file that nobody holds, a running one by a file on which the test itself holds
 * flock. That works inside one process because flock belongs to the open file description, so a
 * second open of the same file conflicts with the first.
 */
#include "platform/winpath.h"

#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
namespace fs = std::filesystem;

namespace {
class WinPath : public ScratchFolderTest {
protected:
    void touch(const fs::path& p) { writeFile(p, "x"); }
};
} // namespace

TEST_F(WinPath, ExistingComponentsAreFoundWithoutCase) {
    touch(dir / "Vorlagen" / "WordExport.doc");
    touch(dir / "data" / "Iso.dxf");
    // Two entries differing only in case need a case-sensitive file system under `dir`. In byte
    // order 'B' (0x42) sorts before 'b' (0x62), which is why "b.txt" below resolves to "B.txt".
    touch(dir / "twice" / "B.txt");
    touch(dir / "twice" / "b.TXT");
    const std::string d = dir.string();
    struct Case {
        std::string in, out;
    } cases[] = {
        {d + "\\Vorlagen\\WordExport.doc", d + "/Vorlagen/WordExport.doc"},
        {d + "\\VORLAGEN\\wordexport.DOC", d + "/Vorlagen/WordExport.doc"},
        {d + "/data/iso.dxf", d + "/data/Iso.dxf"},
        {d + "\\DATA\\neu\\Iso.dxf", d + "/data/neu/Iso.dxf"},   // the missing rest keeps its spelling
        {d + "\\data\\.\\ISO.DXF", d + "/data/./Iso.dxf"},
        {d + "\\data\\..\\Data\\iso.dxf", d + "/data/../data/Iso.dxf"},
        {d + "/twice/b.txt", d + "/twice/B.txt"},                // several variants, none exact: the first by name
        {d + "/twice/b.TXT", d + "/twice/b.TXT"},                // exact wins
        {d + "//data//iso.dxf", d + "/data/Iso.dxf"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(resolvePath(c.in), c.out) << c.in;
}

TEST_F(WinPath, NamesAndSeparators) {
    EXPECT_EQ(toNativeSeparators("data\\Iso.dxf"), "data/Iso.dxf");
    EXPECT_TRUE(isBareFileName("option.ini"));
    EXPECT_FALSE(isBareFileName(".\\option.ini"));
    EXPECT_FALSE(isBareFileName("a/b"));
    EXPECT_FALSE(isBareFileName(""));
    // In UTF-8 the two forms of ö differ in their second byte, so folding ASCII letters alone
    // would fail here.
    EXPECT_TRUE(fileNamesEqualNoCase("Größe.TXT", "GRÖßE.txt"));
    EXPECT_FALSE(fileNamesEqualNoCase("a", "ab"));
}

// Pure text work: none of these paths has to exist, and unlike resolvePath the "." and ".."
// components disappear. In "/opt/a/../suite//Init.f2d" the "a" goes together with the "..", and
// the doubled slash becomes one.
TEST_F(WinPath, NormalisedPathHasNoDotComponents) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"/opt/suite/./Init.f2d", "/opt/suite/Init.f2d"},
        {"/opt/suite/./", "/opt/suite/"},
        {"/opt/a/../suite//Init.f2d", "/opt/suite/Init.f2d"},
        {"\\opt\\suite\\.\\Katalog\\x.f2d", "/opt/suite/Katalog/x.f2d"},
        {"./x.f2d", "x.f2d"},
        {"/opt/suite/Init.f2d", "/opt/suite/Init.f2d"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(normalisedPath(c.in), c.out) << c.in;
}

TEST_F(WinPath, ProgramAndUserFolders) {
    const std::string prog = programFolder();
    // Fatal on purpose, since back() on an empty string is undefined.
    ASSERT_FALSE(prog.empty());
    EXPECT_EQ(prog.back(), '/');
    // Requires the test binary to be called platform_tests; finding it shows that the folder is
    // that of the executable and not the current one.
    EXPECT_TRUE(fs::exists(prog + "platform_tests"));
    const std::string tmp = processTempFolder();
    EXPECT_EQ(tmp, processTempFolder());
    struct stat st {};
    ASSERT_EQ(::stat(tmp.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_NE(userConfigFolder().find("tarnix"), std::string::npos);
}

TEST_F(WinPath, ReplacingWritesWholeFilesAndKeepsModes) {
    const fs::path f = dir / "user.w2d";
    writeFileReplacing(f, "first");
    EXPECT_EQ(readFileBytes(f), "first");
    // Mode 0640 differs from the 0644 a new file gets under umask 022, so the check after the next
    // save can tell a kept mode from a default one. The owner's write bit has to stay, or that
    // save would be refused.
    fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The explicit length, 6 + 1 + 5 = 12, carries the text past the embedded zero byte, where a
    // plain C string would end.
    writeFileReplacing(f, std::string("second\0bytes", 12));
    EXPECT_EQ(readFileBytes(f), std::string("second\0bytes", 12));
    EXPECT_EQ(fs::status(f).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // through a link the target is replaced and the link stays
    fs::create_symlink(f, dir / "link.w2d");
    writeFileReplacing(dir / "link.w2d", "third");
    EXPECT_TRUE(fs::is_symlink(dir / "link.w2d"));
    EXPECT_EQ(readFileBytes(f), "third");

    // Here creating the temporary file fails because its folder does not exist; in the next line
    // the target is refused as a folder before a temporary file is made.
    EXPECT_THROW(writeFileReplacing(dir / "missing" / "x", "y"), FileError);
    EXPECT_THROW(writeFileReplacing(dir, "y"), FileError);
    EXPECT_THROW(readFileBytes(dir / "nothing"), FileError);
    // Without a write bit the save is refused even for root, so this holds whoever runs the tests.
    fs::permissions(f, fs::perms::owner_read);
    EXPECT_THROW(writeFileReplacing(f, "fourth"), FileError);
    EXPECT_EQ(readFileBytes(f), "third");
    // Counted after the refused saves too, so failures must clean up as well as successes.
    int others = 0; // no temporary file is left behind
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename() != "user.w2d" && e.path().filename() != "link.w2d") ++others;
    EXPECT_EQ(others, 0);
}

TEST_F(WinPath, ReadingRefusesWhatIsNoRegularFile) {
    const fs::path fifo = dir / "fifo.ini";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // With 100 bytes, a limit of 99 is one too small and the limit of 100 at the end is just
    // enough: the limit itself is still allowed.
    writeFile(dir / "big.f2d", std::string(100, 'x'));
    struct Case {
        fs::path file;
        std::uint64_t limit;
        const char* reason;
    } cases[] = {
        {dir, kNoFileSizeLimit, "is a folder"},             // no ios_base::failure from the stream
        {fifo, kNoFileSizeLimit, "not a regular file"},     // no wait for a writer
        {"/dev/zero", kNoFileSizeLimit, "not a regular file"}, // no endless read
        {dir / "big.f2d", 99, "too large"},
    };
    for (const Case& c : cases) {
        try {
            readFileBytes(c.file, c.limit);
            // Not fatal, so the remaining rows still run when one file is read by mistake.
            ADD_FAILURE() << c.file << " was read";
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(readFileBytes(dir / "big.f2d", 100).size(), 100u);
}

TEST_F(WinPath, ReplacingRemovesTemporaryFilesOfKilledSaves) {
    const fs::path f = dir / "option.ini";
    // The cleaner wants exactly six letters or digits after ".option.ini."; "k1ll3d" and "live01"
    // fit, while "short" has only five.
    writeFile(dir / ".option.ini.k1ll3d", "cut");    // a killed save
    writeFile(dir / ".option.ini.live01", "half");   // a save still running
    writeFile(dir / ".option.ini.short", "other");   // not one of ours
    writeFile(dir / ".other.ini.k1ll3d", "other file's");
    const int live = ::open((dir / ".option.ini.live01").c_str(), O_RDONLY);
    ASSERT_GE(live, 0);
    // Must be held across the save below; closing the descriptor earlier would drop the lock and
    // make this file look abandoned.
    ASSERT_EQ(::flock(live, LOCK_EX), 0);
    writeFileReplacing(f, "new");
    ::close(live);
    EXPECT_EQ(readFileBytes(f), "new");
    EXPECT_FALSE(fs::exists(dir / ".option.ini.k1ll3d"));
    EXPECT_TRUE(fs::exists(dir / ".option.ini.live01"));
    EXPECT_TRUE(fs::exists(dir / ".option.ini.short"));
    EXPECT_TRUE(fs::exists(dir / ".other.ini.k1ll3d"));
}

// The private folders of programs that were killed go at the next start; those of running
// programs, other names, links and folders without an owner file stay.
TEST_F(WinPath, TemporaryFoldersOfKilledProgramsAreRemoved) {
    const auto folder = [&](const char* name, bool owner) {
        // A file inside makes each folder non-empty, so removing one has to be recursive.
        writeFile(dir / name / "tmp.w2d", "work");
        if (owner) writeFile(dir / name / kTempFolderOwnerFile, "");
    };
    folder("tarnix-k1ll3d", true);  // its program was killed
    folder("tarnix-live01", true);  // its program runs
    folder("tarnix-0ld000", false); // of an older program: nobody can tell
    // Eight characters after the prefix instead of six, so the name does not match although the
    // owner file is there and unlocked.
    folder("tarnix-toolong1", true);
    folder("other-k1ll3d", true);
    folder("target", true);
    // The link's name matches and its target has an unlocked owner file, so a cleaner that
    // followed links would delete the target's content.
    fs::create_directory_symlink(dir / "target", dir / "tarnix-l1nk00");
    const int live = ::open((dir / "tarnix-live01" / kTempFolderOwnerFile).c_str(), O_RDONLY);
    ASSERT_GE(live, 0);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);
    removeStaleTempFolders(dir.string());
    ::close(live);
    for (const char* kept :
         {"tarnix-live01", "tarnix-0ld000", "tarnix-toolong1", "other-k1ll3d", "target/tmp.w2d"})
        EXPECT_TRUE(fs::exists(dir / kept)) << kept;
    EXPECT_TRUE(fs::is_symlink(dir / "tarnix-l1nk00"));
    EXPECT_FALSE(fs::exists(dir / "tarnix-k1ll3d"));

    // this process's own folder is held while it runs
    const int own = ::open((processTempFolder() + kTempFolderOwnerFile).c_str(), O_RDONLY);
    ASSERT_GE(own, 0);
    // LOCK_NB makes the attempt fail at once; without it the test would wait for ever on a lock
    // its own process holds through another descriptor.
    EXPECT_NE(::flock(own, LOCK_EX | LOCK_NB), 0);
    ::close(own);
}

// A work folder's file replaces a link in its place instead of writing through it.
TEST_F(WinPath, ReplacingALinkOrItsTarget) {
    writeFile(dir / "target", "old");
    fs::create_symlink(dir / "target", dir / "link");
    writeFileReplacing(dir / "link", "through");
    EXPECT_EQ(readFileBytes(dir / "target"), "through");
    // The link is not resolved this time, so the rename lands on the link's own name and the
    // target keeps "through".
    writeFileReplacing(dir / "link", "replaced", false);
    EXPECT_EQ(readFileBytes(dir / "target"), "through");
    EXPECT_FALSE(fs::is_symlink(dir / "link"));
    EXPECT_EQ(readFileBytes(dir / "link"), "replaced");
}
