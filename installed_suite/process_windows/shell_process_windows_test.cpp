// The installed shell as a process of its own on a real X display (Xvfb), driven with real X
// input (see x_display.h): SIGTERM ends it as the session's end does, also while one of its
// questions is open, and the next start goes on.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <signal.h>
#include <sys/wait.h>

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "installed_suite/process_windows/x_display.h"
#include "platform/profile.h"
#include "platform/registry.h"
#include "platform/testing/qt/dialog_script.h"

using namespace process_windows;

namespace {

const char kMainWindow[] = "Fenolux 2\\.0";

// The user has started the shell before: the text editor's control is registered and the check
// for updates at start is off. The installation's update server refuses every connection at once.
void PrepareUserAndInstallation(const PrivateHome& home) {
    platform::RegistryStore store((home.dir / "config" / "tarnix" / "registry").string());
    ASSERT_TRUE(store.setString("\\Software\\Classes\\TIS.TX.TextControl.12\\CLSID", "",
                                "{5E6C5B11-7A2F-4C1D-9B0E-3D2A1F7C8E40}"));
    ASSERT_TRUE(store.setDWord(std::string(platform::kProductKey) + "\\Options", "UpdateAtProgStart", 0));
    ASSERT_TRUE(platform::writePrivateProfileString("INTERNET", "UpdateInfo", "http://127.0.0.1:9/update.info",
                                                    (home.dir / "suite" / "solvanq" / "solvanq.ini").string()));
}

// The captions of the main window's menu bar in a grab of it, from left to right: the runs of
// columns with dark text on the bar's light ground (which ends where the start page's dark ground
// begins), apart by more than the gap between two letters.
std::vector<QRect> MenuBarCaptions(const QImage& shot) {
    const auto dark = [&](int x, int y) { return QColor(shot.pixel(x, y)).lightness() < 110; };
    int bar = 0;
    while (bar < shot.height() && !dark(shot.width() - 3, bar)) ++bar;
    std::vector<QRect> captions;
    for (int x = 0; x < shot.width() - 3; ++x) {
        int y = 0;
        while (y < bar && !dark(x, y)) ++y;
        if (y == bar) continue;
        if (!captions.empty() && x - captions.back().right() <= 6)
            captions.back().setRight(x);
        else
            captions.emplace_back(x, 0, 1, bar);
    }
    return captions;
}

// The visible windows of a process.
std::set<std::string> VisibleWindowsOf(const PrivateHome& home, const StartedProgram& program) {
    std::istringstream ids(Xdotool(home, {"search", "--onlyvisible", "--pid", std::to_string(program.Pid())}));
    std::set<std::string> out;
    for (std::string id; ids >> id;) out.insert(id);
    return out;
}

// The name of a window that the process shows besides those of `before`, once there is one.
std::string NewWindowName(const PrivateHome& home, const StartedProgram& program, const std::set<std::string>& before) {
    std::string name;
    WaitFor([&] {
        for (const std::string& id : VisibleWindowsOf(home, program))
            if (!before.count(id)) {
                name = Xdotool(home, {"getwindowname", id});
                while (!name.empty() && name.back() == '\n') name.pop_back();
                return true;
            }
        return false;
    }, 15s);
    return name;
}

} // namespace

// A question is open when the session ends (SIGTERM): after the update check from the menu has
// failed ("Update", then "Schließen" of its message), and the closing question. The shell ends
// within a few seconds, with exit code 0, and a new start goes on.
TEST(InstalledShellProcess, SigtermEndsTheShellWhileAQuestionIsOpen) {
    dialog_script::TestApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "a real display";
    struct Case {
        const char* question;
        const char* window; // the question's window by its name (its caption, else the program's)
        std::function<void(const PrivateHome&, const Window& main, const QRect& item)> open; // item: a menu caption
        int menuItem;
    };
    const Case cases[] = {
        {"the failed update check's question", "FENOLUX", [](const PrivateHome& home, const Window& main, const QRect& update) {
             Click(home, main, update.center());
             const Window message = WaitForWindow(home, "Software - Update");
             ASSERT_NE(message.id, 0u) << "the update check's message; " << VisibleWindowNames(home);
             Keys(home, message, {"Return"}); // "Schließen"
             WaitFor([&] { return VisibleWindow(home, "Software - Update").id == 0; }, 10s);
         }, 1},
        {"the closing question", "Programm beenden", [](const PrivateHome& home, const Window& main, const QRect& contents) {
             Click(home, main, contents.center());
             Xdotool(home, {"key", "--delay", "300", "Up", "Return"}); // "Beenden", the menu's last item
         }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        const PrivateHome home;
        PrepareUserAndInstallation(home);
        const fs::path program = home.dir / "suite" / "solvanq" / "solvanq";
        {
            StartedProgram shell(home, program, {});
            ASSERT_TRUE(shell.Started());
            const Window main = WaitForWindow(home, kMainWindow);
            ASSERT_NE(main.id, 0u) << "the main window; " << VisibleWindowNames(home) << shell.Errors();
            const std::vector<QRect> captions = MenuBarCaptions(SettledGrab(main));
            ASSERT_EQ(captions.size(), 3u) << "Inhalte, Update and ?";
            const std::set<std::string> before = VisibleWindowsOf(home, shell);
            c.open(home, main, captions[static_cast<std::size_t>(c.menuItem)]);
            ASSERT_EQ(NewWindowName(home, shell, before), c.window) << VisibleWindowNames(home) << shell.Errors();

            ASSERT_EQ(::kill(shell.Pid(), SIGTERM), 0);
            if (shell.WaitForEnd(15s))
                EXPECT_TRUE(WIFEXITED(shell.Status()) && WEXITSTATUS(shell.Status()) == 0) << shell.Errors();
            else
                ADD_FAILURE() << "the shell does not end; " << VisibleWindowNames(home);
        }
        StartedProgram next(home, program, {});
        ASSERT_TRUE(next.Started());
        // refused, it would show its message "… läuft bereits" in place of the main window
        EXPECT_NE(WaitForWindow(home, kMainWindow).id, 0u) << "the next start goes on; " << VisibleWindowNames(home);
        ::kill(next.Pid(), SIGTERM);
        EXPECT_TRUE(next.WaitForEnd(15s)) << VisibleWindowNames(home);
    }
}
