// The section-generation module's "3D-Ansicht": the user picks a drawing in the module's open
// dialog and sees the section in the embedded 3D view.
#include "outside/advertisement/advertisement.h"
#include "outside/advertisement/module_forms.h"
#include "sectionview/view/tests/section_fixture.h"
#include "platform/testing/qt/dialog_script.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QOpenGLWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <clocale>
#include <fstream>

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "advertisement_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    return *a;
}

TEST(CutgenModule, TheMenuItemOpensADrawingInThe3DView) {
    app();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    setenv("TARNIX_REGISTRY_FILE", dir.filePath("registry").toLocal8Bit().constData(), 1);
    const QString drawing = dir.filePath("profil.dxf");
    std::ofstream(drawing.toStdString(), std::ios::binary) << chamberSection();

    QWidget shell;
    shell.resize(640, 480);
    auto* container = new QWidget(&shell);
    container->setGeometry(shell.rect());
    new QVBoxLayout(container);
    IModule* module = CreateCutgenDlg();
    ASSERT_NE(module, nullptr);
    auto* cutgen = dynamic_cast<TFrmCutgen*>(module);
    ASSERT_NE(cutgen, nullptr);
    module->setParent(container);
    module->show(true);
    shell.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell));

    // the menu item as the shell merges it, and the user's choice in the open dialog
    QAction* item = cutgen->findChild<QAction*>("mnuSchnitt2");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "3D-Ansicht");
    bool asked = false;
    dialog_script::WhenShown<QFileDialog>([&](QFileDialog* d) {
        asked = d->objectName() == "dlgOpen3D";
        dialog_script::ChooseFile(d, drawing);
    });
    item->trigger();
    EXPECT_TRUE(asked);
    QTest::qWait(100);

    // the section is drawn in the view inside the module
    auto* view = cutgen->ViewPanel()->findChild<QOpenGLWidget*>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->context() != nullptr) << "no OpenGL on this display";
    const QImage shot = view->grabFramebuffer();
    ASSERT_FALSE(shot.isNull());
    const QColor middle = shot.pixelColor(shot.width() / 2, shot.height() / 2);
    EXPECT_NE(middle, shot.pixelColor(1, 1)) << "the view shows only its background";
    module->release();
    unsetenv("TARNIX_REGISTRY_FILE");
}

} // namespace
