// psi and fRsi of a calculated detail from the records of its script: the range records, the two
// U-value points with their lengths, the heat flow of a range or of materials.
#include "thermal/catalogue/czkw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"
#include "thermal/model/solver/results.h"

namespace {

// 3.141593 in single precision, divided by 180 in double precision.
constexpr double kGradFaktor = 0.017453294330173067;

// A missing field or a text such as "l" reads as 0, which as a marker means the first grid line.
// Letter forms must therefore be tested before the number is used.
int Int(const std::string& z, int n) {
    return std::atoi(GetDefField(z, n).c_str());
}
double Real(const std::string& z, int n) {
    return std::atof(GetDefField(z, n).c_str());
}

// A cell whose material is not found counts as type 0 and so never as a surface resistance, which
// is type 2.
int TransportTyp(int zeile, int spalte) {
    const CMATERIAL* m =
        g_ProjectMaterials.GetAt(g_ProjectMaterials.FindMaterialNummer(g_CellMaterial[zeile][spalte]));
    return m ? m->m_Waermetransport.m_Typ : 0;
}

// From the row up to row 0: the first row whose cell in the column is a surface resistance; -1.
int FindBoundaryCellAbove(int zeile, int spalte) {
    if (spalte < 0) return -1;
    for (int i = zeile; i >= 0; --i)
        if (TransportTyp(i, spalte) == 2) return i;
    return -1;
}

} // namespace

// The result is a range of cells, both ends included. False means that a marker has no grid line
// or that the range is empty after clamping.
bool Czkw::RangeOfRecord(const std::string& zeile, int& r0, int& c0, int& r1, int& c1) const {
    r0 = c0 = r1 = c1 = 0;
    // four zero markers: the whole grid, as the range queries take a range of zeros
    if (Int(zeile, 2) == 0 && Int(zeile, 3) == 0 && Int(zeile, 4) == 0 && Int(zeile, 5) == 0) return true;
    const int nr = m_pDoc->m_ZeilenKoord.GetZellenAnzahl(), nc = m_pDoc->m_SpaltenKoord.GetZellenAnzahl();
    r0 = MarkerToGridIndex(Int(zeile, 2), false);
    c0 = MarkerToGridIndex(Int(zeile, 3), true);
    r1 = MarkerToGridIndex(Int(zeile, 4), false, true);
    c1 = MarkerToGridIndex(Int(zeile, 5), true, true);
    if (r0 < 0 || c0 < 0 || r1 < 0 || c1 < 0) return false;
    r1 = std::min(r1, nr - 1);
    c1 = std::min(c1, nc - 1);
    return r0 <= r1 && c0 <= c1;
}

// The result lines are added after the last check, so a reported failure leaves the script lines
// untouched. AddResultLine only appends: records of an earlier calculation stay unless
// RemoveResultLines has run before.
int Czkw::RechneFRSI(CDefLines& zeilen) {
    try {
        // Without an F record the four zeros remain, and the queries below cover the whole grid.
        int r0 = 0, c0 = 0, r1 = 0, c1 = 0;
        const std::string f = FindRecord(zeilen, "F", 1);
        if (!f.empty() && !RangeOfRecord(f, r0, c0, r1, c1)) {
            AddProtocolLine("Czkw::RechneFRSI(): Bereich der Satzart F liegt ausserhalb des Gitters");
            return 0;
        }
        double tsi = 0, tmax = 0, ti = 0, te = 0;
        if (!m_pDoc->GetBereichOFT(r0, c0, r1, c1, tsi, tmax)) {
            AddProtocolLine("CKelDoc::GetBereichOFT(): Fehler bei Ermitteln der minOFT");
            return 0;
        }
        if (!m_pDoc->GetBereichInnenAussenTemp(r0, c0, r1, c1, ti, te)) {
            AddProtocolLine("CKelDoc::GetBereichInnenAussenTemp(): Fehler bei Ermitteln von Ti und Te");
            return 0;
        }
        // By its usual definition fRsi is (tsi - te) / (ti - te); equal air temperatures would
        // divide by zero. With te -5, ti 20 and tsi 12.5 it is 17.5 / 25 = 0.70.
        if (ti == te) {
            AddProtocolLine("Czkw::RechneFRSI(): Ti und Te sind gleich - fRsi nicht berechenbar");
            return 0;
        }
        const double frsi = GetFRsi(tsi, te, ti);

        const CGridLineArray& zl = m_pDoc->m_ZeilenKoord;
        const CGridLineArray& sl = m_pDoc->m_SpaltenKoord;
        // These are line indexes, not cells: the cell count is the index of the last line, so the
        // default is the full width and height. A P record replaces all four values.
        int pr0 = 0, pc0 = 0, pr1 = zl.GetZellenAnzahl(), pc1 = sl.GetZellenAnzahl();
        const std::string p = FindRecord(zeilen, "P", 1);
        if (!p.empty()) {
            pr0 = MarkerToGridIndex(Int(p, 2), false);
            pc0 = MarkerToGridIndex(Int(p, 3), true);
            pr1 = MarkerToGridIndex(Int(p, 4), false, true);
            pc1 = MarkerToGridIndex(Int(p, 5), true, true);
        } else if (m_ErsteUndefinierteSpalte > 0) {
            // After an object has been inserted, columns without material may remain at the side;
            // the width then ends at the first of them.
            pc1 = m_ErsteUndefinierteSpalte;
        }
        const double pb = sl.GetAbstandMM(pc0, pc1), ph = zl.GetAbstandMM(pr0, pr1);

        AddResultLine(zeilen, "TE", te);
        AddResultLine(zeilen, "TI", ti);
        AddResultLine(zeilen, "TSI", tsi);
        AddResultLine(zeilen, "FRSI", frsi);
        AddResultLine(zeilen, "PH", ph);
        AddResultLine(zeilen, "PB", pb);
        return 1;
    } catch (...) {
        AddProtocolLine("Czkw::RechneFRSI(): Fehler in Funktion -> catch(...)");
        return 0;
    }
}

// U, its temperature difference and its length for the k-th U and V record; 1 done, 0 stopped
// (protocol line written), 2 when there is no such U record (k = 2).
int Czkw::PsiTerm(CDefLines& zeilen, int k, double& u, double& dt, double& l, bool& entlangZeile) {
    const std::string nr = std::to_string(k);
    const std::string us = FindRecord(zeilen, "U", k);
    if (us.empty()) {
        // A detail may have a single U value, so a missing second record is a normal result, while
        // a missing first one stops the calculation.
        if (k == 2) return 2;
        AddProtocolLine("Czkw::RechnePSI(): Kein U-Wert U1 in Def-Datei gefunden");
        return 0;
    }
    const CGridLineArray& zl = m_pDoc->m_ZeilenKoord;
    const CGridLineArray& sl = m_pDoc->m_SpaltenKoord;
    const int nZeilen = zl.GetZellenAnzahl(), nSpalten = sl.GetZellenAnzahl();
    entlangZeile = false;
    // A fixed value is written as "U;fix;0.25;", with the U value in field 3 instead of a column.
    if (GetDefField(us, 2) == "fix") {
        u = Real(us, 3);
        // a fixed U value has no cell: its temperature difference is that of the two airs
        double ti = 0, te = 0;
        if (!m_pDoc->GetBereichInnenAussenTemp(0, 0, 0, 0, ti, te) || ti == te) {
            AddProtocolLine("Czkw::RechnePSI(): Fehler bei Ermittlung von dT" + nr +
                            " für festen U-Wert -> CKelDoc::GetBereichInnenAussenTemp()");
            return 0;
        }
        dt = std::fabs(ti - te);
    } else {
        int zeile = 0, spalte = 0;
        if (us.find(";eingefügt;") != std::string::npos) {
            // Records of an inserted object hold coordinates. The added unit moves the point off
            // the grid line into the cell that starts there.
            zeile = zl.FindeZelle(Int(us, 2) + 1);
            spalte = sl.FindeZelle(Int(us, 3) + 1);
        } else {
            // An unknown marker comes back as -1 and is clamped to cell 0, so the test for
            // negative cells below matters for the coordinate form.
            zeile = std::clamp(MarkerToGridIndex(Int(us, 2), false), 0, nZeilen - 1);
            spalte = std::clamp(MarkerToGridIndex(Int(us, 3), true), 0, nSpalten - 1);
            // A marker may point at a surface resistance. The search goes diagonally up and left
            // until it meets another kind of cell or reaches the first row or column.
            while (zeile > 0 && spalte > 0 && TransportTyp(zeile, spalte) == 2) {
                --zeile;
                --spalte;
            }
        }
        if (zeile < 0 || spalte < 0) {
            AddProtocolLine("Czkw::RechnePSI(): Fehler in U-Wert Berechnung für U" + nr);
            return 0;
        }
        const double winkel = Real(us, 4) * kGradFaktor;
        bool dtGefunden = false;
        // Goes down row by row until a temperature difference is found. U value and direction are
        // computed anew in each row, so that all three belong to the same cell.
        for (; zeile < nZeilen; ++zeile) {
            int vertikal = 0, horizontal = 0, g1 = 0, g2 = 0, adiabat = 0;
            u = m_pDoc->GetUWertWinkel(spalte, zeile, vertikal, horizontal, g1, g2, adiabat, winkel);
            entlangZeile = horizontal == 1;
            if (m_pDoc->GetDeltaT(zeile, spalte, entlangZeile ? 1 : 0, dt)) {
                dtGefunden = true;
                break;
            }
        }
        // Checked before the temperature difference, so that a failed U value is reported as such
        // even when both are missing.
        if (u == -1 || !std::isfinite(u)) {
            AddProtocolLine("Czkw::RechnePSI(): Fehler in U-Wert Berechnung für U" + nr);
            return 0;
        }
        if (!dtGefunden) {
            AddProtocolLine("Czkw::RechnePSI(): Fehler bei Ermittlung von dT" + nr +
                            " -> CKelDoc::GetDeltaT()");
            return 0;
        }
    }

    // U and V records are paired by their order in the script: the second U takes the second V,
    // wherever the lines stand.
    const std::string vs = FindRecord(zeilen, "V", k);
    if (vs.empty()) {
        AddProtocolLine("Czkw::RechnePSI(): Keine Länge L" + nr + " in Def-Datei gefunden");
        return 0;
    }
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    if (vs.find(";eingefügt;") != std::string::npos) {
        r1 = zl.FindeZelle(Int(vs, 2) + 1);
        c1 = sl.FindeZelle(Int(vs, 3) + 1);
        r2 = zl.FindeZelle(Int(vs, 4) + 1);
        c2 = sl.FindeZelle(Int(vs, 5) + 1);
    } else {
        // The letters "a;a" put the end at the first undefined column, which ApplyRecords
        // determines after inserting an object. There is no end row in this form.
        if (GetDefField(vs, 4) == "a" && GetDefField(vs, 5) == "a") {
            r2 = -1;
            c2 = m_ErsteUndefinierteSpalte;
        } else {
            r2 = MarkerToGridIndex(Int(vs, 4), false, true);
            const std::string& pfad = m_pDoc->GetPathName();
            // For paths containing one of these fragments the length runs down to the last grid
            // line, whatever the end marker says.
            if (pfad.find("iecke") != std::string::npos || pfad.find("ortgang") != std::string::npos)
                r2 = nZeilen;
            c2 = MarkerToGridIndex(Int(vs, 5), true, true);
        }
        r2 = std::min(r2, nZeilen);
        c2 = std::min(c2, nSpalten);
        if (GetDefField(vs, 2) == "l" && GetDefField(vs, 3) == "l") {
            r1 = FindBoundaryCellAbove(r2, c2) + 1;
            c1 = -1;
        } else {
            r1 = MarkerToGridIndex(Int(vs, 2), false);
            c1 = MarkerToGridIndex(Int(vs, 3), true);
        }
    }
    // Field 6 holds degrees. The distance in the grid is a projection, and dividing by the cosine
    // gives the true length: 1.0 at 60 degrees becomes 2.0.
    const double winkel = Real(vs, 6) * kGradFaktor;
    // The length runs across the heat path: between row lines for a path along the row, between
    // column lines for a path along the column. GetAbstand raises for a point that does not
    // exist; the caller's catch reports it.
    l = (entlangZeile ? zl.GetAbstand(r1, r2) : sl.GetAbstand(c1, c2)) / std::cos(winkel);
    return 1;
}

int Czkw::RechnePSI(CDefLines& zeilen) {
    try {
        double u[2] = {0, 0}, dt[2] = {0, 0}, l[2] = {0, 0};
        for (int k = 1; k <= 2; ++k) {
            bool entlang = false;
            const int r = PsiTerm(zeilen, k, u[k - 1], dt[k - 1], l[k - 1], entlang);
            if (r == 0) return 0;
            // U, length and temperature difference of the second term stay 0, so it drops out of
            // the sum below.
            if (r == 2) break;
        }
        double qges = 0.0;
        const std::string q = FindRecord(zeilen, "Q", 1);
        if (!q.empty()) {
            int r0 = 0, c0 = 0, r1 = 0, c1 = 0;
            if (!RangeOfRecord(q, r0, c0, r1, c1) || !m_pDoc->GetBereichQges(r0, c0, r1, c1, qges))
                AddProtocolLine("Czkw::RechnePSI(): Fehler bei Ermittlung von Qges (Bereich) -> "
                                "CKelDoc::GetBereichQges()");
        }
        // Both queries write to the same variable. When a script has a Q and a QM record, the heat
        // flow of the materials is asked for last and replaces that of the range.
        const std::string qm = FindRecord(zeilen, "QM", 1);
        if (!qm.empty() &&
            !m_pDoc->GetMaterialQges(GetDefField(qm, 2), GetDefField(qm, 3), GetDefField(qm, 4), qges))
            AddProtocolLine(
                "Czkw::RechnePSI(): Fehler bei Ermittlung von Qges (Material) -> CKelDoc::GetMaterialQges()");
        // Rounded before psi is computed, with the same decimals AddResultLine writes, so psi can
        // be recalculated by hand from the records.
        for (int k = 0; k < 2; ++k) {
            u[k] = Runden(u[k], 3);
            l[k] = Runden(l[k], 3);
            dt[k] = Runden(dt[k], 1);
        }
        if (dt[0] == 0) {
            AddProtocolLine("Czkw::RechnePSI(): Temperaturdifferenz dT1 ist 0 - PSI nicht berechenbar");
            return 0;
        }
        // The losses of the undisturbed parts are taken off the total, and the rest is related to
        // the first temperature difference. With qges 12 and twice a length of 1, 25 K and U 0.2,
        // this is (12 - 5 - 5) / 25 = 0.08.
        const double psi = (qges - l[0] * dt[0] * u[0] - l[1] * dt[1] * u[1]) / dt[0];
        if (!std::isfinite(psi) || !std::isfinite(qges)) {
            AddProtocolLine("Czkw::RechnePSI(): PSI nicht berechenbar");
            return 0;
        }
        // The second set is written even without a second U record and then holds zeros.
        AddResultLine(zeilen, "U1", u[0]);
        AddResultLine(zeilen, "DT1", dt[0]);
        AddResultLine(zeilen, "L1", l[0]);
        AddResultLine(zeilen, "U2", u[1]);
        AddResultLine(zeilen, "DT2", dt[1]);
        AddResultLine(zeilen, "L2", l[1]);
        AddResultLine(zeilen, "QGES", qges);
        AddResultLine(zeilen, "PSI", psi);
        return 1;
    } catch (...) {
        AddProtocolLine("Czkw::RechnePsi(): Fehler in Funktion -> catch(...)");
        return 0;
    }
}
