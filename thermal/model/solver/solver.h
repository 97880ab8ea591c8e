#pragma once
// The thermal solver: set-up of the cell couplings, cavity rules, heat iteration, vapour-pressure
// run. Everything runs on the calling (user-interface) thread; only the relaxation sweep itself is
// spread over worker threads, with results identical to the serial sweep.
//
// The batch entry points are also called with a "database flag" by the batch code; that flag does
// not reach the solver. The log switch of StartRechnung is the project switch g_writeCalcLogs
// (also called g_ProtokollSchreiben by the window code).

#include <vector>

#include "thermal/model/solver/monitor.h"

class CKelDoc;

// Working state of the running calculation (valid from one set-up to the next).
extern CKelDoc* g_pSolverDoc;
extern int g_RechenZeilen;
extern int g_RechenSpalten;
extern double g_Zeilenhoehe[1001];
extern double g_Spaltenbreite[1001];
extern int g_CellCavityIndex[1001][1001];
extern int g_CellIsSurfaceResistance[1001][1001];
extern int g_CellFixedTemperature[1001][1001];
extern int g_HohlraumAnzahl;
extern int g_solverLogActive;
extern int g_Rechenlauf;
extern int g_heatRunFlag;
extern int g_batchRunFlag;
extern int g_vapourRunFlag;
extern int g_sweepCount;

// Equivalent conductivities per cavity number (index 0 unused). Grows with the number of cavities
// of a set-up, so no cavity ever shares an entry with another.
struct CHohlraumTabelle {
    std::vector<double> x{0.0};
    std::vector<double> y{0.0};
    void Reset() {
        x.assign(1, 0.0);
        y.assign(1, 0.0);
    }
    void Ensure(int n) {
        if (static_cast<int>(x.size()) <= n) {
            x.resize(n + 1, 0.0);
            y.resize(n + 1, 0.0);
        }
    }
};
extern CHohlraumTabelle HohlraumTabelle;

// The monitor of the running calculation (the window CKONTROLLE, or any other CalcMonitor); null
// when none is open.
extern solver::CalcMonitor* g_pKontrolle;
extern int g_monitorOpen;

// Set-up (heat).
void StartRechnung(CKelDoc* doc, int log);
int StartStapel(CKelDoc* doc);
int KoppleZellen(int batch);
void InitRechengitter();
int EntferneNullbreiten();
void SchreibeKoppelProtokoll();

// Cavity rules.
void ScanHohlraum(int row, int column);
double HohlraumLambda(int mode, int row, int column, double direction);
void HohlraumLambdaXY(std::vector<double>& xTable, std::vector<double>& yTable, int row, int column);
int UserHohlraumLambda(int row, int column);

// Heat iteration. RechneSchritt: 1 call again, 0 the run has ended (converged or failed).
// RechneSchrittStapel: 1 call again, 0 all runs done, −1 the run failed (a free cell without
// conductance, or a failed set-up between runs): its results must not be saved.
int RechneSchritt();
int RechneSchrittStapel();

// Vapour-pressure run.
void StartFeuchteRechnung();
int KoppleZellenFeuchte();
void InitRechengitterFeuchte();
int RechneSchrittFeuchte();
int PruefeTauwasser();

// Checks.
int CheckVorFeuchteRechnen(CKelDoc* doc);
// A project material conforms when some database material of the group "2_EN ISO 10077-2" has
// the same values to three decimals; names are not compared.
int CheckMaterial10077(int index);
int CheckProjekt10077();

namespace solver {

// 1 when the heat run of the last start ended by a failure rather than by convergence.
extern int g_heatRunFailed;

// False, after a message, when the random start range is empty (maximum not above minimum).
bool ZufallsbereichGueltig(const CKelDoc* doc);

// How the sweeps of a step are run: Auto (the default) picks serial or pipelined by measured speed,
// Pipelined always pipelines (with `threads` workers, 0 the default number), Serial is the
// reference order. All three give the same field.
enum class SweepMode { Auto, Pipelined, Serial };
void SetSweepMode(SweepMode mode, int threads = 0);

// Replaces the sweeps of every step by `sweep` (null: back to the mode above); for measuring
// another sweep under the whole calculation.
struct SweepField;
struct SweepResult;
using SweepFunction = SweepResult (*)(const SweepField& f, int sweeps, double relax);
void SetSweepFunction(SweepFunction sweep);

// The previous imbalances kept by the three step kinds for autorelax (0 at program start).
struct AutorelaxMemory {
    double heat = 0.0;
    double batch = 0.0;
    double vapour = 0.0;
};
extern AutorelaxMemory g_autorelaxMemory;

// One autorelax update: returns the new relaxation factor and updates `previous`.
double AutorelaxUpdate(double relax, double current, double& previous);

} // namespace solver
