// Number texts of the tender export, always in the C form (decimal point), never from the process
// locale. The one place where the export turns numbers into text and back. Texts that people read
// (the text tender, the dimensions line of a long text) take the user's decimal separator through
// ForReaders; what programs read back keeps the point.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lvexport {

// "%.<decimals>f"
std::string FormatFixed(double value, int decimals);
// "%<width>.<decimals>f": right-aligned in width
std::string FormatFixedWidth(double value, int width, int decimals);
// Fixed form with the given decimals of the value rounded to precision significant figures; a value
// with more figures before the point than that comes out as 1.234568E10.
std::string FormatFixedPrecision(double value, int precision, int decimals);
// Shortest general form with 15 significant figures: 1200, 0.5, 1.5E20.
std::string FormatGeneral(double value);
// The decimal separator of the user's locale when it is one ASCII character, which every code page
// of the export's texts holds in the same byte (and keeps the columns of the text tender); the
// point otherwise.
std::string ReadersDecimalSeparator();
// A number text of the forms above with its decimal point as `separator`.
std::string ForReaders(std::string cForm, const std::string& separator);
// A whole text as a number (blanks around allowed); false when it is none.
bool ParseFloat(std::string_view text, double& value);
// value x 1000 rounded to the nearest whole number, halves away from zero (the commercial rule);
// false when not finite or outside 64 bits. Every form of the export takes its quantities from
// here, so that the GAEB 90 and GAEB 2000 files and the text tender show one quantity.
bool ThousandthsOf(double value, int64_t& out);
// Thousandths as a number with three decimals in the C form: 2063 gives "2.063", -5 "-0.005".
std::string FormatThousandths(int64_t thousandths);

} // namespace lvexport
