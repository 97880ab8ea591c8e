// The controls of a dialog as its logic sees them: text, check state, enabled, visible and
// read-only per control id. The Qt dialogs copy these to and from their widgets; tests work on
// them directly.
#pragma once

#include <initializer_list>
#include <map>
#include <string>

namespace materials {

struct ControlState {
    std::string text;
    bool checked = false;
    bool enabled = true;
    bool visible = true;
    bool readOnly = false;
};

class DialogControls {
public:
    ControlState& operator[](int id) { return m_Controls[id]; }
    const ControlState& Get(int id) const;
    bool Has(int id) const { return m_Controls.count(id) != 0; }

    // Checks id and unchecks the other radios of its group.
    void CheckRadio(std::initializer_list<int> group, int id);
    // The checked radio of a group, -1 when none.
    int CheckedRadio(std::initializer_list<int> group) const;
    void Enable(std::initializer_list<int> ids, bool enabled);

    std::string m_Caption;
    int m_Focus = 0;

private:
    std::map<int, ControlState> m_Controls;
};

// Result of a dialog's logic: still open, or ended with IDOK / IDCANCEL.
inline constexpr int kDialogOpen = 0;

} // namespace materials
