// Curves as chords: the one rule by which the converter and the 3D section model turn arcs,
// ellipses and splines of a drawing into straight segments, so that both keep the same deviation.
#pragma once

#include "outside/dxfreader/dxfreader.h"

#include <vector>

namespace dxf {

// Greatest distance of a chord from its curve, in millimetres.
inline constexpr double kChordTolerance = 0.05;

// Number of equal chords for an arc of the radius and sweep (radians): no chord farther than the
// tolerance from the arc, none longer than an eighth of a turn or shorter than 2 degrees.
int arcChordCount(double radius, double sweep, double tolerance = kChordTolerance);

// An ELLIPSE (full or partial) or a SPLINE (also closed, periodic or rational) as a chain of
// points in world coordinates, start and end included, no chord farther than the tolerance from
// the curve. A spline without control points is drawn through its fit points. Empty for any other
// entity and for data that describes no curve (no points, a knot vector that does not fit the
// control points, weights that are not positive, values that are not finite).
std::vector<Vec3> flattenCurve(const Entity& entity, double tolerance = kChordTolerance);

} // namespace dxf
