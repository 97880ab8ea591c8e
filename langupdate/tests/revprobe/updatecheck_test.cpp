// The update check end to end: the exported functions against a server on loopback.
#include "langupdate/revprobe/connectionsettings.h"
#include "langupdate/revprobe/revprobe.h"
#include "langupdate/revprobe/updatecheck.h"
#include "langupdate/revprobe/updateinfo.h"

#include "langupdate/tests/revprobe/http_test_server.h"
#include "langupdate/tests/revprobe/upd_test_env.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

namespace {

using updtest::HttpTestServer;
using updtest::Reply;

const std::string kInfo = "[updateinfo]\r\nid=2.0.17\r\n";

// The download files in the private temporary folder, to see that a check leaves none behind.
std::set<std::string> tempFiles() {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(platform::processTempFolder()))
        if (e.path().filename().string().rfind("upd", 0) == 0) names.insert(e.path().filename().string());
    return names;
}

class UpdateCheckTest : public updtest::UpdateEnvTest {};

struct CheckCase {
    const char* what;
    Reply reply;
    const char* localVersion;
    int result;
    const char* copied;
};

TEST_F(UpdateCheckTest, ResultByServerAnswer) {
    const std::string tooLong =
        "[updateinfo]\r\nid=2.0.17\r\n" + std::string(revprobe::kMaxUpdateInfoBytes, ';');
    const CheckCase cases[] = {
        {"same version", {200, kInfo}, "2.0.17", UPD_SAME_VERSION, "2.0.17"},
        {"newer version", {200, "[updateinfo]\r\nid=2.0.18\r\n"}, "2.0.17", UPD_OTHER_VERSION, "2.0.18"},
        {"letter case counts",
         {200, "[UPDATEINFO]\nID = 2.0.17A\n"},
         "2.0.17a",
         UPD_OTHER_VERSION,
         "2.0.17A"},
        {"trailing blank counts", {200, kInfo}, "2.0.17 ", UPD_OTHER_VERSION, "2.0.17"},
        // a text without a version is a server without one: the message form says so
        {"no such section", {200, "<html><body>moved</body></html>"}, "2.0.17", UPD_OTHER_VERSION, ""},
        {"no such key", {200, "[updateinfo]\r\nversion=2.0.18\r\n"}, "2.0.17", UPD_OTHER_VERSION, ""},
        {"empty version", {200, "[updateinfo]\r\nid=\r\n"}, "2.0.17", UPD_OTHER_VERSION, ""},
        {"empty on both sides", {200, "[updateinfo]\r\nid=\r\n"}, "", UPD_SAME_VERSION, ""},
        {"404", {404, kInfo}, "2.0.17", UPD_CHECK_FAILED, ""},
        {"500", {500, kInfo}, "2.0.17", UPD_CHECK_FAILED, ""},
        {"redirect is not followed", {302, kInfo}, "2.0.17", UPD_CHECK_FAILED, ""},
        {"binary answer",
         {200, std::string("[updateinfo]\r\nid=2.0.17\r\n\0\x01\x02", 28)},
         "2.0.17",
         UPD_CHECK_FAILED,
         ""},
        {"UTF-16 answer", {200, std::string("\xFF\xFE[\0u\0", 6)}, "", UPD_CHECK_FAILED, ""},
        {"over-long answer", {200, tooLong}, "2.0.17", UPD_CHECK_FAILED, ""},
    };
    const auto before = tempFiles();
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        HttpTestServer server(c.reply);
        char buffer[27];
        std::strcpy(buffer, "?");
        EXPECT_EQ(upd_lookForUpdate(server.url().c_str(), c.localVersion, buffer, sizeof buffer), c.result);
        EXPECT_STREQ(buffer, c.copied);
        EXPECT_EQ(server.requests().size(), 1u);
        EXPECT_EQ(tempFiles(), before);
    }
}

TEST_F(UpdateCheckTest, BufferCutButWholeVersionCompared) {
    HttpTestServer server({200, "[updateinfo]\r\nid=\"Version 2.0.17 \xFC"
                                "ber\"\r\n"}); // ü in Windows-1252
    char buffer[32];
    // cut in the buffer, compared whole
    EXPECT_EQ(upd_lookForUpdate(server.url().c_str(),
                                "Version 2.0.17 \xC3\xBC"
                                "ber",
                                buffer, 6),
              UPD_SAME_VERSION);
    EXPECT_STREQ(buffer, "Versi");
    // the cut never splits a character: "…17 ü" would need 18 bytes
    EXPECT_EQ(upd_lookForUpdate(server.url().c_str(), "2", buffer, 17), UPD_OTHER_VERSION);
    EXPECT_STREQ(buffer, "Version 2.0.17 ");
    std::strcpy(buffer, "?");
    EXPECT_EQ(upd_lookForUpdate(server.url().c_str(), "2", buffer, 1), UPD_OTHER_VERSION);
    EXPECT_STREQ(buffer, "");
    std::strcpy(buffer, "?");
    EXPECT_EQ(upd_lookForUpdate(server.url().c_str(), "2", buffer, 0), UPD_OTHER_VERSION);
    EXPECT_STREQ(buffer, "?");
}

TEST_F(UpdateCheckTest, NoBufferMeansNoNetwork) {
    HttpTestServer server({200, kInfo});
    const auto before = tempFiles();
    EXPECT_EQ(upd_lookForUpdate(server.url().c_str(), "2.0.17", nullptr, 27), UPD_CHECK_FAILED);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(tempFiles(), before);
}

TEST_F(UpdateCheckTest, NobodyListening) {
    char buffer[27] = "?";
    const std::string url = "http://127.0.0.1:" + std::to_string(updtest::closedPort()) + "/update.info";
    EXPECT_EQ(upd_lookForUpdate(url.c_str(), "2.0.17", buffer, sizeof buffer), UPD_CHECK_FAILED);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(upd_lookForUpdate("ftp://127.0.0.1/update.info", "2.0.17", buffer, sizeof buffer),
              UPD_CHECK_FAILED);
    EXPECT_EQ(upd_lookForUpdate(nullptr, "2.0.17", buffer, sizeof buffer), UPD_CHECK_FAILED);
}

TEST_F(UpdateCheckTest, ServerThatNeverAnswersTimesOut) {
    HttpTestServer server({200, kInfo, true});
    const auto before = tempFiles();
    char buffer[27];
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(upd_lookForUpdate(server.url().c_str(), "2.0.17", buffer, sizeof buffer), UPD_CHECK_FAILED);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(seconds, 3.0);
    EXPECT_LT(seconds, 9.0);
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(tempFiles(), before);
}

TEST_F(UpdateCheckTest, ATricklingServerMeetsTheDeadline) {
    // two bytes a second pass the read time-out; only the deadline of the whole check ends it
    HttpTestServer server({200, kInfo, false, 500});
    const std::string file = platform::processTempFolder() + "trickle.info";
    EXPECT_FALSE(revprobe::DownloadToFile(server.url(), file, revprobe::CConnectionSettings{}, 1500));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(UpdateCheckTest, ProxySeesRequestWithCredentials) {
    HttpTestServer proxy({200, kInfo});
    revprobe::CConnectionSettings settings;
    settings.useProxy = true;
    settings.user = "proxyuser";
    settings.password = "geheim:1";
    settings.server = "127.0.0.1";
    settings.port = proxy.port();
    revprobe::WriteConnectionSettings(updtest::kAppKey, settings);

    char buffer[27];
    // the name need not resolve here: only the proxy looks it up
    EXPECT_EQ(upd_lookForUpdate("http://updates.invalid/update.info", "2.0.17", buffer, sizeof buffer),
              UPD_SAME_VERSION);
    const auto requests = proxy.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].rfind("GET http://updates.invalid/update.info HTTP/1.1\r\n", 0), 0u) << requests[0];
    EXPECT_NE(requests[0].find("\r\nProxy-Authorization: Basic cHJveHl1c2VyOmdlaGVpbTox\r\n"),
              std::string::npos)
        << requests[0];
}

TEST_F(UpdateCheckTest, DirectConnectionIgnoresProxyOfEnvironment) {
    HttpTestServer proxy({200, "[updateinfo]\r\nid=from proxy\r\n"});
    HttpTestServer server({200, kInfo});
    revprobe::CConnectionSettings settings;
    settings.server = "127.0.0.1"; // stored, but the direct connection is chosen
    settings.port = proxy.port();
    revprobe::WriteConnectionSettings(updtest::kAppKey, settings);
    ::setenv("http_proxy", proxy.url("").c_str(), 1);
    char buffer[27];
    EXPECT_EQ(upd_lookForUpdate(server.url().c_str(), "2.0.17", buffer, sizeof buffer), UPD_SAME_VERSION);
    ::unsetenv("http_proxy");
    EXPECT_TRUE(proxy.requests().empty());
}

TEST(UpdateInfo, TextCheck) {
    EXPECT_TRUE(revprobe::isUpdateInfoText("[updateinfo]\r\n\tid=1\f\v\n"));
    EXPECT_TRUE(revprobe::isUpdateInfoText("id=\x81\xFF"));
    EXPECT_FALSE(revprobe::isUpdateInfoText(std::string("id=1\0", 5)));
    EXPECT_FALSE(revprobe::isUpdateInfoText("id=\x1B[31m"));
    EXPECT_TRUE(revprobe::isUpdateInfoText(std::string(revprobe::kMaxUpdateInfoBytes, 'a')));
    EXPECT_FALSE(revprobe::isUpdateInfoText(std::string(revprobe::kMaxUpdateInfoBytes + 1, 'a')));
}

TEST(UpdateInfo, IdReadAsTheIniReaderDoesAndCutTo259) {
    const std::string file = platform::processTempFolder() + "idread.info";
    std::ofstream(file, std::ios::binary) << "[updateinfo]\r\nid=" << std::string(300, '7') << "\r\n";
    EXPECT_EQ(revprobe::readUpdateInfoId(file), std::string(259, '7'));
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "[other]\r\nid=1\r\n";
    EXPECT_EQ(revprobe::readUpdateInfoId(file), "");
    std::filesystem::remove(file);
    EXPECT_EQ(revprobe::readUpdateInfoId(file), std::nullopt);
}

} // namespace
