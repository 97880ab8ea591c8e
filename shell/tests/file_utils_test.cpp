/*
 * Pins down the path, text and file helpers that the shell builds on. The plain tests feed fixed
 * strings and compare exact results, including empty input and repeated separators. The tests on
 * ShellEnvTest work on real files below its scratch root, since they check folder creation, search
 * order, permission bits and time stamps. Paths returned by the helpers mostly use backslashes, so
 * some checks convert them before comparing with host paths.
 */
#include "shell/file_utils.h"

#include "shell_test_env.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

using namespace shellutil;
using shelltest::ShellEnvTest;

TEST(FileUtils, NormalizeDir) {
    // Slashes become backslashes and a run at the end shrinks to one, so "C:/data//" gives
    // "C:\data\". A lone separator gives an empty text rather than a root.
    const std::pair<std::string, std::string> cases[] = {
        {"C:/data//", "C:\\data\\"}, {"\\", ""}, {"", ""}, {"a\\b", "a\\b\\"}, {"/x/y/", "\\x\\y\\"}};
    for (const auto& [in, out] : cases) {
        // NormalizeDir changes its argument in place, so it works on a copy and the input stays
        // available for the message.
        std::string p = in;
        NormalizeDir(p);
        EXPECT_EQ(p, out) << in;
    }
}

TEST(FileUtils, SplitAtSeparatorKeepsEmptyPieces) {
    const struct {
        // There is one more piece than there are separators: "\A\B\" has three and gives four
        // pieces, the first and last empty. An empty text still gives one empty piece.
        std::string text;
        std::vector<std::string> pieces;
    } cases[] = {{"\\A\\B\\", {"", "A", "B", ""}}, {"", {""}}, {"abc", {"abc"}}, {"1,,2", {"1", "", "2"}}};
    for (const auto& c : cases) {
        // The entry already in the list must survive, which shows that the pieces are appended and
        // the list is not cleared.
        std::vector<std::string> out{"kept"};
        SplitAtSeparator(c.text, c.text.find(',') != std::string::npos ? "," : "\\", out);
        std::vector<std::string> expected{"kept"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(out, expected) << c.text;
    }
}

TEST(FileUtils, SplitAndMakePath) {
    const PathParts p = SplitPath("C:\\a\\b\\file.tar.gz");
    EXPECT_EQ(p.drive, "C:");
    EXPECT_EQ(p.dir, "\\a\\b\\");
    // Only the last dot starts the extension, and the folder part keeps its separators at both
    // ends, so joining the four parts restores the input.
    EXPECT_EQ(p.name, "file.tar");
    EXPECT_EQ(p.ext, ".gz");
    EXPECT_EQ(MakePath(p), "C:\\a\\b\\file.tar.gz");
    EXPECT_EQ(SplitPath("name").name, "name");
}

TEST(FileUtils, TextConversions) {
    // The narrow side is Windows-1252 and the wide side UTF-8. A character without a place in
    // Windows-1252, such as the omega below, becomes a question mark.
    EXPECT_EQ(ToWide("\xE4\x80"), "ä€");
    EXPECT_EQ(ToNarrow("ä€Ω"), "\xE4\x80?");
    EXPECT_EQ(ToWide(""), "");
    EXPECT_EQ(IntToWString(-12), "-12");
    EXPECT_EQ(UIntToWString(4294967295u), "4294967295");
    EXPECT_EQ(ToLowerW("/DC:P"), "/dc:p");
    EXPECT_EQ(ToIntLeading("12abc"), 12);
    EXPECT_EQ(ToIntLeading("x"), 0);
    EXPECT_EQ(ToIntLeading(" -3"), -3);
}

TEST_F(ShellEnvTest, ParentFolderOfTheProgram) {
    EXPECT_EQ(platform::resolvePath(GetParentFolder()), (root / "inst").string() + "/");
    // The file system root has no parent, so the result is empty. TearDown removes this override
    // again.
    SetProgramDirOverride("/");
    EXPECT_EQ(GetParentFolder(), "");
}

TEST_F(ShellEnvTest, CreatePathReportsTheRealResult) {
    EXPECT_FALSE(CreatePath(""));
    const std::string deep = (root / "a" / "b" / "c").string();
    EXPECT_TRUE(CreatePath(deep));
    EXPECT_TRUE(fs::is_directory(deep));
    writeFile(root / "file", "x");
    EXPECT_FALSE(CreatePath((root / "file" / "sub").string())) << "a folder below a file cannot exist";
}

TEST_F(ShellEnvTest, FindFilesByPatternAndDepth) {
    for (const char* f : {"src/a.txt", "src/B.TXT", "src/c.dat", "src/sub/d.txt", "src/sub/deeper/e"})
        writeFile(root / f, "x");
    const std::string src = (root / "src").string();
    std::vector<std::string> found{"kept"};
    FindFiles(src, {}, true, true, found);
    EXPECT_EQ(found.size(), 1u) << "no pattern finds nothing and does not descend";

    found.clear();
    FindFiles(src + "/", {"*.txt"}, true, true, found);
    std::vector<std::string> names;
    for (const std::string& f : found)
        names.push_back(f.substr(src.size()));
    // Matching ignores case, but the order is by byte value, so "B.TXT" comes before "a.txt", and
    // a folder's own files come before those of its subfolder. The slash added to the start folder
    // does not lead to a doubled separator.
    EXPECT_EQ(names, (std::vector<std::string>{"\\B.TXT", "\\a.txt", "\\sub\\d.txt"}));

    found.clear();
    FindFiles(src, {"*.*"}, true, true, found);
    EXPECT_EQ(found.size(), 5u) << "*.* also matches names without a dot";
    found.clear();
    FindFiles(src, {"*.*"}, false, false, found);
    // With both flags cleared the result is the direct subfolder alone: no files, and not "deeper"
    // one level further down.
    EXPECT_EQ(found, (std::vector<std::string>{src + "\\sub"}));
}

TEST_F(ShellEnvTest, CopyKeepsModesAndTimes) {
    const fs::path src = root / "tool", dst = root / "copy" / "tool";
    writeFile(src, "#!/bin/sh\n", fs::perms(0750));
    // The first entry is the access time, the second the modification time that the copy has to
    // keep down to the nanosecond.
    const timespec times[2] = {{1000000000, 0}, {1200000000, 123456789}};
    ASSERT_EQ(::utimensat(AT_FDCWD, src.c_str(), times, 0), 0);
    fs::create_directories(dst.parent_path());

    ASSERT_TRUE(CopyFileCompat(src.string(), dst.string(), false));
    const struct stat st = statOf(dst);
    EXPECT_EQ(st.st_mode & 07777, 0750u);
    EXPECT_EQ(st.st_mtim.tv_sec, 1200000000);
    EXPECT_EQ(st.st_mtim.tv_nsec, 123456789);
    EXPECT_EQ(readFile(dst), "#!/bin/sh\n");

    EXPECT_FALSE(CopyFileCompat(src.string(), dst.string(), true)) << "fail if the target exists";
    fs::permissions(dst, fs::perms(0444), fs::perm_options::replace);
    EXPECT_FALSE(CopyFileCompat(src.string(), dst.string(), false)) << "a read-only target is refused";
    EXPECT_FALSE(CopyFileCompat((root / "missing").string(), (root / "x").string(), false));
}
