/*
 * Walks Qt menus and dialogs and replaces each text it accepts by the result of a rule from
 * Localisation.h. The two paths are separate: TranslateMenu hands the action list to
 * TranslateActions, which calls TranslateMenu again for submenus, while TranslateDialog sets the
 * caption and lets TranslateControls descend through the child widgets.
 */
#include "thermal/model/qt/QtLocalisation.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "thermal/model/Localisation.h"

namespace {

QString Translate(const QString& text, std::string (*rule)(const std::string&)) {
    return QString::fromStdString(rule(text.toStdString()));
}

void TranslateActions(const QList<QAction*>& actions) {
    for (QAction* action : actions) {
        if (action->isSeparator() || action->text().isEmpty()) continue;
        action->setText(Translate(action->text(), TranslateMenuItemText));
        // A submenu's title is the text of its action, so setText above has already translated the
        // title and only the entries remain.
        if (QMenu* sub = action->menu()) TranslateMenu(sub);
    }
}

// Tested before the recursion, so the inner widgets of an editable combo box or a spin box are not
// entered either.
bool IsUserData(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w);
}

void TranslateControls(QWidget* parent) {
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // A child dialog is a window of its own and is not changed along with its parent.
        if (!w || w->isWindow() || IsUserData(w)) continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            label->setText(Translate(label->text(), TranslateControlText));
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            button->setText(Translate(button->text(), TranslateControlText));
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            group->setTitle(Translate(group->title(), TranslateControlText));
            TranslateControls(group);
        } else if (!qobject_cast<QMenuBar*>(w) && !qobject_cast<QMenu*>(w)) {
            TranslateControls(w); // a plain container
        }
    }
}

} // namespace

void TranslateMenu(QMenu* menu) {
    if (menu) TranslateActions(menu->actions());
}

void TranslateMenu(QMenuBar* menu) {
    if (menu) TranslateActions(menu->actions());
}

void TranslateDialog(QWidget* window) {
    if (!window) return;
    window->setWindowTitle(Translate(window->windowTitle(), TranslateCompound));
    TranslateControls(window);
}
