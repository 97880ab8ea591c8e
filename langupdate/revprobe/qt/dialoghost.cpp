/*
 * Keeps the owner window, the modal runner and the web opener in function-local statics, each
 * built on first use and shared by the whole process. The setters replace a value; runModal and
 * openWebAddress look at theirs on each call and use Qt's own way when it is empty.
 */
#include "langupdate/revprobe/qt/dialoghost.h"

#include <QDesktopServices>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QUrl>

namespace revprobe {
namespace {

// QPointer turns null by itself when the window is destroyed, so a dead owner reads as none.
QPointer<QWidget>& owner() {
    static QPointer<QWidget> w;
    return w;
}
ModalRunner& runner() {
    static ModalRunner r;
    return r;
}
WebOpener& opener() {
    static WebOpener o;
    return o;
}

} // namespace

void setDialogOwner(QWidget* w) {
    owner() = w;
}
QWidget* dialogOwner() {
    return owner().data();
}

void centreOnScreen(QWidget& dialog) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = dialog.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        dialog.move(frame.topLeft());
    }
}

int runModal(QDialog& dialog) {
    return runner() ? runner()(dialog) : dialog.exec();
}
void setModalRunner(ModalRunner r) {
    runner() = std::move(r);
}

void openWebAddress(const QString& address) {
    if (opener())
        opener()(address);
    else
        QDesktopServices::openUrl(QUrl::fromUserInput(address));
}
void setWebOpener(WebOpener o) {
    opener() = std::move(o);
}

} // namespace revprobe
