#include "tenderexport/numfmt.h"

#include <charconv>
#include <cmath>

namespace lvexport {

std::string FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    return std::string(buf, r.ptr);
}

std::string FormatFixedWidth(double value, int width, int decimals) {
    std::string s = FormatFixed(value, decimals);
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
    return s;
}

std::string FormatFixedPrecision(double value, int precision, int decimals) {
    if (!std::isfinite(value)) return FormatFixed(value, decimals);
    const double a = std::fabs(value);
    const int intDigits = a < 1 ? 1 : static_cast<int>(std::floor(std::log10(a))) + 1;
    if (intDigits > precision) {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision - 1);
        std::string s(buf, r.ptr);
        const auto e = s.find('e');
        std::string exp = s.substr(e + 1);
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
    if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    std::string s(buf, r.ptr);
    const auto e = s.find('e');
    if (e == std::string::npos) return s;
    // exponent as 1.5E20 / 1E-7
    std::string mant = s.substr(0, e), exp = s.substr(e + 1);
    const bool neg = !exp.empty() && exp[0] == '-';
    if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) exp.erase(0, 1);
    while (exp.size() > 1 && exp[0] == '0') exp.erase(0, 1);
    return mant + "E" + (neg ? "-" : "") + exp;
}

bool ParseFloat(std::string_view text, double& value) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    double v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
    value = v;
    return true;
}

bool ThousandthsOf(double value, int64_t& out) {
    const double v = std::nearbyint(value * 1000.0);
    if (!std::isfinite(v) || v < -9.2e18 || v > 9.2e18) return false;
    out = static_cast<int64_t>(v);
    return true;
}

} // namespace lvexport
