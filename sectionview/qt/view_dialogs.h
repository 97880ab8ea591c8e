// How the 3D view's dialogs are shown and what they hand to the desktop, with seams for tests:
// each hook left empty shows the real dialog (or opens the real browser).
#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>
#include <optional>

class QDialog;
class QPrinter;
class QWidget;

namespace orvane {

struct SaveFileRequest {
    QString filter;        // in the form "JPEG Image (*.jpg)|*.jpg"
    QString fileName;      // proposed name
    QString defaultSuffix; // appended when the user types none
};

struct ViewDialogHooks {
    std::function<int(QDialog&)> runModal;
    std::function<std::optional<QString>(QWidget* owner, const SaveFileRequest&)> chooseSaveFile;
    std::function<bool(QWidget* owner, QPrinter&)> choosePrinter;
    std::function<std::optional<uint32_t>(QWidget* owner, uint32_t initial)> chooseColor; // 0x00BBGGRR
    std::function<void(QWidget* owner, const QString& text, QMessageBox::Icon)> showMessage;
    std::function<void(const QString& address)> openWebAddress;
};

// Replaces all hooks; an empty hook restores the real dialog.
void setViewDialogHooks(ViewDialogHooks hooks);

int runModal(QDialog& dialog);
std::optional<QString> chooseSaveFile(QWidget* owner, const SaveFileRequest& request);
// The print dialog: page numbers and selection off, one copy.
bool choosePrinter(QWidget* owner, QPrinter& printer);
std::optional<uint32_t> chooseColor(QWidget* owner, uint32_t initial);
// A message box with an empty title and an OK button.
void showMessage(QWidget* owner, const QString& text, QMessageBox::Icon icon);
void openWebAddress(const QString& address);

// Colours as the settings keep them (0x00BBGGRR) and as Qt does.
QColor colorFromSetting(uint32_t color);
uint32_t settingFromColor(const QColor& color);

// The window that owns dialogs without an owner of their own (InitializeOrvane).
void setApplicationWindow(QWidget* window);
QWidget* applicationWindow();

} // namespace orvane
