// tarnix2: the thermal-bridge program.
//   tarnix2 [project]                 interactive, on the project or the start project Init.f2d
//   tarnix2 -bitmap project picture   writes the view of the project as a BMP file (exit 1 when nothing was written)
//   tarnix2 -rechnen project          opens the project and ends
//   tarnix2 /AUTO                     the unattended DXF run of the automation chain
//   tarnix2 ZKW art file              the detail catalogue
// The unattended modes never wait for a user and pick the offscreen platform without a display.
#include <QApplication>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/host_services.h"
#include "platform/qt/qt_host_services.h"
#include "platform/qt/qt_translations.h"
#include "platform/winpath.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Localisation.h"
#include "thermal/ui/app/catalogue_editors.h"
#include "thermal/ui/app/catalogue_run.h"
#include "thermal/ui/app/dxf_automation.h"
#include "thermal/ui/app/kel_view.h"
#include "thermal/ui/app/kel_win_app.h"
#include "thermal/ui/app/main_frame.h"

int main(int argc, char** argv) {
    CommandLine line;
    for (int i = 0; i < argc; ++i) line.words.emplace_back(argv[i]);
    const bool unattended = line.IsUnattended();
    if (unattended && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    QApplication qapp(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    // Qt's own buttons and dialogs in the language of the program's texts (German without a
    // language file)
    SetLanguageProgramArgument(line.Word(0));
    std::error_code noFile;
    platform::qt::installQtTranslations(
        qapp, std::filesystem::exists(platform::resolvePath(CurrentLanguageFile()), noFile)
                  ? platform::qt::qtLanguageOfName(ReadCurrentLanguage())
                  : QStringLiteral("de"));

    const std::string config = platform::userConfigFolder();
    std::error_code ec;
    std::filesystem::create_directories(config, ec);
    SetProfilePath(ProfilePathIn(config));
    SetProgrammPfad(ProgramFolderOf(line.Word(0)));

    platform::HeadlessHostServices headless;
    platform::QtHostServices interactive;
    // The catalogue user window of "ZKW 0" waits for its user and shows its messages.
    if (unattended && !(line.IsZkw() && line.Word(2) == "0"))
        platform::setHostServices(&headless);
    else
        platform::setHostServices(&interactive);

    // Lives to the end of the process: the immediate exits of the unattended modes leave it alive,
    // so they do not write option.ini back; the DXF run writes it as the run time's exit would.
    auto* app = new CKelWinApp;
    const auto start = [&]() {
        CKelViewWnd* view = app->View();
        // The DXF run ends the process itself, without the application's exit processing.
        view->m_RunDxfAutomation = [app, view] {
            ExitProgramWritingOptions(RunDxfAutomation(*view, *app->Frame()));
        };
        view->m_RunZkwAutomation = [view](int art, const std::string& file) {
            RunZkwAutomationAndExit(*view, art, file);
        };
        InstallCatalogueEditors(*view);
    };
    app->SetViewHooks(start);
    const CKelWinApp::Start r = app->InitInstance(line);
    if (r == CKelWinApp::Start::ExitNow) ExitProgram(app->ExitCode());
    if (r == CKelWinApp::Start::Failed) {
        app->ExitInstance();
        delete app;
        return 1;
    }
    interactive.SetParent(app->Frame());
    interactive.SetUpdateAllViews([app] {
        if (app->View()) app->View()->update();
    });
    const int rc = qapp.exec();
    app->ExitInstance();
    delete app;
    platform::setHostServices(nullptr);
    return rc;
}
