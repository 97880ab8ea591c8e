// The material database shipped with the thermal program: the boundary and cavity materials the
// program and the chain name, the materials of the validation examples, and common frame, glazing
// and wall materials. Conductivities are the tabulated design values (EN ISO 10077-2 Annex A,
// EN ISO 10456); solid surfaces take the emissivity 0.9 that the standard's examples use.
#pragma once

#include <vector>

#include "thermal/model/Material.h"

namespace shipped {

// Group of the materials that the 10077-2 conformity check compares against.
inline constexpr const char* kGroup10077 = "2_EN ISO 10077-2";

inline constexpr const char* kAussen = "Luft außen 0,04";
inline constexpr const char* kInnen13 = "Luft innen 0,13";
inline constexpr const char* kInnen20 = "Luft innen 0,20";
// the inside surface resistance of the surface-temperature check (mould, fRsi)
inline constexpr const char* kInnen25 = "Luft innen 0,25";
inline constexpr const char* kHohlraum = "Luft 10077-2 (Auto)";
inline constexpr const char* kHohlraumBelueftet = "Luft 10077-2 leicht belüftet";

std::vector<CMATERIAL> DatabaseMaterials();

} // namespace shipped
