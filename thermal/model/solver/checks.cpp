// Checks before a calculation and the check of materials against EN ISO 10077-2.

#include <algorithm>
#include <string>

#include "thermal/model/solver/model_access.h"
#include "thermal/model/solver/solver.h"

namespace {

const char* const kGroup10077 = "2_EN ISO 10077-2";

bool IsReservedName(const std::string& name) {
    return name == g_strND || name == g_strAdiabat;
}

// Every project material that the checks look at: number not 0, a solid, not reserved.
template <class F> int ForCheckedSolids(F check) {
    // A null from ProjectMaterial ends the list. The first material that fails stops the loop, so
    // the user gets one message at a time; a project with nothing to check passes.
    for (int k = 0; const CMATERIAL* m = solver::ProjectMaterial(k); ++k) {
        if (m->m_Nummer == 0 || m->m_Waermetransport.m_Typ != 1 || IsReservedName(m->m_Name)) continue;
        if (!check(*m)) return 0;
    }
    return 1;
}

// Only cells of heat-power type 4 keep their temperature through the run; without two of them at
// different temperatures every run relaxes to one uniform field.
bool HeldCellsDiffer(const CKelDoc& doc) {
    solver::MaterialLookup lookup;
    lookup.Build();
    const int rows = doc.m_ZeilenKoord.GetZellenAnzahl(), cols = doc.m_SpaltenKoord.GetZellenAnzahl();
    bool found = false;
    double lo = 0, hi = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const CMATERIAL* m = lookup.Material(g_CellMaterial[r][c]);
            if (!m || m->m_Nummer == 0 || IsReservedName(m->m_Name) || m->m_Waermeleistung.m_Typ != 4)
                continue;
            const double t = g_CellTemperature[r][c];
            // The first held cell seeds both bounds, so a lone held cell, or several at one
            // temperature, ends with lo == hi and the result is false.
            lo = found ? std::min(lo, t) : t;
            hi = found ? std::max(hi, t) : t;
            found = true;
        }
    return found && lo != hi;
}

// Compares the printed forms, so differences that DoubleToString drops do not count.
bool Same3(double a, double b) {
    return DoubleToString(3, a) == DoubleToString(3, b);
}

} // namespace

int CKelDoc::CheckVorRechnen() {
    double ti = 0, te = 0;
    // Short-circuiting leaves the grid walk for last: it runs just when the inside and outside
    // temperatures were found and differ.
    if (!GetBereichInnenAussenTemp(0, 0, 0, 0, ti, te) || ti == te || !HeldCellsDiffer(*this)) {
        solver::MessageOk(solver::Text(156));
        return 0;
    }
    return ForCheckedSolids([](const CMATERIAL& m) {
        if (m.m_Waermetransport.m_Wert <= 1e-10) {
            solver::MessageOk(m.m_Name + ": " + solver::Text(158));
            return false;
        }
        return true;
    });
}

// The interactive heat step calls this once its last run has converged; a 0 keeps the moisture run
// from starting.
int CheckVorFeuchteRechnen(CKelDoc*) {
    return ForCheckedSolids([](const CMATERIAL& m) {
        if (m.m_WTK6 <= 0) {
            solver::MessageOk(m.m_Name + ": " + solver::Text(159));
            return false;
        }
        return true;
    });
}

// A material conforms when some entry of kGroup10077 has the same type, the same transport value
// and, for type 1, the same m_WTK8 or, for type 2, the same temperature, all compared by Same3.
// Reserved names pass without a lookup; a null material or another type gives 0.
int CheckMaterial10077(int index) {
    const CMATERIAL* m = solver::ProjectMaterial(index);
    if (!m) return 0;
    if (IsReservedName(m->m_Name)) return 1;
    const int type = m->m_Waermetransport.m_Typ;
    if (type != 1 && type != 2) return 0;
    for (int k = 0; k < g_DatabaseMaterials.GetSize(); ++k) {
        const CMATERIAL* d = g_DatabaseMaterials.GetAt(k);
        if (!d || d->m_Gruppe != kGroup10077 || d->m_Waermetransport.m_Typ != type) continue;
        if (!Same3(d->m_Waermetransport.m_Wert, m->m_Waermetransport.m_Wert)) continue;
        if (type == 1 ? Same3(d->m_WTK8, m->m_WTK8) : Same3(d->m_Temperatur.m_Wert, m->m_Temperatur.m_Wert))
            return 1;
    }
    return 0;
}

int CheckProjekt10077() {
    for (int k = 0; const CMATERIAL* m = solver::ProjectMaterial(k); ++k) {
        const int type = m->m_Waermetransport.m_Typ;
        // Types other than 1 and 2 are skipped because CheckMaterial10077 would answer 0 for them
        // and so fail the whole project.
        if (m->m_Nummer == 0 || IsReservedName(m->m_Name) || (type != 1 && type != 2)) continue;
        if (!CheckMaterial10077(k)) return 0;
    }
    return 1;
}
