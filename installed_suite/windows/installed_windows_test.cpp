// The thermal program's windows on a real X display (Xvfb), on a private copy of the installed
// suite as its program folder and a private home: the program's own application object, dialog
// chain and message boxes, driven by their controls as a user drives them. Every wait for a window
// has a deadline of its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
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
#include "thermal/evaluation/qt/evaluation_windows.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Options.h"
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

    std::string program;
    platform::QtHostServices messages;
    CKelWinApp* app = nullptr;
    CMainFrameWnd* frame = nullptr;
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

    int step = 0;
    std::vector<std::string> others;
    dialog_script::EveryModalWindow answers([&](QWidget* w) {
        if (auto* files = qobject_cast<QFileDialog*>(w); files && step == 0) {
            // the file's path typed into the name field, then Enter
            auto* name = files->findChild<QLineEdit*>("fileNameEdit");
            if (!name) return false;
            name->setText(QString::fromStdString(project.string()));
            QTest::keyClick(name, Qt::Key_Return);
            step = 1;
        } else if (auto* serie = w->findChild<QCheckBox*>("589"); serie && step == 1) {
            EXPECT_EQ(serie->text(), "Seriendruck");
            EXPECT_FALSE(serie->isChecked());
            QTest::mouseClick(serie, Qt::LeftButton, {}, QPoint(6, serie->height() / 2));
            EXPECT_TRUE(serie->isChecked());
            QTest::mouseClick(w->findChild<QPushButton*>("1"), Qt::LeftButton);
            step = 2;
        } else {
            // no other window may ask anything: a print dialog here is the fault
            others.push_back(w->windowTitle().toStdString() + " (" + w->metaObject()->className() + ")");
            w->close();
        }
        return false;
    });
    const fs::path cwd = fs::current_path();
    fs::current_path(work);
    Menu(cmd::StapelRechnung);
    fs::current_path(cwd);
    EXPECT_FALSE(answers.Late());
    EXPECT_EQ(step, 2);
    EXPECT_TRUE(others.empty()) << others.front();
    ASSERT_TRUE(fs::exists(pdf));
    std::ifstream in(pdf, std::ios::binary);
    std::string head(4, '\0');
    in.read(head.data(), 4);
    EXPECT_EQ(head, "%PDF");
    EXPECT_GT(fs::file_size(pdf), 1000u);
    EXPECT_TRUE(frame->isEnabled());
    EXPECT_TRUE(fs::exists(work / "T_holz.bmp")); // and saved as the batch saves
    printer.setOutputFileName(QString());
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

    Menu(cmd::AppExit);
    app->ExitInstance();
    delete app;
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
