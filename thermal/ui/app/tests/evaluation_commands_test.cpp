// The evaluation commands through the main frame's menu: the U-value window, the cell
// information toggle and the automatic Uf evaluation with the real monitor window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "platform/host_services.h"
#include "platform/numbers.h"
#include "thermal/evaluation/evaluation_state.h"
#include "thermal/evaluation/uf_psi_auto.h"
#include "thermal/materials/material_access.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"
#include "thermal/model/Options.h"
#include "thermal/model/solver/solver.h"
#include "thermal/ui/app/command_ids.h"
#include "thermal/ui/app/display_flags.h"
#include "thermal/ui/app/evaluation_commands.h"
#include "thermal/ui/app/kel_view.h"
#include "thermal/ui/app/kel_win_app.h"
#include "thermal/ui/app/main_frame.h"
#include "thermal/ui/app/report_commands.h"
#include "thermal/ui/app/tests/app_fixture.h"
#include "thermal/ui/render/view_geometry.h"
#include "thermal/evaluation/qt/evaluation_windows.h"
#include "thermal/evaluation/word_report.h"
#include "thermal/ui/dialogs/qt/tests/modal_script.h"

namespace {

// Ten columns of 10 mm: four of wood, six of glass, 30 mm deep between outside air (top) and inside
// air (bottom).
struct EvaluationFixture : AppFixture {
    void SetUp() override {
        modal_script::TestApplication();
        folder = (std::filesystem::temp_directory_path() / ("ui_eval_" + std::to_string(::getpid()))).string() + "/";
        std::filesystem::create_directories(folder);
        SetProgrammPfad(folder);
        SetProfilePath(folder + "tarnix2.ini");
        OpenApp();
        CKelDoc& doc = *app->Document();
        for (int i = 1; i <= 10; ++i) doc.m_SpaltenKoord.AddSortiert(i * 1000);
        for (int j = 1; j <= 5; ++j) doc.m_ZeilenKoord.AddSortiert(j * 1000);
        const int aussen = AddMaterial<200>("Luft aussen", 2, 0.04, 1, 0.0, 4);
        holz = AddMaterial<200>("Holz", 1, 0.13, 2, 10.0, 1);
        glas = AddMaterial<200>("Glas", 1, 1.0, 2, 10.0, 1);
        const int innen = AddMaterial<200>("Luft innen", 2, 0.13, 1, 20.0, 4);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 10; ++c) {
                const int n = r == 0 ? aussen : r == 4 ? innen : c < 4 ? holz : glas;
                g_CellMaterial[r][c] = n;
                g_CellTemperature[r][c] = r == 0 ? 0.0 : r == 4 ? 20.0 : 10.0;
                g_CellHeatSource[r][c] = 0.0;
            }
        g_FeuchteRechnen = 0;
        app->View()->OnInitialUpdate();
    }
    void TearDown() override {
        if (g_pKontrolle) g_pKontrolle->OnCancel();
        for (QWidget* w : {OpenUfPsiAutoWindow(), OpenCellInfoWindow()})
            if (w) w->deleteLater();
        CloseApp();
        g_UfPsiAutoOffen = 0;
        std::filesystem::remove_all(folder);
    }
    void Calculate() {
        CKelDoc& doc = *app->Document();
        solver::OnStart(&doc, *app->View());
        while (g_heatRunFlag) RechneSchritt();
        if (g_pKontrolle) g_pKontrolle->OnCancel();
    }
    void Select(int column, int row) {
        CKelDoc& doc = *app->Document();
        doc.m_SelSpalten.RemoveAll();
        doc.m_SelZeilen.RemoveAll();
        doc.m_SelSpalten.Add(static_cast<uint16_t>(column));
        doc.m_SelZeilen.Add(static_cast<uint16_t>(row));
    }
    int ComboCount(const std::string& name) const {
        int n = 0;
        for (int i = 0; i < app->Frame()->GetMaterialComboCount(); ++i) n += app->Frame()->GetMaterialComboText(i) == name;
        return n;
    }
    std::string folder;
    int holz = 0, glas = 0;
};

// The cavity material the splitting adds can be painted at once.
TEST_F(EvaluationFixture, SplittingSmallCavitiesListsItsMaterial) {
    const int spalt = AddMaterial<200>("Spalt", 3, 0.0, 2, 10.0, 1);
    g_CellMaterial[2][3] = spalt; // 10 mm wide, 10 mm high: stays
    app->Frame()->OnCommand(cmd::HohlraeumeTrennen);
    EXPECT_EQ(ComboCount(evaluation::kLuftKleinName), 1);
    EXPECT_GE(materials::FindName(g_ProjectMaterials, evaluation::kLuftKleinName), 0);
    app->Frame()->OnCommand(cmd::HohlraeumeTrennen); // already there: listed once
    EXPECT_EQ(ComboCount(evaluation::kLuftKleinName), 1);
}

TEST_F(EvaluationFixture, MenusHoldTheEvaluations) {
    CMainFrameWnd* frame = app->Frame();
    for (int c : {cmd::Uf10077, cmd::Psi10077, cmd::UfAutomatisch, cmd::PsiAutomatisch, cmd::Temperaturverlauf,
                  cmd::Partialdruckverlauf, cmd::UWert, cmd::FRsi, cmd::UwFenster, cmd::KrAlteDin,
                  cmd::InfoMaterialienWaerme, cmd::InfoMaterialienFeuchte, cmd::HohlraeumeTrennen})
        EXPECT_TRUE(frame->HasMenuItem(c)) << c;
    EXPECT_EQ(frame->Action(cmd::Temperaturverlauf)->shortcut(), QKeySequence("Ctrl+T"));
}

TEST_F(EvaluationFixture, WordReportFromTheExportMenuHoldsTheViewAndTheMaterials) {
    EXPECT_TRUE(app->Frame()->HasMenuItem(cmd::WordExport));
    EXPECT_TRUE(app->Frame()->HasMenuItem(cmd::VorlageWordexportBearbeiten));
    Calculate();
    evaluation::SetReportOpening(false);
    std::filesystem::create_directories(folder + "Vorlagen");
    docx::Document vorlage = docx::Document::CreateEmpty();
    vorlage.AppendParagraph("Tarnix [VERSION], Q = [Q] W/m");
    vorlage.AppendBookmark("picture");
    vorlage.AppendBookmark("material");
    vorlage.Save(folder + "Vorlagen/WordExport.docx");
    app->Document()->SetPathName(folder + "fenster.f2d");
    app->Frame()->OnCommand(cmd::WordExport);
    const docx::Document bericht = docx::Document::Open(folder + "fenster.docx");
    const std::string xml = bericht.PartXml("word/document.xml");
    EXPECT_NE(xml.find("Tarnix 5.23, Q = "), std::string::npos) << xml;
    EXPECT_NE(xml.find(">Holz<"), std::string::npos);
    EXPECT_NE(xml.find(">Glas<"), std::string::npos);
    // the view's picture: a bitmap of the drawing area
    EXPECT_EQ(bericht.PartXml("word/media/tarnix1.bmp").substr(0, 2), "BM");
    EXPECT_GT(bericht.PartXml("word/media/tarnix1.bmp").size(), 10000u);
}

TEST_F(EvaluationFixture, UValueWindowAndCellInformationToggle) {
    Calculate();
    Select(1, 2); // wood
    QString shown;
    modal_script::WhenShown([&](QWidget* w) {
        shown = w->findChild<QLabel*>("346")->text();
        modal_script::Click(w, IDOK);
    });
    app->Frame()->OnCommand(cmd::UWert);
    const double u = 1.0 / (0.04 + 0.03 / 0.13 + 0.13);
    EXPECT_NEAR(g_LetzterUWert, u, 1e-9);
    EXPECT_EQ(shown.toStdString(), platform::formatC("%6.3f", u));

    app->Frame()->show();
    app->Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(app->Frame()));
    app->Frame()->FocusMaterialCombo(); // the focus elsewhere than in the view
    app->Frame()->OnCommand(cmd::ZellInfo);
    QWidget* info = OpenCellInfoWindow();
    ASSERT_NE(info, nullptr);
    // it has no close box, and the keyboard is back with the view once it shows
    EXPECT_FALSE(info->windowFlags() & Qt::WindowCloseButtonHint);
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeWindow(), app->Frame());
    EXPECT_EQ(QApplication::focusWidget(), app->View());
    EXPECT_TRUE(app->Frame()->GetMenuCheck(cmd::ZellInfo));
    EXPECT_EQ(info->findChild<QLineEdit*>("104")->text(), "Holz");
    Select(6, 2);
    app->View()->repaint(); // a selection change repaints the view, which refreshes the window
    EXPECT_EQ(info->findChild<QLineEdit*>("104")->text(), "Glas");
    // a material renamed in the database window shows at once when the window closes
    const int glasIndex = g_ProjectMaterials.FindMaterialNummer(g_CellMaterial[2][6]);
    g_ProjectMaterials.GetAt(glasIndex)->m_Name = "Floatglas";
    modal_script::WhenShown([](QWidget* w) { w->close(); });
    app->Frame()->OnCommand(cmd::Materialdatenbank);
    EXPECT_EQ(info->findChild<QLineEdit*>("104")->text(), "Floatglas");
    app->Frame()->OnCommand(cmd::ZellInfo);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenCellInfoWindow(), nullptr);
    EXPECT_FALSE(app->Frame()->GetMenuCheck(cmd::ZellInfo));
}

// Without a marked cell the Uf command opens nothing and says why in the status bar; the automatic
// one has a message of its own.
TEST_F(EvaluationFixture, UfWithoutAMarkedCellSaysWhy) {
    Calculate();
    app->Document()->m_SelSpalten.RemoveAll();
    app->Document()->m_SelZeilen.RemoveAll();
    app->Frame()->OnCommand(cmd::Uf10077);
    EXPECT_EQ(OpenUfPsiWindow(), nullptr);
    EXPECT_TRUE(host.callsOf("messageBox").empty());
    EXPECT_NE(app->Frame()->statusBar()->currentMessage().toStdString().find("Zelle markieren"), std::string::npos);
    app->Frame()->OnCommand(cmd::UfAutomatisch);
    EXPECT_EQ(OpenUfPsiAutoWindow(), nullptr);
    ASSERT_EQ(host.callsOf("messageBox").size(), 1u);
    EXPECT_EQ(host.callsOf("messageBox")[0].message.text, "EINE Zelle mit Glas auswählen.");
}

// Psi of a marked row (command 32969) marks its cell with the crosshair while it runs, here until
// the message that refuses the cell.
TEST_F(EvaluationFixture, PsiOfAMarkedRowShowsTheCrosshairWhileItRuns) {
    struct GrabbingHost : platform::RecordingHostServices {
        using platform::RecordingHostServices::messageBox;
        platform::MessageAnswer messageBox(const platform::MessageRequest& request) override {
            if (onMessage) onMessage();
            return platform::RecordingHostServices::messageBox(request);
        }
        std::function<void()> onMessage;
    } grabbing;
    CKelViewWnd& view = *app->View();
    g_firstColumn = g_firstRow = g_viewOriginX = g_viewOriginY = 0;
    g_zoomPercent = 20; // 50 pixels a cell
    Select(2, 4); // inside air: no solid
    QImage during;
    grabbing.onMessage = [&] { during = view.grab().toImage(); };
    platform::setHostServices(&grabbing);
    app->Frame()->OnCommand(cmd::PsiWert);
    platform::setHostServices(&host);
    ASSERT_EQ(grabbing.callsOf("messageBox").size(), 1u);
    EXPECT_EQ(grabbing.callsOf("messageBox")[0].message.text, "Markierter Punkt ist kein Feststoff!");
    ASSERT_FALSE(during.isNull());
    const int x = 24 + 2 * 50, y = 24 + 4 * 50; // the cell's top-left corner
    const QColor red(255, 0, 0), green(0, 255, 0);
    EXPECT_EQ(QColor(during.pixel(x, 40)), red);
    EXPECT_EQ(QColor(during.pixel(x, y + 40)), red) << "down to the last row line";
    EXPECT_EQ(QColor(during.pixel(40, y)), green);
    EXPECT_EQ(QColor(during.pixel(24 + 9 * 50, y)), green) << "across to the last column line";
    const QImage after = view.grab().toImage();
    EXPECT_NE(QColor(after.pixel(x, 40)), red);
    EXPECT_NE(QColor(after.pixel(40, y)), green);
}

TEST_F(EvaluationFixture, AutomaticUfWithTheMonitorWindow) {
    CKelDoc& doc = *app->Document();
    doc.SetPathName(folder + "Fenster.f2d");
    ASSERT_TRUE(doc.OnSaveDocument(doc.GetPathName()));
    Select(7, 2);
    g_FeuchteRechnen = 1;
    app->Frame()->OnCommand(cmd::UfAutomatisch);
    QWidget* w = OpenUfPsiAutoWindow();
    ASSERT_NE(w, nullptr) << (host.callsOf("messageBox").empty() ? "" : host.callsOf("messageBox")[0].message.text);
    EXPECT_EQ(g_UfPsiAutoOffen, 1);
    EXPECT_EQ(g_pKontrolle, nullptr); // the monitor was closed after the run
    EXPECT_EQ(g_FeuchteRechnen, 1);
    EXPECT_EQ(g_CellMaterial[2][7], glas);
    EXPECT_TRUE(std::filesystem::exists(folder + "Fenster_paneel.f2d"));
    EXPECT_TRUE(std::filesystem::exists(folder + "Uf.bmp"));
    // one region: one red mark over the view, 100 pixels to either side of its cell's grid point
    // along the heat flow, gone with the dialog
    EXPECT_EQ(app->View()->findChildren<QWidget*>("marker").size(), 1);
    {
        const CUfPsiAutoWerte& v = static_cast<CUfpsi_autoWindow*>(w)->Logic().Werte();
        ASSERT_EQ(v.richtung, 1);
        CKelViewWnd& view = *app->View();
        const ViewMapping m = ViewMapping::Current(view.width(), view.height());
        const int x = m.ToPixelX(doc.m_SpaltenKoord.GetKoordAt(v.spalte1));
        const int y = m.ToPixelY(doc.m_ZeilenKoord.GetKoordAt(v.zeile1));
        const QImage shown = view.grab().toImage();
        const QColor red(255, 0, 0);
        EXPECT_EQ(QColor(shown.pixel(x, y + 95)), red);
        EXPECT_EQ(QColor(shown.pixel(x, std::max(0, y - 95))), red);
        EXPECT_NE(QColor(shown.pixel(x, y + 105)), red);
    }
    // the panel is 30 mm of λ 0.035 in the glass columns; the frame is the wood
    const double up = 1.0 / (0.04 + 0.03 / 0.035 + 0.13), uHolz = 1.0 / (0.04 + 0.03 / 0.13 + 0.13);
    const double uf = platform::parseDouble(w->findChild<QLineEdit*>("603")->text().toStdString()).value_or(0);
    EXPECT_NEAR(w->findChild<QLineEdit*>("601")->text().toDouble(), up, 0.001);
    // no frame-glass edge effect to speak of in a one-dimensional section, so Uf is the wood's U
    EXPECT_NEAR(uf, uHolz, 0.02);
    // the panel material stays in the project and in the material list, ready to paint with
    EXPECT_GE(materials::FindName(g_ProjectMaterials, evaluation::kPaneelName), 0);
    EXPECT_EQ(ComboCount(evaluation::kPaneelName), 1);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(app->View()->findChildren<QWidget*>("marker").isEmpty());
    EXPECT_EQ(g_UfPsiAutoOffen, 0);
}

} // namespace
