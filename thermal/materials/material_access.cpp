/*
 * Gives the material code access to table records by name and by property number, and copies
 * records in and out of the tables. Property numbers run from 1 to 10 and reach the ten m_WTK
 * fields through Wtk, on which WtkArray builds. Snapshot and Restore work as a pair: the first
 * copies the records by value, the second empties the table and fills it from such copies in the
 * same order.
 */
#include "thermal/materials/material_access.h"

#include "thermal/model/CellMatrices.h"

#include <stdexcept>

namespace materials {

int FindName(const CMaterialTable& t, const std::string& name)
{
    for (int i = 0; i < t.GetSize(); ++i)
        if (t.GetAt(i)->m_Name == name)
            return i;
    return -1;
}

double& Wtk(CMATERIAL& m, int k)
{
    switch (k) {
    case 1: return m.m_WTK1;
    case 2: return m.m_WTK2;
    case 3: return m.m_WTK3;
    case 4: return m.m_WTK4;
    case 5: return m.m_WTK5;
    case 6: return m.m_WTK6;
    case 7: return m.m_WTK7;
    case 8: return m.m_WTK8;
    case 9: return m.m_WTK9;
    case 10: return m.m_WTK10;
    default: throw std::out_of_range("material property number");
    }
}

// The cast just reuses the switch above; the value is returned as a copy, so the record is not
// changed.
double Wtk(const CMATERIAL& m, int k) { return Wtk(const_cast<CMATERIAL&>(m), k); }

std::array<double, 10> WtkArray(const CMATERIAL& m)
{
    std::array<double, 10> a{};
    // Property k lands at index k - 1, so m_WTK1 is a[0].
    for (int k = 1; k <= 10; ++k)
        a[static_cast<std::size_t>(k - 1)] = Wtk(m, k);
    return a;
}

CMATERIAL MakeMaterial(std::string name, std::string gruppe, std::string bemerkung, const MATWERT& transport,
                       const MATWERT& temperatur, const MATWERT& leistung, COLORREF farbe, int nummer,
                       const std::array<double, 10>& w, int aenderbar, int schraffur)
{
    // The two 0.0 values are area and heat flow; w[0] to w[9] are properties 1 to 10.
    return CMATERIAL(std::move(name), std::move(gruppe), std::move(bemerkung), &transport, &temperatur, &leistung,
                     farbe, nummer, 0.0, 0.0, w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], w[9], aenderbar,
                     schraffur);
}

void AppendMaterial(CMaterialTable& t, const CMATERIAL& m)
{
    t.AddMaterial(m.m_Name, m.m_Gruppe, m.m_Bemerkung, &m.m_Waermetransport, &m.m_Temperatur, &m.m_Waermeleistung,
                  m.m_Farbe, m.m_Nummer, m.m_Flaeche, m.m_Q, m.m_WTK1, m.m_WTK2, m.m_WTK3, m.m_WTK4, m.m_WTK5,
                  m.m_WTK6, m.m_WTK7, m.m_WTK8, m.m_WTK9, m.m_WTK10, m.m_Aenderbar, m.m_Schraffur);
}

std::vector<CMATERIAL> Snapshot(const CMaterialTable& t)
{
    std::vector<CMATERIAL> out;
    out.reserve(static_cast<std::size_t>(t.GetSize()));
    for (int i = 0; i < t.GetSize(); ++i)
        out.push_back(*t.GetAt(i));
    return out;
}

void Restore(CMaterialTable& t, const std::vector<CMATERIAL>& records)
{
    // New records are created, so a pointer taken from GetAt before the call no longer belongs to
    // the table.
    t.RemoveAll();
    for (const CMATERIAL& m : records)
        t.Add(std::make_unique<CMATERIAL>(m));
}

bool GridUsesMaterial(const CKelDoc& doc, int nummer)
{
    // The document's coordinate lines give the number of cells to look at; entries of
    // g_CellMaterial beyond them are ignored. Without cells the result is false.
    const int rows = doc.m_ZeilenKoord.GetZellenAnzahl();
    const int cols = doc.m_SpaltenKoord.GetZellenAnzahl();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (g_CellMaterial[r][c] == nummer)
                return true;
    return false;
}

} // namespace materials
