// The logic of the settings dialog: a working copy of the view's settings that the dialog's
// controls edit, the check of the seconds per turn, and the copy back on OK.
#pragma once

#include "sectionview/view/view_settings.h"

#include <string>

class CSettingsEdit {
public:
    explicit CSettingsEdit(ViewSettings* target)
        : m_target(target), m_edit(*target), m_mono(target->colorA == target->colorB) {}

    const ViewSettings& Edit() const { return m_edit; }
    bool IsMono() const { return m_mono; }
    bool SecondColorVisible() const { return !m_mono; }

    void SetColor1(uint32_t color); // while mono, colour 2 follows
    void SetColor2(uint32_t color);
    void ChooseMono();     // colour 2 becomes colour 1
    void ChooseGradient(); // colour 2 back to the value when the dialog opened
    void SetUseHardware(bool on) { m_edit.useHardware = on; }
    // The text of the seconds field on OK: true (and taken) for a whole number from 1 to 1000.
    bool AcceptSeconds(const std::string& text);
    void Commit() const { *m_target = m_edit; } // OK

private:
    ViewSettings* m_target;
    ViewSettings m_edit;
    bool m_mono;
};
