// Device-independent bitmaps and ".bmp" files, little-endian as the file format defines them.
#include "thermal/files/bitmap_dib.h"

#include "thermal/model/Localisation.h"

#include "platform/winpath.h"

#include <cstring>
#include <filesystem>
#include <limits>

namespace {

constexpr std::size_t kInfoHeader = 40;
constexpr std::size_t kFileHeader = 14;
constexpr std::size_t kChunk = 32768;

// Storing single bytes, low byte first, makes the result independent of the host's byte order and
// of the alignment of p.
void Put16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint16_t Get16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t Get32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint32_t Farben(int bits)
{
    return bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
}

// Rows are padded to whole 32-bit words: 5 pixels at 24 bits are 120 bits, and (120 + 31) / 32 * 4
// = 16 bytes. Writer and reader both step by this.
std::size_t ZeilenBytes(std::int64_t breite, int bits)
{
    return static_cast<std::size_t>((breite * bits + 31) / 32 * 4);
}

// Takes the entry with the smallest sum of squared differences over the low three bytes; the top
// byte is ignored. On a tie the earlier entry wins, and an empty table gives 0.
int NaechsteFarbe(const std::vector<std::uint32_t>& tabelle, std::uint32_t rgb)
{
    int beste = 0;
    long besterAbstand = std::numeric_limits<long>::max();
    for (std::size_t i = 0; i < tabelle.size(); ++i) {
        long a = 0;
        for (int s = 0; s < 24; s += 8) {
            const long d = static_cast<long>((rgb >> s) & 0xFF) - static_cast<long>((tabelle[i] >> s) & 0xFF);
            a += d * d;
        }
        if (a < besterAbstand) {
            besterAbstand = a;
            beste = static_cast<int>(i);
            if (a == 0) break;
        }
    }
    return beste;
}

} // namespace

const CFarbPalette& CFarbPalette::Standard()
{
    static const CFarbPalette standard{{0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080,
                                        0xC0C0C0, 0xC0DCC0, 0xA6CAF0, 0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000,
                                        0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF}};
    return standard;
}

// Gives the table's length in bytes; header points behind the file header. A 12-byte header has
// 3-byte entries. Longer ones have 4-byte entries and a used-colour count at offset 32, where 0
// stands for the full table of the depth: 8 bits give 4 * 256 = 1024. A header that is cut off
// also gives 0.
std::uint32_t CBitmapDIB::ColorTableSize(const std::uint8_t* header, std::size_t size)
{
    if (!header || size < 4) return 0;
    const std::uint32_t groesse = Get32(header);
    if (groesse == 12 && size >= 12) return 3 * Farben(Get16(header + 10));
    if (groesse < kInfoHeader || size < kInfoHeader) return 0;
    const std::uint32_t benutzt = Get32(header + 32);
    return 4 * (benutzt != 0 ? benutzt : Farben(Get16(header + 14)));
}

// Builds header, colour table and pixel rows in one block, without a file header. A bits of 0
// takes the bitmap's own depth, a null palette the standard one. For 3 x 2 pixels at 24 bits a row
// takes 12 bytes, so the block has 40 + 0 + 24 = 64.
std::optional<DibBlock> CBitmapDIB::ToDib(const CPixelBitmap* bitmap, std::uint32_t compression, int bits,
                                          const CFarbPalette* palette)
{
    if (!bitmap || compression != kBiRgb) return std::nullopt;
    if (!palette) palette = &CFarbPalette::Standard();
    if (bits == 0) bits = bitmap->m_Planes * bitmap->m_BitsProPixel;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;
    const int w = bitmap->m_Breite, h = bitmap->m_Hoehe;
    if (w <= 0 || h <= 0 || bitmap->m_Pixel.size() != static_cast<std::size_t>(w) * h) return std::nullopt;

    const std::uint32_t farben = Farben(bits);
    // Takes no more entries than the depth can address; if the palette is shorter, the rest of the
    // table in the block stays zero.
    std::vector<std::uint32_t> tabelle(palette->m_Farben.begin(),
                                       palette->m_Farben.begin() + std::min<std::size_t>(palette->m_Farben.size(), farben));
    const std::size_t zeile = ZeilenBytes(w, bits);
    const std::size_t bild = zeile * static_cast<std::size_t>(h);
    if (bild > std::numeric_limits<std::uint32_t>::max() / 2) return std::nullopt;

    // The zero fill is relied on below: it supplies the row padding, the fourth byte of table
    // entries and 32-bit pixels, and the empty bits into which the packed pixels are ORed.
    DibBlock block(kInfoHeader + 4 * farben + bild, 0);
    std::uint8_t* k = block.data();
    Put32(k, kInfoHeader);
    Put32(k + 4, static_cast<std::uint32_t>(w));
    Put32(k + 8, static_cast<std::uint32_t>(h));
    Put16(k + 12, 1);
    Put16(k + 14, static_cast<std::uint16_t>(bits));
    Put32(k + 16, compression);
    Put32(k + 20, static_cast<std::uint32_t>(bild));
    // resolutions, colours used and colours important stay 0
    std::uint8_t* t = k + kInfoHeader;
    for (std::size_t i = 0; i < tabelle.size(); ++i) {
        t[4 * i] = static_cast<std::uint8_t>(tabelle[i]);
        t[4 * i + 1] = static_cast<std::uint8_t>(tabelle[i] >> 8);
        t[4 * i + 2] = static_cast<std::uint8_t>(tabelle[i] >> 16);
    }
    std::uint8_t* pixel = t + 4 * farben;
    for (int y = 0; y < h; ++y) {
        std::uint8_t* z = pixel + zeile * static_cast<std::size_t>(h - 1 - y); // bottom row first
        for (int x = 0; x < w; ++x) {
            const std::uint32_t rgb = bitmap->GetPixel(x, y);
            if (bits >= 24) {
                std::uint8_t* p = z + static_cast<std::size_t>(x) * (bits / 8);
                p[0] = static_cast<std::uint8_t>(rgb);
                p[1] = static_cast<std::uint8_t>(rgb >> 8);
                p[2] = static_cast<std::uint8_t>(rgb >> 16);
            } else {
                const auto index = static_cast<std::uint8_t>(tabelle.empty() ? 0 : NaechsteFarbe(tabelle, rgb));
                const int proByte = 8 / bits;
                // The leftmost pixel takes the highest bits of its byte: at 4 bits, x = 2 goes to
                // byte 1 with shift 4 and x = 3 to the same byte with shift 0.
                const int schieben = (proByte - 1 - x % proByte) * bits;
                z[x / proByte] = static_cast<std::uint8_t>(z[x / proByte] | (index << schieben));
            }
        }
    }
    return block;
}

// Returns count when everything was written and 0 after a short write, so callers compare the
// result with the size they passed. 70000 bytes go out as 32768, 32768 and 4464.
std::size_t WriteInChunks(std::FILE* file, const void* buffer, std::size_t count)
{
    const auto* p = static_cast<const std::uint8_t*>(buffer);
    std::size_t rest = count;
    while (rest > 0) {
        const std::size_t stueck = std::min(rest, kChunk);
        if (std::fwrite(p, 1, stueck, file) != stueck) return 0;
        p += stueck;
        rest -= stueck;
    }
    return count;
}

int CBitmapDIB::WriteBmpFile(const std::string& path, const DibBlock* block)
{
    if (!block || block->size() < kInfoHeader) return 0;
    std::FILE* f = std::fopen(platform::resolvePath(path).c_str(), "wb");
    if (!f) return 0;
    std::uint8_t kopf[kFileHeader] = {};
    Put16(kopf, 0x4D42);
    Put32(kopf + 2, static_cast<std::uint32_t>(block->size() + kFileHeader));
    // Offset of the first pixel byte, 14 + 40 + 1024 = 1078 with a full 8-bit table. It assumes a
    // 40-byte header, so the block must have the layout ToDib builds.
    Put32(kopf + 10, static_cast<std::uint32_t>(kFileHeader + kInfoHeader + ColorTableSize(block->data(), block->size())));
    bool ok = WriteInChunks(f, kopf, sizeof kopf) == sizeof kopf;
    ok = ok && WriteInChunks(f, block->data(), block->size()) == block->size();
    // The stream is buffered, so a full disk may show only at flush or close. Both calls stand
    // before ok, so an earlier failure does not skip them and the file is closed either way.
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    return ok ? 1 : 0;
}

int CBitmapDIB::SaveAsBmp(const std::string& path) const
{
    const auto block = ToDib(&m_Bitmap, kBiRgb, 0, m_pPalette);
    return block ? WriteBmpFile(path, &*block) : 0;
}

// Decodes into pixels of the form 0xRRGGBB, top row first, whatever the row order in the file. A
// malformed or compressed picture gives nullopt and leaves palette untouched.
std::optional<CPixelBitmap> ReadBmpFile(std::string_view bytes, CFarbPalette* palette)
{
    const auto* d = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::size_t n = bytes.size();
    if (n < kFileHeader + 12 || Get16(d) != 0x4D42) return std::nullopt;
    const std::uint32_t pixelOffset = Get32(d + 10);
    const std::uint8_t* k = d + kFileHeader;
    const std::uint32_t kopf = Get32(k);
    std::int64_t w = 0, h = 0;
    int bits = 0;
    std::uint32_t compression = kBiRgb, farbeBytes = 4;
    if (kopf == 12) {
        w = Get16(k + 4);
        h = static_cast<std::int16_t>(Get16(k + 6));
        bits = Get16(k + 10);
        farbeBytes = 3;
    } else if (kopf >= kInfoHeader && kopf <= n - kFileHeader) {
        w = static_cast<std::int32_t>(Get32(k + 4));
        h = static_cast<std::int32_t>(Get32(k + 8));
        bits = Get16(k + 14);
        compression = Get32(k + 16);
    } else {
        return std::nullopt;
    }
    if (compression != kBiRgb || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)) return std::nullopt;
    // A positive height means the bottom row comes first in the file, a negative one the top row.
    // h has 64 bits, so negating the smallest int32 does not overflow.
    const bool vonUnten = h > 0;
    if (!vonUnten) h = -h;
    if (w <= 0 || h <= 0 || w > 32768 || h > 32768) return std::nullopt;
    const std::size_t tabelle = CBitmapDIB::ColorTableSize(k, n - kFileHeader);
    if (kFileHeader + kopf + tabelle > n) return std::nullopt;
    const std::size_t farben = tabelle / farbeBytes;
    std::vector<std::uint32_t> eintraege(farben);
    for (std::size_t i = 0; i < farben; ++i) {
        const std::uint8_t* e = k + kopf + i * farbeBytes;
        eintraege[i] = e[0] | (e[1] << 8) | (static_cast<std::uint32_t>(e[2]) << 16);
    }
    const std::size_t zeile = ZeilenBytes(w, bits);
    // The offset is tested first, because n - pixelOffset would wrap around if it lay beyond the
    // end.
    if (pixelOffset > n || zeile * static_cast<std::size_t>(h) > n - pixelOffset) return std::nullopt;

    CPixelBitmap b;
    b.m_Breite = static_cast<int>(w);
    b.m_Hoehe = static_cast<int>(h);
    b.m_BitsProPixel = bits;
    b.m_Pixel.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < b.m_Hoehe; ++y) {
        const std::uint8_t* z = d + pixelOffset + zeile * static_cast<std::size_t>(vonUnten ? b.m_Hoehe - 1 - y : y);
        for (int x = 0; x < b.m_Breite; ++x) {
            std::uint32_t rgb = 0;
            if (bits >= 24) {
                const std::uint8_t* p = z + static_cast<std::size_t>(x) * (bits / 8);
                rgb = p[0] | (p[1] << 8) | (static_cast<std::uint32_t>(p[2]) << 16);
            } else {
                const int proByte = 8 / bits;
                // Undoes the packing of ToDib: at 1 bit, x = 10 reads byte 1, shifts it by 5 and
                // masks with 1. An index beyond the table becomes black.
                const unsigned index = (z[x / proByte] >> ((proByte - 1 - x % proByte) * bits)) & ((1u << bits) - 1);
                rgb = index < eintraege.size() ? eintraege[index] : 0;
            }
            b.m_Pixel[static_cast<std::size_t>(y) * b.m_Breite + x] = rgb;
        }
    }
    // Moved out last, because the pixel loop still looks up its colours there.
    if (palette) palette->m_Farben = std::move(eintraege);
    return b;
}

CBmpFileDialog::CBmpFileDialog(bool oeffnen, std::string standardEndung, std::string dateiname, std::string filter)
    : CFileChooser(oeffnen, std::move(standardEndung), std::move(dateiname), std::move(filter), kTemplateId)
{
    m_Titel = TranslateCompound("Datei einfuegen");
}

std::string CBmpFileDialog::OkText() const
{
    return TranslateCompound("Einfuegen");
}

// Looks in the same folder for a picture with the chosen file's base name: haus.f2d leads to
// haus.bmp. Preview and palette are cleared first, so a failed attempt leaves nothing of the
// previous choice.
bool CBmpFileDialog::OnFileNameChange(const std::string& ordner, const std::string& dateiname)
{
    m_Vorschau.reset();
    m_VorschauPalette.m_Farben.clear();
    std::string name = dateiname;
    const auto slash = name.find_last_of("\\/");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const auto punkt = name.rfind('.');
    if (punkt != std::string::npos) name.erase(punkt);
    if (name.empty()) return false;
    std::string pfad = ordner;
    if (!pfad.empty() && pfad.back() != '/' && pfad.back() != '\\') pfad += '/';
    pfad += name + ".bmp";
    try {
        const std::string bytes = platform::readFileBytes(platform::resolvePath(pfad));
        m_Vorschau = ReadBmpFile(bytes, &m_VorschauPalette);
    } catch (const platform::FileError&) {
        return false; // no picture beside the project: an empty preview
    }
    return m_Vorschau.has_value();
}

void CBmpFileDialog::VorschauGroesse(int breite, int hoehe, int& b, int& h)
{
    // One whole divisor for both sides roughly keeps the proportions: 400 x 300 gives 400 / 180 =
    // 2 and so 200 x 150. If the longer side is under 360 the size stays; under 180 d is 0 and
    // must not be divided by.
    const int d = std::max(breite, hoehe) / 180;
    b = d >= 1 ? breite / d : breite;
    h = d >= 1 ? hoehe / d : hoehe;
}
