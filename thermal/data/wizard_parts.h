// The parts of the wall-connection wizard, shipped below the program in "wand\" (wall sections)
// and "fenster\" (a window with its connection joint): horizontal sections as a planner draws
// them for the wizard, exterior at the top.
//
// A wall part runs from its cut edge (x 0) to the reveal and keeps one undefined column of the
// opening's width beside it: the wizard finds the inner corner of the wall at the foot of that
// column and places the window part at its left line. A window part starts with its joint at the
// reveal (x 0) and spans the opening; its cells outside frame and glazing stay undefined, so that
// the wizard fills them with the outside and inside air.
#pragma once

#include <string>
#include <vector>

#include "thermal/data/section_builder.h"

namespace shipped {

struct WizardPart {
    std::string fileName; // below the program folder, Windows spelling ("wand\....f2d")
    Section section;
};

const std::vector<WizardPart>& WizardParts();

} // namespace shipped
