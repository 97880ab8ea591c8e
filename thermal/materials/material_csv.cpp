/*
 * Converts the material database to semicolon-separated text in code page 1252 and back. Export
 * walks g_DatabaseMaterials and writes one row per material, with type codes as words and decimal
 * commas. Import first parses the whole text into rows without touching the database, then appends
 * the rows whose names it does not yet hold. The two file functions at the end add reading or
 * writing and a message box around these steps. Writer and parser share the type tables and depend
 * on the same column order, so a change to one needs the matching change in the other.
 */
#include "thermal/materials/material_csv.h"

#include "thermal/materials/material_access.h"
#include "thermal/materials/material_files.h"
#include "thermal/materials/material_format.h"
#include "thermal/materials/material_messages.h"

#include "platform/codepage.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// One code and the word that stands for it in the file. The same table serves both directions, so
// changing a word also changes what the import recognises.
struct TypeText {
    short code;
    const char* text;
};

constexpr TypeText kTransport[] = {
    {1, "Feststoff"}, {2, "Uebergangswiderstand"}, {3, "Hohl 10077"}, {4, "Hohl 673"}, {5, "Userdef."}};
constexpr TypeText kPower[] = {{1, "keine"},
                               {2, "konstante Volumenleistung"},
                               {3, "konstante Gesamtleistung"},
                               {4, "variable Leistung"}};
constexpr TypeText kTemperature[] = {{1, "konstant"}, {2, "variable"}};

// A code outside the table gives "Undefined", which no table lists, so reading it back yields the
// fallback of codeOf.
template <std::size_t N>
std::string textOf(const TypeText (&table)[N], short code)
{
    for (const TypeText& t : table)
        if (t.code == code)
            return t.text;
    return "Undefined";
}

// The match is exact, including case and blanks; anything else gives the caller's fallback.
template <std::size_t N>
short codeOf(const TypeText (&table)[N], std::string_view text, short unknown)
{
    for (const TypeText& t : table)
        if (text == t.text)
            return t.code;
    return unknown;
}

// Unlike ==, this tells 0.0 from -0.0, so a lost sign counts as a difference.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::string withComma(std::string s)
{
    for (char& c : s)
        if (c == '.')
            c = ',';
    return s;
}

// Leading integer as the C conversion reads it; out-of-range values wrap to 32 bits.
int csvInt(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n' || s[i] == '\v' || s[i] == '\f'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    // Unsigned arithmetic makes overflow wrap in a defined way: "4294967297" gives 1. Reading
    // stops at the first non-digit, so "128,5" gives 128, and a field without leading digits gives
    // 0.
    std::uint32_t v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        v = v * 10u + static_cast<std::uint32_t>(s[i] - '0');
    if (negative)
        v = 0u - v;
    return static_cast<std::int32_t>(v);
}

double csvDouble(std::string_view s)
{
    std::string t(s);
    for (char& c : t)
        if (c == ',')
            c = '.';
    return materials::ParseLeadingDouble(t);
}

} // namespace

std::string TransportTypeText(short code) { return textOf(kTransport, code); }
// Unknown words are treated differently by column: heat transport falls back to 1, "Feststoff",
// while power and temperature get -1.
short TransportTypeFromText(std::string_view text) { return codeOf(kTransport, text, 1); }
std::string PowerTypeText(short code) { return textOf(kPower, code); }
short PowerTypeFromText(std::string_view text) { return codeOf(kPower, text, -1); }
std::string TemperatureModeText(short code) { return textOf(kTemperature, code); }
short TemperatureModeFromText(std::string_view text) { return codeOf(kTemperature, text, -1); }

// Looks for the shortest text, from 6 decimals up, that reads back as the same number. One third
// needs 15 decimals, while 0.5 is done at 6.
std::string FormatCsvNumber(double value)
{
    // exact like every other value: the runtime prints negative zero without its sign
    if (value == 0 && std::signbit(value))
        return "-0,000000e+000";
    std::string s = materials::FormatExp(value, 6);
    // Only positive zero gets here with this text, since negative zero has already returned. It
    // has its own short form, which csvDouble reads as zero again.
    if (s == "0.000000e+000")
        return "0,00E+00";
    if (!std::isfinite(value) || sameBits(materials::ParseLeadingDouble(s), value))
        return withComma(s);
    // a value read from the database file only has float precision: reading back the same float is enough
    const float f = static_cast<float>(value);
    // True when the double holds exactly a float's value. The float 0.1 widened to double is
    // 0.10000000149..., yet "1,000000e-001" is accepted because it converts back to the same
    // float.
    const bool isFloat = static_cast<double>(f) == value;
    // Sixteen decimals are 17 significant digits, enough to identify any finite double, so the
    // search need not go further.
    for (int decimals = 6; decimals <= 16; ++decimals) {
        s = materials::FormatExp(value, decimals);
        const double back = materials::ParseLeadingDouble(s);
        if (sameBits(back, value) || (isFloat && static_cast<float>(back) == f))
            return withComma(s);
    }
    return withComma(s);
}

namespace materials {

const char* const kCsvHeader =
    "Gruppe;MaterialName;MaterialBemerkung;Wärmetransport;Wärmetechnischer Kennwert;TemperaturTyp;"
    "TemperaturWert;WärmeleistungsTyp;WärmeLeistung;WTK1;WTK2;WTK3;WTK4;WTK5;WTK6;WTK7;WTK8;WTK9;WTK10;"
    "Schraffur;MaterialFarbe Rotanteil;MaterialFarbe Grünanteil;MaterialFarbe Blauanteil";

// Each row has 23 fields: nine for texts, types and values, ten WTK values, the hatch and three
// colour parts. Their order must match kCsvHeader and the field indices in ParseMaterialsCsv.
std::string MaterialsCsvBytes()
{
    std::string out = platform::utf8ToCp1252(kCsvHeader);
    out += '\n';
    for (int i = 0; i < Count(g_DatabaseMaterials); ++i) {
        const CMATERIAL& m = *At(g_DatabaseMaterials, i);
        std::string line = m.m_Gruppe + ";" + m.m_Name + ";" + m.m_Bemerkung + ";" +
                           TransportTypeText(m.m_Waermetransport.m_Typ) + ";" +
                           FormatCsvNumber(m.m_Waermetransport.m_Wert) + ";" +
                           TemperatureModeText(m.m_Temperatur.m_Typ) + ";" + FormatCsvNumber(m.m_Temperatur.m_Wert) +
                           ";" + PowerTypeText(m.m_Waermeleistung.m_Typ) + ";" +
                           FormatCsvNumber(m.m_Waermeleistung.m_Wert);
        for (int k = 1; k <= 10; ++k)
            line += ";" + FormatCsvNumber(Wtk(m, k));
        // Red sits in the low byte, then green, then blue: 0x112233 is written as 51;34;17.
        const auto colour = static_cast<std::uint32_t>(m.m_Farbe);
        line += ";" + std::to_string(m.m_Schraffur) + ";" + std::to_string(colour & 0xFF) + ";" +
                std::to_string((colour >> 8) & 0xFF) + ";" + std::to_string((colour >> 16) & 0xFF);
        out += platform::utf8ToCp1252(line);
        out += '\n';
    }
    return out;
}

CsvParseResult ParseMaterialsCsv(std::string_view bytes)
{
    CsvParseResult result;
    std::size_t pos = 0;
    // The header is optional and recognised by its first six bytes; without it the first line is
    // read as data. A header with no line feed after it leaves no rows.
    if (bytes.substr(0, 6) == "Gruppe") {
        const std::size_t lf = bytes.find('\n');
        pos = lf == std::string_view::npos ? bytes.size() : lf + 1;
    }
    while (pos < bytes.size()) {
        // A last line without a line feed still counts: it ends at the end of the text, and pos
        // then passes the size and stops the loop.
        std::size_t lf = bytes.find('\n', pos);
        if (lf == std::string_view::npos)
            lf = bytes.size();
        std::string_view line = bytes.substr(pos, lf - pos);
        pos = lf + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;

        std::array<std::string_view, 23> f{};
        std::size_t start = 0;
        std::size_t n = 0;
        // A complete row needs 22 separators. The loop fills f[0] to f[21], and the blue part
        // after the last separator is collected in last, so f[22] stays empty.
        for (; n < 22; ++n) {
            const std::size_t semi = line.find(';', start);
            if (semi == std::string_view::npos)
                break;
            f[n] = line.substr(start, semi - start);
            start = semi + 1;
        }
        // A row with too few separators is counted and dropped whole, while blank lines were
        // skipped above without being counted.
        if (n < 22) {
            ++result.incompleteRows;
            continue;
        }
        // the last field runs to the line end; separators after it are ignored
        std::string last;
        for (char c : line.substr(start))
            if (c != ';')
                last.push_back(c);

        // The type words are converted to UTF-8 before the table lookup, undoing the conversion
        // made on export.
        MATWERT transport{csvDouble(f[4]), TransportTypeFromText(platform::cp1252ToUtf8(f[3]))};
        MATWERT temperature{csvDouble(f[6]), TemperatureModeFromText(platform::cp1252ToUtf8(f[5]))};
        MATWERT power{csvDouble(f[8]), PowerTypeFromText(platform::cp1252ToUtf8(f[7]))};
        std::array<double, 10> wtk{};
        for (std::size_t k = 0; k < 10; ++k)
            wtk[k] = csvDouble(f[9 + k]);
        const int hatch = csvInt(f[19]);
        // Each part keeps only its low byte, so 256 becomes 0 and -1 becomes 255. The fields
        // 255;128;0 combine to 0x0080FF.
        const std::uint32_t colour = (static_cast<std::uint32_t>(csvInt(f[20])) & 0xFF) |
                                     ((static_cast<std::uint32_t>(csvInt(f[21])) & 0xFF) << 8) |
                                     ((static_cast<std::uint32_t>(csvInt(last)) & 0xFF) << 16);
        // Name and group swap places here: the file has the group first, MakeMaterial takes the
        // name first.
        result.rows.push_back(MakeMaterial(platform::cp1252ToUtf8(f[1]), platform::cp1252ToUtf8(f[0]),
                                           platform::cp1252ToUtf8(f[2]), transport, temperature, power,
                                           static_cast<int>(colour), 0, wtk, 1, hatch));
    }
    return result;
}

CsvImportResult ImportMaterialsCsvBytes(std::string_view bytes)
{
    CsvParseResult parsed = ParseMaterialsCsv(bytes);
    CsvImportResult result;
    result.incompleteRows = parsed.incompleteRows;
    for (CMATERIAL& m : parsed.rows) {
        // Existing materials are never overwritten. The check runs against the growing database,
        // so when a name occurs twice in the file the first row wins. Skipped rows appear in
        // neither count.
        if (ContainsName(g_DatabaseMaterials, m.m_Name))
            continue;
        AppendMaterial(g_DatabaseMaterials, m);
        ++result.added;
    }
    return result;
}

std::string CsvExportMessage(int count)
{
    return std::to_string(count) + (count == 1 ? " Material exportiert" : " Materialien exportiert");
}

// The second line appears only if rows were incomplete. Just the count 1 takes the singular, so 0
// gives "0 Materialien importiert".
std::string CsvImportMessage(const CsvImportResult& result)
{
    std::string text =
        std::to_string(result.added) + (result.added == 1 ? " Material importiert" : " Materialien importiert");
    if (result.incompleteRows > 0)
        text += "\n" + std::to_string(result.incompleteRows) +
                (result.incompleteRows == 1 ? " unvollständige Zeile nicht importiert"
                                            : " unvollständige Zeilen nicht importiert");
    return text;
}

bool ExportMaterialsCsvFile(const std::string& path)
{
    // A failed write is reported with the path and returns false, so the count message appears
    // only once the file is written.
    if (!WriteFileReplacing(path, MaterialsCsvBytes())) {
        ShowMessage(Localised("Die Datei kann nicht geschrieben werden:") + "\n" + path, "Excel Import",
                    MessageIcon::Stop);
        return false;
    }
    ShowMessage(CsvExportMessage(g_DatabaseMaterials.GetSize()), "Excel Import");
    return true;
}

// False means the file could not be read, and the database is then unchanged. A readable file
// returns true even if it added no material.
bool ImportMaterialsCsvFile(const std::string& path)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        ShowMessage(Localised("Die Datei kann nicht gelesen werden:") + "\n" + path, "Excel Import", MessageIcon::Stop);
        return false;
    }
    ShowMessage(CsvImportMessage(ImportMaterialsCsvBytes(bytes)), "Excel Import");
    return true;
}

} // namespace materials
