// How the update library's dialogs are shown and what they hand to the desktop, with seams for
// tests: a runner in place of the modal loop, an opener in place of the web browser.
#pragma once

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace revprobe {

// The caller's main window, which the dialogs belong to (null: none).
void setDialogOwner(QWidget* owner);
QWidget* dialogOwner();

// Centres a dialog on the screen.
void centreOnScreen(QWidget& dialog);

// Shows the dialog modally and returns its result (QDialog::exec, unless a test set a runner).
int runModal(QDialog& dialog);
using ModalRunner = std::function<int(QDialog&)>;
void setModalRunner(ModalRunner runner); // empty restores exec()

// Opens an address with the desktop's default application (the web browser for http).
void openWebAddress(const QString& address);
using WebOpener = std::function<void(const QString&)>;
void setWebOpener(WebOpener opener); // empty restores the desktop's

} // namespace revprobe
