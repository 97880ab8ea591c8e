// U value, fRsi, Uw and psi of a marked row: their dialogs' values and the commands.

#include "thermal/evaluation/u_value.h"

#include <algorithm>

#include "platform/numbers.h"
#include "thermal/evaluation/evaluation_state.h"
#include "thermal/evaluation/profile.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"
#include "thermal/model/solver/model_access.h"
#include "thermal/model/solver/results.h"

using platform::formatC;

std::string CKWERT::WertText() const {
    return formatC("%6.3f", m_U);
}

Cfrsi::Cfrsi(double ti, double te, double tsi, double frsi)
    : CModelDialog(317), m_Ti(formatC("%-.2f °C", ti)), m_Te(formatC("%-.2f °C", te)),
      m_Tsi(formatC("%-.2f °C", tsi)), m_fRsi(formatC("%.2f", frsi)) {}

// The fields are filled once here, so Uw already holds a readable "0" when OnBerechnen parses it
// together with the inputs. Glass edge and Uw are results and therefore locked.
CFENSTERK::CFENSTERK() : CModelDialog(200) {
    m_Controls.m_Caption = "Uw ( DIN EN ISO 10077-1)";
    SchreibeFelder();
    m_Controls[kGlasrand].readOnly = true;
    m_Controls[kUw].readOnly = true;
}

// Up to 15 significant digits keep the entered precision when OnBerechnen reads the texts back;
// 1230.0 appears as "1230".
void CFENSTERK::SchreibeFelder() {
    const std::pair<int, double> felder[] = {{kA, m_a},   {kB, m_B},   {kH, m_H},    {kUw, m_Uw},
                                             {kUf, m_Uf}, {kUg, m_Ug}, {kPsi, m_Psi}};
    for (const auto& [id, v] : felder) m_Controls[id].text = formatC("%.15g", v);
}

// The frame width a is taken off on both sides of B and H. With a = 100, B = 1230, H = 1480 the
// glass is 1030 x 1280 = 1318400 mm², the frame 502000 mm² and the edge 4620 mm. Uf = 1.3, Ug =
// 1.1 and psi = 0.05 then give (231000 + 652600 + 1450240) / 1820400 = 1.282.
double CFENSTERK::Uw(double a, double B, double H, double Uf, double Ug, double psi, double* glasrand) {
    const double ag = (B - 2 * a) * (H - 2 * a), flaeche = B * H, af = flaeche - ag;
    const double l = 2 * ((B - 2 * a) + (H - 2 * a));
    if (glasrand) *glasrand = l;
    // The edge is in mm but the areas are in mm², so psi per metre needs the factor 1000 to match
    // the other two terms.
    return flaeche > 0 ? (l * psi * 1000.0 + af * Uf + ag * Ug) / flaeche : 0.0;
}

// Reading stops at the first field that fails, so the members after it keep their earlier values
// and nothing is calculated or rewritten.
bool CFENSTERK::OnBerechnen() {
    evaluation::KommaZuPunkt(m_Controls, {kA, kB, kH, kUf, kUg, kPsi});
    using evaluation::LeseZahl;
    if (!(LeseZahl(m_Controls, kA, m_a) && LeseZahl(m_Controls, kB, m_B) && LeseZahl(m_Controls, kH, m_H) &&
          LeseZahl(m_Controls, kUw, m_Uw) && LeseZahl(m_Controls, kUf, m_Uf) && LeseZahl(m_Controls, kUg, m_Ug) &&
          LeseZahl(m_Controls, kPsi, m_Psi)))
        return false;
    double l = 0.0;
    m_Uw = Uw(m_a, m_B, m_H, m_Uf, m_Ug, m_Psi, &l);
    // Uw goes into its field with up to 15 digits, while the red text carries three decimals.
    SchreibeFelder();
    m_Controls[kGlasrand].text = formatC("%-.2f", l);
    m_RoterText = formatC("%-.3f", m_Uw);
    return true;
}

// Only stores the inputs. OnInitDialog has to run before m_Psi and the control texts mean
// anything.
CDlgPsiWert::CDlgPsiWert(double u1, double l1, double u2, double l2, double dT, double qges)
    : CModelDialog(277), m_U1(u1), m_L1(l1), m_U2(u2), m_L2(l2), m_dT(dT), m_Qges(qges) {}

void CDlgPsiWert::OnInitDialog() {
    // Example: 20 W/m at 25 K is 0.8; with 0.5 m at U 0.8 and 0.5 m at U 0.6 psi is 0.8 - 0.4 -
    // 0.3 = 0.1. Without a temperature difference psi is 0 instead of a division by zero.
    m_Psi = m_dT == 0 ? 0.0 : m_Qges / m_dT - m_L1 * m_U1 - m_L2 * m_U2;
    m_Controls.m_Caption = "Psi-Wert";
    const std::pair<int, double> felder[] = {{kQges, m_Qges}, {kDT, m_dT}, {kU1, m_U1},
                                             {kL1, m_L1},     {kU2, m_U2}, {kL2, m_L2}};
    for (const auto& [id, v] : felder) m_Controls[id].text = formatC("%.3f", v);
    m_Controls[kPsi].text = formatC("%.5f", m_Psi);
}

namespace evaluation {

namespace {

// From `von` in steps of `schritt`: the first surface-resistance cell, its temperature and that
// of its neighbour towards the start. -99 when none.
void SucheLuft(const solver::MaterialLookup& mats, bool vertikal, int fest, int von, int schritt, int anzahl,
               double& t, double& ts, int& grenze) {
    // Callers decide by grenze < 0 whether air was found, because -99 merely marks the
    // temperatures as unset.
    t = ts = -99;
    grenze = -1;
    // The start cell itself is tested first, then the walk goes on to the edge of the grid.
    for (int k = von; k >= 0 && k < anzahl; k += schritt) {
        const int i = vertikal ? k : fest, j = vertikal ? fest : k;
        const CMATERIAL* m = mats.Material(g_CellMaterial[i][j]);
        if (!m || m->m_Waermetransport.m_Typ != 2) continue;
        t = g_CellTemperature[i][j];
        grenze = k;
        // One step back is the last cell before the air, whose temperature stands for the surface.
        // If the start cell is the hit, this step can leave the grid, hence the range check.
        const int n = k - schritt;
        ts = n >= 0 && n < anzahl ? (vertikal ? g_CellTemperature[n][fest] : g_CellTemperature[fest][n]) : -99;
        return;
    }
}

} // namespace

// Searches from the marked cell in both directions of the row, then of the column, and forms the
// factor from the two hits.
bool FRsiBerechnen(CKelDoc& doc, int spalte, int zeile, FRsiWerte& w) {
    solver::MaterialLookup mats;
    mats.Build();
    const int rows = doc.m_ZeilenKoord.GetZellenAnzahl(), cols = doc.m_SpaltenKoord.GetZellenAnzahl();
    double t1, ts1, t2, ts2;
    SucheLuft(mats, false, zeile, spalte, -1, cols, t1, ts1, w.grenze1);
    SucheLuft(mats, false, zeile, spalte, +1, cols, t2, ts2, w.grenze2);
    w.vertikal = false;
    // Both hits must lie in the same direction. Air on just one side of the row is dropped, and
    // the column search overwrites all six results.
    if (w.grenze1 < 0 || w.grenze2 < 0) {
        SucheLuft(mats, true, spalte, zeile, -1, rows, t1, ts1, w.grenze1);
        SucheLuft(mats, true, spalte, zeile, +1, rows, t2, ts2, w.grenze2);
        w.vertikal = true;
        if (w.grenze1 < 0 || w.grenze2 < 0) {
            Meldung("Weder in vertikaler noch in horizontaler Richtung wurde Innen- und Aussenluft gefunden.");
            return false;
        }
    }
    // The warmer air counts as inside whichever side it lies on. With 20 and -10 °C and a surface
    // of 14.256 °C, tsi becomes 14.26 and fRsi (14.26 + 10) / 30 = 0.809.
    w.ti = std::max(t1, t2);
    w.te = std::min(t1, t2);
    w.tsi = Runden(std::max(ts1, ts2), 2);
    if (w.ti - w.te == 0) {
        Meldung("Zwischen Innen- und Aussenluft gibt es keine Temperaturdifferenz.");
        return false;
    }
    w.frsi = (w.tsi - w.te) / (w.ti - w.te);
    return true;
}

void OnUWert(CKelDoc& doc, EvaluationView& view) {
    int spalte = 0, zeile = 0;
    if (!ProfilZelle(doc, spalte, zeile) || !PruefeProfilMaterial(spalte, zeile)) return;
    UPfad pfad;
    if (!FindeUPfad(doc, spalte, zeile, pfad)) return;
    // The line is drawn before the modal dialog opens so that it stays visible behind it; the zero
    // coordinates after DoModal take it away again.
    ZeichnePfadLinie(doc, view, spalte, zeile, pfad);
    CKWERT dlg(pfad.uWert);
    dlg.DoModal();
    view.SetEvaluationLine(0, 0, 0, 0);
}

void OnFRsi(CKelDoc& doc, EvaluationView& view) {
    int spalte = 0, zeile = 0;
    if (!ProfilZelle(doc, spalte, zeile) || !PruefeProfilMaterial(spalte, zeile)) return;
    FRsiWerte w;
    if (!FRsiBerechnen(doc, spalte, zeile, w)) return;
    // FRsiBerechnen delivers no path, so direction and air cells are copied into one for the
    // shared drawing routine. Exactly one of the two direction flags is set.
    UPfad pfad;
    pfad.vertikal = w.vertikal ? 1 : 0;
    pfad.horizontal = w.vertikal ? 0 : 1;
    pfad.grenze1 = w.grenze1;
    pfad.grenze2 = w.grenze2;
    ZeichnePfadLinie(doc, view, spalte, zeile, pfad);
    Cfrsi dlg(w.ti, w.te, w.tsi, w.frsi);
    dlg.DoModal();
    view.SetEvaluationLine(0, 0, 0, 0);
}

void OnUwFenster() {
    CFENSTERK dlg;
    dlg.DoModal();
}

// Takes U at the two ends of the marked row, the distances from the marked column to either side
// and the total heat flow, and leaves the relation itself to CDlgPsiWert.
void OnPsiWert(CKelDoc& doc, EvaluationView& view) {
    const CPoint zelle = doc.GetMarkierteZelle();
    if (zelle.x == -1 && zelle.y == -1) {
        Meldung("Bitte waehlen sie nur/mindestens eine Zelle aus!");
        return;
    }
    view.DrawSelectionCrosshair();
    if (!doc.CheckMarkierterPunkt(zelle.x, zelle.y)) {
        view.Repaint();
        return;
    }
    int s1, z1, s2, z2;
    doc.GetProfilStartZelle(s1, z1);
    doc.GetProfilEndZelle(s2, z2);
    if (s1 < 0 || s2 < 0) {
        Meldung("Einer der aeusseren Punkte ist kein Feststoff!");
        return;
    }
    // GetUWert demands these outputs, but only its return value is used here, so the second call
    // may overwrite them.
    int v = 0, h = 0, g1 = -1, g2 = -1, a = 0;
    const double u1 = doc.GetUWert(s1, z1, v, h, g1, g2, a);
    const double u2 = doc.GetUWert(s2, z2, v, h, g1, g2, a);
    if (u1 == -1 || u2 == -1) {
        Meldung("Bitte Projekt zuerst berechnen!");
        return;
    }
    const double l1 = doc.GetAbstandLinks(zelle.x), l2 = doc.GetAbstandRechts(zelle.x);
    if (l1 == -1 || l2 == -1) {
        Meldung("Einer der aeusseren Punkte hat oben oder unten keine Luft!");
        return;
    }
    // Refreshes the material heat flows and so has to come before GetQges in the next statement.
    doc.RechneMaterialQ();
    CDlgPsiWert dlg(u1, l1, u2, l2, doc.GetDeltaTLuft(zelle.x, zelle.y), GetQges());
    dlg.OnInitDialog();
    dlg.DoModal();
    view.Repaint();
}

} // namespace evaluation
