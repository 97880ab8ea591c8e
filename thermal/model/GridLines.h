// Grid-line arrays, index lists and the two small cell containers of the project document.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "thermal/model/ModelErrors.h"
#include "thermal/model/WinTypes.h"

// Largest number of entries a grid-line array holds before it refuses another one (set to 1000 at
// start-up; an array holds at most g_maxGridLines + 1 entries, an axis at most 999 cells).
extern int g_maxGridLines;

// Grid coordinates are 1/100 mm; the last entry of every axis is this end marker.
constexpr int32_t kGridEndMarker = 2000000000;

// One axis of the grid: sorted line coordinates in 1/100 mm (or pixels), origin first and the end
// marker last; cell k lies between entries k and k + 1. The operations are also called as free
// functions taking the array first (GetKoordAt (array, i), AddSortiert (array, value), ...) by the
// window, evaluation and catalogue code.
class CGridLineArray {
public:
    CGridLineArray() = default;

    int GetSize() const { return static_cast<int>(m_Koord.size()); }
    void RemoveAll() { m_Koord.clear(); }
    const std::vector<int32_t>& Values() const { return m_Koord; }

    int GetZellenAnzahl() const { return GetSize() - 2; }
    // 0 past the end; a negative index raises.
    int32_t GetKoordAt(int i) const;
    // Ignored once the array holds more than g_maxGridLines entries; a bad index raises.
    void SetKoordAt(int i, int32_t v);
    // Appends and sorts while the array holds at most g_maxGridLines entries; otherwise ignored.
    void AddSortiert(int32_t v);
    // Empties this array and adds every entry of other except its end marker.
    void CopySortiert(const CGridLineArray& other);
    // Removes the first entry equal to v (emptying the CAD line table first); 1 when one was removed.
    int RemoveKoord(int32_t v);
    // Empties the CAD line table and removes entry i; a bad index raises.
    void RemoveKoordAt(int i);
    // The cell k with A[k] < c <= A[k+1]; -1 for c <= 0 or c at/after the end marker. An empty array raises.
    int FindeZelle(int32_t c) const;
    void SortKoord();
    // 1 when v is one of the grid lines (the end marker never matches).
    int IstKoord(int32_t v) const;
    // Width of cell i in metres; a bad index raises.
    double GetZellbreite(int i) const;
    // Distance of lines i and j in metres, order free; a bad index raises.
    double GetAbstand(int i, int j) const;
    // The same in millimetres; any bad index gives 0.0.
    double GetAbstandMM(int i, int j) const;
    // Reverses the cell widths of the axis; fewer than two entries raise.
    void SpiegelKoord();

    bool operator==(const CGridLineArray&) const = default;

private:
    std::vector<int32_t> m_Koord;
};

// A list of unsigned 16-bit indices (selected columns or rows, the pool of free material numbers).
// Its operations are also called as free functions taking the list first by the window code.
class CIndexList {
public:
    int GetSize() const { return static_cast<int>(m_Index.size()); }
    void RemoveAll() { m_Index.clear(); }
    void Add(uint16_t v) { m_Index.push_back(v); }
    const std::vector<uint16_t>& Values() const { return m_Index; }

    // 0 past the end; a negative index raises.
    int GetIndexAt(int i) const;
    void SortIndizes();
    // v <= 0 does nothing; otherwise inserts v before the first entry that is at least v.
    void InsertIndexSortiert(int v);
    // Removes and returns the first entry; an empty list raises.
    int RemoveErstenIndex();
    // A bad index raises.
    void RemoveIndexAt(int i);

    bool operator==(const CIndexList&) const = default;

private:
    std::vector<uint16_t> m_Index;
};

// A rectangle of cells given by its first and last corner; -1 means "not set". The corners are
// kept as given.
class CZOOMRECT {
public:
    CZOOMRECT() = default;
    virtual ~CZOOMRECT() = default;

    void Reset() { m_ErsteSpalte = m_ErsteZeile = m_LetzteSpalte = m_LetzteZeile = -1; }
    void SetAnfang(int spalte, int zeile) {
        m_ErsteSpalte = spalte;
        m_ErsteZeile = zeile;
    }
    void SetEnde(int spalte, int zeile) {
        m_LetzteSpalte = spalte;
        m_LetzteZeile = zeile;
    }
    CPoint GetAnfang() const { return {m_ErsteSpalte, m_ErsteZeile}; }
    CPoint GetEnde() const { return {m_LetzteSpalte, m_LetzteZeile}; }
    bool IstAnfangGesetzt() const { return m_ErsteSpalte != -1 && m_ErsteZeile != -1; }
    bool IstEndeGesetzt() const { return m_LetzteSpalte != -1 && m_LetzteZeile != -1; }
    bool IstGesetzt() const { return IstAnfangGesetzt() && IstEndeGesetzt(); }
    int GetErsteSpalte() const { return m_ErsteSpalte; }
    int GetErsteZeile() const { return m_ErsteZeile; }
    int GetLetzteSpalte() const { return m_LetzteSpalte; }
    int GetLetzteZeile() const { return m_LetzteZeile; }

private:
    int m_ErsteSpalte = -1;
    int m_ErsteZeile = -1;
    int m_LetzteSpalte = -1;
    int m_LetzteZeile = -1;
};

// The DXF layer names chosen for import, in the order added (duplicates allowed).
class CLAYERNAME {
public:
    CLAYERNAME() = default;
    virtual ~CLAYERNAME() = default;

    void AddLayer(const std::string& name) { m_Namen.push_back(name); }
    // Exact, case-sensitive comparison.
    int IsLayer(const std::string& name) const;
    // A bad index raises.
    std::string GetLayer(int i) const;
    int GetAnzahl() const { return static_cast<int>(m_Namen.size()); }
    void RemoveAll() { m_Namen.clear(); }

private:
    std::vector<std::string> m_Namen;
};
