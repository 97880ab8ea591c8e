// Whether every text of a window is shown whole: each visible label (a word-wrapped one high
// enough for its lines; rich text is not measured), check box, radio button, push button and
// group-box title is wide enough for its text in its own font, and each of these controls lies
// inside its parent.
#pragma once

#include <QStringList>

class QWidget;

namespace dialog_script {

// The texts of `window` that are cut, each as `<object name>: "<text>" needs <n> px, has <m>`,
// and those of controls that reach past their parent, as `<object name>: "<text>" reaches past
// its parent`.
QStringList ClippedTexts(const QWidget* window);

} // namespace dialog_script
