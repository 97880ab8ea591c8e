/*
 * Checks the reader on small documents, some of them unbalanced or cut short, and the writer
 * mainly by reading its output back.
 */
#include "tenderexport/rtf/rtf.h"

#include <gtest/gtest.h>

using Lines = std::vector<std::string>;

TEST(RtfReader, Cases) {
    struct Case {
        const char* name;
        std::string in;
        Lines out;
    } cases[] = {
        {"paragraphs", "{\\rtf1\\ansi First\\par Second\\par}", {"First", "Second"}},
        {"hex umlauts", "{\\rtf1\\ansi Gr\\'fc\\'dfe \\'c4pfel}", {"Grüße Äpfel"}},
        {"unicode with fallback", "{\\rtf1\\uc1 a\\u8364?b\\u-3913?}", {"a€b\xEF\x82\xB7"}},
        {"uc2 skips two", "{\\rtf1\\uc2 x\\u252 ue y}", {"xü y"}},
        {"surrogate pair", "{\\rtf1 \\u-10179?\\u-8704?}", {"😀"}},
        {"tab", "{\\rtf1 a\\tab b}", {"a\tb"}},
        {"skipped destinations",
         "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0;}{\\*\\generator Foo;}{\\info{\\title T}}Text\\par}",
         {"Text"}},
        {"escaped braces", "{\\rtf1 \\{a\\}\\\\}", {"{a}\\"}},
        {"empty paragraph kept", "{\\rtf1 a\\par\\par b}", {"a", "", "b"}},
        {"binary skipped", "{\\rtf1 a{\\*\\blob\\bin3 xyz}b}", {"ab"}},
        {"plain text", "eins\r\nzwei\xE4\n", {"eins", "zweiä"}},
        {"unbalanced", "{\\rtf1 a}}}{{b", {"ab"}},
        {"cut escape", "{\\rtf1 a\\'e", {"a"}},
    };
    for (const auto& c : cases) EXPECT_EQ(rtf::readLines(c.in), c.out) << c.name;
}

TEST(RtfWriter, RoundTripsThroughReader) {
    const Lines lines = {"Fenster {Typ} \\ 1", "Maße: 1200 × 1500", "", "€ und \t Tab", "λ 😀"};
    EXPECT_EQ(rtf::readLines(rtf::writeLines(lines)), lines);
    // A round trip would miss a mistake shared by reader and writer, so the raw document is
    // checked too.
    const std::string doc = rtf::writeLines({"M\xC3\xA4"});
    EXPECT_NE(doc.find("M\\'e4\\par"), std::string::npos);
    EXPECT_EQ(doc.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
}
