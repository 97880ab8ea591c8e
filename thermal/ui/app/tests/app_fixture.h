// The program's windows over a new project, for the tests that drive it through its commands.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include <string>

#include "platform/host_services.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"
#include "thermal/model/solver/solver.h"
#include "thermal/ui/app/kel_view.h"
#include "thermal/ui/app/kel_win_app.h"

// Adds a grey project material and returns its number: Base + 1, Base + 2, ... over the whole test
// program, each Base counting on its own.
template <int Base>
int AddMaterial(const std::string& name, short transport, double value, short ttype, double tvalue, short ptype) {
    static int next = 1;
    const MATWERT wt{value, transport}, te{tvalue, ttype}, wl{0.0, ptype};
    const int n = Base + next++;
    g_ProjectMaterials.AddMaterial(name, "", "", &wt, &te, &wl, 0x00C0C0C0, n, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,
                                   0);
    return n;
}

struct AppFixture : ::testing::Test {
    // The application with its windows (the view 800 x 600) on a new project without materials;
    // messages go to `host`.
    void OpenApp() {
        platform::setHostServices(&host);
        app = new CKelWinApp;
        app->CreateWindows(true, false, CommandLine{{"tarnix2"}});
        app->View()->resize(800, 600);
        g_ProjectMaterials.RemoveAll();
        app->Document()->OnNewDocument();
    }
    // Deletes the windows waiting for deletion and the application, with no calculation left
    // running (a monitor still open is cancelled by the caller first).
    void CloseApp() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        g_heatRunFlag = g_vapourRunFlag = 0;
        delete app;
        platform::setHostServices(nullptr);
    }

    platform::RecordingHostServices host;
    CKelWinApp* app = nullptr;
};
