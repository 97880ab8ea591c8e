/*
 * Feeds language files to langFile as raw bytes or real files, looks texts up, writes the list out
 * and compares bytes; the free helpers for keys, class names and records are checked on their own.
 * Reading cases pass le16 output to readBytes and run a table of Lookup rows through
 * expectLookups. State and writing cases work inside a TempDir, and there the order of statements
 * matters, because a write, a change of language or a cleared list decides whether the next lookup
 * goes back to the file.
 */
#include "langupdate/multilang/langfile.h"

#include "langupdate/tests/lng_test_util.h"
#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

using lngtest::le16;
using platform::utf16ToUtf8;
using platform::utf8ToUtf16;

namespace {

// An entry may exist with an empty text, as the key leer does in language 1, so found is stated
// apart from expected. Rows with found false expect an empty text.
struct Lookup {
    int language;
    const char* key; // UTF-8
    const char* expected;
    bool found;
};

void expectLookups(langFile& lf, const std::vector<Lookup>& lookups, const std::string& context) {
    for (const auto& l : lookups) {
        // Starts as the opposite of the expected answer, so a lookup that never sets the flag
        // fails the check.
        bool found = !l.found;
        const auto text = lf.getWString(static_cast<unsigned>(l.language), utf8ToUtf16(l.key), found);
        EXPECT_EQ(found, l.found) << context << ": [" << l.language << "] " << l.key;
        EXPECT_EQ(utf16ToUtf8(text), l.expected) << context << ": [" << l.language << "] " << l.key;
    }
}

// Flattens the list into a map sorted by language and key, so two lists compare by content
// whatever order they were read in.
std::map<std::tuple<int, std::string>, std::string> entriesOf(langFile& lf) {
    std::map<std::tuple<int, std::string>, std::string> out;
    for (const auto& e : lf.getVecTextsRef())
        out[{e.rec->language, utf16ToUtf8(e.rec->key)}] = utf16ToUtf8(e.rec->value);
    return out;
}

} // namespace

TEST(LangFileLookup, SampleFile) {
    langFile lf(1, lngtest::fixture("sample.lng"));
    expectLookups(lf,
                  {
                      {1, "1", "Datei", true},
                      {2, "1", "File", true},
                      {7, "1", "Plik", true},
                      {1, "2", "Öffnen…", true},
                      {7, "2", "Łódź – Ω 日本 😀", true},
                      {1, "3", "Zeile mit \"Anführung\"", true},
                      {1, "leer", "", true},
                      {1, "SCHLÜSSEL", "Wert ä ß", true},
                      {1, "Hinweis", "Erste Zeile\r\nZweite Zeile\r\nZehnte Zeile", true},
                      {1, "hinweis", "Erste Zeile\r\nZweite Zeile\r\nZehnte Zeile", true},
                      {2, "Hinweis", "First line\r\nSecond line", true},
                      {1, "Hinweis|M|2", "Zweite Zeile", true},
                      // keys outside Windows-1252 stay apart, and letter case still does not count
                      {7, "Ж", "Zhe", true},
                      {7, "ж", "Zhe", true},
                      {7, "Ω", "Omega", true},
                      {1, "fehlt", "", false},
                      {3, "1", "", false},
                      {2, "leer", "", false},
                  },
                  "sample");
    EXPECT_TRUE(lf.getIniFileRead());

    // Without a language argument the one given to the constructor counts, here 1.
    bool found = false;
    EXPECT_EQ(utf16ToUtf8(lf.getWString(u"1", found)), "Datei");
    EXPECT_EQ(lf.getString(2, "2"), "Open…");
    EXPECT_EQ(lf.getString("Schlüssel"), "Wert ä ß");
    // the linear search compares the key exactly
    EXPECT_EQ(utf16ToUtf8(lf.getWString_SLI(1, u"Hinweis")), "Erste Zeile\r\nZweite Zeile\r\nZehnte Zeile");
    // The same spelling would succeed in getWString, which ignores letter case.
    EXPECT_EQ(lf.getWString_SLI(1, u"HINWEIS"), u"");
    // Language and key joined by a bar form the ident under which the list stores an entry; the
    // letter case of the key is left as given.
    EXPECT_EQ(lf.GetIdent(2, u"Schlüssel"), "2|Schlüssel");
}

TEST(LangFileRead, FormatCases) {
    struct Case {
        const char* name;
        std::u16string content;
        // Passed on to le16: whether the bytes FF FE stand in front of the content.
        bool bom;
        // Part keys are joined by number, not as text: T|M|10 and T|M|2 give "two" before "ten",
        // although "10" sorts before "2" as a string. The single parts stay reachable under their
        // full keys, and a plain entry P wins over P|M|1 and P|M|2.
        std::vector<Lookup> lookups;
    };
    // The key runs up to the equals sign right before the opening quote, so a=b="x" has the key
    // a=b. Four quotes in a row are an opening quote, one doubled quote and a closing one, which
    // gives a single quote character. A heading counts only if it is closed and holds a number: [
    // +2] is language 2, while [abc] and [2x] open no language and their entries are dropped. A
    // closed bracket pair inside a key also switches, so x[2]y is stored whole under language 2.
    const std::vector<Case> cases = {
        {"no byte order mark", u"[1]\r\nk=\"v\"\r\n", false, {{1, "k", "v", true}}},
        {"blanks and remark",
         u"[1]\r\n \t key \t=  \"text \" remark \"x\"\r\n",
         true,
         {{1, "key", "text ", true}}},
        {"two equals signs", u"[1]\r\na=b=\"x\"\r\n", true, {{1, "a=b", "x", true}, {1, "a", "", false}}},
        {"doubled quotes",
         u"[1]\r\nq=\"say \"\"hi\"\"\"\r\ne=\"\"\r\nf=\"\"\"\"\r\n",
         true,
         {{1, "q", "say \"hi\"", true}, {1, "e", "", true}, {1, "f", "\"", true}}},
        {"text over a line end",
         u"[1]\r\nbad=\"start\r\nend\"\r\nnext=\"ok\"\r\n",
         true,
         {{1, "bad", "", false}, {1, "next", "ok", true}}},
        {"first of equal keys counts",
         u"[1]\r\nk=\"one\"\r\nk=\"two\"\r\nK=\"three\"\r\n",
         true,
         {{1, "k", "one", true}, {1, "K", "one", true}}},
        {"entries outside valid sections",
         u"k0=\"x\"\r\n[abc]\r\nk1=\"y\"\r\n[2x]\r\nk2=\"y\"\r\n[ +2]\r\nk3=\"z\"\r\n",
         true,
         {{1, "k0", "", false}, {2, "k1", "", false}, {2, "k2", "", false}, {2, "k3", "z", true}}},
        {"LF and CR line ends",
         u"[1]\nA=\"a\"\rB=\"b\"\n\r\nC=\"c\"",
         true,
         {{1, "A", "a", true}, {1, "B", "b", true}, {1, "C", "c", true}}},
        {"empty key", u"[1]\r\n=\"empty key\"\r\n", true, {{1, "", "empty key", true}}},
        {"unterminated section keeps the language",
         u"[1]\r\na=\"x\"\r\n[2\r\nb=\"y\"\r\n",
         true,
         {{1, "b", "y", true}, {2, "b", "", false}}},
        {"unterminated quote at the end", u"[1]\r\na=\"x", true, {{1, "a", "", false}}},
        {"mark inside the file is a character",
         u"[1]\r\n\uFEFFk=\"v\"\r\n",
         true,
         {{1, "k", "", false}, {1, "\xEF\xBB\xBFk", "v", true}}},
        {"one entry per line",
         u"[1]\r\na=\"x\" b=\"y\"\r\n",
         true,
         {{1, "a", "x", true}, {1, "b", "", false}}},
        {"brackets inside a key", u"[1]\r\nx[2]y=\"v\"\r\n", true, {{2, "x[2]y", "v", true}}},
        {"quoted brackets and equals",
         u"[1]\r\nk=\"[2] a=b\"\r\nl=\"w\"\r\n",
         true,
         {{1, "k", "[2] a=b", true}, {1, "l", "w", true}}},
        {"parts joined by number",
         u"[1]\r\nT|M|10=\"ten\"\r\nT|M|2=\"two\"\r\n",
         true,
         {{1, "T", "two\r\nten", true}, {1, "T|M|10", "ten", true}}},
        {"single part", u"[1]\r\nS|M|1=\"only\"\r\n", true, {{1, "S", "only", true}}},
        {"plain entry beats parts",
         u"[1]\r\nP=\"plain\"\r\nP|M|1=\"a\"\r\nP|M|2=\"b\"\r\n",
         true,
         {{1, "P", "plain", true}}},
        {"parts per language",
         u"[1]\r\nT|M|1=\"a\"\r\n[2]\r\nT|M|1=\"b\"\r\nT|M|2=\"c\"\r\n",
         true,
         {{1, "T", "a", true}, {2, "T", "b\r\nc", true}}},
        {"lower-case marker", u"[1]\r\nL|m|2=\"b\"\r\nL|m|1=\"a\"\r\n", true, {{1, "L", "a\r\nb", true}}},
    };
    for (const auto& c : cases) {
        // A new object for each row, so no entry of an earlier case can answer a lookup.
        langFile lf;
        lf.readBytes(le16(c.content, c.bom));
        expectLookups(lf, c.lookups, c.name);
    }
}

// The order number counts entries as they are read, kept or not. The first a is 1, the second a is
// 2 and dropped, so b gets 3 although the list holds two entries.
TEST(LangFileRead, OrderCountsDroppedDuplicates) {
    langFile lf;
    lf.readBytes(le16(u"[1]\r\na=\"1\"\r\na=\"2\"\r\nb=\"3\"\r\n"));
    // Stays -1 if b is not in the list at all, which fails the check below.
    int orderB = -1;
    for (const auto& e : lf.getVecTextsRef())
        if (e.rec->key == u"b") orderB = e.rec->order;
    EXPECT_EQ(lf.getVecTextsRef().size(), 2u);
    EXPECT_EQ(orderB, 3);
}

TEST(LangFileRead, BrokenBytes) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<Lookup> lookups;
    };
    // The mark and each character have the high byte first. Read as little-endian, the opening
    // bracket 00 5B becomes U+5B00, so neither a heading nor a key is recognised.
    std::string bigEndian = "\xFE\xFF";
    for (char16_t c : std::u16string(u"[1]\r\nk=\"v\"\r\n")) {
        bigEndian += static_cast<char>(c >> 8);
        bigEndian += static_cast<char>(c & 0xFF);
    }
    // The text [1], line end, k="v" has ten characters, 22 bytes with the mark. Cut to 19 bytes it
    // keeps the mark, eight characters and half of the v, so the quote never closes and no entry
    // results. A surplus byte after a closed quote does no harm. The surrogates need the explicit
    // length 4 because the literal holds zero bytes; DC00 before D800 forms no pair, and each half
    // comes out as U+FFFD, EF BF BD in UTF-8.
    const std::vector<Case> cases = {
        {"big-endian file", bigEndian, {{1, "k", "", false}}},
        {"odd byte count", le16(u"[1]\r\nk=\"v\"") + "A", {{1, "k", "v", true}}},
        {"odd byte inside the last quote", le16(u"[1]\r\nk=\"v\"").substr(0, 19), {{1, "k", "", false}}},
        {"empty file", "", {{1, "k", "", false}}},
        {"half a mark", "\xFF", {{1, "k", "", false}}},
        {"mark only", "\xFF\xFE", {{1, "k", "", false}}},
        {"zero characters", std::string(64, '\0'), {{1, "k", "", false}}},
        {"lone surrogates",
         le16(u"[1]\r\nk=\"") + std::string("\x00\xDC\x00\xD8", 4) + le16(u"\"", false),
         {{1, "k", "\xEF\xBF\xBD\xEF\xBF\xBD", true}}},
    };
    for (const auto& c : cases) {
        langFile lf;
        lf.readBytes(c.bytes);
        // Unusable bytes still count as a finished read; only the list stays without the entry.
        EXPECT_TRUE(lf.getIniFileRead()) << c.name;
        expectLookups(lf, c.lookups, c.name);
    }
}

TEST(LangFileRead, LongLineIsReadWhole) {
    // 1 << 20 is 1,048,576 characters, about two megabytes as UTF-16.
    const std::u16string text(1 << 20, u'x');
    langFile lf;
    lf.readBytes(le16(u"[1]\r\nlong=\"" + text + u"\"\r\nnext=\"n\"\r\n"));
    bool found = false;
    // Comparing lengths keeps a failure message down to two numbers.
    EXPECT_EQ(lf.getWString(1, u"long", found).size(), text.size());
    // Proves that reading goes on correctly behind the long line.
    EXPECT_EQ(lf.getString("next"), "n");
}

TEST(LangFileRead, MissingFileIsTriedAgain) {
    lngtest::TempDir dir;
    const std::string path = dir.file("later.lng");
    // The file does not exist yet; constructing the object with its path is no error.
    langFile lf(1, path);
    EXPECT_FALSE(lf.readIniFile(path));
    // Set to true so that the check shows the lookup itself resets it.
    bool found = true;
    EXPECT_EQ(lf.getWString(u"k", found), u"");
    EXPECT_FALSE(found);
    // A failed read leaves the flag false, and that is what makes a later lookup try the file
    // again.
    EXPECT_FALSE(lf.getIniFileRead());

    lngtest::writeBytes(path, le16(u"[1]\r\nk=\"da\"\r\n"));
    // No explicit readIniFile here: the lookup finds the flag false and reads the file that has
    // appeared meanwhile.
    EXPECT_EQ(lf.getString("k"), "da");
    EXPECT_TRUE(lf.getIniFileRead());

    // The failed read also empties the list, so k from the earlier file is gone afterwards.
    EXPECT_FALSE(lf.readIniFile(dir.path().string())); // a folder is no file
    EXPECT_TRUE(lf.getVecTextsRef().empty());
}

TEST(LangFileRead, WindowsStyleNames) {
    lngtest::TempDir dir;
    std::filesystem::create_directory(dir.path() / "Localization");
    lngtest::writeBytes(dir.path() / "Localization" / "orvane3d.lng",
                        le16(u"[1]\r\n2=\"Auto - Rotate\"\r\n"));
    // Differs from the real path in the case of the folder, the separator and the case of the file
    // name, and must still reach the file on a system that tells these apart.
    langFile lf(1, dir.path().string() + "/localization\\ORVANE3D.lng");
    EXPECT_EQ(lf.getString("2"), "Auto - Rotate");
    // written back under the name the folder already has
    ASSERT_TRUE(lf.writeIniFile(lf.getIniFile()));
    EXPECT_EQ(lngtest::readBytes(dir.path() / "Localization" / "orvane3d.lng"),
              le16(u"[1]\r\n2=\"Auto - Rotate\"\r\n"));
}

TEST(LangFileState, WhenTheFileIsReadAgain) {
    lngtest::TempDir dir;
    const std::string path = dir.file("s.lng");
    lngtest::writeBytes(path, le16(u"[1]\r\nk=\"eins\"\r\n[2]\r\nk=\"zwei\"\r\n"));
    langFile lf(1, path);
    EXPECT_EQ(lf.getString("k"), "eins");

    // the list is kept while language and file stay
    lngtest::writeBytes(path, le16(u"[1]\r\nk=\"neu\"\r\n[2]\r\nk=\"zwei\"\r\n"));
    // Same language and same path invalidate nothing, so the lookup answers from the first read
    // although the file has changed.
    lf.setData(1, path);
    EXPECT_EQ(lf.getString("k"), "eins");
    lf.setData2(1);
    EXPECT_EQ(lf.getString("k"), "eins");

    // Another language drops the read state. The next lookup reads the whole file again, which
    // also picks up the changed text of language 1.
    lf.setData2(2);
    EXPECT_FALSE(lf.getIniFileRead());
    EXPECT_EQ(lf.getString("k"), "zwei");
    lf.setData(1, path);
    EXPECT_EQ(lf.getString("k"), "neu");

    // The language for writing is separate from the one for lookups, and setting it leaves the
    // list in place.
    lf.setWriteLanguage(5);
    EXPECT_TRUE(lf.getIniFileRead());
    EXPECT_EQ(lf.getWriteLanguage(), 5);

    // A cleared list still counts as read. The next lookup therefore finds nothing instead of
    // fetching the entries back from the file.
    lf.ClearList();
    EXPECT_TRUE(lf.getIniFileRead());
    EXPECT_EQ(lf.getString("k"), "");

    // Writing resets the read state but not the path of the object. The cleared list went into
    // other.lng, so the text neu below can only come from s.lng.
    EXPECT_TRUE(lf.writeIniFile(dir.file("other.lng")));
    EXPECT_FALSE(lf.getIniFileRead());
    EXPECT_EQ(lf.getString("k"), "neu");
}

TEST(LangFileWrite, SampleRoundTripIsByteForByte) {
    lngtest::TempDir dir;
    langFile lf;
    ASSERT_TRUE(lf.readIniFile(lngtest::fixture("sample.lng")));
    // Taken before the write, which marks the list as no longer read.
    const auto before = entriesOf(lf);
    ASSERT_TRUE(lf.writeIniFile(dir.file("copy.lng")));
    EXPECT_EQ(lngtest::readBytes(dir.file("copy.lng")), lngtest::readBytes(lngtest::fixture("sample.lng")));

    langFile again;
    ASSERT_TRUE(again.readIniFile(dir.file("copy.lng")));
    EXPECT_EQ(entriesOf(again), before);
}

// Sections stand in ascending order, -1 before 0 before 12, while entries inside a section keep
// the order they were read in, even T|M|2 ahead of T|M|1.
TEST(LangFileWrite, WrittenFormIsKept) {
    // files in the form the writer gives come back byte for byte
    const std::vector<std::u16string> files = {
        u"[1]\r\nS|M|1=\"only\"\r\n",
        u"[1]\r\nT|M|2=\"b\"\r\nT|M|1=\"a\"\r\nT=\"plain\"\r\n[2]\r\nT|M|1=\"c\"\r\n",
        u"[-1]\r\nq=\"\"\"\"\r\ne=\"\"\r\n[0]\r\n=\"no key\"\r\n[12]\r\nk=\"Ω \U0001F600\"\r\n",
    };
    for (const auto& f : files) {
        langFile lf;
        lf.readBytes(le16(f));
        EXPECT_EQ(lf.fileBytes(), le16(f)) << utf16ToUtf8(f);
    }
}

TEST(LangFileWrite, CanonicalForm) {
    lngtest::TempDir dir;
    langFile lf;
    // Input without a mark, with section 5 ahead of 1 and with blanks around key and text; the
    // written form has none of these traits.
    lf.readBytes(le16(u"[5]\r\n z = \"letzte\"  \r\n[1]\r\nb=\"\"\"q\"\"\"\r\na=\"x\"\r\n", false));
    // Chooses the section for the form strings that follow, so it has to come before each group of
    // writes.
    lf.setWriteLanguage(1);
    // The key becomes ML_FORMS|TF|Bt|C|0; the empty second argument leaves no part in it.
    lf.writeFormStringToIniFileW("TF", "", "Bt", "C", 0, u"neu");
    lf.setWriteLanguage(7);
    // Language 7 has no section yet; the entry alone brings it into the file.
    lf.writeFormStringToIniFileW("TF", "", "Bt", "C", 0, u"sieben");
    ASSERT_TRUE(lf.writeIniFile(dir.file("w.lng")));
    EXPECT_EQ(lngtest::readBytes(dir.file("w.lng")),
              le16(u"[1]\r\nb=\"\"\"q\"\"\"\r\na=\"x\"\r\nML_FORMS|TF|Bt|C|0=\"neu\"\r\n"
                   u"[5]\r\nz=\"letzte\"\r\n[7]\r\nML_FORMS|TF|Bt|C|0=\"sieben\"\r\n"));
}

TEST(LangFileWrite, EmptyListAndFailure) {
    lngtest::TempDir dir;
    langFile lf;
    ASSERT_TRUE(lf.writeIniFile(dir.file("empty.lng")));
    // An empty list still gives a valid file: the two bytes of the mark.
    EXPECT_EQ(lngtest::readBytes(dir.file("empty.lng")), "\xFF\xFE");

    lf.readBytes(le16(u"[1]\r\nk=\"v\"\r\n"));
    // Missing folders are not created, so the write reports failure, and the read state is reset
    // all the same.
    EXPECT_FALSE(lf.writeIniFile(dir.file("no/such/folder/x.lng")));
    EXPECT_FALSE(lf.getIniFileRead());

    // an existing file is replaced whole
    lngtest::writeBytes(dir.file("old.lng"), std::string(1000, 'x'));
    lf.readBytes(le16(u"[1]\r\nk=\"v\"\r\n"));
    ASSERT_TRUE(lf.writeIniFile(dir.file("old.lng")));
    EXPECT_EQ(lngtest::readBytes(dir.file("old.lng")), le16(u"[1]\r\nk=\"v\"\r\n"));
}

TEST(LangFileWrite, TextsWithLineBreaksBecomeParts) {
    lngtest::TempDir dir;
    langFile lf;
    ASSERT_TRUE(lf.readIniFile(lngtest::fixture("sample.lng")));
    // a changed multi-line text replaces its old parts; a new one is stored as parts
    std::string ident = lf.GetIdent(1, u"Hinweis");
    lf.getVecTextsRef().find(ident)->value = u"Neu eins\r\nNeu \"zwei\"";
    lf.setWriteLanguage(2);
    // A bare line feed also splits the text into parts. Joining them puts CR LF between the lines,
    // so the text comes back as "oben\r\nunten".
    lf.writeFormStringToIniFileW("TF", "", "Lb", "C", 0, u"oben\nunten");
    ASSERT_TRUE(lf.writeIniFile(dir.file("ml.lng")));

    langFile again(1, dir.file("ml.lng"));
    // Hinweis had three lines, the last one stored as part 10. Two lines replace them, so the old
    // part 10 must not survive next to the new ones.
    expectLookups(again,
                  {
                      {1, "Hinweis", "Neu eins\r\nNeu \"zwei\"", true},
                      {1, "Hinweis|M|10", "", false},
                      {2, "Hinweis", "First line\r\nSecond line", true},
                      {2, "ML_FORMS|TF|Lb|C|0", "oben\r\nunten", true},
                      {2, "ML_FORMS|TF|Lb|C|0|M|2", "unten", true},
                      {1, "1", "Datei", true},
                  },
                  "written parts");
    // nothing but the parts holds a line break
    const std::string bytes = lngtest::readBytes(dir.file("ml.lng"));
    // Both halves are built without the mark, since FF FE inside the pattern would keep it from
    // ever matching.
    EXPECT_EQ(bytes.find(le16(u"Neu eins\r\n", false) + le16(u"Neu", false)), std::string::npos);
}

TEST(LangFileHelpers, KeysAndNames) {
    bool isPart = false;
    std::u16string base = u"unchanged", sortKey;
    ErwZeilenNummer(u"Abc|M|7", isPart, base, sortKey);
    EXPECT_TRUE(isPart);
    EXPECT_EQ(base, u"Abc");
    // Ten digits make text order equal to number order: 0000000002 sorts before 0000000010.
    EXPECT_EQ(sortKey, u"Abc|M|0000000007");
    ErwZeilenNummer(u"Abc|M|x", isPart, base, sortKey);
    // A part number that is no number counts as 0.
    EXPECT_EQ(sortKey, u"Abc|M|0000000000");
    isPart = false;
    base = u"unchanged";
    // This function knows only the capital M as marker. With m the key is no part, base stays as
    // it was and the sort key is the key itself.
    ErwZeilenNummer(u"Abc|m|7", isPart, base, sortKey);
    EXPECT_FALSE(isPart);
    EXPECT_EQ(base, u"unchanged");
    EXPECT_EQ(sortKey, u"Abc|m|7");

    // Unlike ErwZeilenNummer, this one drops outer blanks and takes the small m as well.
    EXPECT_TRUE(ZeileMitMZKZ(u" Abc|m|2 ", base));
    EXPECT_EQ(base, u"Abc");
    EXPECT_FALSE(ZeileMitMZKZ(u"Abc", base));
    EXPECT_EQ(base, u"Abc");

    // Case and outer blanks do not matter, and isPart tells a numbered part from the plain key. A
    // longer key with the same beginning, abcd for abc, does not belong.
    EXPECT_TRUE(IstZeileVon(u" abc ", u"ABC|m|3", isPart));
    EXPECT_TRUE(isPart);
    EXPECT_TRUE(IstZeileVon(u"abc", u"ABC", isPart));
    EXPECT_FALSE(isPart);
    EXPECT_FALSE(IstZeileVon(u"abc", u"abcd", isPart));

    EXPECT_EQ(DoTrimm(u" \t a b \t"), u"a b");
    // Each quote is doubled, whether or not it already stands next to another: three become six.
    EXPECT_EQ(DoDoubleBlank(u"a\"b\"\""), u"a\"\"b\"\"\"\"");
    // ß has no single capital letter in this mapping and stays, as the digit does.
    EXPECT_EQ(ML_WideUpperCase(u"äöüßéœÿжωx1"), u"ÄÖÜßÉŒŸЖΩX1");
    EXPECT_EQ(atowSpec(std::string_view("Öl")), u"Öl");

    EXPECT_EQ(InsertTNT("TListView"), "TTNTListView");
    EXPECT_EQ(StripTnt("TTntLabel"), "TLabel");
    // Both spellings of the prefix, Tnt and TNT, are removed.
    EXPECT_EQ(StripTnt("TTNTListBox"), "TListBox");
    struct NameCase {
        const char* actual;
        const char* expected;
        bool ok;
    };
    // The actual name may carry the Tnt prefix where the expected one has none, and letter case is
    // ignored. What remains must match in full, so TTntLabelEx is not a TLabel.
    for (const auto& c : std::vector<NameCase>{{"TLabel", "TLabel", true},
                                               {"TLABEL", "TLabel", true},
                                               {"TTntLabel", "TLabel", true},
                                               {"TTntLabel", "TTntLabel", true},
                                               {"TMyLabel", "TLabel", false},
                                               {"TTntLabelEx", "TLabel", false},
                                               {"", "TLabel", false}})
        EXPECT_EQ(IstNameGueltig(c.actual, c.expected), c.ok) << c.actual << " / " << c.expected;
}

TEST(LangFileHelpers, RecordsAndLists) {
    txt t{u"k", u"v", 3, 4};
    doInitPtxt(&t);
    EXPECT_TRUE(t.key.empty() && t.value.empty() && t.language == 0 && t.order == 0);
    txtErw e{u"a", u"b", u"c", 1, true, 2};
    doInitPtxtErw(&e);
    EXPECT_TRUE(e.key.empty() && e.extra.empty() && !e.marked && e.order == 0);
    // A null record is accepted and ignored.
    doInitPtxt(nullptr);
    doInitPtxtErw(nullptr);

    TextList list;
    EXPECT_TRUE(list.add("1|a", std::make_unique<txt>()));
    // Idents compare without regard to case, so 1|A collides with 1|a and is refused.
    EXPECT_FALSE(list.add("1|A", std::make_unique<txt>()));
    EXPECT_NE(list.find("1|a"), nullptr);
    EXPECT_TRUE(doClearPtxtLst(&list));
    EXPECT_TRUE(list.empty());
    // A missing list counts as cleared.
    EXPECT_TRUE(doClearPtxtLst(nullptr));

    std::vector<std::unique_ptr<txtErw>> erw;
    erw.push_back(std::make_unique<txtErw>());
    EXPECT_TRUE(ML_Clear2TextLst(&erw));
    EXPECT_TRUE(erw.empty());
}
