/*
 * Formats and parses the numbers of the export. The formatting functions build on
 * platform::formatC and then reshape the text where needed, above all the exponent. Putting in the
 * reader's separator is a separate last step, so that all other text keeps the point. Quantities
 * pass through whole thousandths, rounded once and then printed with integer arithmetic.
 */
#include "tenderexport/numfmt.h"

#include "platform/numbers.h"

#include <cmath>

namespace lvexport {

std::string FormatFixed(double value, int decimals) { return platform::formatC("%.*f", decimals, value); }

std::string FormatFixedWidth(double value, int width, int decimals) {
    return platform::formatC("%*.*f", width, decimals, value);
}

std::string FormatFixedPrecision(double value, int precision, int decimals) {
    if (!std::isfinite(value)) return FormatFixed(value, decimals);
    const double a = std::fabs(value);
    // Figures before the point: 1234.5 gives floor(3.09) + 1 = 4. Values below 1, zero included,
    // count as one, which also avoids log10(0).
    const int intDigits = a < 1 ? 1 : static_cast<int>(std::floor(std::log10(a))) + 1;
    if (intDigits > precision) {
        std::string s = platform::formatC("%.*e", precision - 1, value);
        const auto e = s.find('e');
        std::string exp = s.substr(e + 1);
        // Only a plus sign can stand here: with a precision of at least 1 the value is 10 or more.
        if (exp[0] == '+') exp.erase(0, 1);
        while (exp.size() > 1 && exp[0] == '0') exp.erase(0, 1);
        return s.substr(0, e) + "E" + exp;
    }
    // rounded to the significant figures first, then shown with the decimals asked for
    const int keep = std::min(decimals, std::max(0, precision - intDigits));
    const double scale = std::pow(10.0, keep);
    return FormatFixed(std::nearbyint(value * scale) / scale, decimals);
}

std::string FormatGeneral(double value) {
    if (!std::isfinite(value)) return FormatFixed(value, 0);
    // 1e-7 comes as "1e-07" and leaves as "1E-7".
    std::string s = platform::formatC("%.15g", value);
    const auto e = s.find('e');
    if (e == std::string::npos) return s;
    // exponent as 1.5E20 / 1E-7
    std::string mant = s.substr(0, e), exp = s.substr(e + 1);
    const bool neg = !exp.empty() && exp[0] == '-';
    if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) exp.erase(0, 1);
    while (exp.size() > 1 && exp[0] == '0') exp.erase(0, 1);
    return mant + "E" + (neg ? "-" : "") + exp;
}

std::string ReadersDecimalSeparator() {
    const std::string user = platform::userDecimalSeparator();
    return user.size() == 1 && static_cast<unsigned char>(user[0]) < 0x80 ? user : std::string(".");
}

std::string ForReaders(std::string cForm, const std::string& separator) {
    // A text without a point, such as "1E20", passes unchanged.
    if (const auto point = cForm.find('.'); point != std::string::npos) cForm.replace(point, 1, separator);
    return cForm;
}

bool ParseFloat(std::string_view text, double& value) {
    const auto v = platform::parseDouble(text);
    if (!v) return false;
    // On failure value keeps what the caller had in it.
    value = *v;
    return true;
}

bool ThousandthsOf(double value, int64_t& out) {
    const double v = std::round(value * 1000.0);
    // The bounds lie just inside the 64-bit range (about 9.22e18), so the cast below is defined.
    if (!std::isfinite(v) || v < -9.2e18 || v > 9.2e18) return false;
    out = static_cast<int64_t>(v);
    return true;
}

} // namespace lvexport

namespace lvexport {

std::string FormatThousandths(int64_t thousandths) {
    // Negated as unsigned, because the smallest int64_t has no positive counterpart. The sign is
    // printed on its own: for -5 the whole part is 0 and would lose it.
    const uint64_t a = thousandths < 0 ? 0 - static_cast<uint64_t>(thousandths) : static_cast<uint64_t>(thousandths);
    return platform::formatC("%s%llu.%03llu", thousandths < 0 ? "-" : "", static_cast<unsigned long long>(a / 1000),
                             static_cast<unsigned long long>(a % 1000));
}

} // namespace lvexport
