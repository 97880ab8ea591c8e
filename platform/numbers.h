// Numbers as the files hold them: formatting and parsing that never depend on the user's locale.
//
// formatC is the printf of the Windows C runtime the files were written with, for the subset the
// programs use: %d %i %u %o %x %X %c %s %f %e %E %g %G %%, flags - + space # 0, width and
// precision (also *), length modifiers h hh l ll L z j t I64 I32. Where that runtime differs from
// glibc, the runtime's behaviour holds:
// - F and N are size prefixes there, not conversions: "%F" prints nothing, "%Ff" is "%f";
// - negative zero prints without its sign (0.000000, 0, 0.000000e+000); a negative value that
//   rounds to zero keeps it (-0.00);
// - exponents have at least three digits: 1.600000e-001, 1e+006;
// - a double yields at most 17 significant digits (correctly rounded, zeros beyond); that digit
//   string is rounded half away from zero to the precision asked for (%.4f of 6.06975 is 6.0698,
//   %.0f of 2.5 is 3, %.20f of 0.1 is 0.10000000000000001000);
// - %g picks fixed or exponent form after rounding (999999.9 gives 1e+006);
// - infinity and NaN are 1.#INF, 1.#QNAN, 1.#SNAN and, for the negative quiet NaN of 0/0, 1.#IND
//   (with '-' for a set sign bit, except for 1.#IND), and the precision treats them as digits
//   (%f gives 1.#INF00, %.2f gives 1.#J).
// %s takes UTF-8 and counts width and precision in characters; %c of a byte above 0x7F takes it
// as Windows-1252. A null %s prints "(null)".
//
// The parse helpers read the C locale's form ('.' as decimal point); the `acceptComma` variants
// also take ',' as the decimal point, for what users type into dialogs. No function here calls
// setlocale or reads the process locale.
//
// userDecimalSeparator is the one number form taken from the user: the decimal separator of the
// locale the environment names (LC_ALL, LC_NUMERIC, LANG), for numbers that people read. It is
// read from the environment, not from the process, whose LC_NUMERIC the programs keep at "C".
#pragma once

#include <cstdarg>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::string formatC(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string vformatC(const char* fmt, va_list args);

// atof of the C runtime: leading blanks, optional sign, digits with an optional point and an
// optional exponent; reading stops at the first character that does not fit; 0 when nothing
// fits. Overflow gives +-HUGE_VAL, underflow 0. `used` gets the characters read (0 for none).
double strtodC(std::string_view text, std::size_t* used = nullptr, bool acceptComma = false);
inline double atofC(std::string_view text) { return strtodC(text); }

// atoi/atol of the C runtime: blanks, optional sign, decimal digits; stops at the first
// non-digit; 0 when there is none. Wraps modulo 2^32 like the 32-bit runtime's long.
std::int32_t atoiC(std::string_view text);

// Strict forms: the whole text (surrounding blanks allowed) must be one number; nothing else. A
// number beyond the range of a double (1e309) is none; one that underflows reads as 0.
std::optional<double> parseDouble(std::string_view text, bool acceptComma = false);
std::optional<std::int64_t> parseInteger(std::string_view text);

// The decimal separator of the user's locale; "." when that locale is not installed.
std::string userDecimalSeparator();

// Bytes as upper-case hex digits, two per byte, and back (either case; nullopt for an odd
// length or a character that is no hex digit). appendHexUpper puts the digits at the end of `out`.
std::string toHexUpper(const void* data, std::size_t size);
void appendHexUpper(std::string& out, const void* data, std::size_t size);
std::optional<std::string> fromHex(std::string_view hex);

} // namespace platform
