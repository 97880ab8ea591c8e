/*
 * Pins the byte forms of archive strings and the widths of the field tables. Strings are written
 * with ByteWriter and read back, or hand-built bytes go straight to ByteReader; the layout test
 * adds up field widths to get offsets. Saved projects depend on these positions, so a failure here
 * points to a changed file format.
 */
#include "thermal/files/archive_codec.h"

#include <gtest/gtest.h>

using namespace tarnix::files;

namespace {

std::string hex(std::string_view s)
{
    static const char* d = "0123456789ABCDEF";
    std::string r;
    // Unsigned, so that bytes from 0x80 up do not become negative indexes into the digit table.
    for (unsigned char c : s) {
        r += d[c >> 4];
        r += d[c & 15];
    }
    return r;
}

} // namespace

TEST(ArchiveStrings, LengthPrefixForms)
{
    // Up to 254 the length is one byte. From 255 an FF and 16 little-endian bits follow, and from
    // 0xFFFE an FF, FFFF and 32 bits, because 0xFFFE itself announces wide text. 70000 is 0x11170,
    // hence 70 11 01 00.
    struct Case {
        std::size_t n;
        std::string prefix;
    } cases[] = {
        {0, "00"}, {1, "01"}, {254, "FE"}, {255, "FFFF00"}, {256, "FF0001"},
        {0xFFFD, "FFFDFF"}, {0xFFFE, "FFFFFFFEFF0000"}, {70000, "FFFFFF70110100"},
    };
    for (const auto& c : cases) {
        ByteWriter w;
        w.writeString(std::string(c.n, 'x'));
        EXPECT_EQ(hex(w.bytes().substr(0, c.prefix.size() / 2)), c.prefix) << c.n;
        EXPECT_EQ(w.bytes().size(), c.prefix.size() / 2 + c.n);
        ByteReader r(w.bytes());
        EXPECT_EQ(r.readString().size(), c.n);
        EXPECT_TRUE(r.atEnd());
    }
}

TEST(ArchiveStrings, WideFormAndDamage)
{
    // 0xFF 0xFFFE announces UTF-16LE; "Wä" becomes Windows-1252 bytes.
    const std::string wideBytes("\xFF\xFE\xFF\x02W\0\xE4\0", 8);
    ByteReader wide(wideBytes);
    EXPECT_EQ(wide.readString(), "Wä");
    // The wide form escalates its length in the same way: FF, then 0x0101 for 257 units of two
    // bytes.
    std::string wideLongBytes = std::string("\xFF\xFE\xFF\xFF\x01\x01", 6);
    for (int k = 0; k < 0x101; ++k) wideLongBytes += std::string("a\0", 2);
    ByteReader wideLong(wideLongBytes);
    EXPECT_EQ(wideLong.readString().size(), 0x101u);

    // Announces five characters but holds three.
    const std::string cutBytes("\x05" "abc", 4);
    ByteReader cut(cutBytes);
    EXPECT_THROW(cut.readString(), ArchiveError);
    // Escalates through the 16-bit and 32-bit markers to a 64-bit length of 0x80000000, with no
    // text behind it.
    const std::string hugeBytes =
        std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF") + std::string("\x00\x00\x00\x80\x00\x00\x00\x00", 8);
    ByteReader huge(hugeBytes);
    EXPECT_THROW(huge.readString(), ArchiveError);
}

TEST(ArchiveLayout, HeadFieldsEndAtOffset396)
{
    // Starts behind the tag "Tarnix1", which takes one length byte and seven characters.
    std::size_t bytes = 8;
    for (const auto& f : kHeadFields) bytes += f.type == FieldType::i16 ? 2 : 4;
    EXPECT_EQ(bytes, 396u);
    // a few offsets of the layout table
    auto offset = [](const char* name) {
        std::size_t o = 8;
        for (const auto& f : kHeadFields) {
            if (std::string_view(f.name) == name) return o;
            o += f.type == FieldType::i16 ? 2 : 4;
        }
        // An unknown name gives 0, which no expectation equals, so a renamed field fails the test.
        return std::size_t{0};
    };
    EXPECT_EQ(offset("g_writeCalcLogs"), 72u);
    EXPECT_EQ(offset("isothermen"), 76u);
    EXPECT_EQ(offset("epsilon_t"), 120u);
    EXPECT_EQ(offset("abfrage_fuellen"), 168u);
    EXPECT_EQ(offset("masstab"), 172u);
    EXPECT_EQ(offset("breite_iso"), 220u);
    EXPECT_EQ(offset("g_KrWerte[0]"), 248u);
    EXPECT_EQ(offset("m_raster"), 352u);
    EXPECT_EQ(offset("TprojektMin"), 356u);

    std::size_t m = 0;
    for (const auto& f : kMoistureFields) m += f.type == FieldType::f64 ? 8 : 4;
    EXPECT_EQ(m, 208u);
}
