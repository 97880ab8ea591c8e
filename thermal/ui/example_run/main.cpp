// tarnix_beispiel <project.f2d> <picture.bmp>: opens the project as "tarnix2 -rechnen" does,
// calculates it to convergence, writes the view with the temperature field, the isotherms and the
// legend as a picture and, for a validation example, prints L2D and Uf (with a panel) or psi (with
// glazing; Uf from the panel example of the same frame beside it) by the program's 10077-2
// evaluation, next to the reference for the standard's exact sections. A validation example is
// calculated under the cavity rule its label names, and the run says which. Exit code 0 when all
// of it was done.
#include <QApplication>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/host_services.h"
#include "platform/winpath.h"
#include "thermal/files/document_files.h"
#include "thermal/data/validation_examples.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Options.h"
#include "thermal/model/WindowServices.h"
#include "thermal/model/solver/commands.h"
#include "thermal/model/solver/solver.h"
#include "thermal/ui/app/kel_view.h"
#include "thermal/ui/app/kel_win_app.h"
#include "thermal/ui/render/view_pictures.h"
#include "thermal/ui/render/view_renderer.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "Aufruf: tarnix_beispiel <Projekt.f2d> <Bild.bmp>" << std::endl;
        return 2;
    }
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication qapp(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const std::string config = platform::userConfigFolder();
    std::error_code ec;
    std::filesystem::create_directories(config, ec);
    SetProfilePath(ProfilePathIn(config));
    SetProgrammPfad(ProgramFolderOf(argv[0]));
    platform::HeadlessHostServices headless;
    platform::setHostServices(&headless);

    CommandLine line;
    line.words = {argv[0], "-rechnen", argv[1]};
    auto* app = new CKelWinApp;
    if (app->InitInstance(line) != CKelWinApp::Start::ExitNow || app->ExitCode() != 0) return 1;
    CKelDoc& doc = *app->Document();
    CKelViewWnd& view = *app->View();
    UseBundledFonts();

    // an example is calculated under the cavity rule its reference values hold under
    const shipped::Example* example = shipped::FindExample(argv[1]);
    if (example) {
        g_RechnenAlt = example->cavityRule;
        std::printf("Hohlraumalgorithmus: %s\n", shipped::CavityRuleText(g_RechnenAlt));
    }
    const auto calculate = [&] {
        view.FitWholeProject();
        solver::OnStart(&doc, view);
        if (!g_heatRunFlag) {
            std::cerr << "tarnix_beispiel: die Berechnung wurde nicht gestartet" << std::endl;
            return false;
        }
        while (g_heatRunFlag) RechneSchritt();
        if (solver::LastHeatRunFailed()) {
            std::cerr << "tarnix_beispiel: die Berechnung ist fehlgeschlagen" << std::endl;
            return false;
        }
        return true;
    };
    // psi of a glazing example takes Uf of the frame: calculated first on the panel example beside it
    double ufRahmen = 0.0;
    const shipped::Example* panel = example && example->panelExample
                                        ? &shipped::ValidationExamples().at(example->panelExample - 1)
                                        : nullptr;
    if (panel) {
        const std::string project = platform::resolvePath(argv[1]);
        const std::string beside =
            (std::filesystem::path(project).parent_path() / GetDateiname(panel->fileName)).string();
        double l2d = 0.0;
        if (!tarnix::files::OpenProjectFile(doc, beside) || !calculate() || !shipped::EvaluateUf(*panel, doc, l2d, ufRahmen)) {
            std::cerr << "tarnix_beispiel: kein Uf des Rahmens aus " << beside << std::endl;
            return 1;
        }
        if (!tarnix::files::OpenProjectFile(doc, project)) return 1;
    }
    if (!calculate()) return 1;

    view.OnTemperaturfelder();
    g_showIsotherms = 0;
    view.OnIsothermen();
    g_showScale = 1;
    // the whole client area: rulers, the field with its isotherms, and the colour legend
    view.UpdatePixelGrid();
    CViewRenderer renderer(doc);
    renderer.SetClientSize(view.width(), view.height());
    if (!CViewPictures(doc, renderer).Write(renderer.RenderImage(), platform::resolvePath(argv[2]))) {
        std::cerr << "tarnix_beispiel: kein Bild geschrieben" << std::endl;
        return 1;
    }
    std::cout << "Bild: " << argv[2] << std::endl;
    double l2d = 0.0, uf = 0.0, psi = 0.0;
    bool evaluated = false;
    if (example && shipped::EvaluateUf(*example, doc, l2d, uf)) {
        std::printf("L2D = %.4f W/(m K), Uf = %.3f W/(m² K)", l2d, uf);
        evaluated = true;
    } else if (panel && shipped::EvaluatePsi(*example, doc, ufRahmen, l2d, psi)) {
        std::printf("L2D = %.4f W/(m K), Uf des Rahmens = %.3f W/(m² K), Ug = %.1f W/(m² K), psi = %.4f W/(m K)", l2d,
                    ufRahmen, shipped::kGlazingU, psi);
        evaluated = true;
    }
    if (evaluated) {
        // a section put together from published sizes is not the standard's: nothing to compare
        if (!example->exact)
            std::printf(" (Geometrie angenähert, kein Vergleich mit der Referenz)");
        else if (panel)
            std::printf(" (Referenz EN ISO 10077-2: %.3f ± %.3f)", example->resultRef, example->resultTol);
        else
            std::printf(" (Referenz EN ISO 10077-2: %.2f ± %.2f)", example->resultRef, example->resultTol);
        std::printf("\n");
    }
    std::fflush(stdout);
    std::_Exit(0); // as the program's own unattended exits: no exit processing
}
