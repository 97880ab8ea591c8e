/*
 * Finds the coldest and warmest calculated cells that border the warmest air, and keeps two text
 * labels on them in the document. The toggle command either deletes the labels or runs the search,
 * derives the temperature factor from the air cell found beside the minimum, and writes new
 * labels. Materials and temperatures come from global matrices indexed [row][column], whereas the
 * functions take column before row. Labels are recognised only by the start of their text.
 */
#include "thermal/ui/render/surface_marks.h"

#include <string>

#include "platform/numbers.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"
#include "thermal/model/Options.h"

namespace {
// Temperature mode (1 constant, 2 variable) of the cell's material; 0 for no project material.
int Mode(int spalte, int zeile) {
    const int i = g_ProjectMaterials.FindMaterialNummer(g_CellMaterial[zeile][spalte]);
    const MATWERT* t = i < 0 ? nullptr : g_ProjectMaterials.GetMaterialTemperatur(i);
    return t ? t->m_Typ : 0;
}

int Spalten(const CKelDoc& doc) {
    return doc.m_SpaltenKoord.GetZellenAnzahl();
}
int Zeilen(const CKelDoc& doc) {
    return doc.m_ZeilenKoord.GetZellenAnzahl();
}

bool StartsWith(const std::string& s, const char* p) {
    // Searching backwards from position 0 can match only at the very start, so the rest of the
    // text is not scanned.
    return s.rfind(p, 0) == 0;
}

int DeleteLabels(CKelDoc& doc, const char* prefix) {
    int n = 0;
    // Runs from the end so that a deletion does not shift the entries still to be visited.
    for (int i = doc.m_Texte.GetSize() - 1; i >= 0; --i)
        if (StartsWith(doc.m_Texte.GetTextString(i), prefix)) {
            doc.m_Texte.DeleteText(i);
            ++n;
        }
    return n;
}
} // namespace

SurfaceTemperatures FindSurfaceTemperatures(const CKelDoc& doc) {
    SurfaceTemperatures s;
    const int cols = Spalten(doc), rows = Zeilen(doc);
    bool anyAir = false;
    double ta = 0.0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (Mode(c, r) == 1 && (!anyAir || g_CellTemperature[r][c] > ta)) {
                ta = g_CellTemperature[r][c];
                anyAir = true;
            }
    // Without a constant-temperature cell there is no warm side; `found` stays false and the cell
    // indexes stay -1.
    if (!anyAir) return s;
    static constexpr int kDx[4] = {-1, 1, 0, 0}, kDy[4] = {0, 0, -1, 1};
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // Exact comparison works here because `ta` was copied from this same matrix. Cooler
            // constant cells, such as outside air, drop out.
            if (Mode(c, r) != 1 || g_CellTemperature[r][c] != ta) continue;
            for (int k = 0; k < 4; ++k) {
                const int nc = c + kDx[k], nr = r + kDy[k];
                // The bounds are tested before Mode, which indexes the matrix unchecked.
                if (nc < 0 || nr < 0 || nc >= cols || nr >= rows || Mode(nc, nr) != 2) continue;
                const double t = g_CellTemperature[nr][nc];
                // On equal temperatures the later cell in row order wins. The air cell is recorded
                // with the minimum only, since the factor is taken there.
                if (!s.found || t <= s.tMin) {
                    s.tMin = t;
                    s.minSpalte = nc;
                    s.minZeile = nr;
                    s.airSpalte = c;
                    s.airZeile = r;
                }
                if (!s.found || t >= s.tMax) {
                    s.tMax = t;
                    s.maxSpalte = nc;
                    s.maxZeile = nr;
                }
                // Set after both comparisons so that the first candidate fills minimum and maximum
                // alike.
                s.found = true;
            }
        }
    return s;
}

double TemperatureFactorAt(const CKelDoc& doc, double t, int spalte, int zeile, int mode, bool* valid) {
    // Cleared first, so each early return reports an invalid result.
    if (valid) *valid = false;
    const int cols = Spalten(doc), rows = Zeilen(doc);
    if (spalte < 0 || zeile < 0 || spalte >= cols || zeile >= rows) return 0.0;
    if (mode == 2) {
        const int i = g_ProjectMaterials.FindMaterialNummer(g_CellMaterial[zeile][spalte]);
        const MATWERT* w = i < 0 ? nullptr : g_ProjectMaterials.GetMaterialWaermetransport(i);
        if (valid) *valid = w != nullptr;
        return w ? w->m_Wert : 0.0;
    }
    if (mode != 1) return 0.0;
    const double ti = g_CellTemperature[zeile][spalte];
    bool found = false;
    double te = 0.0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (Mode(c, r) == 1 && (!found || g_CellTemperature[r][c] < te)) {
                te = g_CellTemperature[r][c];
                found = true;
            }
    // Equal temperatures would make the divisor below zero.
    if (!found || ti == te) return -1.0;
    if (valid) *valid = true;
    // With t = 15, te = 0 and ti = 20 this gives 15 / 20 = 0.75.
    return (t - te) / (ti - te);
}

SurfaceMarksChange MinMaxSurfaceTemperature(CKelDoc& doc) {
    const SurfaceTemperatures s = FindSurfaceTemperatures(doc);
    if (!s.found) return {};
    const double tmin = Runden(s.tMin, 2);
    bool factorValid = false;
    const double f = TemperatureFactorAt(doc, tmin, s.airSpalte, s.airZeile, 1, &factorValid);
    const double rsi = TemperatureFactorAt(doc, tmin, s.airSpalte, s.airZeile, 2);
    LOGFONT font = DefaultLogFont("Times New Roman");
    font.lfHeight = -13;
    // Old marks go only after a successful search. The sum makes both deletions run, where ||
    // would skip the second once the first had deleted something.
    const bool deleted = DeleteLabels(doc, "Tmin") + DeleteLabels(doc, "Tmax") > 0;
    const std::string minText = factorValid ? platform::formatC("Tmin;%.2f°C, f(%.2f)=%.2f", tmin, rsi, f)
                                            : platform::formatC("Tmin;%.2f°C", tmin);
    doc.m_Texte.AddText(s.minSpalte, s.minZeile, doc.m_SpaltenKoord.GetKoordAt(s.minSpalte),
                        doc.m_ZeilenKoord.GetKoordAt(s.minZeile), 0, 1, minText,
                        static_cast<int>(RGB(0, 0, 255)), &font, 0, 0, 0.0, "");
    doc.m_Texte.AddText(s.maxSpalte, s.maxZeile, doc.m_SpaltenKoord.GetKoordAt(s.maxSpalte),
                        doc.m_ZeilenKoord.GetKoordAt(s.maxZeile), 0, 1,
                        platform::formatC("Tmax;%.2f°C", s.tMax), static_cast<int>(RGB(255, 0, 0)), &font, 0,
                        0, 0.0, "");
    return {true, deleted};
}

int RemoveSurfaceMarks(CKelDoc& doc) {
    const int n = DeleteLabels(doc, "Tmin");
    return n + DeleteLabels(doc, "Tmax");
}

SurfaceMarksChange OnMinMaxOberflaechentemperatur(CKelDoc& doc) {
    // The document's flag alone chooses the branch; the label list is not consulted.
    if (doc.GetAnzeigeMinMaxOFT()) {
        RemoveSurfaceMarks(doc);
        doc.SetAnzeigeMinMaxOFT(0);
        return {false, true};
    }
    const SurfaceMarksChange change = MinMaxSurfaceTemperature(doc);
    doc.SetAnzeigeMinMaxOFT(1);
    return change;
}
