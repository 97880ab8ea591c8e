/*
 * Checks that number formatting and parsing give the text and values of the Windows C runtime,
 * whatever locale the process has. Tables of format, value and expected text drive the float
 * cases, and a similar table holds the text, value and used length for strtodC. The lenient
 * readers stop at the first character that does not fit, while parseDouble and parseInteger refuse
 * the whole text. Only userDecimalSeparator follows the user's environment.
 */
#include "platform/numbers.h"
#include "platform/testing/user_locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

using namespace platform;

namespace {
const double kInf = std::numeric_limits<double>::infinity();
double indefinite() { // the NaN that 0/0 gives on x86: sign set, quiet bit only
    // volatile makes the division happen at run time; a folded constant could have another sign,
    // and "-1.#IND" depends on it.
    volatile double z = 0;
    return z / z;
}
// formatC without the compiler's format check, for the modifiers gcc does not know
std::string unchecked(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    // Kept in a variable because va_end has to run before the return.
    std::string s = vformatC(fmt, args);
    va_end(args);
    return s;
}
} // namespace

TEST(Numbers, FloatCasesOfTheWindowsRuntime) {
    struct Case {
        const char* fmt;
        double v;
        const char* expect;
    } cases[] = {
        {"%e", 0.16, "1.600000e-001"},
        {"%E", 12345.678, "1.234568E+004"},
        {"%g", 1e6, "1e+006"},
        {"%g", 999999.9, "1e+006"},
        {"%g", 999999.4, "999999"},
        {"%g", 0.0001, "0.0001"},
        {"%g", 0.00001234, "1.234e-005"},
        {"%G", 1.5e-10, "1.5E-010"},
        {"%g", 0.0, "0"},
        {"%g", 100000, "100000"},
        {"%.3g", 2.5e100, "2.5e+100"},
        {"%#g", 1.0, "1.00000"},
        {"%.4f", 6.06975, "6.0698"},
        {"%.0f", 0.5, "1"},
        {"%.0f", 2.5, "3"},
        {"%.0f", 1.5, "2"},
        {"%.0f", 0.4, "0"},
        {"%.0f", 9.5, "10"},
        {"%.2f", 0.005, "0.01"},
        {"%.2f", 0.0049, "0.00"},
        {"%.2f", -0.0049, "-0.00"},
        {"%.1f", 0.96, "1.0"},
        {"%.20f", 0.1, "0.10000000000000001000"},
        {"%f", 1e20, "100000000000000000000.000000"},
        {"%f", 123456789012345678901234.0, "123456789012345690000000.000000"},
        {"%.3f", 1e-5, "0.000"},
        {"%f", -0.0, "0.000000"}, // negative zero loses its sign in that runtime
        {"%g", -0.0, "0"},
        {"%e", -0.0, "0.000000e+000"},
        {"%+.1f", -0.0, "+0.0"},
        {"%f", 3.14159, "3.141590"},
        {"%10.3f", 3.14159, "     3.142"},
        {"%-10.2f|", 3.14159, "3.14      |"},
        {"%010.2f", -3.14159, "-000003.14"},
        {"%+.1f", 2.0, "+2.0"},
        {"% .1f", 2.0, " 2.0"},
        {"%#.0f", 2.0, "2."},
        {"%.0e", 15000.0, "2e+004"},
        {"%.2e", 9.999, "1.00e+001"},
        {"%e", 0.0, "0.000000e+000"},
        {"%f", kInf, "1.#INF00"},
        {"%f", -kInf, "-1.#INF00"},
        {"%.2f", kInf, "1.#J"},
        {"%.0f", kInf, "1"},
        {"%g", kInf, "1.#INF"},
        {"%e", kInf, "1.#INF00e+000"},
        {"%f", std::numeric_limits<double>::quiet_NaN(), "1.#QNAN0"},
        {"%g", indefinite(), "-1.#IND"},
        {"%10.3g", kInf, "      1.#J"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatC(c.fmt, c.v), c.expect) << c.fmt << " of " << c.v;
}

TEST(Numbers, IntegerStringAndCharCases) {
    EXPECT_EQ(formatC("%d|%5d|%-5d|%05d|%+d|% d", 42, 42, 42, -42, 42, 42), "42|   42|42   |-0042|+42| 42");
    EXPECT_EQ(formatC("%i %u %x %X %#x %o %#o", -7, 4294967295u, 255u, 255u, 255u, 8u, 8u),
              "-7 4294967295 ff FF 0xff 10 010");
    // The precision of an integer is its least number of digits; zero with precision zero prints
    // nothing.
    EXPECT_EQ(formatC("%.3d|%.0d|%5.3d", 7, 0, -7), "007|| -007");
    // %hd keeps the low 16 bits: 70000 - 65536 = 4464.
    EXPECT_EQ(formatC("%ld %lld %hd", -5L, 1LL << 40, 70000), "-5 1099511627776 4464");
    EXPECT_EQ(unchecked("%I64d|%I32d", -(1LL << 40), 3), "-1099511627776|3"); // the runtime's own modifiers
    // Width and precision count characters, not UTF-8 bytes: "äb" has three bytes but gets four
    // blanks to fill six places.
    EXPECT_EQ(formatC("%s|%6s|%-6s|%.2s", "ab", "äb", "ab", "äöü"), "ab|    äb|ab    |äö");
    // volatile hides the null from the compiler, which could otherwise warn about it or act on it.
    const char* volatile none = nullptr;
    EXPECT_EQ(formatC("%s", none), "(null)");
    // %c takes a byte of the Windows code page, so 0xE4 comes out as the two UTF-8 bytes of ä.
    EXPECT_EQ(formatC("%c%c%3c", 'A', 0xE4, 'z'), "Aä  z");
    // Each '*' takes its number from the arguments ahead of the value. 1.005 is stored as
    // 1.0049999999999999 to 17 digits, hence 1.00 and not 1.01.
    EXPECT_EQ(formatC("%*d|%-*d|%.*f", 4, 1, 3, 2, 2, 1.005), "   1|2  |1.00");
    EXPECT_EQ(formatC("100%%"), "100%");
    // F is a size prefix there, not a conversion
    EXPECT_EQ(unchecked("[%F"), "[");
    // The f after the prefix is the conversion, and 2.25 rounds up to 2.3.
    EXPECT_EQ(unchecked("%Ff|%.1Ff", 1.5, 2.25), "1.500000|2.3");
}

TEST(Numbers, FormattingIgnoresTheProcessLocale) {
    // whatever another library did to the locale, files must get '.'
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // A copy, since the next setlocale call may overwrite the string it returned.
    const std::string saved = old ? old : "C";
    // With neither name installed the checks are left out and the test passes.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE")) {
        EXPECT_EQ(formatC("%.2f %g", 1.5, 0.25), "1.50 0.25");
        EXPECT_DOUBLE_EQ(atofC("1.5"), 1.5);
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(Numbers, AtofAndStrtod) {
    struct Case {
        const char* text;
        double v;
        // Characters taken, leading blanks included, and 0 if there is no number. An exponent
        // without digits is not taken: "1e+" uses 1.
        std::size_t used;
    } cases[] = {
        {"1.5", 1.5, 3},       {"  -2.25xyz", -2.25, 7}, {"+.5", 0.5, 3},      {"5.", 5.0, 2},
        {"1e3", 1000, 3},      {"1e", 1, 1},             {"1e+", 1, 1},        {"2.5E-2;", 0.025, 6},
        {"abc", 0, 0},         {".", 0, 0},              {"-", 0, 0},          {"", 0, 0},
        {"1,5", 1, 1},         {"007", 7, 3},            {"1e400", HUGE_VAL, 5}, {"1e-400", 0, 6},
        {"-1e999", -HUGE_VAL, 6},
    };
    for (const auto& c : cases) {
        // No row expects 99, so a count that was never set shows up.
        std::size_t used = 99;
        EXPECT_EQ(strtodC(c.text, &used), c.v) << c.text;
        EXPECT_EQ(used, c.used) << c.text;
    }
    // With the last argument true a comma serves as the decimal sign too.
    EXPECT_EQ(strtodC("1,5", nullptr, true), 1.5);
    EXPECT_EQ(atoiC("  -12abc"), -12);
    EXPECT_EQ(atoiC("x1"), 0);
    // 4294967297 is 2^32 + 1 and wraps to 1.
    EXPECT_EQ(atoiC("4294967297"), 1);
}

// Blanks around the number are allowed, but anything else left over makes the result nullopt
// instead of a partial value.
TEST(Numbers, StrictParsing) {
    EXPECT_EQ(parseDouble(" 1.25 "), 1.25);
    EXPECT_EQ(parseDouble("1,25"), std::nullopt);
    EXPECT_EQ(parseDouble("1,25", true), 1.25);
    EXPECT_EQ(parseDouble("1.25", true), 1.25);
    EXPECT_EQ(parseDouble("1.2.3"), std::nullopt);
    EXPECT_EQ(parseDouble(""), std::nullopt);
    EXPECT_EQ(parseDouble("1e"), std::nullopt);
    // beyond a double's range there is no number to keep; below it, 0
    for (const std::string& huge :
         {std::string("1e309"), std::string("-1e999"), "1" + std::string(400, '0'), std::string("1,5e400")})
        EXPECT_EQ(parseDouble(huge, true), std::nullopt) << huge;
    EXPECT_EQ(parseDouble("1e-400"), 0.0);
    EXPECT_EQ(parseInteger(" -17 "), -17);
    EXPECT_EQ(parseInteger("+17"), 17);
    EXPECT_EQ(parseInteger("+-17"), std::nullopt);
    EXPECT_EQ(parseInteger("17a"), std::nullopt);
    EXPECT_EQ(parseInteger(""), std::nullopt);
}

// 17 significant digits tell any two doubles apart, so the comparison can be exact.
TEST(Numbers, FormatThenParseRoundTrips) {
    for (double v : {0.1, 1.0 / 3.0, 6.02214076e23, -1e-300, 123456.789}) {
        EXPECT_EQ(atofC(formatC("%.17g", v)), v);
    }
}

TEST(Numbers, TheUserDecimalSeparatorIsTheEnvironmentsNotTheProcesss) {
    // Taken before the environment changes, to show at the end that asking for the user's
    // separator left the process locale alone.
    const std::string process = std::setlocale(LC_NUMERIC, nullptr);
    {
        const platform::testing::GermanUser german;
        if (!german.available()) GTEST_SKIP() << "no localedef or locale sources";
        EXPECT_EQ(userDecimalSeparator(), ",");
        EXPECT_EQ(formatC("%.1f", 1.5), "1.5"); // the files' form stays
        ::setenv("LC_ALL", "C", 1);
        EXPECT_EQ(userDecimalSeparator(), ".");
        ::setenv("LC_ALL", "xx_XX.nicht-da", 1);
        EXPECT_EQ(userDecimalSeparator(), "."); // a locale that is not installed
    }
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), process);
}
