// Editing rules of the settings dialog.
#include "sectionview/view/settings_edit.h"

#include <cerrno>
#include <cstdlib>

void CSettingsEdit::SetColor1(uint32_t color) {
    // While mono is on, both setters keep the two colours equal.
    m_edit.colorA = color;
    if (m_mono) m_edit.colorB = color;
}

void CSettingsEdit::SetColor2(uint32_t color) {
    m_edit.colorB = color;
    if (m_mono) m_edit.colorA = color;
}

void CSettingsEdit::ChooseMono() {
    m_mono = true;
    m_edit.colorB = m_edit.colorA;
}

void CSettingsEdit::ChooseGradient() {
    m_mono = false;
    // m_target is untouched until Commit, so it still holds the earlier colour.
    m_edit.colorB = m_target->colorB;
}

bool CSettingsEdit::AcceptSeconds(const std::string& text) {
    // a whole decimal number, blanks around it allowed, as the edit's integer conversion takes it
    std::size_t b = text.find_first_not_of(" \t");
    std::size_t e = text.find_last_not_of(" \t");
    if (b == std::string::npos) return false;
    const std::string digits = text.substr(b, e - b + 1);
    char* end = nullptr;
    // strtol signals overflow only through errno and does not reset it on success.
    errno = 0;
    const long v = std::strtol(digits.c_str(), &end, 10);
    // " 36 " is taken as 36; "36s" stops at the s and is refused.
    if (errno != 0 || end == digits.c_str() || *end != '\0') return false;
    // A refused value leaves m_edit as it was.
    if (v < 1 || v > 1000) return false;
    m_edit.timeinsecfor360 = static_cast<int>(v);
    return true;
}
