// The wall and window parts of the wizard: layers and profiles in millimetres.
#include "thermal/data/wizard_parts.h"

#include "thermal/data/shipped_materials.h"

namespace shipped {
namespace {

constexpr double kOpening = 300.0; // width of the opening column beside a wall, mm
constexpr double kWallLength = 600.0;

struct Layer {
    const char* material;
    double thickness;
};

// A wall of layers from the outside face inwards, with the undefined opening column beside it.
Section Wall(std::vector<Layer> layers) {
    Section s;
    s.width = kWallLength + kOpening;
    double y = 0;
    for (const Layer& l : layers) {
        s.shapes.push_back(R(l.material, 0, y, kWallLength, y + l.thickness));
        y += l.thickness;
    }
    s.height = y; // the grid has its lines at the reveal (a layer corner) and at the width
    return s;
}

// Glazing 4-16-4 or 4-20-4 from x0 to the far side of the opening, at depth y0 (outer pane).
void Glazing(Section& s, double x0, double y0, double gap) {
    const char* glass = "Glas (Kalk-Natron)";
    s.shapes.push_back(R(glass, x0, y0, kOpening, y0 + 4));
    s.shapes.push_back(R("Gas aequivalent 0,034", x0, y0 + 4, kOpening, y0 + 4 + gap));
    s.shapes.push_back(R(glass, x0, y0 + 4 + gap, kOpening, y0 + 8 + gap));
    // edge seal: butyl, aluminium spacer with desiccant, polysulfide
    s.shapes.push_back(R("Butyl", x0, y0 + 4, x0 + 1, y0 + 4 + gap));
    s.shapes.push_back(R("Aluminium (Legierung)", x0 + 1, y0 + 4, x0 + 12, y0 + 4 + gap));
    s.shapes.push_back(R("Trockenmittel (Kieselgel)", x0 + 1.5, y0 + 4.5, x0 + 11.5, y0 + 3.5 + gap));
    s.shapes.push_back(R("Polysulfid", x0 - 3, y0 + 4, x0, y0 + 4 + gap));
}

// A softwood frame IV 68 in a 10 mm joint of PU foam; glazing 4-20-4 in a 15 mm rebate.
Section WoodWindow() {
    Section s;
    s.width = kOpening;
    s.height = 68;
    s.shapes = {
        R("PU-Schaum", 0, 0, 10, 68),
        R("Weichholz", 10, 0, 90, 68),
        // rebate of the glazing with its gaskets
        R("EPDM", 72, 16, 90, 20),
        R("EPDM", 72, 48, 90, 52),
        R("Luft 10077-2 (Auto)", 72, 20, 75, 48),
    };
    Glazing(s, 78, 20, 20);
    s.shapes.push_back(R("Weichholz", 90, 0, 110, 16)); // outer glazing bead
    s.shapes.push_back(R("Weichholz", 90, 52, 110, 68)); // inner glazing bead
    return s;
}

// A PVC frame of 70 mm depth with three chambers and steel reinforcement; glazing 4-16-4.
Section PvcWindow() {
    const char* pvc = "PVC hart";
    const char* cavity = "Luft 10077-2 (Auto)";
    Section s;
    s.width = kOpening;
    s.height = 70;
    s.shapes = {
        R("PU-Schaum", 0, 0, 10, 70),
        R(pvc, 10, 0, 90, 70),
        R(cavity, 13, 3, 30, 67),
        R(cavity, 33, 3, 87, 20),
        R(cavity, 33, 23, 87, 67),
        R("Stahl", 36, 26, 84, 28),
        R("Stahl", 36, 26, 38, 64),
        R("Stahl", 82, 26, 84, 64),
        R("Stahl", 36, 62, 84, 64),
        R("EPDM", 75, 19, 90, 23),
        R("EPDM", 75, 47, 90, 51),
    };
    Glazing(s, 78, 23, 16);
    s.shapes.push_back(R(pvc, 90, 0, 105, 19));
    s.shapes.push_back(R(pvc, 90, 51, 105, 70));
    return s;
}

} // namespace

const std::vector<WizardPart>& WizardParts() {
    static const std::vector<WizardPart> parts = {
        {"wand\\KS175_WDVS120.f2d",
         Wall({{"Zementputz", 10}, {"EPS 035", 120}, {"Kalksandstein 1800", 175}, {"Kalkgipsputz", 15}})},
        {"wand\\HLZ365.f2d",
         Wall({{"Zementputz", 20}, {"Hochlochziegel 0,16", 365}, {"Kalkgipsputz", 15}})},
        {"wand\\STB200_WDVS160.f2d",
         Wall({{"Zementputz", 10}, {"Mineralwolle 035", 160}, {"Stahlbeton", 200}, {"Kalkgipsputz", 15}})},
        {"fenster\\Holzfenster_IV68.f2d", WoodWindow()},
        {"fenster\\Kunststofffenster_70.f2d", PvcWindow()},
    };
    return parts;
}

} // namespace shipped
