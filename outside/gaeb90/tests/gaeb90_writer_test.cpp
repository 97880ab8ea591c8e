// The GAEB 90 library's counts: the end record counts positions in five figures and the running
// number counts records in six; a call that would make either wrap is refused, never written.
#include "outside/gaeb90/gaeb90_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

class Gaeb90Counts : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("gaeb90_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        gaeb90::OpenData d;
        d.path = (dir / "a.D81").string();
        d.mask = "1122PPPPI";
        d.date = "01.01.26";
        ASSERT_EQ(e.open(d), gaeb90::kOk);
        ASSERT_EQ(e.changeLevel("27", 1, "Gewerk"), gaeb90::kOk);
        ASSERT_EQ(e.changeLevel("01", 2, "Titel"), gaeb90::kOk);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string file() const {
        std::ifstream f(dir / "a.D81", std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    }
    std::filesystem::path dir;
    gaeb90::Export e;
};

} // namespace

TEST_F(Gaeb90Counts, PositionsBeyondTheEndRecordsCountAreRefused) {
    for (int i = 0; i < gaeb90::kMaxPositions; ++i)
        ASSERT_EQ(e.position("27", "2701", std::to_string(i % 10000), 1, "St", "1000", "k"), gaeb90::kOk) << i;
    EXPECT_EQ(e.position("27", "2701", "1", 1, "St", "1000", "k"), gaeb90::kTooMany);
    ASSERT_EQ(e.close(), gaeb90::kOk);
    const std::string bytes = file();
    const std::string last = bytes.substr(bytes.size() - 82, 80);
    EXPECT_EQ(last.substr(0, 2), "99");
    EXPECT_EQ(last.substr(69, 5), "99999");
    EXPECT_EQ(last.substr(74, 6), "200010"); // 00 01 02 03 08, 11 12, 11 12, 2 x 99999, 31 31 99
}

TEST_F(Gaeb90Counts, RecordsBeyondTheRunningNumberAreRefused) {
    // long-text lines until the file is full: the one that would not fit leaves no record
    const std::size_t before = e.records().size();
    ASSERT_EQ(e.position("27", "2701", "1", 1, "St", "1000", "k"), gaeb90::kOk);
    int32_t r = gaeb90::kOk;
    int lines = 0;
    while ((r = e.longText("Zeile")) == gaeb90::kOk) ++lines;
    EXPECT_EQ(r, gaeb90::kTooMany);
    EXPECT_EQ(static_cast<std::size_t>(lines), gaeb90::kMaxRecords - before - 2 - 3);
    ASSERT_EQ(e.close(), gaeb90::kOk);
    const std::string bytes = file();
    EXPECT_EQ(bytes.size(), gaeb90::kMaxRecords * 82);
    EXPECT_EQ(bytes.substr(bytes.size() - 8, 6), "999999");
}
