/*
 * Converts two binary project formats between bytes and plain structures, without touching the
 * document. The .iso format has no field tags: the version at the start decides which parts exist,
 * and each part is found only by reading everything before it, so reader and writer must keep the
 * same order and widths. Counts and sizes from the file are checked against limits or the
 * remaining bytes before memory is taken for them. The predecessor's format is only read; its
 * names stay in the OEM code page until oemToAnsi converts them.
 */
#include "thermal/files/iso_format.h"

#include "thermal/files/archive_codec.h"

#include "platform/codepage.h"

#include <algorithm>

namespace tarnix::files {

namespace {

// Versions are negative and count downwards: a field added with -7 is present in -12 but not in
// -6.
bool presentIn(int fromVersion, int version) { return version <= fromVersion; }

// Bytes of options (version field included) of each version; the rest of 1024 is filler.
int optionBytes(int version)
{
    // The two bytes of the version field itself.
    int n = 2;
    for (const auto& f : kIsoHeadFields)
        if (presentIn(f.fromVersion, version)) n += f.type == FieldType::i32 || f.type == FieldType::f32 ? 4 : 2;
    return n;
}

// ctext: int16 length, then that many bytes. The reader keeps the bytes up to the first NUL.
std::string readCtext(ByteReader& in, std::size_t keep)
{
    // Zero is a valid length and gives an empty text; a negative one is refused before it can turn
    // into a huge size.
    std::int16_t n = in.readInt16();
    if (n < 0) throw platform::ArchiveFormatError("bad text length");
    std::string s = std::string(in.readView(static_cast<std::size_t>(n)));
    if (auto z = s.find('\0'); z != std::string::npos) s.resize(z);
    // Cut while the text still has one byte per character, so no UTF-8 sequence can be split.
    if (s.size() > keep) s.resize(keep);
    return platform::cp1252ToUtf8(s);
}

void writeCtext(ByteWriter& out, const std::string& text, bool withNul)
{
    // Leaves room for the NUL: 0x7FFE bytes plus one make 0x7FFF, the largest length an int16 can
    // hold.
    std::string b = platform::utf8ToCp1252(text).substr(0, 0x7FFE);
    if (withNul) b.push_back('\0');
    out.writeInt16(static_cast<std::int16_t>(b.size()));
    out.writeBytes(b.data(), b.size());
}

std::string readFixed(ByteReader& in, std::size_t n)
{
    // All n bytes are consumed wherever the NUL stands, which keeps the next field aligned. A
    // field without a NUL uses its full width.
    std::string s = std::string(in.readView(n));
    if (auto z = s.find('\0'); z != std::string::npos) s.resize(z);
    return platform::cp1252ToUtf8(s);
}

void writeFixed(ByteWriter& out, const std::string& text, std::size_t n)
{
    // At most n - 1 bytes of text, so at least one NUL always follows: a 31-byte name field holds
    // 30 characters.
    std::string b = platform::utf8ToCp1252(text).substr(0, n - 1);
    b.resize(n, '\0');
    out.writeBytes(b.data(), b.size());
}

FontRecord readIsoFont(ByteReader& in)
{
    FontRecord f;
    f.lfHeight = in.readInt32();
    f.lfWidth = in.readInt32();
    f.lfEscapement = in.readInt32();
    f.lfOrientation = in.readInt32();
    f.lfWeight = in.readInt32();
    for (auto& b : f.bytes) b = in.readUInt8();
    f.face = readCtext(in, kMaxFaceName);
    return f;
}

void writeIsoFont(ByteWriter& out, const FontRecord& f)
{
    out.writeInt32(f.lfHeight);
    out.writeInt32(f.lfWidth);
    out.writeInt32(f.lfEscapement);
    out.writeInt32(f.lfOrientation);
    out.writeInt32(f.lfWeight);
    for (auto b : f.bytes) out.writeUInt8(b);
    // The face name goes out without a closing NUL, unlike the other counted texts; readCtext
    // accepts both forms.
    writeCtext(out, cutFaceName(f.face), false);
}

// Reads a count and refuses it if the rest of the file cannot hold that many entries of at least
// minBytes each, so a damaged count never leads to a huge allocation. With 100 bytes left and 16
// per entry, 6 passes and 7 is refused.
std::int16_t count16(ByteReader& in, int limit, std::size_t minBytes, const char* what)
{
    std::int16_t n = in.readInt16();
    if (n < 0 || n > limit || static_cast<std::size_t>(n) > in.remaining() / minBytes)
        throw platform::ArchiveFormatError(std::string("bad count of ") + what);
    return n;
}

// The stored number is two less than the values that follow: 3 means five values, four grid lines
// and the end marker.
std::vector<std::int32_t> readIsoLines(ByteReader& in)
{
    std::int32_t n = in.readInt32();
    if (n < 0) throw platform::ArchiveFormatError("bad grid size");
    // Tested before the vector is made, and thrown as its own type so that the user is told the
    // project is too large, not damaged.
    if (n > kMaxCells) throw IsoTooLarge();
    std::vector<std::int32_t> lines(static_cast<std::size_t>(n) + 2);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        lines[k] = in.readInt32();
        bool last = k + 1 == lines.size();
        // The marker must stand at the end and nowhere else; a grid line has to lie from 0 up to
        // just below it.
        if (last ? lines[k] != kEndMarker : (lines[k] < 0 || lines[k] >= kEndMarker))
            throw platform::ArchiveFormatError("bad grid line");
    }
    return lines;
}

// 169 bytes: three texts, three value and type pairs, colour, number, area and heat flow, ten wtk
// floats, the changeable flag and the hatch.
constexpr std::size_t kIsoMaterialBytes = 31 + 21 + 41 + 6 * 3 + 4 + 2 + 8 + 40 + 2 + 2;

} // namespace

bool isOldBinaryIso(std::string_view bytes)
{
    // Joins the bytes low byte first and tests the sign: F4 FF is 0xFFF4, or -12. The casts to
    // unsigned char keep a byte above 0x7F from spreading its sign into the high byte.
    return bytes.size() >= 2 && static_cast<std::int16_t>(static_cast<unsigned char>(bytes[0]) |
                                                          (static_cast<unsigned char>(bytes[1]) << 8)) < 0;
}

// Parts were added version by version, so each test on v below guards a block that older files
// lack; the fields of a missing block keep their defaults.
IsoProject readIsoProject(std::string_view bytes)
{
    ByteReader in(bytes);
    IsoProject p;
    p.version = in.readInt16();
    const int v = p.version;
    // Accepts only versions from -1 down to the one the writer uses.
    if (v >= 0 || v < kIsoWriteVersion) throw platform::ArchiveFormatError("unknown .iso version");
    if (v == -1) {
        (void)in.readView(98);
    } else {
        // Fields are stored in table order without gaps. The skip after the loop relies on
        // optionBytes counting the same fields by the same presentIn test.
        for (std::size_t k = 0; k < kIsoHeadFields.size(); ++k) {
            const auto& f = kIsoHeadFields[k];
            if (!presentIn(f.fromVersion, v)) continue;
            p.present[k] = true;
            switch (f.type) {
            case FieldType::i16: p.head[k].i = in.readInt16(); break;
            case FieldType::i32: p.head[k].i = in.readInt32(); break;
            case FieldType::f32: p.head[k].d = in.readFloat(); break;
            case FieldType::f64: p.head[k].d = in.readDouble(); break;
            }
        }
        // Version -2 files have a longer head: their grid begins at byte 1240.
        (void)in.readView(v == -2 ? 1130 : static_cast<std::size_t>(kIsoHeaderBytes - optionBytes(v)));
    }

    // Columns come before rows, and both before the cells, whose number follows from the two.
    p.grid.columns = readIsoLines(in);
    p.grid.rows = readIsoLines(in);

    p.hasCouplings = v <= -8;
    // There is one record more along each axis than the grid has cells. The cast makes the product
    // run in size_t.
    std::size_t nCells = static_cast<std::size_t>(p.grid.cellColumns() + 1) * (p.grid.cellRows() + 1);
    // Material 2 bytes, temperature and heat source 4 each; the two couplings add 8.
    std::size_t cellBytes = p.hasCouplings ? 18 : 10;
    if (nCells > in.remaining() / cellBytes) throw platform::ArchiveTruncated("cell records cut off");
    p.cells.resize(nCells);
    for (auto& c : p.cells) {
        c.material = in.readInt16();
        c.temperature = in.readFloat();
        c.heatSource = in.readFloat();
        if (p.hasCouplings) {
            // The Y coupling is stored before the X coupling.
            c.couplingY = in.readFloat();
            c.couplingX = in.readFloat();
        }
    }

    // Two bytes less per record, because files before version -6 have no hatch field.
    std::int16_t nM = count16(in, kMaxProjectMaterials, kIsoMaterialBytes - 2, "materials");
    p.materials.resize(static_cast<std::size_t>(nM));
    int hatch = 2;
    for (auto& m : p.materials) {
        m.name = readFixed(in, 31);
        m.group = readFixed(in, 21);
        m.remark = readFixed(in, 41);
        m.transportValue = in.readFloat();
        m.transportType = in.readInt16();
        m.temperatureValue = in.readFloat();
        m.temperatureType = in.readInt16();
        m.powerValue = in.readFloat();
        m.powerType = in.readInt16();
        m.colour = in.readInt32();
        m.number = in.readInt16();
        m.area = in.readFloat();
        m.heatFlow = in.readFloat();
        for (auto& w : m.wtk) w = in.readFloat();
        m.changeable = in.readInt16();
        if (v <= -6) {
            m.hatch = in.readInt16();
        } else if (m.name != "****ADIABAT****" && m.name != "**** ND ****") {
            // Older files get hatches dealt out in turn, from 2 to 20 and then from 2 again. The
            // two system materials are passed over and use up no number.
            if (hatch > 20) hatch = 2;
            m.hatch = hatch++;
        }
    }

    std::int16_t nFree = count16(in, kMaxFreeNumbers, 2, "free numbers");
    p.freeNumbers.resize(static_cast<std::size_t>(nFree));
    // Goes through uint16 so that a number above 32767 does not come back negative.
    for (auto& n : p.freeNumbers) n = static_cast<std::uint16_t>(in.readInt16());
    if (v <= -2) p.notes = readCtext(in, kIsoNotesMax);

    if (v <= -6) {
        for (auto& line : p.infoLines) line = readCtext(in, kIsoNotesMax);
        // 30 is a lower bound: the smallest label, in the older form with two empty texts, takes
        // 34 bytes.
        std::int16_t nL = count16(in, INT16_MAX, 30, "labels");
        p.labels.resize(static_cast<std::size_t>(nL));
        for (auto& l : p.labels) {
            // From version -11 on the font opens the label; before that only a height is stored,
            // further down after the colour.
            if (v <= -11) l.font = readIsoFont(in);
            l.column = in.readInt16();
            l.row = in.readInt16();
            l.posX = in.readInt32();
            l.posY = in.readInt32();
            l.transparent = in.readInt16();
            l.leaderLine = in.readInt16();
            l.text = readCtext(in, kIsoLabelTextMax);
            l.colour = in.readInt32();
            if (v > -11) {
                l.font = FontRecord{};
                l.font.lfHeight = in.readInt16();
                // Older labels store no weight or face, so they get normal weight and Times New
                // Roman.
                l.font.lfWeight = 400;
                l.font.face = "Times New Roman";
            }
            l.showTemperature = in.readInt16();
            l.showName = in.readInt16();
            l.temperature = in.readFloat();
            l.name = readCtext(in, kIsoLabelTextMax);
        }
        p.hasFillKinds = true;
        // This count is independent of the number of materials; applyIsoProject uses the list only
        // when the two agree.
        std::int16_t nF = count16(in, INT16_MAX, 2, "fill kinds");
        p.fillKinds.resize(static_cast<std::size_t>(nF));
        for (auto& f : p.fillKinds) f = static_cast<std::uint16_t>(in.readInt16());
    }
    if (v <= -7) {
        std::int16_t nCad = count16(in, kMaxCadLines, 16, "CAD lines");
        p.cadLines.resize(static_cast<std::size_t>(nCad));
        for (auto& c : p.cadLines) {
            c.x1 = in.readInt32();
            c.y1 = in.readInt32();
            c.x2 = in.readInt32();
            c.y2 = in.readInt32();
        }
    }
    if (v <= -12) {
        p.hasPrintFont = true;
        p.printFont = readIsoFont(in);
        // Any stored value other than 1 is read as 0.
        p.minMaxOFT = in.readInt32() == 1 ? 1 : 0;
    }
    return p;
}

// Writes the newest version only, with every block present. A change of order or width here needs
// the same change in readIsoProject, and older files must still read.
std::string writeIsoProject(const IsoProject& p)
{
    ByteWriter out;
    out.writeInt16(static_cast<std::int16_t>(kIsoWriteVersion));
    for (std::size_t k = 0; k < kIsoHeadFields.size(); ++k) {
        // The present flags are not consulted: each field of the table goes out, set or not.
        const auto& v = p.head[k];
        switch (kIsoHeadFields[k].type) {
        case FieldType::i16: out.writeInt16(static_cast<std::int16_t>(v.i)); break;
        case FieldType::i32: out.writeInt32(static_cast<std::int32_t>(v.i)); break;
        case FieldType::f32: out.writeFloat(static_cast<float>(v.d)); break;
        case FieldType::f64: out.writeDouble(v.d); break;
        }
    }
    // Pads the head to its fixed length; the reader skips these bytes unread.
    const std::string filler(static_cast<std::size_t>(kIsoHeaderBytes - optionBytes(kIsoWriteVersion)), '\x78');
    out.writeBytes(filler.data(), filler.size());
    for (const auto* lines : {&p.grid.columns, &p.grid.rows}) {
        // The count leaves out two of the stored values: five values, marker included, are
        // announced as 3.
        out.writeInt32(static_cast<std::int32_t>(lines->size()) - 2);
        for (auto x : *lines) out.writeInt32(x);
    }
    // No count is written. The reader works it out from the grid, so p.cells must hold exactly
    // (columns + 1) times (rows + 1) records or everything after them is misread.
    for (const auto& c : p.cells) {
        out.writeInt16(static_cast<std::int16_t>(c.material));
        out.writeFloat(c.temperature);
        out.writeFloat(c.heatSource);
        out.writeFloat(c.couplingY);
        out.writeFloat(c.couplingX);
    }
    out.writeInt16(static_cast<std::int16_t>(p.materials.size()));
    for (const auto& m : p.materials) {
        // The three widths must match the readFixed calls and the sum in kIsoMaterialBytes.
        writeFixed(out, m.name, 31);
        writeFixed(out, m.group, 21);
        writeFixed(out, m.remark, 41);
        out.writeFloat(m.transportValue);
        out.writeInt16(m.transportType);
        out.writeFloat(m.temperatureValue);
        out.writeInt16(m.temperatureType);
        out.writeFloat(m.powerValue);
        out.writeInt16(m.powerType);
        out.writeInt32(m.colour);
        out.writeInt16(static_cast<std::int16_t>(m.number));
        out.writeFloat(m.area);
        out.writeFloat(m.heatFlow);
        for (auto w : m.wtk) out.writeFloat(w);
        out.writeInt16(static_cast<std::int16_t>(m.changeable));
        out.writeInt16(static_cast<std::int16_t>(m.hatch));
    }
    out.writeInt16(static_cast<std::int16_t>(p.freeNumbers.size()));
    // The cast keeps the 16 bits, which the reader turns back into an unsigned number.
    for (auto n : p.freeNumbers) out.writeInt16(static_cast<std::int16_t>(n));
    writeCtext(out, p.notes, true);
    for (const auto& line : p.infoLines) writeCtext(out, line, true);
    out.writeInt16(static_cast<std::int16_t>(p.labels.size()));
    for (const auto& l : p.labels) {
        writeIsoFont(out, l.font);
        out.writeInt16(static_cast<std::int16_t>(l.column));
        out.writeInt16(static_cast<std::int16_t>(l.row));
        out.writeInt32(l.posX);
        out.writeInt32(l.posY);
        out.writeInt16(static_cast<std::int16_t>(l.transparent));
        out.writeInt16(static_cast<std::int16_t>(l.leaderLine));
        writeCtext(out, l.text, true);
        out.writeInt32(l.colour);
        out.writeInt16(static_cast<std::int16_t>(l.showTemperature));
        out.writeInt16(static_cast<std::int16_t>(l.showName));
        out.writeFloat(l.temperature);
        writeCtext(out, l.name, true);
    }
    out.writeInt16(static_cast<std::int16_t>(p.fillKinds.size()));
    for (auto f : p.fillKinds) out.writeInt16(static_cast<std::int16_t>(f));
    out.writeInt16(static_cast<std::int16_t>(p.cadLines.size()));
    for (const auto& c : p.cadLines) {
        out.writeInt32(c.x1);
        out.writeInt32(c.y1);
        out.writeInt32(c.x2);
        out.writeInt32(c.y2);
    }
    writeIsoFont(out, p.printFont);
    out.writeInt32(p.minMaxOFT);
    return out.take();
}

// Reads sizes, 32 material records, one material byte per cell and then one temperature per cell.
// There is no version field; the first two values are the counts.
ValdrixProject readValdrixProject(std::string_view bytes)
{
    ByteReader in(bytes);
    ValdrixProject p;
    std::uint16_t r = in.readUInt16();
    std::uint16_t c = in.readUInt16();
    // Refuses large counts before any memory is taken. Each count is one less than the entries
    // that follow: 3 means four heights.
    if (r >= kValdrixMaxCount || c >= kValdrixMaxCount) throw IsoTooLarge();
    p.rowHeights.resize(r + 1u);
    for (auto& h : p.rowHeights) h = in.readUInt16();
    p.columnWidths.resize(c + 1u);
    for (auto& w : p.columnWidths) w = in.readUInt16();
    // Each record takes 38 bytes: flags 1, two doubles 16, temperature 2, two skipped, name 17.
    for (auto& rec : p.records) {
        rec.flags = in.readUInt8();
        rec.a = in.readDouble();
        rec.b = in.readDouble();
        rec.temperature = in.readUInt16();
        (void)in.readView(2);
        std::string name = std::string(in.readView(17));
        if (auto z = name.find('\0'); z != std::string::npos) name.resize(z);
        while (!name.empty() && name.back() == ' ') name.pop_back();
        rec.name = name;
    }
    // Row by row, the order in which applyValdrixProject computes its index.
    std::size_t n = static_cast<std::size_t>(r + 1) * (c + 1);
    std::string cells = std::string(in.readView(n));
    // Where char is signed, byte 0xFF arrives as -1, which applyValdrixProject treats apart from
    // the record indices.
    p.cellMaterial.assign(cells.begin(), cells.end());
    (void)in.readView(2);
    // Divides instead of multiplying and runs before the resize, so a cut-off file is refused
    // without the allocation.
    if (n > in.remaining() / 2) throw platform::ArchiveTruncated("cell temperatures cut off");
    p.cellTemperature.resize(n);
    for (auto& t : p.cellTemperature) t = in.readUInt16();
    return p;
}

// Replaces each byte by exactly one byte, so the length stays the same.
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
    // The loop variable must be unsigned: 0x80 then reads entry 0 and 0xFF entry 127, while a
    // signed char would give a negative index.
    for (unsigned char ch : oem) out.push_back(static_cast<char>(ch < 0x80 ? ch : upper[ch - 0x80]));
    return out;
}

} // namespace tarnix::files
