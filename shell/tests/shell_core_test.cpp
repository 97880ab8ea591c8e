// Version file, command line, placement text and the text-editor control's registration.
#include "shell/command_line.h"
#include "shell/installation.h"
#include "shell/text_control.h"
#include "shell/win_pos.h"

#include "shell_test_env.h"

#include "platform/registry.h"

#include <gtest/gtest.h>

#include <unistd.h>

using shelltest::ShellEnvTest;

TEST(CommandLine, SwitchesChooseModulesInOrder) {
    // Case does not matter and repeats are kept, so the first two both give 1. An unknown letter,
    // a missing slash and extra characters after the letter are skipped without stopping the ones
    // that follow.
    EXPECT_EQ(shellcmd::ModuleSwitches({"/DC:P", "/dc:p", "/dc:x", "dc:p", "/dc:pp", "/Dc:U", "/dc:s"}),
              (std::vector<int>{1, 1, 3, 4}));
    EXPECT_EQ(shellcmd::ModuleSwitches({"/dc:a", "/dc:w"}), (std::vector<int>{2, 5}));
    EXPECT_TRUE(shellcmd::ModuleSwitches({}).empty());
}

TEST(WindowPos, TextForm) {
    EXPECT_EQ(shellpos::formatWindowPos({10, 20, 1024, 768, true, 0}), "10,20,1024,768,1,0");
    const struct {
        const char* text;
        bool valid;
        shellpos::WindowPos pos;
    } cases[] = {
        {"10,20,1024,768,1,0", true, {10, 20, 1024, 768, true, 0}},
        {"-5,7,300,200,0,2", true, {-5, 7, 300, 200, false, 2}},
        {"1,2,3,4,1,x", true, {1, 2, 3, 4, true, 0}},
        {"1,2,3,4,1,7,extra", true, {1, 2, 3, 4, true, 2}},
        {"1,2,3,4,1", false, {}},
        {"", false, {}},
    };
    // A state of "x" reads as 0 and one of 7 becomes 2, a seventh field is ignored, and five
    // fields are refused outright.
    for (const auto& c : cases) {
        const auto p = shellpos::parseWindowPos(c.text);
        ASSERT_EQ(p.has_value(), c.valid) << c.text;
        // For refused texts there is no position to compare, and dereferencing the empty optional
        // would be undefined.
        if (!p) continue;
        // WindowPos has no comparison operator, so both sides are compared through their text
        // form.
        EXPECT_EQ(shellpos::formatWindowPos(*p), shellpos::formatWindowPos(c.pos)) << c.text;
    }
    EXPECT_EQ(shellpos::toWindowState(-1), 2);
}

TEST_F(ShellEnvTest, VersionFile) {
    // A missing file gives an empty identifier, whereas a file without a versid entry gives "0"
    // further down.
    EXPECT_EQ(shellinst::ReadVersionId(), "") << "no version file";
    // Both start out filled, so the check shows that they are emptied when there is no version
    // file.
    std::string id = "x", date = "y";
    shellinst::ReadVersionInfo(id, date);
    EXPECT_EQ(id + date, "");
    writeFile(prog() / "version.cfg", "[VERSINFO]\r\nreldate=01.02.2027\r\n");
    EXPECT_EQ(shellinst::ReadVersionId(), "0");
    shellinst::ReadVersionInfo(id, date);
    EXPECT_EQ(shellinst::VersionLine(id, date), "Version: 01.02.2027");
    writeFile(prog() / "version.cfg", "[VERSINFO]\r\nversid=2.1.4\r\nreldate=01.02.2027\r\n");
    shellinst::ReadVersionInfo(id, date);
    EXPECT_EQ(shellinst::VersionLine(id, date), "Version: 2.1.4 / 01.02.2027");
    EXPECT_EQ(shellinst::VersionLine("2.1.4", ""), "Version: 2.1.4");
    EXPECT_EQ(shellinst::VersionLine("", ""), "");
}

TEST_F(ShellEnvTest, TextControlRegistration) {
    EXPECT_FALSE(shelltx::IsTextControlRegistered());
    EXPECT_FALSE(shelltx::RegisterTextControlRecord()) << "no control file";
    // The file's content is arbitrary, as registration asks only whether the file exists.
    writeFile(prog() / "textcontrol" / "tx4ole12.ocx", "control");
    ASSERT_TRUE(shelltx::RegisterTextControlRecord());
    EXPECT_TRUE(shelltx::IsTextControlRegistered());
    platform::RegistryStore store;
    // A class entry that is present but not shaped like a GUID must count as unregistered.
    store.setString("\\Software\\Classes\\TIS.TX.TextControl.12\\CLSID", "", "not a class id");
    EXPECT_FALSE(shelltx::IsTextControlRegistered());
}

TEST_F(ShellEnvTest, OnlyWebAddressesAreOpened) {
    const fs::path opened = root / "opened";
    writeFile(root / "opener", "#!/bin/sh\necho \"$1\" >> '" + opened.string() + "'\n", fs::perms(0755));
    setenv("TARNIX_OPENER", (root / "opener").c_str(), 1);
    // This program leaves the file "ran" behind if it is ever started, which the last check rules
    // out.
    writeFile(root / "tool", "#!/bin/sh\ntouch '" + (root / "ran").string() + "'\n", fs::perms(0755));
    EXPECT_FALSE(shellinst::OpenWebAddress((root / "tool").string()));
    EXPECT_FALSE(shellinst::OpenWebAddress("file:///etc/passwd"));
    EXPECT_FALSE(shellinst::OpenWebAddress(""));
    // The scheme is recognised in capitals too, and the address reaches the opener unchanged.
    EXPECT_TRUE(shellinst::OpenWebAddress("HTTPS://www.solvanq.example/"));
    // The opener may still be running when the call returns, so its output is awaited for up to
    // 200 times 10 ms, about two seconds.
    for (int i = 0; i < 200 && !fs::exists(opened); ++i) ::usleep(10000);
    unsetenv("TARNIX_OPENER");
    EXPECT_EQ(readFile(opened), "HTTPS://www.solvanq.example/\n");
    EXPECT_FALSE(fs::exists(root / "ran"));
}
