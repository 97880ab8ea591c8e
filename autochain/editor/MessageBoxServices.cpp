#include "autochain/editor/MessageBoxServices.h"

#include <QApplication>
#include <QMessageBox>

platform::MessageAnswer MessageBoxServices::messageBox(const platform::MessageRequest& request) {
    QMessageBox box(request.icon == platform::MessageIcon::Error ? QMessageBox::Critical : QMessageBox::Warning,
                    QString::fromStdString(request.caption), QString::fromStdString(request.text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
    return platform::MessageAnswer::Ok;
}
