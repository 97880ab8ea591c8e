/*
 * Keeps a map from control ids to Qt widgets and copies state between these widgets and the
 * logic's DialogControls. A dialog binds its widgets once, calls Push before a handler of the
 * logic runs, and Pull afterwards to show what the handler changed. The widgets are held as plain
 * pointers and not deleted here, so they must outlive the binding's use.
 */
#include "thermal/materials/qt/control_binding.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace materials_qt {

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
std::string ToUtf8(const QString& text) { return text.toUtf8().toStdString(); }

QWidget* ControlBinding::Widget(int id) const
{
    auto it = m_Widgets.find(id);
    return it == m_Widgets.end() ? nullptr : it->second;
}

// Takes only what a user can change: edit texts and check states. Labels and plain push buttons
// are skipped.
void ControlBinding::Push(materials::DialogControls& controls) const
{
    for (const auto& [id, widget] : m_Widgets) {
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            controls[id].text = ToUtf8(edit->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->isCheckable())
            controls[id].checked = button->isChecked();
    }
}

void ControlBinding::Pull(const materials::DialogControls& controls, QWidget* window) const
{
    for (const auto& [id, widget] : m_Widgets) {
        // A bound widget whose id the logic does not hold keeps its present state.
        if (!controls.Has(id))
            continue;
        const materials::ControlState& c = controls.Get(id);
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            // QLineEdit::setText moves the cursor to the end and clears the undo history, so an
            // unchanged text is not set again.
            if (edit->text() != FromUtf8(c.text))
                edit->setText(FromUtf8(c.text));
            edit->setReadOnly(c.readOnly);
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            label->setText(FromUtf8(c.text));
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (button->isCheckable() && button->isChecked() != c.checked) {
                // an exclusive group cannot uncheck its checked radio by itself
                QButtonGroup* group = button->group();
                const bool exclusive = group && group->exclusive();
                if (exclusive)
                    group->setExclusive(false);
                button->setChecked(c.checked);
                if (exclusive)
                    group->setExclusive(true);
            }
        }
        widget->setEnabled(c.enabled);
        widget->setVisible(c.visible);
    }
    if (!controls.m_Caption.empty())
        window->setWindowTitle(FromUtf8(controls.m_Caption));
    // Comes after the loop because Qt ignores setFocus on a disabled widget, and the loop may just
    // have enabled this one.
    if (QWidget* focus = Widget(controls.m_Focus))
        focus->setFocus();
}

} // namespace materials_qt
