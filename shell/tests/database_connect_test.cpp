#include "shell/database_connect.h"

#include "shell/deployment.h"
#include "shell/reg_manager.h"

#include "outside/database/database.h"
#include "shell_test_env.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <memory>

using shelltest::ShellEnvTest;

namespace {
struct NoWindow : shelldeploy::CopyFeedback {
    int opened = 0;
    void openCopyWindow(int) override { ++opened; }
    void closeCopyWindow() override {}
};
} // namespace

class DatabaseTest : public ShellEnvTest {
protected:
    void SetUp() override {
        ShellEnvTest::SetUp();
        installDatabases();
        ASSERT_TRUE(deployment.InitLocalUserDir());
    }
    std::unique_ptr<dbl::IDBLayer> connect() {
        return std::unique_ptr<dbl::IDBLayer>(shelldb::ConnectDatabase(deployment, problem));
    }
    bool traceHasPassword() const { return readFile(traceFile()).find("qzmtalven") != std::string::npos; }
    NoWindow window;
    shelldeploy::Deployment deployment{window};
    std::string problem;
};

TEST_F(DatabaseTest, UserDatabaseIsCopiedOnceAndUsed) {
    auto layer = connect();
    ASSERT_TRUE(layer) << problem;
    // the files' own paths, as the modules show them
    EXPECT_EQ(layer->baseDatabase(), (databaseDir() / "solvanq.mdb").string());
    EXPECT_EQ(layer->userDatabase(), (userDir() / "solvanq_user.mdb").string());
    EXPECT_EQ(layer->languageId(), 1);
    EXPECT_EQ(window.opened, 1);
    const auto calls = trace();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].rfind("createServer kind=2 ", 0), 0u);
    EXPECT_NE(calls[0].find("login=given password=given"), std::string::npos);
    EXPECT_EQ(calls[1].rfind("ar_loadDatabase ", 0), 0u);
    EXPECT_FALSE(traceHasPassword());

    // a second connection while the first holds the base database exclusively is refused
    EXPECT_FALSE(connect());
    layer.reset();
    writeFile(userDir() / "solvanq_user.mdb",
              std::string(shelltest::kJetFile, sizeof shelltest::kJetFile - 1) + " mine");
    layer = connect();
    ASSERT_TRUE(layer);
    EXPECT_EQ(window.opened, 1) << "an existing per-user copy is never replaced";
    EXPECT_NE(readFile(userDir() / "solvanq_user.mdb").find(" mine"), std::string::npos);
}

TEST_F(DatabaseTest, OtherKindsTakeTheStoredNames) {
    apptools::CRegManager settings;
    settings.setDBType(1);
    settings.setDBNameBase("srv:base");
    settings.setDBNameUser("srv:user");
    EXPECT_FALSE(connect()) << "the stand-in serves the file databases only";
    EXPECT_EQ(window.opened, 0) << "nothing is placed or copied";
    ASSERT_EQ(trace().size(), 1u);
    EXPECT_EQ(trace()[0], "createServer kind=1 base=srv:base user=srv:user login=given password=given");
}

TEST_F(DatabaseTest, WithoutProtectedLoginNoConnectionIsTried) {
    const struct {
        const char* content;
        fs::perms mode;
        const char* why;
        fs::perms folder = fs::perms(0755);
    } cases[] = {
        {nullptr, fs::perms(0640), "fehlt"},
        {"[LOGIN]\r\nUser=QZMTALVEN\r\nPassword=qzmtalven\r\n", fs::perms(0644), "alle Benutzer"},
        {"[LOGIN]\r\nUser=QZMTALVEN\r\n", fs::perms(0600), "kein Kennwort"},
        // anyone could have put the file there or could replace it
        {"[LOGIN]\r\nUser=QZMTALVEN\r\nPassword=qzmtalven\r\n", fs::perms(0600), "Ordner", fs::perms(0777)},
        {"[LOGIN]\r\nUser=QZMTALVEN\r\nPassword=qzmtalven\r\n", fs::perms(0600), "Ordner", fs::perms(01777)},
    };
    for (const auto& c : cases) {
        fs::remove(databaseDir() / "connect.ini");
        if (c.content) writeFile(databaseDir() / "connect.ini", c.content, c.mode);
        fs::permissions(databaseDir(), c.folder);
        EXPECT_FALSE(connect()) << c.why;
        EXPECT_NE(problem.find(c.why), std::string::npos) << problem;
        EXPECT_EQ(problem.find("qzmtalven"), std::string::npos);
    }
    fs::permissions(databaseDir(), fs::perms(0755));
    EXPECT_TRUE(trace().empty()) << "the database libraries were never called";
}

TEST_F(DatabaseTest, FailedUserCopyIsReported) {
    fs::remove(databaseDir() / "solvanq_user.mdb");
    EXPECT_FALSE(connect());
    EXPECT_NE(problem.find("solvanq_user.mdb"), std::string::npos);
    EXPECT_EQ(deployment.failures().size(), 1u);
}

TEST_F(DatabaseTest, ForeignFilesAreNoDatabases) {
    writeFile(databaseDir() / "solvanq.mdb", "not a database");
    EXPECT_FALSE(connect());
    EXPECT_TRUE(problem.empty()) << "the libraries refuse without a message of the shell";
}
