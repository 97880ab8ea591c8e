#include "thermal/files/iso_format.h"

#include "thermal/files/archive_codec.h"

#include "platform/codepage.h"

#include <algorithm>

namespace tarnix::files {

namespace {

bool presentIn(int fromVersion, int version) { return version <= fromVersion; }

// Bytes of options (version field included) of each version; the rest of 1024 is filler.
int optionBytes(int version)
{
    int n = 2;
    for (const auto& f : kIsoHeadFields)
        if (presentIn(f.fromVersion, version)) n += f.type == FieldType::i32 || f.type == FieldType::f32 ? 4 : 2;
    return n;
}

// ctext: int16 length, then that many bytes. The reader keeps the bytes up to the first NUL.
std::string readCtext(ByteReader& in, std::size_t keep)
{
    std::int16_t n = in.i16();
    if (n < 0) throw ArchiveError(ArchiveError::invalid, "bad text length");
    std::string s = in.raw(static_cast<std::size_t>(n));
    if (auto z = s.find('\0'); z != std::string::npos) s.resize(z);
    if (s.size() > keep) s.resize(keep);
    return platform::cp1252ToUtf8(s);
}

void writeCtext(ByteWriter& out, const std::string& text, bool withNul)
{
    std::string b = platform::utf8ToCp1252(text).substr(0, 0x7FFE);
    if (withNul) b.push_back('\0');
    out.i16(static_cast<std::int16_t>(b.size()));
    out.raw(b);
}

std::string readFixed(ByteReader& in, std::size_t n)
{
    std::string s = in.raw(n);
    if (auto z = s.find('\0'); z != std::string::npos) s.resize(z);
    return platform::cp1252ToUtf8(s);
}

void writeFixed(ByteWriter& out, const std::string& text, std::size_t n)
{
    std::string b = platform::utf8ToCp1252(text).substr(0, n - 1);
    b.resize(n, '\0');
    out.raw(b);
}

FontRecord readIsoFont(ByteReader& in)
{
    FontRecord f;
    f.lfHeight = in.i32();
    f.lfWidth = in.i32();
    f.lfEscapement = in.i32();
    f.lfOrientation = in.i32();
    f.lfWeight = in.i32();
    for (auto& b : f.bytes) b = in.u8();
    f.face = readCtext(in, kMaxFaceName);
    return f;
}

void writeIsoFont(ByteWriter& out, const FontRecord& f)
{
    out.i32(f.lfHeight);
    out.i32(f.lfWidth);
    out.i32(f.lfEscapement);
    out.i32(f.lfOrientation);
    out.i32(f.lfWeight);
    for (auto b : f.bytes) out.u8(b);
    writeCtext(out, cutFaceName(f.face), false);
}

std::int16_t count16(ByteReader& in, int limit, std::size_t minBytes, const char* what)
{
    std::int16_t n = in.i16();
    if (n < 0 || n > limit || static_cast<std::size_t>(n) > in.remaining() / minBytes)
        throw ArchiveError(ArchiveError::invalid, std::string("bad count of ") + what);
    return n;
}

std::vector<std::int32_t> readIsoLines(ByteReader& in)
{
    std::int32_t n = in.i32();
    if (n < 0) throw ArchiveError(ArchiveError::invalid, "bad grid size");
    if (n > kMaxCells) throw IsoTooLarge();
    std::vector<std::int32_t> lines(static_cast<std::size_t>(n) + 2);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        lines[k] = in.i32();
        bool last = k + 1 == lines.size();
        if (last ? lines[k] != kEndMarker : (lines[k] < 0 || lines[k] >= kEndMarker))
            throw ArchiveError(ArchiveError::invalid, "bad grid line");
    }
    return lines;
}

constexpr std::size_t kIsoMaterialBytes = 31 + 21 + 41 + 6 * 3 + 4 + 2 + 8 + 40 + 2 + 2;

} // namespace

bool isOldBinaryIso(std::string_view bytes)
{
    return bytes.size() >= 2 && static_cast<std::int16_t>(static_cast<unsigned char>(bytes[0]) |
                                                          (static_cast<unsigned char>(bytes[1]) << 8)) < 0;
}

IsoProject readIsoProject(std::string_view bytes)
{
    ByteReader in(bytes);
    IsoProject p;
    p.version = in.i16();
    const int v = p.version;
    if (v >= 0 || v < kIsoWriteVersion) throw ArchiveError(ArchiveError::invalid, "unknown .iso version");
    if (v == -1) {
        in.skip(98);
    } else {
        for (std::size_t k = 0; k < kIsoHeadFields.size(); ++k) {
            const auto& f = kIsoHeadFields[k];
            if (!presentIn(f.fromVersion, v)) continue;
            p.present[k] = true;
            switch (f.type) {
            case FieldType::i16: p.head[k].i = in.i16(); break;
            case FieldType::i32: p.head[k].i = in.i32(); break;
            case FieldType::f32: p.head[k].d = in.f32(); break;
            case FieldType::f64: p.head[k].d = in.f64(); break;
            }
        }
        // Version -2 files have a longer head: their grid begins at byte 1240.
        in.skip(v == -2 ? 1130 : static_cast<std::size_t>(kIsoHeaderBytes - optionBytes(v)));
    }

    p.grid.columns = readIsoLines(in);
    p.grid.rows = readIsoLines(in);

    p.hasCouplings = v <= -8;
    std::size_t nCells = static_cast<std::size_t>(p.grid.cellColumns() + 1) * (p.grid.cellRows() + 1);
    std::size_t cellBytes = p.hasCouplings ? 18 : 10;
    if (nCells > in.remaining() / cellBytes) throw ArchiveError(ArchiveError::endOfFile, "cell records cut off");
    p.cells.resize(nCells);
    for (auto& c : p.cells) {
        c.material = in.i16();
        c.temperature = in.f32();
        c.heatSource = in.f32();
        if (p.hasCouplings) {
            c.couplingY = in.f32();
            c.couplingX = in.f32();
        }
    }

    std::int16_t nM = count16(in, kMaxProjectMaterials, kIsoMaterialBytes - 2, "materials");
    p.materials.resize(static_cast<std::size_t>(nM));
    int hatch = 2;
    for (auto& m : p.materials) {
        m.name = readFixed(in, 31);
        m.group = readFixed(in, 21);
        m.remark = readFixed(in, 41);
        m.transportValue = in.f32();
        m.transportType = in.i16();
        m.temperatureValue = in.f32();
        m.temperatureType = in.i16();
        m.powerValue = in.f32();
        m.powerType = in.i16();
        m.colour = in.i32();
        m.number = in.i16();
        m.area = in.f32();
        m.heatFlow = in.f32();
        for (auto& w : m.wtk) w = in.f32();
        m.changeable = in.i16();
        if (v <= -6) {
            m.hatch = in.i16();
        } else if (m.name != "****ADIABAT****" && m.name != "**** ND ****") {
            if (hatch > 20) hatch = 2;
            m.hatch = hatch++;
        }
    }

    std::int16_t nFree = count16(in, kMaxFreeNumbers, 2, "free numbers");
    p.freeNumbers.resize(static_cast<std::size_t>(nFree));
    for (auto& n : p.freeNumbers) n = static_cast<std::uint16_t>(in.i16());
    if (v <= -2) p.notes = readCtext(in, kIsoNotesMax);

    if (v <= -6) {
        for (auto& line : p.infoLines) line = readCtext(in, kIsoNotesMax);
        std::int16_t nL = count16(in, INT16_MAX, 30, "labels");
        p.labels.resize(static_cast<std::size_t>(nL));
        for (auto& l : p.labels) {
            if (v <= -11) l.font = readIsoFont(in);
            l.column = in.i16();
            l.row = in.i16();
            l.posX = in.i32();
            l.posY = in.i32();
            l.transparent = in.i16();
            l.leaderLine = in.i16();
            l.text = readCtext(in, kIsoLabelTextMax);
            l.colour = in.i32();
            if (v > -11) {
                l.font = FontRecord{};
                l.font.lfHeight = in.i16();
                l.font.lfWeight = 400;
                l.font.face = "Times New Roman";
            }
            l.showTemperature = in.i16();
            l.showName = in.i16();
            l.temperature = in.f32();
            l.name = readCtext(in, kIsoLabelTextMax);
        }
        p.hasFillKinds = true;
        std::int16_t nF = count16(in, INT16_MAX, 2, "fill kinds");
        p.fillKinds.resize(static_cast<std::size_t>(nF));
        for (auto& f : p.fillKinds) f = static_cast<std::uint16_t>(in.i16());
    }
    if (v <= -7) {
        std::int16_t nCad = count16(in, kMaxCadLines, 16, "CAD lines");
        p.cadLines.resize(static_cast<std::size_t>(nCad));
        for (auto& c : p.cadLines) {
            c.x1 = in.i32();
            c.y1 = in.i32();
            c.x2 = in.i32();
            c.y2 = in.i32();
        }
    }
    if (v <= -12) {
        p.hasPrintFont = true;
        p.printFont = readIsoFont(in);
        p.minMaxOFT = in.i32() == 1 ? 1 : 0;
    }
    return p;
}

std::string writeIsoProject(const IsoProject& p)
{
    ByteWriter out;
    out.i16(static_cast<std::int16_t>(kIsoWriteVersion));
    for (std::size_t k = 0; k < kIsoHeadFields.size(); ++k) {
        const auto& v = p.head[k];
        switch (kIsoHeadFields[k].type) {
        case FieldType::i16: out.i16(static_cast<std::int16_t>(v.i)); break;
        case FieldType::i32: out.i32(static_cast<std::int32_t>(v.i)); break;
        case FieldType::f32: out.f32(static_cast<float>(v.d)); break;
        case FieldType::f64: out.f64(v.d); break;
        }
    }
    out.raw(std::string(static_cast<std::size_t>(kIsoHeaderBytes - optionBytes(kIsoWriteVersion)), '\x78'));
    for (const auto* lines : {&p.grid.columns, &p.grid.rows}) {
        out.i32(static_cast<std::int32_t>(lines->size()) - 2);
        for (auto x : *lines) out.i32(x);
    }
    for (const auto& c : p.cells) {
        out.i16(static_cast<std::int16_t>(c.material));
        out.f32(c.temperature);
        out.f32(c.heatSource);
        out.f32(c.couplingY);
        out.f32(c.couplingX);
    }
    out.i16(static_cast<std::int16_t>(p.materials.size()));
    for (const auto& m : p.materials) {
        writeFixed(out, m.name, 31);
        writeFixed(out, m.group, 21);
        writeFixed(out, m.remark, 41);
        out.f32(m.transportValue);
        out.i16(m.transportType);
        out.f32(m.temperatureValue);
        out.i16(m.temperatureType);
        out.f32(m.powerValue);
        out.i16(m.powerType);
        out.i32(m.colour);
        out.i16(static_cast<std::int16_t>(m.number));
        out.f32(m.area);
        out.f32(m.heatFlow);
        for (auto w : m.wtk) out.f32(w);
        out.i16(static_cast<std::int16_t>(m.changeable));
        out.i16(static_cast<std::int16_t>(m.hatch));
    }
    out.i16(static_cast<std::int16_t>(p.freeNumbers.size()));
    for (auto n : p.freeNumbers) out.i16(static_cast<std::int16_t>(n));
    writeCtext(out, p.notes, true);
    for (const auto& line : p.infoLines) writeCtext(out, line, true);
    out.i16(static_cast<std::int16_t>(p.labels.size()));
    for (const auto& l : p.labels) {
        writeIsoFont(out, l.font);
        out.i16(static_cast<std::int16_t>(l.column));
        out.i16(static_cast<std::int16_t>(l.row));
        out.i32(l.posX);
        out.i32(l.posY);
        out.i16(static_cast<std::int16_t>(l.transparent));
        out.i16(static_cast<std::int16_t>(l.leaderLine));
        writeCtext(out, l.text, true);
        out.i32(l.colour);
        out.i16(static_cast<std::int16_t>(l.showTemperature));
        out.i16(static_cast<std::int16_t>(l.showName));
        out.f32(l.temperature);
        writeCtext(out, l.name, true);
    }
    out.i16(static_cast<std::int16_t>(p.fillKinds.size()));
    for (auto f : p.fillKinds) out.i16(static_cast<std::int16_t>(f));
    out.i16(static_cast<std::int16_t>(p.cadLines.size()));
    for (const auto& c : p.cadLines) {
        out.i32(c.x1);
        out.i32(c.y1);
        out.i32(c.x2);
        out.i32(c.y2);
    }
    writeIsoFont(out, p.printFont);
    out.i32(p.minMaxOFT);
    return out.take();
}

ValdrixProject readValdrixProject(std::string_view bytes)
{
    ByteReader in(bytes);
    ValdrixProject p;
    std::uint16_t r = in.u16();
    std::uint16_t c = in.u16();
    if (r >= kValdrixMaxCount || c >= kValdrixMaxCount) throw IsoTooLarge();
    p.rowHeights.resize(r + 1u);
    for (auto& h : p.rowHeights) h = in.u16();
    p.columnWidths.resize(c + 1u);
    for (auto& w : p.columnWidths) w = in.u16();
    for (auto& rec : p.records) {
        rec.flags = in.u8();
        rec.a = in.f64();
        rec.b = in.f64();
        rec.temperature = in.u16();
        in.skip(2);
        std::string name = in.raw(17);
        if (auto z = name.find('\0'); z != std::string::npos) name.resize(z);
        while (!name.empty() && name.back() == ' ') name.pop_back();
        rec.name = name;
    }
    std::size_t n = static_cast<std::size_t>(r + 1) * (c + 1);
    std::string cells = in.raw(n);
    p.cellMaterial.assign(cells.begin(), cells.end());
    in.skip(2);
    if (n > in.remaining() / 2) throw ArchiveError(ArchiveError::endOfFile, "cell temperatures cut off");
    p.cellTemperature.resize(n);
    for (auto& t : p.cellTemperature) t = in.u16();
    return p;
}

std::string oemToAnsi(std::string_view oem)
{
    // Code page 437 above 0x7F, mapped to Windows-1252 where it has the character, else '?'
    // (box drawing and Greek have none; the best fits of the platform's conversion are kept).
    static const unsigned char upper[128] = {
        0xC7, 0xFC, 0xE9, 0xE2, 0xE4, 0xE0, 0xE5, 0xE7, 0xEA, 0xEB, 0xE8, 0xEF, 0xEE, 0xEC, 0xC4, 0xC5,
        0xC9, 0xE6, 0xC6, 0xF4, 0xF6, 0xF2, 0xFB, 0xF9, 0xFF, 0xD6, 0xDC, 0xA2, 0xA3, 0xA5, '?',  0x83,
        0xE1, 0xED, 0xF3, 0xFA, 0xF1, 0xD1, 0xAA, 0xBA, 0xBF, '?',  0xAC, 0xBD, 0xBC, 0xA1, 0xAB, 0xBB,
        '?',  '?',  '?',  '|',  '+',  '+',  '+',  '+',  '+',  '+',  '|',  '+',  '+',  '+',  '+',  '+',
        '+',  '-',  '-',  '+',  '-',  '+',  '+',  '+',  '+',  '+',  '-',  '-',  '+',  '-',  '+',  '-',
        '-',  '-',  '-',  '+',  '+',  '+',  '+',  '+',  '+',  '+',  '+',  '?',  '?',  '?',  '?',  '?',
        'a',  0xDF, 'G',  'p',  'S',  's',  0xB5, 't',  'F',  'T',  'O',  'd',  '8',  'f',  'e',  '?',
        '=',  0xB1, '=',  '=',  '?',  '?',  0xF7, '=',  0xB0, 0xB7, 0xB7, '?',  'n',  0xB2, '?',  0xA0,
    };
    std::string out;
    out.reserve(oem.size());
    for (unsigned char ch : oem) out.push_back(static_cast<char>(ch < 0x80 ? ch : upper[ch - 0x80]));
    return out;
}

} // namespace tarnix::files
