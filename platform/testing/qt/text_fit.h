// Whether every text of a window is shown whole: each visible label, check box, radio button and
// push button is wide enough for its text in its own font, and lies inside its parent.
#pragma once

#include <QStringList>

class QWidget;

namespace dialog_script {

// The texts of `window` that are cut, each as "<object name>: <text>" with what it needs.
QStringList ClippedTexts(const QWidget* window);

} // namespace dialog_script
