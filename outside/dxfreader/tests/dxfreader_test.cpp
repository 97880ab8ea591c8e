/*
 * Feeds drawings to the reader and compares the returned layers, blocks, entities and warnings
 * with known values. Drawings built in memory start as lists of group code and value that join
 * turns into file text, while one larger drawing comes from a fixture file on disk. Input that is
 * no drawing must be refused with an error, whereas a damaged drawing must still come back with
 * what could be read and with warnings. The colour, axis and unit functions are checked on the
 * drawings read or called directly with plain values.
 */
#include "outside/dxfreader/dxfreader.h"
#include "platform/winpath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using dxf::EntityKind;

// Each pair becomes two lines, and the padding goes before the code only, since blanks before a
// value would belong to the value. With "\r\n" and two blanks, {0, "EOF"} becomes "
// 0\r\nEOF\r\n".
std::string join(const std::vector<std::pair<int, std::string>>& pairs, const std::string& eol = "\n",
                 const std::string& pad = "") {
    std::string out;
    for (const auto& [code, value] : pairs)
        out += pad + std::to_string(code) + eol + value + eol;
    return out;
}

// ENDSEC and EOF have to stay the last two pairs: the damage cases cut them off by position.
const std::vector<std::pair<int, std::string>> kOneLine = {
    {0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {8, "A"}, {10, "1.5"}, {20, "2"}, {30, "0"},
    {11, "3"},      {21, "4"},       {31, "0"},   {0, "ENDSEC"}, {0, "EOF"}};

TEST(DxfReader, WhatIsNoRegularFileCannotBeOpened) {
    const std::string folder = platform::processTempFolder() + "folder.dxf";
    // The folder carries a .dxf name, so its name gives no hint that it is not a drawing. Creating
    // it again after an earlier run is no error.
    std::filesystem::create_directories(folder);
    // /dev/zero opens but never ends, so a reader that simply read to the end of the file would
    // not return.
    for (const std::string& path : {folder, std::string("/dev/zero"), folder + "/missing.dxf"}) {
        const dxf::ReadResult r = dxf::readDrawingFile(path);
        EXPECT_FALSE(r.ok()) << path;
        EXPECT_EQ(r.error, "cannot open " + path);
    }
}

TEST(DxfReader, ReadsTheSectionFixture) {
    const dxf::ReadResult r = dxf::readDrawingFile(TEST_DATA_DIR "/section_r12.dxf");
    ASSERT_TRUE(r.ok()) << r.error;
    const dxf::Drawing& d = *r.drawing;
    EXPECT_TRUE(d.warnings.empty());
    EXPECT_EQ(d.version, "AC1009");
    EXPECT_EQ(d.codePage, "ANSI_1252");
    EXPECT_EQ(d.insUnits, 6);
    EXPECT_EQ(d.measurement, 1);

    // layers: cp1252 umlaut, \U+ escape, blanks and dots, a layer named LINE; off by negative colour
    ASSERT_EQ(d.layers.size(), 5u);
    EXPECT_EQ(d.layers[2].name, "D\xC3\xA4mmung ... Lage 1");
    EXPECT_TRUE(d.layers[2].off);
    EXPECT_EQ(d.layers[2].color, 5);
    EXPECT_EQ(d.layers[3].name, "STAHL\xC3\x9C");
    // An optional without a value compares unequal, so this also proves that the colour was
    // present.
    EXPECT_EQ(d.layers[3].trueColor, 0xFF8000u);
    // No layer has this spelling, so the lookup must get past the exact comparison to the one
    // without regard to case.
    ASSERT_NE(d.findLayer("line"), nullptr);
    EXPECT_EQ(d.findLayer("line")->color, 2);

    ASSERT_EQ(d.blocks.size(), 2u);
    const dxf::Block* inner = d.findBlock("INNER");
    ASSERT_NE(inner, nullptr);
    EXPECT_DOUBLE_EQ(inner->basePoint.x, 5.0);
    EXPECT_DOUBLE_EQ(inner->basePoint.y, 5.0);
    ASSERT_EQ(inner->entities.size(), 2u);
    EXPECT_EQ(inner->entities[0].kind, EntityKind::Line);
    EXPECT_DOUBLE_EQ(inner->entities[0].p1.x, 15.0);
    // The 4 is the colour of an imagined enclosing insert. Without it a by-block entity would
    // resolve to 7, so the result shows that the argument is used.
    EXPECT_EQ(dxf::resolveColor(inner->entities[0], d, 4), 4); // by block
    const dxf::Entity& arc = inner->entities[1];
    EXPECT_EQ(arc.kind, EntityKind::Arc);
    EXPECT_DOUBLE_EQ(arc.radius, 2.5);
    EXPECT_DOUBLE_EQ(arc.endAngle, 90.0);
    EXPECT_DOUBLE_EQ(arc.extrusion.z, -1.0);
    EXPECT_EQ(dxf::resolveColor(arc, d), 3); // by layer

    const dxf::Block* outer = d.findBlock("OUTER");
    ASSERT_NE(outer, nullptr);
    ASSERT_EQ(outer->entities.size(), 2u);
    const dxf::Entity& nested = outer->entities[0];
    EXPECT_EQ(nested.kind, EntityKind::Insert);
    EXPECT_EQ(nested.layer, "LINE");
    EXPECT_EQ(nested.blockName, "INNER");
    EXPECT_DOUBLE_EQ(nested.scale.x, -1.0);
    EXPECT_DOUBLE_EQ(nested.rotation, 90.0);
    const dxf::Entity& poly = outer->entities[1];
    EXPECT_EQ(poly.kind, EntityKind::Polyline);
    EXPECT_TRUE(poly.closed);
    EXPECT_DOUBLE_EQ(poly.elevation, 2.5);
    ASSERT_EQ(poly.vertices.size(), 4u);
    // A bulge of 1 is tan(45 degrees), so the included angle is 180 degrees and the segment to the
    // next vertex is a half circle.
    EXPECT_DOUBLE_EQ(poly.vertices[1].bulge, 1.0);
    EXPECT_DOUBLE_EQ(poly.vertices[2].point.y, 10.0);

    ASSERT_EQ(d.entities.size(), 5u);
    const dxf::Entity& ins = d.entities[0];
    EXPECT_EQ(ins.blockName, "OUTER");
    EXPECT_DOUBLE_EQ(ins.extrusion.z, -1.0);
    EXPECT_EQ(dxf::resolveColor(ins, d), 4);
    const dxf::Entity& circle = d.entities[1];
    EXPECT_EQ(circle.kind, EntityKind::Circle);
    EXPECT_DOUBLE_EQ(circle.p0.x, 1e6);
    EXPECT_DOUBLE_EQ(circle.p0.y, -250.0);
    EXPECT_EQ(circle.trueColor, 0x0000FFu);
    const dxf::Entity& lw = d.entities[2];
    EXPECT_EQ(lw.kind, EntityKind::LwPolyline);
    EXPECT_EQ(lw.layer, "STAHL\xC3\x9C");
    EXPECT_TRUE(lw.closed);
    EXPECT_DOUBLE_EQ(lw.elevation, 1.5);
    ASSERT_EQ(lw.vertices.size(), 3u);
    // The sign must survive: a negative bulge turns clockwise. Here 4 * atan(0.5) gives an arc of
    // about 106 degrees.
    EXPECT_DOUBLE_EQ(lw.vertices[0].bulge, -0.5);
    EXPECT_DOUBLE_EQ(lw.vertices[2].point.y, 3.0);
    const dxf::Entity& hatch = d.entities[3];
    EXPECT_EQ(hatch.kind, EntityKind::Other);
    EXPECT_EQ(hatch.type, "HATCH");
    EXPECT_EQ(hatch.layer, "PVC_OUTSIDE");
    // The count includes the code 0 pair that names the entity.
    EXPECT_EQ(hatch.pairs.size(), 9u); // kept as read, for a writer to pass on
    EXPECT_EQ(d.entities[4].text, "Fl\xC3\xBCgelrahmen");
}

// The same small drawing in the forms real writers produce.
TEST(DxfReader, LineEndsBlanksAndDamage) {
    const std::string lf = join(kOneLine);
    // Drops EOF only; the next line drops ENDSEC as well, so that the section is still open when
    // the bytes run out.
    std::string noEof = join({kOneLine.begin(), kOneLine.end() - 1});
    std::string noEnd = join({kOneLine.begin(), kOneLine.end() - 2});
    // Removes the final line feed, so the value "EOF" ends with the bytes themselves. That is no
    // damage and must not warn.
    std::string lastLineOpen = lf.substr(0, lf.size() - 1);
    const struct {
        const char* name;
        std::string bytes;
        bool warned;
    } cases[] = {
        {"LF", lf, false},
        {"CR LF", join(kOneLine, "\r\n"), false},
        {"blanks before codes", join(kOneLine, "\r\n", "  "), false},
        {"byte-order mark", "\xEF\xBB\xBF" + lf, false},
        {"last line without end", lastLineOpen, false},
        {"no EOF", noEof, true},
        {"section without end", noEnd, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const dxf::ReadResult r = dxf::readDrawing(c.bytes);
        ASSERT_TRUE(r.ok()) << r.error;
        ASSERT_EQ(r.drawing->entities.size(), 1u);
        const dxf::Entity& e = r.drawing->entities[0];
        EXPECT_EQ(e.layer, "A");
        EXPECT_DOUBLE_EQ(e.p0.x, 1.5);
        EXPECT_DOUBLE_EQ(e.p1.y, 4.0);
        // Compared in both directions: a missing warning fails, and so does a needless one on an
        // intact form.
        EXPECT_EQ(!r.drawing->warnings.empty(), c.warned);
    }
}

TEST(DxfReader, TextEncodings) {
    // The same letter is E4 in Windows-1252, 84 in code page 850 and 8A in Mac Roman, and each
    // must end as the UTF-8 bytes C3 A4. An escape with a digit that is not hexadecimal stays as
    // written.
    const struct {
        const char* version;
        const char* codePage;
        std::string raw;
        std::string utf8;
    } cases[] = {
        {"AC1009", "ANSI_1252", "M\xE4", "M\xC3\xA4"},
        {"AC1009", "dos850", "M\x84", "M\xC3\xA4"},
        {"AC1009", "MAC-ROMAN", "M\x8A", "M\xC3\xA4"},
        {"AC1009", "ANSI_1252", "M\\U+00E4\\U+20AC", "M\xC3\xA4\xE2\x82\xAC"},
        {"AC1024", "ANSI_1252", "M\xC3\xA4", "M\xC3\xA4"}, // UTF-8 from AC1021 on
        {"", "", "M\xC3\xA4", "M\xC3\xA4"},                 // no header: valid UTF-8 stays
        {"", "", "M\xE4", "M\xC3\xA4"},                     // no header: otherwise Windows-1252
        {"AC1009", "ANSI_1252", "bad \\U+00G4", "bad \\U+00G4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        std::vector<std::pair<int, std::string>> pairs;
        // An empty version leaves out the whole header, not just its values, so the reader has to
        // judge the encoding from the bytes alone.
        if (*c.version) {
            pairs = {{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, c.version},
                     {9, "$DWGCODEPAGE"}, {3, c.codePage}, {0, "ENDSEC"}};
        }
        // The raw text serves as a layer name because every entity can carry one. There is no EOF
        // pair, which only leads to a warning, and warnings are not checked here.
        pairs.insert(pairs.end(), {{0, "SECTION"}, {2, "ENTITIES"}, {0, "POINT"}, {8, c.raw}, {0, "ENDSEC"}});
        const dxf::ReadResult r = dxf::readDrawing(join(pairs));
        ASSERT_TRUE(r.ok());
        ASSERT_EQ(r.drawing->entities.size(), 1u);
        EXPECT_EQ(r.drawing->entities[0].layer, c.utf8);
        // The lookup uses the decoded name, so the listed layer must have gone through the same
        // decoding as the entity's own.
        EXPECT_NE(r.drawing->findLayer(c.utf8), nullptr); // layers named only by entities are listed
    }
}

TEST(DxfReader, RefusesWhatIsNoDrawing) {
    // Nothing at all, blank lines only, text where a group code belongs, and the opening mark of
    // the binary form of DXF.
    const std::string cases[] = {"", "\n\n", "hello world\n", "AutoCAD Binary DXF\r\n\x1a"};
    for (const std::string& bytes : cases) {
        const dxf::ReadResult r = dxf::readDrawing(bytes);
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.error.empty());
    }
}

TEST(DxfReader, KeepsWhatItCouldReadOfDamagedDrawings) {
    // a block without ENDBLK, a POLYLINE without SEQEND, an unreadable and an infinite number,
    // then a line that is no group code
    const std::string bytes = join({{0, "SECTION"}, {2, "BLOCKS"},
                                    {0, "BLOCK"}, {2, "A"}, {0, "LINE"}, {10, "x1"}, {11, "1e999"},
                                    {0, "BLOCK"}, {2, "B"}, {0, "POLYLINE"}, {0, "VERTEX"}, {10, "1"},
                                    {0, "CIRCLE"}, {40, "nan"}, {0, "ENDBLK"},
                                    {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {10, "7"}}) +
                              "garbage\n0\nLINE\n";
    const dxf::ReadResult r = dxf::readDrawing(bytes);
    ASSERT_TRUE(r.ok());
    const dxf::Drawing& d = *r.drawing;
    // The second BLOCK record has to end the first block, or B would be lost or swallowed by A.
    ASSERT_EQ(d.blocks.size(), 2u);
    ASSERT_EQ(d.blocks[0].entities.size(), 1u);
    // "x1" is no number and 1e999 overflows to infinity; in both cases the coordinate keeps its
    // default of 0, so no infinite value reaches the geometry.
    EXPECT_DOUBLE_EQ(d.blocks[0].entities[0].p0.x, 0.0);
    EXPECT_DOUBLE_EQ(d.blocks[0].entities[0].p1.x, 0.0);
    ASSERT_EQ(d.blocks[1].entities.size(), 2u);
    // The CIRCLE ends the open POLYLINE in place of SEQEND. The vertex read so far is kept, and
    // the circle becomes an entity of its own.
    EXPECT_EQ(d.blocks[1].entities[0].vertices.size(), 1u);
    // "nan" would parse as a floating-point value but is not finite, so the radius also stays at
    // its default.
    EXPECT_DOUBLE_EQ(d.blocks[1].entities[1].radius, 0.0);
    // Reading stops at "garbage", since codes and values can no longer be told apart there. The
    // LINE before it survives with x = 7, the one after it is not read.
    ASSERT_EQ(d.entities.size(), 1u);
    EXPECT_DOUBLE_EQ(d.entities[0].p0.x, 7.0);
    // A lower bound, so the reader may report the same damage in more detail without breaking the
    // test.
    EXPECT_GE(d.warnings.size(), 4u);
}

TEST(DxfReader, InsertsWithAttributesAndThreeDimensionalPolylines) {
    const std::string bytes = join({{0, "SECTION"}, {2, "ENTITIES"},
                                    {0, "INSERT"}, {8, "0"}, {66, "1"}, {2, "TITLE"}, {10, "1"}, {20, "2"},
                                    {70, "3"}, {71, "2"}, {44, "10"}, {45, "20"},
                                    {0, "ATTRIB"}, {8, "0"}, {1, "Fenster"}, {2, "NAME"},
                                    {0, "SEQEND"}, {8, "0"},
                                    {0, "POLYLINE"}, {8, "3D"}, {70, "8"},
                                    {0, "VERTEX"}, {10, "0"}, {20, "0"}, {30, "5"}, {70, "32"},
                                    {0, "VERTEX"}, {10, "1"}, {20, "0"}, {30, "6"}, {70, "32"},
                                    {0, "SEQEND"},
                                    {0, "LINE"}, {8, "after"},
                                    {0, "ENDSEC"}, {0, "EOF"}});
    const dxf::ReadResult r = dxf::readDrawing(bytes);
    ASSERT_TRUE(r.ok());
    const dxf::Drawing& d = *r.drawing;
    EXPECT_TRUE(d.warnings.empty());
    // ATTRIB, VERTEX and SEQEND records are absorbed by the entity before them, which leaves
    // INSERT, POLYLINE and LINE. The trailing LINE shows that reading goes on properly after a
    // SEQEND.
    ASSERT_EQ(d.entities.size(), 3u);
    const dxf::Entity& insert = d.entities[0];
    EXPECT_EQ(insert.blockName, "TITLE");
    // Code 70 is the column count on an INSERT, while on the POLYLINE below it holds the flags.
    EXPECT_EQ(insert.columnCount, 3);
    EXPECT_EQ(insert.rowCount, 2);
    EXPECT_DOUBLE_EQ(insert.rowSpacing, 20.0);
    ASSERT_EQ(insert.attribs.size(), 1u);
    // The text comes from code 1; code 2 of the ATTRIB is its tag, "NAME", and must not replace
    // it.
    EXPECT_EQ(insert.attribs[0].text, "Fenster");
    const dxf::Entity& poly = d.entities[1];
    // Flag 8 marks a three-dimensional polyline, whose height stands in each vertex. That is why
    // the z of the second vertex is checked and not one common elevation.
    EXPECT_EQ(poly.polylineFlags, 8);
    ASSERT_EQ(poly.vertices.size(), 2u);
    EXPECT_DOUBLE_EQ(poly.vertices[1].point.z, 6.0);
    EXPECT_EQ(d.entities[2].layer, "after");
}

TEST(DxfReader, ObjectAxesOfExtrusions) {
    dxf::Vec3 ax, ay, az;
    dxf::objectAxes({0, 0, 1}, ax, ay, az);
    EXPECT_DOUBLE_EQ(ax.x, 1.0);
    EXPECT_DOUBLE_EQ(ay.y, 1.0);
    dxf::objectAxes({0, 0, -1}, ax, ay, az); // mirrored: x turns round, y stays
    EXPECT_DOUBLE_EQ(ax.x, -1.0);
    EXPECT_DOUBLE_EQ(ay.y, 1.0);
    EXPECT_DOUBLE_EQ(az.z, -1.0);
    // Far from the z direction the x axis is world z crossed with the extrusion: (0,0,1) x (1,0,0)
    // = (0,1,0). The y axis is then (1,0,0) x (0,1,0) = (0,0,1).
    dxf::objectAxes({1, 0, 0}, ax, ay, az);
    EXPECT_DOUBLE_EQ(ax.y, 1.0);
    EXPECT_DOUBLE_EQ(ay.z, 1.0);
}

} // namespace

TEST(DxfReader, PaperSpaceIsLeftOut) {
    const std::string text = join({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"}, {10, "0"}, {20, "0"},
                                   {0, "LINE"}, {67, "1"}, {8, "A"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"},
                                   {0, "LINE"}, {8, "A"}, {10, "0"}, {20, "0"}, {11, "2"}, {21, "2"},
                                   {0, "ENDBLK"}, {0, "ENDSEC"},
                                   {0, "SECTION"}, {2, "ENTITIES"},
                                   {0, "LINE"}, {8, "MODEL"}, {67, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"},
                                   {0, "LINE"}, {8, "SHEET"}, {67, "1"}, {10, "0"}, {20, "0"}, {11, "420"}, {21, "0"},
                                   {0, "POLYLINE"}, {8, "SHEET"}, {67, "1"}, {66, "1"}, {0, "VERTEX"}, {10, "0"}, {20, "0"},
                                   {0, "VERTEX"}, {10, "1"}, {20, "1"}, {0, "SEQEND"},
                                   {0, "TEXT"}, {8, "SHEET"}, {67, "     1"}, {1, "Title"},
                                   {0, "ENDSEC"}, {0, "EOF"}});
    const dxf::ReadResult r = dxf::readDrawing(text);
    ASSERT_TRUE(r.ok());
    // An explicit 67 = 0 means model space just as a missing code does, so the first LINE stays.
    ASSERT_EQ(r.drawing->entities.size(), 1u);
    EXPECT_EQ(r.drawing->entities[0].layer, "MODEL");
    ASSERT_EQ(r.drawing->blocks.size(), 1u);
    EXPECT_EQ(r.drawing->blocks[0].entities.size(), 1u);
    // One LINE in the block, then a LINE, a POLYLINE and a TEXT in the entities section. The
    // polyline counts once, without its two vertices, and the padded value "     1" must be read
    // as 1.
    EXPECT_EQ(r.drawing->paperSpaceEntities, 4u);
    EXPECT_TRUE(r.drawing->warnings.empty());
}

TEST(DxfReader, DeclaredUnits) {
    struct Case {
        int insUnits;
        double mm;
        const char* name;
    } cases[] = {{-1, 1.0, ""}, {0, 1.0, ""}, {1, 25.4, "Zoll"}, {2, 304.8, "Fuß"}, {4, 1.0, "Millimeter"},
                 {5, 1.0, "Zentimeter"}, {6, 1.0, "Meter"}, {10, 1.0, "Yard"}, {99, 1.0, "Einheit 99"}};
    for (const Case& c : cases) {
        dxf::Drawing d;
        d.insUnits = c.insUnits;
        // Only inches and feet are scaled. Yards and metres have a name but keep the factor 1, so
        // a unit name must not be taken as a sign that coordinates are converted.
        EXPECT_EQ(dxf::millimetresPerUnit(d), c.mm) << c.insUnits;
        // Absent (-1) and unitless (0) give an empty name, while an unknown number is shown as
        // itself, as in "Einheit 99".
        EXPECT_EQ(dxf::unitName(c.insUnits), c.name) << c.insUnits;
    }
}
