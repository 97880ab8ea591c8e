// TarnixAuto [drawing.dxf]: without a drawing the window; with one the whole chain unattended,
// then the work folder is emptied. Exit code 0 when the results lie beside the drawing, 1 when
// a step failed or the drawing or its stored assignment is missing. A run that finds another
// one working in the folder waits for its end.
#include "autochain/launcher/chain_launcher.h"
#include "autochain/launcher/main_window.h"

#include "platform/host_services.h"
#include "platform/process.h"
#include "platform/qt/qt_host_services.h"
#include "platform/qt/qt_translations.h"
#include "platform/winpath.h"

#include <QApplication>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    platform::endWaitedGroupsOnSignals(); // a step never outlives the launcher
    // before Qt starts its threads: one thread takes the signals, so that none ends the launcher
    // in the middle of replacing a drawing's results
    platform::takeEndingSignalsInOneThread();
    chain::ChainLauncher launcher(platform::programFolder());
    if (argc >= 2) {
        // The chain's programs are window programs: without a display they draw offscreen.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        platform::HeadlessHostServices headless;
        platform::setHostServices(&headless);
        if (!launcher.EnsureWorkFolder()) {
            std::cerr << launcher.LastError() << std::endl;
            return 1;
        }
        launcher.DxfFile = std::filesystem::absolute(argv[1]).string();
        std::error_code ec;
        if (!std::filesystem::is_regular_file(launcher.DxfFile, ec)) {
            std::cerr << "Bitte geben Sie eine gültige Datei an!" << std::endl;
            return 1;
        }
        // refused before anything is emptied: the clean-up would take the drawing with it
        if (!launcher.DrawingOutsideWorkFolder(launcher.DxfFile)) {
            std::cerr << "TarnixAuto: " << launcher.LastError() << std::endl;
            return 1;
        }
        // held through the final clean-up, so that no other run's files are emptied
        if (!launcher.LockWorkFolder(true, [] {
                std::cout << "Eine andere Berechnung arbeitet im Ordner data; warte auf ihr Ende..."
                          << std::endl;
            })) {
            std::cerr << "TarnixAuto: " << launcher.LastError() << std::endl;
            return 1;
        }
        launcher.progress = [](int position, const std::string& caption) {
            std::cout << position << "% " << caption << std::endl;
        };
        const int rc = launcher.RunAutomated();
        launcher.ClearDataDir();
        if (rc != 0) std::cerr << "TarnixAuto: " << launcher.LastError() << std::endl;
        return rc;
    }

    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("TarnixAuto"));
    platform::qt::installQtTranslations(app); // Qt's own buttons and dialogs in German
    platform::QtHostServices boxes;
    platform::setHostServices(&boxes);
    if (!launcher.EnsureWorkFolder()) {
        boxes.messageBox(launcher.LastError(), "TarnixAuto");
        return 1;
    }
    Tfmain form(launcher);
    boxes.SetParent(&form);
    form.show();
    const int rc = app.exec();
    platform::setHostServices(nullptr);
    return rc;
}
