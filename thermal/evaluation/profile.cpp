// The profile window's path, totals, layers, curves and scale, and the profile command.

#include "thermal/evaluation/profile.h"

#include <algorithm>
#include <cmath>

#include "platform/numbers.h"
#include "thermal/evaluation/evaluation_state.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/Material.h"
#include "thermal/model/Vapour.h"
#include "thermal/model/solver/model_access.h"
#include "thermal/model/solver/results.h"

using platform::formatC;

namespace {

// Reads the straight run of cells between two boundary cells out of the global cell arrays and
// turns it into a list of rectangles, lines and texts in pixels. Verlauf() drives this: selected
// cell, material check, path search, range checks, red line in the view, then the modal window; a
// failing step ends the command. ZeichneVerlauf() builds the list anew on each call from Pfad()
// and Randzellen(), so no drawing is kept between calls. The cell arrays are indexed row first,
// then column, while the constructor and the helpers in namespace evaluation take the column
// first.
constexpr COLORREF kSchwarz = RGB(0, 0, 0);
constexpr COLORREF kRot = RGB(255, 0, 0);
constexpr COLORREF kBlau = RGB(0, 0, 255);

// Collects the elements in paint order: later entries cover earlier ones, so the white background
// has to be added first.
struct Zeichner {
    std::vector<ProfilElement> e;
    int px = 0, py = 0; // the pen position of move / line
    void Linie(int x1, int y1, int x2, int y2, COLORREF c, int w, const char* ebene, bool punkte = false,
               bool striche = false) {
        ProfilElement l;
        l.art = ProfilElement::Linie;
        l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
        l.farbe = c;
        l.breite = w;
        l.gepunktet = punkte;
        l.gestrichelt = striche;
        l.ebene = ebene;
        e.push_back(l);
    }
    void MoveTo(int x, int y) { px = x, py = y; }
    // Draws from the pen position and leaves the pen at the end point, so consecutive calls join
    // into one curve. A new curve needs MoveTo first, or it hangs on the end of the previous one.
    void LineTo(int x, int y, COLORREF c, const char* ebene, bool striche = false) {
        Linie(px, py, x, y, c, 1, ebene, false, striche);
        MoveTo(x, y);
    }
    void Text(int x, int y, const std::string& t, COLORREF c, int hoehe, const char* ebene) {
        ProfilElement l;
        l.art = ProfilElement::Text;
        l.x1 = x, l.y1 = y;
        l.farbe = c;
        l.schrifthoehe = hoehe;
        l.text = t;
        l.ebene = ebene;
        e.push_back(l);
    }
    void Rechteck(ProfilElement::Art art, int l, int t, int r, int b, COLORREF c) {
        ProfilElement x;
        x.art = art;
        x.x1 = l, x.y1 = t, x.x2 = r, x.y2 = b;
        x.farbe = c;
        x.ebene = "rahmen";
        e.push_back(x);
    }
};

// An unknown number gives an empty name, and the legend then shows only the running number and the
// dash.
std::string MaterialName(int nummer) {
    const int i = g_ProjectMaterials.FindMaterialNummer(nummer);
    return i >= 0 ? g_ProjectMaterials.GetMaterialName(i) : std::string();
}

} // namespace

// The boundary cells lie one step outside the stored path, on its low and high side. With path
// rows 5 to 8 of a vertical run they are rows 4 and 9, so the path must not touch the edge of the
// cell arrays.
void CTemperaturverlauf::Randzellen(int& z1, int& s1, int& z2, int& s2) const {
    if (m_bVertikal) {
        z1 = m_ErsteZeile - 1, s1 = m_ErsteSpalte, z2 = m_LetzteZeile + 1, s2 = m_LetzteSpalte;
    } else {
        z1 = m_ErsteZeile, s1 = m_ErsteSpalte - 1, z2 = m_LetzteZeile, s2 = m_LetzteSpalte + 1;
    }
}

// Lists the path cells without the two boundary cells, from the low to the high index. The result
// is empty when the boundary cells are direct neighbours, because the first index is then greater
// than the last.
std::vector<CTemperaturverlauf::Zelle> CTemperaturverlauf::Pfad() const {
    std::vector<Zelle> pfad;
    const int von = m_bVertikal ? m_ErsteZeile : m_ErsteSpalte;
    const int bis = m_bVertikal ? m_LetzteZeile : m_LetzteSpalte;
    for (int k = von; k <= bis; ++k) {
        const int i = m_bVertikal ? k : m_ErsteZeile, j = m_bVertikal ? m_ErsteSpalte : k;
        const double d = m_bVertikal ? m_pDoc->m_ZeilenKoord.GetZellbreite(k) : m_pDoc->m_SpaltenKoord.GetZellbreite(k);
        // The sd value is the cell's thickness times its g_CellMue value: 0.1 m with a value of 50
        // gives 5 m.
        pfad.push_back({g_CellMaterial[i][j], d, d * g_CellMue[i][j], g_CellTemperature[i][j], g_CellPressure[i][j]});
    }
    return pfad;
}

// Needs a positive pressure in both boundary cells and at least one vapour coupling other than 0
// along the path. Pressures alone are not taken as a result of the moisture run.
bool CTemperaturverlauf::FeuchteBerechnet() const {
    int z1, s1, z2, s2;
    Randzellen(z1, s1, z2, s2);
    if (!(g_CellPressure[z1][s1] > 0) || !(g_CellPressure[z2][s2] > 0)) return false;
    // the vapour run couples every cell it solves
    const int von = m_bVertikal ? m_ErsteZeile : m_ErsteSpalte;
    // The high boundary cell is included here, so a path of n cells is tested at n + 1 indexes.
    const int bis = m_bVertikal ? m_LetzteZeile + 1 : m_LetzteSpalte + 1;
    for (int k = von; k <= bis; ++k) {
        const int i = m_bVertikal ? k : m_ErsteZeile, j = m_bVertikal ? m_ErsteSpalte : k;
        if ((m_bVertikal ? g_CellVapourCouplingY[i][j] : g_CellVapourCouplingX[i][j]) != 0) return true;
    }
    return false;
}

std::string CTemperaturverlauf::TaupunktText(int zeile, int spalte) const {
    if (!FeuchteBerechnet()) return "-";
    return formatC("%-4.2f", Taupunkttemperatur(g_CellPressure[zeile][spalte]));
}

void CTemperaturverlauf::OnInitDialog() {
    m_Controls.m_Caption = "Verlauf";
    m_Controls[kUWert].text = TranslateCompound("U-Wert : ") + " " + formatC("%4.2f", m_UWert) + " W/(m²*K)";
    m_Controls[kSkala].checked = false;
    // A temperature profile is offered over the thickness only. A pressure profile leaves both
    // axes selectable and starts with sd.
    if (m_bTemperatur) {
        m_Controls[kSd].visible = false;
        m_Controls.CheckRadio({kDicke, kSd}, kDicke);
    } else {
        m_Controls.CheckRadio({kDicke, kSd}, kSd);
    }
}

// Gives multiples of the step, beginning at min cut towards zero to a multiple. From 3 to 21 in
// steps of 5 the start is 0 and n = int(3.6 + 1) = 4, which gives 0, 5, 10, 15 and 20.
std::vector<double> CTemperaturverlauf::SkalaWerte(double min, double max, double schritt) {
    std::vector<double> werte;
    double v = static_cast<int>(min / schritt) * schritt;
    const int n = static_cast<int>((max - min) / schritt + 1);
    // The loop includes n, so the last value can lie above max: from -10 to 20 in steps of 5, n is
    // 7 and the eighth value is 25. The drawing code leaves such lines out.
    for (int k = 0; n >= 0 && k <= n; ++k, v += schritt) werte.push_back(v);
    return werte;
}

std::vector<ProfilElement> CTemperaturverlauf::ZeichneVerlauf(int breite, int hoehe) {
    Zeichner z;
    const bool ueberSd = m_Controls.CheckedRadio({kDicke, kSd}) == kSd;
    // The strip of 80 pixels below B holds the legend. At 700 x 420 pixels the frame runs from
    // (10, 50) to (690, 340); the worked numbers further down use this size.
    const int L = 10, T = 50, R = breite - 10, B = hoehe - 80;
    z.Rechteck(ProfilElement::Flaeche, L, T, R, B, RGB(255, 255, 255));
    z.Rechteck(ProfilElement::Rahmen, L, T, R, B, kSchwarz);

    const std::vector<Zelle> pfad = Pfad();
    // The weight of a cell along the horizontal axis. Every x position goes through it, so layers
    // and curves stay on the same axis when the radio changes.
    auto w = [&](const Zelle& c) { return ueberSd ? c.sd : c.d; };
    double gesamt = 0.0;
    for (const Zelle& c : pfad) gesamt += w(c);
    // The radio texts are set as a side effect and before the early return, so they also change
    // when no curve can be drawn. The window reads them back after painting.
    m_Controls[kDicke].text = TranslateCompound("Materialdicke : ") + " " + formatC("%4.2f", gesamt) + " m";
    m_Controls[kSd].text = "sd = " + formatC("%4.2f", gesamt) + " m";
    // Later positions are divided by the total. A total of 0, for example sd when all g_CellMue
    // values are 0, leaves just the background and the frame.
    if (pfad.empty() || !(gesamt > 0)) return z.e;

    z.Linie(L + 100, B - 30, L + 100, T + 30, kSchwarz, 2, "achse");
    z.Linie(R - 100, B - 30, R - 100, T + 30, kSchwarz, 2, "achse");
    const int W = (R - L) - 200;

    // Layers: a line and a number where the material changes; numbers past the list are left out.
    int z1, s1, z2, s2;
    Randzellen(z1, s1, z2, s2);
    // The list starts with the low boundary cell and ends with the high one, so a material can
    // appear more than once in the legend. A number in the drawing is the position in this list,
    // not the material number.
    std::vector<int> nummern{g_CellMaterial[z1][s1]};
    z.Text(L + 80, T + 20, "1", kSchwarz, 16, "schicht");
    int vorher = -1, q = 0;
    double breiteSchicht = 0.0;
    for (const Zelle& c : pfad) {
        if (c.material == vorher) {
            breiteSchicht += w(c);
            continue;
        }
        // The finished layer's width is added to q when the next one begins. With W = 480 and a
        // first layer of 0.25 m out of 1 m, q becomes 120 and the line stands at x = 230. For the
        // first cell the width is still 0, so its line falls on the left axis.
        q = static_cast<int>(breiteSchicht / gesamt * W + q);
        const int x = L + 100 + q;
        z.Linie(x, B - 30, x, T + 30, kSchwarz, 1, "schicht");
        // One place is kept for the high boundary cell: at most 28 layers follow the first entry,
        // and the boundary brings the list to 30. Further layers still get their line.
        if (static_cast<int>(nummern.size()) < kMaxNummern - 1) {
            nummern.push_back(c.material);
            z.Text(x, T + 20, formatC("%d", static_cast<int>(nummern.size())), kSchwarz, 16, "schicht");
        }
        breiteSchicht = w(c);
        vorher = c.material;
    }
    nummern.push_back(g_CellMaterial[z2][s2]);
    z.Text(R - 85, T + 20, formatC("%d", static_cast<int>(nummern.size())), kSchwarz, 16, "schicht");

    if (ueberSd)
        z.Text(L + (R - L) / 2 - 60, B - 25, "- sd = " + formatC("%3.2f", gesamt) + " m -", kSchwarz, 16, "achse");
    else
        z.Text(L + (R - L) / 2 - 55, B - 25, "- d = " + formatC("%3.2f", gesamt) + " m -", kSchwarz, 16, "achse");

    // Six entries make a column, 160 pixels wide with 11 pixels per row. Entry 8 (n = 7) stands in
    // the second column, second row. Six rows take 66 pixels and so fit below the frame.
    for (size_t n = 0; n < nummern.size(); ++n)
        z.Text(L + static_cast<int>(n / 6) * 160, B + 11 * static_cast<int>(n % 6),
               formatC("%d", static_cast<int>(n + 1)) + " - " + MaterialName(nummern[n]), kSchwarz, -10, "legende");

    // The curves use the height between T + 50 and B - 50, which is H = 190 at a client height of
    // 420.
    const int a = L + 100, c = R - 100, H = (B - T) - 100;
    std::vector<int> xs;
    double s = 0.0;
    for (const Zelle& zelle : pfad) {
        // A cell's value belongs to its centre, so half the width is added before the point is
        // taken and half after it. The sum stays a double and is cut to pixels for each point, so
        // rounding does not add up. Cells of width 0, possible with sd, fall on the same x.
        s += w(zelle) / 2;
        xs.push_back(static_cast<int>(s / gesamt * (c - a) + a));
        s += w(zelle) / 2;
    }
    const bool skala = m_Controls.Get(kSkala).checked;
    // Maps mn to B - 50 and mx to T + 50. It divides by mx - mn, so it may be called only after
    // the check that the range is positive.
    auto zeichneSkala = [&](double mn, double mx) {
        const double schritt = m_bTemperatur ? 5.0 : 200.0;
        for (double v : SkalaWerte(mn, mx, schritt)) {
            const int y = (B - 50) - static_cast<int>((v - mn) / (mx - mn) * H);
            // Drops values above mx: for -10 to 20 the value 25 would land at y = 69, above the
            // limit of 100.
            if (y < T + 50) continue;
            z.Linie(a - 50, y, c, y, kSchwarz, 1, "skala", true);
            z.Text(a - 90, y - 5, formatC(m_bTemperatur ? "%-4.2f" : "%5.0f", v), kSchwarz, -10, "skala");
        }
    };
    // the unit of the value axis stands there with or without the scale
    z.Text(a - 90, T + 28, m_bTemperatur ? "[C°]" : "[Pa]", kSchwarz, -10, "einheit");

    const double t1 = g_CellTemperature[z1][s1], t2 = g_CellTemperature[z2][s2];
    if (m_bTemperatur) {
        const double tmax = std::max(t1, t2), tmin = std::min(t1, t2), dT = tmax - tmin;
        if (!(dT > 0)) return z.e;
        // The curve is placed from its left end: the colder side starts at the bottom of the
        // range, the warmer side at the top.
        const int y0 = t1 == tmin ? B - 50 : T + 50;
        // All temperatures are placed relative to t1. With t1 = -10, t2 = 20 and H = 190, y0 is
        // 290; 5 degrees gives 290 - 95 = 195 and 20 degrees gives 100.
        auto y = [&](double t) { return y0 + static_cast<int>((t1 - t) / dT * H); };
        // The boundary temperatures stand 10 pixels outside the axes, so the first and last piece
        // of the curve lead from the boundary cell to the nearest cell centre.
        z.MoveTo(a - 10, y0);
        z.Text(a - 50, y0 - 5, formatC("%-4.2f", t1), kRot, 14, "kurve");
        // This is the value of the first path cell, not of the boundary cell; the right side uses
        // the last path cell in the same way.
        z.Text(a - 85, y0 + 10, "OFT=" + formatC("%-4.2f", pfad.front().t), kRot, 14, "kurve");
        z.Text(a - 95, B - 20, TranslateCompound("Taupunkt:") + TaupunktText(z1, s1), kBlau, 14, "taupunkt");
        for (size_t k = 0; k < pfad.size(); ++k) z.LineTo(xs[k], y(pfad[k].t), kRot, "kurve");
        const int ye = y(t2);
        z.LineTo(c + 10, ye, kRot, "kurve");
        z.Text(c + 15, ye - 5, formatC("%-4.2f", t2), kRot, 14, "kurve");
        z.Text(c + 15, ye + 10, "OFT=" + formatC("%-4.2f", pfad.back().t), kRot, 14, "kurve");
        z.Text(c - 25, B - 20, TranslateCompound("Taupunkt:") + TaupunktText(z2, s2), kBlau, 14, "taupunkt");
        // The dew point of every cell's partial pressure, where the moisture run gave one.
        if (FeuchteBerechnet()) {
            bool erster = true;
            for (size_t k = 0; k < pfad.size(); ++k) {
                // Cells without a positive pressure are passed over, and the dashed line joins
                // their neighbours directly.
                if (!(pfad[k].p > 0)) continue;
                // A dew point can lie outside the temperature range: -20 in the example above
                // would give y = 353 and is held at B = 340. std::clamp requires T <= B, so the
                // client height must be at least 130.
                const int yk = std::clamp(y(Taupunkttemperatur(pfad[k].p)), T, B);
                if (erster)
                    z.MoveTo(xs[k], yk);
                else
                    z.LineTo(xs[k], yk, kBlau, "taupunktkurve", true);
                erster = false;
            }
        }
        if (skala) zeichneSkala(tmin, tmax);
        return z.e;
    }

    const double p1 = g_CellPressure[z1][s1], p2 = g_CellPressure[z2][s2];
    const double sat1 = Saettigungsdampfdruck(t1), sat2 = Saettigungsdampfdruck(t2);
    // Both curves share one scale from the lower partial pressure to the higher saturation
    // pressure, so their distance can be read directly and they meet where the partial pressure
    // equals saturation.
    const double pmax = std::max(sat1, sat2), pmin = std::min(p1, p2), range = pmax - pmin;
    if (!(range > 0)) return z.e;
    // Finds the height of the left pressure; a value within 0.1 Pa of the minimum goes exactly on
    // the bottom line. With a range of 300 to 2300 Pa and p1 = 1300, yp is 290 - 95 = 195.
    const int yp = std::fabs(pmin - p1) < 0.1 ? B - 50 : B - 50 - static_cast<int>((p1 - pmin) / range * H);
    z.MoveTo(a, yp);
    z.Text(a - 50, yp, formatC("%4.0f", p1), kRot, 14, "kurve");
    for (size_t k = 0; k < pfad.size(); ++k)
        z.LineTo(xs[k], yp + static_cast<int>((p1 - pfad[k].p) / range * H), kRot, "kurve");
    // The following points are offsets from yp. In the same example p2 = 300 gives 195 + 95 = 290,
    // the bottom line.
    const int ype = yp + static_cast<int>((p1 - p2) / range * H);
    z.LineTo(c, ype, kRot, "kurve");
    z.Text(c + 15, ype, formatC("%4.0f", p2) + " (p)", kRot, 14, "kurve");
    // The same placement for saturation, with the top line as the exact case when the left side
    // has the higher saturation pressure.
    const int ys = std::fabs(pmax - sat1) < 0.1 ? T + 50 : B - 50 - static_cast<int>((sat1 - pmin) / range * H);
    z.Text(a - 50, ys - 10, formatC("%4.0f", sat1), kBlau, 14, "saettigung");
    z.MoveTo(a, ys);
    for (size_t k = 0; k < pfad.size(); ++k)
        z.LineTo(xs[k], ys + static_cast<int>((sat1 - Saettigungsdampfdruck(pfad[k].t)) / range * H), kBlau,
                 "saettigung");
    const int yse = ys + static_cast<int>((sat1 - sat2) / range * H);
    z.LineTo(c, yse, kBlau, "saettigung");
    z.Text(c + 10, yse - 10, formatC("%4.0f", sat2) + " (psat)", kBlau, 14, "saettigung");
    if (skala) zeichneSkala(pmin, pmax);
    return z.e;
}

namespace evaluation {

bool ProfilZelle(CKelDoc& doc, int& spalte, int& zeile) {
    if (MarkierteZelle(doc, spalte, zeile)) return true;
    Meldung("Bitte waehlen Sie eine Zelle aus!");
    return false;
}

// Accepts only a cell whose material number is not 0, is found in the project's list and has
// temperature type 2. The lookup index is tested first, because FindMaterialNummer reports a
// missing number with a negative one.
bool PruefeProfilMaterial(int spalte, int zeile) {
    const int nummer = g_CellMaterial[zeile][spalte];
    const int i = g_ProjectMaterials.FindMaterialNummer(nummer);
    const MATWERT* t = i >= 0 ? g_ProjectMaterials.GetMaterialTemperatur(i) : nullptr;
    if (nummer != 0 && t && t->m_Typ == 2) return true;
    Meldung("Zelle nicht definiert oder Temperatur konstant!");
    return false;
}

// GetUWert fills the directions and the boundary indexes of pfad. With neither direction set the
// result is false without a message, so callers end silently in that case.
bool FindeUPfad(CKelDoc& doc, int spalte, int zeile, UPfad& pfad) {
    int adiabat = 0;
    pfad.uWert = doc.GetUWert(spalte, zeile, pfad.vertikal, pfad.horizontal, pfad.grenze1, pfad.grenze2, adiabat);
    // Stored before the check, so g_LetzterUWert also becomes -1 when the project has not been
    // calculated.
    g_LetzterUWert = pfad.uWert;
    if (pfad.uWert == -1) {
        Meldung("Bitte Projekt zuerst berechnen!");
        return false;
    }
    return pfad.vertikal || pfad.horizontal;
}

void ZeichnePfadLinie(CKelDoc& doc, EvaluationView& view, int spalte, int zeile, const UPfad& pfad) {
    view.UpdatePixelGrid();
    // Gives the pixel centre of cell k within the visible lines: lines at 100 and 140 give 120. A
    // cell before the first visible one gives the fixed position 24, a cell past the last one
    // gives the last grid line, so the red line ends at the edge of the view.
    auto mitte = [](const CGridLineArray& pixel, int k, int anzahl) {
        if (k < 0) return 24;
        if (k >= anzahl) return pixel.GetKoordAt(std::min(k, pixel.GetSize() - 1));
        return pixel.GetKoordAt(k) + (pixel.GetKoordAt(k + 1) - pixel.GetKoordAt(k)) / 2;
    };
    if (pfad.vertikal) {
        const int x1 = view.PixelX(doc.m_SpaltenKoord.GetKoordAt(spalte));
        const int x = x1 + (view.PixelX(doc.m_SpaltenKoord.GetKoordAt(spalte + 1)) - x1) / 2;
        // There is one grid line more than there are cells, hence the - 1.
        const int n = doc.m_ZeilenPixel.GetSize() - 1;
        // The pixel arrays start at the first visible row, while grenze1 and grenze2 count from
        // the start of the project, so g_firstRow is taken off. The columns below do the same with
        // g_firstColumn.
        view.SetEvaluationLine(x, mitte(doc.m_ZeilenPixel, pfad.grenze1 - g_firstRow, n), x,
                               mitte(doc.m_ZeilenPixel, pfad.grenze2 - g_firstRow, n));
    } else {
        const int y1 = view.PixelY(doc.m_ZeilenKoord.GetKoordAt(zeile));
        const int y = y1 + (view.PixelY(doc.m_ZeilenKoord.GetKoordAt(zeile + 1)) - y1) / 2;
        const int n = doc.m_SpaltenPixel.GetSize() - 1;
        view.SetEvaluationLine(mitte(doc.m_SpaltenPixel, pfad.grenze1 - g_firstColumn, n), y,
                               mitte(doc.m_SpaltenPixel, pfad.grenze2 - g_firstColumn, n), y);
    }
}

void Verlauf(CKelDoc& doc, EvaluationView& view, int temperatur) {
    int spalte = 0, zeile = 0;
    if (!ProfilZelle(doc, spalte, zeile)) return;
    view.FitWholeProject();
    if (!PruefeProfilMaterial(spalte, zeile)) return;
    UPfad pfad;
    if (!FindeUPfad(doc, spalte, zeile, pfad)) return;
    // The path excludes the boundary cells: grenze1 = 4 and grenze2 = 9 give cells 5 to 8, and
    // Randzellen() leads back to 4 and 9. The profile object lives on the stack, and the window
    // only refers to it.
    CTemperaturverlauf dlg = pfad.vertikal
                                 ? CTemperaturverlauf(spalte, pfad.grenze1 + 1, spalte, pfad.grenze2 - 1, 1, &doc,
                                                      temperatur, pfad.uWert)
                                 : CTemperaturverlauf(pfad.grenze1 + 1, zeile, pfad.grenze2 - 1, zeile, 0, &doc,
                                                      temperatur, pfad.uWert);
    int z1, s1, z2, s2;
    dlg.Randzellen(z1, s1, z2, s2);
    // Catches the case in which ZeichneVerlauf() would stop after the axes because the temperature
    // difference is 0. The pressure check below does the same with the range used there.
    if (temperatur && g_CellTemperature[z1][s1] == g_CellTemperature[z2][s2]) {
        Meldung("Beide Randzellen haben dieselbe Temperatur: es gibt keinen Temperaturverlauf.");
        return;
    }
    if (!temperatur) {
        const double pmax = std::max(Saettigungsdampfdruck(g_CellTemperature[z1][s1]),
                                     Saettigungsdampfdruck(g_CellTemperature[z2][s2]));
        if (!(pmax - std::min(g_CellPressure[z1][s1], g_CellPressure[z2][s2]) > 0)) {
            Meldung("Der Dampfdruck hat keinen Wertebereich: es gibt keinen Partialdruckverlauf.");
            return;
        }
    }
    // The line is set just before the modal window opens and reset to zeros when DoModal()
    // returns.
    ZeichnePfadLinie(doc, view, spalte, zeile, pfad);
    dlg.DoModal();
    view.SetEvaluationLine(0, 0, 0, 0);
}

} // namespace evaluation
