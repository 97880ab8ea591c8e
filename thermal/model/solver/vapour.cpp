// Vapour-pressure run: diffusion couplings, relaxation capped at the saturation pressure, and the
// condensate evaluation.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/numbers.h"
#include "thermal/model/solver/cavity_internal.h"
#include "thermal/model/solver/model_access.h"
#include "thermal/model/solver/solver.h"
#include "thermal/model/solver/solver_internal.h"

namespace {

constexpr double kAirPermeability = 2e-10;
constexpr double kSurfaceHalfResistance = 1e-5;
constexpr double kCavityMue = 0.001;

// A cell without a material gives -1, which HalbWiderstand sends to its default branch.
int TypeOf(const solver::MaterialLookup& mats, int i, int j) {
    const CMATERIAL* m = mats.Material(g_CellMaterial[i][j]);
    return m ? m->m_Waermetransport.m_Typ : -1;
}

// Per step: which cells are held and the saturation pressure of every cell's temperature.
struct VapourStepData {
    // Both vectors use the layout of the cell matrices, 1001 entries per row, because the sweep
    // walks them with the same stride as the pressures.
    std::vector<int> held;
    std::vector<double> cap;
} g_vapourData;

void PrepareVapourStep() {
    const size_t n = 1001u * 1001u;
    g_vapourData.held.assign(n, 0);
    g_vapourData.cap.assign(n, 0.0);
    solver::MaterialLookup mats;
    mats.Build();
    for (int i = 0; i < g_RechenZeilen; ++i)
        for (int j = 0; j < g_RechenSpalten; ++j) {
            const size_t k = static_cast<size_t>(i) * 1001 + j;
            const CMATERIAL* m = mats.Material(g_CellMaterial[i][j]);
            // Cells of type 2 keep their pressure unless m_WTK1 truncates to 2, the variable
            // humidity mode, in which they are relaxed like the solids. A cell without a material
            // is free.
            g_vapourData.held[k] = m && m->m_Waermetransport.m_Typ == 2 && !TruncatesTo(m->m_WTK1, 2);
            g_vapourData.cap[k] = Saettigungsdampfdruck(g_CellTemperature[i][j]);
        }
}

// Half the vapour resistance of cell (i, j) over `laenge` along the flow and `quer` across it;
// cavity cells take the cavity's mu. A cell of another type keeps `vorher`, the value before.
double HalbWiderstand(int typ, int i, int j, double laenge, double quer, double vorher) {
    switch (typ) {
    case 3:
    case 4:
    case 5:
        // Overwrites the mu that the caller took from the material, so that the resistance below
        // and later readers of g_CellMue see the cavity value.
        g_CellMue[i][j] = kCavityMue;
        [[fallthrough]];
    case 1:
        // With laenge 0.05, quer 0.1 and mu 10 this is 0.025 / 2e-11 / 0.1 = 1.25e10. A zero quer
        // would divide by zero, so KoppleZellenFeuchte checks it first.
        return 0.5 * laenge / (kAirPermeability / g_CellMue[i][j]) / quer;
    case 2:
        return kSurfaceHalfResistance;
    default:
        return vorher;
    }
}

} // namespace

void InitRechengitterFeuchte() {
    g_HohlraumAnzahl = 0;
    g_sweepCount = 0;
    solver::ReadGridSizes();
    // Runs one row and one column past the grid. Those zero couplings let the flow sums read the
    // right and lower face of a border cell without a test.
    for (int i = 0; i <= g_RechenZeilen; ++i)
        for (int j = 0; j <= g_RechenSpalten; ++j) {
            g_CellVapourCouplingX[i][j] = 0.0;
            g_CellVapourCouplingY[i][j] = 0.0;
        }
}

// Builds the couplings in two passes, along the rows for X and down the columns for Y. A coupling
// is 1 / (half resistance of one cell + half resistance of the next). On a zero height or width it
// reports the cell and returns 0 without touching g_vapourRunFlag, so the callers clear the flag.
int KoppleZellenFeuchte() {
    InitRechengitterFeuchte();
    solver::MaterialLookup mats;
    mats.Build();
    double t = 0.0; // a cell of another type keeps the half resistance of the cell before
    std::vector<int> type(g_RechenSpalten > 0 ? g_RechenSpalten : 1);
    for (int i = 0; i < g_RechenZeilen; ++i) {
        const double h = g_Zeilenhoehe[i];
        for (int j = 0; j < g_RechenSpalten; ++j) {
            const CMATERIAL* m = mats.Material(g_CellMaterial[i][j]);
            type[j] = m ? m->m_Waermetransport.m_Typ : -1;
            // Must be filled before HalbWiderstand is called for this row, since that reads the mu
            // from here.
            g_CellMue[i][j] = m ? m->m_WTK6 : -4.0;
        }
        double tLeft = 0.0;
        for (int j = 0; j < g_RechenSpalten; ++j) {
            const double w = g_Spaltenbreite[j];
            g_CellVapourFlow[i][j] = 0.0;
            g_CellCondensate[i][j] = 0.0;
            if (h == 0) {
                solver::MessageOk(platform::formatC(solver::Text(114).c_str(), j, i, g_CellMue[i][j], h));
                return 0;
            }
            t = HalbWiderstand(type[j], i, j, w, h, t);
            // Entry j is the face between cells j - 1 and j; column 0 has no left neighbour and
            // gets 0.
            g_CellVapourCouplingX[i][j] = j == 0 ? 0.0 : 1.0 / (tLeft + t);
            tLeft = t;
        }
    }
    for (int j = 0; j < g_RechenSpalten; ++j) {
        const double w = g_Spaltenbreite[j];
        double tUp = 0.0;
        for (int i = 0; i < g_RechenZeilen; ++i) {
            const double h = g_Zeilenhoehe[i];
            if (w == 0) {
                solver::MessageOk(platform::formatC(solver::Text(115).c_str(), j, i, g_CellMue[i][j], w));
                return 0;
            }
            t = HalbWiderstand(TypeOf(mats, i, j), i, j, h, w, t);
            g_CellVapourCouplingY[i][j] = i == 0 ? 0.0 : 1.0 / (tUp + t);
            tUp = t;
        }
    }
    if (g_solverLogActive) SchreibeKoppelProtokoll();
    g_vapourRunFlag = 1;
    return 1;
}

void StartFeuchteRechnung() {
    g_Rechenlauf = 1;
    if (!KoppleZellenFeuchte()) {
        solver::MessageOk(solver::Text(113));
        g_vapourRunFlag = 0;
    }
}

namespace {

// Net vapour flow of every cell into its neighbours, then Σ flow / Σ |flow|.
double VapourFlowsAndBalance() {
    double sum = 0.0, sumAbs = 0.0;
    for (int i = 0; i < g_RechenZeilen; ++i) {
        const double* p = g_CellPressure[i];
        const double* pd = g_CellPressure[i + 1];
        // Row 0 has no row above, so the pointer stays null and the upper face is skipped.
        const double* pu = i > 0 ? g_CellPressure[i - 1] : nullptr;
        const double* gx = g_CellVapourCouplingX[i];
        const double* gy = g_CellVapourCouplingY[i];
        const double* gyd = g_CellVapourCouplingY[i + 1];
        double* flow = g_CellVapourFlow[i];
        for (int j = 0; j < g_RechenSpalten; ++j) {
            double q = 0.0;
            // Flow out of the cell counts as positive.
            q += gx[j + 1] * (p[j] - p[j + 1]);
            q += gyd[j] * (p[j] - pd[j]);
            if (j > 0) q += gx[j] * (p[j] - p[j - 1]);
            if (pu) q += gy[j] * (p[j] - pu[j]);
            flow[j] = q;
            sum += q;
            sumAbs += std::fabs(q);
        }
    }
    // A field without flows counts as balanced instead of dividing 0 by 0.
    return sumAbs != 0 ? sum / sumAbs : 0.0;
}

} // namespace

// Does one step: refresh the held cells and caps, sweep, sum the flows, report to the monitor,
// then test for convergence. Returns 1 while the calculation goes on, also when a further run
// begins, and 0 when it has ended or failed.
int RechneSchrittFeuchte() {
    PrepareVapourStep();
    solver::SweepField f;
    f.value = &g_CellPressure[0][0];
    f.gx = &g_CellVapourCouplingX[0][0];
    f.gy = &g_CellVapourCouplingY[0][0];
    f.held = g_vapourData.held.data();
    f.cap = g_vapourData.cap.data();
    f.stride = 1001;
    f.rows = g_RechenZeilen;
    f.cols = g_RechenSpalten;
    // A negative setting counts as no sweeps.
    const int sweeps = g_tempschleif > 0 ? g_tempschleif : 0;
    // The held cells are decided anew at every step.
    static solver::SweepPlan plan;
    plan.Prepare(f);
    const solver::SweepResult r = solver::RunSweeps(f, plan, sweeps, g_relax);
    // The sweep gives up at a free cell without couplings, for which no mean exists. The run then
    // ends without a condensate check.
    if (!r.ok) {
        g_sweepCount += 1;
        solver::MessageOk(solver::Text(116));
        g_vapourRunFlag = 0;
        solver::MonitorEnd();
        return 0;
    }
    g_sweepCount += sweeps;
    const double imbalance = VapourFlowsAndBalance();
    // The spread between the largest and the smallest signed change: −0.002 and 0.004 give 0.006,
    // which would pass a g_epsilon_p of 0.0075.
    const double span = r.maxChange - r.minChange;
    const double cur = std::fabs(imbalance);
    // The relaxation factor is adapted from the size of the imbalance, with a memory kept for the
    // vapour run. An imbalance of exactly 0 leaves it as it is.
    if (g_autorelax == 1 && imbalance != 0)
        g_relax = solver::AutorelaxUpdate(g_relax, cur, solver::g_autorelaxMemory.vapour);
    solver::MonitorStep(span, imbalance);

    if (span <= g_epsilon_p) {
        solver::Beep();
        // Compared before counting up: with g_calc_laufAnz 2 the first convergence tests 1 < 2 and
        // starts another run, the second tests 2 < 2 and ends.
        const int run = g_Rechenlauf;
        g_Rechenlauf += 1;
        if (run < g_calc_laufAnz) {
            solver::MonitorInit();
            // Clears the couplings, flows, condensate and sweep count but not g_CellPressure, so
            // the next run continues from the pressures reached.
            if (!KoppleZellenFeuchte()) {
                solver::MessageOk(solver::Text(113));
                g_vapourRunFlag = 0;
                solver::MonitorEnd();
                return 0;
            }
            return 1;
        }
        // Cleared first, so the run already reads as ended during MonitorEnd and while the message
        // is shown.
        g_vapourRunFlag = 0;
        solver::MonitorEnd();
        if (PruefeTauwasser()) solver::MessageOk(solver::TextOf("Tauwasserausfall vorhanden."));
        return 0;
    }
    if (g_showPressureFields) solver::UpdateAllViews(g_pSolverDoc, 1);
    if (g_showHumidityFields) solver::UpdateAllViews(g_pSolverDoc, 1);
    return 1;
}

int PruefeTauwasser() {
    solver::MaterialLookup mats;
    mats.Build();
    int result = 0;
    for (int i = 0; i < g_RechenZeilen; ++i) {
        for (int j = 0; j < g_RechenSpalten; ++j) {
            const double p = g_CellPressure[i][j];
            const double ratio = p / Saettigungsdampfdruck(g_CellTemperature[i][j]);
            // The limit lies just under 1 so that cells resting at the saturation cap count as
            // condensing: a ratio of 0.99995 does, 0.9998 does not. Written with a negation, the
            // test also sends a NaN ratio to the dry branch.
            if (!(ratio > 0.9999)) {
                g_CellCondensate[i][j] = 0.0;
                continue;
            }
            result = 1;
            struct Neighbour {
                bool inside;
                int r, c;
                double coupling;
                double marker;
            };
            // The order is the order of search: right, below, left, above. The first neighbour of
            // type 2 decides the marker, so air both left and above gives -4. Past the border the
            // coupling is still read and is 0, while r and c are used after the inside check.
            const Neighbour ns[4] = {
                {j + 1 < g_RechenSpalten, i, j + 1, g_CellVapourCouplingX[i][j + 1], -2.0},
                {i + 1 < g_RechenZeilen, i + 1, j, g_CellVapourCouplingY[i + 1][j], -3.0},
                {j > 0, i, j - 1, g_CellVapourCouplingX[i][j], -4.0},
                {i > 0, i - 1, j, g_CellVapourCouplingY[i][j], -1.0},
            };
            double sum = 0.0;
            bool marked = false;
            for (const Neighbour& n : ns) {
                if (!n.inside) continue;
                if (TypeOf(mats, n.r, n.c) == 2) {
                    g_CellCondensate[i][j] = n.marker;
                    marked = true;
                    break;
                }
                sum += n.coupling * (p - g_CellPressure[n.r][n.c]);
            }
            // With no type 2 neighbour the cell keeps its net outflow; a sum begun before a marker
            // was found is dropped.
            if (!marked) g_CellCondensate[i][j] = sum;
        }
    }
    return result;
}
