// The real dialogs behind the 3D view's seams.
#include "sectionview/qt/view_dialogs.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

namespace orvane {

namespace {

ViewDialogHooks& hooks() {
    static ViewDialogHooks h;
    return h;
}

QPointer<QWidget>& appWindow() {
    static QPointer<QWidget> w;
    return w;
}

} // namespace

void setViewDialogHooks(ViewDialogHooks h) {
    hooks() = std::move(h);
}

int runModal(QDialog& dialog) {
    return hooks().runModal ? hooks().runModal(dialog) : dialog.exec();
}

std::optional<QString> chooseSaveFile(QWidget* owner, const SaveFileRequest& request) {
    if (hooks().chooseSaveFile) return hooks().chooseSaveFile(owner, request);
    // "Description|*.ext" to Qt's "Description (*.ext)"
    QString filter = request.filter.section('|', 0, 0);
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.selectFile(request.fileName);
    dialog.setSizeGripEnabled(true);
    if (runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

bool choosePrinter(QWidget* owner, QPrinter& printer) {
    if (hooks().choosePrinter) return hooks().choosePrinter(owner, printer);
    printer.setCopyCount(1);
    QPrintDialog dialog(&printer, owner);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    return runModal(dialog) == QDialog::Accepted;
}

std::optional<uint32_t> chooseColor(QWidget* owner, uint32_t initial) {
    if (hooks().chooseColor) return hooks().chooseColor(owner, initial);
    QColorDialog dialog(colorFromSetting(initial), owner);
    if (runModal(dialog) != QDialog::Accepted) return std::nullopt;
    return settingFromColor(dialog.selectedColor());
}

void showMessage(QWidget* owner, const QString& text, QMessageBox::Icon icon) {
    if (hooks().showMessage) {
        hooks().showMessage(owner, text, icon);
        return;
    }
    QMessageBox box(icon, QString(), text, QMessageBox::Ok, owner);
    runModal(box);
}

void openWebAddress(const QString& address) {
    if (hooks().openWebAddress)
        hooks().openWebAddress(address);
    else
        QDesktopServices::openUrl(QUrl(address));
}

QColor colorFromSetting(uint32_t c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

uint32_t settingFromColor(const QColor& c) {
    return static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
           (static_cast<uint32_t>(c.blue()) << 16);
}

void setApplicationWindow(QWidget* window) {
    appWindow() = window;
}
QWidget* applicationWindow() {
    return appWindow();
}

} // namespace orvane
