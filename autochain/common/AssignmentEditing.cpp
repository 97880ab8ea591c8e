/*
 * Brings the installed materials, the converter's layer list and the stored rows together for the
 * assignment editor. List entries and rows meet through layerKey and layerKeysEqual, and
 * mergeLayerList returns the list's keys in the form isCurrentRow takes. No state is kept between
 * calls.
 */
#include "autochain/common/AssignmentEditing.h"

#include "platform/codepage.h"

#include <algorithm>

namespace chain {

std::vector<std::string> materialChoices(const std::vector<TMaterial>& materials) {
    std::vector<std::string> names;
    for (const TMaterial& m : materials) {
        if (m.Name.empty()) break;
        names.push_back(m.Name);
    }
    // Stable, so of names that differ in case alone the first one listed survives. The unique
    // below drops neighbours only and needs this order: "Glas", "alu", "ALU" become "alu", "Glas".
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return platform::foldCaseUtf8(a) < platform::foldCaseUtf8(b);
    });
    names.erase(std::unique(names.begin(), names.end(),
                            [](const std::string& a, const std::string& b) {
                                return platform::foldCaseUtf8(a) == platform::foldCaseUtf8(b);
                            }),
                names.end());
    // Inserted after the sort, which would otherwise move it among the names.
    names.insert(names.begin(), std::string(kUserDefinedMaterial));
    return names;
}

// The result points into the caller's vector and is valid only as long as that element stays in
// place.
const TMaterial* findMaterial(const std::vector<TMaterial>& materials, const std::string& name) {
    for (const TMaterial& m : materials) {
        if (m.Name.empty()) break;
        if (m.Name == name) return &m;
    }
    return nullptr;
}

bool rowComplete(const AssignmentRow& row) {
    auto number = [](const std::string& s) { return !s.empty() && s != "."; };
    return number(row.lambda) && number(row.emission) && !row.type.empty();
}

LayerMerge mergeLayerList(const std::vector<LayerListEntry>& list, const std::vector<std::string>& storedKeys) {
    LayerMerge m;
    for (const LayerListEntry& e : list) {
        if (isFrameLayer(e.layer)) {
            m.frameColor = e.color;
            continue;
        }
        ++m.layerCount;
        const std::string k = layerKey(e.layer, e.color);
        m.layerKeys.push_back(k);
        const bool stored = std::any_of(storedKeys.begin(), storedKeys.end(),
                                        [&](const std::string& s) { return layerKeysEqual(s, k); });
        // Only the stored keys are searched, not the rows appended so far.
        if (!stored) m.appended.push_back({e.layer, e.color, "", "", "", ""});
    }
    return m;
}

bool isCurrentRow(const AssignmentRow& row, const std::vector<std::string>& layerKeys) {
    const std::string k = layerKey(row.layer, row.color);
    return std::any_of(layerKeys.begin(), layerKeys.end(), [&](const std::string& s) { return layerKeysEqual(s, k); });
}

std::string renamedFrameFile(const std::string& fileName) {
    const std::string folded = platform::foldCaseUtf8(fileName);
    const std::string old = platform::foldCaseUtf8(kFrameLayerOld);
    // The length test keeps prefix and extension from overlapping and guards the substr after it.
    // The prefix has 12 characters, so 16 is the shortest match.
    if (folded.rfind(old, 0) != 0 || folded.size() < old.size() + 4 || folded.substr(folded.size() - 4) != ".dxf")
        return fileName;
    // ASCII pattern: byte positions of the folded and the original name agree
    std::string out;
    for (std::size_t i = 0; i < fileName.size();) {
        // "talu_zrahmen7.DXF" becomes "TARNIX_DRAWINGFRAME7.DXF": matching runs on the folded
        // name, copying on the original, so the rest keeps its case.
        if (folded.compare(i, old.size(), old) == 0) {
            out += kFrameLayer;
            i += old.size();
        } else {
            out += fileName[i++];
        }
    }
    return out;
}

} // namespace chain
