/*
 * Builds small BMP files in memory, sends them through the parser and the metafile writer, and
 * reads the result back by byte offset. The first test walks the records and compares the pixel
 * rows, the second feeds damaged files and checks that an existing target survives. The last one
 * hands a written file to an external converter and looks at the SVG it makes. Tests that need
 * files work in a folder the fixture creates before and deletes after each test.
 */
#include "outside/emf/emf_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put16(std::string& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}
// Reads little-endian, starting with the highest byte; the caller keeps at + 3 inside the string.
std::uint32_t get32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

// A bottom-up BMP; 24 bits: pixel (x, y) = colour(x, y); 8 bits: a grey palette.
std::string bmp(int w, int h, int bits) {
    // The same rounding to 32-bit words as in parseBmp: 5 pixels take 16 bytes at 24 bits and 8
    // bytes at 8 bits.
    const int stride = ((w * bits + 31) / 32) * 4;
    const int colours = bits == 8 ? 256 : 0;
    std::string s = "BM";
    // For 5 x 3 at 24 bits: 14 + 40 + 0 + 16 * 3 = 102 bytes.
    put32(s, 14 + 40 + colours * 4 + stride * h);
    put32(s, 0);
    put32(s, 14 + 40 + colours * 4);
    put32(s, 40);
    put32(s, w);
    put32(s, h);
    put16(s, 1);
    put16(s, static_cast<std::uint16_t>(bits));
    put32(s, 0);
    put32(s, stride * h);
    // The colour count, second to last, stays 0, so the 8-bit case also covers the parser's rule
    // that 0 means 256 entries.
    put32(s, 2835), put32(s, 2835), put32(s, 0), put32(s, 0);
    // Repeats i in blue, green and red and leaves the fourth byte 0: entry 2 is 0x020202.
    for (int i = 0; i < colours; ++i) put32(s, static_cast<std::uint32_t>(i * 0x010101));
    for (int y = 0; y < h; ++y) {
        std::string row;
        for (int x = 0; x < w; ++x) {
            if (bits == 24) {
                // Bytes go in the order blue, green, red. The factor 40 keeps x up to 6 inside one
                // byte, enough for the widest picture used here.
                row.push_back(static_cast<char>(x * 40));
                row.push_back(static_cast<char>(y * 40));
                row.push_back(static_cast<char>(200));
            } else {
                row.push_back(static_cast<char>(x + y));
            }
        }
        // Fills the row up to the stride, 15 bytes to 16 for five 24-bit pixels.
        row.resize(stride, '\0');
        s += row;
    }
    return s;
}

class Emf : public ::testing::Test {
protected:
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("emf_test_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    static void write(const fs::path& p, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the next step opens it.
        std::ofstream(p, std::ios::binary) << bytes;
    }
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

} // namespace

TEST_F(Emf, RecordsCarryTheBitmapUnchanged) {
    for (int bits : {24, 8}) {
        const std::string b = bmp(5, 3, bits);
        const auto dib = emf::parseBmp(b);
        ASSERT_TRUE(dib) << bits;
        const std::string m = emf::metafileFromDib(*dib);
        // header: type 1, signature, total size and record count
        ASSERT_GE(m.size(), 108u);
        EXPECT_EQ(get32(m, 0), 1u);
        EXPECT_EQ(get32(m, 40), 0x464D4520u);
        EXPECT_EQ(get32(m, 48), m.size());
        EXPECT_EQ(get32(m, 52), 3u);
        EXPECT_EQ(get32(m, 16), 4u); // bounds right = width - 1
        // walk the records: every size inside the file, the last one EMR_EOF
        std::size_t at = 0;
        std::uint32_t last = 0;
        int records = 0;
        while (at < m.size()) {
            const std::uint32_t size = get32(m, at + 4);
            // A size of 0 would keep the walk on the same record for ever; the ASSERT leaves the
            // test instead.
            ASSERT_GT(size, 0u);
            ASSERT_LE(at + size, m.size());
            last = get32(m, at);
            if (last == 81) {
                const std::uint32_t offBits = get32(m, at + 56), cbBits = get32(m, at + 60);
                // The rows are the last thing in a built BMP, so everything from its data offset
                // on must equal the record's pixel bytes.
                EXPECT_EQ(m.substr(at + offBits, cbBits), b.substr(get32(b, 10)));
            }
            at += size;
            ++records;
        }
        EXPECT_EQ(records, 3);
        EXPECT_EQ(last, 14u);
    }
}

TEST_F(Emf, RefusesWhatIsNoUncompressedBitmap) {
    std::string truncated = bmp(5, 3, 24);
    // With one byte gone, 47 of the 48 row bytes remain, and the parser finds the rows outside the
    // file.
    truncated.resize(truncated.size() - 1);
    std::string rle = bmp(4, 2, 8);
    // Byte 30 is the low byte of the compression field; any value but 0 is refused at 8 bits.
    rle[30] = 1;
    std::string zeroWidth = bmp(4, 2, 24);
    // The width 4 sits in its low byte alone, so this makes the whole field 0.
    zeroWidth[18] = 0;
    std::string badOffset = bmp(4, 2, 24);
    // An offset of 20 would put the rows inside the 54 bytes of headers.
    badOffset[10] = 20;
    for (const std::string& bytes : {std::string("BM"), std::string("not a bitmap at all, but long enough to hold a header......"),
                                     truncated, rle, zeroWidth, badOffset}) {
        std::string why;
        EXPECT_FALSE(emf::parseBmp(bytes, &why));
        EXPECT_FALSE(why.empty());
    }
    // a failed conversion leaves an existing target alone
    write(dir / "bad.bmp", truncated);
    write(dir / "old.wmf", "old");
    // One call fails on parsing, the next on reading; both come before the write.
    EXPECT_FALSE(emf::bmpFileToMetafile((dir / "bad.bmp").string(), (dir / "old.wmf").string()));
    EXPECT_FALSE(emf::bmpFileToMetafile((dir / "missing.bmp").string(), (dir / "old.wmf").string()));
    EXPECT_EQ(read(dir / "old.wmf"), "old");
}

// An independent reader (libemf2svg's converter) takes the file and shows a picture of the
// bitmap's size.
TEST_F(Emf, AnotherProgramReadsTheMetafile) {
    ASSERT_TRUE(fs::exists(EMF2SVG)) << "emf2svg-conv is missing: scripts/deps.sh installs it";
    write(dir / "pic.bmp", bmp(7, 4, 24));
    ASSERT_TRUE(emf::bmpFileToMetafile((dir / "pic.bmp").string(), (dir / "pic.wmf").string()));
    const std::string cmd = std::string(EMF2SVG) + " -i '" + (dir / "pic.wmf").string() + "' -o '" +
                            (dir / "pic.svg").string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::string svg = read(dir / "pic.svg");
    EXPECT_NE(svg.find("<svg"), std::string::npos) << svg;
    EXPECT_NE(svg.find("<image"), std::string::npos) << svg;
    // Accepts 7 as well as 7.0 or 7.000, since only the value matters.
    EXPECT_TRUE(std::regex_search(svg, std::regex("width=\"7(\\.0+)?\""))) << svg;
    EXPECT_TRUE(std::regex_search(svg, std::regex("height=\"4(\\.0+)?\""))) << svg;
}
