// The catalogue editors on the program's view, offscreen: "tarnix2 ZKW 0" with the catalogue
// user window, and the script editor recording what is done in the view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <unistd.h>

#include "platform/host_services.h"
#include "thermal/catalogue/qt/script_editor_window.h"
#include "thermal/catalogue/qt/user_window.h"
#include "thermal/catalogue/tests/detail_fixture.h"
#include "thermal/materials/material_db_file.h"
#include "thermal/model/Constants.h"
#include "thermal/model/Material.h"
#include "thermal/ui/app/catalogue_editors.h"
#include "thermal/ui/app/edit_command_ids.h"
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

TEST(CatalogueEditorsApp, ScriptEditorRecordsViewEditsAndTestAndRestoreKeepScriptAndProject) {
    CatalogueAppFolder f;
    auto* app = new CKelWinApp;
    app->SetViewHooks([app] { InstallCatalogueEditors(*app->View()); });
    ASSERT_EQ(app->InitInstance(f.Line({f.dir + "i_d.f2d"})), CKelWinApp::Start::Run);
    CMainFrameWnd* frame = app->Frame();
    CKelViewWnd* view = app->View();
    CKelDoc* doc = app->Document();
    frame->resize(1000, 700);
    frame->show();
    view->resize(824, 424);
    g_firstColumn = g_firstRow = g_viewOriginX = g_viewOriginY = 0;
    g_zoomPercent = 100; // one pixel per millimetre
    view->UpdatePixelGrid();
    const auto px = [](int mm) { return 24 + mm; };

    ASSERT_TRUE(view->OnCommand(cmd::ZkwEditor));
    auto* w = frame->findChild<catalogue_qt::ScriptEditorWindow*>();
    ASSERT_TRUE(w);
    EXPECT_EQ(g_bZkwEditorOffen, 1);
    EXPECT_EQ(g_pZkwEditor, &w->Editor());
    view->OnCommand(cmd::ZkwEditor); // one records already: no second window
    EXPECT_EQ(frame->findChildren<catalogue_qt::ScriptEditorWindow*>().size(), 1);
    // no caption bar, at 700,1 dialog units of the main window's client area, and the thickness
    // and split size take digits only
    EXPECT_FALSE(w->windowFlags() & Qt::WindowTitleHint);
    EXPECT_EQ(w->pos(), frame->mapToGlobal(QPoint(0, 0)) + QPoint(1050, 2));
    for (int id : {604, 599}) {
        auto* edit = w->findChild<QLineEdit*>(QString::number(id));
        ASSERT_TRUE(edit) << id;
        const QString before = edit->text();
        edit->clear();
        QTest::keyClicks(edit, "1a,5-");
        EXPECT_EQ(edit->text(), "15") << id;
        edit->setText(before);
    }

    // a click on the insulation reports its material and the range; the button records it
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(px(200), px(260)));
    EXPECT_EQ(modal_script::Child<QLineEdit>(w, 688)->text(), "Daemmung");
    EXPECT_EQ(modal_script::Child<QLabel>(w, 697)->text(), "Z2 S0  bis  Z2 S0");
    modal_script::Click(w, 675);
    // a dragged range gives the fRsi and picture ranges
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(px(200), px(120)));
    QTest::mouseMove(view, QPoint(px(450), px(260)));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(px(450), px(260)));
    modal_script::Click(w, 687);
    modal_script::Click(w, 686);
    // Ctrl+click in the ruler inserts a column line, recorded as an E record
    const int spalten = doc->m_SpaltenKoord.GetSize();
    QTest::mouseClick(view, Qt::LeftButton, Qt::ControlModifier, QPoint(px(200), 10));
    EXPECT_EQ(doc->m_SpaltenKoord.GetSize(), spalten + 1);
    // the column width command records a B record of the whole column
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(px(100), px(260)));
    modal_script::WhenShown([](QWidget* dlg) {
        modal_script::Type(dlg, 161, "150");
        modal_script::Click(dlg, 1);
    });
    ASSERT_TRUE(view->OnCommand(cmd::Spaltenbreite));
    const CDefLines liste = w->Editor().m_Liste;
    EXPECT_EQ(liste, (CDefLines{"M;Daemmung;Daemmung;", "D;80.00;;", "L;0.035;", "F;1;0;2;1;", "P;1;0;2;1;",
                                "E;X;1;", "B;0;0;3;0;0;0;"}));
    EXPECT_EQ(modal_script::Child<QListWidget>(w, 671)->count(), 7);

    // test on a copy: the project and the script stay; restore brings the project back
    modal_script::Click(w, 676);
    EXPECT_NE(doc->GetPathName(), f.dir + "i_d.f2d");
    EXPECT_EQ(g_bZkwEditorOffen, 0);
    EXPECT_FALSE(modal_script::Child<QPushButton>(w, 675)->isEnabled());
    EXPECT_TRUE(modal_script::Child<QPushButton>(w, 597)->isEnabled());
    const std::string projekt = ReadBytes(f.dir + "i_d.f2d");
    modal_script::Click(w, 597);
    EXPECT_EQ(doc->GetPathName(), f.dir + "i_d.f2d");
    EXPECT_EQ(g_bZkwEditorOffen, 1);
    EXPECT_EQ(w->Editor().m_Liste, liste);
    ASSERT_TRUE(doc->OnSaveDocument(f.dir + "wieder.f2d"));
    EXPECT_TRUE(ReadBytes(f.dir + "wieder.f2d") == projekt);

    modal_script::Click(w, 679);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(g_pZkwEditor, nullptr);
    EXPECT_EQ(g_bZkwEditorOffen, 0);
    doc->SetModifiedFlag(FALSE);
    app->ExitInstance();
    delete app;
}
