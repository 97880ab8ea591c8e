// TarnixAutoEditor <drawing.dxf> [1]: "1" takes the stored assignment and writes it unattended.
// When its checks fail the window stays open; without a display the message goes to the error
// stream and the program ends with 1.
#include "autochain/editor/MessageBoxServices.h"
#include "autochain/editor/TFrAuswahl.h"

#include "platform/host_services.h"
#include "platform/qt/qt_translations.h"
#include "platform/winpath.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

#include <clocale>
#include <iostream>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // numbers in files never follow the user's locale
    QApplication::setApplicationName(QStringLiteral("TarnixAutoEditor"));
    platform::qt::installQtTranslations(app); // Qt's own buttons in German, as the editor's texts

    QStringList args = QApplication::arguments();
    args.removeFirst();
    const bool automatic = args.size() >= 2 && args[1] == QLatin1String("1");

    // automatic mode never waits on a message box
    platform::HeadlessHostServices headless;
    MessageBoxServices boxes;
    platform::setHostServices(automatic ? static_cast<platform::HostServices*>(&headless) : &boxes);

    TFrAuswahl form(args, platform::programFolder());
    QObject::connect(&form, &TFrAuswahl::ended, &app, &QApplication::quit);
    form.FormShow();
    if (form.outcome() != TFrAuswahl::Outcome::Running) return 0;
    // Without a display nobody can answer the window; the chain would wait for its time limit.
    const QString platformName = QGuiApplication::platformName();
    if (form.autoCheckFailed() && (platformName == QLatin1String("offscreen") || platformName == QLatin1String("minimal"))) {
        std::cerr << "TarnixAutoEditor: " << form.lastMessage() << std::endl;
        return 1;
    }

    platform::setHostServices(&boxes);
    if (const QScreen* screen = QApplication::primaryScreen())
        form.move(screen->availableGeometry().center() - form.rect().center());
    form.show();
    if (form.autoCheckFailed()) { // the reason, without blocking the window
        auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("TarnixAutoEditor"),
                                    QString::fromStdString(form.lastMessage()), QMessageBox::Ok, &form);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    }
    return app.exec();
}
