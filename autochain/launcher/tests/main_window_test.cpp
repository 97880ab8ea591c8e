// The launcher window offscreen: button states, the header picture, the result of a run shown in
// the window, and the maker's web address opened with the desktop's "open".
#include "autochain/launcher/main_window.h"

#include "platform/host_services.h"
#include "platform/process.h"
#include "platform/winpath.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// QApplication keeps references to argc and argv, so both are static and outlive this call. Later
// calls return the application made by the first one.
QApplication& App() {
    static int argc = 1;
    static char name[] = "launcher_window_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// Binary mode keeps CR LF in the bytes as given. The stream is a temporary that closes at the end
// of its statement, so a program started afterwards finds the complete file.
void Write(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// The script needs the execute permission to be started by its path. Calling this again for the
// same path swaps the program between two runs.
void Program(const fs::path& p, const std::string& body) {
    Write(p, "#!/bin/sh\n" + body + "\n");
    fs::permissions(p, fs::perms::owner_all);
}

class LauncherWindow : public ::testing::Test {
protected:
    // The application has to exist before a test builds a widget. The folder is named after the
    // test, so tests do not share files, and is emptied first in case an aborted run left
    // something behind.
    void SetUp() override {
        App();
        dir = fs::path(platform::processTempFolder()) /
              (std::string("launcher_window.") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        platform::setHostServices(&host);
    }
    // The host is unregistered here because it is a member of the fixture and is destroyed soon
    // after.
    void TearDown() override {
        platform::setHostServices(nullptr);
        fs::remove_all(dir);
    }
    fs::path dir;
    platform::RecordingHostServices host;
};

TEST_F(LauncherWindow, ChoosingADrawingEnablesTheConverterAndTheAutomatedRun) {
    std::ofstream(dir / "data" / "old.w2d") << "x";
    chain::ChainLauncher launcher(dir.string());
    Tfmain form(launcher);
    EXPECT_EQ(form.windowTitle(), "TarnixAuto");
    for (QPushButton* b : {form.btNeu, form.btInfo, form.btEnde}) EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
    for (QPushButton* b : {form.btDXF, form.btEditor, form.btTarnix, form.btAuto})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();

    form.ChooseDrawing("/p/a b.dxf");
    EXPECT_EQ(launcher.DxfFile, "/p/a b.dxf");
    EXPECT_EQ(form.memo_dxf->toPlainText(), "/p/a b.dxf");
    EXPECT_TRUE(form.btDXF->isEnabled());
    EXPECT_TRUE(form.btAuto->isEnabled());
    EXPECT_FALSE(form.btEditor->isEnabled());
    EXPECT_FALSE(form.btTarnix->isEnabled());
    EXPECT_FALSE(fs::exists(dir / "data" / "old.w2d")); // the work folder holds one drawing's files
}

// A drawing picked in the work folder, directly or through a link, is refused with a message
// naming the folder: the window keeps its drawing and the folder its files.
TEST_F(LauncherWindow, ADrawingInTheWorkFolderIsRefused) {
    chain::ChainLauncher launcher(dir.string());
    Tfmain form(launcher);
    form.ChooseDrawing("/p/a.dxf");
    Write(dir / "data" / "plan.dxf", "0\nEOF\n");
    Write(dir / "data" / "plan.ini", "[LAYERS]\r\n0=X\r\n");
    fs::create_directories(dir / "plans");
    // The link lies outside the work folder but its target lies inside, so comparing the picked
    // path's own folder would not be enough; the link has to be resolved.
    fs::create_symlink(dir / "data" / "plan.dxf", dir / "plans" / "link.dxf");
    for (const fs::path& picked : {dir / "data" / "plan.dxf", dir / "plans" / "link.dxf"}) {
        SCOPED_TRACE(picked.string());
        // Drops the previous pick's message, so that the count of one below holds for each path.
        host.clear();
        form.ChooseDrawing(picked.string());
        ASSERT_EQ(host.callsOf("messageBox").size(), 1u);
        EXPECT_NE(host.callsOf("messageBox")[0].message.text.find("Arbeitsordner " +
                                                                  fs::canonical(dir / "data").string()),
                  std::string::npos);
        EXPECT_EQ(launcher.DxfFile, "/p/a.dxf");
        EXPECT_EQ(form.memo_dxf->toPlainText(), "/p/a.dxf");
        EXPECT_EQ(platform::readFileBytes(dir / "data" / "plan.ini"), "[LAYERS]\r\n0=X\r\n");
        EXPECT_TRUE(fs::exists(dir / "data" / "plan.dxf"));
    }
}

TEST_F(LauncherWindow, HeaderPictureBesideTheProgram) {
    {
        chain::ChainLauncher launcher(dir.string());
        Tfmain without(launcher);
        EXPECT_TRUE(without.imgHeader->pixmap().isNull()); // no file: an empty place, no error
    }
    fs::copy_file(HEADER_PICTURE, dir / kHeaderPicture);
    chain::ChainLauncher launcher(dir.string());
    Tfmain form(launcher);
    const QPixmap picture = form.imgHeader->pixmap();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(120, 72));
    // the about box shows it with the program, its version and the maker, without blocking
    form.btInfoClick();
    // The box is looked up below the form, so the form must be its ancestor. It must also still
    // exist when btInfoClick returns: a handler that waited for an answer would never get back to
    // this test.
    auto* about = form.findChild<QMessageBox*>();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), "Info");
    EXPECT_TRUE(about->text().contains("TarnixAuto 2.2"));
    EXPECT_TRUE(about->text().contains(kMakerUrl));
    EXPECT_FALSE(about->iconPixmap().isNull());
    about->accept();
}

// When a run ends the window shows what it left beside the drawing, or the failing step and why.
TEST_F(LauncherWindow, TheResultOfARunIsShown) {
    Write(dir / "plans" / "a.dxf", "0\nEOF\n");
    Write(dir / "plans" / "a.ini", "[LAYERS]\r\n0=X\r\n");
    // An unfinished shell word: it opens a double quote that each use closes after the file name.
    // With layers.ini added it reads "$(dirname "$0")/data/layers.ini", the data folder beside the
    // script.
    const std::string data = "\"$(dirname \"$0\")/data/";
    Program(dir / "dxf", "printf '[LAYERS]\\r\\n0=X\\r\\n[COLORS]\\r\\n0=7\\r\\n' > " + data + "layers.ini\"");
    Program(dir / "TarnixAutoEditor", "printf '[FILES]\\r\\n0=X7.dxf\\r\\n' > " + data + "zuordnung.ini\"");
    // the thermal program leaves its outputs (the pictures as real bitmaps, 2 x 1 pixels)
    const unsigned char bmp[] = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0,
                                 1, 0, 24, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                 0, 0, 255, 0, 0, 0, 255, 0, 0, 0};
    // The length is passed because the bytes contain zeros, at which a string built from the
    // pointer alone would end.
    Write(dir / "tiny.bmp", std::string(reinterpret_cast<const char*>(bmp), sizeof bmp));
    std::string outputs;
    // Each piece ends with a semicolon, so the pieces form one shell line that an exit command can
    // follow. Names ending in .bmp get a copy of the tiny picture, the others a line with x.
    for (const char* n : chain::kRequiredRunOutputs)
        outputs += std::string(n).ends_with(".bmp") ? "cp '" + (dir / "tiny.bmp").string() + "' " + data + n + "\"; "
                                                    : "echo x > " + data + n + "\"; ";
    // The outputs are written and still the exit code is 3, so the run has to be judged by the
    // code and not by the files alone.
    Program(dir / "tarnix2", outputs + "exit 3");
    chain::ChainLauncher launcher(dir.string());
    Tfmain form(launcher);
    form.ChooseDrawing((dir / "plans" / "a.dxf").string());

    // The label is read straight after the click, so the handler has to return with the run
    // finished.
    form.btAutoClick();
    const QString failed = form.lErgebnis->text();
    EXPECT_TRUE(failed.startsWith("Fehlgeschlagen: ")) << failed.toStdString();
    EXPECT_TRUE(failed.contains("tarnix2 endete mit Fehlercode 3")) << failed.toStdString();

    Program(dir / "tarnix2", outputs + "exit 0");
    form.btAutoClick();
    const QString done = form.lErgebnis->text();
    EXPECT_TRUE(done.startsWith("Fertig: ")) << done.toStdString();
    EXPECT_TRUE(done.contains(QString::fromStdString((dir / "plans" / "a.w2d").string()))) << done.toStdString();
}

TEST_F(LauncherWindow, TheWebAddressOpensWithTheDesktop) {
    const fs::path opened = dir / "opened";
    // Stores its first argument without a newline, so the file can be compared with the address
    // byte for byte.
    Program(dir / "opener", "printf '%s' \"$1\" > '" + opened.string() + "'");
    ::setenv("TARNIX_OPENER", (dir / "opener").c_str(), 1);
    chain::ChainLauncher launcher(dir.string());
    Tfmain form(launcher);
    EXPECT_EQ(form.lURL->cursor().shape(), Qt::PointingHandCursor);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), form.lURL->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), form.lURL->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form.lURL, &press);
    QApplication::sendEvent(form.lURL, &release);
    // Waits up to 1000 x 10 ms, about ten seconds, and ends as soon as the file appears. Reaping
    // in the loop keeps the finished opener from staying behind as a zombie.
    for (int i = 0; i < 1000 && !fs::exists(opened); ++i) { // the opener runs on its own
        platform::reapFinishedProcesses();
        ::usleep(10000);
    }
    ::unsetenv("TARNIX_OPENER");
    // The variable is already unset here, so a failed assertion cannot pass it on to later tests.
    ASSERT_TRUE(fs::exists(opened));
    EXPECT_EQ(platform::readFileBytes(opened), kMakerUrl);
}

// The windows besides the launcher's own that are on screen when a message shows, and every
// window shown at all.
class WindowsAtMessages : public platform::RecordingHostServices, public QObject {
public:
    using RecordingHostServices::messageBox;
    // The snapshot is taken before the base class records and answers the request, while the
    // caller is still waiting for its answer.
    platform::MessageAnswer messageBox(const platform::MessageRequest& request) override {
        QStringList visible;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) visible << w->windowTitle();
        atMessages.push_back(visible.join(QLatin1Char('|')).toStdString());
        return RecordingHostServices::messageBox(request);
    }
    // Installed on the application, it sees the events of the widgets before they do. isWindow
    // leaves out child widgets such as buttons, and returning false lets the event go on to its
    // receiver.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* w = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && w && w->isWindow()) shown.push_back(w->windowTitle().toStdString());
        return false;
    }
    std::vector<std::string> atMessages, shown;
};

// A run that is refused (the work folder busy) or that fails shows its message alone: the
// progress window appears only once a step starts and is gone when the message shows.
TEST_F(LauncherWindow, ARefusedOrFailedRunShowsItsMessageAlone) {
    Write(dir / "plans" / "a.dxf", "0\nEOF\n");
    Write(dir / "plans" / "a.ini", "[LAYERS]\r\n0=X\r\n");
    Program(dir / "dxf", "exit 1");
    struct Case {
        const char* what;
        bool busy;
        bool progressShown;
    };
    // Busy: another launcher holds the folder, so no step starts and no progress window may
    // appear. Failing step: the dxf script starts, the window shows, and the script ends with code
    // 1.
    for (const Case c : {Case{"busy", true, false}, Case{"failing step", false, true}}) {
        SCOPED_TRACE(c.what);
        WindowsAtMessages windows;
        // Takes the place of the fixture's host for this case; that one is put back below before
        // windows is destroyed at the end of the pass.
        platform::setHostServices(&windows);
        qApp->installEventFilter(&windows);
        chain::ChainLauncher other(dir.string());
        if (c.busy) {
            ASSERT_TRUE(other.LockWorkFolder(false));
        }
        chain::ChainLauncher launcher(dir.string());
        {
            Tfmain form(launcher);
            form.ChooseDrawing((dir / "plans" / "a.dxf").string());
            form.btAutoClick();
            EXPECT_TRUE(form.lErgebnis->text().startsWith("Fehlgeschlagen: ")) << form.lErgebnis->text().toStdString();
            QStringList left;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible()) left << w->windowTitle();
            EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char('|')).toStdString();
        }
        qApp->removeEventFilter(&windows);
        platform::setHostServices(&host);
        other.UnlockWorkFolder();
        // Exactly one message for choosing and running together; the assertion also guards the
        // index 0 below.
        ASSERT_EQ(windows.atMessages.size(), 1u);
        EXPECT_EQ(windows.atMessages[0], "") << "nothing else on screen beside the message";
        if (c.busy) {
            EXPECT_EQ(windows.callsOf("messageBox")[0].message.text, chain::kWorkFolderBusyMessage);
        }
        EXPECT_EQ(!windows.shown.empty(), c.progressShown);
        if (c.progressShown && !windows.shown.empty()) {
            EXPECT_EQ(windows.shown[0], "Fortschritt...");
        }
    }
}

} // namespace
