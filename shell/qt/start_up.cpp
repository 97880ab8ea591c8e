// The single-instance guard, the stand-alone message box and the choice of host services.
#include "shell/qt/start_up.h"

#include "shell/qt/localization.h"

#include "platform/instance_lock.h"
#include "platform/qt/qt_host_services.h"

#include <QApplication>
#include <QGuiApplication>

#include <iostream>
#include <memory>
#include <optional>

platform::HostServices& ShellHostServices() {
    static platform::HeadlessHostServices headless(&std::cerr);
    static platform::QtHostServices boxes;
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return headless;
    return boxes;
}

platform::MessageAnswer LocalizedMessageBox(QWidget* owner, const std::string& text,
                                            const std::string& caption, platform::MessageButtons buttons,
                                            platform::MessageIcon icon) {
    // a box needs the application object; before the program has one, a short-lived one serves
    std::unique_ptr<QApplication> own;
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "solvanq";
        static char* argv[] = {name, nullptr};
        own = std::make_unique<QApplication>(argc, argv);
    }
    platform::HostServices& services = ShellHostServices();
    if (auto* qt = dynamic_cast<platform::QtHostServices*>(&services)) qt->SetParent(owner);
    const platform::MessageAnswer answer = services.messageBox(text, caption, buttons, icon);
    if (auto* qt = dynamic_cast<platform::QtHostServices*>(&services)) qt->SetParent(nullptr);
    return answer;
}

bool EnsureSingleInstance() {
    static std::optional<platform::InstanceLock> guard; // held until the process ends
    try {
        guard.emplace("FenoluxMutex");
    } catch (const std::exception& e) { // no runtime folder to hold the guard in: start unguarded
        std::cerr << "solvanq: " << e.what() << "\n";
        return false;
    }
    if (!guard->alreadyExists()) return false;
    guard.reset();
    CLocalization localization("Mainframe");
    LocalizedMessageBox(nullptr, localization.getText(4), localization.getText(5),
                        platform::MessageButtons::Ok, platform::MessageIcon::Error);
    return true;
}
