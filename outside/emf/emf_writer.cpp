// The BMP check, the three records of the metafile and the file write.
#include "outside/emf/emf_writer.h"

#include "platform/winpath.h"

#include <climits>

namespace emf {
namespace {

constexpr std::uint32_t kEmrHeader = 1;
constexpr std::uint32_t kEmrEof = 14;
constexpr std::uint32_t kEmrStretchDiBits = 81;
constexpr std::uint32_t kSignature = 0x464D4520; // " EMF"
constexpr std::uint32_t kSrcCopy = 0x00CC0020;
// The reference device: 1024 x 768 pixels at 96 per inch.
constexpr std::int32_t kDevicePixelsX = 1024, kDevicePixelsY = 768;
// Follows from the pixel counts: 1024 * 25.4 / 96 = 270.9 and 768 * 25.4 / 96 = 203.2, rounded.
// Change both pairs together, or the header contradicts its own 96 per inch.
constexpr std::int32_t kDeviceMmX = 271, kDeviceMmY = 203;

// Little-endian read without a bounds check. parseBmp first makes sure of 54 bytes, and its last
// fixed field ends at byte 49. The casts through unsigned char keep bytes from 0x80 up from
// sign-extending into the higher ones.
std::uint32_t u32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t u16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
// Takes 64-bit values so that callers can compute without casts; a negative number goes out as
// two's complement.
void puti(std::string& out, std::int64_t v) { put32(out, static_cast<std::uint32_t>(static_cast<std::int32_t>(v))); }
void put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}
// Appends 0 to 3 zero bytes: a size of 42 becomes 44, a size of 44 stays.
void pad4(std::string& s) {
    while (s.size() % 4) s.push_back('\0');
}

bool fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

} // namespace

// Checks run in file order, and each one makes the reads or sums after it valid. Sizes are held in
// 64 bits because sums of 32-bit fields from the file could wrap and slip past a comparison.
std::optional<Dib> parseBmp(std::string_view b, std::string* error) {
    const auto no = [&](const char* why) {
        fail(error, why);
        return std::optional<Dib>();
    };
    if (b.size() < 14 + 40 || b[0] != 'B' || b[1] != 'M') return no("keine BMP-Datei");
    const std::uint64_t dataOffset = u32(b, 10);
    const std::uint64_t headerSize = u32(b, 14);
    // A longer info header is accepted and copied whole; the fields read below lie in its first 40
    // bytes.
    if (headerSize < 40 || 14 + headerSize > b.size()) return no("BMP-Kopf zu kurz");
    const std::int32_t width = static_cast<std::int32_t>(u32(b, 18));
    const std::int32_t height = static_cast<std::int32_t>(u32(b, 22));
    const std::uint16_t bitCount = u16(b, 28);
    const std::uint32_t compression = u32(b, 30);
    std::uint64_t colours = u32(b, 46);
    // The limits also bound the arithmetic: 100000 pixels of 32 bits in 100000 rows give 4 * 10^10
    // bytes, far inside 64 bits.
    if (width <= 0 || height == 0 || height == INT32_MIN || width > 100000 || height > 100000 || height < -100000)
        return no("unzulässige Bildgröße");
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return no("unzulässige Farbtiefe");
    const bool bitFields = compression == 3 && (bitCount == 16 || bitCount == 32);
    if (compression != 0 && !bitFields) return no("komprimierte Bitmaps werden nicht übernommen");
    if (bitCount <= 8) {
        // A count of 0 means the full palette, 16 entries for 4 bits and 256 for 8. A count above
        // that is cut to the full palette, a smaller one is kept.
        if (colours == 0 || colours > (1u << bitCount)) colours = 1u << bitCount;
    } else {
        colours = 0;
    }
    // Bit-field masks follow a 40-byte header; longer headers hold them inside.
    const std::uint64_t masks = (bitFields && headerSize == 40) ? 12 : 0;
    // For 8 bits with a full palette this is 40 + 0 + 256 * 4 = 1064, so the rows may start at
    // byte 1078 at the earliest.
    const std::uint64_t infoSize = headerSize + masks + colours * 4;
    if (14 + infoSize > b.size() || dataOffset < 14 + infoSize) return no("Farbtabelle außerhalb der Datei");
    const std::uint64_t rows = static_cast<std::uint64_t>(height < 0 ? -static_cast<std::int64_t>(height) : height);
    // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // words, 16 bytes.
    const std::uint64_t stride = ((static_cast<std::uint64_t>(width) * bitCount + 31) / 32) * 4;
    const std::uint64_t bitsSize = stride * rows;
    // The offset is compared first because the unsigned subtraction would wrap if it lay past the
    // end. Bytes after the last row are accepted and not copied.
    if (dataOffset > b.size() || bitsSize > b.size() - dataOffset) return no("Bilddaten außerhalb der Datei");
    Dib dib;
    // Starts at 14: the BMP file header is dropped, as a DIB begins with its info header.
    dib.info.assign(b.substr(14, static_cast<std::size_t>(infoSize)));
    dib.bits.assign(b.substr(static_cast<std::size_t>(dataOffset), static_cast<std::size_t>(bitsSize)));
    dib.width = width;
    dib.height = height;
    return dib;
}

// Builds the picture and end records first, since the header in front states the total size. It
// checks nothing itself and relies on the sizes parseBmp let through.
std::string metafileFromDib(const Dib& dib) {
    const std::int64_t w = dib.width;
    const std::int64_t h = dib.height < 0 ? -static_cast<std::int64_t>(dib.height) : dib.height;

    std::string body;
    // EMR_STRETCHDIBITS: 80 fixed bytes, then the info and the rows, each on a 4-byte boundary.
    std::string info = dib.info;
    // Only the copies are padded. The record gives the offsets from the padded sizes but the
    // lengths from dib itself, so a reader gets the exact byte counts.
    pad4(info);
    std::string bits = dib.bits;
    pad4(bits);
    const std::uint32_t offInfo = 80;
    const std::uint32_t offBits = offInfo + static_cast<std::uint32_t>(info.size());
    const std::uint32_t size = offBits + static_cast<std::uint32_t>(bits.size());
    put32(body, kEmrStretchDiBits);
    put32(body, size);
    puti(body, 0), puti(body, 0), puti(body, w - 1), puti(body, h - 1); // bounds, inclusive
    puti(body, 0), puti(body, 0);                                     // destination
    puti(body, 0), puti(body, 0), puti(body, w), puti(body, h);       // source rectangle
    put32(body, offInfo);
    put32(body, static_cast<std::uint32_t>(dib.info.size()));
    put32(body, offBits);
    put32(body, static_cast<std::uint32_t>(dib.bits.size()));
    put32(body, 0); // DIB_RGB_COLORS
    put32(body, kSrcCopy);
    // Same size as the source rectangle, so the picture is not scaled.
    puti(body, w), puti(body, h); // destination size
    body += info;
    body += bits;
    // EMR_EOF without palette.
    put32(body, kEmrEof);
    // The end record is 20 bytes long and repeats that size in its last word.
    put32(body, 20);
    put32(body, 0);
    put32(body, 16);
    put32(body, 20);

    constexpr std::uint32_t headerSize = 108;
    std::string out;
    put32(out, kEmrHeader);
    put32(out, headerSize);
    puti(out, 0), puti(out, 0), puti(out, w - 1), puti(out, h - 1);                   // bounds
    // 96 pixels give 2540, one inch; 7 pixels give 17780 / 96 = 185, the fraction cut off.
    puti(out, 0), puti(out, 0), puti(out, w * 2540 / 96), puti(out, h * 2540 / 96); // frame, 1/100 mm
    put32(out, kSignature);
    put32(out, 0x00010000);
    put32(out, headerSize + static_cast<std::uint32_t>(body.size()));
    // The header counts itself: header, picture, end.
    put32(out, 3); // records
    put16(out, 1); // handles: only the reserved index 0
    put16(out, 0);
    put32(out, 0), put32(out, 0); // no description
    put32(out, 0);                // palette entries
    puti(out, kDevicePixelsX), puti(out, kDevicePixelsY);
    puti(out, kDeviceMmX), puti(out, kDeviceMmY);
    put32(out, 0), put32(out, 0), put32(out, 0); // no pixel format, no OpenGL
    puti(out, kDeviceMmX * 1000), puti(out, kDeviceMmY * 1000);
    return out + body;
}

bool bmpFileToMetafile(const std::string& bmpPath, const std::string& targetPath, std::string* error) {
    std::string bytes;
    try {
        bytes = platform::readFileBytes(bmpPath);
    } catch (const platform::FileError&) {
        return fail(error, "Bilddatei fehlt");
    }
    std::string why;
    // The local string receives the reason, so error may be null here.
    const std::optional<Dib> dib = parseBmp(bytes, &why);
    if (!dib) {
        if (error) *error = why;
        return false;
    }
    try {
        // The metafile is complete in memory before the write call begins, so a bitmap that was
        // refused or a failure while building does not touch the target.
        platform::writeFileReplacing(targetPath, metafileFromDib(*dib));
    } catch (const platform::FileError& e) {
        if (error) *error = e.what();
        return false;
    }
    return true;
}

} // namespace emf
