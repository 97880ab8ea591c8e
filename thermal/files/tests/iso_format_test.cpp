/*
 * Builds old binary project files byte by byte and checks what the readers make of them. Version
 * numbers are negative and a lower number means a newer layout, so conditions such as version <=
 * -6 read as "from version 6 on". The function oldFile supplies the input for the version,
 * round-trip and damage tests, and a change to its layout must match what those tests expect. The
 * predecessor format has a different layout and is assembled in its own test.
 */
#include "thermal/files/iso_format.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace tarnix::files;

namespace {

void writeRaw(ByteWriter& w, const std::string& bytes) { w.writeBytes(bytes.data(), bytes.size()); }

// The version test uses the result directly as an index, so the names it passes must stand in
// kIsoHeadFields exactly as spelled.
int fieldIndex(const char* name)
{
    for (std::size_t k = 0; k < kIsoHeadFields.size(); ++k)
        if (std::string_view(kIsoHeadFields[k].name) == name) return static_cast<int>(k);
    return -1;
}

// A synthetic file of an older version: header fields of that version (each holding its index
// + 1), one cell of 1000 x 2000, one material, and the tail lists that version has.
std::string oldFile(int version)
{
    ByteWriter w;
    w.writeInt16(static_cast<std::int16_t>(version));
    // Counts the header bytes written so far, starting with the two of the version field, so that
    // the filler can end the header at byte 1024.
    int used = 2;
    if (version == -1) {
        // Version -1 has no table fields here: 2 + 98 bytes make a header of 100.
        writeRaw(w, std::string(98, 'x'));
    } else {
        for (std::size_t k = 0; k < kIsoHeadFields.size(); ++k) {
            const auto& f = kIsoHeadFields[k];
            // A field with fromVersion -9 is skipped for -8, since -8 > -9, and written for -9 and
            // -12.
            if (version > f.fromVersion) continue;
            // The value is derived from the table index, so a field read from a wrong offset shows
            // up as another field's number.
            if (f.type == FieldType::i16) w.writeInt16(static_cast<std::int16_t>(k + 1)), used += 2;
            else if (f.type == FieldType::i32) w.writeInt32(static_cast<std::int32_t>(k + 1)), used += 4;
            else w.writeFloat(static_cast<float>(k + 1) + 0.5f), used += 4;
        }
        // Version -2 gets 1130 filler bytes after its fields, whatever their length; the later
        // versions are filled up to 1024 bytes in total.
        writeRaw(w, std::string(version == -2 ? 1130 : static_cast<std::size_t>(1024 - used), '\x78'));
    }
    // Two runs, columns then rows: a count of 1, the lines at 0 and at the cell's far edge, and
    // the end marker.
    for (std::int32_t v : {1, 0, 1000, 2000000000, 1, 0, 2000, 2000000000}) w.writeInt32(v);
    // Four cell records follow although the grid has one cell, and the first alone carries values.
    // A record has 10 bytes, or 18 from version 8 on with the two coupling floats.
    for (int c = 0; c < 4; ++c) {
        w.writeInt16(c == 0 ? 1 : 0);
        w.writeFloat(c == 0 ? 20.5f : 0.0f);
        w.writeFloat(0.0f);
        if (version <= -8) w.writeFloat(c == 0 ? 3.0f : 0.0f), w.writeFloat(0.0f);
    }
    w.writeInt16(3);
    for (const char* name : {"**** ND ****", "Beton", "****ADIABAT****"}) {
        std::string n(name);
        // Names have a fixed width of 31 bytes, padded with zeros.
        n.resize(31, '\0');
        writeRaw(w, n);
        writeRaw(w, std::string(21 + 41, '\0'));
        for (int k = 0; k < 3; ++k) w.writeFloat(1.0f), w.writeInt16(1);
        w.writeInt32(0x112233);
        w.writeInt16(1);
        for (int k = 0; k < 12; ++k) w.writeFloat(0.25f);
        w.writeInt16(1);
        if (version <= -6) w.writeInt16(7);
    }
    w.writeInt16(2);
    w.writeInt16(2);
    w.writeInt16(3);
    // The stored length 6 includes the terminating zero, which the reader must drop to return
    // "Notiz".
    if (version <= -2) w.writeInt16(6), writeRaw(w, std::string("Notiz\0", 6));
    if (version <= -6) {
        // Three empty strings: length 1, then just the terminating zero.
        for (int k = 0; k < 3; ++k) w.writeInt16(1), writeRaw(w, std::string("\0", 1));
        w.writeInt16(1);
        if (version <= -11) {
            // From version 11 the label font is stored in full, with height -16 and weight 700;
            // the face name has a length but no terminating zero. Earlier versions store the
            // height alone, further down after the colour, and the reader supplies "Times New
            // Roman" and weight 400.
            for (int k = 0; k < 5; ++k) w.writeInt32(k == 0 ? -16 : k == 4 ? 700 : 0);
            writeRaw(w, std::string(8, '\0'));
            w.writeInt16(5);
            writeRaw(w, "Arial");
        }
        w.writeInt16(0), w.writeInt16(0), w.writeInt32(100), w.writeInt32(200), w.writeInt16(1), w.writeInt16(0);
        w.writeInt16(5), writeRaw(w, std::string("Text\0", 5));
        w.writeInt32(0xFF0000);
        if (version > -11) w.writeInt16(-16);
        w.writeInt16(1), w.writeInt16(0), w.writeFloat(20.5f), w.writeInt16(6), writeRaw(w, std::string("Beton\0", 6));
        w.writeInt16(3), w.writeInt16(3), w.writeInt16(0), w.writeInt16(2);
    }
    if (version <= -7) w.writeInt16(1), w.writeInt32(0), w.writeInt32(0), w.writeInt32(1000), w.writeInt32(0);
    if (version <= -12) {
        for (int k = 0; k < 5; ++k) w.writeInt32(k == 0 ? -12 : 0);
        writeRaw(w, std::string(8, '\0'));
        w.writeInt16(5), writeRaw(w, "Times");
        w.writeInt32(1);
    }
    return w.take();
}

} // namespace

TEST(IsoFormat, HeaderOffsetsAndSizesPerVersion)
{
    // option bytes per version, version field included
    struct Case {
        // Versions -6 and -7 share 266 bytes because -7 adds a CAD line list at the end and no
        // header field. From -9 to -10 the size grows by a single 16-bit field, 302 to 304.
        int version, bytes;
    } cases[] = {{-3, 110}, {-4, 142}, {-5, 254}, {-6, 266}, {-7, 266}, {-8, 270}, {-9, 302}, {-10, 304}, {-12, 304}};
    for (const auto& c : cases) {
        int n = 2;
        for (const auto& f : kIsoHeadFields)
            if (c.version <= f.fromVersion) n += (f.type == FieldType::i16) ? 2 : 4;
        EXPECT_EQ(n, c.bytes) << c.version;
    }
    std::string file = writeIsoProject(readIsoProject(oldFile(-12)));
    // 304 bytes of fields plus 720 of filler reach 1024. The filler must survive reading and
    // writing unchanged.
    EXPECT_EQ(file.substr(304, 720), std::string(720, '\x78'));
    EXPECT_EQ(file.substr(1024, 4), std::string("\x01\0\0\0", 4)); // grid begins at 1024
}

TEST(IsoFormat, OldVersionsReadTheFieldsTheyHave)
{
    for (int version : {-1, -2, -3, -5, -6, -8, -10, -11, -12}) {
        SCOPED_TRACE(version);
        IsoProject p = readIsoProject(oldFile(version));
        EXPECT_EQ(p.version, version);
        EXPECT_EQ(p.grid.columns, (std::vector<std::int32_t>{0, 1000, 2000000000}));
        EXPECT_EQ(p.grid.rows, (std::vector<std::int32_t>{0, 2000, 2000000000}));
        EXPECT_EQ(p.cells[0].material, 1);
        EXPECT_FLOAT_EQ(p.cells[0].temperature, 20.5f);
        EXPECT_FLOAT_EQ(p.cells[0].couplingY, version <= -8 ? 3.0f : 0.0f);
        EXPECT_EQ(p.hasCouplings, version <= -8);
        int kr15 = fieldIndex("g_KrWerte[14]");
        int labelsFlag = fieldIndex("g_showLabels");
        int fuss = fieldIndex("fuss");
        EXPECT_EQ(p.present[kr15], version <= -9);
        EXPECT_EQ(p.present[labelsFlag], version <= -5 && version != -1);
        if (p.present[fuss]) {
            EXPECT_EQ(p.head[fuss].i, fuss + 1);
        }
        if (p.present[kr15]) {
            // The stored value is index + 1 + 0.5, which a float holds exactly, so widening to
            // double loses nothing.
            EXPECT_DOUBLE_EQ(p.head[kr15].d, kr15 + 1.5);
        }
        ASSERT_EQ(p.materials.size(), 3u);
        // hatches: stored from -6, counted from 2 before
        EXPECT_EQ(p.materials[1].hatch, version <= -6 ? 7 : 2);
        EXPECT_EQ(p.freeNumbers, (std::vector<std::int32_t>{2, 3}));
        EXPECT_EQ(p.notes, version <= -2 ? "Notiz" : "");
        EXPECT_EQ(p.labels.size(), version <= -6 ? 1u : 0u);
        if (!p.labels.empty()) {
            const auto& l = p.labels[0];
            EXPECT_EQ(l.text, "Text");
            EXPECT_EQ(l.name, "Beton");
            EXPECT_EQ(l.font.lfHeight, -16);
            EXPECT_EQ(l.font.face, version <= -11 ? "Arial" : "Times New Roman");
            EXPECT_EQ(l.font.lfWeight, version <= -11 ? 700 : 400);
        }
        EXPECT_EQ(p.cadLines.size(), version <= -7 ? 1u : 0u);
        EXPECT_EQ(p.hasPrintFont, version <= -12);
    }
}

TEST(IsoFormat, Version12RoundTripsByteForByte)
{
    // With the variable set, the test also writes v1.iso, v5.iso, v8.iso and v12.iso into the
    // corpus folder before it checks the round trip.
    if (std::getenv("TARNIX_REGENERATE_GOLDEN")) // seeds of the old-format fuzz target
        for (int version : {-1, -5, -8, -12}) {
            std::ofstream(std::string(TEST_DATA_DIR) + "/../fuzz_corpus/old_formats_fuzz/v" +
                              std::to_string(-version) + ".iso",
                          std::ios::binary)
                << oldFile(version);
        }
    std::string file = oldFile(-12);
    EXPECT_EQ(writeIsoProject(readIsoProject(file)), file);
}

TEST(IsoFormat, DamagedFilesAreRefused)
{
    std::string good = oldFile(-12);
    // The cuts fall inside the version field, inside the header, inside the first column
    // coordinate (bytes 1028 to 1031) and one byte before the end.
    for (std::size_t cut : {std::size_t{1}, std::size_t{500}, std::size_t{1030}, good.size() - 1}) {
        EXPECT_THROW(readIsoProject(good.substr(0, cut)), ArchiveError) << cut;
    }
    std::string tooLarge = good;
    tooLarge[1024] = '\xE8'; // nCols = 1000
    tooLarge[1025] = '\x03';
    EXPECT_THROW(readIsoProject(tooLarge), IsoTooLarge);
    std::string newer = good;
    // Changing the low byte from 0xF4 to 0xF3 turns -12 into -13, which must be refused as unknown
    // instead of being read with the -12 layout.
    newer[0] = '\xF3'; // -13
    EXPECT_THROW(readIsoProject(newer), ArchiveError);
    EXPECT_TRUE(isOldBinaryIso(good));
    // The first two bytes decide: a positive number such as 5 is no version of this format.
    EXPECT_FALSE(isOldBinaryIso(std::string("\x05\x00", 2)));
}

TEST(IsoFormat, PredecessorFile)
{
    ByteWriter w;
    // The counts are stored as the last index, so 0 stands for one row and 1 for two columns.
    w.writeUInt16(0); // one row
    w.writeUInt16(1); // two columns
    w.writeUInt16(10);
    w.writeUInt16(20), w.writeUInt16(30);
    // The table has 32 records of 38 bytes: 1 + 8 + 8 + 2 + 2 + 17.
    for (int t = 0; t < 32; ++t) {
        w.writeUInt8(t == 1 ? 0x0C : 0x09);
        w.writeDouble(t == 1 ? 4.0 : 0.5);
        w.writeDouble(0.0);
        w.writeUInt16(20);
        w.writeUInt16(0);
        // Record 2 has trailing blanks that the reader must trim. The others hold an umlaut in the
        // OEM code page, which stays raw until oemToAnsi converts 0x84 to 0xE4.
        std::string name = t == 2 ? "Beton           " : "M\x84nnlich";
        name.resize(17, '\0');
        writeRaw(w, name);
    }
    writeRaw(w, std::string("\x02\xFF", 2));
    w.writeUInt16(0);
    w.writeUInt16(2050), w.writeUInt16(1);
    ValdrixProject p = readValdrixProject(w.bytes());
    EXPECT_EQ(p.rowHeights, (std::vector<std::uint16_t>{10}));
    EXPECT_EQ(p.columnWidths, (std::vector<std::uint16_t>{20, 30}));
    EXPECT_EQ(p.records[2].name, "Beton");
    EXPECT_EQ(oemToAnsi(p.records[0].name), "M\xE4nnlich");
    // Cell materials are signed bytes, so 0xFF comes back as -1.
    EXPECT_EQ(p.cellMaterial, (std::vector<std::int8_t>{2, -1}));
    EXPECT_EQ(p.cellTemperature, (std::vector<std::uint16_t>{2050, 1}));
    EXPECT_THROW(readValdrixProject(w.bytes().substr(0, w.bytes().size() - 1)), ArchiveError);

    ByteWriter big;
    // A stored 999 means 1000 rows. The file ends after the two counts, so the limit has to be
    // checked before any row data is read.
    big.writeUInt16(999);
    big.writeUInt16(0);
    EXPECT_THROW(readValdrixProject(big.bytes()), IsoTooLarge);
}
