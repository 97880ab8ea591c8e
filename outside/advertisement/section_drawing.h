// The section drawing that the section-generation module hands to the 3D view, made from the
// drawing a user picks.
//
// The 3D view reads a profile only in its own form: the contours inside a block inserted on
// layer "0", outer contours on an outside layer (PVC_OUTSIDE, ALU_OUTSIDE, ...) and the chambers
// on the paired inside layer. A drawing already in that form is handed over as it is. Any other
// drawing is a plain CAD section: its model-space lines, arcs, circles, polylines, ellipses and
// splines are joined end to end (within kJoinTolerance) into closed contours, per layer; a
// contour lying inside an odd number of others of its layer is a chamber. Each layer of the
// drawing gets a pair of the view's layers of its own (up to five, then the pairs repeat), and
// the material table gives each one a colour. Open chains, block inserts, texts, hatches and
// dimensions add nothing.
#pragma once

#include "outside/dxfreader/dxfreader.h"
#include "sectionview/model/Materialdaten.h"

#include <cstddef>
#include <string>
#include <vector>

namespace cutgen {

inline constexpr double kJoinTolerance = 0.01; // drawing units: end points this close meet

struct SectionImage {
    std::string image;                   // the drawing as the view reads it (DXF text)
    std::vector<RSP_MATERIAL> materials; // one record per layer the view shows
    bool converted = false;              // made from a plain drawing (false: handed over as it was)
    std::size_t contours = 0;            // closed contours found (converted drawings only)
};

// True when the drawing carries its profile as the 3D view reads it.
bool IsViewSection(const dxf::Drawing& drawing);

// The section for the view; bytes are the drawing's own, handed on when it is already in the
// view's form.
SectionImage MakeSectionImage(const dxf::Drawing& drawing, const std::string& bytes);

} // namespace cutgen
