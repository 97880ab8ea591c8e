// Number texts of the material files and dialogs, always in the C locale and with the digits and
// three-digit exponents of the old C runtime.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace materials {

// One printf conversion of a double ("%-10.3e", "%3.2lf", "%.3f", ...).
std::string FormatNumber(std::string_view format, double value);

// "%.<decimals>e".
std::string FormatExp(double value, int decimals);

// A format with double conversions, filled with the values in order. Only floating conversions
// take a value; "%%" is a percent sign; any other "%" sequence stays as written, and conversions
// beyond the values are left as written, so a translated text cannot make the formatting misbehave.
std::string FormatDoubles(std::string_view format, std::initializer_list<double> values);

// The leading number of a text as atof reads it (point as decimal mark); no number gives 0.
double ParseLeadingDouble(std::string_view text);

} // namespace materials
