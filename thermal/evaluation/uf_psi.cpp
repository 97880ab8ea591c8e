// Uf and psi by hand: the boundary walks, the section lengths and heat flow, the solving of the
// two-part relation, and the command that draws the evaluation line.

#include "thermal/evaluation/uf_psi.h"

#include <cmath>

#include "platform/numbers.h"
#include "thermal/evaluation/evaluation_state.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"
#include "thermal/model/WindowServices.h"
#include "thermal/model/solver/model_access.h"

using platform::formatC;

// Only stores the start values; section, lengths and heat flow are determined in OnInitDialog.
CUFPSI::CUFPSI(CKelDoc* doc, int spalte, int zeile, double letzterU, int modus) : m_pDoc(doc) {
    m_Werte.spalte = spalte;
    m_Werte.zeile = zeile;
    m_Werte.letzterU = letzterU;
    m_Werte.modus = modus;
}

// Walks from the marked cell to all four edges. Up and left count as side A, down and right as
// side B, and a section needs a hit on both sides of one axis.
int CUFPSI::FindeRandbedingungen() {
    m_pDoc->RechneMaterialQ();
    solver::MaterialLookup mats;
    mats.Build();
    CUfPsiWerte& w = m_Werte;
    const int rows = m_pDoc->m_ZeilenKoord.GetZellenAnzahl(), cols = m_pDoc->m_SpaltenKoord.GetZellenAnzahl();
    const int a = g_CellMaterial[w.zeile][w.spalte];
    // Records a constant-temperature cell on a side; every cell of a stretch is looked at, so the
    // outermost find is the one kept.
    auto walk = [&](int i, int j, bool sideA) {
        // Only materials with a fixed temperature (type 1) count; unknown numbers and material
        // number -1 are passed over.
        const CMATERIAL* m = mats.Material(g_CellMaterial[i][j]);
        if (!m || m->m_Temperatur.m_Typ != 1 || m->m_Nummer == -1) return false;
        (sideA ? w.temperaturA : w.temperaturB) = m->m_Temperatur.m_Wert;
        (sideA ? w.transportA : w.transportB) = m->m_Waermetransport.m_Wert;
        return true;
    };
    bool up = false, down = false, left = false, right = false;
    // walk must stand to the left of ||. The other way round, the first hit would short-circuit
    // the later calls and the innermost cell would be kept instead of the outermost.
    for (int i = w.zeile; i >= 0; --i) up = walk(i, w.spalte, true) || up;
    if (!up && g_CellMaterial[0][w.spalte] == a) w.zeilenOffset = 1;
    // Starts one cell further on, so the marked cell is counted for side A alone.
    for (int i = w.zeile + 1; i < rows; ++i) down = walk(i, w.spalte, false) || down;
    for (int j = w.spalte; j >= 0; --j) left = walk(w.zeile, j, true) || left;
    if (!left && g_CellMaterial[w.zeile][0] == a) w.spaltenOffset = 1;
    for (int j = w.spalte + 1; j < cols; ++j) right = walk(w.zeile, j, false) || right;
    // The row is tested first. Its walks also ran last, so when both axes have a pair, the stored
    // temperatures are those of the row and fit the 0 returned.
    if (left && right) return 0;
    if (up && down) return 1;
    return -1;
}

void CUFPSI::OnInitDialog() {
    materials::DialogControls& c = m_Controls;
    CUfPsiWerte& w = m_Werte;
    // For Uf the second U is the unknown and psi is fixed at 0, so both fields are locked and only
    // U1 is entered.
    if (w.modus == 1) {
        c.m_Caption = "Berechnung von Uf (EN 10077-2)";
        c.Enable({kRadioPsi, kLabelPsi, kUnitPsi, kU2, kPsi, kWordPsi, kWordPsi10077}, false);
        c.CheckRadio({kRadioUObenLinks, kRadioUUntenRechts, kRadioPsi}, kRadioUUntenRechts);
        c[kU1].text = "0";
        c[kU2].text = "0.00";
        c[kPsi].text = "0";
    } else {
        // For psi both U values are entered and psi is the locked result.
        c.m_Caption = "Berechnung von Psi (EN 10077-2)";
        c.CheckRadio({kRadioUObenLinks, kRadioUUntenRechts, kRadioPsi}, kRadioPsi);
        c.Enable({kRadioUObenLinks, kRadioUUntenRechts, kPsi}, false);
        c.Enable({kU1, kU2}, true);
        c[kU1].text = "0";
        c[kU2].text = "0";
        c[kPsi].text = "0.00000";
        c.Enable({kWordUf}, false);
    }
    c.m_Focus = kU1;

    // Must precede the lengths and the heat sum: it sets the offsets of the cut and refreshes the
    // m_Q values added up below.
    w.schnitt = FindeRandbedingungen();
    w.dT = w.b1 = w.b2 = 0.0;
    if (w.schnitt == 1) {
        const CGridLineArray& lines = m_pDoc->m_SpaltenKoord;
        const int k = w.spalte + w.spaltenOffset;
        w.b1 = lines.GetAbstand(0, k);
        w.b2 = lines.GetAbstand(k, lines.GetZellenAnzahl());
    } else if (w.schnitt == 0) {
        const CGridLineArray& lines = m_pDoc->m_ZeilenKoord;
        const int k = w.zeile + w.zeilenOffset;
        w.b1 = lines.GetAbstand(0, k);
        w.b2 = lines.GetAbstand(k, lines.GetZellenAnzahl());
    }
    // Either side may be the warmer one, so the difference is taken without its sign.
    if (w.schnitt >= 0) w.dT = std::fabs(w.temperaturA - w.temperaturB);

    double sum = 0.0;
    w.negativerQ = w.positiverQ = 0.0;
    // ProjectMaterial returns null after the last material, which ends the loop. Only
    // surface-resistance materials (type 2) are summed, since the heat enters and leaves the
    // section through them.
    for (int k = 0; const CMATERIAL* m = solver::ProjectMaterial(k); ++k) {
        if (m->m_Nummer <= 0 || m->m_Waermetransport.m_Typ != 2) continue;
        sum += std::fabs(m->m_Q);
        (m->m_Q < 0 ? w.negativerQ : w.positiverQ) += m->m_Q;
    }
    // The same heat is counted once going in and once coming out, so half the sum of the amounts
    // is the flow. With +10.2 and -10.0 W/m Q is 10.1 and the imbalance 0.2 / 20.2 = 0.99 %.
    w.Q = 0.5 * sum;
    // Without any heat flow there is no imbalance to report.
    w.bilanz = w.Q != 0 ? (w.positiverQ + w.negativerQ) / (2.0 * w.Q) * 100.0 : 0.0;
    // Q / dT spread over the whole length: 10.1 W/m at 25 K over 0.4 m gives 1.01. A zero dT or
    // length gives 0.
    w.mittlererU = w.dT != 0 && w.b1 + w.b2 != 0 ? w.Q / w.dT / (w.b1 + w.b2) : 0.0;

    c[kB1].text = formatC("%.3f", w.b1);
    c[kB2].text = formatC("%.3f", w.b2);
    c[kDT].text = formatC("%.2f", w.dT);
    c[kWaermestrom].text = formatC("%.3f", w.Q) + "  W/m";
    c[kBilanz].text = formatC("%.3f", w.bilanz) + "  %";
    c[kMittlererU].text = formatC("%.3f", w.mittlererU) + "  W/m²K";
    c[kLetzterU].text = formatC("%.3f", w.letzterU) + "  W/m²K";
    if (w.dT != 0) c[kL2D].text = formatC("%0.3f", w.Q / w.dT);
}

// Commas are repaired in the two fields that are not the unknown, and in dT, b1 and b2. All six
// are then read, whichever radio is checked.
bool CUFPSI::DoDataExchange() {
    const int radio = m_Controls.CheckedRadio({kRadioUObenLinks, kRadioUUntenRechts, kRadioPsi});
    if (radio == kRadioUObenLinks)
        evaluation::KommaZuPunkt(m_Controls, {kU2, kPsi});
    else if (radio == kRadioUUntenRechts)
        evaluation::KommaZuPunkt(m_Controls, {kU1, kPsi});
    else
        evaluation::KommaZuPunkt(m_Controls, {kU1, kU2});
    evaluation::KommaZuPunkt(m_Controls, {kDT, kB1, kB2});
    CUfPsiWerte& w = m_Werte;
    // The lengths and dT come back from their displayed texts, so a b1 of 0.1234 counts as 0.123
    // from here on. Q is not read and keeps its full precision.
    return evaluation::LeseZahl(m_Controls, kPsi, w.psi) && evaluation::LeseZahl(m_Controls, kU1, w.U1) &&
           evaluation::LeseZahl(m_Controls, kU2, w.U2) && evaluation::LeseZahl(m_Controls, kDT, w.dT) &&
           evaluation::LeseZahl(m_Controls, kB1, w.b1) && evaluation::LeseZahl(m_Controls, kB2, w.b2);
}

// Solves L2D = U1 · b1 + U2 · b2 + psi for the checked quantity. With L2D = 0.404, b1 = 0.2, U1 =
// 1.0, b2 = 0.1 and psi = 0, U2 is (0.404 - 0.2) / 0.1 = 2.04. A zero dT, or a zero length under
// the wanted U, gives 0.
bool CUFPSI::OnBerechnen() {
    if (!DoDataExchange()) return false;
    CUfPsiWerte& w = m_Werte;
    switch (m_Controls.CheckedRadio({kRadioUObenLinks, kRadioUUntenRechts, kRadioPsi})) {
    case kRadioUObenLinks:
        w.U1 = w.dT == 0 || w.b1 == 0 ? 0.0 : (w.Q / w.dT - w.b2 * w.U2 - w.psi) / w.b1;
        m_RotesFeld = kU1;
        m_RoterText = formatC("%-.3f", w.U1);
        break;
    case kRadioUUntenRechts:
        w.U2 = w.dT == 0 || w.b2 == 0 ? 0.0 : (w.Q / w.dT - w.b1 * w.U1 - w.psi) / w.b2;
        m_RotesFeld = kU2;
        m_RoterText = formatC("%-.3f", w.U2);
        break;
    case kRadioPsi:
        w.psi = w.dT == 0 ? 0.0 : w.Q / w.dT - w.b1 * w.U1 - w.b2 * w.U2;
        m_RotesFeld = kPsi;
        m_RoterText = formatC("%-.5f", w.psi);
        break;
    default:
        break;
    }
    return true;
}

// Makes U1 the unknown: its field is locked and cleared, and U2 is opened. U2 shows the member
// from the last reading or calculation, so text typed since then is replaced.
void CUFPSI::OnRadioUObenLinks() {
    m_Controls.CheckRadio({kRadioUObenLinks, kRadioUUntenRechts, kRadioPsi}, kRadioUObenLinks);
    m_Controls.Enable({kU1, kPsi}, false);
    m_Controls.Enable({kU2}, true);
    if (m_Werte.modus == 2) m_Controls[kPsi].text = "0.00000";
    m_Controls[kU1].text = "0.000";
    m_Controls[kU2].text = formatC("%-.3f", m_Werte.U2);
    m_Controls.m_Focus = kU2;
}

void CUFPSI::OnRadioUUntenRechts() {
    m_Controls.CheckRadio({kRadioUObenLinks, kRadioUUntenRechts, kRadioPsi}, kRadioUUntenRechts);
    m_Controls.Enable({kU2, kPsi}, false);
    m_Controls.Enable({kU1}, true);
    // In psi mode the field may still show a calculated psi, which would otherwise enter the U
    // calculation as an input.
    if (m_Werte.modus == 2) m_Controls[kPsi].text = "0.00000";
    m_Controls[kU2].text = "0.000";
    m_Controls[kU1].text = formatC("%-.3f", m_Werte.U1);
    m_Controls.m_Focus = kU1;
}

void CUFPSI::OnRadioPsi() {
    m_Controls.CheckRadio({kRadioUObenLinks, kRadioUUntenRechts, kRadioPsi}, kRadioPsi);
    m_Controls.Enable({kPsi}, false);
    m_Controls.Enable({kU1, kU2}, true);
    m_Controls[kPsi].text = "0.00000";
    m_Controls[kU1].text = formatC("%-.3f", m_Werte.U1);
    m_Controls[kU2].text = formatC("%-.3f", m_Werte.U2);
    m_Controls.m_Focus = kU1;
}

// Only the texts change, including that of a locked field; U1 and U2 take the value over at the
// next OnBerechnen.
void CUFPSI::OnUebernehmen() {
    m_Controls[kU1].text = m_Controls[kU2].text = formatC("%-.3f", m_Werte.letzterU);
}

namespace evaluation {

namespace {

// Pixel of the grid line after the last cell, or the end of the pixel array when it is off screen.
int LastLinePixel(EvaluationView& view, const CGridLineArray& lines, const CGridLineArray& pixels, bool x) {
    // n cells have n + 1 grid lines, so index n is the line that closes the last cell.
    const int p = x ? view.PixelX(lines.GetKoordAt(lines.GetZellenAnzahl()))
                    : view.PixelY(lines.GetKoordAt(lines.GetZellenAnzahl()));
    return p > 0 ? p : pixels.GetKoordAt(pixels.GetSize() - 1);
}

} // namespace

// Checks the marking and the calculation, draws the cut line if there is a view, and hands over
// the start values. The line is drawn even when an open dialog makes the function return false.
bool UfPsiAuswerten(CKelDoc& doc, EvaluationView* view, UfPsiStart& start) {
    int spalte = 0, zeile = 0;
    if (!MarkierteZelle(doc, spalte, zeile)) {
        if (view) view->ShowStatus("Uf/Psi: bitte zuerst eine Zelle markieren.");
        return false;
    }
    int vertikal = 0, horizontal = 0, grenze1 = -1, grenze2 = -1, seite = 0;
    // The U value itself is not used further; -1 is how an uncalculated project shows.
    const double u = doc.GetUWert(spalte, zeile, vertikal, horizontal, grenze1, grenze2, seite);
    if (u == -1) {
        Meldung("Bitte Projekt zuerst berechnen!");
        return false;
    }
    if (view) {
        // A scrolled view is fitted to the whole project first, and the pixel grid is renewed
        // before positions are asked for, since the line is to span the section from edge to edge.
        if (g_firstColumn != 0 || g_firstRow != 0) view->FitWholeProject();
        view->UpdatePixelGrid();
        if (vertikal) {
            const int k = seite == 1 || seite == 2 ? spalte + 1 : spalte;
            const int x = view->PixelX(doc.m_SpaltenKoord.GetKoordAt(k));
            view->SetEvaluationLine(x, 24, x, LastLinePixel(*view, doc.m_ZeilenKoord, doc.m_ZeilenPixel, false));
        } else if (horizontal) {
            const int k = seite == 1 ? zeile + 1 : zeile;
            const int y = view->PixelY(doc.m_ZeilenKoord.GetKoordAt(k));
            view->SetEvaluationLine(24, y, LastLinePixel(*view, doc.m_SpaltenKoord, doc.m_SpaltenPixel, true), y);
        } else {
            view->SetEvaluationLine(0, 0, 0, 0);
        }
    }
    if (g_UfPsiDialogOffen) return false; // an open dialog keeps its cell and values
    start.spalte = spalte;
    start.zeile = zeile;
    // Takes the globally kept last U, which OnUebernehmen later copies into both U fields.
    start.letzterU = g_LetzterUWert;
    return true;
}

} // namespace evaluation
