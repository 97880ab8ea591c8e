/*
 * Turns materials into fixed 159-byte little-endian records and back, and joins or splits such
 * records as whole file images held in memory. No file is opened here: callers pass in the bytes
 * they read and write out the bytes they get. ClassifyDbFile comes first on loading, because its
 * answer decides between ParseCurrentDb and ParseOldDb; both cut the data into records and leave
 * the fields to DecodeMaterialRecord. SerializeDb goes the other way through EncodeMaterialRecord.
 * The numeric offsets in the encoder, the decoder and plausibleOldRecord describe one layout and
 * have to change together.
 */
#include "thermal/materials/material_db_file.h"

#include "thermal/materials/material_access.h"
#include "thermal/materials/material_messages.h"

#include "platform/codepage.h"

#include <bit>
#include <cstring>

std::string g_MaterialDbPath;

namespace materials {

namespace {

constexpr char kHeaderText[] = "$$*DB1*$$";

void putU16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

void putU32(std::uint8_t* p, std::uint32_t v)
{
    // Byte i takes bits 8*i and up, so 0x00010203 is stored as 03 02 01 00 whatever the byte order
    // of the host.
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The narrowing loses digits: 0.1 comes back as about 0.10000000149.
void putF32(std::uint8_t* p, double v) { putU32(p, std::bit_cast<std::uint32_t>(static_cast<float>(v))); }

void putText(std::uint8_t* p, std::size_t width, const std::string& utf8)
{
    // The width limit counts Windows-1252 bytes, so the conversion has to come before the cut. At
    // most width - 1 bytes are copied and no terminator is written; the last byte stays zero only
    // because the caller's buffer starts zeroed.
    const std::string bytes = platform::utf8ToCp1252(utf8);
    std::memcpy(p, bytes.data(), std::min(bytes.size(), width - 1));
}

// Reads past the end of the data as zero bytes (a trailing partial record).
struct Reader {
    std::string_view data;
    std::size_t pos;
    std::uint8_t byte(std::size_t at) const { return at < data.size() ? static_cast<std::uint8_t>(data[at]) : 0; }
    std::uint16_t u16(std::size_t off) const
    {
        return static_cast<std::uint16_t>(byte(pos + off) | (byte(pos + off + 1) << 8));
    }
    std::uint32_t u32(std::size_t off) const
    {
        // Starts at the highest byte, so the bytes 01 02 00 00 give 0x0201 = 513.
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | byte(pos + off + static_cast<std::size_t>(i));
        return v;
    }
    double f32(std::size_t off) const { return std::bit_cast<float>(u32(off)); }
    std::string text(std::size_t off, std::size_t width) const
    {
        std::string raw;
        for (std::size_t i = 0; i < width; ++i) {
            const std::uint8_t b = byte(pos + off + i);
            // The text ends at the first zero byte, or at the field width when there is none.
            if (b == 0)
                break;
            raw.push_back(static_cast<char>(b));
        }
        return platform::cp1252ToUtf8(raw);
    }
};

bool hasTerminator(std::string_view rec, std::size_t off, std::size_t width)
{
    return rec.substr(off, width).find('\0') != std::string_view::npos;
}

// An old-layout record as the old program wrote it: zero-terminated texts and known type codes.
bool plausibleOldRecord(std::string_view rec)
{
    if (!hasTerminator(rec, 0, kNameWidth) || !hasTerminator(rec, 31, kGroupWidth) ||
        !hasTerminator(rec, 52, kRemarkWidth))
        return false;
    const Reader r{rec, 0};
    // The codes are read as signed, so a stored FFFF is -1, which the temperature and power checks
    // accept and the transport check does not.
    const auto transport = static_cast<std::int16_t>(r.u16(97));
    const auto temperature = static_cast<std::int16_t>(r.u16(103));
    const auto power = static_cast<std::int16_t>(r.u16(109));
    return transport >= 0 && transport <= 5 && temperature >= -1 && temperature <= 2 && power >= -1 && power <= 4 &&
           r.u16(155) <= 1;
}

} // namespace

std::array<std::uint8_t, kDbHeaderSize> DbHeader()
{
    std::array<std::uint8_t, kDbHeaderSize> h{};
    // Nine characters are copied; the tenth byte is the zero from h{}.
    std::memcpy(h.data(), kHeaderText, 9);
    return h;
}

std::array<std::uint8_t, kRecordSize> EncodeMaterialRecord(const CMATERIAL& m)
{
    // Zero-filled because putText relies on it for terminators and padding.
    std::array<std::uint8_t, kRecordSize> r{};
    std::uint8_t* p = r.data();
    putText(p + 0, kNameWidth, m.m_Name);
    putText(p + 31, kGroupWidth, m.m_Gruppe);
    putText(p + 52, kRemarkWidth, m.m_Bemerkung);
    putF32(p + 93, m.m_Waermetransport.m_Wert);
    putU16(p + 97, static_cast<std::uint16_t>(m.m_Waermetransport.m_Typ));
    putF32(p + 99, m.m_Temperatur.m_Wert);
    putU16(p + 103, static_cast<std::uint16_t>(m.m_Temperatur.m_Typ));
    putF32(p + 105, m.m_Waermeleistung.m_Wert);
    putU16(p + 109, static_cast<std::uint16_t>(m.m_Waermeleistung.m_Typ));
    putU32(p + 111, static_cast<std::uint32_t>(m.m_Farbe));
    for (int k = 1; k <= 10; ++k)
        putF32(p + 115 + 4 * (k - 1), Wtk(m, k));
    putU16(p + 155, static_cast<std::uint16_t>(m.m_Aenderbar));
    putU16(p + 157, static_cast<std::uint16_t>(m.m_Schraffur));
    return r;
}

CMATERIAL DecodeMaterialRecord(std::string_view data, bool oldLayout)
{
    const Reader r{data, 0};
    MATWERT transport{r.f32(93), static_cast<short>(r.u16(97))};
    MATWERT temperature{r.f32(99), static_cast<short>(r.u16(103))};
    MATWERT power{r.f32(105), static_cast<short>(r.u16(109))};
    std::array<double, 10> wtk{};
    for (int k = 0; k < 10; ++k)
        wtk[static_cast<std::size_t>(k)] = r.f32(115 + 4 * static_cast<std::size_t>(k));
    // Unlike the type codes this is not sign-extended: FFFF gives 65535.
    const int aenderbar = r.u16(155); // unsigned 16-bit
    // In the old layout offset 157 is already the first name byte of the next record, so it must
    // not be read as a hatch number.
    const int hatch = oldLayout ? 0 : static_cast<std::int16_t>(r.u16(157));
    return MakeMaterial(r.text(0, kNameWidth), r.text(31, kGroupWidth), r.text(52, kRemarkWidth), transport,
                        temperature, power, static_cast<int>(r.u32(111)), 0, wtk, aenderbar, hatch);
}

DbFileKind ClassifyDbFile(std::string_view bytes)
{
    const auto header = DbHeader();
    if (bytes.size() >= kDbHeaderSize &&
        std::memcmp(bytes.data(), header.data(), kDbHeaderSize) == 0)
        return DbFileKind::Current;
    // An empty file passes this test and the loop below, and so counts as OldLayout with no
    // records.
    if (bytes.size() % kOldRecordSize != 0)
        return DbFileKind::Unknown;
    for (std::size_t off = 0; off < bytes.size(); off += kOldRecordSize)
        if (!plausibleOldRecord(bytes.substr(off, kOldRecordSize)))
            return DbFileKind::Unknown;
    return DbFileKind::OldLayout;
}

std::vector<CMATERIAL> ParseCurrentDb(std::string_view bytes)
{
    std::vector<CMATERIAL> out;
    if (bytes.size() <= kDbHeaderSize)
        return out;
    // Rounds up: 169 bytes give 158 / 159 + 1 = 1 record, 170 bytes give 159 / 159 + 1 = 2. The
    // size check above keeps the unsigned subtraction from wrapping.
    const std::size_t n = (bytes.size() - kDbHeaderSize - 1) / kRecordSize + 1;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(DecodeMaterialRecord(bytes.substr(kDbHeaderSize + i * kRecordSize), false));
    return out;
}

std::vector<CMATERIAL> ParseOldDb(std::string_view bytes)
{
    std::vector<CMATERIAL> out;
    if (bytes.empty())
        return out;
    // Rounds up like ParseCurrentDb; the empty check above prevents 0 - 1.
    const std::size_t n = (bytes.size() - 1) / kOldRecordSize + 1;
    int hatch = 2;
    for (std::size_t i = 0; i < n; ++i) {
        CMATERIAL m = DecodeMaterialRecord(bytes.substr(i * kOldRecordSize), true);
        m.m_Schraffur = hatch;
        // The cycle has 19 values, so the 20th record gets hatch 2 again.
        hatch = hatch == 20 ? 2 : hatch + 1;
        out.push_back(std::move(m));
    }
    return out;
}

std::string SerializeDb(const std::vector<const CMATERIAL*>& materials)
{
    std::string out;
    out.reserve(kDbHeaderSize + kRecordSize * materials.size());
    const auto header = DbHeader();
    out.append(reinterpret_cast<const char*>(header.data()), header.size());
    for (const CMATERIAL* m : materials) {
        const auto rec = EncodeMaterialRecord(*m);
        out.append(reinterpret_cast<const char*>(rec.data()), rec.size());
    }
    return out;
}

} // namespace materials
