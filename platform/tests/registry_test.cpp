#include "platform/registry.h"

#include "platform/host_services.h"
#include "platform/numbers.h"

#include "child_processes.h"
#include "scratch_folder.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;
namespace fs = std::filesystem;

namespace {
class Registry : public ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        file = (dir / "cfg" / "registry").string();
        store = RegistryStore(file);
    }
    std::string file;
    RegistryStore store{"unused"};
};
const char* kProduct = "\\Software\\solvanq\\Fenolux 2.0";
} // namespace

TEST_F(Registry, TypedValuesAndNamesWithoutCase) {
    EXPECT_FALSE(store.keyExists(kProduct));
    ASSERT_TRUE(store.setString(kProduct, "LocalUserDir", "/home/u/Fenolux 2.0/"));
    ASSERT_TRUE(store.setDWord("software\\SOLVANQ\\fenolux 2.0\\Options", "Language", 7));
    ASSERT_TRUE(store.setBinary("Software\\solvanq\\Fenolux 2.0\\DesktopSettings", "Placement", {0, 1, 0xFF}));
    ASSERT_TRUE(store.setString(kProduct, "", "default value"));

    EXPECT_EQ(store.getString("Software\\Solvanq\\FENOLUX 2.0", "localuserdir"), "/home/u/Fenolux 2.0/");
    EXPECT_EQ(store.getString("\\\\Software\\solvanq\\Fenolux 2.0\\", "LocalUserDir"), "/home/u/Fenolux 2.0/");
    EXPECT_EQ(store.getDWord(std::string(kProduct) + "\\options", "LANGUAGE"), 7u);
    EXPECT_EQ(store.getBinary(std::string(kProduct) + "\\DesktopSettings", "Placement"),
              (std::vector<std::uint8_t>{0, 1, 0xFF}));
    EXPECT_EQ(store.getString(kProduct, ""), "default value");
    EXPECT_EQ(store.getDWord(kProduct, "LocalUserDir"), std::nullopt); // wrong type
    EXPECT_EQ(store.getString(kProduct, "missing"), std::nullopt);
    EXPECT_EQ(store.getString("Software\\nothing", "x"), std::nullopt);

    ASSERT_TRUE(store.setDWord(kProduct, "LOCALUSERDIR", 3)); // replaces, keeps the first spelling
    EXPECT_EQ(store.valueNames(kProduct), (std::vector<std::string>{"LocalUserDir", ""}));
    EXPECT_EQ(store.getDWord(kProduct, "LocalUserDir"), 3u);
}

TEST_F(Registry, WritingAnUnchangedValueLeavesTheFileAlone) {
    ASSERT_TRUE(store.setDWord("k", "v", 1));
    const auto before = fs::last_write_time(file);
    const auto inode = [&] { struct stat st {}; ::stat(file.c_str(), &st); return st.st_ino; };
    const auto ino = inode();
    ASSERT_TRUE(store.setDWord("K", "V", 1));
    EXPECT_EQ(inode(), ino);
    EXPECT_EQ(fs::last_write_time(file), before);
    ASSERT_TRUE(store.setDWord("k", "v", 2));
    EXPECT_NE(inode(), ino);
}

TEST_F(Registry, EnumerationAndDeletion) {
    for (const char* k : {"b", "A", "c\\deep", "B2"}) ASSERT_TRUE(store.createKey(std::string("root\\") + k));
    for (const char* v : {"z", "a", "m"}) ASSERT_TRUE(store.setDWord("root", v, 1));
    EXPECT_EQ(store.subkeyNames("root"), (std::vector<std::string>{"A", "b", "B2", "c"}));
    EXPECT_EQ(store.valueNames("root"), (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_EQ(store.subkeyNames("nope"), std::nullopt);
    EXPECT_EQ(store.subkeyNames("root\\A"), std::vector<std::string>{});

    EXPECT_TRUE(store.deleteValue("root", "A"));
    EXPECT_FALSE(store.deleteValue("root", "A"));
    EXPECT_TRUE(store.deleteKey("ROOT\\C"));
    EXPECT_FALSE(store.keyExists("root\\c\\deep"));
    EXPECT_FALSE(store.deleteKey("root\\c"));
    EXPECT_FALSE(store.deleteKey(""));
    EXPECT_FALSE(store.setValue("root\\missing", "x", RegistryValue::number(1)));
    EXPECT_FALSE(store.keyExists("root\\missing"));
    EXPECT_TRUE(store.createKey("root"));
    EXPECT_EQ(store.subkeyNames("root"), (std::vector<std::string>{"A", "b", "B2"}));
}

TEST_F(Registry, AwkwardTextSurvivesTheFile) {
    const std::string texts[] = {"", " lead and trail ", "line\nbreak\r\n", "100% sure", "Größe €", "%41", "a b:c"};
    int i = 0;
    for (const auto& t : texts) ASSERT_TRUE(store.setString("k e y\\%sub", "name " + std::to_string(i++) + " %", t));
    i = 0;
    for (const auto& t : texts) EXPECT_EQ(store.getString("K E Y\\%SUB", "name " + std::to_string(i++) + " %"), t);
    ASSERT_TRUE(store.setBinary("k", "empty", {}));
    EXPECT_EQ(store.getBinary("k", "empty"), std::vector<std::uint8_t>{});
}

TEST_F(Registry, KeysOpenedAndDeletedMeanwhile) {
    auto key = RegistryKey::open(store, "Software\\orvane3d", false);
    EXPECT_FALSE(key);
    key = RegistryKey::open(store, "Software\\orvane3d", true);
    ASSERT_TRUE(key);
    auto settings = key->openSubkey("settings", true);
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->setValue("Zoom", RegistryValue::string("1.5")));
    EXPECT_EQ(store.getString("software\\orvane3d\\settings", "zoom"), "1.5");
    EXPECT_TRUE(store.deleteKey("software\\orvane3d"));
    EXPECT_FALSE(settings->setValue("Zoom", RegistryValue::string("2")));
    EXPECT_EQ(settings->value("Zoom"), std::nullopt);
}

TEST_F(Registry, DamagedFileIsLeftAlone) {
    fs::create_directories(dir / "cfg");
    std::ofstream(file) << "something else\n";
    EXPECT_FALSE(store.keyExists("a"));
    EXPECT_FALSE(store.setString("a", "b", "c"));
    EXPECT_EQ(readFileBytes(file), "something else\n");
}

// A damaged line costs that line (and the values of a damaged key line), not the whole file; the
// user hears of it once, and the next change keeps the old file beside the new one.
TEST_F(Registry, DamagedLinesAreSkippedWithOneMessage) {
    const std::string text = "TARNIX-REGISTRY 1\n"
                             "K a\nV dword :n 00000007\n"
                             "V dword :short 0007\n"       // too short
                             "X what is this\n"            // no such line kind
                             "K bad%Z\nV sz :lost value\n" // a broken escape, and its value
                             "garbage\n"
                             "K b\nV sz :s text\n";
    writeFile(file, text);
    RecordingHostServices host;
    setHostServices(&host);
    {
        // a change as the first call: told as well
        RegistryStore other(file + "2");
        writeFile(file + "2", text);
        ASSERT_TRUE(other.setDWord("a", "first", 1));
        EXPECT_EQ(host.callsOf("messageBox").size(), 1u);
        host = RecordingHostServices();
    }
    EXPECT_EQ(store.getDWord("a", "n"), 7u);
    EXPECT_EQ(store.getString("b", "s"), "text");
    EXPECT_EQ(store.valueNames("a"), std::vector<std::string>{"n"});
    EXPECT_EQ(store.subkeyNames(""), (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(host.callsOf("messageBox").size(), 1u);
    EXPECT_NE(host.callsOf("messageBox")[0].message.text.find("Zeile 4"), std::string::npos);
    ASSERT_TRUE(store.setDWord("a", "m", 1));
    setHostServices(nullptr);
    EXPECT_EQ(host.callsOf("messageBox").size(), 1u);
    EXPECT_EQ(readFileBytes(file + ".damaged"), text);
    EXPECT_EQ(store.getDWord("a", "n"), 7u);
    EXPECT_EQ(readFileBytes(file).find("garbage"), std::string::npos);
}

// Key paths nest as deep as Windows lets them and no deeper, in the file and through the calls.
// Keys stored in any order (as other programs leave them) read as the same tree: subkeys in
// name order without case, a key named twice holding the values of both lines.
TEST_F(Registry, KeysInAnyOrderReadAsOneSortedTree) {
    const std::string lines[] = {"K Soft\\b\nV dword :n 00000002\n", "K Soft\\C\\x\nV sz :s deep\n",
                                 "K soft\\A\nV sz :v 1\n", "K SOFT\\a\nV sz :w 2\n"};
    for (const bool reverse : {false, true}) {
        std::string text = "TARNIX-REGISTRY 1\n";
        if (reverse)
            for (auto it = std::rbegin(lines); it != std::rend(lines); ++it) text += *it;
        else
            for (const std::string& l : lines) text += l;
        fs::create_directories(dir / "cfg");
        writeFileReplacing(file, text); // as another program writes it: the same length, a new file
        // a key keeps the spelling of the line that named it first
        EXPECT_EQ(store.subkeyNames("Soft"), (std::vector<std::string>{reverse ? "a" : "A", "b", "C"})) << reverse;
        EXPECT_EQ(store.getString("soft\\a", "v"), "1");
        EXPECT_EQ(store.getString("Soft\\A", "w"), "2");
        EXPECT_EQ(store.getString("Soft\\c\\X", "s"), "deep");
        EXPECT_EQ(store.getDWord("Soft\\B", "n"), 2u);
    }
}

TEST_F(Registry, KeyDepthIsBounded) {
    std::string deep = "K ";
    for (int i = 0; i < 200000; ++i)
        deep += i ? "\\a" : "a";
    writeFile(file, "TARNIX-REGISTRY 1\n" + deep + "\nV sz :x y\nK ok\nV dword :v 00000001\n");
    EXPECT_EQ(store.getDWord("ok", "v"), 1u);
    EXPECT_FALSE(store.keyExists("a"));
    ASSERT_TRUE(store.setDWord("ok", "v", 2)); // the file is written out again: no recursion depth left over
    std::string path = "k";
    for (std::size_t i = 1; i < kMaxRegistryKeyDepth; ++i)
        path += "\\k";
    EXPECT_TRUE(store.createKey(path));
    EXPECT_FALSE(store.createKey(path + "\\k"));
    EXPECT_FALSE(store.setString(path + "\\k", "x", "y"));
    EXPECT_TRUE(store.keyExists(path));
}

// A process reads the file once for a run of calls, its own writes included, and reads it anew
// when another process has replaced it (however quickly, and to the same length) or it was
// changed in place.
TEST_F(Registry, TheFileIsReadOnceUntilItChanges) {
    ASSERT_TRUE(store.setDWord("k", "v", 0));
    RegistryStore other(file); // another object on the same file shares the reading
    const std::size_t reads = registryFileReads();
    EXPECT_EQ(store.getDWord("k", "v"), 0u);
    EXPECT_EQ(other.getDWord("k", "v"), 0u);
    ASSERT_TRUE(store.setString("k", "s", "aaa"));
    EXPECT_EQ(other.getString("k", "s"), "aaa");
    EXPECT_TRUE(other.keyExists("k"));
    EXPECT_EQ(registryFileReads(), reads);

    // other processes write values of the same length in quick turns; each is seen, read once
    for (std::uint32_t i = 1; i <= 20; ++i) {
        ASSERT_TRUE(runInChildProcesses(1, [&](int) { return RegistryStore(file).setDWord("k", "v", i); }));
        EXPECT_EQ(store.getDWord("k", "v"), i);
        EXPECT_EQ(store.getDWord("k", "v"), i);
    }
    EXPECT_EQ(registryFileReads(), reads + 20);

    // changed in place, as an editor may save it
    std::string bytes = readFileBytes(file);
    bytes.replace(bytes.find("aaa"), 3, "bbbb");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_EQ(store.getString("k", "s"), "bbbb");

    fs::remove(file); // gone: nothing is answered from the old reading
    EXPECT_FALSE(store.keyExists("k"));
}

TEST_F(Registry, AFolderOrAFifoInPlaceOfTheFileIsRefused) {
    fs::create_directories(dir / "cfg");
    for (const bool fifo : {false, true}) {
        fs::remove_all(file);
        if (fifo)
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        else
            fs::create_directories(file);
        EXPECT_FALSE(store.keyExists("a")) << fifo;
        EXPECT_FALSE(store.setString("a", "b", "c")) << fifo;
        EXPECT_EQ(fs::is_directory(file), !fifo);
    }
}

TEST_F(Registry, EnvironmentRelocatesTheDefaultStore) {
    const std::string other = (dir / "env-registry").string();
    ::setenv("TARNIX_REGISTRY_FILE", other.c_str(), 1);
    RegistryStore byEnv;
    EXPECT_EQ(byEnv.file(), other);
    ASSERT_TRUE(byEnv.setDWord("x", "y", 1));
    EXPECT_TRUE(fs::exists(other));
    ::unsetenv("TARNIX_REGISTRY_FILE");
    EXPECT_NE(RegistryStore::defaultFile(), other);
}

TEST_F(Registry, SeparateProcessesLoseNoChange) {
    constexpr int kChildren = 4, kWrites = 25;
    EXPECT_TRUE(runInChildProcesses(kChildren, [&](int c) {
        RegistryStore own(file);
        bool ok = true;
        for (int i = 0; i < kWrites; ++i)
            ok = own.setDWord(formatC("shared\\p%d", c), formatC("v%d", i), static_cast<std::uint32_t>(i)) && ok;
        return ok;
    }));
    for (int c = 0; c < kChildren; ++c) {
        const auto names = store.valueNames(formatC("shared\\p%d", c));
        ASSERT_TRUE(names);
        EXPECT_EQ(names->size(), static_cast<std::size_t>(kWrites));
    }
}
