#include "thermal/files/archive_codec.h"

#include "platform/codepage.h"

#include <bit>
#include <cstring>

namespace tarnix::files {

namespace {

template <typename T> T loadLe(const char* p)
{
    std::make_unsigned_t<T> v = 0;
    for (std::size_t k = 0; k < sizeof(T); ++k)
        v |= static_cast<std::make_unsigned_t<T>>(static_cast<unsigned char>(p[k])) << (8 * k);
    return static_cast<T>(v);
}

template <typename T> void storeLe(std::string& out, T value)
{
    auto v = static_cast<std::make_unsigned_t<T>>(value);
    for (std::size_t k = 0; k < sizeof(T); ++k) out.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
}

// Smallest bytes of the records that follow a count; keeps a hostile count from reserving memory.
constexpr std::size_t kFontMin = 28 + 1;
constexpr std::size_t kMaterialMin = 82 + 3;
constexpr std::size_t kLabelMin = kFontMin + 24 + 1 + 12 + 4 + 1;

} // namespace

const char* ByteReader::take(std::size_t n)
{
    if (n > remaining()) throw ArchiveError(ArchiveError::endOfFile, "unexpected end of file");
    const char* p = m_bytes.data() + m_pos;
    m_pos += n;
    return p;
}

std::int32_t ByteReader::i32() { return loadLe<std::int32_t>(take(4)); }
std::int16_t ByteReader::i16() { return loadLe<std::int16_t>(take(2)); }
std::uint16_t ByteReader::u16() { return loadLe<std::uint16_t>(take(2)); }
std::uint8_t ByteReader::u8() { return static_cast<std::uint8_t>(*take(1)); }
float ByteReader::f32() { return std::bit_cast<float>(loadLe<std::uint32_t>(take(4))); }
double ByteReader::f64() { return std::bit_cast<double>(loadLe<std::uint64_t>(take(8))); }
std::string ByteReader::raw(std::size_t n)
{
    const char* p = take(n);
    return std::string(p, n);
}
void ByteReader::skip(std::size_t n) { take(n); }

std::string ByteReader::cstring()
{
    bool wide = false;
    std::uint64_t n = u8();
    if (n == 0xFF) {
        n = u16();
        if (n == 0xFFFE) { // wide form: the real prefix follows
            wide = true;
            n = u8();
            if (n == 0xFF) n = u16();
        }
        if (n == 0xFFFF) {
            n = loadLe<std::uint32_t>(take(4));
            if (n == 0xFFFFFFFF) n = loadLe<std::uint64_t>(take(8));
        }
    }
    if (n > 0x7FFFFFFF) throw ArchiveError(ArchiveError::invalid, "string length out of range");
    std::size_t bytes = wide ? static_cast<std::size_t>(n) * 2 : static_cast<std::size_t>(n);
    const char* p = take(bytes);
    if (!wide) return platform::cp1252ToUtf8(std::string_view(p, bytes));
    return platform::utf16leBytesToUtf8(std::string_view(p, bytes));
}

std::int32_t ByteReader::count(std::int32_t limit, std::size_t minBytes, const char* what)
{
    std::int32_t n = i32();
    if (n < 0 || n > limit || (minBytes && static_cast<std::size_t>(n) > remaining() / minBytes))
        throw ArchiveError(ArchiveError::invalid, std::string("bad count of ") + what);
    return n;
}

void ByteWriter::i32(std::int32_t v) { storeLe(m_out, v); }
void ByteWriter::i16(std::int16_t v) { storeLe(m_out, v); }
void ByteWriter::u16(std::uint16_t v) { storeLe(m_out, v); }
void ByteWriter::u8(std::uint8_t v) { m_out.push_back(static_cast<char>(v)); }
void ByteWriter::f32(float v) { storeLe(m_out, std::bit_cast<std::uint32_t>(v)); }
void ByteWriter::f64(double v) { storeLe(m_out, std::bit_cast<std::uint64_t>(v)); }
void ByteWriter::raw(std::string_view b) { m_out.append(b); }

void ByteWriter::cstring(std::string_view text)
{
    const std::string b = platform::utf8ToCp1252(text);
    std::uint64_t n = b.size();
    if (n < 0xFF) {
        u8(static_cast<std::uint8_t>(n));
    } else if (n < 0xFFFE) {
        u8(0xFF);
        u16(static_cast<std::uint16_t>(n));
    } else if (n < 0xFFFFFFFF) {
        u8(0xFF);
        u16(0xFFFF);
        storeLe(m_out, static_cast<std::uint32_t>(n));
    } else {
        u8(0xFF);
        u16(0xFFFF);
        storeLe(m_out, std::uint32_t{0xFFFFFFFF});
        storeLe(m_out, n);
    }
    raw(b);
}

std::string cutFaceName(const std::string& face)
{
    std::string bytes = platform::utf8ToCp1252(face);
    if (bytes.size() <= kMaxFaceName) return face;
    return platform::cp1252ToUtf8(std::string_view(bytes).substr(0, kMaxFaceName));
}

FontRecord readFont(ByteReader& in)
{
    FontRecord f;
    f.lfHeight = in.i32();
    f.lfWidth = in.i32();
    f.lfEscapement = in.i32();
    f.lfOrientation = in.i32();
    f.lfWeight = in.i32();
    for (auto& b : f.bytes) b = in.u8();
    f.face = cutFaceName(in.cstring());
    return f;
}

void writeFont(ByteWriter& out, const FontRecord& f)
{
    out.i32(f.lfHeight);
    out.i32(f.lfWidth);
    out.i32(f.lfEscapement);
    out.i32(f.lfOrientation);
    out.i32(f.lfWeight);
    for (auto b : f.bytes) out.u8(b);
    out.cstring(f.face);
}

namespace {

FieldValue readField(ByteReader& in, FieldType t)
{
    FieldValue v;
    switch (t) {
    case FieldType::i32: v.i = in.i32(); break;
    case FieldType::i16: v.i = in.i16(); break;
    case FieldType::f32: v.d = in.f32(); break;
    case FieldType::f64: v.d = in.f64(); break;
    }
    return v;
}

void writeField(ByteWriter& out, FieldType t, const FieldValue& v)
{
    switch (t) {
    case FieldType::i32: out.i32(static_cast<std::int32_t>(v.i)); break;
    case FieldType::i16: out.i16(static_cast<std::int16_t>(v.i)); break;
    case FieldType::f32: out.f32(static_cast<float>(v.d)); break;
    case FieldType::f64: out.f64(v.d); break;
    }
}

std::vector<std::int32_t> readLines(ByteReader& in, const char* what)
{
    std::int32_t n = in.count(kMaxCells, 4, what);
    std::vector<std::int32_t> lines(static_cast<std::size_t>(n) + 2);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        lines[k] = in.i32();
        bool last = k + 1 == lines.size();
        if (last ? lines[k] != kEndMarker : (lines[k] < 0 || lines[k] >= kEndMarker))
            throw ArchiveError(ArchiveError::invalid, std::string("bad ") + what);
    }
    return lines;
}

std::vector<std::int32_t> readIntList(ByteReader& in, std::int32_t limit, const char* what)
{
    std::int32_t n = in.count(limit, 4, what);
    std::vector<std::int32_t> v(static_cast<std::size_t>(n));
    for (auto& x : v) x = in.i32();
    return v;
}

void writeIntList(ByteWriter& out, const std::vector<std::int32_t>& v)
{
    out.i32(static_cast<std::int32_t>(v.size()));
    for (auto x : v) out.i32(x);
}

} // namespace

std::string readArchiveTag(ByteReader& in) { return in.cstring(); }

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
    std::size_t n = static_cast<std::size_t>(grid.cellColumns() + 1) * (grid.cellRows() + 1);
    if (n > in.remaining() / 20) throw ArchiveError(ArchiveError::endOfFile, "cell records cut off");
    std::vector<CellRecord> cells(n);
    for (auto& c : cells) {
        c.material = in.i32();
        c.temperature = in.f32();
        c.heatSource = in.f32();
        c.couplingY = in.f32();
        c.couplingX = in.f32();
    }
    return cells;
}

std::vector<MaterialRecord> readArchiveMaterials(ByteReader& in)
{
    std::int32_t n = in.count(kMaxProjectMaterials, kMaterialMin, "materials");
    std::vector<MaterialRecord> v(static_cast<std::size_t>(n));
    for (auto& m : v) {
        m.name = in.cstring();
        m.group = in.cstring();
        m.remark = in.cstring();
        m.transportValue = in.f32();
        m.transportType = in.i16();
        m.temperatureValue = in.f32();
        m.temperatureType = in.i16();
        m.powerValue = in.f32();
        m.powerType = in.i16();
        m.colour = in.i32();
        m.number = in.i32();
        m.area = in.f32();
        m.heatFlow = in.f32();
        for (auto& w : m.wtk) w = in.f32();
        m.changeable = in.i32();
        m.hatch = in.i32();
    }
    return v;
}

ProjectArchive readProjectArchive(std::string_view bytes)
{
    ByteReader in(bytes);
    ProjectArchive a;
    a.tag = readArchiveTag(in);
    if (a.tag != kArchiveTag) return a;
    readHeadFields(in, a.head);
    a.grid = readArchiveGrid(in);
    a.cells = readArchiveCells(in, a.grid);
    a.materials = readArchiveMaterials(in);
    a.freeNumbers = readIntList(in, kMaxFreeNumbers, "free numbers");
    for (auto& t : a.texts) t = in.cstring();
    std::int32_t nLabels = in.count(INT32_MAX, kLabelMin, "labels");
    a.labels.resize(static_cast<std::size_t>(nLabels));
    for (auto& l : a.labels) {
        l.font = readFont(in);
        l.column = in.i32();
        l.row = in.i32();
        l.posX = in.i32();
        l.posY = in.i32();
        l.transparent = in.i32();
        l.leaderLine = in.i32();
        l.text = in.cstring();
        l.colour = in.i32();
        l.showTemperature = in.i32();
        l.showName = in.i32();
        l.temperature = in.f32();
        l.name = in.cstring();
    }
    a.fillKinds = readIntList(in, INT32_MAX, "fill kinds");
    std::int32_t nCad = in.count(kMaxCadLines, 16, "CAD lines");
    a.cadLines.resize(static_cast<std::size_t>(nCad));
    for (auto& c : a.cadLines) {
        c.x1 = in.i32();
        c.y1 = in.i32();
        c.x2 = in.i32();
        c.y2 = in.i32();
    }
    a.labelFont = readFont(in);
    a.minMaxOFT = in.i32();

    // The moisture block came later: a file may end anywhere in it.
    try {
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
    } catch (const ArchiveError&) {
    }
    return a;
}

std::string writeProjectArchive(const ProjectArchive& a)
{
    ByteWriter out;
    out.cstring(a.tag);
    for (std::size_t k = 0; k < kHeadFields.size(); ++k) writeField(out, kHeadFields[k].type, a.head[k]);
    out.i32(a.grid.cellColumns());
    for (auto v : a.grid.columns) out.i32(v);
    out.i32(a.grid.cellRows());
    for (auto v : a.grid.rows) out.i32(v);
    for (const auto& c : a.cells) {
        out.i32(c.material);
        out.f32(c.temperature);
        out.f32(c.heatSource);
        out.f32(c.couplingY);
        out.f32(c.couplingX);
    }
    out.i32(static_cast<std::int32_t>(a.materials.size()));
    for (const auto& m : a.materials) {
        out.cstring(m.name);
        out.cstring(m.group);
        out.cstring(m.remark);
        out.f32(m.transportValue);
        out.i16(m.transportType);
        out.f32(m.temperatureValue);
        out.i16(m.temperatureType);
        out.f32(m.powerValue);
        out.i16(m.powerType);
        out.i32(m.colour);
        out.i32(m.number);
        out.f32(m.area);
        out.f32(m.heatFlow);
        for (auto w : m.wtk) out.f32(w);
        out.i32(m.changeable);
        out.i32(m.hatch);
    }
    writeIntList(out, a.freeNumbers);
    for (const auto& t : a.texts) out.cstring(t);
    out.i32(static_cast<std::int32_t>(a.labels.size()));
    for (const auto& l : a.labels) {
        writeFont(out, l.font);
        out.i32(l.column);
        out.i32(l.row);
        out.i32(l.posX);
        out.i32(l.posY);
        out.i32(l.transparent);
        out.i32(l.leaderLine);
        out.cstring(l.text);
        out.i32(l.colour);
        out.i32(l.showTemperature);
        out.i32(l.showName);
        out.f32(l.temperature);
        out.cstring(l.name);
    }
    writeIntList(out, a.fillKinds);
    out.i32(static_cast<std::int32_t>(a.cadLines.size()));
    for (const auto& c : a.cadLines) {
        out.i32(c.x1);
        out.i32(c.y1);
        out.i32(c.x2);
        out.i32(c.y2);
    }
    writeFont(out, a.labelFont);
    out.i32(a.minMaxOFT);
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

int moistureIndex(const char* name)
{
    for (std::size_t k = 0; k < kMoistureFields.size(); ++k)
        if (std::strcmp(kMoistureFields[k].name, name) == 0) return static_cast<int>(k);
    return -1;
}

} // namespace tarnix::files
