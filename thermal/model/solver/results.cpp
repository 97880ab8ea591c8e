// Result queries of the document: flux densities, value ranges, region heat flows and
// temperatures, surface temperatures, U values, per-material sums, and the two resets.

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "thermal/model/solver/cavity_internal.h"
#include "thermal/model/solver/model_access.h"
#include "thermal/model/solver/solver.h"

namespace {

// A snapshot of the material table for one query, giving a cell's material and its type codes by
// number. A cell whose number has no record reports type -1, which matches none of the types
// tested below. Construction walks the whole table, so create it once per query and not inside a
// cell loop.
struct CellTypes {
    solver::MaterialLookup mats;
    CellTypes() { mats.Build(); }
    const CMATERIAL* At(int i, int j) const { return mats.Material(g_CellMaterial[i][j]); }
    int Transport(int i, int j) const {
        const CMATERIAL* m = At(i, j);
        return m ? m->m_Waermetransport.m_Typ : -1;
    }
    int TempType(int i, int j) const {
        const CMATERIAL* m = At(i, j);
        return m ? m->m_Temperatur.m_Typ : -1;
    }
};

struct Range {
    int r1, c1, r2, c2;
};

// Both bounds of a range are inclusive, hence the - 1 on the counts. Four zeros mean the whole
// grid, so they never stand for the single cell (0,0). Other ranges pass through without clipping
// and must already lie inside the grid.
Range WholeGridIfZero(const CKelDoc* doc, int r1, int c1, int r2, int c2) {
    if (r1 == 0 && c1 == 0 && r2 == 0 && c2 == 0)
        return {0, 0, doc->m_ZeilenKoord.GetZellenAnzahl() - 1, doc->m_SpaltenKoord.GetZellenAnzahl() - 1};
    return {r1, c1, r2, c2};
}

// Gives a uniform field some extent: a constant 20 becomes 0 to 40, and a constant 0 becomes -1 to
// 1.
void Widen(double& mn, double& mx) {
    if (mn == mx) {
        const double v = mn;
        if (v != 0) {
            mn = v - v;
            mx = v + v;
        } else {
            mn = -1;
            mx = 1;
        }
    }
}

// The start value has to lie above every value that can occur, and its negative below. With no
// cells at all the caller gets exactly these start values back, the minimum above the maximum.
template <class F> void MinMaxOver(const CKelDoc* doc, double& mn, double& mx, double start, F value) {
    mn = start;
    mx = -start;
    const int rows = doc->m_ZeilenKoord.GetZellenAnzahl();
    const int cols = doc->m_SpaltenKoord.GetZellenAnzahl();
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            const double v = value(i, j);
            if (v < mn) mn = v;
            if (v > mx) mx = v;
        }
    Widen(mn, mx);
}

// The condensate field holds these codes in place of an amount in some cells. The comparison is
// exact, so a computed -1.2 still counts as an amount.
bool IsMarker(double v) {
    return v == -1.0 || v == -2.0 || v == -3.0 || v == -4.0;
}

// Sums a per-cell value per material number into the project records.
template <class Cell, class Store> void SumPerMaterial(const CKelDoc* doc, Cell cell, Store store) {
    // Indexed directly by material number; slot 0 stays unused, and cells numbered 0, negative or
    // above 1000 are left out.
    std::vector<double> sum(1001, 0.0); // numbers 1 to 1000
    const int rows = doc->m_ZeilenKoord.GetZellenAnzahl();
    const int cols = doc->m_SpaltenKoord.GetZellenAnzahl();
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            const int n = g_CellMaterial[i][j];
            if (n > 0 && n <= 1000) cell(sum[n], i, j);
        }
    // The null returned past the last index ends the loop. A material without cells is stored as
    // 0, which replaces the value of an earlier run, and two records with the same number receive
    // the same sum.
    for (int k = 0; CMATERIAL* m = const_cast<CMATERIAL*>(solver::ProjectMaterial(k)); ++k)
        if (m->m_Nummer > 0 && m->m_Nummer <= 1000) store(*m, sum[m->m_Nummer]);
}

} // namespace

// Judges by the vapour couplings and not by the pressures: one non-zero coupling in either
// direction is enough, and the search stops there.
bool VapourResultsPresent(const CKelDoc& doc) {
    const int rows = doc.m_ZeilenKoord.GetZellenAnzahl(), cols = doc.m_SpaltenKoord.GetZellenAnzahl();
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            if (g_CellVapourCouplingX[i][j] != 0.0 || g_CellVapourCouplingY[i][j] != 0.0) return true;
    return false;
}

// Inverts the exponential saturation formula: the factor is 1 / 610.5, so x is the logarithm of
// the pressure over its value at 0 degrees. For p = 1170, x is about 0.650 and the result about
// 9.3. At 610.5 x is 0 and both branches give 0, so they join without a jump. The pressure must be
// positive.
double Taupunkttemperatur(double p) {
    const double x = std::log(p * 0.001638001638001638);
    if (p >= 610.5) return 237.3 * x / (17.269 - x);
    return 265.5 * x / (21.875 - x);
}

// Expects x between 0 and 1. Exactly zero is white, while the smallest amount starts near 240, so
// even a trace differs from a dry cell. At x = 0.5 red and green are 120.
COLORREF TauwasserFarbe(double x) {
    if (x == 0) return RGB(255, 255, 255);
    const int rg = static_cast<int>((1.0 - x) * 240.0);
    return RGB(rg, rg, 255);
}

// Only the low eight bits of the channel value are kept. Over-relaxation can carry a humidity to
// 102.5 % and beyond, where the value leaves every integer range: saturated colour there.
COLORREF RelFeuchteFarbe(double x) {
    // At 80 % the value is about 255 - 12.75 / 0.25 = 204 and at 100 % about 0, so most of the
    // colour change falls in the humid range.
    const double v = 255.0 - 12.75 / (1.05 - x);
    const int rg = std::isfinite(v) && std::fabs(v) < 1e9 ? static_cast<int>(v) : 0;
    return RGB(rg, rg, 255);
}

// The share of the total temperature difference that remains at the surface: with tsi = 15, te =
// -5 and ti = 20 it is 20 / 25 = 0.8. The caller must make sure that ti and te differ.
double GetFRsi(double tsi, double te, double ti) {
    return (Runden(tsi, 3) - te) / (ti - te);
}

// Returns a heap object that the caller has to delete. The coupling at [r][c] belongs to the face
// between a cell and its left or upper neighbour, so the right and lower faces are read from the
// next cell.
StromdichteVektor* CKelDoc::GetWaermestromdichte(int r, int c) {
    auto* v = new StromdichteVektor{0.0, 0.0};
    const int rows = m_ZeilenKoord.GetZellenAnzahl(), cols = m_SpaltenKoord.GetZellenAnzahl();
    const double h = m_ZeilenKoord.GetZellbreite(r), w = m_SpaltenKoord.GetZellbreite(c);
    auto& T = g_CellTemperature;
    // Averages the flows through the left and right faces and divides by the cell height; the
    // minus sign points the vector towards the colder side. With temperatures 20, 18, 14,
    // couplings of 0.5 and a height of 2, the result is (2 + 1) * 0.5 / 2 = 0.75. In the first and
    // last column a neighbour is missing and the component stays 0.
    if (c > 0 && c < cols - 1)
        v->x = -((T[r][c + 1] - T[r][c]) * g_CellCouplingX[r][c + 1] +
                 (T[r][c] - T[r][c - 1]) * g_CellCouplingX[r][c]) *
               0.5 / h;
    if (r > 0 && r < rows - 1)
        v->y = -((T[r + 1][c] - T[r][c]) * g_CellCouplingY[r + 1][c] +
                 (T[r][c] - T[r - 1][c]) * g_CellCouplingY[r][c]) *
               0.5 / w;
    return v;
}

// Same scheme as the heat flux, with pressures and vapour couplings. Here too the caller owns the
// returned object.
StromdichteVektor* CKelDoc::GetDampfstromdichte(int r, int c) {
    auto* v = new StromdichteVektor{0.0, 0.0};
    const int rows = m_ZeilenKoord.GetZellenAnzahl(), cols = m_SpaltenKoord.GetZellenAnzahl();
    const double h = m_ZeilenKoord.GetZellbreite(r), w = m_SpaltenKoord.GetZellbreite(c);
    auto& P = g_CellPressure;
    if (c > 0 && c < cols - 1)
        v->x = -((P[r][c + 1] - P[r][c]) * g_CellVapourCouplingX[r][c + 1] +
                 (P[r][c] - P[r][c - 1]) * g_CellVapourCouplingX[r][c]) *
               0.5 / h;
    if (r > 0 && r < rows - 1)
        v->y = -((P[r + 1][c] - P[r][c]) * g_CellVapourCouplingY[r + 1][c] +
                 (P[r][c] - P[r - 1][c]) * g_CellVapourCouplingY[r][c]) *
               0.5 / w;
    return v;
}

double CKelDoc::GetWaermestromdichteBetrag(int r, int c) {
    StromdichteVektor* v = GetWaermestromdichte(r, c);
    const double b = std::sqrt(v->x * v->x + v->y * v->y);
    // The vector was allocated for this call alone and has to be freed before returning.
    delete v;
    return b;
}

double CKelDoc::GetDampfstromdichteBetrag(int r, int c) {
    StromdichteVektor* v = GetDampfstromdichte(r, c);
    const double b = std::sqrt(v->x * v->x + v->y * v->y);
    delete v;
    return b;
}

void CKelDoc::GetMinMaxTemperatur(double& mn, double& mx) {
    MinMaxOver(this, mn, mx, 1e9, [](int i, int j) { return g_CellTemperature[i][j]; });
}

void CKelDoc::GetMinMaxPartialdruck(double& mn, double& mx) {
    MinMaxOver(this, mn, mx, 1e9, [](int i, int j) { return g_CellPressure[i][j]; });
}

void CKelDoc::GetMinMaxRelFeuchte(double& mn, double& mx) {
    MinMaxOver(this, mn, mx, 1000, [](int i, int j) {
        return g_CellPressure[i][j] / Saettigungsdampfdruck(g_CellTemperature[i][j]) * 100.0;
    });
}

void CKelDoc::GetMinMaxWaermestromdichte(double& mn, double& mx) {
    MinMaxOver(this, mn, mx, 1e9, [this](int i, int j) { return GetWaermestromdichteBetrag(i, j); });
}

void CKelDoc::GetMinMaxDampfstromdichte(double& mn, double& mx) {
    MinMaxOver(this, mn, mx, 1e9, [this](int i, int j) { return GetDampfstromdichteBetrag(i, j); });
}

// The lower end is fixed at 0 and only the maximum is searched, skipping marker cells. If no cell
// holds an amount, mx comes back as -1e9.
void CKelDoc::GetMinMaxTauwasser(double& mn, double& mx) {
    double m = -1e9;
    const int rows = m_ZeilenKoord.GetZellenAnzahl(), cols = m_SpaltenKoord.GetZellenAnzahl();
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            const double c = g_CellCondensate[i][j];
            if (IsMarker(c)) continue;
            // The minus sign turns a negative condensate value into a positive rate. A cell of 10
            // by 10 with c = -0.001 gives 86400 / 100000 = 0.864.
            const double rate =
                -8.64e7 * c / (1000.0 * m_ZeilenKoord.GetZellbreite(i) * m_SpaltenKoord.GetZellbreite(j));
            if (rate > m) m = rate;
        }
    mn = 0;
    mx = m;
}

int CKelDoc::GetBereichQges(int r1, int c1, int r2, int c2, double& sum) {
    const Range g = WholeGridIfZero(this, r1, c1, r2, c2);
    sum = 0.0;
    // Only positive cell values are added. In a balanced field the heat entering and leaving would
    // otherwise cancel out.
    for (int i = g.r1; i <= g.r2; ++i)
        for (int j = g.c1; j <= g.c2; ++j)
            if (g_CellHeatSource[i][j] > 0) sum += g_CellHeatSource[i][j];
    return 1;
}

// Takes the warmest fixed-temperature cell (type 1) as inside and the coldest as outside. Without
// such a cell it returns 0 and leaves ti and te untouched; with one single temperature both come
// back equal. The extremes are held in single precision, which GetBereichOFT allows for when it
// compares cells with ti.
int CKelDoc::GetBereichInnenAussenTemp(int r1, int c1, int r2, int c2, double& ti, double& te) {
    const Range g = WholeGridIfZero(this, r1, c1, r2, c2);
    const CellTypes types;
    float hi = -1e9f, lo = 1e9f;
    for (int i = g.r1; i <= g.r2; ++i)
        for (int j = g.c1; j <= g.c2; ++j) {
            if (g_CellMaterial[i][j] == 0 || types.TempType(i, j) != 1) continue;
            const double t = g_CellTemperature[i][j];
            if (t > hi) hi = static_cast<float>(t);
            if (t < lo) lo = static_cast<float>(t);
        }
    if (hi == -1e9f || lo == 1e9f) return 0;
    ti = hi;
    te = lo;
    return 1;
}

// Surface temperatures next to the inside air. The air cells are compared with Ti in the single
// precision Ti is kept in, so an air temperature such as 20.1 still finds its cells; without any
// surface cell the query fails rather than handing out its start values.
int CKelDoc::GetBereichOFT(int r1, int c1, int r2, int c2, double& mn, double& mx) {
    double ti = 0, te = 0;
    if (!GetBereichInnenAussenTemp(r1, c1, r2, c2, ti, te)) return 0;
    const Range g = WholeGridIfZero(this, r1, c1, r2, c2);
    const CellTypes types;
    const float tiF = static_cast<float>(ti);
    double lo = 1e9, hi = -1e9;
    bool found = false;
    for (int i = g.r1; i <= g.r2; ++i)
        for (int j = g.c1; j <= g.c2; ++j) {
            if (g_CellMaterial[i][j] == 0 || types.TempType(i, j) != 1) continue;
            if (static_cast<float>(g_CellTemperature[i][j]) != tiF) continue;
            // Left, right, upper and lower neighbour; diagonal contact does not make a surface. A
            // cell that touches two air cells is just tested twice.
            const int ni[4] = {i, i, i - 1, i + 1};
            const int nj[4] = {j - 1, j + 1, j, j};
            for (int k = 0; k < 4; ++k) {
                const int a = ni[k], b = nj[k];
                // A neighbour outside the queried range is ignored, even if it exists in the grid.
                if (a < g.r1 || a > g.r2 || b < g.c1 || b > g.c2) continue;
                if (g_CellMaterial[a][b] == 0 || types.TempType(a, b) != 2) continue;
                const double t = g_CellTemperature[a][b];
                if (t < lo) lo = t;
                if (t > hi) hi = t;
                found = true;
            }
        }
    if (!found) return 0;
    mn = lo;
    mx = hi;
    return 1;
}

// Searches both ways from the given cell for the nearest cell of transport type 2. The searches
// begin at the cell itself, so when it is of that type both find it and dt is 0. If one side has
// none, the result is 0 and dt is not written.
int CKelDoc::GetDeltaT(int row, int col, int alongRow, double& dt) {
    const CellTypes types;
    const int rows = m_ZeilenKoord.GetZellenAnzahl(), cols = m_SpaltenKoord.GetZellenAnzahl();
    int a = -1, b = -1;
    if (alongRow) {
        for (int j = col; j >= 0 && a < 0; --j)
            if (types.Transport(row, j) == 2) a = j;
        for (int j = col; j < cols && b < 0; ++j)
            if (types.Transport(row, j) == 2) b = j;
        if (a < 0 || b < 0) return 0;
        const double t1 = g_CellTemperature[row][a], t2 = g_CellTemperature[row][b];
        // A temperature of exactly -99 is treated as having no value, and the query fails.
        if (t1 == -99 || t2 == -99) return 0;
        dt = std::fabs(t1 - t2);
    } else {
        for (int i = row; i >= 0 && a < 0; --i)
            if (types.Transport(i, col) == 2) a = i;
        for (int i = row; i < rows && b < 0; ++i)
            if (types.Transport(i, col) == 2) b = i;
        if (a < 0 || b < 0) return 0;
        const double t1 = g_CellTemperature[a][col], t2 = g_CellTemperature[b][col];
        if (t1 == -99 || t2 == -99) return 0;
        dt = std::fabs(t1 - t2);
    }
    return 1;
}

// The column comes first here, unlike in GetDeltaT. The difference is formed from the temperatures
// set in the materials, not from the calculated cells, and the search starts beside the given
// cell. -1 means that one side was not found; a real difference is never negative.
double CKelDoc::GetDeltaTLuft(int col, int row) {
    if (!(row > 0)) return -1;
    const CellTypes types;
    const int rows = m_ZeilenKoord.GetZellenAnzahl();
    const CMATERIAL* above = nullptr;
    const CMATERIAL* below = nullptr;
    for (int i = row - 1; i >= 0 && !above; --i)
        if (types.Transport(i, col) > 1) above = types.At(i, col);
    for (int i = row + 1; i < rows && !below; ++i)
        if (types.Transport(i, col) > 1) below = types.At(i, col);
    if (!above || !below) return -1;
    return std::fabs(above->m_Temperatur.m_Wert - below->m_Temperatur.m_Wert);
}

// Returns 1 when type 2 cells enclose the position vertically, 2 when only horizontally, and 0
// otherwise. The vertical test runs first and wins when both hold.
int CKelDoc::GetWaermestromRichtung(int row, int col) {
    const CellTypes types;
    const int rows = m_ZeilenKoord.GetZellenAnzahl(), cols = m_SpaltenKoord.GetZellenAnzahl();
    auto twoSided = [&](bool vertical) {
        int k = vertical ? row : col;
        while (k >= 0 && (vertical ? types.Transport(k, col) : types.Transport(row, k)) != 2)
            --k;
        if (k < 0) return false;
        const int n = vertical ? rows : cols;
        // Starting right after the hit is enough: the cells between it and the given position were
        // just passed as not being type 2, so a second hit lies beyond that position.
        for (int m = k + 1; m < n; ++m)
            if ((vertical ? types.Transport(m, col) : types.Transport(row, m)) == 2) return true;
        return false;
    };
    if (twoSided(true)) return 1;
    if (twoSided(false)) return 2;
    return 0;
}

// Needs exactly one selected row or exactly one selected column; otherwise both outputs stay -1.
// The row is the first selected one, or row 0 if none is selected, and its first cell counts only
// with transport type 1.
void CKelDoc::GetProfilStartZelle(int& col, int& row) {
    col = row = -1;
    if (m_SelZeilen.GetSize() != 1 && m_SelSpalten.GetSize() != 1) return;
    const int r = m_SelZeilen.GetSize() > 0 ? m_SelZeilen.GetIndexAt(0) : 0;
    const CellTypes types;
    if (types.Transport(r, 0) == 1) col = 0, row = r;
}

void CKelDoc::GetProfilEndZelle(int& col, int& row) {
    col = row = -1;
    if (m_SelZeilen.GetSize() != 1 && m_SelSpalten.GetSize() != 1) return;
    const int r = m_SelZeilen.GetSize() > 0 ? m_SelZeilen.GetIndexAt(0) : 0;
    const int last = m_SpaltenKoord.GetZellenAnzahl() - 1;
    const CellTypes types;
    // An empty grid makes last -1, and the test before the lookup keeps that index from being
    // used.
    if (last >= 0 && types.Transport(r, last) == 1) col = last, row = r;
}

namespace {

// The walks of the U-value queries: from `from` in steps of `step` over variable cells, adding
// `face(k, end)` per cell and, when `addEnd`, for the fixed cell that ends the walk. Returns that
// cell's index, or −1 when the walk ends at an adiabatic cell, the edge or a cell of neither kind;
// `adiabatic` (when given) becomes `code` if such an end has the start cell's material.
template <class Cell, class Face>
int Walk(const CellTypes& types, int startMaterial, int* adiabatic, int code, int from, int step, int n,
         bool addEnd, Cell cell, Face face, double& sum) {
    int k = from;
    // Remembers the last variable cell, which decides about the adiabatic code when the walk runs
    // off the grid.
    int last = from;
    while (k >= 0 && k < n) {
        const auto [i, j] = cell(k);
        const int tt = types.TempType(i, j);
        if (tt == 2) {
            sum += face(k, false);
            last = k;
            k += step;
            continue;
        }
        if (tt != 1) return -1;
        if (addEnd) sum += face(k, true);
        // Material -1 marks the adiabatic boundary. It has a fixed temperature type as well, so it
        // must be told apart before k is returned as a real boundary.
        if (g_CellMaterial[i][j] == -1) {
            if (adiabatic && startMaterial == -1) *adiabatic = code;
            return -1;
        }
        return k;
    }
    const auto [i, j] = cell(last);
    // The null test has to come first. A walk that begins one cell past the start may begin
    // outside the grid, and then last is no valid index; the callers of such walks pass null.
    if (adiabatic && g_CellMaterial[i][j] == startMaterial) *adiabatic = code;
    return -1;
}

// angle < 0: the U value through the couplings; otherwise along the angle.
double UWertImpl(CKelDoc* doc, int c, int r, int& vertical, int& horizontal, int& first, int& second,
                 int& adiabatic, double angle) {
    const CellTypes types;
    const int rows = doc->m_ZeilenKoord.GetZellenAnzahl(), cols = doc->m_SpaltenKoord.GetZellenAnzahl();
    const double w = doc->m_SpaltenKoord.GetZellbreite(c), h = doc->m_ZeilenKoord.GetZellbreite(r);
    const int start = g_CellMaterial[r][c];
    // The one switch between the two modes: both face functions and the addEnd argument of the up
    // and left walks depend on it.
    const bool plain = angle < 0;
    constexpr double kRightAngle = 1.570796489715576;
    // Yields the thermal resistance that a cell adds. In plain mode it is width over coupling, so
    // width 10 and coupling 2 give 5. Along an angle it is the cell's height times the cosine over
    // its conductivity, and the end cell contributes its lambda entry directly. A zero coupling or
    // conductivity adds 0 and avoids a division by zero.
    auto faceV = [&](int k, bool end) {
        if (plain) return g_CellCouplingY[k][c] != 0 ? w / g_CellCouplingY[k][c] : 0.0;
        if (end) return g_CellMaterial[k][c] == -1 ? 0.0 : std::fabs(g_CellLambdaY[k][c]);
        const double l = g_CellLambdaY[k][c];
        return l != 0 ? std::fabs(std::cos(angle) * doc->m_ZeilenKoord.GetZellbreite(k) / l) : 0.0;
    };
    // The horizontal counterpart; the angle is measured from the vertical, so the complement to
    // the right angle is used here.
    auto faceH = [&](int k, bool end) {
        if (plain) return g_CellCouplingX[r][k] != 0 ? h / g_CellCouplingX[r][k] : 0.0;
        if (end) return g_CellMaterial[r][k] == -1 ? 0.0 : std::fabs(g_CellLambdaX[r][k]);
        const double l = g_CellLambdaX[r][k];
        return l != 0 ? std::fabs(std::cos(kRightAngle - angle) * doc->m_SpaltenKoord.GetZellbreite(k) / l)
                      : 0.0;
    };
    auto colCell = [c](int k) { return std::pair<int, int>{k, c}; };
    auto rowCell = [r](int k) { return std::pair<int, int>{r, k}; };
    double sum = 0.0;
    // The walk up adds each cell's coupling with its upper neighbour, which already holds the face
    // to the boundary cell; the walk down ends with the boundary cell's coupling.
    const int up = Walk(types, start, &adiabatic, 1, r, -1, rows, !plain, colCell, faceV, sum);
    // Begins at r + 1 so that the start cell is counted once: from row 3 the first walk adds rows
    // 3, 2, 1 and this one rows 4, 5 and on.
    const int down = Walk(types, start, nullptr, 0, r + 1, +1, rows, true, colCell, faceV, sum);
    // Each walk that finds its boundary reports it, whether or not the other side finds one.
    if (up >= 0) first = up;
    if (down >= 0) second = down;
    if (up >= 0 && down >= 0) {
        vertical = 1;
        horizontal = 0;
        // The resistances lie in series, so the U value is the reciprocal of their sum: 0.04 + 2.0
        // + 0.13 = 2.17 gives about 0.46.
        return sum > 0 ? 1.0 / sum : -1;
    }
    // The vertical walks have already added to the sum even though they did not find both
    // boundaries, so it must start again.
    sum = 0.0;
    const int left = Walk(types, start, nullptr, 0, c, -1, cols, !plain, rowCell, faceH, sum);
    const int right = Walk(types, start, nullptr, 0, c + 1, +1, cols, true, rowCell, faceH, sum);
    if (left >= 0) first = left;
    if (right >= 0) second = right;
    if (left >= 0 && right >= 0) {
        horizontal = 1;
        vertical = 0;
    } else if (left < 0) {
        // Repeats the left walk without summing to learn why it failed. Only the grid edge or an
        // adiabatic cell counts, and only if the cell there has the start cell's material. Code 2
        // then replaces a code 1 set by the upward walk.
        int k = c;
        while (k >= 0 && types.TempType(r, k) == 2)
            --k;
        const int end = k < 0 ? 0 : k;
        if ((k < 0 || g_CellMaterial[r][k] == -1) && g_CellMaterial[r][end] == start) adiabatic = 2;
    }
    return sum > 0 ? 1.0 / sum : -1;
}

} // namespace

// The outputs are written only for what is found, so the caller has to initialise all five. A
// result of -1 means that no resistance was summed. The negative angle selects the calculation
// through the couplings.
double CKelDoc::GetUWert(int c, int r, int& vertical, int& horizontal, int& first, int& second,
                         int& adiabatic) {
    return UWertImpl(this, c, r, vertical, horizontal, first, second, adiabatic, -1.0);
}

double CKelDoc::GetUWertWinkel(int c, int r, int& vertical, int& horizontal, int& first, int& second,
                               int& adiabatic, double angle) {
    // The comparison is exact and uses the same literal as kRightAngle. It differs from pi / 2 in
    // the seventh decimal, so callers have to pass this very value to get the plain calculation.
    if (angle == 0 || angle == 1.570796489715576)
        return GetUWert(c, r, vertical, horizontal, first, second, adiabatic);
    return UWertImpl(this, c, r, vertical, horizontal, first, second, adiabatic, angle);
}

void CKelDoc::RechneMaterialFlaechen() {
    SumPerMaterial(
        this,
        [this](double& s, int i, int j) {
            s += m_ZeilenKoord.GetZellbreite(i) * m_SpaltenKoord.GetZellbreite(j);
        },
        [](CMATERIAL& m, double v) { m.m_Flaeche = v; });
}

void CKelDoc::RechneMaterialQ() {
    SumPerMaterial(
        this, [](double& s, int i, int j) { s += g_CellHeatSource[i][j]; },
        [](CMATERIAL& m, double v) { m.m_Q = v; });
}

void CKelDoc::RechneMaterialDampfstrom() {
    SumPerMaterial(
        this, [](double& s, int i, int j) { s += g_CellVapourFlow[i][j]; },
        [](CMATERIAL& m, double v) { m.m_Dampfstrom = v; });
}

void CKelDoc::RechneMaterialTauwasser() {
    SumPerMaterial(
        this,
        [](double& s, int i, int j) {
            // A marker sets the material's sum to 1000000 and is not added, so several markers do
            // not pile up. Ordinary cells that follow still add to it: a later 2.5 gives
            // 1000002.5.
            const double c = g_CellCondensate[i][j];
            if (IsMarker(c))
                s = 1000000.0;
            else
                s += c;
        },
        [](CMATERIAL& m, double v) { m.m_Tauwasser = v; });
}

// Reads the sums stored by RechneMaterialQ, which must have run for the current field. In balance
// the same heat enters and leaves, so the absolute values count it twice: +50 and -50 give 0.5 *
// 100 = 50.
double GetQges() {
    double sum = 0.0;
    for (int k = 0; const CMATERIAL* m = solver::ProjectMaterial(k); ++k)
        if (m->m_Nummer > 0 && m->m_Waermetransport.m_Typ == 2) sum += std::fabs(m->m_Q);
    return 0.5 * sum;
}

namespace {

// Start values of every filled cell; `temperature` gives the start temperature of a material.
template <class Start> int ResetCells(CKelDoc* doc, Start temperature) {
    // Filled inside an immediately called lambda so that the table can be const for the loops.
    const solver::MaterialLookup mats = [] {
        solver::MaterialLookup m;
        m.Build();
        return m;
    }();
    const int rows = doc->m_ZeilenKoord.GetZellenAnzahl(), cols = doc->m_SpaltenKoord.GetZellenAnzahl();
    int ok = 1;
    for (int i = 0; i < rows && ok; ++i)
        for (int j = 0; j < cols; ++j) {
            if (g_CellMaterial[i][j] == 0) continue;
            const CMATERIAL* m = mats.Material(g_CellMaterial[i][j]);
            if (!m) {
                solver::MessageOk(solver::TextOf("Fehler beim Projekt zuruecksetzen"));
                // The break leaves only the inner loop; ok = 0 also ends the outer one. Cells
                // handled before the failure keep their new values.
                ok = 0;
                break;
            }
            g_CellTemperature[i][j] = temperature(*m);
            g_CellHeatSource[i][j] = m->m_Waermeleistung.m_Wert;
            // With couplings of 0 the flux queries give no flow until the cells are coupled again.
            g_CellCouplingX[i][j] = 0.0;
            g_CellCouplingY[i][j] = 0.0;
        }
    doc->SetModifiedFlag(true);
    return ok;
}

} // namespace

// The maximum must be strictly greater because the difference becomes the divisor of a remainder,
// and a divisor of 0 is undefined.
bool solver::ZufallsbereichGueltig(const CKelDoc* doc) {
    if (doc->m_MaxRandom > doc->m_MinRandom) return true;
    MessageOk(
        TextOf("Ungueltiger Bereich der Zufallszahlen: das Maximum muss groesser als das Minimum sein!"));
    return false;
}

void CKelDoc::ProjektZuruecksetzen() {
    ResetCells(this, [](const CMATERIAL& m) { return m.m_Temperatur.m_Wert; });
}

// A range whose maximum is not above its minimum is refused with a message and changes nothing.
void CKelDoc::ProjektZuruecksetzenZufall() {
    if (!solver::ZufallsbereichGueltig(this)) return;
    // The seed changes once per second, so two resets within the same second start from the same
    // random sequence.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    const int lo = m_MinRandom, span = m_MaxRandom - m_MinRandom;
    ResetCells(this, [&](const CMATERIAL& m) {
        // Only materials with temperature type 2 get a random start; the others keep their set
        // temperature. The maximum itself is never drawn: 5 to 10 gives whole numbers from 5 to 9.
        return m.m_Temperatur.m_Typ == 2 ? static_cast<double>(std::rand() % span + lo)
                                         : m.m_Temperatur.m_Wert;
    });
}
