/*
 * Builds the button row and connects it to the dialog's accept and reject slots; accept is
 * virtual, so a window's override can check its values and stay open.
 */
#include "thermal/ui/dialogs/qt/ok_cancel_buttons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

QDialogButtonBox* OkCancelButtons(QDialog* dialog, const char* cancel) {
    auto* box = new QDialogButtonBox(dialog);
    QPushButton* ok = box->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    // Without this button, Escape still rejects the dialog.
    if (cancel)
        box->addButton(QString::fromUtf8(cancel), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("2"));
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}
