/*
 * Owns the process-wide cell matrices and the table of CAD lines. AllocateCellMatrices must run
 * before a matrix is indexed or filled, and FreeCellMatrices returns them to the unallocated
 * state, after which they can be allocated again. The CAD functions work on a fixed array whose
 * used part is given by g_CadAnzahl.
 */
#include "thermal/model/CellMatrices.h"

#include <cstdlib>
#include <new>

CellMatrix<int> g_CellMaterial;
CellMatrix<double> g_CellTemperature;
CellMatrix<double> g_CellHeatSource;
CellMatrix<double> g_CellCouplingY;
CellMatrix<double> g_CellCouplingX;
CellMatrix<double> g_CellLambdaY;
CellMatrix<double> g_CellLambdaX;
CellMatrix<double> g_CellPressure;
CellMatrix<double> g_CellVapourFlow;
CellMatrix<double> g_CellCondensate;
CellMatrix<double> g_CellVapourCouplingY;
CellMatrix<double> g_CellVapourCouplingX;
CellMatrix<double> g_CellMue;
CellMatrix<int> g_CellCavityKind;

int g_RegionSpalten = 0;
int g_RegionZeilen = 0;
int g_RegionCounter = 1;

CADLINIE g_CadLinien[kMaxCadLinien];
int g_CadAnzahl = 0;

namespace {
int s_allocations = 0;
// The cast comes first so that the product, 1001 * 1001 = 1002001, is computed as size_t.
constexpr std::size_t kElements = static_cast<std::size_t>(kCellStride) * kCellStride;

template <typename T> T* AllocateZero() {
    void* p = std::calloc(kElements, sizeof(T));
    if (!p) throw std::bad_alloc();
    return static_cast<T*>(p);
}
} // namespace

// Fills the top left n x n square, not whole rows. An n above the stride is cut down to it, and 0
// or less changes nothing.
template <typename T> void CellMatrix<T>::Fill(T v, int n) {
    if (n > kCellStride) n = kCellStride;
    for (int r = 0; r < n; ++r) {
        T* row = (*this)[r];
        for (int c = 0; c < n; ++c)
            row[c] = v;
    }
}
// The body of Fill is visible only here, so other source files can link it just for the types
// instantiated at this point.
template class CellMatrix<int>;
template class CellMatrix<double>;

void AllocateCellMatrices() {
    // The material matrix stands for the whole set: if it has storage, nothing is allocated again
    // and the contents stay.
    if (g_CellMaterial.m_Data) return;
    g_CellMaterial.m_Data = AllocateZero<int>();
    g_CellCavityKind.m_Data = AllocateZero<int>();
    for (CellMatrix<double>* m :
         {&g_CellTemperature, &g_CellHeatSource, &g_CellCouplingY, &g_CellCouplingX, &g_CellLambdaY,
          &g_CellLambdaX, &g_CellPressure, &g_CellVapourFlow, &g_CellCondensate, &g_CellVapourCouplingY,
          &g_CellVapourCouplingX, &g_CellMue})
        m->m_Data = AllocateZero<double>();
    ++s_allocations;
}

void FreeCellMatrices() {
    std::free(g_CellMaterial.m_Data);
    // The null pointer makes a second call harmless and lets AllocateCellMatrices start afresh.
    g_CellMaterial.m_Data = nullptr;
    std::free(g_CellCavityKind.m_Data);
    g_CellCavityKind.m_Data = nullptr;
    for (CellMatrix<double>* m :
         {&g_CellTemperature, &g_CellHeatSource, &g_CellCouplingY, &g_CellCouplingX, &g_CellLambdaY,
          &g_CellLambdaX, &g_CellPressure, &g_CellVapourFlow, &g_CellCondensate, &g_CellVapourCouplingY,
          &g_CellVapourCouplingX, &g_CellMue}) {
        std::free(m->m_Data);
        m->m_Data = nullptr;
    }
}

int CellMatrixAllocationCount() {
    return s_allocations;
}

bool CadLinieAnhaengen(const CADLINIE& linie) {
    if (g_CadAnzahl < 0 || g_CadAnzahl >= kMaxCadLinien) return false;
    g_CadLinien[g_CadAnzahl++] = linie;
    return true;
}

void SpiegelCadLinien() {
    const int anzahl = std::clamp(g_CadAnzahl, 0, kMaxCadLinien);
    // The maximum must be complete before the first line is changed, hence two passes. It starts
    // at 0, so a drawing entirely below 0 is mirrored about 0.
    int32_t m = 0;
    for (int i = 0; i < anzahl; ++i) {
        if (g_CadLinien[i].x1 == -1) continue;
        m = std::max({m, g_CadLinien[i].y1, g_CadLinien[i].y2});
    }
    for (int i = 0; i < anzahl; ++i) {
        CADLINIE& l = g_CadLinien[i];
        if (l.x1 == -1) continue;
        // The ends swap roles to keep y1 <= y2. Both are computed before either is stored, as each
        // needs the other's old value.
        const int32_t y1 = m - l.y2;
        const int32_t y2 = m - l.y1;
        l.y1 = y1;
        l.y2 = y2;
    }
}
