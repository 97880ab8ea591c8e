// The launcher window's button states, offscreen.
#include "autochain/launcher/main_window.h"

#include "platform/host_services.h"
#include "platform/winpath.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "launcher_window_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

TEST(LauncherWindow, ChoosingADrawingEnablesTheConverterAndTheAutomatedRun) {
    App();
    const fs::path dir = fs::path(platform::processTempFolder()) / "launcher_window";
    fs::create_directories(dir / "data");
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
    fs::remove_all(dir);
}

} // namespace
