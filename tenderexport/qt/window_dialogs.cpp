// The library's own dialogs in a window program: while a QApplication runs, the message boxes
// are Qt's and the target dialog is a Qt save dialog, both owned by the program's active window.
// Built into lvexport only; installed when the library is loaded.
#include "platform/qt/qt_host_services.h"
#include "tenderexport/zus_fnc.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

namespace lvexport {
namespace {

bool windowProgram() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

platform::HostServices* windowMessages() {
    if (!windowProgram()) return nullptr;
    static platform::QtHostServices* boxes = new platform::QtHostServices; // lives as long as the library
    boxes->SetParent(QApplication::activeWindow());
    return boxes;
}

// "Text (*.TXT) |*.TXT| Alle Dateien (*.*) |*.*" in Qt's form: "Text (*.TXT);;Alle Dateien (*.*)".
QString qtFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString name = parts[i].trimmed(), pattern = parts[i + 1].trimmed();
        out << (name.contains(QLatin1Char('(')) ? name : name + QStringLiteral(" (") + pattern + QLatin1Char(')'));
    }
    return out.join(QStringLiteral(";;"));
}

bool saveDialog(const std::string& filter, std::string& fileName) {
    if (!windowProgram()) return false;
    QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Speichern unter"));
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog); // the same dialog on every desktop
    dialog.setNameFilter(qtFilter(filter));
    if (!fileName.empty()) dialog.selectFile(QString::fromStdString(NativePath(fileName)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    fileName = dialog.selectedFiles().front().toStdString();
    return true;
}

[[maybe_unused]] const bool installed = [] {
    SetWindowDialogs({windowMessages, saveDialog});
    return true;
}();

} // namespace
} // namespace lvexport
