// The catalogue editors on the program's view, offscreen: "tarnix2 ZKW 0" with the catalogue
// user window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

#include <filesystem>
#include <unistd.h>

#include "platform/host_services.h"
#include "thermal/catalogue/qt/user_window.h"
#include "thermal/catalogue/tests/detail_fixture.h"
#include "thermal/materials/material_db_file.h"
#include "thermal/model/Constants.h"
#include "thermal/model/Material.h"
#include "thermal/ui/app/catalogue_editors.h"
#include "thermal/ui/app/kel_view.h"
#include "thermal/ui/app/kel_win_app.h"
#include "thermal/ui/app/main_frame.h"
#include "thermal/ui/dialogs/qt/tests/modal_script.h"

namespace fs = std::filesystem;
using namespace catalogue_testing;

namespace {

// A program folder with the start project and the detail with four scripts.
struct CatalogueAppFolder {
    CatalogueAppFolder() {
        modal_script::TestApplication();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = (fs::temp_directory_path() / ("ui_zkw_" + std::to_string(::getpid()) + "_" + info->name())).string() + "/";
        fs::remove_all(dir);
        fs::create_directories(dir);
        {
            DetailFolder detail("app");
            detail.MakeUserDetail();
            for (const char* datei : {"i_d.f2d", "w_d.f2d", "objekt.f2d", "objekt2.f2d", "i_d.def", "w_d.def",
                                      "objekt.def", "objekt2.def"})
                fs::copy_file(detail / datei, dir + datei);
        }
        fs::copy_file(fs::path(INIT_F2D_PATH), dir + "Init.f2d");
        SetProgrammPfad(dir);
        SetProfilePath(dir + "tarnix2.ini");
        platform::setHostServices(&host);
        g_MaterialDbPath.clear();
    }
    ~CatalogueAppFolder() {
        platform::setHostServices(nullptr);
        fs::remove_all(dir);
    }
    CommandLine Line(std::vector<std::string> args) const {
        CommandLine l;
        l.words.push_back(dir + "tarnix2");
        l.words.insert(l.words.end(), args.begin(), args.end());
        return l;
    }
    std::string dir;
    platform::RecordingHostServices host;
};

} // namespace

TEST(CatalogueEditorsApp, Zkw0ChangesOneConductivityAndOneTemperatureInAllFourScriptsAndEnds) {
    CatalogueAppFolder f;
    auto* app = new CKelWinApp;
    app->SetViewHooks([app] { InstallCatalogueEditors(*app->View()); });
    ASSERT_EQ(app->InitInstance(f.Line({"ZKW", "0", f.dir + "i_d.f2d"})), CKelWinApp::Start::Run);
    auto* w = app->Frame()->findChild<catalogue_qt::UserWindow*>();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(app->Document()->GetPathName(), f.dir + "i_d.f2d");
    int code = -1;
    w->Logic().m_Exit = [&code](int c) { code = c; };

    auto* lambda = modal_script::Child<QLineEdit>(w, 601); // the insulation, material row 2
    auto* innen = modal_script::Child<QLineEdit>(w, 630);  // the inside air, boundary row 2
    ASSERT_TRUE(lambda && innen);
    EXPECT_EQ(lambda->text(), "0.035");
    EXPECT_EQ(innen->text(), "20.00");
    modal_script::Type(w, 601, "0.0345");
    modal_script::Type(w, 630, "21");
    modal_script::Click(w, 1);
    EXPECT_EQ(code, 0);
    for (auto& [name, text] : UserDetailScripts())
        EXPECT_EQ(ReadBytes(f.dir + name), UserDetailScriptWith(name, "0.0345", "21.00")) << name;

    app->ExitInstance();
    delete app;
    g_bKeinUndo = 0;
}
