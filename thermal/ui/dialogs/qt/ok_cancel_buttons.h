// The button row under a dialog window: "&OK" (control 1) and a cancel button (control 2).
#pragma once

#include <QDialogButtonBox>

class QDialog;

// OK accepts the window and is its default button, the cancel button rejects it; no cancel text
// gives OK alone. The row is a child of `dialog`; the caller puts it into the layout.
QDialogButtonBox* OkCancelButtons(QDialog* dialog, const char* cancel = "&Abbrechen");
