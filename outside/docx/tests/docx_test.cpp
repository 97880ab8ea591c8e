// The .docx layer: replacing across runs, bookmarks, the added table, round trips and bad input.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "outside/docx/docx_document.h"
#include "outside/docx/tests/support/zip_parts.h"
#include "platform/winpath.h"

namespace {

// Creates only the folder, not the file, so a name nothing has written, such as "missing.docx", is
// a path that does not exist.
std::filesystem::path Scratch(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(platform::processTempFolder()) / "docx_test";
    std::filesystem::create_directories(dir);
    return dir / name;
}

// A package whose body is `body`.
std::string Package(const std::string& body) {
    // There is no word/_rels/document.xml.rels among the parts, so the picture test also shows
    // that embedding a picture adds it.
    return testing_support::ZipParts(
        {{"[Content_Types].xml",
          "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
          "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
          "<Override PartName=\"/word/document.xml\" ContentType=\"application/vnd.openxmlformats-officedocument."
          "wordprocessingml.document.main+xml\"/></Types>"},
         {"_rels/.rels",
          "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
          "officeDocument\" Target=\"word/document.xml\"/></Relationships>"},
         {"word/document.xml",
          "<?xml version=\"1.0\"?><w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
          "<w:body>" + body + "<w:sectPr/></w:body></w:document>"}},
        Scratch("package.zip"));
}

// The text of the body, paragraphs separated by '|'.
std::string BodyText(const docx::Document& d) {
    // Walks from tag to tag and takes only what stands inside w:t, so breaks and bookmarks leave
    // no trace. Entities stay escaped. A paragraph written as <w:p/> has no end tag and therefore
    // gives no '|'.
    const std::string xml = d.PartXml("word/document.xml");
    std::string out;
    for (size_t at = 0; (at = xml.find('<', at)) != std::string::npos;) {
        const size_t end = xml.find('>', at);
        const std::string tag = xml.substr(at, end - at + 1);
        // Both spellings are tested in full because a bare "<w:t" would also match w:tbl, w:tr or
        // w:tc.
        if (tag.rfind("<w:t>", 0) == 0 || tag.rfind("<w:t ", 0) == 0) {
            const size_t close = xml.find("</w:t>", end);
            out += xml.substr(end + 1, close - end - 1);
        } else if (tag == "</w:p>") {
            out += '|';
        }
        at = end;
    }
    return out;
}

// Every run is bold, which lets the replace test look for kept formatting, and is followed by a
// w:proofErr, so the runs of one word are not direct neighbours in the XML.
std::string Runs(std::initializer_list<const char*> texts) {
    std::string p = "<w:p>";
    for (const char* t : texts) p += std::string("<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">") + t + "</w:t></w:r><w:proofErr/>";
    return p + "</w:p>";
}

// Each case gives the body, the search, the expected text and the expected count. In the second,
// "[T", "e" and "] und [tE]" hold two matches: one spread over three runs, one inside the last
// run.
TEST(Docx, ReplaceFindsEveryOccurrenceWithoutCaseAcrossRuns) {
    struct Case {
        std::string body;
        const char* find;
        const char* with;
        std::string text;
        int count;
    } cases[] = {
        {Runs({"a [Te] b"}), "[Te]", "20,00", "a 20,00 b|", 1},
        {Runs({"[T", "e", "] und [tE]"}), "[Te]", "1", "1 und 1|", 2},
        {Runs({"x[", "DATE]", "y"}), "[date]", "31.12.2026", "x31.12.2026y|", 1},
        {Runs({"[Q][q]"}) + Runs({"[", "Q", "]"}), "[Q]", "-3,5", "-3,5-3,5|-3,5|", 3},
        {Runs({"[Q]"}), "[Q]", "", "|", 1},
        {Runs({"kein Platzhalter"}), "[Q]", "9", "kein Platzhalter|", 0},
        // the replacement is not searched again
        {Runs({"[a]"}), "[a]", "[a][a]", "[a][a]|", 1},
        // not across paragraphs
        {Runs({"[T"}) + Runs({"e]"}), "[Te]", "1", "[T|e]|", 0},
        // inside a table cell
        {"<w:tbl><w:tr><w:tc>" + Runs({"[Ps", "i]"}) + "</w:tc></w:tr></w:tbl>", "[psi]", "0,1", "0,1|", 1},
        {Runs({"Ä [Te] ä"}), "[te]", "ü", "Ä ü ä|", 1},
    };
    for (const Case& c : cases) {
        docx::Document d = docx::Document::FromBytes(Package(c.body));
        EXPECT_EQ(d.ReplaceAll(c.find, c.with), c.count) << c.body;
        EXPECT_EQ(BodyText(d), c.text) << c.body;
        // the formatting of the first run stays with the replacement
        if (c.count) {
            // Holds for the empty replacement too: the first run stays, bold, although its text is
            // gone.
            EXPECT_NE(d.PartXml("word/document.xml").find("<w:b/>"), std::string::npos);
        }
    }
}

TEST(Docx, BookmarksByExactNameTakePictureTextAndTable) {
    // A template table stands first, so a table taken by position would be the wrong one.
    // "picture" encloses the text "alt", "material" encloses nothing, and "note" has a start but
    // no end.
    const std::string body = "<w:tbl><w:tblGrid><w:gridCol w:w=\"5000\"/></w:tblGrid><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl>"
                             "<w:p><w:bookmarkStart w:id=\"0\" w:name=\"picture\"/><w:r><w:t>alt</w:t></w:r>"
                             "<w:bookmarkEnd w:id=\"0\"/><w:r><w:t>danach</w:t></w:r></w:p>"
                             "<w:p><w:r><w:t>Tabelle:</w:t></w:r><w:bookmarkStart w:id=\"1\" w:name=\"material\"/>"
                             "<w:bookmarkEnd w:id=\"1\"/></w:p><w:p><w:bookmarkStart w:id=\"2\" w:name=\"note\"/></w:p>";
    docx::Document d = docx::Document::FromBytes(Package(body));
    EXPECT_FALSE(d.HasBookmark("Picture"));
    EXPECT_FALSE(d.InsertTextAtBookmark("Material", "x"));
    EXPECT_FALSE(d.AddTableAtBookmark("MATERIAL", 2, 2));

    std::string bmp(58, '\0');
    // Little-endian header fields: the info header's size 40 at offset 14, the width at 18 and the
    // height at 22. 2000 is 0x07D0, stored as 0xD0, 0x07. The 58 bytes are the 54 of both headers
    // and 4 more.
    bmp[0] = 'B', bmp[1] = 'M', bmp[14] = 40, bmp[18] = 2000 & 0xff, bmp[19] = 2000 >> 8, bmp[22] = 100;
    const auto picture = docx::Picture::FromBmp(bmp);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->widthPx, 2000);
    EXPECT_FALSE(docx::Picture::FromBmp("GIF89a..."));
    ASSERT_TRUE(d.InsertPictureAtBookmark("picture", *picture));
    ASSERT_TRUE(d.InsertTextAtBookmark("note", "Bild fehlt"));

    std::optional<docx::Table> t = d.AddTableAtBookmark("material", 3, 2);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Rows(), 3);
    EXPECT_EQ(t->Columns(), 2);
    t->SetColumnWidths({15, 170});
    t->SetSingleBorders();
    t->SetAlignment(docx::Align::Right);
    t->InsertText(3, 2, "L\n(W/mK)");
    // Must follow SetAlignment, which covers every paragraph of the table and would undo the
    // centring of this cell.
    t->SetCellAlignment(3, 2, docx::Align::Center);
    t->SetCellShading(1, 1, 20);
    // The table has three rows; a row beyond them throws and does not make the table grow.
    EXPECT_THROW(t->InsertText(4, 1, "x"), docx::DocxError);

    const std::string xml = d.PartXml("word/document.xml");
    // the picture replaced the bookmark's text, the text after it stays; a wide picture fits the page
    EXPECT_EQ(BodyText(d).find("alt"), std::string::npos);
    EXPECT_NE(BodyText(d).find("danach"), std::string::npos);
    // At 96 pixels per inch a pixel is 9525 EMU, so the picture would be 19050000 by 952500. Cut
    // to the text width of 6120000, its height shrinks by the same factor to 306000, still a
    // twentieth of the width.
    EXPECT_NE(xml.find("cx=\"6120000\" cy=\"306000\""), std::string::npos);
    EXPECT_NE(xml.find("Bild fehlt"), std::string::npos);
    const std::string rels = d.PartXml("word/_rels/document.xml.rels");
    // The relationship's target is relative to the word folder, while PartXml takes the full part
    // name, "word/media/tarnix1.bmp".
    EXPECT_NE(rels.find("relationships/image\" Target=\"media/tarnix1.bmp\""), std::string::npos);
    EXPECT_NE(d.PartXml("[Content_Types].xml").find("Extension=\"bmp\" ContentType=\"image/bmp\""), std::string::npos);
    EXPECT_EQ(d.PartXml("word/media/tarnix1.bmp"), bmp);
    // the table written is the new one after the "Tabelle:" paragraph, the template's table untouched
    const size_t second = xml.find("<w:tbl>", xml.find("Tabelle:"));
    ASSERT_NE(second, std::string::npos);
    EXPECT_NE(xml.find("<w:gridCol w:w=\"5000\"/>"), std::string::npos);
    // Grid widths are in twentieths of a point: 15 becomes 300 and 170 becomes 3400.
    EXPECT_NE(xml.find("<w:gridCol w:w=\"300\"/><w:gridCol w:w=\"3400\"/>", second), std::string::npos);
    EXPECT_NE(xml.find("<w:insideV w:val=\"single\"", second), std::string::npos);
    EXPECT_NE(xml.find("<w:shd w:val=\"pct20\"", second), std::string::npos);
    EXPECT_NE(xml.find("<w:t xml:space=\"preserve\">L</w:t><w:br/><w:t xml:space=\"preserve\">(W/mK)</w:t>", second),
              std::string::npos);
    EXPECT_NE(xml.find("<w:jc w:val=\"center\"/>", second), std::string::npos);

    // what was saved opens again with the same parts
    const std::filesystem::path file = Scratch("roundtrip.docx");
    d.Save(file.string());
    docx::Document again = docx::Document::Open(file.string());
    // Compares the whole XML, so reading and writing an unchanged part must give back the same
    // text.
    EXPECT_EQ(again.PartXml("word/document.xml"), xml);
    EXPECT_EQ(again.PartXml("word/media/tarnix1.bmp"), bmp);
}

TEST(Docx, EmptyDocumentTakesParagraphsPicturesAndTables) {
    docx::Document d = docx::Document::CreateEmpty();
    d.AppendParagraph("Titel", 30);
    d.AppendText(" mehr", 12);
    d.AppendBookmark("material");
    // Twelve cells, of which only one gets text.
    docx::Table t = d.AppendTable(2, 6);
    t.InsertText(1, 2, "Material");
    const std::string bytes = d.ToBytes();
    docx::Document again = docx::Document::FromBytes(bytes);
    // The first '|' ends the title paragraph, to which AppendText added its run, and the second
    // ends the bookmark's empty one. The eleven cells without text add none.
    EXPECT_EQ(BodyText(again), "Titel mehr||Material|");
    const std::string xml = again.PartXml("word/document.xml");
    // w:sz counts half points, so 30 points are written as 60.
    EXPECT_NE(xml.find("<w:sz w:val=\"60\"/>"), std::string::npos);
    // w:sectPr has to stay the last child of the body, so whatever is appended goes in before it.
    EXPECT_LT(xml.rfind("<w:tbl>"), xml.find("<w:sectPr>"));
    EXPECT_TRUE(again.HasBookmark("material"));
}

TEST(Docx, BadPackagesAreRefusedWithAReason) {
    // A readable zip with well-formed XML that merely lacks w:body; the next package has a body
    // that is never closed.
    const std::string noBody = testing_support::ZipParts(
        {{"[Content_Types].xml", "<Types/>"},
         {"word/document.xml", "<w:document xmlns:w=\"x\"><w:other/></w:document>"}},
        Scratch("nobody.zip"));
    const std::string brokenXml =
        testing_support::ZipParts({{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", "<w:document><w:body>"}},
                                  Scratch("broken.zip"));
    // A zip keeps its directory at the end, so the first 100 bytes of a good package cannot be
    // opened.
    for (const std::string& bytes : {std::string("Das ist kein Dokument"), std::string(), noBody, brokenXml,
                                     Package("").substr(0, 100)})
        EXPECT_THROW(docx::Document::FromBytes(bytes), docx::DocxError);
    EXPECT_THROW(docx::Document::Open(Scratch("missing.docx").string()), docx::DocxError);
    // a failed save leaves what was there
    const std::filesystem::path dir = Scratch("a-folder");
    std::filesystem::create_directories(dir);
    // The target is a folder, which a file cannot be renamed over, so the save fails at its last
    // step at the latest.
    EXPECT_THROW(docx::Document::CreateEmpty().Save(dir.string()), docx::DocxError);
    EXPECT_TRUE(std::filesystem::is_directory(dir));
}

} // namespace
