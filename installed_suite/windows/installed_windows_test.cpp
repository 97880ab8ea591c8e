// The thermal program's windows on a real X display (Xvfb), on a private copy of the installed
// suite as its program folder and a private home: the program's own application object, dialog
// chain and message boxes, driven by their controls as a user drives them. Every wait for a window
// has a deadline of its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

#include "installed_suite/private_home.h"
#include "platform/host_services.h"
#include "platform/qt/qt_host_services.h"
#include "platform/testing/qt/dialog_script.h"
#include "platform/winpath.h"
#include "thermal/evaluation/qt/evaluation_windows.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Options.h"
#include "thermal/model/solver/idle_driver.h"
#include "thermal/model/solver/solver.h"
#include "thermal/ui/app/command_ids.h"
#include "thermal/ui/app/edit_command_ids.h"
#include "thermal/ui/app/evaluation_commands.h"
#include "thermal/ui/app/kel_view.h"
#include "thermal/ui/app/kel_win_app.h"
#include "thermal/ui/app/main_frame.h"
#include "thermal/ui/render/view_renderer.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSuite = INSTALLED_SUITE;

// A private home (HOME and the XDG folders) with a copy of the installed suite in it, taken by
// this process before the application object exists; removed at the end of the test program.
struct SuiteHome : installed_suite::PrivateHome {
    SuiteHome() : PrivateHome("installed_windows_" + std::to_string(::getpid())) {
        Enter();
        installed_suite::CopyOfInstalledSuite(kSuite, dir / "suite");
    }
};

SuiteHome& Home() {
    static SuiteHome home;
    return home;
}

QApplication& Application() {
    Home();
    static int argc = 1;
    static std::string program = (Home().dir / "suite" / "tarnix2").string();
    static char* argv[] = {program.data(), nullptr};
    static QApplication* app = [] {
        auto* a = new QApplication(argc, argv);
        std::setlocale(LC_NUMERIC, "C");
        return a;
    }();
    return *app;
}

struct InstalledWindows : ::testing::Test {
    void SetUp() override {
        Application();
        ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "a real display";
        program = (Home().dir / "suite").string() + "/";
        // the program's profile folder, made at start as the program's main makes it
        fs::create_directories(Home().dir / "config" / "tarnix");
        SetProfilePath(ProfilePathIn((Home().dir / "config" / "tarnix").string()));
        SetProgrammPfad(program);
        platform::setHostServices(&messages);
        app = new CKelWinApp;
        ASSERT_EQ(app->InitInstance(CommandLine{{program + "tarnix2"}}), CKelWinApp::Start::Run);
        frame = app->Frame();
        frame->showMaximized();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    }
    void TearDown() override {
        if (!app) return;
        app->Document()->SetModifiedFlag(FALSE);
        app->ExitInstance();
        delete app;
        platform::setHostServices(nullptr);
    }
    // A command as the menu item triggers it.
    void Menu(int command) {
        QAction* a = frame->Action(command);
        ASSERT_NE(a, nullptr) << command;
        a->trigger();
    }

    // The batch from its menu item in `work` as the current folder, its own two dialogs answered
    // as a user answers them: `choose` in the file dialog, then "Seriendruck" set as asked and OK.
    // Message boxes are taken with OK and kept; any other window is closed and named.
    struct BatchRun {
        int step = 0; // 1: files chosen, 2: options given
        std::vector<std::string> shown, others;
    };
    BatchRun RunBatch(const fs::path& work, const std::function<void(QFileDialog*)>& choose, bool seriendruck) {
        BatchRun run;
        dialog_script::EveryModalWindow answers([&](QWidget* w) {
            if (auto* files = qobject_cast<QFileDialog*>(w); files && run.step == 0) {
                choose(files);
                run.step = 1;
            } else if (auto* serie = w->findChild<QCheckBox*>("589"); serie && run.step == 1) {
                EXPECT_EQ(serie->text(), "Seriendruck");
                EXPECT_FALSE(serie->isChecked()); // off by default
                if (seriendruck) QTest::mouseClick(serie, Qt::LeftButton, {}, QPoint(6, serie->height() / 2));
                EXPECT_EQ(serie->isChecked(), seriendruck);
                QTest::mouseClick(w->findChild<QPushButton*>("1"), Qt::LeftButton);
                run.step = 2;
            } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
                run.shown.push_back(box->text().toStdString());
                box->accept();
            } else {
                run.others.push_back(w->windowTitle().toStdString() + " (" + w->metaObject()->className() + ")");
                w->close();
            }
            return false;
        });
        const fs::path cwd = fs::current_path();
        fs::current_path(work);
        Menu(cmd::StapelRechnung);
        fs::current_path(cwd);
        EXPECT_FALSE(answers.Late());
        EXPECT_TRUE(run.others.empty()) << run.others.front();
        EXPECT_TRUE(frame->isEnabled());
        return run;
    }

    std::string program;
    platform::QtHostServices messages;
    CKelWinApp* app = nullptr;
    CMainFrameWnd* frame = nullptr;
};

// The examples D.4 and D.2 as two projects of a fresh folder.
void TwoProjectsIn(const fs::path& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path ex = Home().dir / "suite/Beispiele/1_Beispiele_Tarnix/10077_2_Validierung";
    fs::copy_file(ex / "10077_D4_Holz.f2d", folder / "holz.f2d");
    fs::copy_file(ex / "10077_D2_Holz_Alu.f2d", folder / "alu.f2d");
}

// Counts the painter warnings Qt writes while it lives (a page drawn on a printer that never
// started).
struct PainterWarnings {
    PainterWarnings() {
        count = 0;
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& c, const QString& text) {
            if (text.contains("Painter not active") || text.contains("printer is active")) ++count;
            if (previous) previous(type, c, text);
        });
    }
    ~PainterWarnings() { qInstallMessageHandler(previous); }
    static inline int count = 0;
    static inline QtMessageHandler previous = nullptr;
};

// "Seriendruck" of the batch: the calculated project goes to the program's printer (a PDF printer
// here) without a print dialog; the batch's own two dialogs are answered as a user answers them.
TEST_F(InstalledWindows, BatchPrintingWritesAPdfWithoutADialog) {
    const fs::path work = Home().dir / "work";
    const fs::path project = work / "holz.f2d";
    fs::copy_file(Home().dir / "suite/Beispiele/1_Beispiele_Tarnix/10077_2_Validierung/10077_D4_Holz.f2d", project,
                  fs::copy_options::overwrite_existing);
    const fs::path pdf = work / "seriendruck.pdf";
    fs::remove(pdf);
    QPrinter& printer = ProgramPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));

    const BatchRun run = RunBatch(
        work,
        [&](QFileDialog* files) {
            // the file's path typed into the name field, then Enter
            auto* name = files->findChild<QLineEdit*>("fileNameEdit");
            name->setText(QString::fromStdString(project.string()));
            QTest::keyClick(name, Qt::Key_Return);
        },
        true);
    EXPECT_EQ(run.step, 2);
    // no other window may ask anything: a print dialog here is the fault
    EXPECT_TRUE(run.shown.empty()) << run.shown.front();
    ASSERT_TRUE(fs::exists(pdf));
    std::ifstream in(pdf, std::ios::binary);
    std::string head(4, '\0');
    in.read(head.data(), 4);
    EXPECT_EQ(head, "%PDF");
    EXPECT_GT(fs::file_size(pdf), 1000u);
    EXPECT_TRUE(fs::exists(work / "T_holz.bmp")); // and saved as the batch saves
    printer.setOutputFileName(QString());
}

// "Seriendruck" before any printer was chosen (the program's printer a PDF printer without a
// file): both projects are calculated and saved, one message says that nothing is printed, and
// no page is drawn into nothing. The printer stays usable: Datei -> Drucken with the PDF printer
// chosen in the print dialog writes the file.
TEST_F(InstalledWindows, BatchPrintingWithoutAPrinterSaysSoOnceAndPrintingWorksAfterwards) {
    const fs::path work = Home().dir / "ohne_drucker";
    TwoProjectsIn(work);
    QPrinter& printer = ProgramPrinter();
    printer.setOutputFileName(QString());
    printer.setOutputFormat(QPrinter::PdfFormat);
    ASSERT_TRUE(printer.outputFileName().isEmpty());
    PainterWarnings warnings;

    const BatchRun run = RunBatch(
        work,
        [&](QFileDialog* files) {
            files->setDirectory(QString::fromStdString(work.string()));
            auto* name = files->findChild<QLineEdit*>("fileNameEdit");
            name->setText("\"holz.f2d\" \"alu.f2d\"");
            QTest::keyClick(name, Qt::Key_Return);
        },
        true);
    EXPECT_EQ(run.step, 2);
    EXPECT_EQ(run.shown.size(), 1u) << "one message for the whole batch";
    EXPECT_TRUE(!run.shown.empty() && run.shown[0].find("Kein Drucker") != std::string::npos);
    for (const char* f : {"T_holz.bmp", "T_alu.bmp"}) EXPECT_TRUE(fs::exists(work / f)) << f;
    EXPECT_EQ(PainterWarnings::count, 0);
    EXPECT_EQ(g_printing, 0);

    // Datei -> Drucken, the PDF printer and a file chosen in the dialog, "Drucken"
    const fs::path pdf = work / "danach.pdf";
    bool printed = false;
    dialog_script::WhenShown<QPrintDialog>([&](QPrintDialog* d) {
        auto* printers = d->findChild<QComboBox*>("printers");
        auto* file = d->findChild<QLineEdit*>("filename");
        ASSERT_TRUE(printers && file);
        const int toPdf = printers->count() - 1; // the file printer comes last
        printers->setCurrentIndex(toPdf);
        file->setText(QString::fromStdString(pdf.string()));
        d->accept();
        printed = true;
    });
    PainterWarnings::count = 0;
    Menu(cmd::Print);
    ASSERT_TRUE(printed);
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_GT(fs::file_size(pdf), 1000u);
    EXPECT_EQ(PainterWarnings::count, 0);
    printer.setOutputFileName(QString());
}

// "oeffne alle" with no file selected takes every project (.f2d and .w2d) of the folder shown; in a folder
// without projects it says so, and the batch ends before gesamt.txt is touched.
TEST_F(InstalledWindows, OpenAllWithoutASelectionTakesTheFolderOrSaysItHasNone) {
    struct Case {
        const char* folder;
        bool projects;
    };
    for (const Case c : {Case{"alle_mit", true}, Case{"alle_ohne", false}}) {
        SCOPED_TRACE(c.folder);
        const fs::path work = Home().dir / c.folder;
        fs::remove_all(work);
        fs::create_directories(work);
        if (c.projects) {
            TwoProjectsIn(work);
            fs::rename(work / "alu.f2d", work / "alu.w2d"); // both project extensions
        }
        std::ofstream(work / "gesamt.txt", std::ios::binary) << "vorige Stapelrechnung\r\n";
        std::ofstream(work / "notiz.txt", std::ios::binary) << "kein Projekt\r\n";

        const BatchRun run = RunBatch(
            work,
            [&](QFileDialog* files) {
                files->setDirectory(QString::fromStdString(work.string()));
                for (QPushButton* b : files->findChildren<QPushButton*>())
                    if (b->text() == "oeffne alle") QTest::mouseClick(b, Qt::LeftButton);
            },
            false);
        const std::string gesamt = platform::readFileBytes(work / "gesamt.txt");
        if (c.projects) {
            EXPECT_EQ(run.step, 2);
            EXPECT_TRUE(run.shown.empty()) << run.shown.front();
            for (const char* f : {"T_holz.bmp", "T_alu.bmp"}) EXPECT_TRUE(fs::exists(work / f)) << f;
            EXPECT_NE(gesamt.find("holz"), std::string::npos) << gesamt;
            EXPECT_NE(gesamt.find("alu"), std::string::npos) << gesamt;
        } else {
            EXPECT_EQ(run.step, 1) << "no options asked for";
            ASSERT_EQ(run.shown.size(), 1u);
            EXPECT_NE(run.shown[0].find("Keine Tarnix-Dateien"), std::string::npos) << run.shown[0];
            EXPECT_NE(run.shown[0].find(work.string()), std::string::npos) << run.shown[0];
            EXPECT_EQ(gesamt, "vorige Stapelrechnung\r\n");
        }
    }
}

// The result check on the installed D.4: its window on screen shows the two groups, the column
// heads above their values and the note under the check column; each text drawn.
TEST_F(InstalledWindows, ResultCheckWindowShowsItsGroupsAndColumns) {
    Menu(cmd::Beispiel1 + 5);
    ASSERT_EQ(GetDateiname(app->Document()->GetPathName()), "10077_D4_Holz.f2d");
    bool seen = false;
    QImage shot;
    std::map<std::string, QRect> where; // text -> its place in the window
    std::vector<std::string> others;
    dialog_script::EveryModalWindow answers([&](QWidget* w) {
        if (w->windowTitle() != "Rechnen mit Ergebnis-Check") {
            others.push_back(w->windowTitle().toStdString());
            w->close();
            return false;
        }
        if (!QTest::qWaitForWindowExposed(w)) return false;
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->isVisible()) where[l->text().trimmed().toStdString()] = QRect(l->mapTo(w, QPoint(0, 0)), l->size());
        for (QGroupBox* g : w->findChildren<QGroupBox*>())
            if (g->isVisible()) where["group:" + g->title().toStdString()] = QRect(g->mapTo(w, QPoint(0, 0)), g->size());
        // exposed is not yet painted on a busy machine: taken again until the texts are drawn
        for (int attempt = 0; attempt < 50; ++attempt) {
            shot = w->screen()->grabWindow(w->winId()).toImage();
            bool drawn = !shot.isNull();
            if (drawn && where.count("Originalprojekt")) {
                const QRect r = where["Originalprojekt"];
                int dark = 0;
                for (int y = r.top(); y <= r.bottom(); ++y)
                    for (int x = r.left(); x <= r.right(); ++x)
                        if (QColor(shot.pixel(x, y)).lightness() < 100) ++dark;
                drawn = dark > 10;
            }
            if (drawn) break;
            QTest::qWait(50);
        }
        seen = true;
        shot.save(QString::fromStdString((fs::path(INSTALLED_SUITE).parent_path() / "result_check.png").string()));
        QTest::mouseClick(w->findChild<QPushButton*>("1"), Qt::LeftButton);
        return true;
    });
    Menu(cmd::StartCheck);
    EXPECT_FALSE(answers.Late());
    ASSERT_TRUE(seen);
    EXPECT_TRUE(others.empty()) << others.front();
    for (const char* text : {"group:Ergebnis der Vergleichsrechnung", "group:Details", "Abweichung Wärmestrom", "%",
                             "Originalprojekt", "Ergebnis-Check", "Waermestrom (W/m)", "Autorelax",
                             "Konvergenzanforderung dT (1/10 ³  °C)", "Konvergenzanforderung dQ (%)",
                             "Minimalgitter + smart splitten (n=50)", "X"})
        EXPECT_TRUE(where.count(text)) << text;
    ASSERT_TRUE(where.count("Originalprojekt") && where.count("Ergebnis-Check") && where.count("Waermestrom (W/m)"));
    // the heads stand side by side above the rows, the check run's column right of the original's
    const QRect original = where["Originalprojekt"], check = where["Ergebnis-Check"];
    EXPECT_EQ(original.top(), check.top());
    EXPECT_LT(original.right(), check.left());
    EXPECT_GT(where["Waermestrom (W/m)"].top(), original.bottom());
    EXPECT_GT(where["Minimalgitter + smart splitten (n=50)"].top(), where["Konvergenzanforderung dQ (%)"].bottom());
    EXPECT_GE(where["Minimalgitter + smart splitten (n=50)"].right(), check.left());
    // each text is drawn in the screenshot: dark pixels inside its place
    ASSERT_FALSE(shot.isNull());
    for (const char* text : {"Originalprojekt", "Ergebnis-Check", "Waermestrom (W/m)", "Minimalgitter + smart splitten (n=50)",
                             "Abweichung Wärmestrom"}) {
        const QRect r = where[text];
        int dark = 0;
        for (int y = r.top(); y <= r.bottom() && y < shot.height(); ++y)
            for (int x = r.left(); x <= r.right() && x < shot.width(); ++x)
                if (QColor(shot.pixel(x, y)).lightness() < 100) ++dark;
        EXPECT_GT(dark, 10) << text;
    }
    // the comparison's values: the original project's and the check run's heat flow
    EXPECT_EQ(g_heatRunFlag, 0);
}

// The isotherm button on the tool bar, as a user sees it.
QToolButton* IsothermButton(CMainFrameWnd* frame) {
    QAction* a = frame->Action(cmd::Isothermen);
    for (QToolBar* bar : frame->findChildren<QToolBar*>())
        if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(a)); b && bar->isVisible()) return b;
    return nullptr;
}

// The isotherm lines the view draws at its size now.
size_t DrawnIsotherms(CKelDoc& doc, QWidget* view) {
    CViewRenderer renderer(doc);
    renderer.SetClientSize(view->width(), view->height());
    renderer.SetRecording(true);
    renderer.RenderImage();
    return renderer.Items("isotherm").size();
}

// Calculate D.4, save it under a new name through the menu, quit through the menu, start the
// program again and reopen the project from its recent-file item: at every step the tool-bar
// button shows what the view draws, the isotherms being on exactly when their flag is. A save made
// by a window of its own (the catalogue editors save the document directly) is followed too.
TEST_F(InstalledWindows, IsothermButtonAndDrawingFollowOneFlag) {
    const auto agree = [&](const char* step) {
        QTest::qWait(50); // the view's pending paint, as the event loop of the program runs it
        QToolButton* button = IsothermButton(frame);
        ASSERT_NE(button, nullptr) << step;
        const size_t drawn = DrawnIsotherms(*app->Document(), frame->centralWidget());
        EXPECT_EQ(button->isChecked(), g_showIsotherms != 0) << step;
        EXPECT_EQ(drawn > 0, g_showIsotherms != 0) << step << ": " << drawn << " isotherm lines drawn";
    };
    Menu(cmd::Beispiel1 + 5);
    agree("example opened");
    Menu(cmd::Start);
    ASSERT_TRUE(QTest::qWaitFor([] { return g_heatRunFlag == 0; }, 60000));
    ASSERT_EQ(g_showIsotherms, 1);
    agree("calculated");

    const fs::path saved = Home().dir / "work" / "d4_neu.f2d";
    dialog_script::WhenShown<QFileDialog>(
        [&](QFileDialog* d) { dialog_script::ChooseFile(d, QString::fromStdString(saved.string())); });
    Menu(cmd::FileSaveAs);
    ASSERT_TRUE(fs::exists(saved));
    EXPECT_EQ(g_showIsotherms, 0); // a save by the user shows the materials of the whole project
    agree("saved as");

    QTest::mouseClick(IsothermButton(frame), Qt::LeftButton);
    EXPECT_EQ(g_showIsotherms, 1);
    agree("isotherms switched on by their button");
    ASSERT_TRUE(app->Document()->OnSaveDocument(saved.string()));
    agree("saved by a window other than the frame");

    // quit while the vapour run after the heat run may still be going: it ends with the program
    Menu(cmd::AppExit);
    app->ExitInstance();
    delete app;
    EXPECT_FALSE(solver::IdleDriver::Wanted()) << "a run outlives the program";
    app = new CKelWinApp;
    ASSERT_EQ(app->InitInstance(CommandLine{{program + "tarnix2"}}), CKelWinApp::Start::Run);
    frame = app->Frame();
    frame->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    agree("started again");
    QAction* recent = nullptr;
    for (int i = 0; i < 4 && !recent; ++i)
        if (QAction* a = frame->Action(cmd::RecentFile1 + i); a && a->isVisible() && a->text().contains("d4_neu.f2d"))
            recent = a;
    ASSERT_NE(recent, nullptr) << "the saved project among the recent files";
    recent->trigger();
    ASSERT_EQ(GetDateiname(app->Document()->GetPathName()), "d4_neu.f2d");
    agree("reopened from the recent files");
    // the reopened project holds its temperatures: one click on the button draws them
    QTest::mouseClick(IsothermButton(frame), Qt::LeftButton);
    EXPECT_EQ(g_showIsotherms, 1);
    agree("isotherms switched on after reopening");
    Menu(cmd::FileNew);
    agree("new project");
}

// Where the columns of a row of text start and end on screen: the runs of dark pixels, split
// where a gap of at least two characters lies between them (one space joins the words of a column).
std::vector<std::pair<int, int>> Columns(const QImage& shot, const QRect& row, int charWidth) {
    std::vector<std::pair<int, int>> columns;
    for (int x = row.left(); x <= row.right() && x < shot.width(); ++x) {
        bool ink = false;
        for (int y = row.top(); y <= row.bottom() && y < shot.height() && !ink; ++y)
            ink = QColor(shot.pixel(x, y)).lightness() < 110;
        if (!ink) continue;
        if (columns.empty() || x - columns.back().second > 2 * charWidth)
            columns.emplace_back(x, x);
        else
            columns.back().second = x;
    }
    return columns;
}

// "Info ueber Materialien (Waerme)" on D.4, whose air cavity "Luft 10077-2 leicht belüftet" has an
// umlaut and whose cavities read "EN 10077" in place of a conductivity: on screen the number, the
// temperature, the area and the heat-flow columns of every row end at the same x.
TEST_F(InstalledWindows, MaterialInfoTableKeepsItsColumnsOnScreen) {
    Menu(cmd::Beispiel1 + 5);
    ASSERT_EQ(GetDateiname(app->Document()->GetPathName()), "10077_D4_Holz.f2d");
    QImage shot;
    std::vector<std::pair<std::string, QRect>> rows; // text and place in the window
    std::string head;
    int charWidth = 0;
    dialog_script::WhenShown<CMATINFOWindow>([&](CMATINFOWindow* w) {
        if (!QTest::qWaitForWindowExposed(w)) return;
        QListWidget* list = w->Liste();
        charWidth = QFontMetrics(list->font()).horizontalAdvance(QLatin1Char('0'));
        rows.clear();
        for (int i = 0; i < list->count(); ++i) {
            const QRect r = list->visualItemRect(list->item(i));
            if (r.bottom() >= list->viewport()->height()) continue; // scrolled out of sight
            rows.emplace_back(list->item(i)->text().toStdString(),
                              QRect(list->viewport()->mapTo(w, r.topLeft()), r.size()));
        }
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->isVisible() && l->text().contains("Materialname")) head = l->text().toStdString();
        // exposed is not yet painted on a busy machine: taken again until the first row is drawn
        for (int attempt = 0; attempt < 50 && !rows.empty(); ++attempt) {
            shot = w->screen()->grabWindow(w->winId()).toImage();
            if (!shot.isNull() && Columns(shot, rows.front().second, charWidth).size() >= 4) break;
            QTest::qWait(50);
        }
        shot.save(QString::fromStdString((fs::path(INSTALLED_SUITE).parent_path() / "material_info.png").string()));
        QTest::mouseClick(w->findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    Menu(cmd::InfoMaterialienWaerme);
    ASSERT_FALSE(shot.isNull());
    ASSERT_GT(charWidth, 0);
    EXPECT_NE(head.find("Materialname"), std::string::npos);
    EXPECT_NE(head.find("Q(ges)W/m"), std::string::npos);
    const auto holding = [&](const char* text) {
        for (const auto& [t, r] : rows)
            if (t.find(text) != std::string::npos) return &r;
        return static_cast<const QRect*>(nullptr);
    };
    const QRect* umlaut = holding("Luft 10077-2 leicht belüftet");
    const QRect* cavity = holding("EN 10077");
    const QRect* wood = holding("(L)");
    ASSERT_TRUE(umlaut && cavity && wood) << rows.size() << " rows";
    // number (right-aligned), name (left-aligned), conductivity or its text, temperature, area,
    // heat flow (right-aligned): the number's end and the name's start, the conductivity's end
    // among rows of one kind, and the last three ends
    const auto columnsOf = [&](const QRect& r) { return Columns(shot, r, charWidth); };
    // glyphs differ in their side bearings; a column shifted by the padding moves a whole character
    const int slack = charWidth / 2;
    for (const auto& [text, place] : rows) {
        const auto c = columnsOf(place);
        const auto same = columnsOf(text.find("EN 10077") != std::string::npos ? *cavity : *wood);
        ASSERT_EQ(c.size(), 6u) << text;
        ASSERT_EQ(same.size(), 6u);
        EXPECT_NEAR(c[0].second, same[0].second, slack) << text << ": number";
        EXPECT_NEAR(c[1].first, same[1].first, slack) << text << ": name";
        EXPECT_NEAR(c[2].second, same[2].second, slack) << text << ": conductivity";
        const auto w = columnsOf(*wood);
        for (size_t k = 3; k < 6; ++k) EXPECT_NEAR(c[k].second, w[k].second, slack) << text << ": column " << k;
    }
}

} // namespace
