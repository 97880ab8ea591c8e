/*
 * Converts text between encodings one code point at a time. decodeUtf8 and appendUtf8 are the two
 * ends of nearly every path: a conversion decodes a character, maps it and appends it in the
 * target form. The loops over UTF-8 have no step of their own and rely on decodeUtf8 to advance
 * pos by at least one byte each time, also on invalid input. Nothing here throws on bad text; a
 * replacement character takes its place.
 */
#include "platform/codepage.h"

namespace platform {
namespace {

// 0x80..0x9F of Windows-1252; the five unassigned bytes map to the C1 control of the same value.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Gives the byte for a code point, or -1 if there is none. ASCII and 0xA0..0xFF have the same
// value in both; the rest is looked up in kHigh, where the position gives the byte: U+20AC stands
// at 0, so it becomes 0x80.
int cp1252Byte(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp) return 0x80 + i;
    return -1;
}

} // namespace

// pos must be less than s.size(), as the first byte is read unchecked. For E2 82 AC the lead byte
// gives 2, the next makes it 0x82 and the last 0x20AC.
char32_t decodeUtf8(std::string_view s, std::size_t& pos) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int len = 0;
    char32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
    } else {
        ++pos;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the text is invalid; testing this first keeps the loop
    // below within s.
    if (pos + len > s.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) {
            // Skips only the lead byte, so a good character after a broken sequence is kept: C3 41
            // gives U+FFFD and then 'A'.
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Smallest code point that needs a sequence of each length, indexed by len. It rejects
    // overlong forms: C0 80 decodes to 0, which is below 0x80.
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return 0xFFFD;
    }
    pos += len;
    return cp;
}

// Does not check cp: a surrogate would be encoded as three bytes, so callers replace those first.
// U+00E4 becomes C3 A4.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char c : bytes) {
        // char may be signed; without the cast 0xE4 would be negative and miss the range test.
        const auto b = static_cast<unsigned char>(c);
        appendUtf8(out, (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : b);
    }
    return out;
}

std::string utf8ToCp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const int b = cp1252Byte(decodeUtf8(text, pos));
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

// Invalid UTF-8 makes this false too, because it decodes to U+FFFD, which the code page lacks.
// Empty text fits.
bool fitsCp1252(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        if (cp1252Byte(decodeUtf8(text, pos)) < 0) return false;
    }
    return true;
}

std::string utf16ToUtf8(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t cp = units[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600. The extra ++i skips the second half.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        appendUtf8(out, cp);
    }
    return out;
}

std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t cp = decodeUtf8(text, pos);
        // Undoes the pairing in utf16ToUtf8: 0x1F600 - 0x10000 = 0xF600 splits into 0x3D and
        // 0x200, thus D83D DE00.
        if (cp >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            // decodeUtf8 never returns a surrogate, so a unit written here cannot be taken for
            // half of a pair.
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string utf16leBytesToUtf8(std::string_view bytes) {
    std::u16string units(bytes.size() / 2, u'\0');
    // Puts each unit together from its two bytes, so the result does not depend on the host's byte
    // order.
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                         (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    return utf16ToUtf8(units);
}

std::string utf8ToUtf16leBytes(std::string_view text) {
    const std::u16string units = utf8ToUtf16(text);
    std::string out;
    out.reserve(units.size() * 2);
    for (char16_t u : units) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    }
    return out;
}

std::string foldCaseUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t c = decodeUtf8(text, pos);
        // In these ranges the lower-case letter lies 32 higher: U+00C4 becomes U+00E4. U+00D7 is
        // the multiplication sign, and U+00DF is outside the range because adding 32 would turn it
        // into a different letter.
        if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c += 32;
        appendUtf8(out, c);
    }
    return out;
}

// Combining marks count as characters of their own, since code points are counted and not what is
// seen on screen.
std::size_t utf8Width(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < text.size(); ++n) decodeUtf8(text, pos);
    return n;
}

std::string padColumn(std::string_view text, std::size_t width, ColumnAlign align) {
    const std::size_t n = utf8Width(text);
    // Besides keeping wide text whole, this stops width - n from wrapping around. "für" has 4
    // bytes but 3 characters, so a width of 5 adds two blanks.
    if (n >= width) return std::string(text);
    const std::string blanks(width - n, ' ');
    return align == ColumnAlign::Left ? std::string(text) + blanks : blanks + std::string(text);
}

} // namespace platform
