// What the DXF import takes from one drawing before its limit messages end it: the CAD lines and
// the grid lines those lines make. The chain's DXF converter checks the drawings it writes with
// the same limits and the same counting, so that it never writes one the import then refuses.
// Header only: the converter uses it without the thermal program's libraries.
#pragma once

#include <cstdint>
#include <set>
#include <utility>

namespace tarnix::files {

// The import ends (and the new project is dropped) once it holds this many CAD lines ...
inline constexpr int kDxfMaxLinien = 30000;
// ... or once an axis of its grid has this many cells (g_maxGridLines - 1 as the program starts).
inline constexpr int kDxfMaxZellen = 999;

// The grid a new project gets from the imported lines (1/100 mm): a vertical line gives a column
// line at its x and row lines at both ends, a horizontal one a row line at its y and column lines
// at both ends; an oblique line gives none, and a line starting below zero is not taken at all.
// The origin is a grid line of every new project already.
class CDxfGitterZaehler {
public:
    // False for a line the import does not take.
    bool Linie(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
    {
        if (x1 > x2) std::swap(x1, x2);
        if (y1 > y2) std::swap(y1, y2);
        if (x1 < 0 || y1 < 0) return false;
        if (x1 == x2) {
            Neu(m_Spalten, x1);
            Neu(m_Zeilen, y1);
            Neu(m_Zeilen, y2);
        }
        if (y1 == y2) {
            Neu(m_Zeilen, y1);
            Neu(m_Spalten, x1);
            Neu(m_Spalten, x2);
        }
        return true;
    }
    int Spalten() const { return static_cast<int>(m_Spalten.size()); }
    int Zeilen() const { return static_cast<int>(m_Zeilen.size()); }
    // True when the import would stop with its grid message.
    bool Voll() const { return Spalten() >= kDxfMaxZellen || Zeilen() >= kDxfMaxZellen; }

private:
    static void Neu(std::set<int32_t>& achse, int32_t v)
    {
        if (v != 0) achse.insert(v);
    }
    std::set<int32_t> m_Spalten;
    std::set<int32_t> m_Zeilen;
};

} // namespace tarnix::files
