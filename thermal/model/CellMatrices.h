// The fourteen per-cell matrices, the region bookkeeping and the CAD line table.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// Rows and columns of every per-cell matrix: one more than the largest grid (999 cells per axis)
// plus the element just past the last cell that some scans read.
constexpr int kCellStride = 1001;

// One per-cell matrix: a single contiguous block of kCellStride x kCellStride elements, indexed
// [row][column] (row 0 at the top). m[r] is the row pointer; indices are the caller's to check
// (0 .. kCellStride - 1). The storage is allocated once per process by AllocateCellMatrices.
template <typename T> class CellMatrix {
public:
    T* operator[](int row) { return m_Data + static_cast<std::ptrdiff_t>(row) * kCellStride; }
    const T* operator[](int row) const { return m_Data + static_cast<std::ptrdiff_t>(row) * kCellStride; }
    T* Data() { return m_Data; }
    bool IsAllocated() const { return m_Data != nullptr; }
    // Sets rows and columns 0 .. n - 1 to v.
    void Fill(T v, int n = kCellStride);

private:
    friend void AllocateCellMatrices();
    friend void FreeCellMatrices();
    T* m_Data = nullptr;
};

// Material number: 0 undefined, -1 adiabatic, 1..1000 project material, -2 marked by an area command.
extern CellMatrix<int> g_CellMaterial;
// Temperature in degC; exactly -99 is undefined.
extern CellMatrix<double> g_CellTemperature;
// Heat source (before) or exchanged heat of held cells (after a calculation), W/m.
extern CellMatrix<double> g_CellHeatSource;
// Conductance with the upper neighbour (0 in row 0).
extern CellMatrix<double> g_CellCouplingY;
// Conductance with the left neighbour (0 in column 0).
extern CellMatrix<double> g_CellCouplingX;
extern CellMatrix<double> g_CellLambdaY;
extern CellMatrix<double> g_CellLambdaX;
// Partial vapour pressure in Pa.
extern CellMatrix<double> g_CellPressure;
extern CellMatrix<double> g_CellVapourFlow;
// Condensate rate; -1..-4 mark a saturated cell bordering a surface-resistance cell.
extern CellMatrix<double> g_CellCondensate;
extern CellMatrix<double> g_CellVapourCouplingY;
extern CellMatrix<double> g_CellVapourCouplingX;
// Vapour diffusion resistance factor of the cell.
extern CellMatrix<double> g_CellMue;
// Cavity code set by the cavity rules (0 none).
extern CellMatrix<int> g_CellCavityKind;

// Allocates all fourteen matrices, once per process (the application object calls it; tests call
// it too). Later calls keep the existing storage. The new storage is zero.
void AllocateCellMatrices();
// Frees all fourteen (at program end).
void FreeCellMatrices();
// Number of times storage was really allocated in this process (0 or 1 outside FreeCellMatrices).
int CellMatrixAllocationCount();

// The document's region map: region numbers [row][column] like the matrices, 0 = not labelled.
class CRegionMap {
public:
    CRegionMap() : m_Data(static_cast<std::size_t>(kCellStride) * kCellStride, 0) {}
    int* operator[](int row) { return m_Data.data() + static_cast<std::ptrdiff_t>(row) * kCellStride; }
    const int* operator[](int row) const {
        return m_Data.data() + static_cast<std::ptrdiff_t>(row) * kCellStride;
    }
    void Clear() { std::fill(m_Data.begin(), m_Data.end(), 0); }

private:
    std::vector<int> m_Data;
};

// Grid size (cell columns and rows) for which the region map was last built.
extern int g_RegionSpalten;
extern int g_RegionZeilen;
// Next region number while a map is built. The labelling works with an explicit stack, so there is
// no depth counter (the window code's g_FloodFillDepth has no counterpart here).
extern int g_RegionCounter;

// Most entries the CAD line table holds.
constexpr int kMaxCadLinien = 30000;

// One CAD line in 1/100 mm, stored with x1 <= x2 and y1 <= y2; x1 == -1 marks a deleted entry.
struct CADLINIE {
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
};

// The CAD line table: g_CadAnzahl entries used. Whoever sets the count (a file reader) keeps it
// within 0 .. kMaxCadLinien; the model's own readers of the table clamp it.
extern CADLINIE g_CadLinien[kMaxCadLinien];
extern int g_CadAnzahl;

// Appends an entry as given; refused (returns false) once the table is full or for a negative
// count. Ordering and validating the coordinates is the caller's part.
bool CadLinieAnhaengen(const CADLINIE& linie);
// Empties the table.
inline void CadLinienLeeren() {
    g_CadAnzahl = 0;
}
// Mirrors the whole table in y (the DXF y axis points up).
void SpiegelCadLinien();
