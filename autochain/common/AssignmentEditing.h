// The assignment editor's rules that do not depend on its window: the material choice list,
// the look-up of a material by name, the completeness of a row and the merge of the converter's
// layer list into the rows of the stored assignment.
#pragma once

#include "autochain/common/ChainFiles.h"

#include <string>
#include <vector>

namespace chain {

// "benutzerdefiniert.." first, then the material names up to the first empty one, sorted
// without regard to case; a name equal to an earlier one without regard to case is left out.
std::vector<std::string> materialChoices(const std::vector<TMaterial>& materials);

// Exact, case-sensitive look-up up to the first empty name; nullptr when none matches.
const TMaterial* findMaterial(const std::vector<TMaterial>& materials, const std::string& name);

// False when the lambda or emission cell is empty or just the decimal point, or the type is empty.
bool rowComplete(const AssignmentRow& row);

struct LayerMerge {
    std::vector<AssignmentRow> appended; // entries whose key the stored rows lack, layer and colour only
    int layerCount = 0;                  // layer rows of the list (frames not counted)
    std::string frameColor;              // of the last frame entry
    std::vector<std::string> layerKeys;  // keys of the list's layer rows
};
LayerMerge mergeLayerList(const std::vector<LayerListEntry>& list, const std::vector<std::string>& storedKeys);

// True when the row belongs to the current layer list (its drawing exists in the work folder).
bool isCurrentRow(const AssignmentRow& row, const std::vector<std::string>& layerKeys);

// The frame drawing's new name: every "TALU_ZRAHMEN" replaced without regard to case; the name
// itself when it does not match "TALU_ZRAHMEN*.dxf" (without regard to case).
std::string renamedFrameFile(const std::string& fileName);

} // namespace chain
