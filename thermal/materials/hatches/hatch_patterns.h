// The 8 x 8 monochrome hatch bitmaps that materials are drawn and printed with.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace hatches {

// One bitmap: rows top first, bit 7 the leftmost pixel, a set bit white.
using HatchRows = std::array<std::uint8_t, 8>;

// The 21 bitmap resource ids of hatch numbers 0 to 20, in the order the document's hatch table
// (g_HatchBitmaps) holds them.
inline constexpr std::array<std::int16_t, 21> kHatchResourceIds = {
    202, 195, 196, 197, 198, 199, 200, 201, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 216};

// The rows of the bitmap resource with this id; nothing for an id that is not a hatch bitmap.
std::optional<HatchRows> HatchBitmapRows(int resourceId);

// True when pixel (x, y) of a fill with these rows is white; the pattern repeats every 8 pixels.
bool HatchPixelWhite(const HatchRows& rows, int x, int y);

} // namespace hatches
