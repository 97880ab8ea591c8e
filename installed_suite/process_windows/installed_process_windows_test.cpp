// The installed thermal program as a process of its own on a real X display (Xvfb), driven with
// real X input (see x_display.h).
#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "installed_suite/process_windows/x_display.h"
#include "platform/testing/qt/dialog_script.h"

using namespace process_windows;

namespace {

const fs::path kIcons = TOOLBAR_ICONS;

// What the test must know of the program's fixed layout: the monitor window lays its buttons out
// at fixed places of its client area, and "Schließen" is this one.
const QRect kMonitorCloseButton(420, 68, 100, 24);

// Where the tool-bar button of `icon` shows its picture in the window: the place in the upper part
// of the grab that the picture, drawn at one of the usual tool-bar sizes, matches best, by the
// colours of its opaque pixels; it must match clearly better than anywhere else (the next best
// place apart from it), or none is found.
QRect FindIcon(const QImage& shot, const fs::path& icon) {
    const QIcon picture(QString::fromStdString(icon.string()));
    struct Match {
        double error = 1e9;
        QRect place;
    };
    std::vector<Match> matches;
    for (int size : {16, 20, 22, 24, 32}) {
        const QImage t = picture.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
        std::vector<QPoint> opaque;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x)
                if (qAlpha(t.pixel(x, y)) == 255) opaque.emplace_back(x, y);
        if (opaque.empty()) continue;
        for (int oy = 0; oy + t.height() <= std::min(shot.height(), 120); ++oy)
            for (int ox = 0; ox + t.width() <= shot.width(); ++ox) {
                double error = 0;
                for (const QPoint& p : opaque) {
                    const QRgb a = t.pixel(p), b = shot.pixel(ox + p.x(), oy + p.y());
                    error += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
                }
                matches.push_back({error / static_cast<double>(opaque.size()), QRect(ox, oy, t.width(), t.height())});
            }
    }
    if (matches.empty()) return {};
    const Match best = *std::min_element(matches.begin(), matches.end(),
                                         [](const Match& a, const Match& b) { return a.error < b.error; });
    double elsewhere = 1e9;
    for (const Match& m : matches)
        if (!m.place.intersects(best.place)) elsewhere = std::min(elsewhere, m.error);
    return best.error * 2 < elsewhere ? best.place : QRect();
}

// How far the button around the picture `icon` stands out from the tool bar: the share of the
// pixels of a ring just outside the picture that differ from the bar's own colour (that of the bar
// at the window's right end, where no button is). A checked button is drawn sunk into a panel of
// its own; an unchecked one without the pointer on it is not drawn at all.
double ButtonPanel(const QImage& shot, const QRect& icon) {
    const QRgb bar = shot.pixel(shot.width() - 3, icon.center().y());
    int differ = 0, all = 0;
    const QRect outer = icon.adjusted(-3, -3, 3, 3), inner = icon.adjusted(-1, -1, 1, 1);
    for (int y = outer.top(); y <= outer.bottom(); ++y)
        for (int x = outer.left(); x <= outer.right(); ++x) {
            if (inner.contains(x, y) || !shot.rect().contains(x, y)) continue;
            const QRgb c = shot.pixel(x, y);
            ++all;
            if (std::abs(qRed(c) - qRed(bar)) + std::abs(qGreen(c) - qGreen(bar)) + std::abs(qBlue(c) - qBlue(bar)) > 12)
                ++differ;
        }
    return all ? static_cast<double>(differ) / all : 0;
}

// The dark pixels (lines) of the window below its tool bar: isotherms are drawn as dark lines
// across the coloured materials.
long DarkPixels(const QImage& shot, int below) {
    long dark = 0;
    for (int y = below; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (QColor(shot.pixel(x, y)).lightness() < 70) ++dark;
    return dark;
}

} // namespace

// Calculate D.4 in the installed program, save it under a new name, quit, start the program again
// and reopen the project from the recent files: at every step the isotherm button of the tool bar
// looks checked exactly when the view draws isotherms. Each step is read off the screen by
// switching the isotherms with the button and back: of the two pictures the one with isotherms is
// the one with many more dark line pixels, and it must be the one whose button looks checked.
TEST(InstalledProcessWindows, IsothermButtonShowsWhatTheViewDraws) {
    dialog_script::TestApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "a real display";
    const PrivateHome home;
    const fs::path suite = home.dir / "suite";
    const fs::path project = home.dir / "work" / "d4.f2d";
    fs::copy_file(suite / "Beispiele" / "1_Beispiele_Tarnix" / "10077_2_Validierung" / "10077_D4_Holz.f2d", project);
    const fs::path saved = home.dir / "work" / "d4_neu.f2d";

    auto program = std::make_unique<StartedProgram>(home, suite / "tarnix2", std::vector<std::string>{project.string()});
    ASSERT_TRUE(program->Started());
    Window main = WaitForWindow(home, "d4\\.f2d.*Tarnix");
    ASSERT_NE(main.id, 0u) << "the main window with the project; " << program->Errors();

    const auto agree = [&](const char* step) {
        SCOPED_TRACE(step);
        // A part of the window just uncovered may show what lay over it until the program paints it
        // again: when the window clicked twice is not as before, the measure starts again from there.
        QImage before = SettledGrab(main);
        const QRect button = FindIcon(before, kIcons / "isotherms.png");
        ASSERT_FALSE(button.isNull()) << "the isotherm button in the tool bar";
        const int viewTop = button.bottom() + 8;
        for (int attempt = 0; attempt < 3; ++attempt) {
            Click(home, main, button.center());
            const QImage toggled = SettledGrab(main, &before);
            ASSERT_NE(toggled, before) << "the button changes the window";
            Click(home, main, button.center());
            QImage back = SettledGrab(main, &toggled);
            const long darkBefore = DarkPixels(before, viewTop), darkToggled = DarkPixels(toggled, viewTop);
            if (DarkPixels(back, viewTop) != darkBefore) {
                before = std::move(back);
                continue;
            }
            const double panelBefore = ButtonPanel(before, button), panelToggled = ButtonPanel(toggled, button);
            // the button switches the isotherms: one of the two pictures has many more line pixels
            ASSERT_GT(std::abs(darkBefore - darkToggled), 1000)
                << "dark pixels " << darkBefore << " and " << darkToggled << " with the button clicked";
            ASSERT_GT(std::abs(panelBefore - panelToggled), 0.3)
                << "button panel " << panelBefore << " and " << panelToggled << " with the button clicked";
            const bool drawnBefore = darkBefore > darkToggled, checkedBefore = panelBefore > panelToggled;
            EXPECT_EQ(checkedBefore, drawnBefore)
                << "isotherms " << (drawnBefore ? "drawn" : "not drawn") << ", the button "
                << (checkedBefore ? "checked" : "not checked") << " (dark pixels " << darkBefore << " / "
                << darkToggled << ", panel " << panelBefore << " / " << panelToggled << ")";
            std::printf("%s: isotherms %s, button %s\n", step, drawnBefore ? "on" : "off",
                        checkedBefore ? "checked" : "not checked");
            return;
        }
        ADD_FAILURE() << "clicked twice, the window is not as before";
    };
    agree("project opened");

    // F12 starts the calculation; its monitor window enables "Schließen" when the last run is done
    Keys(home, main, {"F12"});
    const Window monitor = WaitForWindow(home, "Rechnung ueberwachen");
    ASSERT_NE(monitor.id, 0u) << "the monitor window";
    const auto closeEnabled = [&] {
        const QImage shot = Grab(monitor);
        int ink = 0;
        for (int y = kMonitorCloseButton.top() + 4; y < kMonitorCloseButton.bottom() - 4; ++y)
            for (int x = kMonitorCloseButton.left() + 8; x < kMonitorCloseButton.right() - 8; ++x)
                if (shot.rect().contains(x, y) && QColor(shot.pixel(x, y)).lightness() < 60) ++ink;
        return ink > 20;
    };
    int enabledInARow = 0; // seen a few times over, not in a moment between two runs
    ASSERT_TRUE(WaitFor([&] { return (enabledInARow = closeEnabled() ? enabledInARow + 1 : 0) >= 5; }, 70s))
        << "the calculation ends";
    ASSERT_TRUE(WaitFor([&] {
        if (VisibleWindow(home, "Rechnung ueberwachen").id == 0) return true;
        Click(home, monitor, kMonitorCloseButton.center());
        return false;
    }, 10s)) << "the monitor window closes";
    agree("calculated");

    // Datei > Speichern unter, the fourth item (the menu opens on the first; "Speichern" and
    // "Speichern unter" share their letter), where the file dialog's name field has the focus
    Keys(home, main, {"alt+d", "Down", "Down", "Down", "Return"});
    const Window dialog = WaitForWindow(home, "Speichern unter");
    ASSERT_NE(dialog.id, 0u) << "the file dialog; " << VisibleWindowNames(home);
    std::this_thread::sleep_for(300ms);
    Xdotool(home, {"windowfocus", "--sync", std::to_string(dialog.id), "type", "--delay", "20", saved.string()});
    Keys(home, dialog, {"Return"});
    ASSERT_TRUE(WaitFor([&] { return fs::exists(saved) && VisibleWindow(home, "Speichern unter").id == 0; }, 15s))
        << "saved under the new name";
    main = WaitForWindow(home, "d4_neu\\.f2d.*Tarnix");
    ASSERT_NE(main.id, 0u) << "the title names the new file";
    agree("saved as");

    // Datei > Beenden, then a new start and the saved project from Datei's recent files. Beenden
    // is the menu's last item (its letter is that of "Beispiele 10077" too): the lowest line of
    // text in the open menu
    Keys(home, main, {"alt+d"});
    Window menu; // a window of the program without a name of its own
    WaitFor([&] { return (menu = VisibleWindowBy(home, {"--classname", "tarnix2"}, main.id)).id != 0; }, 10s);
    ASSERT_NE(menu.id, 0u) << "the open menu; " << VisibleWindowNames(home);
    const QImage items = SettledGrab(menu);
    int lastText = -1;
    for (int y = items.height() - 1; y >= 0 && lastText < 0; --y)
        for (int x = 0; x < items.width() && lastText < 0; ++x)
            if (QColor(items.pixel(x, y)).lightness() < 60) lastText = y;
    ASSERT_GT(lastText, 0) << "the menu shows its items";
    Click(home, menu, QPoint(items.width() / 2, lastText - 4));
    ASSERT_TRUE(program->WaitForEnd(15s)) << "the program ends; " << VisibleWindowNames(home);
    program = std::make_unique<StartedProgram>(home, suite / "tarnix2", std::vector<std::string>{});
    ASSERT_TRUE(program->Started());
    main = WaitForWindow(home, "Tarnix");
    ASSERT_NE(main.id, 0u) << "the main window after a new start; " << program->Errors();
    SettledGrab(main);
    main = {};
    // the new start opened its start project, which now leads the recent files: the items are
    // tried in their order until the saved project is open
    for (int item = 1; item <= 4 && main.id == 0; ++item) {
        Keys(home, VisibleWindow(home, "Tarnix"), {"Escape", "alt+d", std::to_string(item)});
        main = WaitForWindow(home, "d4_neu\\.f2d.*Tarnix", 5s);
    }
    ASSERT_NE(main.id, 0u) << "the project reopened from the recent files; " << VisibleWindowNames(home);
    agree("reopened from the recent files");
}
