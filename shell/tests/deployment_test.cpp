/*
 * Runs the start-up deployment against a scratch installation and a scratch user, and checks what
 * reaches the user's folder. SetUp fills the program folder, start() performs the deployment steps
 * once in their required order, and each test then changes files on either side before running the
 * steps again. Tool files follow the installation, while templates, once copied, belong to the
 * user. Copy windows are recorded instead of shown, so the tests can also tell how much copying
 * was announced.
 */
#include "shell/deployment.h"

#include "shell/reg_manager.h"

#include "shell_test_env.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using shelldeploy::Deployment;
using shelltest::ShellEnvTest;

namespace {

// The list keeps every caption in order, while the counter goes up and down, so a counter of 0 at
// the end means each opened window was closed.
struct RecordingWindow : shelldeploy::CopyFeedback {
    std::vector<int> opened;
    int open = 0;
    void openCopyWindow(int caption) override {
        opened.push_back(caption);
        ++open;
    }
    void closeCopyWindow() override { --open; }
};

// The access time gets no fraction and the modification time gets 500 ns, so a copy that keeps
// only whole seconds is noticed.
void setTimes(const std::filesystem::path& p, long seconds) {
    const timespec t[2] = {{seconds, 0}, {seconds, 500}};
    ::utimensat(AT_FDCWD, p.c_str(), t, 0);
}

} // namespace

class DeploymentTest : public ShellEnvTest {
protected:
    void SetUp() override {
        // The base class sets root and empties it, and prog() depends on root, so this call has to
        // come first.
        ShellEnvTest::SetUp();
        writeFile(prog() / "TarnixAuto" / "TarnixAuto", "launcher", fs::perms(0755));
        writeFile(prog() / "TarnixAuto" / "data" / "layers.ini", "[LAYERS]\r\n", fs::perms(0444));
        setTimes(prog() / "TarnixAuto" / "TarnixAuto", 1500000000);
        setTimes(prog() / "TarnixAuto" / "data" / "layers.ini", 1500000100);
        // Each template contains its own name, so reading a copy back also shows that it came from
        // the right source.
        for (const char* t : shelldeploy::kTemplateFiles)
            writeFile(prog() / "Templates" / "lang_1" / t, t);
    }
    // One start-up's deployment steps.
    RecordingWindow start() {
        RecordingWindow window;
        Deployment d(window);
        // The other two steps copy into the folder prepared here; without it they copy nothing.
        EXPECT_TRUE(d.InitLocalUserDir());
        d.DeployAutomationFolder();
        d.DeployTemplates();
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(d.failures().empty()) << d.failures().front();
        EXPECT_EQ(window.open, 0) << "every copy window is closed again";
        return window;
    }
};

TEST_F(DeploymentTest, FirstAndSecondStart) {
    const RecordingWindow first = start();
    EXPECT_EQ(platform::resolvePath(apptools::CRegManager().getLocalUserDir()), userDir().string() + "/");
    EXPECT_EQ(first.opened.size(), 9u) << "once for the folder, once per template";
    EXPECT_EQ(first.opened.front(), shelldeploy::kCopyFolderCaption);

    const fs::path tool = userDir() / "TarnixAuto" / "TarnixAuto",
                   ini = userDir() / "TarnixAuto" / "data" / "layers.ini";
    EXPECT_EQ(readFile(tool), "launcher");
    EXPECT_EQ(statOf(tool).st_mode & 07777, 0755u) << "executable bits kept";
    EXPECT_EQ(statOf(tool).st_mtim.tv_sec, 1500000000);
    EXPECT_EQ(statOf(tool).st_mtim.tv_nsec, 500);
    EXPECT_EQ(statOf(ini).st_mode & 07777, 0644u) << "a read-only copy becomes writable for its owner";
    EXPECT_EQ(readFile(userDir() / "Templates" / "lang_1" / "FVUwtSchlusstext.rtf"), "FVUwtSchlusstext.rtf");

    // The inode numbers are taken before the second start, because a file deleted and created anew
    // would normally get another one even with equal content and times.
    const ino_t toolInode = statOf(tool).st_ino,
                templateInode = statOf(userDir() / "Templates/lang_1/FVAusDeckblatt.rtf").st_ino;
    const RecordingWindow second = start();
    EXPECT_EQ(second.opened, (std::vector<int>{shelldeploy::kCopyFolderCaption}))
        << "only the folder window opens";
    EXPECT_EQ(statOf(tool).st_ino, toolInode) << "an unchanged file is not copied again";
    EXPECT_EQ(statOf(userDir() / "Templates/lang_1/FVAusDeckblatt.rtf").st_ino, templateInode);
}

TEST_F(DeploymentTest, InstallationUpdatesAndUserChanges) {
    start();
    // the installation brings an older file; the user's copy is newer, yet it is replaced
    writeFile(prog() / "TarnixAuto" / "TarnixAuto", "launcher 2", fs::perms(0755));
    // The source is dated before the user's copy, so a rule that copies only newer files would
    // leave the old launcher in place and fail here.
    setTimes(prog() / "TarnixAuto" / "TarnixAuto", 1400000000);
    setTimes(userDir() / "TarnixAuto" / "TarnixAuto", 1600000000);
    // a changed template stays the user's
    writeFile(prog() / "Templates" / "lang_1" / "FVAusDeckblatt.rtf", "new template");
    writeFile(userDir() / "Templates" / "lang_1" / "FVAusDeckblatt.rtf", "my template");
    start();
    EXPECT_EQ(readFile(userDir() / "TarnixAuto" / "TarnixAuto"), "launcher 2");
    EXPECT_EQ(readFile(userDir() / "Templates" / "lang_1" / "FVAusDeckblatt.rtf"), "my template");

    // another language: its templates go to their own folder, the old ones stay
    writeFile(prog() / "Templates" / "lang_2" / "FVAusDeckblatt.rtf", "english");
    apptools::CRegManager().setLanguage(2);
    RecordingWindow window;
    // InitLocalUserDir is not called on this object: the folder set up by start() is still known.
    // lang_2 holds a single template, and the others being absent there does not count as a
    // failure.
    Deployment d(window);
    d.DeployTemplates();
    EXPECT_EQ(readFile(userDir() / "Templates" / "lang_2" / "FVAusDeckblatt.rtf"), "english");
    EXPECT_TRUE(fs::exists(userDir() / "Templates" / "lang_1" / "FVUwtDeckblatt.rtf"));
    EXPECT_TRUE(d.failures().empty());
}

TEST_F(DeploymentTest, FailuresAreReportedAndNothingLandsElsewhere) {
    // A plain file in the place of a parent folder makes creating anything below it fail.
    writeFile(home() / ".local/share", "a file where the data folder should be");
    RecordingWindow window;
    Deployment d(window);
    EXPECT_FALSE(d.InitLocalUserDir());
    EXPECT_EQ(apptools::CRegManager().getLocalUserDir(), "")
        << "a folder that could not be made is not stored";
    d.DeployAutomationFolder();
    d.DeployTemplates();
    EXPECT_TRUE(window.opened.empty()) << "without a per-user folder nothing is copied";
    // The two deployment steps add no entries of their own, so the list still holds just the one
    // from InitLocalUserDir.
    ASSERT_EQ(d.failures().size(), 1u);
    EXPECT_NE(d.failures()[0].find("konnte nicht angelegt werden"), std::string::npos);

    // a file that cannot be copied is reported, the others still are copied
    fs::remove(home() / ".local/share");
    // A new object starts with an empty failure list, so the count below covers this attempt only.
    Deployment again(window);
    ASSERT_TRUE(again.InitLocalUserDir());
    // The read-only target makes the copy of this one file fail, while layers.ini beside it must
    // still arrive.
    writeFile(userDir() / "TarnixAuto" / "TarnixAuto", "old", fs::perms(0444));
    again.DeployAutomationFolder();
    ASSERT_EQ(again.failures().size(), 1u);
    EXPECT_NE(again.failures()[0].find("TarnixAuto"), std::string::npos);
    EXPECT_TRUE(fs::exists(userDir() / "TarnixAuto" / "data" / "layers.ini"));
}
