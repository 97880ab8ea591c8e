// Contents of the cell information windows and the material lists.

#include "thermal/evaluation/cell_info.h"

#include <algorithm>

#include "platform/codepage.h"
#include "platform/numbers.h"
#include "thermal/materials/material_browser.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/Vapour.h"
#include "thermal/model/solver/results.h"

using platform::formatC;

namespace {

// Goes from the number to a table index and from there to the entry. Callers that pass a number
// read from a cell test the result for null; CMATINFO passes numbers taken from the table itself
// and dereferences directly.
const CMATERIAL* MaterialVon(int nummer) {
    return g_ProjectMaterials.GetAt(g_ProjectMaterials.FindMaterialNummer(nummer));
}

// The LBH codes are the plain ones plus ten (1 and 11, 2 and 12, 5 and 15). Every other value, 0
// included, reads as no cavity.
std::string HohlraumText(int code) {
    switch (code) {
    case 1: return TranslateCompound("EN 10077, x-Richtung");
    case 2: return TranslateCompound("EN 10077, y-Richtung");
    case 3: return TranslateCompound("EN 673, x-Richtung");
    case 4: return TranslateCompound("EN 673, y-Richtung");
    case 5: return TranslateCompound("EN 10077, Auto");
    case 11: return TranslateCompound("EN 10077, x-Richtung (LBH)");
    case 12: return TranslateCompound("EN 10077, y-Richtung (LBH)");
    case 15: return TranslateCompound("EN 10077, Auto (LBH)");
    default: return TranslateCompound("kein Hohlraum");
    }
}

// These controls belong to the moisture variant, so Sterne touches them only when m_bFeuchte is
// set.
constexpr int kFeuchteFelder[] = {CZELLEINFO::kPi, CZELLEINFO::kPsat, CZELLEINFO::kPhi, CZELLEINFO::kG,
                                  CZELLEINFO::kMue, CZELLEINFO::kTauwasser};

} // namespace

// Puts stars in place of values that cannot be shown. With mitT false the temperature and source
// fields keep their text, because the multiple selection fills them with a mean and a sum
// afterwards. The units are cleared so that none stands beside stars.
void CZELLEINFO::Sterne(bool mitT) {
    for (int id : {kGruppe, kLx, kLy, kQx, kQy, kHohlraum}) m_Controls[id].text = "***";
    if (mitT)
        for (int id : {kT, kQ}) m_Controls[id].text = "***";
    if (m_bFeuchte)
        for (int id : kFeuchteFelder) m_Controls[id].text = "***";
    m_Controls[kUnitX].text.clear();
    m_Controls[kUnitY].text.clear();
}

int CZELLEINFO::OnInitDialog() {
    if (m_bFeuchte) m_Controls[kG].visible = false; // the vapour flow field stays hidden
    m_pDoc->ReduceMarkierungAufZelle();
    // Entry k of both lists together gives one cell. Taking the shorter length keeps GetIndexAt
    // inside both lists.
    const int n = std::min(m_pDoc->m_SelSpalten.GetSize(), m_pDoc->m_SelZeilen.GetSize());
    if (n == 0) {
        m_Controls.m_Caption = TranslateCompound("Info zur Zelle");
        m_Controls[kName].text = TranslateCompound("*** keine Selektion ***");
        Sterne(true);
    } else if (n == 1) {
        // Selection entries count from the scrolled view's first column and row; adding that
        // origin gives the index into the cell arrays.
        EineZelle(m_pDoc->m_SelSpalten.GetIndexAt(0) + g_firstColumn, m_pDoc->m_SelZeilen.GetIndexAt(0) + g_firstRow);
    } else {
        m_Controls.m_Caption = "Info zur Zelle";
        m_Controls[kName].text = TranslateCompound("*** Mehrfachselektion ***");
        Sterne(false);
        // sq sums the heat sources, sa the areas, and sat area times temperature for the weighted
        // mean. Example: 10 mm² at 20 °C and 30 mm² at 10 °C give (200 + 300) / 40 = 12.5 °C.
        double sq = 0.0, sa = 0.0, sat = 0.0;
        for (int k = 0; k < n; ++k) {
            const int c = m_pDoc->m_SelSpalten.GetIndexAt(k) + g_firstColumn;
            const int r = m_pDoc->m_SelZeilen.GetIndexAt(k) + g_firstRow;
            const int nummer = g_CellMaterial[r][c];
            if (nummer <= 0) continue;
            // Added before the material test below, so a cell counts in the source sum even when
            // its temperature stays out of the mean.
            sq += g_CellHeatSource[r][c];
            const CMATERIAL* m = MaterialVon(nummer);
            // Only cells whose material has temperature type 2 enter the mean.
            if (!m || m->m_Temperatur.m_Typ != 2) continue;
            const double a = m_pDoc->m_SpaltenKoord.GetAbstandMM(c, c + 1) * m_pDoc->m_ZeilenKoord.GetAbstandMM(r, r + 1);
            sa += a;
            sat += a * g_CellTemperature[r][c];
        }
        // sa is 0 when no selected cell has temperature type 2; the stars then avoid dividing by
        // zero.
        m_Controls[kT].text = sa != 0 ? formatC("%-7.3f", sat / sa) : "***";
        m_Controls[kQ].text = formatC("%-10.3f", sq);
    }
    return 1;
}

// Fills the window for one cell, given as column then row, while the cell arrays are indexed row
// first. Both must already include the scroll origin.
void CZELLEINFO::EineZelle(int c, int r) {
    const CGridLineArray& sp = m_pDoc->m_SpaltenKoord;
    const CGridLineArray& ze = m_pDoc->m_ZeilenKoord;
    const double w = sp.GetAbstand(c, c + 1), h = ze.GetAbstand(r, r + 1);
    const int nummer = g_CellMaterial[r][c];
    m_Controls.m_Caption = formatC(TranslateFormat("S%dZ%d  (%8.2f,%8.2f) M#%d  (%6.2f x %6.2f)").c_str(), c, r,
                                   sp.GetAbstandMM(0, c), ze.GetAbstandMM(0, r), nummer, (w + 1e-6) * 1000.0,
                                   (h + 1e-6) * 1000.0);
    const CMATERIAL* m = MaterialVon(nummer);
    // Leaves before the material is dereferenced. The caption is already set, so position and size
    // still show for an undefined cell.
    if (nummer == 0 || !m) {
        m_Controls[kName].text = TranslateCompound("*** nicht definiert ***");
        Sterne(true);
        return;
    }
    // The returned vector belongs to this method, which deletes it once both components are
    // printed. An early return put in between would leak it.
    StromdichteVektor* q = m_pDoc->GetWaermestromdichte(r, c);
    m_Controls[kName].text = m->m_Name;
    m_Controls[kGruppe].text = m->m_Gruppe;
    m_Controls[kT].text = formatC("%-7.3f", g_CellTemperature[r][c]);
    m_Controls[kQ].text = formatC("%-8.3f", g_CellHeatSource[r][c]);
    m_Controls[kQx].text = formatC("%-10.3f", q->x);
    m_Controls[kQy].text = formatC("%-10.3f", q->y);
    delete q;
    const int typ = m->m_Waermetransport.m_Typ;
    // Types 1 and 2 carry one fixed value, shown for both directions: a conductivity for 1, a
    // resistance for 2, as the captions and units below say. Other types show the cell's own
    // values, which can differ between x and y.
    const bool fest = typ == 1 || typ == 2;
    m_Controls[kLx].text = formatC("%-7.3f", fest ? m->m_Waermetransport.m_Wert : g_CellLambdaX[r][c]);
    m_Controls[kLy].text = formatC("%-7.3f", fest ? m->m_Waermetransport.m_Wert : g_CellLambdaY[r][c]);
    m_Controls[kCaptionX].text = typ == 2 ? "Rx" : "Lx";
    m_Controls[kCaptionY].text = typ == 2 ? "Ry" : "Ly";
    m_Controls[kUnitX].text = m_Controls[kUnitY].text = typ == 2 ? "m²K/W" : "W/mK";
    m_Controls[kHohlraum].text = HohlraumText(g_CellCavityKind[r][c]);
    if (!m_bFeuchte) return;
    // Saturation pressure follows from the cell's temperature, so the humidity below is that of
    // the cell: 1170 Pa against 2340 Pa gives 50.00 %.
    const double pi = g_CellPressure[r][c], psat = Saettigungsdampfdruck(g_CellTemperature[r][c]);
    m_Controls[kPi].text = formatC("%5.0f", pi);
    m_Controls[kPsat].text = formatC("%5.0f", psat);
    m_Controls[kPhi].text = formatC("%4.2f", pi / psat * 100.0);
    // 8.64e7 is 86400 s per day times 1000 g per kg, turning kg/s into g/d.
    m_Controls[kG].text = formatC("%7.2e", g_CellVapourFlow[r][c] * 8.64e7);
    const double t = g_CellCondensate[r][c];
    // The whole numbers -1 to -4 are markers for condensate on a surface, not amounts, so they
    // must be caught before the conversion.
    if (t == -1 || t == -2 || t == -3 || t == -4) {
        m_Controls[kTauwasser].text = "an Oberflaeche";
    } else {
        // The sign turns, so a negative stored value prints as a positive rate, related to the
        // cell area in m² times 1000. Example: -1e-9 in a cell of 10 x 10 mm gives 0.0864 / 0.1 =
        // 0.864.
        const double rate = t * -8.64e7 / (w * h * 1000.0);
        m_Controls[kTauwasser].text = rate > 1e30 ? "***" : formatC("%7.3f", rate);
    }
    m_Controls[kMue].text = formatC("%7.0f", m->m_WTK6);
}

int CMATINFO::OnInitDialog() {
    // Number order is the default only while neither radio is checked; a refill through
    // OnSortierung therefore keeps the user's choice.
    if (m_Controls.CheckedRadio({kNachNummern, kNachNamen}) < 0)
        m_Controls.CheckRadio({kNachNummern, kNachNamen}, kNachNummern);
    const bool nachNummern = m_Controls.CheckedRadio({kNachNummern, kNachNamen}) == kNachNummern;
    m_Controls.m_Caption =
        m_bFeuchte ? "INFORMATION   MATERIALIEN (FEUCHTE)" : "INFORMATION   MATERIALIEN (WAERME)";
    if (m_bFeuchte)
        m_Controls[kKopf].text = TranslateCompound(
            nachNummern ? "Nr  Materialname\t   Mue[-]   phi[%]  A(g]es)[mm²] G(ges)[g/(d*m)] Tauwasser[g/(d*m) ]"
                        : "Materialname\t\t Nr     Mue[-]   phi[%]   A(ges)[mm²]  G(ges)[g/(d*m)]  Tauwasser[g/(d*m) ]");
    else
        m_Controls[kKopf].text = TranslateCompound(
            nachNummern ? "Nr  Materialname\t   WTK       T(vor)°C    A(ges)mm²    Q(ges)W/m"
                        : "Materialname\t\t Nr      WTK       T(vor)°C    A(ges)mm²    Q(ges)W/m");
    // Sorting puts the lines in number order, and unique then drops repeated numbers, which works
    // only on a sorted list. Each number gets one line.
    std::vector<int> nummern;
    for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i) nummern.push_back(g_ProjectMaterials.GetMaterialNummer(i));
    std::sort(nummern.begin(), nummern.end());
    nummern.erase(std::unique(nummern.begin(), nummern.end()), nummern.end());
    m_Zeilen.clear();
    // The columns of every line start at the same character: widths count characters, not bytes
    // of UTF-8, the name column is as wide as the longest name (25 at least), and the texts in
    // place of a value are as wide as the values.
    std::size_t nameWidth = 25;
    for (int nummer : nummern)
        if (nummer >= 1) nameWidth = std::max(nameWidth, platform::utf8Width(MaterialVon(nummer)->m_Name));
    using platform::padColumn;
    for (int nummer : nummern) {
        if (nummer < 1) continue;
        const CMATERIAL& m = *MaterialVon(nummer);
        const std::string name = padColumn(m.m_Name, nameWidth);
        std::string z = nachNummern ? formatC("%4d  ", nummer) + name + "  " : name + formatC("  %4d  ", nummer);
        const int typ = m.m_Waermetransport.m_Typ;
        const double wert = m.m_Waermetransport.m_Wert;
        if (!m_bFeuchte) {
            // Values outside this range switch to exponent form to stay readable in eight
            // characters: 0.035 prints as 0.035, but 0.0005 as 5.0e-04. With the six characters of
            // the (L) or (R) suffix the column is 14 wide, the width the texts are padded to.
            const bool fix = wert >= 0.001 && wert < 1000;
            if (typ == 1 || typ == 2)
                z += formatC(fix ? "%8.3f" : "%8.1e", wert) + (typ == 1 ? " (L)  " : " (R)  ");
            else
                z += padColumn(typ == 3   ? "   EN 10077 "
                               : typ == 4 ? "   EN 673   "
                               : typ == 5 ? "   User def.  "
                                          : "   0.000 (-)  ",
                               14);
            z += formatC("%+8.2f  ", m.m_Temperatur.m_Wert);
            // Areas are summed in m²; 1e6 converts to mm², so 0.0015 prints as 1500.00.
            z += formatC("%12.2f  ", m.m_Flaeche * 1e6);
            z += formatC("%+10.3f  ", m.m_Q);
        } else {
            // Type 1 prints its stored value; types 3 to 5 show a fixed 1, and the rest a dash.
            // All are padded to 11 characters, the width of the number format.
            z += padColumn(typ == 1   ? formatC("%8.0f   ", m.m_WTK6)
                           : typ == 3 ? "       1  "
                           : typ == 4 || typ == 5 ? "       1   "
                                                  : "       -   ",
                           11);
            // A humidity appears only for type 2 with m_WTK1 truncating to 1; the dash text has
            // the same seven characters as the number.
            z += typ == 2 && static_cast<int>(m.m_WTK1) == 1 ? formatC("%6.2f ", m.m_WTK2) : "    -  ";
            z += formatC("%12.2f     ", m.m_Flaeche * 1e6);
            z += formatC("%+9.3f       ", m.m_Dampfstrom * 8.64e7);
            // Amounts above 1e5 mark condensate on a surface and must be tested before scaling.
            // Otherwise the sign turns as in the cell window.
            z += m.m_Tauwasser > 1e5 ? TranslateCompound("an Oberflaeche") : formatC("%+9.3f  ", m.m_Tauwasser * -8.64e7);
        }
        m_Zeilen.push_back(z);
    }
    // Lines begin with the name in this mode, so comparing whole lines sorts by name. The stable
    // sort leaves lines that compare equal in number order.
    if (!nachNummern) std::stable_sort(m_Zeilen.begin(), m_Zeilen.end(), ListTextLess);
    return 1;
}

// The radio has to be set first, since OnInitDialog reads it to choose header, line layout and
// order.
void CMATINFO::OnSortierung(int radio) {
    m_Controls.CheckRadio({kNachNummern, kNachNamen}, radio);
    m_Zeilen.clear();
    OnInitDialog();
}

// Stops at the first entry of that name; later entries with the same name keep their temperature.
void SetMaterialTemperatureByName(const std::string& name, const MATWERT& wert) {
    for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i)
        if (g_ProjectMaterials.GetMaterialName(i) == name) {
            g_ProjectMaterials.GetAt(i)->m_Temperatur = wert;
            return;
        }
}

// Like the temperature setter, changes the first match alone.
void SetMaterialLambda0ByName(const std::string& name, double wert) {
    for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i)
        if (g_ProjectMaterials.GetMaterialName(i) == name) {
            g_ProjectMaterials.GetAt(i)->m_WTK1 = wert;
            return;
        }
}

namespace evaluation {

// The list only prints the sums stored in the materials, so they are calculated first. Areas are
// needed by both variants, the other sums by just one.
void OnInfoMaterialien(CKelDoc& doc, bool feuchte) {
    doc.RechneMaterialFlaechen();
    if (feuchte) {
        doc.RechneMaterialDampfstrom();
        doc.RechneMaterialTauwasser();
    } else {
        doc.RechneMaterialQ();
    }
    CMATINFO dlg(feuchte);
    dlg.OnInitDialog();
    dlg.DoModal();
}

} // namespace evaluation
