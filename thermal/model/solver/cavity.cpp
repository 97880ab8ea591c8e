// Cavity rules: scan of one cavity's cells, equivalent conductivity after EN ISO 10077-2 (both
// variants) and EN 673, user-defined cavities, and the log "hohlraum.txt".

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/numbers.h"
#include "thermal/model/solver/cavity_formulas.h"
#include "thermal/model/solver/cavity_internal.h"
#include "thermal/model/solver/model_access.h"
#include "thermal/model/solver/solver.h"
#include "thermal/model/solver/text_file.h"

namespace {

// Cells of each region in scan order: cells[start[r] .. start[r + 1]) hold region r as row*1001+col.
struct RegionIndex {
    // start has one entry more than the highest region number plus one, so start[r + 1] is valid
    // for each region. The factor 1001 leaves room for columns 0 to 1000: row 2, column 5 is 2 *
    // 1001 + 5 = 2007, and / and % give the pair back.
    std::vector<int> start;
    std::vector<int> cells;
} g_regions;

// Length-weighted sums over the cells that bound one side of the cavity. A side without any
// bounding length yields temperature 0 and emissivity 0.9 instead of dividing by zero.
struct Side {
    double tl = 0, el = 0, l = 0; // Σ T·L, Σ ε·L, Σ L
    int edge = 0;
    double MeanT() const { return l != 0 ? tl / l : 0.0; }
    double MeanE() const { return l != 0 ? el / l : 0.9; }
};

// Running totals of one cavity, shared by the scan, the lambda functions and the log. The start
// values lie beyond the expected range so that the first cell replaces them; the callers of
// ScanHohlraum reset the record first, or the sums of the previous cavity would carry over.
struct Scan {
    int material = 0;
    double area = 0;
    int firstCol = 1000, lastCol = 0, firstRow = 1000, lastRow = 0;
    double tmin = 1e10;
    int tminCol = 1000, tminRow = 1000;
    double tmax = -1e10;
    int tmaxCol = 0, tmaxRow = 0;
    double vote = 0;
    Side left, right, upper, lower;
} g_scan;

enum class Flow { Undecided, Horizontal, Vertical };

const int* RegionBegin(int r) {
    return g_regions.cells.data() + g_regions.start[r];
}
const int* RegionEnd(int r) {
    return g_regions.cells.data() + g_regions.start[r + 1];
}

int RegionOf(int i, int j) {
    return g_pSolverDoc->m_ZellRegion[i][j];
}

// True for a cell inside the grid that belongs to another region and is not marked -1 in
// g_CellCavityIndex. Checking the grid limits first keeps the array accesses in range.
bool IsBounding(int i, int j, int region) {
    if (i < 0 || j < 0 || i >= g_RechenZeilen || j >= g_RechenSpalten) return false;
    return g_CellCavityIndex[i][j] != -1 && RegionOf(i, j) != region;
}

// The comparisons are strict, so among equal temperatures the cell met first keeps its position.
// That position later selects the emissivity.
void TakeMinMax(int i, int j) {
    const double t = g_CellTemperature[i][j];
    if (t < g_scan.tmin) {
        g_scan.tmin = t;
        g_scan.tminCol = j;
        g_scan.tminRow = i;
    }
    if (t > g_scan.tmax) {
        g_scan.tmax = t;
        g_scan.tmaxCol = j;
        g_scan.tmaxRow = i;
    }
}

double ColumnMM(int j) {
    return g_pSolverDoc->m_SpaltenKoord.GetAbstandMM(j, j + 1);
}
double RowMM(int i) {
    return g_pSolverDoc->m_ZeilenKoord.GetAbstandMM(i, i + 1);
}

double BoundingEmissivity(const solver::MaterialLookup& mats, int i, int j) {
    const CMATERIAL* m = mats.Material(g_CellMaterial[i][j]);
    return (m && m->m_Waermetransport.m_Typ == 1) ? m->m_WTK8 : 0.9;
}

// Emissivity of the material of a cell, −4 when it is not in the project table.
double CellEmissivity(const solver::MaterialLookup& mats, int i, int j) {
    // Index 1000 is still accepted, matching the start values of tminCol and tminRow.
    if (i < 0 || j < 0 || i > 1000 || j > 1000) return -4.0;
    const CMATERIAL* m = mats.Material(g_CellMaterial[i][j]);
    return m ? m->m_WTK8 : -4.0;
}

struct Extents {
    double area, W, H, x1, x2;
};

// Turns the cavity into a rectangle of equal area with the aspect ratio of its bounding box: x1 *
// x2 = area and x1 / x2 = W / H. An area of 400 within 80 x 20 gives x1 = 40 and x2 = 10; a cavity
// that fills its box keeps W and H.
Extents ComputeExtents() {
    Extents e;
    e.area = g_scan.area;
    e.W = g_pSolverDoc->m_SpaltenKoord.GetAbstand(g_scan.firstCol, g_scan.lastCol + 1);
    e.H = g_pSolverDoc->m_ZeilenKoord.GetAbstand(g_scan.firstRow, g_scan.lastRow + 1);
    e.x1 = std::sqrt(e.area * e.W / e.H);
    e.x2 = std::sqrt(e.area * e.H / e.W);
    return e;
}

// b is the extent along the heat flow and d the one across it. Without a decided direction the
// shorter extent is taken along the flow: x1 = 40 and x2 = 10 give b = 10, d = 40.
void BD(Flow flow, const Extents& e, double& b, double& d) {
    switch (flow) {
    case Flow::Horizontal:
        b = e.x1, d = e.x2;
        break;
    case Flow::Vertical:
        b = e.x2, d = e.x1;
        break;
    default:
        b = std::min(e.x1, e.x2), d = std::max(e.x1, e.x2);
        break;
    }
}

void SetCavityKind(int region, int code) {
    for (const int* p = RegionBegin(region); p != RegionEnd(region); ++p)
        g_CellCavityKind[*p / 1001][*p % 1001] = code;
}

struct LogEntry {
    int mode, row, column;
    Extents e;
    double dt, tm, b, convective, hr, r, lambda;
};

void SchreibeHohlraumProtokoll(const LogEntry& v, int region) {
    // Only the run whose number equals g_calc_laufAnz is logged, so earlier runs leave the file
    // alone.
    if (g_Rechenlauf != g_calc_laufAnz) return;
    using solver::Text;
    solver::TextFile f;
    if (!f.Open("hohlraum.txt", g_HohlraumAnzahl != 1)) return;
    // The heading with date and time is written for the first cavity only; the later ones follow
    // in the same file.
    if (g_HohlraumAnzahl == 1) {
        f.Put("\n\n\n\t" + Text(73));
        f.Put("\n\t" + Text(74) + "\t" + GetDatumText());
        f.Put("\n\t" + Text(75) + "\t" + GetUhrzeitText());
        f.Put("\n\n");
    }
    f.Put("\n\t" + Text(v.mode == 1 ? 76 : 77));
    f.Put(platform::formatC("%-3d", g_HohlraumAnzahl) + "\n\t================\n\t");
    int n = 0;
    for (const int* p = RegionBegin(region); p != RegionEnd(region); ++p) {
        f.Put(platform::formatC("%3d,%-3d\t", *p % 1001, *p / 1001));
        if (++n % 8 == 0) f.Put("\n\t");
    }
    f.Put(platform::formatC("\n\tFlaeche        :  %12.2lf mm*mm\n", v.e.area * 1e6));
    f.Put(platform::formatC("\tumschreibend   :  %12.2lf mm x %-12.2lf mm\n", v.e.W * 1000.0 + 0.001,
                            v.e.H * 1000.0 + 0.001));
    f.Put(platform::formatC("\ttransformiert  :  %12.2lf mm x %-12.2lf mm\n", v.e.x1 * 1000.0 + 0.001,
                            v.e.x2 * 1000.0 + 0.001));
    f.Put(platform::formatC("\tTmin [%3d,%-3d] : %7.2f       dT : %7.2f\n", g_scan.tminCol, g_scan.tminRow,
                            g_scan.tmin, v.dt));
    f.Put(platform::formatC("\tTmax [%3d,%-3d] : %7.2f       Tm : %7.2f\n", g_scan.tmaxCol, g_scan.tmaxRow,
                            g_scan.tmax, v.tm));
    // b is a copy of x1 or x2, so the exact comparison is reliable here.
    f.Put(v.b == v.e.x2 ? "\tHeatflux :  Y \n" : "\tHeatflux :  X \n");
    f.Put(platform::formatC("\thc : %8.3f   hr : %8.3f   Rg : %8.3f\n", v.convective, v.hr, v.r));
    f.Put(platform::formatC("\tLambda (eq) : %6.3f  W/(mK)\n\n", v.lambda));
}

} // namespace

// Groups the cells by region with a counting sort, so that a cavity can be visited without
// searching the grid. It must run before the scan and the lambda functions and again whenever
// m_ZellRegion or the grid size changes. Region numbers of 0 or less are left out.
void solver::IndexCavityRegions() {
    const int rows = g_RechenZeilen, cols = g_RechenSpalten;
    int maxRegion = 0;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            maxRegion = std::max(maxRegion, RegionOf(i, j));
    g_regions.start.assign(maxRegion + 2, 0);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            // Counts are stored one place further on, so the running sum below turns them into
            // start positions. Regions 1 and 2 with 3 and 2 cells give start = 0, 0, 3, 5.
            const int r = RegionOf(i, j);
            if (r > 0) ++g_regions.start[r + 1];
        }
    for (int r = 1; r < maxRegion + 2; ++r)
        g_regions.start[r] += g_regions.start[r - 1];
    g_regions.cells.assign(g_regions.start.back(), 0);
    // Next free place of each region; start itself must stay unchanged because it is the finished
    // index.
    std::vector<int> fill(g_regions.start.begin(), g_regions.start.end() - 1);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            const int r = RegionOf(i, j);
            if (r > 0) g_regions.cells[fill[r]++] = i * 1001 + j;
        }
}

// Adds up area, bounding box and surroundings of the cavity that contains the cell, in g_scan.
// Only a cell with index 0 starts a scan; the loop gives all cells of the region the current
// cavity number, which must be non-zero, so a second call for the same cavity returns at once.
void ScanHohlraum(int row, int column) {
    if (g_CellCavityIndex[row][column] != 0) return;
    const int region = RegionOf(row, column);
    if (region <= 0 || region + 1 >= static_cast<int>(g_regions.start.size())) return;
    solver::MaterialLookup mats;
    const bool rule1 = g_RechnenAlt == 1;
    if (!rule1) mats.Build();
    for (const int* p = RegionBegin(region); p != RegionEnd(region); ++p) {
        const int i = *p / 1001, j = *p % 1001;
        g_CellCavityIndex[i][j] = g_HohlraumAnzahl;
        g_scan.area += g_Spaltenbreite[j] * g_Zeilenhoehe[i];
        g_scan.firstCol = std::min(g_scan.firstCol, j);
        g_scan.lastCol = std::max(g_scan.lastCol, j);
        g_scan.firstRow = std::min(g_scan.firstRow, i);
        g_scan.lastRow = std::max(g_scan.lastRow, i);
        // Neighbours in the order left, right, upper, lower; sides[] and the test k < 2 below
        // depend on it.
        const int ni[4] = {i, i, i - 1, i + 1};
        const int nj[4] = {j - 1, j + 1, j, j};
        if (rule1) {
            for (int k = 0; k < 4; ++k)
                if (IsBounding(ni[k], nj[k], region)) TakeMinMax(ni[k], nj[k]);
            // Each cell votes for a flow direction by comparing the temperature steps to its right
            // and lower neighbours; the last row and column lack one and abstain. With 10 in the
            // cell, 12 to the right and 11 below, a = 2 exceeds c = 1 and the row height is added,
            // a vote for horizontal flow. Equal steps do not count.
            if (j + 1 < g_RechenSpalten && i + 1 < g_RechenZeilen) {
                const double t = g_CellTemperature[i][j];
                const double a = std::fabs(g_CellTemperature[i][j + 1] - t);
                const double c = std::fabs(g_CellTemperature[i + 1][j] - t);
                if (c > a)
                    g_scan.vote -= ColumnMM(j);
                else if (c < a)
                    g_scan.vote += RowMM(i);
            }
        } else {
            Side* sides[4] = {&g_scan.left, &g_scan.right, &g_scan.upper, &g_scan.lower};
            for (int k = 0; k < 4; ++k) {
                const int a = ni[k], b = nj[k];
                if (a < 0 || b < 0 || a >= g_RechenZeilen || b >= g_RechenSpalten) {
                    // The cavity touches the border of the grid here. The side is only marked,
                    // since there is no cell to supply a temperature or emissivity.
                    sides[k]->edge = 1;
                } else if (IsBounding(a, b, region)) {
                    TakeMinMax(a, b);
                    // Length of the shared cell side: the row height towards left and right, the
                    // column width towards above and below.
                    const double l = k < 2 ? g_Zeilenhoehe[i] : g_Spaltenbreite[j];
                    sides[k]->tl += g_CellTemperature[a][b] * l;
                    sides[k]->el += BoundingEmissivity(mats, a, b) * l;
                    sides[k]->l += l;
                }
            }
        }
    }
}

// Computes one equivalent conductivity for the whole cavity: scan, flow direction, temperatures
// and emissivities, then the formula for air (mode 1) or gas (other modes). It also writes the
// kind code to the cells of the region. The direction argument counts in mode 1 only, where 1
// forces horizontal and 2 vertical flow.
double HohlraumLambda(int mode, int row, int column, double direction) {
    g_scan = Scan{};
    g_scan.material = g_CellMaterial[row][column];
    const int region = RegionOf(row, column);
    ScanHohlraum(row, column);
    const Extents e = ComputeExtents();
    solver::MaterialLookup mats;
    mats.Build();
    const CMATERIAL* m = mats.Material(g_scan.material);

    Flow flow = Flow::Undecided;
    double e1 = 0, e2 = 0;
    bool sideEmissivities = false;
    if (g_RechnenAlt == 1) {
        if (mode == 1 && direction == 1)
            flow = Flow::Horizontal;
        else if (mode == 1 && direction == 2)
            flow = Flow::Vertical;
        else if (g_scan.vote > 0)
            flow = Flow::Horizontal;
        else if (g_scan.vote < 0)
            flow = Flow::Vertical;
    } else {
        // The larger difference between opposite side means decides the flow; equal differences
        // leave it open.
        const double tl = g_scan.left.MeanT(), tr = g_scan.right.MeanT();
        const double tu = g_scan.upper.MeanT(), td = g_scan.lower.MeanT();
        if (std::fabs(tl - tr) > std::fabs(tu - td))
            flow = Flow::Horizontal;
        else if (std::fabs(tl - tr) < std::fabs(tu - td))
            flow = Flow::Vertical;
        if (mode == 1 && direction == 1) flow = Flow::Horizontal;
        if (mode == 1 && direction == 2) flow = Flow::Vertical;
        // The order sets the priority: a grid border overrides the requested direction, and an
        // upper or lower border overrides a left or right one. A cavity in a corner therefore ends
        // up horizontal.
        if (g_scan.left.edge || g_scan.right.edge) flow = Flow::Vertical;
        if (g_scan.upper.edge || g_scan.lower.edge) flow = Flow::Horizontal;
        if (flow == Flow::Horizontal) {
            // The side means replace the extremes of single cells, but the stored cell positions
            // remain and are still used for the emissivities outside the side-mean case.
            g_scan.tmin = std::min(tl, tr);
            g_scan.tmax = std::max(tl, tr);
            e1 = g_scan.left.MeanE();
            e2 = g_scan.right.MeanE();
            sideEmissivities = true;
        } else if (flow == Flow::Vertical) {
            g_scan.tmin = std::min(tu, td);
            g_scan.tmax = std::max(tu, td);
            e1 = g_scan.upper.MeanE();
            e2 = g_scan.lower.MeanE();
            sideEmissivities = true;
        }
    }
    double tm, dt;
    // Temperatures from the field are used only when g_TFlag is set: 0 and 20 degrees give tm = 10
    // + 273 = 283 and dt = 20. Otherwise both values are fixed and do not depend on the last
    // solution.
    if (g_TFlag) {
        tm = (g_scan.tmin + g_scan.tmax) / 2.0 + 273.0;
        dt = g_scan.tmax - g_scan.tmin;
    } else {
        tm = 283.0;
        dt = mode == 1 ? 10.0 : g_deltaT_673;
    }
    // Side means of the emissivity apply only in mode 1 with g_RechnenAlt 0 and a decided
    // direction. In the other cases the warmest and the coldest bounding cell supply e1 and e2.
    if (!(mode == 1 && g_RechnenAlt == 0 && sideEmissivities)) {
        e1 = CellEmissivity(mats, g_scan.tmaxRow, g_scan.tmaxCol);
        e2 = CellEmissivity(mats, g_scan.tminRow, g_scan.tminCol);
    }
    e1 = solver::ClampEmissivity(e1);
    e2 = solver::ClampEmissivity(e2);

    double b, d;
    BD(flow, e, b, d);
    solver::CavityLambda r;
    // In mode 1, m_WTK3 serves as the switch for a ventilated cavity; in the gas case below the
    // same field is the density rho0.
    const bool ventilated = m && TruncatesTo(m->m_WTK3, 1);
    if (mode == 1) {
        r = solver::AirCavityLambda(b, d, tm, dt, e1, e2, ventilated);
    } else {
        solver::GasProperties g;
        if (m) {
            g.lambda0 = m->m_WTK1;
            g.dLambda = m->m_WTK2;
            g.rho0 = m->m_WTK3;
            g.dRho = m->m_WTK4;
            g.capacity = m->m_WTK5;
            g.mu0 = m->m_WTK6;
            g.dMu = m->m_WTK7;
            g.angle = m->m_WTK10;
        }
        r = solver::GasCavityLambda(b, tm, dt, e1, e2, g);
    }
    if (g_solverLogActive) {
        LogEntry v{mode,    row, column,       e,           dt,
                   tm,      b,   r.convective, r.radiative, 1.0 / (r.convective + r.radiative),
                   r.lambda};
        SchreibeHohlraumProtokoll(v, region);
    }
    // An undecided direction takes the code of the extent it used along the flow.
    const bool horizontal = flow == Flow::Horizontal || (flow == Flow::Undecided && b == e.x1);
    // Air cavities get 1 (horizontal) or 2 (vertical), plus 10 when ventilated, so a ventilated
    // vertical one is 12. Gas cavities get 3 or 4.
    int code;
    if (mode == 1)
        code = (ventilated ? 10 : 0) + (horizontal ? 1 : 2);
    else
        code = horizontal ? 3 : 4;
    SetCavityKind(region, code);
    return r.lambda;
}

// Computes separate conductivities for the x and y directions from a single scan and stores them
// under the cavity number. It works from the four side means, which ScanHohlraum collects only
// when g_RechnenAlt is not 1.
void HohlraumLambdaXY(std::vector<double>& xTable, std::vector<double>& yTable, int row, int column) {
    g_scan = Scan{};
    g_scan.material = g_CellMaterial[row][column];
    const int region = RegionOf(row, column);
    ScanHohlraum(row, column);
    const Extents e = ComputeExtents();
    solver::MaterialLookup mats;
    mats.Build();
    const CMATERIAL* m = mats.Material(g_scan.material);
    const bool ventilated = m && TruncatesTo(m->m_WTK3, 1);
    const double tl = g_scan.left.MeanT(), tr = g_scan.right.MeanT();
    const double tu = g_scan.upper.MeanT(), td = g_scan.lower.MeanT();

    auto pass = [&](bool horizontal) {
        // A border overrides the direction asked for, by the same priority as in HohlraumLambda.
        // Both passes then use one direction, and x and y get the same value.
        if (g_scan.left.edge || g_scan.right.edge) horizontal = false;
        if (g_scan.upper.edge || g_scan.lower.edge) horizontal = true;
        const double tmin = horizontal ? std::min(tl, tr) : std::min(tu, td);
        const double tmax = horizontal ? std::max(tl, tr) : std::max(tu, td);
        const double e1 = solver::ClampEmissivity(horizontal ? g_scan.left.MeanE() : g_scan.upper.MeanE());
        const double e2 = solver::ClampEmissivity(horizontal ? g_scan.right.MeanE() : g_scan.lower.MeanE());
        const double tm = g_TFlag ? (tmin + tmax) / 2.0 + 273.0 : 283.0;
        const double dt = g_TFlag ? tmax - tmin : 10.0;
        const double b = horizontal ? e.x1 : e.x2;
        const double d = horizontal ? e.x2 : e.x1;
        return solver::AirCavityLambda(b, d, tm, dt, e1, e2, ventilated).lambda;
    };
    const int n = g_HohlraumAnzahl;
    // The tables are indexed by cavity number and grow on demand; existing entries are kept and
    // new ones start at 0.
    if (static_cast<int>(xTable.size()) <= n) xTable.resize(n + 1, 0.0);
    if (static_cast<int>(yTable.size()) <= n) yTable.resize(n + 1, 0.0);
    xTable[n] = pass(true);
    yTable[n] = pass(false);
    // One code covers both directions: 5, or 15 when ventilated.
    SetCavityKind(region, ventilated ? 15 : 5);
}

namespace {

// Run of cells with the cell's material through (row, column), as (first, last) along one axis.
void Run(int row, int column, bool alongRow, int& first, int& last) {
    const int mat = g_CellMaterial[row][column];
    if (alongRow) {
        first = last = column;
        while (last + 1 < g_RechenSpalten && g_CellMaterial[row][last + 1] == mat)
            ++last;
        while (first > 0 && g_CellMaterial[row][first - 1] == mat)
            --first;
    } else {
        first = last = row;
        while (last + 1 < g_RechenZeilen && g_CellMaterial[last + 1][column] == mat)
            ++last;
        while (first > 0 && g_CellMaterial[first - 1][column] == mat)
            --first;
    }
}

} // namespace

// Sets the x and y conductivity of one cell from the resistance table of its material. Returns 1
// on success, and 0 when the material is not found or a resistance is unusable. Cells must be
// visited with rows and columns ascending, because a cell copies the result of its left or upper
// neighbour.
int UserHohlraumLambda(int row, int column) {
    const int mat = g_CellMaterial[row][column];
    const CMATERIAL* m = nullptr;
    const int idx = g_ProjectMaterials.FindMaterialNummer(mat);
    m = solver::ProjectMaterial(idx);
    if (!m) return 0;
    const double table[10] = {m->m_WTK1, m->m_WTK2, m->m_WTK3, m->m_WTK4, m->m_WTK5,
                              m->m_WTK6, m->m_WTK7, m->m_WTK8, m->m_WTK9, m->m_WTK10};
    // A cell inside a run has the run of the cell before it; only the first cell of a run measures.
    auto lambda = [&](bool alongRow, double& out) {
        if (alongRow && column > 0 && g_CellMaterial[row][column - 1] == mat) {
            out = g_CellLambdaX[row][column - 1];
            return true;
        }
        if (!alongRow && row > 0 && g_CellMaterial[row - 1][column] == mat) {
            out = g_CellLambdaY[row - 1][column];
            return true;
        }
        int first, last;
        Run(row, column, alongRow, first, last);
        // The distance runs between grid lines, so last + 1 is needed to include the last cell.
        const double w = alongRow ? g_pSolverDoc->m_SpaltenKoord.GetAbstandMM(first, last + 1)
                                  : g_pSolverDoc->m_ZeilenKoord.GetAbstandMM(first, last + 1);
        const double r = solver::UserCavityResistance(w, table);
        // Written as !(r > 0) so that NaN is caught too; isfinite then excludes infinity.
        if (!(r > 0) || !std::isfinite(r)) {
            solver::MessageOk(
                platform::formatC(solver::TextOf("Benutzerdefinierter Hohlraum \"%s\": Widerstand 0 bei "
                                                 "%.2f mm Breite (Zelle %i,%i)!\nBitte Material pruefen.")
                                      .c_str(),
                                  m->m_Name.c_str(), w, column, row));
            return false;
        }
        // w is in millimetres, hence the factor 0.001: 20 mm with a resistance of 0.16 gives 20 /
        // 0.16 * 0.001 = 0.125 W/(mK).
        out = w / r * 0.001;
        return true;
    };
    double lx, ly;
    // Both directions must succeed before anything is stored, so a failure leaves the cell's
    // values unchanged. When the row direction fails, the column direction is not tried and only
    // one message appears.
    if (!lambda(true, lx) || !lambda(false, ly)) return 0;
    g_CellLambdaX[row][column] = lx;
    g_CellLambdaY[row][column] = ly;
    return 1;
}
