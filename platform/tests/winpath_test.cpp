#include "platform/winpath.h"

#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>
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
    EXPECT_TRUE(fileNamesEqualNoCase("Größe.TXT", "GRÖßE.txt"));
    EXPECT_FALSE(fileNamesEqualNoCase("a", "ab"));
}

TEST_F(WinPath, ProgramAndUserFolders) {
    const std::string prog = programFolder();
    ASSERT_FALSE(prog.empty());
    EXPECT_EQ(prog.back(), '/');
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
    fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    writeFileReplacing(f, std::string("second\0bytes", 12));
    EXPECT_EQ(readFileBytes(f), std::string("second\0bytes", 12));
    EXPECT_EQ(fs::status(f).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // through a link the target is replaced and the link stays
    fs::create_symlink(f, dir / "link.w2d");
    writeFileReplacing(dir / "link.w2d", "third");
    EXPECT_TRUE(fs::is_symlink(dir / "link.w2d"));
    EXPECT_EQ(readFileBytes(f), "third");

    EXPECT_THROW(writeFileReplacing(dir / "missing" / "x", "y"), FileError);
    EXPECT_THROW(writeFileReplacing(dir, "y"), FileError);
    EXPECT_THROW(readFileBytes(dir / "nothing"), FileError);
    fs::permissions(f, fs::perms::owner_read);
    EXPECT_THROW(writeFileReplacing(f, "fourth"), FileError);
    EXPECT_EQ(readFileBytes(f), "third");
    int others = 0; // no temporary file is left behind
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename() != "user.w2d" && e.path().filename() != "link.w2d") ++others;
    EXPECT_EQ(others, 0);
}
