// The DXF converter of the automation chain: splits a section drawing into one drawing per layer
// and colour for the thermal program's DXF import and leaves the layer list beside them.
//
// Curves (arcs, circles, polyline bulges, ellipses, splines) become chords within the deviation
// of outside/dxfreader/curves.h, and every oblique line becomes stairs along the grid's axes; blocks are expanded with their insert transforms (grids of
// MINSERT too); paper space is left out; every drawing shares one origin so that all coordinates
// are >= 0 and the layers still fit together. Coordinates are millimetres in 1/100 mm steps, the
// unit of the thermal program's grid: drawings in inches or feet are converted, every other unit
// is taken as millimetres (and a note says so); nearby end points are snapped together so
// outlines stay closed after rounding. A drawing the thermal program's import would refuse (see
// thermal/files/dxf_import_limits.h) is refused here.
#pragma once

#include "outside/dxfreader/dxfreader.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dxfconvert {

// Largest coordinate written, in 1/100 mm; the thermal program's grid ends at 2e9.
inline constexpr std::int64_t kMaxCoordinate = 1000000000;

// A line in 1/100 mm, every coordinate >= 0.
struct Segment {
    std::int64_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct LayerDrawing {
    std::string sourceLayer; // as the drawing names it (UTF-8)
    std::string layer;       // cleaned, as written to the layer list
    int color = 7;           // absolute ACI
    std::string fileName;    // layer + colour + ".dxf"
    std::vector<Segment> lines;
    // false for the frame made up for a drawing without one: the layer list does not name it,
    // and the editor's frame entry without colour ("TARNIX_DRAWINGFRAME.dxf") finds it.
    bool listed = true;
};

struct SplitResult {
    bool ok = false;
    std::string error;
    std::vector<std::string> notes; // renamed layers, collisions, skipped entities
    std::vector<LayerDrawing> drawings;
};

// A layer name made fit to be part of a file name in the work folder and to pass through the
// layer list unchanged: no folder separators or characters Windows forbids in names, no control
// characters, no run of dots, no leading dot, no blanks at either end, only Windows-1252
// characters, at most 64 characters, never empty.
std::string cleanLayerName(std::string_view layer);

// Longest step of the stairs an oblique line becomes, in 1/100 mm.
inline constexpr std::int64_t kStepLength = 100;

// The thermal program's grid is bounded only by lines along its axes (an oblique line bounds no
// cell), so an oblique segment becomes stairs of horizontal and vertical pieces, each step at
// most kStepLength long in either direction (longer only where the line is too long for the
// import's grid anyway), from one end exactly to the other. A segment
// along an axis stays as it is.
std::vector<Segment> axisSteps(const Segment& s);

// Width of the air the made-up frame leaves left and right of the section, in 1/100 mm.
inline constexpr std::int64_t kFrameMargin = 100 * 100;

// Splits a drawing that was read. A drawing without a frame layer gets a frame drawing of its
// own, so that the thermal program's run has the first project it combines the layers into: a
// rectangle from the section's lowest to its highest point, and kFrameMargin wider than the
// section on the left and on the right. The air of the two sides lies there and stays apart,
// since the section's cut edges at the bottom and the top lie on the frame. The air and surface
// points of the assignment are millimetres from the frame's lower left corner.
SplitResult splitDrawing(const dxf::Drawing& drawing);

// The bytes of one per-layer drawing in the form the thermal program's import reads.
std::string layerDrawingBytes(const LayerDrawing& drawing);

// Reads the drawing file, splits it and writes the per-layer drawings and "layers.ini" into
// workFolder (created when missing). Nothing is written when the drawing cannot be split.
SplitResult convertDrawing(const std::string& dxfFile, const std::string& workFolder);

} // namespace dxfconvert
