// Section drawings and a material for the view's tests: a profile with a chamber, red faces.
#pragma once

#include "sectionview/model/Materialdaten.h"
#include "sectionview/model/tests/dxf_text.h"

#include <string>
#include <utility>
#include <vector>

using Outline = std::vector<std::pair<double, double>>;

// A section drawing as the host hands it over: the contours in a block inserted on layer "0".
inline std::string sectionDrawing(const std::vector<std::pair<std::string, Outline>>& contours) {
    DxfText dxf;
    dxf.layers({"0", "PVC_OUTSIDE", "PVC_INSIDE"}).section("BLOCKS").block("PROFILE");
    for (const auto& [layer, outline] : contours)
        dxf.polyline(layer, outline);
    return dxf.endblk().endsec().section("ENTITIES").insert("0", "PROFILE", 0, 0).endsec().str();
}

// 100 x 60 with a chamber of 60 x 30 in the middle.
inline std::string chamberSection() {
    return sectionDrawing({{"PVC_OUTSIDE", {{0, 0}, {100, 0}, {100, 60}, {0, 60}}},
                           {"PVC_INSIDE", {{20, 15}, {80, 15}, {80, 45}, {20, 45}}}});
}

// Pure red on the PVC layers, without a highlight.
inline RSP_MATERIAL redPvcRecord() {
    RSP_MATERIAL m;
    m.id = 1;
    m.layerKeys = "#PVC_OUTSIDE#PVC_INSIDE#";
    m.colorRed = 255;
    m.roughness = 100;
    return m;
}
