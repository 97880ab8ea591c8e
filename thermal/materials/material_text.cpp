/*
 * Builds the readable export of the database as UTF-8 text with bare "\n" line ends, and turns
 * such a text into its file form. A material's description is put together from a transport, a
 * temperature and a power part, each chosen by its own type number. The export loop and
 * WriteMaterialDescription both work on g_DatabaseMaterials by index. ToWindowsText is a separate
 * last step: nothing here calls it, so a caller applies it once to the finished text.
 */
#include "thermal/materials/material_text.h"

#include "thermal/materials/material_access.h"
#include "thermal/materials/material_format.h"
#include "thermal/materials/material_messages.h"

#include "platform/codepage.h"

namespace {

// The m_WTK members are picked per type, and their order must match the order of the conversions
// in the text. Type 1 passes over m_WTK4, for example, so its fourth number is m_WTK5. A
// translated text has to keep that order too, because the values are filled in by position.
std::string transportText(const CMATERIAL& m)
{
    using materials::FormatDoubles;
    using materials::Localised;
    switch (m.m_Waermetransport.m_Typ) {
    case 1:
        return FormatDoubles(Localised("- FestStoff\n\t\tLeitf(0°C): %.3f WmK, dL/dT: %.3f WmK², Dichte: %.3f kg/m³, "
                                       "KapazitAet: %.3f J/kgK, Mue tr.: %.3f, Mue feucht: %.3f, Emiss: %.3f"),
                             {m.m_WTK1, m.m_WTK2, m.m_WTK3, m.m_WTK5, m.m_WTK6, m.m_WTK7, m.m_WTK8});
    case 2:
        return FormatDoubles(Localised("- Uebergangswiederstand: %.3f"), {m.m_Waermetransport.m_Wert});
    case 3:
        return Localised("- Luft(pEN 10077)");
    case 4:
        return FormatDoubles(
            Localised("- Gas(pEN 673):\n\t\tLeitf(0°C): %.3f WmK, dL/dT: %.3f WmK², Dichte: %.3f kg/m³, dD/dT %.3f "
                      "kg/m³K, KapazitAet: %.3f J/kgK, Viskos(0°C): %.3f, dV/dT: %.3f kg/msK, Winkel %.3f °"),
            {m.m_WTK1, m.m_WTK2, m.m_WTK3, m.m_WTK4, m.m_WTK5, m.m_WTK6, m.m_WTK7, m.m_WTK10});
    case 5:
        return FormatDoubles(
            Localised("User def:\n\t\t2 mm: %.3f m²K/W, 4 mm: %.3f m²K/W, 6 mm: %.3f m²K/W, 8 mm: %.3f m²K/W, 10 mm: "
                      "%.3f m²K/W, 12 mm: %.3f m²K/W, 15 mm: %.3f m²K/W, 20 mm: %.3f m²K/W, 30 mm: %.3f m²K/W"),
            {m.m_WTK1, m.m_WTK2, m.m_WTK3, m.m_WTK4, m.m_WTK5, m.m_WTK6, m.m_WTK7, m.m_WTK8, m.m_WTK9});
    default:
        return "- Undefined";
    }
}

std::string powerText(const CMATERIAL& m)
{
    using materials::FormatDoubles;
    using materials::Localised;
    switch (m.m_Waermeleistung.m_Typ) {
    case 1:
        return Localised("Waermeleistung:\n\t\t- keine");
    case 2:
        return FormatDoubles(Localised("Waermeleistung:\n\t\t- konstante WAermeleistung: %.3f Wm²mm"),
                             {m.m_Waermeleistung.m_Wert});
    case 3:
        return FormatDoubles(Localised("WAermeleistung:\n\t\t- konstante Gesamtleistung: %.3f W/m"),
                             {m.m_Waermeleistung.m_Wert});
    case 4:
        return Localised("WAermeleistung:\n\t\t- Variable Leistung");
    default:
        return "Waermeleistung:\n\t\t- Undefined";
    }
}

} // namespace

namespace materials {

std::string MaterialDescription(const CMATERIAL& m)
{
    std::string out = Localised("\tWAermetransporteigenschaften\n");
    out += "\t\t" + transportText(m) + "\n";
    // Type 1 counts as constant and any other number as variable; unlike the transport and power
    // parts there is no "Undefined" text.
    const char* temperature = m.m_Temperatur.m_Typ == 1 ? "Temperatur konstant: %.3f °C" : "Temperatur variabel: %.3f °C";
    out += "\t" + FormatDoubles(Localised(temperature), {m.m_Temperatur.m_Wert}) + "\n";
    out += "\t" + powerText(m) + "\n\n";
    return out;
}

// Scans the whole database once per group, so the output follows the order of groups, then the
// database order. A group without materials still gets its line, a group listed twice is written
// twice, and materials of an unlisted group are left out.
std::string MaterialTextExport(const std::vector<std::string>& groups)
{
    std::string out;
    for (const std::string& group : groups) {
        out += group + "\n";
        for (int i = 0; i < Count(g_DatabaseMaterials); ++i) {
            const CMATERIAL& m = *At(g_DatabaseMaterials, i);
            if (m.m_Gruppe != group)
                continue;
            out += "\t" + m.m_Name + "\n";
            WriteMaterialDescription(out, i);
        }
    }
    return out;
}

// Expects bare "\n" line ends: the loop puts a CR before each one without looking at the preceding
// character, so "a\r\n" would become "a\r\r\n". Going byte by byte is sound in UTF-8, where no
// multi-byte character contains the byte of "\n".
std::string ToWindowsText(const std::string& utf8)
{
    std::string crlf;
    // An estimate of one line end per 16 bytes, so 1600 bytes reserve 1700; a text with shorter
    // lines just makes the string grow.
    crlf.reserve(utf8.size() + utf8.size() / 16);
    for (char c : utf8) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    return platform::utf8ToCp1252(crlf);
}

} // namespace materials

void WriteMaterialDescription(std::string& out, int i)
{
    // An index for which At gives null leaves out unchanged.
    if (const CMATERIAL* m = materials::At(g_DatabaseMaterials, i))
        out += materials::MaterialDescription(*m);
}
