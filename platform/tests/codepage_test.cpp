/*
 * Checks the conversions between UTF-8, UTF-16 and the single-byte code pages, and the column
 * padding built on character counts. Characters without a place in a code page must become '?',
 * and broken UTF-16 the replacement character. Full round trips cover the bytes from 1 to 255.
 */
#include "platform/codepage.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Codepage, Cp1252RoundTripsEveryByte) {
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
}

TEST(Codepage, Cp1252Cases) {
    struct Case {
        std::string cp1252, utf8;
    } cases[] = {
        {"\xE4\xF6\xFC\xDF", "äöüß"},
        {"\x80", "€"},
        {"\x81", "\xC2\x81"},
        {"\x9F", "Ÿ"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp1252ToUtf8(c.cp1252), c.utf8);
        EXPECT_EQ(utf8ToCp1252(c.utf8), c.cp1252);
    }
    // One '?' per character, not per byte: 3 and 4 bytes here.
    EXPECT_EQ(utf8ToCp1252("a\xE2\x88\x9E\xF0\x9F\x98\x80z"), "a??z"); // ∞ and an emoji
    EXPECT_EQ(utf8ToCp1252("\xC3"), "?");                              // cut sequence
    EXPECT_TRUE(fitsCp1252("Wärme €"));
    EXPECT_FALSE(fitsCp1252("λ"));
}

TEST(Codepage, Utf16SurrogatesAndBytes) {
    const std::string text = "Ä\xF0\x9F\x98\x80x"; // Ä, U+1F600, x
    const std::u16string units = utf8ToUtf16(text);
    // The emoji takes a surrogate pair: 1 + 2 + 1 units.
    ASSERT_EQ(units.size(), 4u);
    EXPECT_EQ(units[1], 0xD83D);
    EXPECT_EQ(utf16ToUtf8(units), text);
    const std::string le = utf8ToUtf16leBytes("Aß");
    EXPECT_EQ(le, std::string("A\0\xDF\0", 4));
    EXPECT_EQ(utf16leBytesToUtf8(le + "x"), "Aß"); // odd trailing byte ignored
    // A low surrogate without its partner becomes U+FFFD.
    EXPECT_EQ(utf16ToUtf8(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
}

TEST(Codepage, DosAndMacCodePages) {
    EXPECT_EQ(cp850ToUtf8("\x84\x94\x81\xE1\x8E"), "äöüßÄ");
    EXPECT_EQ(utf8ToCp850("äöüßÄ€"), "\x84\x94\x81\xE1\x8E?");
    EXPECT_EQ(cp437ToUtf8("\xE1\xEC"), "ß∞");
    EXPECT_EQ(macRomanToUtf8("\x8A\xDB"), "ä€");
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(utf8ToCp850(cp850ToUtf8(all)), all);
}

TEST(Codepage, ColumnsCountCharactersNotBytes) {
    EXPECT_EQ(utf8Width("belüftet"), 8u);
    EXPECT_EQ(utf8Width("m²K/W"), 5u);
    EXPECT_EQ(utf8Width(""), 0u);
    // Seven characters get three spaces; counting the 8 bytes would give two.
    EXPECT_EQ(padColumn("Dämmung", 10), "Dämmung   ");
    EXPECT_EQ(padColumn("außen", 7, ColumnAlign::Right), "  außen");
    // Text wider than its column is kept whole.
    EXPECT_EQ(padColumn("zu lang für die Spalte", 5), "zu lang für die Spalte");
}
