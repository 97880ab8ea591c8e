// Material values set by name and material sums, for the detail catalogue, and the fill of
// undefined areas from a neighbour after an object was inserted.
#include "thermal/model/CellMatrices.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"

#include <vector>

namespace {
// Linear search by exact, case-sensitive name; with duplicate names the lowest table index wins.
// The pointer refers to the table's own entry, so the setters below change the project material
// itself, and they turn the null result for an unknown name into their return value 0.
CMATERIAL* MaterialByName(const std::string& name) {
    for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i)
        if (g_ProjectMaterials.GetMaterialName(i) == name) return g_ProjectMaterials.GetAt(i);
    return nullptr;
}
} // namespace

int CKelDoc::SetMaterialLambda(const std::string& name, double lambda) {
    try {
        CMATERIAL* m = MaterialByName(name);
        if (!m) return 0;
        if (m->m_Waermetransport.m_Typ == 1) {
            m->m_WTK1 = lambda; // the conductivity at 0 °C
            // Both fields take the same number, so the base value and the value in use agree after
            // the call.
            m->m_Waermetransport.m_Wert = lambda;
            SetModifiedFlag(TRUE);
        }
        return 1;
    } catch (...) {
        return 0;
    }
}

int CKelDoc::SetMaterialTemperatur(const std::string& name, double temperatur) {
    try {
        CMATERIAL* m = MaterialByName(name);
        if (!m) return 0;
        m->m_Temperatur.m_Wert = temperatur;
        const int nr = m_ZeilenKoord.GetZellenAnzahl(), nc = m_SpaltenKoord.GetZellenAnzahl();
        // Cells hold their own copy of the temperature, so changing the material alone would leave
        // the field at the old values. They are matched by material number, not by table index.
        for (int i = 0; i < nr; ++i)
            for (int j = 0; j < nc; ++j)
                if (g_CellMaterial[i][j] == m->m_Nummer) g_CellTemperature[i][j] = temperatur;
        SetModifiedFlag(TRUE);
        return 1;
    } catch (...) {
        return 0;
    }
}

int CKelDoc::GetMaterialQges(const std::string& n1, const std::string& n2, const std::string& n3, double& q) {
    try {
        int nummer[3];
        const std::string* namen[3] = {&n1, &n2, &n3};
        for (int k = 0; k < 3; ++k) {
            // Placeholder for a name that is not found; the project's own numbers start at 1, so
            // it matches none of their cells.
            nummer[k] = -99;
            // the first entry of the table (the undefined material) is never summed
            for (int i = 1; i < g_ProjectMaterials.GetSize(); ++i)
                if (g_ProjectMaterials.GetMaterialName(i) == *namen[k]) {
                    nummer[k] = g_ProjectMaterials.GetMaterialNummer(i);
                    break;
                }
        }
        double sum = 0.0;
        const int nr = m_ZeilenKoord.GetZellenAnzahl(), nc = m_SpaltenKoord.GetZellenAnzahl();
        for (int i = 0; i < nr; ++i)
            for (int j = 0; j < nc; ++j) {
                const int m = g_CellMaterial[i][j];
                // The or-chain counts a cell once even when the same name is passed twice.
                // Matching cells with 5, -3 and 2 give 7, because negative values are left out.
                if (g_CellHeatSource[i][j] > 0 && (m == nummer[0] || m == nummer[1] || m == nummer[2]))
                    sum += g_CellHeatSource[i][j];
            }
        // Assigned only after the whole pass, so q keeps its old value when an exception ends the
        // sum early.
        q = sum;
        return 1;
    } catch (...) {
        return 0;
    }
}

void CKelDoc::FillUndefinedFromNeighbour(int seite) {
    const int nr = m_ZeilenKoord.GetZellenAnzahl(), nc = m_SpaltenKoord.GetZellenAnzahl();
    const auto fill = [&](int r, int c, int material) {
        // The lookup yields a table index, negative when the number is not in the table; the area
        // then gets temperature 0.
        const int ti = g_ProjectMaterials.FindMaterialNummer(material);
        const double t = ti >= 0 ? g_ProjectMaterials.GetAt(ti)->m_Temperatur.m_Wert : 0.0;
        std::vector<std::pair<int, int>> stapel{{r, c}};
        while (!stapel.empty()) {
            const auto [i, j] = stapel.back();
            stapel.pop_back();
            // The bounds tests must come before the matrix access, since neighbours are pushed
            // unchecked. A filled cell is no longer 0, which ends the loop; material must
            // therefore not be 0, as both callers ensure.
            if (i < 0 || j < 0 || i >= nr || j >= nc || g_CellMaterial[i][j] != 0) continue;
            g_CellMaterial[i][j] = material;
            g_CellTemperature[i][j] = t;
            stapel.insert(stapel.end(), {{i + 1, j}, {i - 1, j}, {i, j + 1}, {i, j - 1}});
        }
    };
    // a cell at the edge without a neighbour on that side stays undefined
    for (int r = nr - 1; r >= 0; --r) {
        // The scan runs away from the chosen side, and one hit fills the whole area, across rows
        // too. A single row 7 0 0 3 becomes 7 7 7 3 with seite 1 and 7 3 3 3 otherwise. An area
        // bordering several materials takes the first one met, starting from the bottom row.
        if (seite == 1) {
            for (int c = 1; c <= nc - 2; ++c)
                if (g_CellMaterial[r][c] == 0 && g_CellMaterial[r][c - 1] != 0)
                    fill(r, c, g_CellMaterial[r][c - 1]);
        } else {
            for (int c = nc - 2; c >= 0; --c)
                if (g_CellMaterial[r][c] == 0 && g_CellMaterial[r][c + 1] != 0)
                    fill(r, c, g_CellMaterial[r][c + 1]);
        }
    }
    m_bMaterialGeaendert = 1;
    SetModifiedFlag(TRUE);
}
