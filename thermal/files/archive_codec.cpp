/*
 * Turns the bytes of a project file into an image and back. The format carries no field names or
 * offsets, so each block is found only by reading everything before it, in the order the writer
 * used. The whole-file and object readers check the tag first and return just that tag when it is
 * not kArchiveTag. They share the readers for head, grid, cells and materials. Damage throws,
 * except in the moisture block, where it ends the reading.
 */
#include "thermal/files/archive_codec.h"

#include "platform/codepage.h"

#include <cstring>

namespace tarnix::files {

namespace {

// Smallest bytes of the records that follow a count; keeps a hostile count from reserving memory.
constexpr std::size_t kFontMin = 28 + 1;
// 18 bytes for the three value and type pairs, 8 for colour and number, 8 for area and heat flow,
// 40 for wtk and 8 for changeable and hatch make 82; each string adds at least one byte.
constexpr std::size_t kMaterialMin = 82 + 3;
constexpr std::size_t kLabelMin = kFontMin + 24 + 1 + 12 + 4 + 1;

} // namespace

std::int32_t readCount32(ByteReader& in, std::int32_t limit, std::size_t minBytes, const char* what)
{
    std::int32_t n = in.readInt32();
    // Dividing the rest instead of multiplying the count cannot overflow: with 10 bytes left and
    // 4-byte records 10 / 4 = 2, so a count of 3 is refused. A minBytes of 0 skips this test.
    if (n < 0 || n > limit || (minBytes && static_cast<std::size_t>(n) > in.remaining() / minBytes))
        throw platform::ArchiveFormatError(std::string("bad count of ") + what);
    return n;
}

std::string cutFaceName(const std::string& face)
{
    // The limit counts Windows-1252 characters of one byte each, so the cut is made in that
    // encoding; cutting the UTF-8 text at 31 bytes could split an umlaut.
    std::string bytes = platform::utf8ToCp1252(face);
    if (bytes.size() <= kMaxFaceName) return face;
    return platform::cp1252ToUtf8(std::string_view(bytes).substr(0, kMaxFaceName));
}

FontRecord readFont(ByteReader& in)
{
    FontRecord f;
    f.lfHeight = in.readInt32();
    f.lfWidth = in.readInt32();
    f.lfEscapement = in.readInt32();
    f.lfOrientation = in.readInt32();
    f.lfWeight = in.readInt32();
    for (auto& b : f.bytes) b = in.readUInt8();
    f.face = cutFaceName(in.readString());
    return f;
}

void writeFont(ByteWriter& out, const FontRecord& f)
{
    out.writeInt32(f.lfHeight);
    out.writeInt32(f.lfWidth);
    out.writeInt32(f.lfEscapement);
    out.writeInt32(f.lfOrientation);
    out.writeInt32(f.lfWeight);
    for (auto b : f.bytes) out.writeUInt8(b);
    out.writeString(f.face);
}

namespace {

FieldValue readField(ByteReader& in, FieldType t)
{
    FieldValue v;
    switch (t) {
    case FieldType::i32: v.i = in.readInt32(); break;
    case FieldType::i16: v.i = in.readInt16(); break;
    case FieldType::f32: v.d = in.readFloat(); break;
    case FieldType::f64: v.d = in.readDouble(); break;
    }
    return v;
}

// The inverse of readField: i16 keeps the low 16 bits of i, and an f32 that was read comes back as
// the same float because widening it was exact.
void writeField(ByteWriter& out, FieldType t, const FieldValue& v)
{
    switch (t) {
    case FieldType::i32: out.writeInt32(static_cast<std::int32_t>(v.i)); break;
    case FieldType::i16: out.writeInt16(static_cast<std::int16_t>(v.i)); break;
    case FieldType::f32: out.writeFloat(static_cast<float>(v.d)); break;
    case FieldType::f64: out.writeDouble(v.d); break;
    }
}

std::vector<std::int32_t> readLines(ByteReader& in, const char* what)
{
    std::int32_t n = readCount32(in, kMaxCells, 4, what);
    // The stored count is the number of cells; n cells have n + 1 lines and the end marker
    // follows, so a count of 3 announces five values.
    std::vector<std::int32_t> lines(static_cast<std::size_t>(n) + 2);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        lines[k] = in.readInt32();
        bool last = k + 1 == lines.size();
        // The marker must stand in the last place and nowhere earlier; cellColumns and cellRows
        // rely on that when they subtract 2 from the size.
        if (last ? lines[k] != kEndMarker : (lines[k] < 0 || lines[k] >= kEndMarker))
            throw platform::ArchiveFormatError(std::string("bad ") + what);
    }
    return lines;
}

std::vector<std::int32_t> readIntList(ByteReader& in, std::int32_t limit, const char* what)
{
    std::int32_t n = readCount32(in, limit, 4, what);
    std::vector<std::int32_t> v(static_cast<std::size_t>(n));
    for (auto& x : v) x = in.readInt32();
    return v;
}

void writeIntList(ByteWriter& out, const std::vector<std::int32_t>& v)
{
    out.writeInt32(static_cast<std::int32_t>(v.size()));
    for (auto x : v) out.writeInt32(x);
}

} // namespace

std::string readArchiveTag(ByteReader& in) { return in.readString(); }

void readHeadFields(ByteReader& in, std::array<FieldValue, kHeadFields.size()>& head)
{
    for (std::size_t k = 0; k < kHeadFields.size(); ++k) head[k] = readField(in, kHeadFields[k].type);
}

GridRecord readArchiveGrid(ByteReader& in)
{
    GridRecord g;
    g.columns = readLines(in, "column lines");
    g.rows = readLines(in, "row lines");
    return g;
}

std::vector<CellRecord> readArchiveCells(ByteReader& in, const GridRecord& grid)
{
    // Records belong to lines, one more than cells each way: 3 columns and 2 rows give 4 * 3 = 12.
    // readLines limits both counts to kMaxCells, so the product stays within a million.
    std::size_t n = static_cast<std::size_t>(grid.cellColumns() + 1) * (grid.cellRows() + 1);
    // One int32 and four floats make 20 bytes; testing before the vector is built keeps a short
    // file from causing a large allocation.
    if (n > in.remaining() / 20) throw platform::ArchiveTruncated("cell records cut off");
    std::vector<CellRecord> cells(n);
    for (auto& c : cells) {
        c.material = in.readInt32();
        c.temperature = in.readFloat();
        c.heatSource = in.readFloat();
        c.couplingY = in.readFloat();
        c.couplingX = in.readFloat();
    }
    return cells;
}

std::vector<MaterialRecord> readArchiveMaterials(ByteReader& in)
{
    std::int32_t n = readCount32(in, kMaxProjectMaterials, kMaterialMin, "materials");
    std::vector<MaterialRecord> v(static_cast<std::size_t>(n));
    for (auto& m : v) {
        m.name = in.readString();
        m.group = in.readString();
        m.remark = in.readString();
        m.transportValue = in.readFloat();
        m.transportType = in.readInt16();
        m.temperatureValue = in.readFloat();
        m.temperatureType = in.readInt16();
        m.powerValue = in.readFloat();
        m.powerType = in.readInt16();
        m.colour = in.readInt32();
        m.number = in.readInt32();
        m.area = in.readFloat();
        m.heatFlow = in.readFloat();
        for (auto& w : m.wtk) w = in.readFloat();
        m.changeable = in.readInt32();
        m.hatch = in.readInt32();
    }
    return v;
}

ArchiveObject readArchiveObject(std::string_view bytes)
{
    ByteReader in(bytes);
    ArchiveObject o;
    try {
        o.tag = readArchiveTag(in);
    } catch (const platform::ArchiveError&) {
        return o;
    }
    if (o.tag != kArchiveTag) return o;
    // The head is decoded only to move the reader on to the grid; its values are dropped when the
    // function returns.
    std::array<FieldValue, kHeadFields.size()> head;
    readHeadFields(in, head);
    o.grid = readArchiveGrid(in);
    o.cells = readArchiveCells(in, o.grid);
    o.materials = readArchiveMaterials(in);
    return o;
}

ProjectArchive readProjectArchive(std::string_view bytes)
{
    ByteReader in(bytes);
    ProjectArchive a;
    try {
        a.tag = readArchiveTag(in);
    } catch (const platform::ArchiveError&) {
        return a; // not even a tag: a file of another program
    }
    if (a.tag != kArchiveTag) return a;
    readHeadFields(in, a.head);
    a.grid = readArchiveGrid(in);
    a.cells = readArchiveCells(in, a.grid);
    a.materials = readArchiveMaterials(in);
    a.freeNumbers = readIntList(in, kMaxFreeNumbers, "free numbers");
    for (auto& t : a.texts) t = in.readString();
    // INT32_MAX sets no limit of its own, so the bytes left decide: at 71 bytes per label, 7100
    // bytes allow at most 100.
    std::int32_t nLabels = readCount32(in, INT32_MAX, kLabelMin, "labels");
    a.labels.resize(static_cast<std::size_t>(nLabels));
    for (auto& l : a.labels) {
        l.font = readFont(in);
        l.column = in.readInt32();
        l.row = in.readInt32();
        l.posX = in.readInt32();
        l.posY = in.readInt32();
        l.transparent = in.readInt32();
        l.leaderLine = in.readInt32();
        l.text = in.readString();
        l.colour = in.readInt32();
        l.showTemperature = in.readInt32();
        l.showName = in.readInt32();
        l.temperature = in.readFloat();
        l.name = in.readString();
    }
    a.fillKinds = readIntList(in, INT32_MAX, "fill kinds");
    std::int32_t nCad = readCount32(in, kMaxCadLines, 16, "CAD lines");
    a.cadLines.resize(static_cast<std::size_t>(nCad));
    for (auto& c : a.cadLines) {
        c.x1 = in.readInt32();
        c.y1 = in.readInt32();
        c.x2 = in.readInt32();
        c.y2 = in.readInt32();
    }
    a.labelFont = readFont(in);
    a.minMaxOFT = in.readInt32();

    // The moisture block came later: a file may end anywhere in it.
    try {
        // The counter goes up only after a field is complete, so it tells how far the file got: 23
        // means all fields up to prozent_relisoC, 41 the print font too, 43 the whole block.
        // Fields not reached keep the zeros of the image.
        for (std::size_t k = 0; k < kMoistureFields.size(); ++k) {
            a.moisture[k] = readField(in, kMoistureFields[k].type);
            ++a.moistureFieldsRead;
        }
        a.printFont = readFont(in);
        ++a.moistureFieldsRead;
        for (std::size_t k = 0; k < kMoistureTailFields.size(); ++k) {
            a.moistureTail[k] = readField(in, kMoistureTailFields[k].type);
            ++a.moistureFieldsRead;
        }
    } catch (const platform::ArchiveError&) {
    }
    return a;
}

// Must put out the fields in the order and widths readProjectArchive expects; a change on one side
// needs the same change on the other. The tag is written as the caller set it.
std::string writeProjectArchive(const ProjectArchive& a)
{
    ByteWriter out;
    out.writeString(a.tag);
    for (std::size_t k = 0; k < kHeadFields.size(); ++k) writeField(out, kHeadFields[k].type, a.head[k]);
    // The count is derived from the list size, so both lists need at least one line and the end
    // marker, or readLines refuses the file.
    out.writeInt32(a.grid.cellColumns());
    for (auto v : a.grid.columns) out.writeInt32(v);
    out.writeInt32(a.grid.cellRows());
    for (auto v : a.grid.rows) out.writeInt32(v);
    // No count precedes the cells. The reader derives it from the grid, so a.cells must hold
    // exactly (rows + 1) * (columns + 1) records, or all later blocks are read out of place.
    for (const auto& c : a.cells) {
        out.writeInt32(c.material);
        out.writeFloat(c.temperature);
        out.writeFloat(c.heatSource);
        out.writeFloat(c.couplingY);
        out.writeFloat(c.couplingX);
    }
    out.writeInt32(static_cast<std::int32_t>(a.materials.size()));
    for (const auto& m : a.materials) {
        out.writeString(m.name);
        out.writeString(m.group);
        out.writeString(m.remark);
        out.writeFloat(m.transportValue);
        out.writeInt16(m.transportType);
        out.writeFloat(m.temperatureValue);
        out.writeInt16(m.temperatureType);
        out.writeFloat(m.powerValue);
        out.writeInt16(m.powerType);
        out.writeInt32(m.colour);
        out.writeInt32(m.number);
        out.writeFloat(m.area);
        out.writeFloat(m.heatFlow);
        for (auto w : m.wtk) out.writeFloat(w);
        out.writeInt32(m.changeable);
        out.writeInt32(m.hatch);
    }
    writeIntList(out, a.freeNumbers);
    for (const auto& t : a.texts) out.writeString(t);
    out.writeInt32(static_cast<std::int32_t>(a.labels.size()));
    for (const auto& l : a.labels) {
        writeFont(out, l.font);
        out.writeInt32(l.column);
        out.writeInt32(l.row);
        out.writeInt32(l.posX);
        out.writeInt32(l.posY);
        out.writeInt32(l.transparent);
        out.writeInt32(l.leaderLine);
        out.writeString(l.text);
        out.writeInt32(l.colour);
        out.writeInt32(l.showTemperature);
        out.writeInt32(l.showName);
        out.writeFloat(l.temperature);
        out.writeString(l.name);
    }
    writeIntList(out, a.fillKinds);
    out.writeInt32(static_cast<std::int32_t>(a.cadLines.size()));
    for (const auto& c : a.cadLines) {
        out.writeInt32(c.x1);
        out.writeInt32(c.y1);
        out.writeInt32(c.x2);
        out.writeInt32(c.y2);
    }
    writeFont(out, a.labelFont);
    out.writeInt32(a.minMaxOFT);
    // The moisture block is written whole, whatever moistureFieldsRead says, so the new file holds
    // all 43 fields.
    for (std::size_t k = 0; k < kMoistureFields.size(); ++k) writeField(out, kMoistureFields[k].type, a.moisture[k]);
    writeFont(out, a.printFont);
    for (std::size_t k = 0; k < kMoistureTailFields.size(); ++k)
        writeField(out, kMoistureTailFields[k].type, a.moistureTail[k]);
    return out.take();
}

int headIndex(const char* name)
{
    for (std::size_t k = 0; k < kHeadFields.size(); ++k)
        if (std::strcmp(kHeadFields[k].name, name) == 0) return static_cast<int>(k);
    return -1;
}

// Searches only the fields before the print font; epsilon_p and epsilon_g stand in
// kMoistureTailFields and give -1 here.
int moistureIndex(const char* name)
{
    for (std::size_t k = 0; k < kMoistureFields.size(); ++k)
        if (std::strcmp(kMoistureFields[k].name, name) == 0) return static_cast<int>(k);
    return -1;
}

} // namespace tarnix::files
