/*
 * Checks the ini file functions against the Windows profile calls: lookup, cutting at the buffer
 * size, integers, lists, writing in place, deletion and the encoding on disk. The tests put exact
 * bytes into a scratch file, call by file name and compare the answer or the bytes left behind.
 * Calls read the file anew unless a ProfileReadBatch is alive, which keeps the content until a
 * write of the same process. ProfileFileWriter instead gathers entries in memory and replaces the
 * whole file in one commit.
 */
#include "platform/profile.h"

#include "platform/codepage.h"
#include "platform/numbers.h"
#include "platform/winpath.h"

#include "child_processes.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Holds the path of test.ini in the scratch folder; the file does not exist until a test writes
// it.
class Profile : public ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        file = (dir / "test.ini").string();
    }
    void TearDown() override {
        // The folder for bare file names is state of the whole process and would otherwise reach
        // later tests.
        setProfileWindowsFolder("");
        ScratchFolderTest::TearDown();
    }
    void put(const std::string& bytes) { put(file, bytes); }
    static void put(const std::string& path, const std::string& bytes) { writeFile(path, bytes); }
    std::string get() const { return readFileBytes(file); }

    std::string file;
};

// The odd lines are rows of the next test: blanks around names, paired and open quotes, an empty
// value, a nameless key, a line without '=' and a section without a name.
const char* kSample = "; comment before\r\n"
                      "[Optionen]\r\n"
                      "FeuchteRechnen = 1 \r\n"
                      "  RechnenAlt=0\r\n"
                      "Quoted=\"  two words  \"\r\n"
                      "Half=\"open\r\n"
                      "Empty=\r\n"
                      "=nameless\r\n"
                      "no equals sign\r\n"
                      "; a comment\r\n"
                      "\r\n"
                      "[ Raster ]\r\n"
                      "m_raster=50\r\n"
                      "[]\r\n"
                      "x=in empty section\r\n";

} // namespace

// Names match without regard to case or outer blanks. A pair of quotes is removed and protects the
// blanks inside it, while a lone quote stays. A key with nothing after '=' gives empty text, not
// the default; a line without '=' is no key at all. The default loses its trailing blanks only: "
// def  " gives "  def".
TEST_F(Profile, ReadsValuesTheWindowsWay) {
    put(kSample);
    struct Case {
        // Empty text and nullopt differ: an empty key finds "=nameless" and an empty section finds
        // "[]", while a nullopt default stands for empty text.
        OptText section, key, def;
        std::string expect;
    } cases[] = {
        {"Optionen", "FeuchteRechnen", "d", "1"},
        {"OPTIONEN", "feuchterechnen", "d", "1"},
        {" Optionen ", " RechnenAlt ", "d", "0"},
        {"Optionen", "Quoted", "d", "  two words  "},
        {"Optionen", "Half", "d", "\"open"},
        {"Optionen", "Empty", "d", ""},
        {"Optionen", "", "d", "nameless"},
        {"Optionen", "no equals sign", "d", "d"},
        {"Optionen", "Missing", "  def  ", "  def"},
        {"Optionen", "Missing", std::nullopt, ""},
        {"Raster", "m_raster", "d", "50"},
        {"raster", "M_RASTER", "d", "50"},
        {"", "x", "d", "in empty section"},
        {"Nowhere", "x", "fallback", "fallback"},
    };
    // The failure message dereferences the section, so each row needs one.
    for (const auto& c : cases)
        EXPECT_EQ(getPrivateProfileString(c.section, c.key, c.def, 300, file).data, c.expect)
            << *c.section << "/" << c.key.value_or("(null)");
    EXPECT_EQ(readProfileString("Optionen", "Missing", "x", (dir / "nofile.ini").string()), "x");
}

TEST_F(Profile, LineEndsReadAlike) {
    for (const char* eol : {"\r\n", "\n", "\r"}) {
        // The last line has no line end and must still be read.
        put(std::string("[a]") + eol + "k=v" + eol + "[b]" + eol + "k=w");
        EXPECT_EQ(readProfileString("a", "k", "", file), "v") << int(eol[0]);
        EXPECT_EQ(readProfileString("b", "k", "", file), "w");
    }
}

// The size includes the closing NUL, the length does not: size 4 gives "abc" with length 3, and 7
// is the first size that holds all six letters.
TEST_F(Profile, ValueIsCutAtTheBufferSize) {
    put("[s]\r\nk=abcdef\r\nu=\xE4\xF6\xFC\r\n");
    struct Case {
        std::uint32_t size;
        std::string data;
        std::uint32_t length;
    } cases[] = {{0, "", 0}, {1, "", 0}, {4, "abc", 3}, {6, "abcde", 5}, {7, "abcdef", 6}, {100, "abcdef", 6}};
    for (const auto& c : cases) {
        const ProfileBuffer b = getPrivateProfileString("s", "k", "", c.size, file);
        EXPECT_EQ(b.data, c.data) << c.size;
        EXPECT_EQ(b.length, c.length) << c.size;
    }
    // sizes count characters of the file's code page, not UTF-8 bytes
    EXPECT_EQ(getPrivateProfileString("s", "u", "", 3, file).data, "äö");
    // The default is cut by the same rule as a value.
    EXPECT_EQ(getPrivateProfileString("s", "missing", "default", 4, file).data, "def");
}

TEST_F(Profile, ListsAreNulSeparatedAndCutLikeWindows) {
    put("[one]\r\na=1\r\nbb = 2\r\nplain line\r\n\r\n[two]\r\n[three]\r\n");
    EXPECT_EQ(profileSectionNames(file), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(profileKeyNames("ONE", file), (std::vector<std::string>{"a", "bb"}));
    // A line without '=' is listed here, though not among the keys; blanks around '=' are dropped.
    EXPECT_EQ(profileSectionLines("one", file), (std::vector<std::string>{"a=1", "bb=2", "plain line"}));

    // "one\0two\0three\0" is 14 characters; it needs 15 for the closing NUL and one more to fit
    struct Case {
        std::uint32_t size;
        std::string data;
        std::uint32_t length;
    } cases[] = {
        {100, std::string("one\0two\0three\0", 14), 14},
        {16, std::string("one\0two\0three\0", 14), 14},
        {15, std::string("one\0two\0three", 13), 13}, // exact fit counts as too small
        {10, std::string("one\0two\0", 8), 8},
        {6, std::string("one\0", 4), 4},
        {5, "one", 3},
        {4, "on", 2},
        {2, "", 0},
        {1, "", 0},
        {0, "", 0},
    };
    // A list ends with two NULs, so one that does not fit is cut to size - 2 characters: size 10
    // leaves 8, "one", NUL, "two", NUL. All 14 characters need size 16.
    for (const auto& c : cases) {
        const ProfileBuffer b = getPrivateProfileSectionNames(c.size, file);
        EXPECT_EQ(b.data, c.data) << c.size;
        EXPECT_EQ(b.length, c.length) << c.size;
        // Without a section the call lists the section names and ignores the key.
        EXPECT_EQ(getPrivateProfileString(std::nullopt, "ignored", "def", c.size, file).data, c.data);
    }
    // items() also returns a last name whose own NUL was cut off.
    EXPECT_EQ(getPrivateProfileSectionNames(15, file).items(), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(getPrivateProfileSectionNames(4, file).items(), (std::vector<std::string>{"on"}));

    EXPECT_EQ(getPrivateProfileString("one", std::nullopt, "def", 100, file).data, std::string("a\0bb\0", 5));
    // The section exists but has no keys, and an empty list gives the default.
    EXPECT_EQ(getPrivateProfileString("two", std::nullopt, "def", 100, file).data, "def");
    EXPECT_EQ(getPrivateProfileSection("one", 100, file).data, std::string("a=1\0bb=2\0plain line\0", 20));
    // Cut to 8 - 2 = 6 characters, as the section names are.
    EXPECT_EQ(getPrivateProfileSection("one", 8, file).length, 6u);
    EXPECT_EQ(getPrivateProfileSection("missing", 100, file).length, 0u);
}

// Digits count up to the first other character: "42A" is 42, and "A42" or "-" is 0. Only a missing
// key or an empty value gives the default 99. Too large numbers wrap at 32 bits: 4294967297
// becomes 1 and 4294967295 becomes -1.
TEST_F(Profile, IntegersParseLikeWindows) {
    put("[n]\r\na=42\r\nb=42A\r\nc=A42\r\nd=  -17\r\ne=+5\r\nf=4294967297\r\ng=\r\nh=\"12\"\r\ni=-\r\n"
        "j=4294967295\r\n");
    struct Case {
        const char* key;
        std::int32_t expect;
    } cases[] = {{"a", 42}, {"b", 42}, {"c", 0}, {"d", -17}, {"e", 5}, {"f", 1},
                 {"g", 99}, {"h", 12}, {"i", 0}, {"j", -1}, {"missing", 99}};
    for (const auto& c : cases) EXPECT_EQ(getPrivateProfileInt("n", c.key, 99, file), c.expect) << c.key;
}

TEST_F(Profile, WritingKeepsTheFileAndReplacesInPlace) {
    put("junk before\n[A]\n; keep me\nfirst=1\nForeign = x\n\n[B]\nb=2\n");
    ASSERT_TRUE(writePrivateProfileString("a", "FIRST", "one", file));
    ASSERT_TRUE(writePrivateProfileString("A", "added", "new", file));
    ASSERT_TRUE(writePrivateProfileString("C", "c", "3", file));
    // The key keeps the spelling it has in the file, and other lines keep their blanks. A new key
    // goes after the last line of its section that is not blank, ahead of the empty line. Line
    // ends become CR LF from the first section on; the text before it keeps its LF.
    EXPECT_EQ(get(), "junk before\n[A]\r\n; keep me\r\nfirst=one\r\nForeign = x\r\nadded=new\r\n\r\n"
                     "[B]\r\nb=2\r\n[C]\r\nc=3\r\n");
    EXPECT_EQ(readProfileString("A", "first", "", file), "one");
}

TEST_F(Profile, WritingTheSameValueLeavesTheFileAlone) {
    put("[s]\r\nk=v\r\n");
    // The inode number tells whether a new file has taken the place of the old one.
    struct stat before {}, after {};
    ::stat(file.c_str(), &before);
    ASSERT_TRUE(writePrivateProfileString("S", "K", "v", file));
    ::stat(file.c_str(), &after);
    EXPECT_EQ(before.st_ino, after.st_ino); // not replaced
    put("[s]\nk=v\n");                      // the same value, but the file gets CR LF
    ASSERT_TRUE(writePrivateProfileString("s", "k", "v", file));
    EXPECT_EQ(get(), "[s]\r\nk=v\r\n");
}

// A whole file at once: laid out as key-by-key writes on a new file would lay it out, written
// only when it changes, and a failed write leaves the old file.
TEST_F(Profile, AWholeFileIsWrittenAtOnceAndOnlyWhenItChanges) {
    // Sections stand in the order of their first mention, and a later key joins its section even
    // when another was begun in between. " layers " and "0 " match LAYERS and 0, whose first
    // spelling stays.
    const auto compose = [&](const char* value) {
        ProfileFileWriter w(file);
        w.put("LAYERS", "0", "Wand");
        w.put("COLORS", "0", "1");
        w.put(" layers ", "1", "Größe");
        w.put("Layers", "0 ", value); // the key again: its value in place
        return w.commit();
    };
    ASSERT_TRUE(compose("Wand"));
    EXPECT_EQ(get(), "[LAYERS]\r\n0=Wand\r\n1=Gr\xF6\xDF"
                     "e\r\n[COLORS]\r\n0=1\r\n");
    struct stat before {
    }, after{};
    ::stat(file.c_str(), &before);
    ASSERT_TRUE(compose("Wand"));
    ::stat(file.c_str(), &after);
    EXPECT_EQ(before.st_ino, after.st_ino) << "unchanged content is not written again";
    ASSERT_TRUE(compose("Beton"));
    EXPECT_EQ(get(), "[LAYERS]\r\n0=Beton\r\n1=Gr\xF6\xDF"
                     "e\r\n[COLORS]\r\n0=1\r\n");
    // A writer without entries commits an empty file: what was on disk before is not merged in.
    EXPECT_TRUE(ProfileFileWriter(file).commit());
    EXPECT_EQ(get(), "");
    fs::remove(file);
    // A file cannot take the place of a directory, so this makes the commit fail for root as well.
    fs::create_directory(file); // what cannot be replaced stays as it is
    EXPECT_FALSE(compose("x"));
    EXPECT_TRUE(fs::is_directory(file));
    fs::remove(file);
}

TEST_F(Profile, WritingCreatesFileAndSection) {
    ASSERT_TRUE(writePrivateProfileString("Settings", "TBStandard", "1", file));
    EXPECT_EQ(get(), "[Settings]\r\nTBStandard=1\r\n");
    ASSERT_TRUE(writePrivateProfileString("DIR", "Last", "C:\\x", file));
    // a new section follows the last line at once, as Windows writes it
    EXPECT_EQ(get(), "[Settings]\r\nTBStandard=1\r\n[DIR]\r\nLast=C:\\x\r\n");

    // The last line gets its missing line end first, or the new header would run on from it.
    put("no sections here");
    ASSERT_TRUE(writePrivateProfileString("s", "k", "v", file));
    EXPECT_EQ(get(), "no sections here\r\n[s]\r\nk=v\r\n");
    // Blank lines at the end stay ahead of a new section, whereas a new key would go before them.
    put("[a]\r\nb=2\r\n\r\n");
    ASSERT_TRUE(writePrivateProfileString("New", "c", "3", file));
    EXPECT_EQ(get(), "[a]\r\nb=2\r\n\r\n[New]\r\nc=3\r\n");
}

TEST_F(Profile, DeletingKeysAndSections) {
    put("[a]\r\nk=1\r\n[b]\r\nk=2\r\nl=3\r\n\r\n[c]\r\nm=4\r\n");
    // A nullopt value deletes the key; a nullopt key, as below, deletes the section.
    ASSERT_TRUE(writePrivateProfileString("a", "K", std::nullopt, file));
    EXPECT_EQ(get(), "[a]\r\n[b]\r\nk=2\r\nl=3\r\n\r\n[c]\r\nm=4\r\n"); // header stays
    ASSERT_TRUE(writePrivateProfileString("B", std::nullopt, std::nullopt, file));
    // The blank line that ended [b] goes with it.
    EXPECT_EQ(get(), "[a]\r\n[c]\r\nm=4\r\n");
    // Deleting what is not there counts as success.
    ASSERT_TRUE(writePrivateProfileString("nope", "k", std::nullopt, file));
    ASSERT_TRUE(writePrivateProfileString("nope", std::nullopt, std::nullopt, file));
    EXPECT_EQ(get(), "[a]\r\n[c]\r\nm=4\r\n");

    const std::string missing = (dir / "missing.ini").string();
    // Even a deletion creates a missing file, with no bytes in it.
    ASSERT_TRUE(writePrivateProfileString("x", "y", std::nullopt, missing));
    EXPECT_TRUE(fs::exists(missing));
    EXPECT_EQ(fs::file_size(missing), 0u);
}

TEST_F(Profile, FailuresChangeNothing) {
    // Without a section the call fails before it creates the file.
    EXPECT_FALSE(writePrivateProfileString(std::nullopt, "k", "v", file));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(writePrivateProfileString("s", "k", "v", ""));
    // Missing parent folders are not created for a full path.
    EXPECT_FALSE(writePrivateProfileString("s", "k", "v", (dir / "no/such/folder/x.ini").string()));
    put("[s]\r\nk=old\r\n");
    // A read-only file must be refused although its folder would let it be replaced.
    fs::permissions(file, fs::perms::owner_read);
    EXPECT_FALSE(writePrivateProfileString("s", "k", "new", file));
    fs::permissions(file, fs::perms::owner_all);
    EXPECT_EQ(get(), "[s]\r\nk=old\r\n");
    if (::geteuid() != 0) { // root writes into any folder
        const fs::path ro = dir / "ro";
        fs::create_directories(ro);
        fs::permissions(ro, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(writePrivateProfileString("s", "k", "v", (ro / "x.ini").string()));
        // Without this the scratch folder might not be removable.
        fs::permissions(ro, fs::perms::owner_all);
    }
}

// Each write reads the whole file, changes one line and puts the whole back. If two processes did
// that at once, the later would undo the earlier one's key. Four children with 20 keys each must
// therefore leave 80.
TEST_F(Profile, WritersInSeparateProcessesLoseNothing) {
    constexpr int kChildren = 4, kKeys = 20;
    for (const bool existing : {true, false}) { // a file that is not there yet has nothing to lock
        fs::remove(file);
        if (existing) put("[s]\r\n");
        EXPECT_TRUE(runInChildProcesses(kChildren, [&](int c) {
            bool ok = true;
            // The call stands before "&& ok", so that a failed write does not stop the remaining
            // ones.
            for (int k = 0; k < kKeys; ++k)
                ok = writePrivateProfileString("s", formatC("k%d_%d", c, k), "v", file) && ok;
            return ok;
        }));
        EXPECT_EQ(profileKeyNames("s", file).size(), static_cast<std::size_t>(kChildren * kKeys)) << existing;
    }
}

TEST_F(Profile, ALineOfNulBytesIsNoEntry) {
    // The length is given because a plain literal would end at its first NUL. The 25 bytes stop
    // right after "plain", without its line end.
    put(std::string("[s]\r\na=1\r\n\0\0\0\r\n \0 \r\nplain\r\n", 25));
    // Lines made only of NULs and blanks are left out: 4 characters for "a=1" and 6 for "plain",
    // NULs included.
    EXPECT_EQ(getPrivateProfileSection("s", 100, file).data, std::string("a=1\0plain\0", 10));
}

TEST_F(Profile, Utf16FilesAreReadAndWrittenAsUtf16) {
    const std::string bom = "\xFF\xFE";
    // The two bytes FF FE in front mark the file as UTF-16, low byte first.
    put(bom + utf8ToUtf16leBytes("[Optionen]\r\nFeuchteRechnen=1\r\nName=Wärme λ\r\n[Größe]\r\nx=2\r\n"));
    EXPECT_EQ(readProfileString("optionen", "feuchterechnen", "", file), "1");
    EXPECT_EQ(readProfileString("Optionen", "Name", "", file), "Wärme λ");
    EXPECT_EQ(getPrivateProfileString("Optionen", "Name", "", 4, file).data, "Wär"); // characters, not bytes
    // Letters are compared one by one, so SS does not match ß.
    EXPECT_EQ(getPrivateProfileInt("GRÖSSE", "x", 0, file), 0);
    EXPECT_EQ(getPrivateProfileInt("GRÖßE", "x", 0, file), 2);
    EXPECT_EQ(profileSectionNames(file), (std::vector<std::string>{"Optionen", "Größe"}));
    ASSERT_TRUE(writePrivateProfileString("Optionen", "RechnenAlt", "0", file));
    // This character has no place in Windows-1252, so it survives only if the file stays UTF-16.
    ASSERT_TRUE(writePrivateProfileString("Optionen", "Name", "∞", file));
    const std::string bytes = get();
    ASSERT_TRUE(bytes.starts_with(bom));
    EXPECT_EQ(utf16leBytesToUtf8(bytes.substr(2)),
              "[Optionen]\r\nFeuchteRechnen=1\r\nName=∞\r\nRechnenAlt=0\r\n[Größe]\r\nx=2\r\n");
}

TEST_F(Profile, ABatchReadsEachFileOnce) {
    put("[s]\r\nk=1\r\n");
    {
        ProfileReadBatch batch;
        EXPECT_EQ(getPrivateProfileInt("s", "k", 0, file), 1);
        put("[s]\r\nk=2\r\n"); // not seen inside the batch: it was read once
        EXPECT_EQ(getPrivateProfileInt("s", "k", 0, file), 1);
        // The write starts from the file on disk, not from the batch's copy, or the 2 put there
        // meanwhile would be lost.
        ASSERT_TRUE(writePrivateProfileString("s", "j", "3", file)); // a write of our own is seen
        EXPECT_EQ(getPrivateProfileInt("s", "k", 0, file), 2);
        EXPECT_EQ(getPrivateProfileInt("s", "j", 0, file), 3);
    }
    put("[s]\r\nk=4\r\n");
    EXPECT_EQ(getPrivateProfileInt("s", "k", 0, file), 4);
}

// Inside a batch keys are found through an index: it answers as the walk through the lines does
// (first section and first key of equal names, case folded, blanks, lines without '=').
TEST_F(Profile, ABatchAnswersAsSingleCalls) {
    put(utf8ToCp1252("[Größe]\r\nA=1\r\n a =2\r\nnoequals\r\n[größe]\r\nB=3\r\n[ÄRGER]\r\nK=\"q\"\r\nk=4\r\n"
                     "[leer]\r\n"));
    const std::pair<const char*, const char*> lookups[] = {
        {"GRÖßE", "a"}, {"größe", "A"}, {"Größe", "b"},  {"Größe", "noequals"}, {"ärger", "k"},
        {"leer", "x"},   {"fehlt", "a"}, {" Größe ", " a "},
    };
    std::vector<std::string> single;
    // Read before the batch begins, so that these answers come from single calls to compare with.
    for (const auto& [sec, key] : lookups) single.push_back(readProfileString(sec, key, "-", file));
    const ProfileReadBatch batch;
    for (std::size_t i = 0; i < std::size(lookups); ++i)
        EXPECT_EQ(readProfileString(lookups[i].first, lookups[i].second, "-", file), single[i]) << i;
    // Fixed values as well, since two ways that are wrong alike would pass the comparison.
    EXPECT_EQ(single[0], "1");
    EXPECT_EQ(single[4], "q");
}

TEST_F(Profile, AFifoIsNoIniFile) {
    // Opening a FIFO to read normally waits for a writer, so a plain open would hang the test.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    EXPECT_EQ(readProfileString("s", "k", "def", file), "def"); // read as missing, without waiting
    EXPECT_FALSE(writePrivateProfileString("s", "k", "v", file));
    // A device that never ends must not be read to its end; it too gives the default.
    EXPECT_EQ(getPrivateProfileInt("s", "k", 3, "/dev/zero"), 3);
}

TEST_F(Profile, EveryCallReadsTheFileAnew) {
    put("[s]\r\nk=1\r\n");
    EXPECT_EQ(getPrivateProfileInt("s", "k", 0, file), 1);
    put("[s]\r\nk=2\r\n");
    EXPECT_EQ(getPrivateProfileInt("s", "k", 0, file), 2);
    // No old content may answer for a file that is gone.
    fs::remove(file);
    EXPECT_EQ(getPrivateProfileInt("s", "k", 0, file), 0);
}

TEST_F(Profile, DiskFormIsWindows1252) {
    ASSERT_TRUE(writePrivateProfileString("Größe", "Maß", "Wärme €", file));
    // The literal is split because the e would otherwise be read as a further hex digit of \xDF.
    EXPECT_EQ(get(), "[Gr\xF6\xDF" "e]\r\nMa\xDF=W\xE4rme \x80\r\n");
    EXPECT_EQ(readProfileString("GRÖSSE", "x", "none", file), "none");
    EXPECT_EQ(readProfileString("GRÖßE", "MAß", "", file), "Wärme €"); // Latin-1 letters fold too
    // λ is not in Windows-1252, so it is stored as a question mark and cannot be had back.
    ASSERT_TRUE(writePrivateProfileString("s", "k", "λ", file));
    EXPECT_EQ(readProfileString("s", "k", "", file), "?");
}

TEST_F(Profile, FileNamesResolveTheWindowsWay) {
    fs::create_directories(dir / "Data");
    put((dir / "Data" / "Zuordnung.INI").string(), "[FILES]\r\n0=a.dxf\r\n");
    const std::string winName = dir.string() + "\\data\\zuordnung.ini";
    EXPECT_EQ(readProfileString("files", "0", "", winName), "a.dxf");
    ASSERT_TRUE(writePrivateProfileString("FILES", "1", "b.dxf", winName));
    // The write found the existing Data folder by its name in other case and made no second one
    // beside it.
    EXPECT_FALSE(fs::exists(dir / "data"));
    EXPECT_EQ(readProfileString("FILES", "1", "", (dir / "Data" / "Zuordnung.INI").string()), "b.dxf");

    // This folder does not exist yet; the first write to a bare file name creates it.
    setProfileWindowsFolder((dir / "win").string());
    ASSERT_TRUE(writePrivateProfileString("s", "k", "bare", "bare.ini"));
    EXPECT_EQ(readFileBytes(dir / "win" / "bare.ini"), "[s]\r\nk=bare\r\n");
    EXPECT_EQ(readProfileString("S", "K", "", "BARE.INI"), "bare");
}

TEST_F(Profile, StructsAreHexWithChecksum) {
    const unsigned char data[] = {0x01, 0xAB, 0xFF, 0x00};
    ASSERT_TRUE(writePrivateProfileStruct("s", "blob", data, sizeof data, file));
    // The last two digits are the sum of the bytes modulo 256: 01 + AB + FF + 00 = 1AB, which
    // leaves AB.
    EXPECT_EQ(readProfileString("s", "blob", "", file), "01ABFF00AB");
    unsigned char back[4] = {};
    ASSERT_TRUE(getPrivateProfileStruct("s", "blob", back, sizeof back, file));
    EXPECT_EQ(0, std::memcmp(back, data, sizeof data));

    unsigned char wrongSize[3] = {7, 7, 7};
    EXPECT_FALSE(getPrivateProfileStruct("s", "blob", wrongSize, sizeof wrongSize, file));
    // A struct of another size is refused and the caller's buffer stays as it was.
    EXPECT_EQ(wrongSize[0], 7);
    // In turn a wrong checksum, an odd number of digits and a G that is no hex digit.
    for (const char* bad : {"01ABFF00AC", "01ABFF00A", "01ABFG00AB"}) {
        ASSERT_TRUE(writePrivateProfileString("s", "bad", bad, file));
        EXPECT_FALSE(getPrivateProfileStruct("s", "bad", back, sizeof back, file)) << bad;
    }
    EXPECT_FALSE(getPrivateProfileStruct("s", "missing", back, sizeof back, file));
    // Null data deletes the key, so the next read gives its default.
    ASSERT_TRUE(writePrivateProfileStruct("s", "blob", nullptr, 0, file));
    EXPECT_EQ(readProfileString("s", "blob", "gone", file), "gone");
}
