// The levels of the isotherms, isobars and humidity isolines.
#pragma once

#include <vector>

struct IsoLevel {
    double value = 0.0;
    // 0 the ordinary pen, 1 level A (red), 2 level B (blue), 3 level C (black).
    int pen = 0;
};

// Isotherms: from min in steps while <= max, with at most one special level A, B or C inserted
// per step interval. Empty for a step that is not above 0, a range with min > max or values that
// are not finite; never more than kMaxIsolineLevels levels.
std::vector<IsoLevel> IsothermLevels(double min, double max, double step, const int special[3],
                                     const int widths[3]);
// Isobars and humidity isolines: the plain steps, a level equal to a special value taking its pen.
std::vector<IsoLevel> IsolineLevels(double min, double max, double step, const int special[3],
                                    const int widths[3]);
