// Copies the controls of a dialog's logic (DialogControls) to Qt widgets and back.
#pragma once

#include "thermal/materials/dialog_controls.h"

#include <QString>
#include <functional>
#include <map>

class QWidget;

namespace materials_qt {

class ControlBinding {
public:
    // The widget that shows control id (a QLineEdit, QLabel, QAbstractButton or QGroupBox).
    void Bind(int id, QWidget* widget) { m_Widgets[id] = widget; }
    QWidget* Widget(int id) const;

    // Texts of the edits and check states of the buttons -> logic.
    void Push(materials::DialogControls& controls) const;
    // Everything the logic holds -> widgets; the caption to the window, the focus to its control.
    void Pull(const materials::DialogControls& controls, QWidget* window) const;

private:
    std::map<int, QWidget*> m_Widgets;
};

QString FromUtf8(const std::string& text);
std::string ToUtf8(const QString& text);

} // namespace materials_qt
