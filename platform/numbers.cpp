/*
 * Formats and parses numbers by hand, so that apart from userDecimalSeparator the results do not
 * change with the locale. vformatC walks the format once, gathers each conversion's flags, width
 * and precision in a Conversion, reads the matching argument and appends the text through pad. A
 * double passes three stages: toDecimal makes a digit string and a power of ten, roundTo cuts that
 * string, and renderFixed or renderExponent lays it out. On the parsing side strtodC reads as far
 * as it can, and parseDouble adds the strict checks on top. The functions share no mutable state;
 * everything travels in arguments and results.
 */
#include "platform/numbers.h"

#include "platform/codepage.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include <langinfo.h>
#include <locale.h>

namespace platform {
namespace {

struct Conversion {
    bool left = false, plus = false, space = false, alt = false, zero = false;
    int width = 0;
    // -1 means that no precision was given, which differs from 0: floats then use 6 digits,
    // integers keep the zero flag and strings are not cut.
    int precision = -1;
    char conv = 0;
};

// A decimal digit string d0.d1d2... times 10^exp. Empty digits mean zero. For infinity and NaN
// the "digits" are the runtime's text ("1#INF"), which it rounds like digits.
struct Decimal {
    std::string digits;
    int exp = 0;
    bool negative = false;
    bool special = false;
};

// Splits v into sign, digits and exponent: 123.456 becomes "12345600..." with exp 2, the point
// standing after the first digit. Zero comes back with no digits, which the later stages test for.
Decimal toDecimal(double v) {
    Decimal d;
    d.negative = std::signbit(v);
    if (std::isinf(v)) {
        d.digits = "1#INF";
        d.special = true;
        return d;
    }
    if (std::isnan(v)) {
        const auto bits = std::bit_cast<std::uint64_t>(v);
        // The low 52 bits of the double are the mantissa, and its top bit marks a quiet NaN. Only
        // the negative NaN with that bit alone set gets the IND text.
        const std::uint64_t mantissa = bits & 0x000FFFFFFFFFFFFFull;
        const bool quiet = mantissa & 0x0008000000000000ull;
        d.special = true;
        if (d.negative && mantissa == 0x0008000000000000ull) {
            d.digits = "1#IND";
            d.negative = true;
        } else {
            d.digits = quiet ? "1#QNAN" : "1#SNAN";
        }
        return d;
    }
    if (v == 0) { // that runtime prints negative zero without its sign
        d.negative = false;
        return d;
    }
    char buf[64];
    // One digit before the point and 16 after it make the 17 digits kept. fabs keeps a '-' out of
    // the text, so s[0] is a digit and s[1] the point.
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 16);
    const std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t e = s.find('e');
    d.digits += s[0];
    d.digits += s.substr(2, e - 2);
    int exp = 0;
    // from_chars takes a '-' but refuses a '+', so a plus sign after the 'e' is stepped over:
    // "e+02" is read from the '0', "e-02" from the '-'.
    std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exp);
    d.exp = exp;
    return d;
}

// Keeps n leading digits, rounding half away from zero on the digit string.
Decimal roundTo(Decimal d, int n) {
    if (d.digits.empty()) return d;
    // A negative count means that even the first digit lies more than one place below the last one
    // printed, so the value becomes zero: 0.001 with %.1f gives n = -3 + 1 + 1 = -1.
    if (n < 0) {
        d.digits.clear();
        d.exp = 0;
        return d;
    }
    if (static_cast<std::size_t>(n) >= d.digits.size()) {
        d.digits.append(static_cast<std::size_t>(n) - d.digits.size(), '0');
        return d;
    }
    // Only the first dropped digit decides. In the infinity and NaN texts a letter compares above
    // '5' and so rounds up, while '#' compares below it.
    const bool up = d.digits[static_cast<std::size_t>(n)] >= '5';
    d.digits.resize(static_cast<std::size_t>(n));
    if (up) {
        int i = n - 1;
        for (; i >= 0; --i) {
            if (d.digits[static_cast<std::size_t>(i)] == '9') {
                d.digits[static_cast<std::size_t>(i)] = '0';
            } else {
                ++d.digits[static_cast<std::size_t>(i)];
                break;
            }
        }
        // All kept digits were 9 and are now 0. 9.99 cut to two digits goes from "99" to "00" to
        // "10" while exp rises from 0 to 1, giving 10. The length stays n because the last zero is
        // dropped.
        if (i < 0) { // carried past the first digit
            d.digits.insert(d.digits.begin(), '1');
            d.digits.pop_back();
            ++d.exp;
            // With n == 0 nothing was kept, so the insert and pop_back above leave an empty
            // string, which would read as zero. 0.06 with %.1f must become the single digit 1 with
            // exp -1, that is 0.1.
            if (n == 0) d.digits.assign(1, '1');
        }
    }
    if (!d.special && d.digits.find_first_not_of('0') == std::string::npos) d.digits.clear();
    return d;
}

// Positions outside the string read as '0' on both sides. renderFixed relies on this for the zeros
// after the point: 0.05 has exp -2, so its first fraction place asks for index -1 and its second
// for index 0.
char digitAt(const Decimal& d, long i) {
    return i >= 0 && static_cast<std::size_t>(i) < d.digits.size() ? d.digits[static_cast<std::size_t>(i)] : '0';
}

// Fixed form of an already rounded value with `frac` fraction digits.
std::string renderFixed(const Decimal& d, int frac, bool alt) {
    std::string out;
    if (d.digits.empty() || d.exp < 0) {
        out.push_back('0');
    } else {
        for (long i = 0; i <= d.exp; ++i) out += digitAt(d, i);
    }
    if (frac > 0 || alt) out += '.';
    const bool zero = d.digits.empty();
    for (int i = 1; i <= frac; ++i) out += zero ? '0' : digitAt(d, d.exp + i);
    return out;
}

// d must already be rounded to frac + 1 digits, since this only lays them out. A zero has no
// digits and is given exponent 0, whatever d.exp holds.
std::string renderExponent(const Decimal& d, int frac, bool alt, char e) {
    std::string out;
    out += d.digits.empty() ? '0' : d.digits[0];
    if (frac > 0 || alt) out += '.';
    for (int i = 1; i <= frac; ++i) out += d.digits.empty() ? '0' : digitAt(d, i);
    out += e;
    int exp = d.digits.empty() ? 0 : d.exp;
    out += exp < 0 ? '-' : '+';
    exp = std::abs(exp);
    const std::string digits = std::to_string(exp);
    if (digits.size() < 3) out.append(3 - digits.size(), '0');
    out += digits;
    return out;
}

// The exponent is set aside first, so that its own zeros survive: "1.50000e+010" becomes
// "1.5e+010". Text without a point is left alone, which keeps 100000 whole. The loop stops at the
// point at the latest.
void stripFractionZeros(std::string& s) {
    const std::size_t point = s.find('.');
    if (point == std::string::npos) return;
    const std::size_t expPos = s.find_first_of("eE", point);
    std::string tail = expPos == std::string::npos ? std::string() : s.substr(expPos);
    std::string head = s.substr(0, expPos);
    while (head.back() == '0') head.pop_back();
    if (head.back() == '.') head.pop_back();
    s = head + tail;
}

// Returns the sign and the digits as one string; vformatC takes them apart again with splitSign.
// The sign comes from the unrounded value.
std::string formatFloat(double v, const Conversion& sp) {
    const Decimal d = toDecimal(v);
    const int p = sp.precision < 0 ? 6 : sp.precision;
    std::string body;
    switch (sp.conv) {
    case 'f':
    case 'F': {
        // The digits to keep are those before the point (exp + 1) plus the precision. 123.456 with
        // %.1f keeps 2 + 1 + 1 = 4 digits, "1234" rounds up to "1235", and the result is 123.5.
        const Decimal r = roundTo(d, d.exp + 1 + p);
        body = renderFixed(r, p, sp.alt);
        break;
    }
    case 'e':
    case 'E':
        body = renderExponent(roundTo(d, p + 1), p, sp.alt, sp.conv);
        break;
    default: { // g, G
        // For %g the precision counts significant digits, and 0 is taken as 1. In fixed form P - 1
        // - x places follow the point: 0.0001 has x = -4, so nine places give 0.000100000 before
        // the zeros are stripped.
        const int P = p == 0 ? 1 : p;
        const Decimal r = roundTo(d, P);
        const int x = r.digits.empty() ? 0 : r.exp;
        if (x < -4 || x >= P) {
            body = renderExponent(r, P - 1, sp.alt, sp.conv == 'G' ? 'E' : 'e');
        } else {
            body = renderFixed(r, P - 1 - x, sp.alt);
        }
        if (!sp.alt) stripFractionZeros(body);
        break;
    }
    }
    std::string sign = d.negative ? "-" : sp.plus ? "+" : sp.space ? " " : "";
    return sign + body;
}

// Counts by letting decodeUtf8 move pos past one character at a time, so a two-byte letter takes
// one column in pad.
std::size_t charCount(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < s.size(); ++n) decodeUtf8(s, pos);
    return n;
}

// Appends one field to out. Zeros go between sign and body, so %05d of -5 gives -0005, and '-'
// overrides the zero flag. Callers pass zeroAllowed as false where zeros must not fill the field.
// Text longer than the width is never cut.
void pad(std::string& out, const std::string& sign, const std::string& body, const Conversion& sp, bool zeroAllowed) {
    const std::size_t len = charCount(sign) + charCount(body);
    const std::size_t width = sp.width > 0 ? static_cast<std::size_t>(sp.width) : 0;
    const std::size_t fill = width > len ? width - len : 0;
    if (sp.left) {
        out += sign;
        out += body;
        out.append(fill, ' ');
    } else if (sp.zero && zeroAllowed) {
        out += sign;
        out.append(fill, '0');
        out += body;
    } else {
        out.append(fill, ' ');
        out += sign;
        out += body;
    }
}

// Removes the leading sign from s and returns it, so that pad can put zeros after it.
std::string splitSign(std::string& s) {
    if (!s.empty() && (s[0] == '-' || s[0] == '+' || s[0] == ' ')) {
        std::string sign(1, s[0]);
        s.erase(0, 1);
        return sign;
    }
    return {};
}

enum class Length { None, Char, Short, Long, LongLong, SizeT, IntMax, PtrDiff, LongDouble };

// The loop body runs before the test, so 0 gives "0" and not an empty string. Digits come out
// lowest first and are therefore inserted at the front.
std::string unsignedDigits(std::uint64_t v, int base, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string s;
    do {
        s.insert(s.begin(), digits[v % static_cast<unsigned>(base)]);
        v /= static_cast<unsigned>(base);
    } while (v);
    return s;
}

// A fixed set of six characters instead of isspace, whose answer follows the process locale.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

} // namespace

std::string formatC(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string s = vformatC(fmt, args);
    va_end(args);
    return s;
}

std::string vformatC(const char* fmt, va_list argsIn) {
    va_list args;
    // Arguments are read from a copy, so the caller's list is not advanced and the caller still
    // ends it with its own va_end.
    va_copy(args, argsIn);
    std::string out;
    for (const char* f = fmt; *f;) {
        if (*f != '%') {
            out += *f++;
            continue;
        }
        ++f;
        if (*f == '%') {
            out += *f++;
            continue;
        }
        Conversion sp;
        // Flags may come in any order and repeat. A '0' here is a flag and not part of the width:
        // in "%05d" the loop takes the 0 and stops at the 5.
        for (;; ++f) {
            if (*f == '-') sp.left = true;
            else if (*f == '+') sp.plus = true;
            else if (*f == ' ') sp.space = true;
            else if (*f == '#') sp.alt = true;
            else if (*f == '0') sp.zero = true;
            else break;
        }
        if (*f == '*') {
            sp.width = va_arg(args, int);
            // A negative width from an argument means left-aligned in its absolute value: -8 acts
            // like "%-8d".
            if (sp.width < 0) {
                sp.left = true;
                sp.width = -sp.width;
            }
            ++f;
        } else {
            while (*f >= '0' && *f <= '9') sp.width = sp.width * 10 + (*f++ - '0');
        }
        if (*f == '.') {
            ++f;
            // A point with no digits after it means precision 0, not the default.
            sp.precision = 0;
            if (*f == '*') {
                sp.precision = va_arg(args, int);
                if (sp.precision < 0) sp.precision = -1;
                ++f;
            } else {
                while (*f >= '0' && *f <= '9') sp.precision = sp.precision * 10 + (*f++ - '0');
            }
        }
        Length len = Length::None;
        // The two-letter forms are tested before their one-letter beginnings; otherwise "hh" would
        // be taken as 'h' and leave the second 'h' as the conversion. An 'I' without 64 or 32 is
        // no size and reaches the unknown conversion below.
        if (f[0] == 'h' && f[1] == 'h') len = Length::Char, f += 2;
        else if (f[0] == 'h') len = Length::Short, ++f;
        else if (f[0] == 'l' && f[1] == 'l') len = Length::LongLong, f += 2;
        else if (f[0] == 'l') len = Length::Long, ++f;
        else if (f[0] == 'L') len = Length::LongDouble, ++f;
        else if (f[0] == 'z') len = Length::SizeT, ++f;
        else if (f[0] == 'j') len = Length::IntMax, ++f;
        else if (f[0] == 't') len = Length::PtrDiff, ++f;
        else if (f[0] == 'I' && f[1] == '6' && f[2] == '4') len = Length::LongLong, f += 3;
        else if (f[0] == 'I' && f[1] == '3' && f[2] == '2') len = Length::None, f += 3;
        else if (f[0] == 'F' || f[0] == 'N') ++f; // far and near pointer sizes: no conversions there
        sp.conv = *f;
        // The format ended inside a conversion: what was written before it stays and the
        // unfinished part is dropped, so "abc%5" gives "abc".
        if (!sp.conv) break;
        ++f;
        switch (sp.conv) {
        case 'd':
        case 'i': {
            std::int64_t v;
            switch (len) {
            // Variadic calls pass char and short as int, so they are read as int and then
            // narrowed: %hhd of 300 prints 44. Each other size must be read as its exact type, or
            // the arguments after it would be misread.
            case Length::Char: v = static_cast<signed char>(va_arg(args, int)); break;
            case Length::Short: v = static_cast<short>(va_arg(args, int)); break;
            case Length::Long: v = va_arg(args, long); break;
            case Length::LongLong: v = va_arg(args, long long); break;
            case Length::SizeT: v = static_cast<std::int64_t>(va_arg(args, std::size_t)); break;
            case Length::IntMax: v = va_arg(args, std::intmax_t); break;
            case Length::PtrDiff: v = va_arg(args, std::ptrdiff_t); break;
            default: v = va_arg(args, int); break;
            }
            // Negating in unsigned arithmetic also covers the lowest int64, whose magnitude
            // 9223372036854775808 does not fit a signed value.
            const std::uint64_t mag = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
            // Precision is the least number of digits, so an explicit 0 prints nothing for the
            // value 0; only sign and padding remain.
            std::string body = sp.precision == 0 && mag == 0 ? std::string() : unsignedDigits(mag, 10, false);
            if (sp.precision > 0 && body.size() < static_cast<std::size_t>(sp.precision))
                body.insert(0, static_cast<std::size_t>(sp.precision) - body.size(), '0');
            const std::string sign = v < 0 ? "-" : sp.plus ? "+" : sp.space ? " " : "";
            // A given precision switches zero filling off: %08.3d of 5 is five spaces and then
            // 005.
            pad(out, sign, body, sp, sp.precision < 0);
            break;
        }
        case 'u':
        case 'o':
        case 'x':
        case 'X': {
            std::uint64_t v;
            switch (len) {
            case Length::Char: v = static_cast<unsigned char>(va_arg(args, unsigned)); break;
            case Length::Short: v = static_cast<unsigned short>(va_arg(args, unsigned)); break;
            case Length::Long: v = va_arg(args, unsigned long); break;
            case Length::LongLong: v = va_arg(args, unsigned long long); break;
            case Length::SizeT: v = va_arg(args, std::size_t); break;
            case Length::IntMax: v = va_arg(args, std::uintmax_t); break;
            case Length::PtrDiff: v = static_cast<std::uint64_t>(va_arg(args, std::ptrdiff_t)); break;
            default: v = va_arg(args, unsigned); break;
            }
            const int base = sp.conv == 'u' ? 10 : sp.conv == 'o' ? 8 : 16;
            std::string body = sp.precision == 0 && v == 0 ? std::string() : unsignedDigits(v, base, sp.conv == 'X');
            if (sp.precision > 0 && body.size() < static_cast<std::size_t>(sp.precision))
                body.insert(0, static_cast<std::size_t>(sp.precision) - body.size(), '0');
            std::string prefix;
            // The prefix is handed to pad in the place of the sign, so that zeros follow it: %#06x
            // of 255 is 0x00ff. Zero gets no prefix.
            if (sp.alt && base == 16 && v != 0) prefix.append(sp.conv == 'X' ? "0X" : "0x", 2);
            // Octal's extra 0 counts as a digit and is added only when the body does not start
            // with one. %#.3o of 8 stays 010, and %#.0o of 0 prints 0 instead of nothing.
            if (sp.alt && base == 8 && (body.empty() || body[0] != '0')) body.insert(body.begin(), '0');
            pad(out, prefix, body, sp, sp.precision < 0);
            break;
        }
        case 'c': {
            const auto c = static_cast<unsigned char>(va_arg(args, int));
            pad(out, "", cp1252ToUtf8(std::string(1, static_cast<char>(c))), sp, false);
            break;
        }
        case 's': {
            const char* s = va_arg(args, const char*);
            std::string_view text = s ? std::string_view(s) : std::string_view("(null)");
            if (sp.precision >= 0) {
                std::size_t pos = 0;
                // Whole characters are counted, so the cut never falls inside a multi-byte one.
                // The view above has already measured the full string, so s must end in a NUL even
                // when a precision is given.
                for (int n = 0; n < sp.precision && pos < text.size(); ++n) decodeUtf8(text, pos);
                text = text.substr(0, pos);
            }
            pad(out, "", std::string(text), sp, false);
            break;
        }
        case 'f':
        case 'e':
        case 'E':
        case 'g':
        case 'G': {
            const double v = len == Length::LongDouble ? static_cast<double>(va_arg(args, long double))
                                                       : va_arg(args, double);
            std::string body = formatFloat(v, sp);
            const std::string sign = splitSign(body);
            pad(out, sign, body, sp, true);
            break;
        }
        case '%':
            out += '%';
            break;
        // Flags, width and size are dropped and no value is read for it: "%5y" prints "%y".
        default: // unknown conversion: printed as it stands
            out += '%';
            out += sp.conv;
            break;
        }
    }
    va_end(args);
    return out;
}

// Copies the accepted characters into `digits` in the form from_chars reads, with '.' for a comma
// and the sign left out, and converts at the end. Words such as "inf" or "nan" never get that far,
// because at least one digit is required.
double strtodC(std::string_view s, std::size_t* used, bool acceptComma) {
    std::size_t i = 0;
    while (i < s.size() && isBlank(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    std::string digits; // the number in from_chars form
    std::size_t intDigits = 0, fracDigits = 0;
    int leadingIntDigits = 0; // significant integer digits, for overflow/underflow
    bool seenSignificant = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        if (s[i] != '0') seenSignificant = true;
        if (seenSignificant) ++leadingIntDigits;
        digits += s[i++];
        ++intDigits;
    }
    int leadingFracZeros = 0;
    if (i < s.size() && (s[i] == '.' || (acceptComma && s[i] == ','))) {
        std::size_t j = i + 1;
        std::string frac;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') frac += s[j++];
        // A point counts only with a digit on at least one side: "5." and ".5" are numbers, while
        // a lone "." leaves i where it was.
        if (intDigits > 0 || !frac.empty()) {
            digits += '.';
            digits += frac;
            fracDigits = frac.size();
            i = j;
            if (!seenSignificant) {
                const std::size_t nz = frac.find_first_not_of('0');
                leadingFracZeros = static_cast<int>(nz == std::string::npos ? frac.size() : nz);
            }
        }
    }
    if (intDigits == 0 && fracDigits == 0) {
        if (used) *used = 0;
        return 0.0;
    }
    long exp = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        bool expNeg = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) expNeg = s[j++] == '-';
        // The 'e' is consumed only when a digit follows. "12em" reads as 12 with used = 2, and the
        // rest is left to the caller.
        if (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
                // Further digits are still consumed but no longer added, so exp ends at 999999 at
                // most and cannot overflow, while the result is out of range anyway for ordinary
                // texts.
                if (exp < 100000) exp = exp * 10 + (s[j] - '0');
                ++j;
            }
            if (expNeg) exp = -exp;
            digits += 'e';
            digits += std::to_string(exp);
            i = j;
        }
    }
    if (used) *used = i;
    double v = 0;
    const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // from_chars reports overflow and underflow with the same error and leaves v unset, so the
        // decimal position of the first significant digit tells them apart. 1e309 gives 1 + 309 >
        // 0, infinity; 1e-400 gives 1 - 400 < 0, zero; 0.001e400 gives 400 - 2 > 0, infinity.
        const long magnitude = leadingIntDigits > 0 ? leadingIntDigits + exp : exp - leadingFracZeros;
        v = magnitude > 0 ? HUGE_VAL : 0.0;
    }
    return negative ? -v : v;
}

std::int32_t atoiC(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && isBlank(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    // Unsigned arithmetic makes the wrap well defined: "4294967297" gives 1 and "3000000000" gives
    // -1294967296.
    std::uint32_t n = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) n = n * 10u + static_cast<std::uint32_t>(s[i] - '0');
    return static_cast<std::int32_t>(negative ? 0u - n : n);
}

// Only trailing blanks are cut here, since strtodC skips the leading ones itself. Comparing `used`
// with the remaining length then rejects anything left over, such as the x in "12 x".
std::optional<double> parseDouble(std::string_view text, bool acceptComma) {
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    std::size_t used = 0;
    const double v = strtodC(text, &used, acceptComma);
    // a text beyond the range (1e309, 400 digits) would come back as infinity, written as 1.#INF
    if (used == 0 || used != text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<std::int64_t> parseInteger(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    // from_chars refuses a leading '+', so it is removed, but not before a '-': otherwise "+-5"
    // would pass as -5. A value outside int64 fails through res.ec and is not clamped.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    std::int64_t v = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

std::string userDecimalSeparator() {
    // An empty name makes newlocale read the environment. The result is a separate object, so the
    // locale of the process stays as it is.
    const locale_t user = ::newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (!user) return ".";
    const char* radix = ::nl_langinfo_l(RADIXCHAR, user);
    // The text belongs to the locale object and must be copied before that is freed. It is a
    // string because a separator can take several bytes in UTF-8.
    std::string separator = radix && *radix ? radix : ".";
    ::freelocale(user);
    return separator;
}

void appendHexUpper(std::string& out, const void* data, std::size_t size) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto* b = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        // High half first, so 0x2F becomes "2F". Reading through unsigned char keeps the index
        // within 0 to 15 for bytes above 0x7F.
        out += kHex[b[i] >> 4];
        out += kHex[b[i] & 15];
    }
}

std::string toHexUpper(const void* data, std::size_t size) {
    std::string s;
    s.reserve(2 * size);
    appendHexUpper(s, data, size);
    return s;
}

std::optional<std::string> fromHex(std::string_view hex) {
    auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    // Checked before the loop, which reads hex[i + 1] without a test of its own. An empty input
    // passes and gives an empty string, not nullopt.
    if (hex.size() % 2) return std::nullopt;
    std::string out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = digit(hex[i]), lo = digit(hex[i + 1]);
        // One bad character discards the bytes decoded so far; no partial result is returned.
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
    }
    return out;
}

} // namespace platform
