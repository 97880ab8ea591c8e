// The application object, the main frame and the view in one process, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/host_services.h"
#include "platform/profile.h"
#include "platform/winpath.h"
#include "thermal/materials/material_db_file.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"
#include "thermal/model/Options.h"
#include "thermal/model/qt/Kontrolle.h"
#include "thermal/model/solver/solver.h"
#include "thermal/ui/app/app_dialogs.h"
#include "thermal/ui/app/batch_calculation.h"
#include "thermal/ui/app/command_ids.h"
#include "thermal/ui/app/dxf_automation.h"
#include "thermal/ui/app/display_flags.h"
#include "thermal/ui/app/kel_view.h"
#include "thermal/ui/app/kel_win_app.h"
#include "thermal/ui/app/main_frame.h"
#include "thermal/ui/app/option_dialogs.h"
#include "thermal/ui/app/recent_files.h"
#include "thermal/ui/dialogs/qt/tests/modal_script.h"
#include "thermal/files/document_files.h"
#include "thermal/files/dxf_exchange.h"
#include "thermal/model/tests/support/program_folder.h"

namespace fs = std::filesystem;

namespace {

QApplication& App() {
    return modal_script::TestApplication();
}

// A program folder with the start project, a private profile and recorded host services.
struct AppFixture : ::testing::Test {
    void SetUp() override {
        App();
        fs::copy_file(fs::path(INIT_F2D_PATH), dir + "Init.f2d");
        g_MaterialDbPath.clear();
    }
    CommandLine Line(std::vector<std::string> args = {}) const {
        CommandLine l;
        l.words.push_back(dir + "tarnix2");
        l.words.insert(l.words.end(), args.begin(), args.end());
        return l;
    }
    ProgramFolder folder{"ui_app"};
    std::string& dir = folder.dir;
    platform::RecordingHostServices& host = folder.host;
};

TEST_F(AppFixture, RechnenAltFromOptionIniSetsTheMenuCheckAndIsWrittenBackOnExit) {
    std::ofstream(dir + "option.ini") << "[Optionen]\r\nRechnenAlt=0\r\nFeuchteRechnen=ja\r\n";
    auto* app = new CKelWinApp;
    ASSERT_EQ(app->InitInstance(Line()), CKelWinApp::Start::Run);
    CMainFrameWnd* frame = app->Frame();
    EXPECT_TRUE(frame->GetMenuCheck(cmd::Algorithmus2004));
    EXPECT_FALSE(frame->GetMenuCheck(cmd::Algorithmus10077));
    EXPECT_FALSE(frame->GetMenuCheck(cmd::FeuchteRechnen)); // anything but "1" counts as 0
    EXPECT_EQ(frame->AlgorithmText(), "10077-2 (2004)");
    EXPECT_EQ(g_pDoc, app->Document());
    EXPECT_EQ(GetDateiname(app->Document()->GetPathName()), "Init.f2d");
    ASSERT_FALSE(app->RecentFiles().Files().empty());
    EXPECT_EQ(app->RecentFiles().Files().front(), app->Document()->GetPathName());
    // without mat.ini the database is MATERIAL.DAT in the program folder, and mat.ini says so
    EXPECT_EQ(g_MaterialDbPath, dir + "MATERIAL.DAT");
    EXPECT_TRUE(fs::exists(dir + "mat.ini"));
    frame->OnCommand(cmd::FeuchteRechnen);
    EXPECT_EQ(g_FeuchteRechnen, 1);
    app->ExitInstance();
    delete app;
    EXPECT_EQ(platform::readProfileString("Optionen", "RechnenAlt", "", dir + "option.ini"), "0");
    EXPECT_EQ(platform::readProfileString("Optionen", "FeuchteRechnen", "", dir + "option.ini"), "1");
}

TEST_F(AppFixture, AlgorithmPairAndPlainTogglesFollowTheMenuChecks) {
    auto* app = new CKelWinApp;
    ASSERT_EQ(app->InitInstance(Line()), CKelWinApp::Start::Run);
    CMainFrameWnd* frame = app->Frame();
    EXPECT_TRUE(frame->GetMenuCheck(cmd::Algorithmus10077));
    frame->Action(cmd::Algorithmus10077)->trigger();
    EXPECT_EQ(g_RechnenAlt, 0);
    EXPECT_TRUE(frame->GetMenuCheck(cmd::Algorithmus2004));
    EXPECT_EQ(frame->AlgorithmText(), "10077-2 (2004)");
    frame->Action(cmd::Algorithmus2004)->trigger();
    EXPECT_EQ(g_RechnenAlt, 1);

    g_showCadLines = 0;
    frame->SetMenuCheck(cmd::CadLinien, false);
    frame->Action(cmd::CadLinien)->trigger();
    EXPECT_EQ(g_showCadLines, 1);
    EXPECT_TRUE(frame->GetMenuCheck(cmd::CadLinien));
    frame->Action(cmd::CadLinien)->trigger();
    EXPECT_EQ(g_showCadLines, 0);

    // names and numbers exclude each other
    frame->Action(cmd::Materialnamen)->trigger();
    frame->Action(cmd::Materialnummern)->trigger();
    EXPECT_EQ(g_showMaterialNames, 0);
    EXPECT_EQ(g_showMaterialNumbers, 1);
    EXPECT_FALSE(frame->GetMenuCheck(cmd::Materialnamen));

    // choosing the checked one of the radio pair changes nothing
    g_useColours = 1;
    frame->UpdateMenuChecks();
    frame->Action(cmd::Farben)->trigger();
    EXPECT_EQ(g_useColours, 1);
    frame->Action(cmd::Schraffur)->trigger();
    EXPECT_EQ(g_useColours, 0);
    EXPECT_TRUE(frame->GetMenuCheck(cmd::Schraffur));
    EXPECT_FALSE(frame->GetMenuCheck(cmd::Farben));
    g_useColours = 1;

    // a field kind: exactly one flag, and its check mark follows it
    frame->Action(cmd::Temperaturfelder)->trigger();
    EXPECT_EQ(g_showTemperatureFields, 1);
    EXPECT_EQ(g_showMaterialFields, 0);
    EXPECT_TRUE(frame->GetMenuCheck(cmd::Temperaturfelder));
    EXPECT_FALSE(frame->GetMenuCheck(cmd::Materialfelder));

    // "Standard" keeps the humidity texts and the colour choice
    g_showCellHumidity = 1;
    frame->Action(cmd::Standard)->trigger();
    EXPECT_EQ(g_showMaterialFields, 1);
    EXPECT_EQ(g_showOutline, 1);
    EXPECT_EQ(g_showMaterialNumbers, 0);
    EXPECT_EQ(g_showCellHumidity, 1);
    EXPECT_FALSE(frame->GetMenuCheck(cmd::Materialnummern));
    app->ExitInstance();
    delete app;
}

TEST_F(AppFixture, ClosingAChangedProjectAsksAndCancelKeepsTheWindow) {
    auto* app = new CKelWinApp;
    ASSERT_EQ(app->InitInstance(Line()), CKelWinApp::Start::Run);
    app->Document()->SetModifiedFlag(TRUE);
    host.answers.push_back(platform::MessageAnswer::Cancel);
    EXPECT_FALSE(app->Frame()->close());
    EXPECT_TRUE(app->Frame()->isVisible());
    ASSERT_EQ(host.callsOf("messageBox").size(), 1u);
    host.answers.push_back(platform::MessageAnswer::No);
    EXPECT_TRUE(app->Frame()->close());
    app->ExitInstance();
    delete app;
}

TEST_F(AppFixture, ZoomLimitsAndReadOuts) {
    auto* app = new CKelWinApp;
    ASSERT_EQ(app->InitInstance(Line()), CKelWinApp::Start::Run);
    CKelViewWnd* view = app->View();
    struct Case {
        int from;
        bool out;
        int to;
    } cases[] = {{9999, true, 10000}, {10000, true, 10000}, {1, true, 2}, {2, false, 1}, {1, false, 1}, {30, false, 20}};
    for (const Case& c : cases) {
        g_zoomPercent = c.from;
        if (c.out)
            view->OnZoomOut();
        else
            view->OnZoomIn();
        EXPECT_EQ(g_zoomPercent, c.to) << c.from << (c.out ? " out" : " in");
    }
    CMainFrameWnd* frame = app->Frame();
    frame->ShowInfoValue(21.456, 3);
    EXPECT_EQ(frame->InfoValueText(), "  21.46 °C");
    frame->ShowInfoValue(1.5, 2);
    EXPECT_EQ(frame->InfoValueText(), "");
    frame->ShowInfoPair(1.5, 2.25, 2);
    EXPECT_EQ(frame->InfoPairText(), "b:1.50    h:2.25   ");
    // the combo box sorts, and an empty box shows a grey swatch
    frame->ClearMaterialCombo();
    frame->AddMaterialToCombo("Beton");
    frame->AddMaterialToCombo("Aluminium");
    EXPECT_EQ(frame->GetMaterialComboText(0), "Aluminium");
    frame->ClearMaterialCombo();
    frame->DrawMaterialSwatch();
    EXPECT_EQ(frame->Swatch()->pixmap().toImage().pixelColor(8, 12), QColor(192, 192, 192));
    app->ExitInstance();
    delete app;
}

TEST_F(AppFixture, AutosaveDialogRestartsTheTimerAndPrintingRestoresTheScale) {
    auto* app = new CKelWinApp;
    ASSERT_EQ(app->InitInstance(Line()), CKelWinApp::Start::Run);
    CKelViewWnd* view = app->View();
    // the interactive runner is installed by the start-up; script the headless one instead
    SetDialogRunner(nullptr);
    GetHeadlessDialogRunner().Push(IDOK, [](CModelDialog& d) {
        auto& a = dynamic_cast<CDialogAutosave&>(d);
        EXPECT_EQ(a.m_nIntervall, 3000); // preset with the view's interval
        a.m_bAutosave = 1;
        a.m_nIntervall = 1;
    });
    app->Frame()->OnCommand(cmd::Autosave);
    EXPECT_TRUE(app->Document()->GetAutosave());
    EXPECT_EQ(view->m_nAutosaveIntervall, 1);
    EXPECT_EQ(view->Timer().interval(), 1000);

    // a page into a PDF file, at the scale 1:1
    g_Drucken_mass1zu1 = 1;
    g_Drucken_projekt_links = 10;
    g_zoomPercent = 37;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(dir + "page.pdf"));
    view->OnBeginPrinting(2);
    EXPECT_EQ(g_printing, 1);
    EXPECT_EQ(g_printHochformat, 0);
    EXPECT_EQ(g_printOffsetX, 100);
    EXPECT_EQ(g_zoomPercent, 100);
    view->OnPrint(printer, printer.logicalDpiX(), printer.logicalDpiY());
    view->OnEndPrinting();
    EXPECT_EQ(g_printing, 0);
    EXPECT_EQ(g_printOffsetX, 0);
    EXPECT_EQ(g_zoomPercent, 37);
    EXPECT_GT(fs::file_size(dir + "page.pdf"), 0u);
    g_Drucken_mass1zu1 = 0;
    g_Drucken_projekt_links = 0;
    app->ExitInstance();
    delete app;
}

TEST_F(AppFixture, ZkwArt5ShowsTheProjectWithAnEmptyMenuAndOnlyTheInfoBar) {
    fs::copy_file(dir + "Init.f2d", dir + "Detail.f2d");
    auto* app = new CKelWinApp;
    ASSERT_EQ(app->InitInstance(Line({"ZKW", "5", dir + "Detail.f2d"})), CKelWinApp::Start::Run);
    CMainFrameWnd* frame = app->Frame();
    EXPECT_TRUE(frame->menuBar()->actions().isEmpty());
    EXPECT_TRUE(frame->isMaximized() || frame->isVisible());
    EXPECT_TRUE(frame->Infoleiste()->isVisibleTo(frame));
    EXPECT_FALSE(frame->Standardleiste()->isVisibleTo(frame));
    EXPECT_FALSE(frame->Werkzeugleiste()->isVisibleTo(frame));
    EXPECT_FALSE(frame->MaterialCombo()->isVisibleTo(frame));
    EXPECT_EQ(app->Document()->GetPathName(), dir + "Detail.f2d");
    EXPECT_EQ(g_bKeinUndo, 1);
    // no menu: a plain toggle always switches its flag on, the radio pair does nothing
    g_showCadLines = 1;
    frame->OnCommand(cmd::CadLinien);
    EXPECT_EQ(g_showCadLines, 1);
    g_useColours = 1;
    frame->OnCommand(cmd::Schraffur);
    EXPECT_EQ(g_useColours, 1);
    app->ExitInstance();
    delete app;
    g_bKeinUndo = 0;
}

// Counts the paint events a widget gets.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

TEST_F(AppFixture, OptionMenusReachTheirDialogsAndTheDrawing) {
    using namespace modal_script;
    auto* app = new CKelWinApp;
    ASSERT_EQ(app->InitInstance(Line()), CKelWinApp::Start::Run);
    CMainFrameWnd* frame = app->Frame();
    CKelViewWnd* view = app->View();
    CKelDoc* doc = app->Document();
    const struct {
        int command;
        const char* menu; // the popup holding the item
        const char* text;
    } items[] = {
        {cmd::FarbenAendern, "&Optionen", "&Farben aendern..."},
        {cmd::Druckoptionen, "&Optionen", "&Drucken..."},
        {cmd::LinienbreiteIsothermen, "&Optionen", "&Linienbreite Isothermen..."},
        {cmd::LinienbreiteIsobaren, "&Optionen", "L&inienbreite Isobaren..."},
        {cmd::SchriftartAusdruck, "&Optionen", "Schrift&art Ausdruck..."},
        {cmd::WertebereichIsothermen, "&Wertebereich", "&Isothermen..."},
        {cmd::WertebereichDampfstrom, "&Wertebereich", "&Dampfdiffusionsstrom..."},
        {cmd::FarbenSchraffurAusdruck, "Darste&llung", "Farben/Schraffur...   (Ausdruck)"},
        {cmd::SchriftartBeschriftung, "Be&schriftung", "S&chriftart (alle Beschriftungen)..."},
        {cmd::AusschnittAlsBmp, "E&xport", "A&usschnitt als BMP speichern..."},
        {cmd::SkalaAlsBmp, "E&xport", "&Skala als BMP speichern..."},
        {cmd::Materialdatenbank, "&Material", "&Materialdatenbank..."},
    };
    // the start-up's menu translation may move the mnemonics
    const auto plain = [](QString t) { return t.remove('&').toStdString(); };
    for (const auto& item : items) {
        QAction* a = frame->Action(item.command);
        ASSERT_TRUE(a) << item.command;
        EXPECT_EQ(plain(a->text()), plain(item.text));
        ASSERT_FALSE(a->associatedObjects().isEmpty());
        auto* menu = qobject_cast<QMenu*>(a->associatedObjects().front());
        ASSERT_TRUE(menu) << item.command;
        EXPECT_EQ(plain(menu->title()), plain(item.menu));
    }

    // The isotherm range through its window: the start-up installs the option windows' runner.
    PaintCounter counter;
    view->installEventFilter(&counter);
    g_showIsotherms = 1;
    g_isoFlag = 0;
    WhenShown([](QWidget* w) {
        Click(w, 303);
        Type(w, 164, "-5");
        Type(w, 165, "15");
        Type(w, 166, "2,5");
        Click(w, 1);
    });
    frame->Action(cmd::WertebereichIsothermen)->trigger();
    EXPECT_EQ(g_TisoMin, -5.0);
    EXPECT_EQ(g_TisoMax, 15.0);
    EXPECT_EQ(g_TisoSchritt, 2.5);
    EXPECT_EQ(g_isoFlag, 2);
    EXPECT_GT(counter.paints, 0);

    // Colours: "Voreinstellung" and OK bring the false-colour ramps back.
    g_Farbe_temperaturfelder = 1;
    g_TempFehlfarben = 0;
    counter.paints = 0;
    WhenShown([](QWidget* w) {
        Click(w, 312);
        Click(w, 1);
    });
    frame->Action(cmd::FarbenAendern)->trigger();
    EXPECT_EQ(g_Farbe_temperaturfelder, 0);
    EXPECT_EQ(g_TempFehlfarben, 1);
    EXPECT_GT(counter.paints, 0);

    // The surface-temperature marks follow their check mark.
    const bool before = frame->GetMenuCheck(cmd::MinMaxOFT);
    frame->Action(cmd::MinMaxOFT)->trigger();
    EXPECT_NE(frame->GetMenuCheck(cmd::MinMaxOFT), before);
    EXPECT_EQ(doc->GetAnzeigeMinMaxOFT() != 0, !before);
    frame->Action(cmd::MinMaxOFT)->trigger();
    EXPECT_EQ(frame->GetMenuCheck(cmd::MinMaxOFT), before);

    // The inscription font with a chosen font.
    doc->SetModifiedFlag(FALSE);
    view->m_ChooseFont = [](LOGFONT& f) {
        f.lfHeight = -30;
        return true;
    };
    frame->Action(cmd::SchriftartBeschriftung)->trigger();
    EXPECT_EQ(doc->m_pLogFontBeschriftung->lfHeight, -30);
    EXPECT_TRUE(doc->IsModified());

    // The range picture asks for a range first, then for the file.
    SetDialogRunner(nullptr);
    doc->m_MarkierRechteck.Reset();
    host.clear();
    frame->Action(cmd::AusschnittAlsBmp)->trigger();
    ASSERT_EQ(host.callsOf("messageBox").size(), 1u);
    EXPECT_EQ(host.callsOf("messageBox")[0].message.text, "Bereich auswählen.");
    doc->m_MarkierRechteck.SetAnfang(0, 0);
    doc->m_MarkierRechteck.SetEnde(1, 1);
    g_zoomPercent = 10;
    g_viewOriginX = g_viewOriginY = g_firstColumn = g_firstRow = 0;
    const std::string picture = dir + "range.bmp";
    GetHeadlessDialogRunner().Push(IDOK, [picture](CModelDialog& d) { dynamic_cast<CFileChooser&>(d).m_Pfad = picture; });
    frame->Action(cmd::AusschnittAlsBmp)->trigger();
    EXPECT_TRUE(fs::exists(picture));
    EXPECT_EQ(ReadLastPath(2), dir);
    g_zoomPercent = 100;
    g_showIsotherms = 0;
    g_isoFlag = 0;
    g_TisoMin = -20;
    g_TisoMax = 20;
    g_TisoSchritt = 5;
    app->ExitInstance();
    delete app;
}

// The background picture is asked for in the remembered bitmap folder, and its folder is
// remembered in turn; Cancel leaves the background off.
TEST_F(AppFixture, BackgroundPictureStartsInAndRemembersTheBitmapFolder) {
    auto* app = new CKelWinApp;
    ASSERT_EQ(app->InitInstance(Line()), CKelWinApp::Start::Run);
    SetDialogRunner(nullptr);
    fs::create_directories(dir + "alt");
    fs::create_directories(dir + "bilder");
    WriteLastPath(2, dir + "alt/range.bmp");
    g_HintergrundBild.clear();
    g_showBackground = 0;
    const std::string picture = dir + "bilder/hintergrund.bmp";
    CFileChooser asked(false, "", "", "");
    GetHeadlessDialogRunner().Push(IDOK, [&](CModelDialog& d) {
        asked = dynamic_cast<CFileChooser&>(d);
        dynamic_cast<CFileChooser&>(d).m_Pfad = picture;
    });
    app->Frame()->Action(cmd::Hintergrundbild)->trigger();
    EXPECT_EQ(asked.m_InitialOrdner, dir + "alt/");
    EXPECT_TRUE(asked.m_bOeffnen);
    EXPECT_TRUE(asked.m_bMussExistieren);
    EXPECT_EQ(asked.m_Filter, "Bitmap (*.bmp)|*.bmp||");
    EXPECT_EQ(g_showBackground, 1);
    EXPECT_EQ(g_HintergrundBild, picture);
    EXPECT_EQ(ReadLastPath(2), dir + "bilder/");

    // "Bild wechseln" asks again, now in the picture's folder; Cancel leaves the background off
    GetHeadlessDialogRunner().Push(IDCANCEL, [&](CModelDialog& d) { asked = dynamic_cast<CFileChooser&>(d); });
    app->Frame()->Action(cmd::BildWechseln)->trigger();
    EXPECT_EQ(asked.m_InitialOrdner, dir + "bilder/");
    EXPECT_EQ(g_showBackground, 0);
    EXPECT_EQ(ReadLastPath(2), dir + "bilder/");
    g_HintergrundBild.clear();
    app->ExitInstance();
    delete app;
}

TEST(OptionDialogs, RangesAndChecks) {
    CDialogAutosave autosave;
    autosave.m_nIntervall = 0;
    EXPECT_FALSE(autosave.OnOK());
    autosave.m_nIntervall = 10001;
    EXPECT_FALSE(autosave.OnOK());
    autosave.m_nIntervall = 1;
    EXPECT_TRUE(autosave.OnOK());

    CDlgOptRnd rnd;
    rnd.m_nMin = 20;
    rnd.m_nMax = 20;
    EXPECT_FALSE(rnd.OnOK());
    EXPECT_FALSE(rnd.m_Fehler.empty());
    rnd.m_nMin = -20;
    EXPECT_TRUE(rnd.OnOK());
    g_moistureEdition = 0;
    rnd.m_nMaxDruck = -1; // hidden without the moisture functions
    EXPECT_TRUE(rnd.OnOK());
    g_moistureEdition = 1;
    EXPECT_FALSE(rnd.OnOK());

    CDlgKonvertierungW2dF2d conv;
    conv.m_FeuchteInnen = 0;
    conv.m_FeuchteAussen = 100;
    conv.m_Mue = 1;
    std::string error;
    EXPECT_TRUE(CheckFieldRanges(KonvertierungFields(conv), error));
    conv.m_Mue = 0.5;
    EXPECT_FALSE(CheckFieldRanges(KonvertierungFields(conv), error));
}

TEST(PrintInfoLines, Alignment) {
    struct Case {
        const char* text;
        std::string left, center, right;
    } cases[] = {
        {"  abc", "abc", std::string(33, ' ') + "abc", std::string(65, ' ') + "  abc"},
        {"", "", "", ""},
        {"   ", "", "", std::string(67, ' ') + "   "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CINFODRUCKEN::AlignLeft(c.text), c.left) << c.text;
        EXPECT_EQ(CINFODRUCKEN::AlignCenter(c.text), c.center) << c.text;
        EXPECT_EQ(CINFODRUCKEN::AlignRight(c.text), c.right) << c.text;
    }
    const std::string full(70, 'x');
    EXPECT_EQ(CINFODRUCKEN::AlignRight(full), full);
    EXPECT_EQ(CINFODRUCKEN::AlignCenter(full), full);
}

TEST(RecentFiles, NewestFirstEachOnceAtMostNine) {
    const std::string ini = (fs::temp_directory_path() / ("ui_app_mru_" + std::to_string(::getpid()) + ".ini")).string();
    CRecentFileList l;
    for (int i = 0; i < 11; ++i) l.Add("/p/" + std::to_string(i) + ".f2d");
    l.Add("/p/5.f2d");
    ASSERT_EQ(l.Files().size(), 9u);
    EXPECT_EQ(l.Files()[0], "/p/5.f2d");
    EXPECT_EQ(l.Files()[1], "/p/10.f2d");
    EXPECT_EQ(l.Files()[8], "/p/2.f2d");
    l.Write(ini);
    CRecentFileList r;
    r.Read(ini);
    EXPECT_EQ(r.Files(), l.Files());
    EXPECT_EQ(platform::readProfileString("Recent File List", "File1", "", ini), "/p/5.f2d");
    fs::remove(ini);
}

// A file named with backslashes (a program folder joined with a Windows-spelt name) and with
// slashes is one entry, and reads with slashes.
TEST(RecentFiles, OneEntryAndOneFormPerFile) {
    const std::string ini = (fs::temp_directory_path() / ("ui_app_mru1_" + std::to_string(::getpid()) + ".ini")).string();
    std::ofstream(ini) << "[Recent File List]\r\nFile1=/p/Beispiele\\a.f2d\r\nFile2=/p/Beispiele/a.f2d\r\n";
    CRecentFileList l;
    l.Read(ini);
    EXPECT_EQ(l.Files(), (std::vector<std::string>{"/p/Beispiele/a.f2d"}));
    l.Add("/p/b.f2d");
    l.Add("/p\\Beispiele\\a.f2d");
    EXPECT_EQ(l.Files(), (std::vector<std::string>{"/p/Beispiele/a.f2d", "/p/b.f2d"}));
    // the start project of a program started as "./tarnix2", and a path through a folder and back
    l.Add("/p/./b.f2d");
    l.Add("/p/Beispiele/../Beispiele/./a.f2d");
    EXPECT_EQ(l.Files(), (std::vector<std::string>{"/p/Beispiele/a.f2d", "/p/b.f2d"}));
    fs::remove(ini);
}

// The program folder of a program started as "./tarnix2" (or through "..") has no dot parts: the
// start project, mat.ini's database path and the recent files are shown without them.
TEST(ProgramFolder, StartedThroughDotsGivesThePlainFolder) {
    const std::string cwd = fs::current_path().string();
    const std::string plain = cwd + "/";
    EXPECT_EQ(ProgramFolderOf("./tarnix2"), plain);
    EXPECT_EQ(ProgramFolderOf(cwd + "/./tarnix2"), plain);
    EXPECT_EQ(ProgramFolderOf(cwd + "/sub/../tarnix2"), plain);
}

TEST(PrintMapping, ScreenTables) {
    EXPECT_EQ(PrintPixelsPerInch(1024, 768, false), 134);
    EXPECT_DOUBLE_EQ(PrintMarginFactor(1024, 768, false), 4.9);
    EXPECT_EQ(PrintPixelsPerInch(1920, 1080, false), 164);
    EXPECT_DOUBLE_EQ(PrintMarginFactor(1920, 1080, true), 10.0);
}

TEST(AutoStart, BackupReplacesTheDatabaseOnlyWhenItExists) {
    const std::string d = (fs::temp_directory_path() / ("ui_app_db_" + std::to_string(::getpid()))).string() + "/";
    fs::create_directories(d);
    std::ofstream(d + "MATERIAL.DAT") << "current";
    EXPECT_TRUE(RestoreMaterialDatabaseFromBackup(d));
    std::ifstream in1(d + "MATERIAL.DAT");
    std::string s1((std::istreambuf_iterator<char>(in1)), {});
    EXPECT_EQ(s1, "current");
    std::ofstream(d + "MATERIAL.DAT.bak") << "backup";
    EXPECT_TRUE(RestoreMaterialDatabaseFromBackup(d));
    std::ifstream in2(d + "MATERIAL.DAT");
    std::string s2((std::istreambuf_iterator<char>(in2)), {});
    EXPECT_EQ(s2, "backup");
    EXPECT_TRUE(fs::exists(d + "MATERIAL.DAT.bak"));
    fs::remove_all(d);
}

TEST(CommandLineWords, FlagsAndFiles) {
    CommandLine l;
    l.words = {"tarnix2", "-bitmap", "/tmp/a b.f2d", "out.bmp"};
    EXPECT_EQ(l.FileName(), "/tmp/a b.f2d"); // an absolute path is a file
    EXPECT_TRUE(l.IsBitmap());
    l.words = {"tarnix2", "/auto"};
    EXPECT_TRUE(l.IsAuto());
    EXPECT_EQ(l.FileName(), "");
    l.words = {"tarnix2", "-BITMAP", "x"};
    EXPECT_FALSE(l.IsBitmap()); // only "/AUTO" ignores the letter case
    EXPECT_FALSE(l.IsUnattended());
    l.words = {"tarnix2", "ZKW", "5", "p.f2d"};
    EXPECT_EQ(l.FileName(), "ZKW");
    EXPECT_TRUE(l.IsZkw());
}

// What a new user meets first: the title names the file and marks a change, notes and info lines
// are changes, a save writes the picture beside the file, and the read-outs follow the selection.
TEST_F(AppFixture, TitleChangesNotesPictureAndReadOuts) {
    fs::copy_file(fs::path(INIT_F2D_PATH), dir + "Haus.f2d");
    auto* app = new CKelWinApp;
    ASSERT_EQ(app->InitInstance(Line({dir + "Haus.f2d"})), CKelWinApp::Start::Run);
    CMainFrameWnd* frame = app->Frame();
    CKelDoc* doc = app->Document();
    EXPECT_EQ(frame->windowTitle(), QString::fromUtf8("Haus.f2d[*] – Tarnix"));
    EXPECT_FALSE(frame->isWindowModified());

    // the note pad: OK with the same text is no change, a new text is one
    const auto notes = [&](const char* text) {
        modal_script::WhenShown([text](QWidget* w) {
            w->findChild<QPlainTextEdit*>("337")->setPlainText(QString::fromUtf8(text));
            static_cast<QDialog*>(w)->accept();
        });
        frame->OnCommand(cmd::Notizblock);
    };
    g_ProjektInfo = "alt";
    notes("alt");
    EXPECT_FALSE(doc->IsModified());
    notes("neue Notiz");
    EXPECT_EQ(g_ProjektInfo, "neue Notiz");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(frame->isWindowModified());

    // saving clears the mark and writes the picture beside the file
    fs::remove(dir + "Haus.bmp");
    doc->SetSaveBMP(true);
    frame->OnCommand(cmd::FileSave);
    EXPECT_FALSE(frame->isWindowModified());
    EXPECT_TRUE(fs::exists(dir + "Haus.bmp"));
    // a save under a new name names the picture after the new file
    ASSERT_TRUE(doc->OnSaveDocument(dir + "Neu.f2d"));
    EXPECT_TRUE(fs::exists(dir + "Neu.bmp"));
    doc->SetSaveBMP(false);
    ASSERT_TRUE(doc->OnSaveDocument(dir + "Ohne.f2d"));
    EXPECT_FALSE(fs::exists(dir + "Ohne.bmp"));

    // the three info lines
    modal_script::WhenShown([](QWidget* w) {
        modal_script::Type(w, 493, "Zeile eins");
        static_cast<QDialog*>(w)->accept();
    });
    frame->OnCommand(cmd::Informationen);
    EXPECT_EQ(g_InfoZeilen[0], "Zeile eins");
    EXPECT_TRUE(doc->IsModified());

    // read-outs: Home selects the first cell of the column; Esc clears both
    EXPECT_FALSE(frame->AlgorithmText().empty());
    app->View()->OnCommand(cmd::ZeileOben);
    EXPECT_EQ(frame->InfoPairText().rfind("b:", 0), 0u) << frame->InfoPairText();
    EXPECT_NE(frame->InfoValueText().find("°C"), std::string::npos) << frame->InfoValueText();
    app->View()->OnCommand(cmd::SelektionAufheben);
    EXPECT_EQ(frame->InfoPairText(), "");
    EXPECT_EQ(frame->InfoValueText(), "");

    doc->SetModifiedFlag(FALSE);
    app->ExitInstance();
    delete app;
}

} // namespace

namespace {

// The validation examples open from the menu in place of the current project.
TEST_F(AppFixture, ExamplesOpenFromTheMenu) {
    fs::copy(fs::path(SHIPPED_DIR) / "Beispiele", fs::path(dir) / "Beispiele", fs::copy_options::recursive);
    auto* app = new CKelWinApp;
    ASSERT_EQ(app->InitInstance(Line()), CKelWinApp::Start::Run);
    CMainFrameWnd* frame = app->Frame();
    for (int c = cmd::Beispiel1; c <= cmd::Beispiel7; ++c)
        EXPECT_EQ(frame->Action(c) != nullptr, c != cmd::Beispiel1 + 2) << c; // D2 has no item

    frame->OnCommand(cmd::Beispiel1 + 5);
    EXPECT_EQ(app->Document()->GetPathName(), platform::toNativeSeparators(dir + g_strBeispielD4Holz));
    EXPECT_GT(app->Document()->m_SpaltenKoord.GetZellenAnzahl(), 100);
    EXPECT_TRUE(host.callsOf("messageBox").empty());
    frame->OnCommand(cmd::Beispiel1 + 2); // routed without a menu item
    EXPECT_EQ(app->Document()->GetPathName(), platform::toNativeSeparators(dir + g_strBeispielD2HolzAlu));

    fs::remove(platform::resolvePath(dir + g_strBeispielD3PVC));
    frame->OnCommand(cmd::Beispiel1 + 3);
    ASSERT_EQ(host.callsOf("messageBox").size(), 1u);
    EXPECT_EQ(host.callsOf("messageBox")[0].message.text, "File " + platform::toNativeSeparators(dir + g_strBeispielD3PVC) + " not found.");
    EXPECT_EQ(app->Document()->GetPathName(), platform::toNativeSeparators(dir + g_strBeispielD2HolzAlu));
    app->Document()->SetModifiedFlag(FALSE);
    app->ExitInstance();
    delete app;
}

} // namespace

namespace {

// A batch over two examples and one project whose calculation is refused: both examples are
// calculated and saved with their result pictures and heat-flow lines in gesamt.txt; the refused
// one is skipped (answer No) and stays as it was.
TEST_F(AppFixture, BatchCalculatesAndSavesEveryProject) {
    const fs::path ex = fs::path(SHIPPED_DIR) / "Beispiele" / "1_Beispiele_Tarnix" / "10077_2_Validierung";
    fs::copy_file(ex / "10077_D4_Holz.f2d", dir + "holz.f2d");
    fs::copy_file(ex / "10077_D2_Holz_Alu.f2d", dir + "alu.f2d");
    auto* app = new CKelWinApp;
    ASSERT_EQ(app->InitInstance(Line()), CKelWinApp::Start::Run);
    // a project with a material without conductivity: its start is refused
    ASSERT_TRUE(tarnix::files::OpenProjectFile(*app->Document(), dir + "holz.f2d"));
    for (int i = 0; i < g_ProjectMaterials.GetSize(); ++i)
        if (g_ProjectMaterials.GetMaterialName(i) == "EPDM") g_ProjectMaterials.GetAt(i)->m_Waermetransport.m_Wert = 0;
    ASSERT_TRUE(app->Document()->OnSaveDocument(dir + "kaputt.f2d"));
    const std::string kaputt = platform::readFileBytes(dir + "kaputt.f2d");
    const std::string before = platform::readFileBytes(dir + "holz.f2d");

    CHeadlessDialogRunner runner;
    runner.Push(IDOK, [&](CModelDialog& d) {
        auto& files = dynamic_cast<CStapelFileDialog&>(d);
        files.m_Ordner = dir;
        files.m_Gewaehlt = {dir + "holz.f2d", dir + "kaputt.f2d", dir + "alu.f2d"};
    });
    runner.Push(IDOK, [](CModelDialog& d) { dynamic_cast<CDlgStapelAuswahl&>(d).m_bMitDxf = 1; });
    SetDialogRunner(&runner);
    // the start's own message, then No: go on after the refused start
    host.answers.push_back(platform::MessageAnswer::Ok);
    host.answers.push_back(platform::MessageAnswer::No);
    const fs::path cwd = fs::current_path();
    fs::current_path(dir);
    app->Frame()->OnCommand(cmd::StapelRechnung);
    fs::current_path(cwd);
    SetDialogRunner(nullptr);

    EXPECT_TRUE(app->Frame()->isEnabled());
    EXPECT_EQ(g_pKontrolle, nullptr);
    EXPECT_NE(platform::readFileBytes(dir + "holz.f2d"), before); // saved with its results
    EXPECT_EQ(platform::readFileBytes(dir + "kaputt.f2d"), kaputt);
    for (const char* f : {"M_holz.bmp", "T_holz.bmp", "W_holz.bmp", "I_holz.bmp", "M_alu.bmp", "holz.dxf", "alu.dxf"})
        EXPECT_TRUE(fs::exists(dir + f)) << f;
    EXPECT_FALSE(fs::exists(dir + "M_kaputt.bmp"));
    const std::string gesamt = platform::readFileBytes(dir + "gesamt.txt");
    EXPECT_NE(gesamt.find("holz"), std::string::npos) << gesamt;
    EXPECT_NE(gesamt.find("alu"), std::string::npos) << gesamt;
    EXPECT_EQ(gesamt.find("kaputt"), std::string::npos) << gesamt;
    app->Document()->SetModifiedFlag(FALSE);
    app->ExitInstance();
    delete app;
}

// The batch sends the label command for every project, pauses the monitor while it asks whether
// to cancel and resumes it on No (without starting the interactive run); the pictures are reduced
// by the document's picture divisor.
TEST_F(AppFixture, BatchPausesTheMonitorAroundItsQuestionAndReducesThePictures) {
    const fs::path ex = fs::path(SHIPPED_DIR) / "Beispiele" / "1_Beispiele_Tarnix" / "10077_2_Validierung";
    fs::copy_file(ex / "10077_D4_Holz.f2d", dir + "holz.f2d");
    auto* app = new CKelWinApp;
    ASSERT_EQ(app->InitInstance(Line()), CKelWinApp::Start::Run);
    int labelCommands = 0;
    app->View()->RegisterCommand(cmd::Beschriftung, [&] { ++labelCommands; });
    app->Document()->m_DivBMP = 2;

    // Records, at each question, whether the monitor is paused and the interactive run is off.
    struct Questions : platform::RecordingHostServices {
        using platform::RecordingHostServices::messageBox;
        platform::MessageAnswer messageBox(const platform::MessageRequest& r) override {
            if (r.text == "Wollen sie wirklich abbrechen?") {
                const auto* k = dynamic_cast<CKONTROLLE*>(g_pKontrolle);
                paused.push_back(k && !k->State().running && k->State().interrupted && k->m_pFortsetzen->isEnabled());
                heatFlag.push_back(g_heatRunFlag);
                const auto shows = callsOf("progressShow");
                progressShown.push_back(shows.empty() || shows.back().value == 1);
            }
            return platform::RecordingHostServices::messageBox(r);
        }
        std::vector<bool> paused;
        std::vector<int> heatFlag;
        std::vector<bool> progressShown;
    } questions;
    questions.cancelAtStep = 0; // the progress dialog's cancel button, pressed at once
    questions.answers = {platform::MessageAnswer::No, platform::MessageAnswer::Yes};

    // the batch's two dialogs: holz.f2d, the default options
    CHeadlessDialogRunner runner;
    const auto chooseHolz = [&] {
        runner.Push(IDOK, [&](CModelDialog& d) {
            auto& files = dynamic_cast<CStapelFileDialog&>(d);
            files.m_Ordner = dir;
            files.m_Gewaehlt = {dir + "holz.f2d"};
        });
        runner.Push(IDOK, [](CModelDialog&) {});
        SetDialogRunner(&runner);
    };
    chooseHolz();
    platform::setHostServices(&questions);
    const fs::path cwd = fs::current_path();
    fs::current_path(dir);
    app->Frame()->OnCommand(cmd::StapelRechnung);
    fs::current_path(cwd);
    platform::setHostServices(&host);
    SetDialogRunner(nullptr);

    EXPECT_EQ(labelCommands, 1);
    EXPECT_EQ(questions.paused, (std::vector<bool>{true, true}));
    EXPECT_EQ(questions.heatFlag, (std::vector<int>{0, 0}));
    EXPECT_EQ(questions.progressShown, (std::vector<bool>{false, false})) << "the progress is hidden while it asks";
    std::vector<int> shows; // hidden for the first question, shown again after its No, hidden again
    for (const auto& c : questions.callsOf("progressShow")) shows.push_back(c.value);
    EXPECT_EQ(shows, (std::vector<int>{0, 1, 0}));
    EXPECT_FALSE(fs::exists(dir + "M_holz.bmp")); // cancelled: nothing saved
    EXPECT_EQ(g_heatRunFlag, 0);

    // batches that run through: the pictures with the divisor 2 are half those with 1
    const auto pictureWidth = [&](int divisor) {
        app->Document()->m_DivBMP = divisor;
        chooseHolz();
        fs::current_path(dir);
        app->Frame()->OnCommand(cmd::StapelRechnung);
        fs::current_path(cwd);
        SetDialogRunner(nullptr);
        const std::string bmp = platform::readFileBytes(dir + "T_holz.bmp");
        if (bmp.size() < 26) return -1;
        return static_cast<int>(static_cast<unsigned char>(bmp[18]) | static_cast<unsigned char>(bmp[19]) << 8);
    };
    const int half = pictureWidth(2), whole = pictureWidth(1);
    EXPECT_EQ(labelCommands, 3);
    EXPECT_GT(whole, 100);
    EXPECT_NEAR(half, whole / 2, 1);
    app->Document()->SetModifiedFlag(FALSE);
    app->ExitInstance();
    delete app;
}

// "Seriendruck": every calculated project of the batch is printed on the program's printer (here
// a PDF file) without a dialog; without the option nothing is printed.
TEST_F(AppFixture, BatchPrintsEveryCalculatedProjectWithoutADialog) {
    const fs::path ex = fs::path(SHIPPED_DIR) / "Beispiele" / "1_Beispiele_Tarnix" / "10077_2_Validierung";
    fs::copy_file(ex / "10077_D4_Holz.f2d", dir + "holz.f2d");
    auto* app = new CKelWinApp;
    ASSERT_EQ(app->InitInstance(Line()), CKelWinApp::Start::Run);
    QPrinter& printer = ProgramPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    const std::string pdf = dir + "serie.pdf";
    printer.setOutputFileName(QString::fromStdString(pdf));
    // a dialog that opened would be closed at once, and counted
    int dialogs = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            ++dialogs;
            m->close();
        }
    });
    closer.start(5);
    for (const int seriendruck : {0, 1}) {
        SCOPED_TRACE(seriendruck);
        fs::remove(pdf);
        CHeadlessDialogRunner runner;
        runner.Push(IDOK, [&](CModelDialog& d) {
            auto& files = dynamic_cast<CStapelFileDialog&>(d);
            files.m_Ordner = dir;
            files.m_Gewaehlt = {dir + "holz.f2d"};
        });
        runner.Push(IDOK, [&](CModelDialog& d) { dynamic_cast<CDlgStapelAuswahl&>(d).m_bSeriendruck = seriendruck; });
        SetDialogRunner(&runner);
        const fs::path cwd = fs::current_path();
        fs::current_path(dir);
        app->Frame()->OnCommand(cmd::StapelRechnung);
        fs::current_path(cwd);
        SetDialogRunner(nullptr);
        EXPECT_EQ(fs::exists(pdf), seriendruck == 1);
        if (seriendruck) {
            EXPECT_GT(fs::file_size(pdf), 1000u);
            EXPECT_EQ(platform::readFileBytes(pdf).rfind("%PDF", 0), 0u);
        }
    }
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(g_printing, 0);
    printer.setOutputFileName(QString());
    app->Document()->SetModifiedFlag(FALSE);
    app->ExitInstance();
    delete app;
}

// The refresh from the database replaces only what the database holds.
TEST(BatchMaterials, RefreshTakesDatabaseMaterialsAndKeepsTheOthers) {
    g_ProjectMaterials.RemoveAll();
    g_DatabaseMaterials.RemoveAll();
    const MATWERT solid{0.5, 1}, var{0, 2}, none{0, 1};
    g_ProjectMaterials.AddMaterial("Holz", "", "alt", &solid, &var, &none, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0);
    g_ProjectMaterials.AddMaterial("Eigen", "", "", &solid, &var, &none, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0);
    const MATWERT db{0.13, 1};
    g_DatabaseMaterials.AddMaterial("Holz", "DB", "neu", &db, &var, &none, 5, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.9, 0, 0, 1, 0);
    UpdateMaterialsFromDatabase(0);
    EXPECT_EQ(g_ProjectMaterials.GetMaterialBemerkung(0), "alt");
    UpdateMaterialsFromDatabase(1);
    ASSERT_EQ(g_ProjectMaterials.GetSize(), 2);
    EXPECT_EQ(g_ProjectMaterials.GetMaterialName(0), "Eigen");
    EXPECT_EQ(g_ProjectMaterials.GetMaterialWaermetransport(0)->m_Wert, 0.5);
    EXPECT_EQ(g_ProjectMaterials.GetMaterialName(1), "Holz");
    EXPECT_EQ(g_ProjectMaterials.GetMaterialBemerkung(1), "neu");
    EXPECT_EQ(g_ProjectMaterials.GetMaterialWaermetransport(1)->m_Wert, 0.13);
    EXPECT_EQ(g_ProjectMaterials.GetMaterialNummer(1), 3); // the project's number stays
    g_ProjectMaterials.RemoveAll();
    g_DatabaseMaterials.RemoveAll();
}

} // namespace

namespace {

// Runs of undefined cells at most 0.5 mm wide (by the widths of the cells before them) close with
// the material before the run; wider runs stay open.
TEST(DxfRun, NarrowGapsCloseWithTheMaterialBeforeThem) {
    AllocateCellMatrices();
    CKelDoc doc;
    doc.OnNewDocument();
    int x = 0;
    for (int w : {1000, 20, 20, 20, 1000, 1000, 1000}) doc.m_SpaltenKoord.AddSortiert(x += w);
    doc.m_ZeilenKoord.AddSortiert(1000);
    doc.m_ZeilenKoord.AddSortiert(2000);
    CKelDoc* before = g_pDoc;
    g_pDoc = &doc;
    const int row0[7] = {1, 5, 0, 0, 2, 0, 3}; // 0.4 mm gap after 5; the gap after 2 is 10 mm
    const int row1[7] = {1, 1, 1, 1, 1, 1, 1};
    for (int c = 0; c < 7; ++c) {
        g_CellMaterial[0][c] = row0[c];
        g_CellMaterial[1][c] = row1[c];
    }
    FillNarrowGaps(0.5f);
    const int expected[7] = {1, 5, 5, 5, 2, 0, 3};
    for (int c = 0; c < 7; ++c) EXPECT_EQ(g_CellMaterial[0][c], expected[c]) << c;
    g_pDoc = before;
}

} // namespace
