/*
 * Formats and parses doubles by C rules through the platform helpers. FormatDoubles cuts a format
 * into single conversions and passes each with the next value to FormatNumber. Text it does not
 * accept as a conversion is copied through.
 */
#include "thermal/materials/material_format.h"

#include "platform/numbers.h"

#include <cctype>
#include <algorithm>
#include <cstring>

namespace materials {

std::string FormatNumber(std::string_view format, double value)
{
    // A string_view need not end in a null, which c_str() guarantees.
    const std::string fmt(format);
    return platform::formatC(fmt.c_str(), value);
}

std::string FormatExp(double value, int decimals) { return platform::formatC("%.*e", decimals, value); }

std::string FormatDoubles(std::string_view format, std::initializer_list<double> values)
{
    std::string out;
    auto next = values.begin();
    std::size_t i = 0;
    while (i < format.size()) {
        if (format[i] != '%') {
            out += format[i++];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        // flags, width, precision and an optional 'l', then the conversion
        std::size_t j = i + 1;
        // strchr also finds the terminating null, so a null character in the format has to be
        // excluded first.
        while (j < format.size() && format[j] != '\0' && std::strchr("-+ #0", format[j]))
            ++j;
        std::size_t digits = 0;
        while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])))
            ++j, ++digits;
        if (j < format.size() && format[j] == '.') {
            ++j;
            std::size_t precision = 0;
            while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])))
                ++j, ++precision;
            // The longer digit run counts: "%12.3f" gives 2 and passes, "%.100f" gives 3 and stays
            // text.
            digits = std::max(digits, precision);
        }
        if (j < format.size() && format[j] == 'l')
            ++j;
        // widths and precisions of more than two digits are no conversion of ours
        if (digits <= 2 && j < format.size() && format[j] != '\0' && std::strchr("feEgG", format[j]) &&
            next != values.end()) {
            // For "%8.3lf" at i = 0, j stops at 5 on the 'f', so six characters are passed on.
            out += FormatNumber(format.substr(i, j + 1 - i), *next++);
            i = j + 1;
        } else {
            // Only the '%' is copied here and no value is used up; the rest follows as plain text,
            // so "%d" appears unchanged.
            out += format[i++];
        }
    }
    return out;
}

double ParseLeadingDouble(std::string_view text) { return platform::strtodC(text); }

} // namespace materials
