// Small helpers over the material tables and the document that the material database code shares.
#pragma once

#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"

#include <array>
#include <string>
#include <vector>

namespace materials {

inline int Count(const CMaterialTable& t) { return t.GetSize(); }
inline CMATERIAL* At(const CMaterialTable& t, int i) { return t.GetAt(i); }
inline bool ContainsName(const CMaterialTable& t, const std::string& name) { return t.ContainsMaterialName(name) != 0; }
// Index of the first entry with exactly this name, -1 when none.
int FindName(const CMaterialTable& t, const std::string& name);

// Property k (1 to 10) of a record.
double& Wtk(CMATERIAL& m, int k);
double Wtk(const CMATERIAL& m, int k);
std::array<double, 10> WtkArray(const CMATERIAL& m);

// A record with area, heat flow and both vapour results 0.
CMATERIAL MakeMaterial(std::string name, std::string gruppe, std::string bemerkung, const MATWERT& transport,
                       const MATWERT& temperatur, const MATWERT& leistung, COLORREF farbe, int nummer,
                       const std::array<double, 10>& wtk, int aenderbar, int schraffur);

// AddMaterial with the fields of m (number, area and heat flow as m holds them).
void AppendMaterial(CMaterialTable& t, const CMATERIAL& m);

// Copies of every record, and the table put back to such copies.
std::vector<CMATERIAL> Snapshot(const CMaterialTable& t);
void Restore(CMaterialTable& t, const std::vector<CMATERIAL>& records);

// True when a cell of the document's grid holds this material number.
bool GridUsesMaterial(const CKelDoc& doc, int nummer);

} // namespace materials
