// The program's window as a user meets it: the items and buttons with their texts, keys and tool
// tips, the global options, and the commands that replace or change the project (an example, a
// DXF import, painting with a material of the database), driven by real mouse events. The same
// cases run offscreen and under Xvfb.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <filesystem>
#include <fstream>

#include "platform/codepage.h"
#include "platform/host_services.h"
#include "platform/numbers.h"
#include "platform/profile.h"
#include "platform/winpath.h"
#include "thermal/evaluation/evaluation_state.h"
#include "thermal/files/old_format_commands.h"
#include "thermal/materials/material_access.h"
#include "thermal/materials/material_db_file.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/Material.h"
#include "thermal/model/Options.h"
#include "thermal/model/tests/support/program_folder.h"
#include "thermal/ui/app/command_ids.h"
#include "thermal/ui/app/edit_command_ids.h"
#include "thermal/ui/app/evaluation_commands.h"
#include "thermal/ui/app/kel_view.h"
#include "thermal/ui/app/kel_win_app.h"
#include "thermal/ui/app/main_frame.h"
#include "thermal/ui/app/tests/window_fixture.h"
#include "thermal/ui/app/view_edit_state.h"
#include "thermal/ui/render/render_state.h"
#include "thermal/ui/dialogs/qt/tests/modal_script.h"

namespace fs = std::filesystem;

namespace {

// The items, keys and tool tips of the calculate menu, the print setup, the global options, the
// zoom and the profile commands, as the program lists them.
TEST_F(WindowFixture, ItemsCarryTheirTextsKeysAndToolTips) {
    Start();
    struct Item {
        int command;
        const char* text;
        const char* key; // portable form, "" for none
        const char* status;
        const char* tip;
    };
    const Item items[] = {
        {cmd::ProjektZuruecksetzen, "Projekt &zuruecksetzen", "", nullptr, nullptr},
        {cmd::ProjektZuruecksetzenZufall, "Projekt mit Zu&fallszahlen zuruecksetzen", "", nullptr, nullptr},
        {cmd::Start, "&Start\tF12", "F12", "Berechnung der Temperturverteilung starten ", "Rechnen"},
        {cmd::StartZufall, "S&tart mit Zufallszahlen zuruecksetzen \tShift+F12", "Shift+F12",
         "Setzt zuerst das aktuelle Projekt zurueck und berchnet danach es neu ", "Rechnen mit Zufallszahlen"},
        {cmd::StartZuruecksetzen, "Start mit &Projekt zuruecksetzen", "", nullptr, nullptr},
        {cmd::ProjektGlobaleOptionen, "Projekt -> Globale Optionen", "", nullptr, nullptr},
        {cmd::GlobaleOptionenProjekt, "Globale Optionen -> Projekt", "", nullptr, nullptr},
        {cmd::PrintSetup, "Dru&ckereinrichtung...", "", nullptr, nullptr},
        {cmd::ZoomIn, "Zoom &in", "", "Hineinzoomen ", "Zoom (Hinein)"},
        {cmd::UWert, "&U-value", "", "u-value", "u-value"},
        {cmd::Temperaturverlauf, "&Temperaturverlauf...\tStrg+T", "Ctrl+T", "Zeichnet den Temperaturverlauf",
         "Zeichnet den Temperaturverlauf"},
        {cmd::Partialdruckverlauf, "Partialdruckverlauf...\tStrg+D", "Ctrl+D",
         "Zeichnet den Partial- und den Sattdampfdruckverlauf", "Zeichnet den Partial- und den Sattdampfdruckverlauf"},
        {cmd::FRsi, "f&Rsi", "", "Berechnung von f_Rsi", "Berechnung von f_Rsi"},
        {cmd::Verschieben, "Verschieben", "", "Verschieben", "Verschieben"},
    };
    for (const Item& i : items) {
        SCOPED_TRACE(i.text);
        QAction* a = frame->Action(i.command);
        ASSERT_NE(a, nullptr);
        // the menu's translation step moves the mnemonic and trims before the key
        const auto plain = [](QString t) { return t.remove('&').replace(QRegularExpression(" +\t"), "\t"); };
        EXPECT_EQ(plain(a->text()), plain(QString::fromUtf8(i.text)));
        EXPECT_EQ(a->shortcut().toString().toStdString(), i.key);
        if (i.status) EXPECT_EQ(a->statusTip().toStdString(), i.status);
        if (i.tip) EXPECT_EQ(frame->OnToolTipText(i.command), i.tip);
        EXPECT_TRUE(a->isEnabled());
    }
    // Shift+F12 reaches the command as a key of the window
    EXPECT_EQ(frame->Action(cmd::StartZufall)->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F12));
}

// Both bars hold the buttons of their resources in order (0 a separator), each a picture without
// a word, with a tool tip of its own.
TEST_F(WindowFixture, ToolBarsHoldEveryButtonAsAPicture) {
    Start();
    const auto commands = [](QToolBar* bar) {
        std::vector<int> v;
        for (QAction* a : bar->actions()) v.push_back(a->isSeparator() ? 0 : a->data().toInt());
        return v;
    };
    EXPECT_EQ(commands(frame->Standardleiste()),
              (std::vector<int>{57600, 57601, 0, 57603, 0, 32907, 0, 32884, 0, 32803, 32900, 32901, 0, 33080, 33085, 0,
                                32903, 33021, 33022, 32902, 33037, 0, 32867, 32866, 32865, 0, 32946, 0, 32795, 32807,
                                32886}));
    EXPECT_EQ(commands(frame->Werkzeugleiste()),
              (std::vector<int>{32786, 32782, 32870, 32796, 0, 33016, 32991, 32992, 32988, 0, 32832, 32980, 32769,
                                32768, 0, 32784, 32772, 32861, 0, 32775, 32779, 32828, 33035, 0, 32951}));
    for (QToolBar* bar : {frame->Standardleiste(), frame->Werkzeugleiste()}) {
        EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
        for (QAction* a : bar->actions()) {
            if (a->isSeparator()) continue;
            SCOPED_TRACE(a->data().toInt());
            EXPECT_FALSE(a->icon().isNull());
            EXPECT_FALSE(a->icon().pixmap(16, 16).isNull());
            EXPECT_FALSE(frame->OnToolTipText(a->data().toInt()).empty());
            EXPECT_FALSE(a->statusTip().isEmpty());
        }
    }
}

// Tool tips go through the language table just before they show, and are cut to the 79
// characters of their buffer (counted in characters, not in bytes of UTF-8).
TEST_F(WindowFixture, ToolTipsFollowTheLanguageTable) {
    const std::string longTip = "Verschieben des Ausschnitts über die ganze Zeichnung, Zeile für Zeile und Spalte für "
                                "Spalte bis zum Ende";
    std::ofstream(dir + "sprache.ini") << "[Sprachen]\r\naktuelleSprache=English\r\nEnglish=english.lng\r\n";
    std::ofstream(dir + "english.lng", std::ios::binary)
        << platform::utf8ToCp1252("[Texte]\r\nZoom (Hinein)=Zoom in\r\nRechnen=Calculate\r\nZoom (Heraus)=" + longTip +
                                  "\r\n");
    Start();
    EXPECT_EQ(frame->OnToolTipText(cmd::ZoomIn), "Zoom in");
    EXPECT_EQ(frame->OnToolTipText(cmd::StartZufall), "Rechnen mit Zufallszahlen"); // not in the table
    const QString cut = QString::fromStdString(frame->OnToolTipText(cmd::ZoomOut));
    EXPECT_EQ(cut.size(), 79);
    EXPECT_EQ(cut.toStdString(), QString::fromStdString(longTip).left(79).toStdString());
}

// 33099 writes the project's options to option.ini, 33100 takes them back, each after Yes only;
// taking them does not mark the project changed.
TEST_F(WindowFixture, GlobalOptionsRoundTripThroughOptionIni) {
    Start();
    CKelDoc* doc = app->Document();
    doc->SetModifiedFlag(FALSE);
    g_relax = 0.5;
    doc->m_PrintFaktor = 0.5;
    host.answers.push_back(platform::MessageAnswer::No);
    frame->OnCommand(cmd::ProjektGlobaleOptionen);
    EXPECT_EQ(platform::readProfileString("Rechnen", "relax", "", dir + "option.ini"), "");
    host.answers.push_back(platform::MessageAnswer::Yes);
    frame->OnCommand(cmd::ProjektGlobaleOptionen);
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[1], "Projektoptionen als globale Optionen übernehmen?");
    EXPECT_DOUBLE_EQ(platform::atofC(platform::readProfileString("Rechnen", "relax", "", dir + "option.ini")), 0.5);

    g_relax = 1.9;
    doc->m_PrintFaktor = 1.0;
    host.answers.push_back(platform::MessageAnswer::Yes);
    frame->OnCommand(cmd::GlobaleOptionenProjekt);
    EXPECT_EQ(Messages().back(), "Globale Optionen als Projektoptionen übernehmen?");
    EXPECT_DOUBLE_EQ(g_relax, 0.5);
    EXPECT_DOUBLE_EQ(doc->m_PrintFaktor, 0.5);
    EXPECT_FALSE(doc->IsModified());
}

// An example opened over a changed project asks as every open does; Cancel keeps the project.
TEST_F(WindowFixture, ExampleOverAChangedProjectAsksFirst) {
    fs::copy(fs::path(SHIPPED_DIR) / "Beispiele", fs::path(dir) / "Beispiele", fs::copy_options::recursive);
    Start();
    CKelDoc* doc = app->Document();
    const std::string before = doc->GetPathName();
    doc->SetModifiedFlag(TRUE);
    host.answers.push_back(platform::MessageAnswer::Cancel);
    frame->Action(cmd::Beispiel1 + 5)->trigger();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("speichern"), std::string::npos);
    EXPECT_EQ(doc->GetPathName(), before);
    EXPECT_TRUE(doc->IsModified());
    host.answers.push_back(platform::MessageAnswer::No);
    frame->Action(cmd::Beispiel1 + 5)->trigger();
    EXPECT_EQ(doc->GetPathName(), platform::toNativeSeparators(dir + g_strBeispielD4Holz));
    EXPECT_FALSE(doc->IsModified());
}

// Ctrl+I over a changed project: the question shows, the status window shows while the drawing
// is read, and the imported drawing is a new project without a name, so that Save cannot write it
// over the old file.
TEST_F(WindowFixture, DxfImportAsksShowsItsStatusAndLeavesAnUnnamedProject) {
    Start();
    CKelDoc* doc = app->Document();
    const std::string old = doc->GetPathName();
    ASSERT_FALSE(old.empty());
    doc->SetModifiedFlag(TRUE);
    host.answers.push_back(platform::MessageAnswer::No);

    struct StatusSeen : QObject {
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Show)
                if (auto* l = qobject_cast<QLabel*>(o); l && l->isWindow() && l->text().contains("Lese DXF-Datei..."))
                    seen = true;
            return false;
        }
        bool seen = false;
    } status;
    qApp->installEventFilter(&status);
    const std::string drawing = std::string(DXF_DIR) + "/profil_lf.dxf";
    modal_script::WhenShown([drawing](QWidget* w) {
        auto* files = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(files, nullptr);
        dialog_script::ChooseFile(files, QString::fromStdString(drawing));
        modal_script::WhenShown([](QWidget* layers) { layers->close(); }); // Esc: every layer
    });
    // the key is the window's: it reaches the command once the window is the active one
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    QTest::keyClick(frame, Qt::Key_I, Qt::ControlModifier);
    qApp->removeEventFilter(&status);

    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages()[0], "Wollen Sie das aktuelle Projek speichern?");
    EXPECT_TRUE(status.seen);
    EXPECT_GT(g_CadAnzahl, 0);
    EXPECT_EQ(doc->GetPathName(), "");
    EXPECT_TRUE(frame->windowTitle().startsWith("Unbenannt"));
    EXPECT_TRUE(fs::exists(old));
}

// A material the database holds and the project not yet (the evaluation's automatic materials
// reach the combo box that way) is taken into the project by the first right-button stroke, so
// no painted cell is left undefined.
TEST_F(WindowFixture, PaintingWithADatabaseOnlyMaterialTakesItIntoTheProject) {
    Start();
    MakeProject();
    CMATERIAL m = *g_ProjectMaterials.GetAt(0);
    m.m_Name = "Nur in der Datenbank";
    materials::AppendMaterial(g_DatabaseMaterials, m);
    frame->AddMaterialToCombo(m.m_Name);
    frame->SelectMaterialInCombo(m.m_Name);
    ASSERT_EQ(frame->GetSelectedMaterial(), m.m_Name);
    CKelViewWnd* view = app->View();
    QTest::mousePress(view, Qt::RightButton, {}, Px(500, 500));
    QTest::mouseMove(view, Px(1500, 500));
    QTest::mouseRelease(view, Qt::RightButton, {}, Px(1500, 500));

    const int k = materials::FindName(g_ProjectMaterials, m.m_Name);
    ASSERT_GE(k, 0);
    const int n = g_ProjectMaterials.GetAt(k)->m_Nummer;
    EXPECT_GT(n, 2);
    EXPECT_EQ(g_CellMaterial[0][0], n);
    const CPoint empty = app->Document()->FindeLeereZelle();
    EXPECT_EQ(empty.x, -1);
    // the box shows the name once and keeps it chosen
    int shown = 0;
    for (int i = 0; i < frame->GetMaterialComboCount(); ++i) shown += frame->GetMaterialComboText(i) == m.m_Name;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(frame->GetSelectedMaterial(), m.m_Name);
    EXPECT_TRUE(app->Document()->IsModified());
}

// A new project starts without the last one's U value, evaluation line, dragged line and rubber
// band (the Uf/psi dialog of a new project once opened with the old U value).
TEST_F(WindowFixture, NewProjectForgetsTheLastMeasuringAndDragging) {
    Start();
    g_LetzterUWert = 1.7;
    g_UfPsiLinie[0] = g_UfPsiLinie[3] = 500;
    g_draggingColLine = 1;
    g_dragColLineOrig = 1200;
    g_rubberStartPx = g_rubberEndPx = 80;
    app->Document()->SetModifiedFlag(FALSE);
    frame->Action(cmd::FileNew)->trigger();
    EXPECT_EQ(g_LetzterUWert, 0.0);
    EXPECT_EQ(std::vector<int>(std::begin(g_UfPsiLinie), std::end(g_UfPsiLinie)), std::vector<int>(4, 0));
    EXPECT_EQ(g_draggingColLine, 0);
    EXPECT_EQ(g_dragColLineOrig, 0);
    EXPECT_EQ(g_rubberStartPx, -1);
    EXPECT_EQ(g_rubberEndPx, -1);
}

// A heat-only project imported from the menu joins the recent files under its .f2d name, and the
// file dialog shows the filter of its format.
TEST_F(WindowFixture, ImportedOldFormatProjectJoinsTheRecentFiles) {
    Start();
    ASSERT_TRUE(tarnix::files::ExportW2d(*app->Document(), dir + "alt.w2d"));
    QString filter;
    const std::string file = dir + "alt.w2d";
    modal_script::WhenShown([&filter, file](QWidget* w) {
        auto* files = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(files, nullptr);
        filter = files->nameFilters().join('|');
        dialog_script::ChooseFile(files, QString::fromStdString(file));
        modal_script::WhenShown([](QWidget* defaults) { modal_script::Click(defaults, 1); });
    });
    frame->Action(cmd::W2dImport)->trigger();
    EXPECT_EQ(filter, "Tarnix-Dateien (*.w2d)");
    EXPECT_EQ(app->Document()->GetPathName(), dir + "alt.f2d");
    ASSERT_FALSE(app->RecentFiles().Files().empty());
    EXPECT_EQ(app->RecentFiles().Files().front(), dir + "alt.f2d");
}

// The heat-only edition lists no moisture items.
TEST_F(WindowFixture, HeatOnlyEditionHasNoMoistureItems) {
    g_moistureEdition = 0;
    Start();
    EXPECT_EQ(frame->Action(cmd::Partialdruckverlauf), nullptr);
    EXPECT_EQ(frame->Action(cmd::InfoMaterialienFeuchte), nullptr);
    EXPECT_NE(frame->Action(cmd::Temperaturverlauf), nullptr);
}

} // namespace
