// The program's windows started as a user starts them, on a private program folder with the start
// project, for the tests that drive the real window (offscreen and under Xvfb).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/host_services.h"
#include "thermal/materials/material_db_file.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/Material.h"
#include "thermal/model/Options.h"
#include "thermal/model/tests/support/program_folder.h"
#include "thermal/ui/app/kel_view.h"
#include "thermal/ui/app/kel_win_app.h"
#include "thermal/ui/app/main_frame.h"
#include "thermal/ui/dialogs/qt/tests/modal_script.h"

// Runs the real application object and main window against a temporary program folder. SetUp only
// prepares the folder and global settings, so a test can still write a language file or change
// g_moistureEdition before it calls Start(). MakeProject() and Px() come after Start(), as they
// work on the running program and its view. TearDown puts back the globals that would otherwise
// leak into the next test.
struct WindowFixture : ::testing::Test {
    void SetUp() override {
        modal_script::TestApplication();
        std::filesystem::copy_file(std::filesystem::path(INIT_F2D_PATH), dir + "Init.f2d");
        g_MaterialDbPath.clear();
        g_moistureEdition = 1;
    }
    void TearDown() override {
        SetLanguageProgramArgument(""); // the next test starts without a language file
        g_moistureEdition = 1;
        // A test that never called Start() has no program to shut down.
        if (!app) return;
        app->Document()->SetModifiedFlag(FALSE);
        app->ExitInstance();
        delete app;
    }
    void Start() {
        app = new CKelWinApp;
        CommandLine l;
        l.words.push_back(dir + "tarnix2");
        // A failed ASSERT_EQ leaves only Start(), not the calling test; frame is then still null.
        ASSERT_EQ(app->InitInstance(l), CKelWinApp::Start::Run);
        frame = app->Frame();
        frame->showNormal();
        frame->resize(1100, 800);
        QApplication::processEvents();
    }
    // A 4 x 3 project of the materials "A" and "B" at a zoom of 10 units a pixel.
    void MakeProject() {
        CKelDoc* doc = app->Document();
        doc->OnNewDocument();
        for (int v : {1000, 2000, 3000, 4000}) doc->m_SpaltenKoord.AddSortiert(v);
        for (int v : {1000, 2000, 3000}) doc->m_ZeilenKoord.AddSortiert(v);
        const MATWERT w{1.0, 1}, t{20.0, 1}, l{0.0, 1};
        for (int n : {1, 2}) {
            g_ProjectMaterials.AddMaterial(n == 1 ? "A" : "B", "", "", &w, &t, &l, n == 1 ? 0xFF : 0xFF00, n, 0, 0, 1,
                                           0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0);
            doc->m_FuellArt.Add(0);
            // Numbers 1 and 2 are now taken, so they leave the free list and a later material gets
            // another one. Counting down keeps the remaining indices valid while entries are
            // removed.
            for (int i = doc->m_FreieNummern.GetSize() - 1; i >= 0; --i)
                if (doc->m_FreieNummern.GetIndexAt(i) == n) doc->m_FreieNummern.RemoveIndexAt(i);
        }
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c) g_CellMaterial[r][c] = c < 2 ? 1 : 2;
        app->View()->OnInitialUpdate();
        // Px() relies on this zero origin and on the zoom below.
        g_firstColumn = g_firstRow = g_viewOriginX = g_viewOriginY = 0;
        g_zoomPercent = 10;
        g_showMaterialFields = 1;
        doc->m_Raster = 0;
        app->View()->UpdatePixelGrid();
        doc->SetModifiedFlag(FALSE);
    }
    // Project units to view pixels: (1500, 500) gives (24 + 150, 24 + 50) = (174, 74). Integer
    // division drops the last digit.
    static QPoint Px(int x, int y) { return QPoint(24 + x / 10, 24 + y / 10); }
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& c : host.callsOf("messageBox")) texts.push_back(c.message.text);
        return texts;
    }

    // Must stay the first member: dir and host are references into it, and members are initialised
    // in order of declaration.
    ProgramFolder folder{"ui_window"};
    std::string& dir = folder.dir;
    platform::RecordingHostServices& host = folder.host;
    CKelWinApp* app = nullptr;
    CMainFrameWnd* frame = nullptr;
};

