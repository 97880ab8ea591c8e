/*
 * Replaces one piece of text by another and applies this to every label of a project. For each
 * label the text is searched for the name and temperature it was last built with, and these are
 * exchanged for the present values of the cell at its anchor. The rest of the label's text stays
 * as the user wrote it.
 */
#include "thermal/model/InfoTexte.h"

#include "thermal/model/CellMatrices.h"
#include "thermal/model/Material.h"
#include "thermal/model/Text.h"

#include "platform/numbers.h"

#include <algorithm>

namespace {

std::string cutToNonBlank(const std::string& s)
{
    // Drops trailing padding: "20.50  " has five non-blank characters, so its first five, "20.50",
    // remain. The count gives this result only when all blanks stand at the end.
    const auto n = static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return c != ' '; }));
    return s.substr(0, n);
}

} // namespace

std::string ErsetzeText(const std::string& text, const std::string& alt, const std::string& neu, bool trim)
{
    const std::string a = trim ? cutToNonBlank(alt) : alt;
    const std::string b = trim ? cutToNonBlank(neu) : neu;
    const auto at = text.find(a);
    if (at == std::string::npos) return text;
    return text.substr(0, at) + b + text.substr(at + a.size());
}

void UpdateTextInhalte(CTextArray& texte)
{
    for (int i = 0; i < texte.GetSize(); ++i) {
        const CTEXT& t = *texte.GetAt(i);
        // A label whose anchor lies outside the cell storage (a damaged file) keeps its text.
        if (t.m_Spalte < 0 || t.m_Zeile < 0 || t.m_Spalte >= kCellStride || t.m_Zeile >= kCellStride) continue;
        const int nummer = g_CellMaterial[t.m_Zeile][t.m_Spalte];
        const double temperatur = g_CellTemperature[t.m_Zeile][t.m_Spalte];
        const int index = g_ProjectMaterials.FindMaterialNummer(nummer);
        // a cell whose number is missing from the table keeps the name the label shows
        const std::string name = index >= 0 ? g_ProjectMaterials.GetMaterialName(index) : t.m_Name;

        std::string text = t.m_Text;
        if (t.m_NameAnzeigen) text = ErsetzeText(text, t.m_Name, name, false);
        // Both numbers are padded to seven places by the format, so they are trimmed before the
        // search; otherwise a label without the padding would not match.
        if (t.m_TemperaturAnzeigen)
            text = ErsetzeText(text, platform::formatC("%-7.2f", t.m_Temperatur), platform::formatC("%-7.2f", temperatur),
                               true);
        const LOGFONT font = t.m_LogFont;
        texte.ReplaceText(i, t.m_Spalte, t.m_Zeile, t.m_PosX, t.m_PosY, t.m_Transparent, t.m_Verbindungslinie, text,
                          t.m_Farbe, &font, t.m_TemperaturAnzeigen, t.m_NameAnzeigen, temperatur, name);
    }
}
