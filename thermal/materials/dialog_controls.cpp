/*
 * Looks up and changes control states by id: the setters create an entry for an id not seen
 * before, Get does not.
 */
#include "thermal/materials/dialog_controls.h"

namespace materials {

const ControlState& DialogControls::Get(int id) const
{
    // Shared default for unknown ids: empty, unchecked, enabled and visible.
    static const ControlState kNone;
    auto it = m_Controls.find(id);
    return it == m_Controls.end() ? kNone : it->second;
}

void DialogControls::CheckRadio(std::initializer_list<int> group, int id)
{
    // An id outside the group leaves the whole group unchecked.
    for (int g : group)
        m_Controls[g].checked = g == id;
}

int DialogControls::CheckedRadio(std::initializer_list<int> group) const
{
    for (int g : group)
        if (Get(g).checked)
            return g;
    return -1;
}

void DialogControls::Enable(std::initializer_list<int> ids, bool enabled)
{
    for (int id : ids)
        m_Controls[id].enabled = enabled;
}

} // namespace materials
