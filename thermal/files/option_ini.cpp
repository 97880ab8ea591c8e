/*
 * Carries the option table from GetOptionKeys to and from one profile file in the program folder.
 * Both CKelDoc methods walk the same table and switch on the kind of an entry, which tells whether
 * the value lies behind the entry's holder pointer or in a member of the document. The helpers
 * turn a value into text and back. Reading replaces an option only when the file supplies a value,
 * so what was set before the call acts as the default.
 */
#include "thermal/files/option_ini.h"

#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Options.h"

#include "platform/numbers.h"
#include "platform/profile.h"

#include <cstring>

namespace tarnix::files {

std::string OptionIniPath() { return GetProgrammPfad() + g_strOptionIni; }

// The key is compared exactly, and a null key simply gets the decimals of the table.
int OptionIniDecimals(const char* key, int tableDecimals)
{
    // Two decimals would store the default 0.0003 as 0.00.
    if (key && std::strcmp(key, "epsilon_g") == 0) return 7;
    return tableDecimals;
}

namespace {

constexpr std::uint32_t kTextBuffer = 300;

// Text made only of blanks comes back empty, which readDouble and readFont take as "no value". For
// "  0.5\r\n" the first kept index is 2 and the last is 4, so three characters remain.
std::string strip(const std::string& s)
{
    auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

void writeInt(const char* section, const char* key, long long value, const std::string& file)
{
    platform::writePrivateProfileString(section, key, std::to_string(value), file);
}

void writeDouble(const char* section, const char* key, double value, int decimals, const std::string& file)
{
    platform::writePrivateProfileString(section, key, DoubleToString(OptionIniDecimals(key, decimals), value), file);
}

// -99 (or a missing key) leaves the option as it is.
bool readInt(const char* section, const char* key, const std::string& file, std::int32_t& out)
{
    // The -99 lands in out as well, so callers read into a scratch variable and copy it only after
    // true.
    out = platform::getPrivateProfileInt(section, key, -99, file);
    return out != -99;
}

bool readDouble(const char* section, const char* key, const std::string& file, double& out)
{
    // The value is fetched as text because an empty string can then tell a missing key from a
    // stored 0.
    std::string text = strip(platform::readProfileString(section, key, "", file, kTextBuffer));
    if (text.empty()) return false;
    out = platform::atofC(text);
    return out != -99.0;
}

void writeFont(const char* section, const LOGFONT& f, const std::string& file)
{
    auto keys = GetLogFontKeys();
    // The order has to match GetLogFontKeys and readFont: five 32-bit measures, then eight
    // byte-sized fields. Index 13 is the face name, which is text and is written apart.
    const long long values[13] = {f.lfHeight,      f.lfWidth,        f.lfEscapement,    f.lfOrientation, f.lfWeight,
                                  f.lfItalic,      f.lfUnderline,    f.lfStrikeOut,     f.lfCharSet,     f.lfOutPrecision,
                                  f.lfClipPrecision, f.lfQuality,    f.lfPitchAndFamily};
    for (int k = 0; k < 13; ++k) writeInt(section, keys[k], values[k], file);
    platform::writePrivateProfileString(section, keys[13], f.lfFaceName, file);
}

void readFont(const char* section, LOGFONT& f, const std::string& file)
{
    auto keys = GetLogFontKeys();
    // Two pointer tables are needed because the fields differ in width. Entry k of the second one
    // belongs to key 5 + k, so lfCharSet (k = 3) is read from key 8.
    std::int32_t* ints[5] = {&f.lfHeight, &f.lfWidth, &f.lfEscapement, &f.lfOrientation, &f.lfWeight};
    std::uint8_t* bytes[8] = {&f.lfItalic, &f.lfUnderline, &f.lfStrikeOut, &f.lfCharSet,
                              &f.lfOutPrecision, &f.lfClipPrecision, &f.lfQuality, &f.lfPitchAndFamily};
    std::int32_t v;
    for (int k = 0; k < 5; ++k)
        if (readInt(section, keys[k], file, v)) *ints[k] = v;
    for (int k = 0; k < 8; ++k)
        if (readInt(section, keys[5 + k], file, v)) *bytes[k] = static_cast<std::uint8_t>(v);
    std::string face = strip(platform::readProfileString(section, keys[13], "", file, kTextBuffer));
    // Without a stored name the font keeps its present face, just as a missing number keeps its
    // field.
    if (!face.empty()) SetFaceName(f, face.c_str());
}

} // namespace

} // namespace tarnix::files

using namespace tarnix::files;

int CKelDoc::WriteOptionIni()
{
    const std::string file = OptionIniPath();
    for (const OptionKey& o : GetOptionKeys()) {
        switch (o.kind) {
        // The holder is an untyped pointer, so the kind must name the real type of the variable; a
        // wrong kind in the table would compile and still read or write the wrong number of bytes.
        case OptionKind::Int: writeInt(o.section, o.key, *static_cast<int*>(o.holder), file); break;
        case OptionKind::Int16: writeInt(o.section, o.key, *static_cast<int16_t*>(o.holder), file); break;
        case OptionKind::Colour:
            // Colours pass through a signed 32-bit number in both directions: 0xFFFFFFFF is stored
            // as -1, and the cast in ReadOptionIni restores the same bits.
            writeInt(o.section, o.key, static_cast<int32_t>(*static_cast<COLORREF*>(o.holder)), file);
            break;
        case OptionKind::Double: writeDouble(o.section, o.key, *static_cast<double*>(o.holder), o.decimals, file); break;
        // The Doc kinds ignore the holder, since these values belong to this document and have no
        // fixed address for the table.
        case OptionKind::DocRaster: writeInt(o.section, o.key, m_Raster, file); break;
        case OptionKind::DocPrintFaktor: writeDouble(o.section, o.key, m_PrintFaktor, o.decimals, file); break;
        case OptionKind::DocFontDrucken: writeFont(o.section, *m_pLogFontDrucken, file); break;
        case OptionKind::DocFontBeschriftung: writeFont(o.section, *m_pLogFontBeschriftung, file); break;
        }
    }
    return 1;
}

int CKelDoc::ReadOptionIni()
{
    const std::string file = OptionIniPath();
    // Has to stay in scope until the loop is done, as it covers the lookups made while it lives.
    const platform::ProfileReadBatch batch; // some 200 lookups: one read of the file
    for (const OptionKey& o : GetOptionKeys()) {
        std::int32_t i;
        double d;
        switch (o.kind) {
        case OptionKind::Int:
            if (readInt(o.section, o.key, file, i)) *static_cast<int*>(o.holder) = i;
            break;
        case OptionKind::Int16:
            if (readInt(o.section, o.key, file, i)) *static_cast<int16_t*>(o.holder) = static_cast<int16_t>(i);
            break;
        case OptionKind::Colour:
            if (readInt(o.section, o.key, file, i)) *static_cast<COLORREF*>(o.holder) = static_cast<COLORREF>(i);
            break;
        case OptionKind::Double:
            if (readDouble(o.section, o.key, file, d)) *static_cast<double*>(o.holder) = d;
            break;
        case OptionKind::DocRaster:
            if (readInt(o.section, o.key, file, i)) m_Raster = i;
            break;
        case OptionKind::DocPrintFaktor:
            if (readDouble(o.section, o.key, file, d)) m_PrintFaktor = d;
            break;
        case OptionKind::DocFontDrucken: readFont(o.section, *m_pLogFontDrucken, file); break;
        case OptionKind::DocFontBeschriftung: readFont(o.section, *m_pLogFontBeschriftung, file); break;
        }
    }
    return 1;
}
