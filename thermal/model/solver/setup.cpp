// Set-up of a calculation run: grid sizes, conductivities, heat sources and cell couplings.

#include <cstdio>
#include <string>

#include "platform/numbers.h"
#include "thermal/model/solver/cavity_internal.h"
#include "thermal/model/solver/model_access.h"
#include "thermal/model/solver/solver.h"
#include "thermal/model/solver/solver_internal.h"
#include "thermal/model/solver/text_file.h"

// Turns the document's grid and materials into the conductances and heat sources of a heat run.
// StartRechnung and StartStapel store the document in g_pSolverDoc and call KoppleZellen, which
// first has InitRechengitter drop zero-size lines, read the cell sizes and clear the per-cell
// marks. Conductivities come next, cell by cell, and only then the couplings, because each
// coupling needs the values of two neighbours. All of this works on global matrices, so one
// calculation at a time can be set up. A return of 0 means the couplings are incomplete and must
// not be used.
CKelDoc* g_pSolverDoc = nullptr;
int g_RechenZeilen = 0;
int g_RechenSpalten = 0;
// Holds at most 1000 rows: ReadGridSizes also writes a zero entry at the index just past the last
// one. The same limit applies to the columns.
double g_Zeilenhoehe[1001];
double g_Spaltenbreite[1001];
int g_CellCavityIndex[1001][1001];
int g_CellIsSurfaceResistance[1001][1001];
int g_CellFixedTemperature[1001][1001];
int g_HohlraumAnzahl = 0;
CHohlraumTabelle HohlraumTabelle;
int g_solverLogActive = 0;
int g_Rechenlauf = 1;
int g_heatRunFlag = 0;
int g_batchRunFlag = 0;
int g_vapourRunFlag = 0;
int g_sweepCount = 0;
solver::CalcMonitor* g_pKontrolle = nullptr;
int g_monitorOpen = 0;

namespace {

// Removes row r of zero height: its line and its matrix row go, everything below moves up.
void DeleteZeroRow(CKelDoc* doc, int r) {
    doc->m_ZeilenKoord.RemoveKoordAt(r);
    // Read after the removal, so this is the new count and i + 1 still reaches the old last row.
    // With 5 rows and r = 2 the count is 4, and rows 3 and 4 are copied to 2 and 3.
    const int rows = doc->m_ZeilenKoord.GetZellenAnzahl();
    for (int i = r; i < rows; ++i)
        solver::CopyCellRow(i + 1, i);
    solver::MoveLabelsForDeletedRow(doc, r);
}

void DeleteZeroColumn(CKelDoc* doc, int c) {
    doc->m_SpaltenKoord.RemoveKoordAt(c);
    const int cols = doc->m_SpaltenKoord.GetZellenAnzahl();
    for (int j = c; j < cols; ++j)
        solver::CopyCellColumn(j + 1, j);
    solver::MoveLabelsForDeletedColumn(doc, c);
}

} // namespace

// Copies the whole matrix width, not just the columns in use. Couplings, cavity indices and marks
// are left out because InitRechengitter rebuilds them after the removal.
void solver::CopyCellRow(int from, int to) {
    for (int j = 0; j < kCellStride; ++j) {
        g_CellMaterial[to][j] = g_CellMaterial[from][j];
        g_CellTemperature[to][j] = g_CellTemperature[from][j];
        g_CellHeatSource[to][j] = g_CellHeatSource[from][j];
        // the start sets the boundary pressures before the set-up removes zero-size lines
        g_CellPressure[to][j] = g_CellPressure[from][j];
    }
}

void solver::CopyCellColumn(int from, int to) {
    for (int i = 0; i < kCellStride; ++i) {
        g_CellMaterial[i][to] = g_CellMaterial[i][from];
        g_CellTemperature[i][to] = g_CellTemperature[i][from];
        g_CellHeatSource[i][to] = g_CellHeatSource[i][from];
        g_CellPressure[i][to] = g_CellPressure[i][from];
    }
}

void solver::MoveLabelsForDeletedRow(CKelDoc* doc, int row) {
    // Runs backwards, so that deleting entry k does not shift entries still to be visited. Labels
    // on the removed row go with it, and those below follow their cells up by one.
    for (int k = doc->m_Texte.GetSize() - 1; k >= 0; --k) {
        CTEXT* t = doc->m_Texte.GetAt(k);
        if (t->m_Zeile == row)
            doc->m_Texte.DeleteText(k);
        else if (t->m_Zeile > row)
            --t->m_Zeile;
    }
}

void solver::MoveLabelsForDeletedColumn(CKelDoc* doc, int column) {
    for (int k = doc->m_Texte.GetSize() - 1; k >= 0; --k) {
        CTEXT* t = doc->m_Texte.GetAt(k);
        if (t->m_Spalte == column)
            doc->m_Texte.DeleteText(k);
        else if (t->m_Spalte > column)
            --t->m_Spalte;
    }
}

int EntferneNullbreiten() {
    CKelDoc* doc = g_pSolverDoc;
    int removed = 0;
    // Goes from the last row to the first, so a removal only renumbers rows already tested. Lines
    // at 0, 1, 1, 2 have a zero row at r = 1; removing it leaves 0, 1, 2. The comparison is exact,
    // so a very thin row stays.
    for (int r = doc->m_ZeilenKoord.GetZellenAnzahl() - 1; r >= 0; --r) {
        if (doc->m_ZeilenKoord.GetKoordAt(r + 1) == doc->m_ZeilenKoord.GetKoordAt(r)) {
            DeleteZeroRow(doc, r);
            removed = 1;
        }
    }
    for (int c = doc->m_SpaltenKoord.GetZellenAnzahl() - 1; c >= 0; --c) {
        if (doc->m_SpaltenKoord.GetKoordAt(c + 1) == doc->m_SpaltenKoord.GetKoordAt(c)) {
            DeleteZeroColumn(doc, c);
            removed = 1;
        }
    }
    if (removed) {
        doc->m_SelZeilen.RemoveAll();
        doc->m_SelSpalten.RemoveAll();
        doc->SetModifiedFlag(true);
    }
    return removed;
}

void solver::ReadGridSizes() {
    CKelDoc* doc = g_pSolverDoc;
    g_RechenSpalten = doc->m_SpaltenKoord.GetZellenAnzahl();
    g_RechenZeilen = doc->m_ZeilenKoord.GetZellenAnzahl();
    for (int i = 0; i < g_RechenZeilen; ++i)
        g_Zeilenhoehe[i] = doc->m_ZeilenKoord.GetZellbreite(i);
    for (int j = 0; j < g_RechenSpalten; ++j)
        g_Spaltenbreite[j] = doc->m_SpaltenKoord.GetZellbreite(j);
    // One row and one column past the grid take part as neighbours without conductance.
    g_Zeilenhoehe[g_RechenZeilen] = 0.0;
    g_Spaltenbreite[g_RechenSpalten] = 0.0;
}

void InitRechengitter() {
    // Must come before the sizes are read, since it changes the row and column counts.
    EntferneNullbreiten();
    g_HohlraumAnzahl = 0;
    g_sweepCount = 0;
    solver::ReadGridSizes();
    // Includes the row and column past the grid: the sweep reads the coupling of the next cell
    // even at the last one, and a zero there closes the right and lower edges.
    for (int i = 0; i <= g_RechenZeilen; ++i) {
        for (int j = 0; j <= g_RechenSpalten; ++j) {
            g_CellIsSurfaceResistance[i][j] = 0;
            g_CellFixedTemperature[i][j] = 0;
            g_CellCavityIndex[i][j] = g_CellMaterial[i][j] == -1 ? -1 : 0;
            g_CellCouplingY[i][j] = 0.0;
            g_CellCouplingX[i][j] = 0.0;
        }
    }
    g_pSolverDoc->BaueRegionen();
    solver::IndexCavityRegions();
}

namespace {

// Conductivities and heat source of one cell. 0 when the set-up must stop.
int SetUpCell(const solver::MaterialLookup& mats, int i, int j) {
    const CMATERIAL* m = mats.Material(g_CellMaterial[i][j]);
    if (!m) return 0;
    const double h = g_Zeilenhoehe[i];
    const double w = g_Spaltenbreite[j];
    const double v = m->m_Waermeleistung.m_Wert;
    switch (m->m_Waermeleistung.m_Typ) {
    case 1:
        g_CellHeatSource[i][j] = 0.0;
        break;
    case 2:
        // Source by cell area: h = 0.01, w = 0.02 and v = 5 give 0.0002 × 5 × 1000 = 1.
        g_CellHeatSource[i][j] = h * w * v * 1000.0;
        break;
    case 3:
        // Shares the total v among the cells by area: with v = 10 and m_Flaeche = 0.002, a cell of
        // 0.0002 gets 1.
        g_CellHeatSource[i][j] = v * w * h / m->m_Flaeche;
        break;
    case 4:
        g_CellFixedTemperature[i][j] = 1;
        break;
    default:
        break;
    }
    const double lambda = m->m_Waermetransport.m_Wert;
    // Computes a cavity's values once, at its first cell with index 0; cells that already carry a
    // number just read the table. The table is enlarged before compute() writes to it.
    auto cavityEntry = [&](auto&& compute) {
        if (g_CellCavityIndex[i][j] == 0) {
            ++g_HohlraumAnzahl;
            HohlraumTabelle.Ensure(g_HohlraumAnzahl);
            compute();
        }
        // Read only after compute(), so that a number assigned during it is used. Entry 0 holds 0,
        // which KoppleZellen rejects as a zero conductivity.
        const int n = g_CellCavityIndex[i][j];
        g_CellLambdaX[i][j] = HohlraumTabelle.x[n];
        g_CellLambdaY[i][j] = HohlraumTabelle.y[n];
    };
    auto single = [&](int mode, double direction) {
        cavityEntry([&] {
            const double l = HohlraumLambda(mode, i, j, direction);
            HohlraumTabelle.x[g_HohlraumAnzahl] = l;
            HohlraumTabelle.y[g_HohlraumAnzahl] = l;
        });
    };
    switch (m->m_Waermetransport.m_Typ) {
    case 1:
        if (g_TFlag) {
            // Uses the temperature present at set-up: 0.04 + 0.0002 × 20 = 0.044. The value then
            // stays fixed until the next set-up.
            const double l = lambda + m->m_WTK2 * g_CellTemperature[i][j];
            g_CellLambdaX[i][j] = l;
            g_CellLambdaY[i][j] = l;
        } else {
            g_CellLambdaX[i][j] = lambda;
            g_CellLambdaY[i][j] = lambda;
        }
        break;
    case 2:
        // For this type the value is a surface resistance, not a conductivity; the mark makes
        // KoppleZellen use the other formula.
        g_CellIsSurfaceResistance[i][j] = 1;
        g_CellLambdaX[i][j] = lambda;
        g_CellLambdaY[i][j] = lambda;
        break;
    case 3:
        if (g_RechnenAlt == 0 && m->m_WTK10 == 0) {
            cavityEntry([&] { HohlraumLambdaXY(HohlraumTabelle.x, HohlraumTabelle.y, i, j); });
        } else {
            single(1, m->m_WTK10);
        }
        break;
    case 4:
        single(2, 0.0);
        break;
    case 5:
        if (!UserHohlraumLambda(i, j)) return 0;
        break;
    default:
        break;
    }
    return 1;
}

} // namespace

int KoppleZellen(int batch) {
    // SweepPlan::PreparedFor compares addresses and sizes, not contents, so new couplings in the
    // same matrices would go unnoticed without this count. It rises even if the set-up fails
    // later.
    ++solver::g_heatCouplingSetups;
    InitRechengitter();
    HohlraumTabelle.Reset();
    solver::MaterialLookup mats;
    mats.Build();
    for (int i = 0; i < g_RechenZeilen; ++i)
        for (int j = 0; j < g_RechenSpalten; ++j)
            if (!SetUpCell(mats, i, j)) return 0;

    for (int i = 0; i < g_RechenZeilen; ++i) {
        const double h = g_Zeilenhoehe[i];
        double tLeft = 0.0;
        for (int j = 0; j < g_RechenSpalten; ++j) {
            const double w = g_Spaltenbreite[j];
            const double l = g_CellLambdaX[i][j];
            // Tested before the divisions below; the message gives column before row.
            if (h == 0 || l == 0) {
                solver::MessageOk(platform::formatC(solver::Text(114).c_str(), j, i, l, h));
                return 0;
            }
            // Resistance from cell centre to edge, or the full surface resistance whatever the
            // cell's width. With h = 0.01, a cell of w = 0.02 and l = 0.5 gives 2, and a surface
            // value of 0.13 gives 13; their coupling is 1 / (2 + 13) ≈ 0.067.
            const double t = g_CellIsSurfaceResistance[i][j] ? l / h : 0.5 * w / l / h;
            // The first column has no left neighbour, so no heat crosses the left edge.
            g_CellCouplingX[i][j] = j == 0 ? 0.0 : 1.0 / (tLeft + t);
            tLeft = t;
        }
    }
    // The same for the vertical direction, with the width as the crossed length and Y
    // conductivities, which can differ from X in a cavity.
    for (int j = 0; j < g_RechenSpalten; ++j) {
        const double w = g_Spaltenbreite[j];
        double tUp = 0.0;
        for (int i = 0; i < g_RechenZeilen; ++i) {
            const double h = g_Zeilenhoehe[i];
            const double l = g_CellLambdaY[i][j];
            if (w == 0 || l == 0) {
                solver::MessageOk(platform::formatC(solver::Text(115).c_str(), j, i, l, w));
                return 0;
            }
            const double t = g_CellIsSurfaceResistance[i][j] ? l / w : 0.5 * h / l / w;
            g_CellCouplingY[i][j] = i == 0 ? 0.0 : 1.0 / (tUp + t);
            tUp = t;
        }
    }
    // Comes after both passes because the log prints both couplings.
    if (g_solverLogActive) SchreibeKoppelProtokoll();
    if (batch)
        g_batchRunFlag = 1;
    else
        g_heatRunFlag = 1;
    return 1;
}

void StartRechnung(CKelDoc* doc, int log) {
    g_pSolverDoc = doc;
    g_solverLogActive = log;
    g_Rechenlauf = 1;
    solver::g_heatRunFailed = 0;
    // On failure the run flag is cleared too, as it may still be set from an earlier run.
    if (!KoppleZellen(0)) {
        solver::MessageOk(solver::Text(113));
        solver::g_heatRunFailed = 1;
        g_heatRunFlag = 0;
    }
}

int StartStapel(CKelDoc* doc) {
    g_pSolverDoc = doc;
    g_solverLogActive = 0;
    g_Rechenlauf = 1;
    solver::g_heatRunFailed = 0;
    // Unlike StartRechnung, failure is only returned: the caller must check it, and g_batchRunFlag
    // keeps its former value.
    return KoppleZellen(1);
}

void SchreibeKoppelProtokoll() {
    // With several runs, only the one whose number equals g_calc_laufAnz is logged.
    if (g_Rechenlauf != g_calc_laufAnz) return;
    solver::TextFile f;
    if (!f.Open("koppeln.txt", false)) return;
    using solver::Text;
    f.Put("\n\n\n\t" + Text(78));
    f.Put("\n\t" + Text(74) + "\t");
    f.Put(GetDatumText());
    f.Put("\n\t" + Text(75) + "\t");
    f.Put(GetUhrzeitText());
    f.Put("\n\n\n\t" + Text(79) + "\n\t==========\n");
    f.Put("\t\t\t-----------------------------\n");
    f.Put("\t\t\t" + Text(80) + "\n");
    f.Put("\t\t\t-----------------------------\n");
    for (int k = 0; const CMATERIAL* m = solver::ProjectMaterial(k); ++k)
        f.Put("\t\t\t" + platform::formatC("%-3d\t", m->m_Nummer) + m->m_Name + "\n");
    f.Put("\t\t\t-----------------------------\n");
    f.Put(Text(81) + "\n\t=========\n");
    const std::string dashes = "\t" + std::string(36, '-') + std::string(34, '-') + "\n";
    f.Put(dashes);
    f.Put(Text(82));
    f.Put(Text(83));
    f.Put(dashes);
    for (int i = 0; i < g_RechenZeilen; ++i) {
        for (int j = 0; j < g_RechenSpalten; ++j) {
            // Column comes before row. The added 0.001 lifts sizes just below a rounding edge, so
            // 12.345 stored slightly low still prints as 12.35.
            f.Put(platform::formatC("\t%-3d,%-3d\t%12.2lf%12.2lf%5d\t%6.2f\t%6.2f\t%6.2f\t%6.2f\t\n", j, i,
                                    g_Spaltenbreite[j] * 1000.0 + 0.001, g_Zeilenhoehe[i] * 1000.0 + 0.001,
                                    g_CellMaterial[i][j], g_CellCouplingX[i][j], g_CellCouplingY[i][j],
                                    g_CellTemperature[i][j], g_CellHeatSource[i][j]));
        }
    }
}
