/*
 * Checks CTxtFile by writing small files into the temporary folder and comparing their exact
 * bytes. One test runs a table of line writers, one tries a second writer and a missing folder,
 * and one leaves the closing to the destructor. Files are read back in binary, so CR LF pairs and
 * Windows-1252 bytes are compared as they lie on disk.
 */
#include "thermal/files/txtfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string tempPath(const char* name)
{
    // The process id keeps test runs that go on at the same time from sharing, and locking, each
    // other's files.
    return (std::filesystem::temp_directory_path() /
            (std::string("txtfile_") + std::to_string(::getpid()) + "_" + name))
        .string();
}

} // namespace

TEST(TxtFile, LineWritersGiveTheirExactBytes)
{
    // The rounding cases depend on the float: -1.2345f lies slightly beyond -1.2345 and prints
    // -1.235, while 2.0005f lies slightly below 2.0005 and prints 2.000.
    struct Case {
        const char* name;
        void (*write)(CTxtFile&);
        std::string bytes;
    } cases[] = {
        {"empty", [](CTxtFile& f) { f.WriteLine(""); }, "\r\n"},
        {"umlaut", [](CTxtFile& f) { f.WriteLine("Wärme"); }, "W\xE4rme\r\n"},
        {"crlf inside", [](CTxtFile& f) { f.WriteLine("a\r\nb"); }, "a\r\nb\r\n"},
        {"value zero", [](CTxtFile& f) { f.WriteValueLine("", 0.0f, ""); }, ": 0.000\r\n"},
        {"negative", [](CTxtFile& f) { f.WriteValueLine("U", -1.2345f, " W/m"); }, "U: -1.235 W/m\r\n"},
        {"tenth", [](CTxtFile& f) { f.WriteValueLine("x", 0.1f, ""); }, "x: 0.100\r\n"},
        {"below tie", [](CTxtFile& f) { f.WriteValueLine("x", 2.0005f, ""); }, "x: 2.000\r\n"},
        {"separator", [](CTxtFile& f) { f.WriteSeparatorLine(); }, std::string(41, '-') + "\r\n"},
    };
    for (const auto& c : cases) {
        std::string path = tempPath(c.name);
        CTxtFile f;
        ASSERT_TRUE(f.Open(path, CTxtFile::modeCreate | CTxtFile::modeWrite)) << c.name;
        c.write(f);
        f.Close();
        EXPECT_EQ(readAll(path), c.bytes) << c.name;
        std::filesystem::remove(path);
    }
}

TEST(TxtFile, OpenTruncatesAndRefusesASecondWriter)
{
    std::string path = tempPath("trunc");
    {
        std::ofstream(path) << "old contents that must go";
    }
    CTxtFile a;
    ASSERT_TRUE(a.Open(path, CTxtFile::modeCreate | CTxtFile::modeWrite));
    CTxtFile b;
    int err = 0;
    // The lock belongs to the open file, not to the process, so a second handle is refused even
    // inside this one program.
    EXPECT_FALSE(b.Open(path, CTxtFile::modeCreate | CTxtFile::modeWrite, &err));
    EXPECT_NE(err, 0);
    a.WriteLine("neu");
    a.Close();
    EXPECT_EQ(readAll(path), "neu\r\n");
    std::filesystem::remove(path);

    CTxtFile c;
    // modeCreate makes a file but no folders; c stays closed, and the write on it throws.
    EXPECT_FALSE(c.Open("/nonexistent-folder/x.txt", CTxtFile::modeCreate | CTxtFile::modeWrite));
    EXPECT_THROW(c.WriteLine("x"), CTxtFileException);
}

TEST(TxtFile, DestructorClosesAndKeepsWhatWasWritten)
{
    std::string path = tempPath("dtor");
    {
        CTxtFile f;
        ASSERT_TRUE(f.Open(path, CTxtFile::modeCreate | CTxtFile::modeWrite));
        f.WriteLine("eins");
    }
    EXPECT_EQ(readAll(path), "eins\r\n");
    CTxtFile again; // the lock went with the handle
    EXPECT_TRUE(again.Open(path, CTxtFile::modeCreate | CTxtFile::modeWrite));
    std::filesystem::remove(path);
}
