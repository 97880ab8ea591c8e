/*
 * Turns a value range and a step into the list of levels to draw, each with its pen. Both
 * functions return an empty list for unusable input and stop at kMaxIsolineLevels; only the
 * isotherms insert special levels between the regular ones.
 */
#include "thermal/ui/render/isoline_levels.h"

#include <cmath>

#include "thermal/ui/render/render_state.h"

namespace {
bool Usable(double min, double max, double step) {
    return std::isfinite(min) && std::isfinite(max) && std::isfinite(step) && step > 0.0 && min <= max;
}

// The first special value that equals the level exactly wins; a width below 1 switches that
// special off.
int PenOf(double level, const int special[3], const int widths[3]) {
    for (int k = 0; k < 3; ++k)
        if (level == special[k] && widths[k] >= 1) return k + 1;
    return 0;
}
} // namespace

std::vector<IsoLevel> IsothermLevels(double min, double max, double step, const int special[3],
                                     const int widths[3]) {
    std::vector<IsoLevel> levels;
    if (!Usable(min, max, step)) return levels;
    double l = min, remembered = 0.0;
    bool pending = false;
    while (l <= max && static_cast<int>(levels.size()) < kMaxIsolineLevels) {
        levels.push_back({l, PenOf(l, special, widths)});
        // After an inserted level the regular grid resumes from the level before it: min 0, step 5
        // and special 7 give 0, 5, 7, 10. A second special in the same interval is therefore
        // skipped.
        if (pending) {
            l = remembered + step;
            pending = false;
            continue;
        }
        double next = l + step;
        for (int k = 0; k < 3; ++k) {
            if (widths[k] >= 1 && special[k] > l && special[k] < l + step) {
                next = special[k];
                remembered = l;
                pending = true;
                break;
            }
        }
        if (next <= l) break; // the step vanished against the magnitude of the level
        l = next;
    }
    return levels;
}

std::vector<IsoLevel> IsolineLevels(double min, double max, double step, const int special[3],
                                    const int widths[3]) {
    std::vector<IsoLevel> levels;
    if (!Usable(min, max, step)) return levels;
    for (double l = min; l <= max && static_cast<int>(levels.size()) < kMaxIsolineLevels; l += step) {
        levels.push_back({l, PenOf(l, special, widths)});
        // Without this exit a step lost to rounding would repeat one level up to the cap.
        if (l + step <= l) break;
    }
    return levels;
}
