// The section-generation module's "3D-Ansicht": the user picks a drawing in the module's open
// dialog and sees the section in the embedded 3D view.
#include "outside/advertisement/advertisement.h"
#include "outside/advertisement/module_forms.h"
#include "sectionview/view/tests/section_fixture.h"
#include "platform/testing/qt/dialog_script.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QMenu>
#include <QMenuBar>
#include <QOpenGLWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <fstream>

namespace {

// The one QApplication is made on the first call and never deleted, so it outlives every test.
// QApplication keeps references to argc and argv, which is why all three are static. The numeric
// locale is set back to "C" on each call, after Qt has had its chance to take over the user's:
// with a decimal comma, C number parsing would stop at the point of "0.5".
QApplication& app() {
    static int argc = 1;
    static char name[] = "advertisement_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    return *a;
}

// The section module in a shell's container that follows the shell's size, as the shell places it.
struct HostedCutgen {
    HostedCutgen() {
        EXPECT_TRUE(dir.isValid());
        // Set before the module is created, so that the module already meets it when it is
        // constructed.
        setenv("TARNIX_REGISTRY_FILE", dir.filePath("registry").toLocal8Bit().constData(), 1);
        auto* container = new QWidget(&shell);
        (new QVBoxLayout(&shell))->addWidget(container);
        new QVBoxLayout(container);
        module = CreateCutgenDlg();
        // Null when the factory returns another class; the tests assert on it before using it.
        cutgen = dynamic_cast<TFrmCutgen*>(module);
        module->setParent(container);
        module->show(true);
        shell.resize(1024, 768);
        shell.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&shell));
    }
    // The module is released while its parent container still exists, since the shell deletes its
    // remaining children when it is destroyed after this body. The temporary directory goes last,
    // being declared before the shell.
    ~HostedCutgen() {
        module->release();
        unsetenv("TARNIX_REGISTRY_FILE");
    }
    QString write(const std::string& name, const std::string& bytes) const {
        const QString path = dir.filePath(QString::fromStdString(name));
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before its path is handed on.
        std::ofstream(path.toStdString(), std::ios::binary) << bytes;
        return path;
    }

    QApplication& application = app(); // before any widget
    QTemporaryDir dir;
    QWidget shell;
    IModule* module = nullptr;
    TFrmCutgen* cutgen = nullptr;
};

TEST(CutgenModule, TheMenuItemOpensADrawingInThe3DView) {
    HostedCutgen host;
    TFrmCutgen* cutgen = host.cutgen;
    ASSERT_NE(cutgen, nullptr);
    const QString drawing = host.write("profil.dxf", chamberSection());

    // the menu item as the shell merges it, and the user's choice in the open dialog
    QAction* item = cutgen->findChild<QAction*>("mnuSchnitt2");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "3D-Ansicht");
    bool asked = false;
    // Registered before the trigger, because the dialog opens and closes inside trigger(); asked
    // is read right after it.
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
    // This works as long as the section covers the middle of the view and leaves the corner bare.
    const QColor middle = shot.pixelColor(shot.width() / 2, shot.height() / 2);
    EXPECT_NE(middle, shot.pixelColor(1, 1)) << "the view shows only its background";
}

// Rectangles are compared as text so that a mismatch is readable: QRect(9, 37, 982, 700) gives
// "9,37 982 x 700".
std::string Text(const QRect& r) {
    return QString("%1,%2 %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

TEST(CutgenModule, TheViewFillsTheModulesFreeAreaAndFollowsItsSize) {
    HostedCutgen host;
    ASSERT_NE(host.cutgen, nullptr);
    ASSERT_EQ(host.cutgen->Open3D(host.write("profil.dxf", chamberSection())), TFrmCutgen::Open3DResult::Shown);
    // An empty name matches any widget, and the direct-children option keeps the search from
    // returning one nested deeper in the view.
    QWidget* view = host.cutgen->ViewPanel()->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(view, nullptr);
    const auto* labels = host.cutgen->findChild<QLabel*>("lblDatabase");
    ASSERT_NE(labels, nullptr);
    // The first size is the one the shell already has. Each later step shrinks one dimension while
    // the other grows, so a view that only grows or only shrinks is caught.
    for (const QSize size : {QSize(1024, 768), QSize(800, 900), QSize(1280, 600)}) {
        SCOPED_TRACE(QString("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        host.shell.resize(size);
        QTest::qWait(50);
        // everything inside the module's margins below its labels
        const QMargins m = host.cutgen->layout()->contentsMargins();
        // Both corners belong to a QRect, hence the +1 and -1. With a width of 1000 and side
        // margins of 9, the columns run from 9 to 990, which is 982 wide.
        const QRect free(QPoint(m.left(), labels->geometry().bottom() + 1 + host.cutgen->layout()->spacing()),
                         QPoint(host.cutgen->width() - 1 - m.right(), host.cutgen->height() - 1 - m.bottom()));
        EXPECT_EQ(Text(host.cutgen->ViewPanel()->geometry()), Text(free));
        EXPECT_EQ(Text(QRect(view->mapTo(host.cutgen, QPoint(0, 0)), view->size())), Text(free));
    }
}

// What the user reads when the view cannot show the picked drawing.
TEST(CutgenModule, ADrawingTheViewCannotShowIsExplained) {
    HostedCutgen host;
    ASSERT_NE(host.cutgen, nullptr);
    DxfText open; // two lines that close nothing
    open.section("ENTITIES").line("0", 0, 0, 50, 0).line("0", 50, 0, 50, 30).endsec();
    DxfText huge; // one closed contour of 201 000 pieces: more than the view takes
    // The vertex count in group 90 must match the loop below. Flag 1 in group 70 closes the
    // polyline, so 201000 vertices give 201000 segments.
    huge.section("ENTITIES").pair(0, "LWPOLYLINE").pair(8, "0").pair(90, "201000").pair(70, "1");
    for (int i = 0; i < 201000; ++i) {
        const double a = 2.0 * 3.14159265358979 * i / 201000;
        // At radius 40000 neighbouring points lie about 1.25 units apart, far above
        // kJoinTolerance; at radius 10 they would be only 0.0003 apart.
        huge.pair(10, 40000.0 * std::cos(a)).pair(20, 40000.0 * std::sin(a));
    }
    huge.endsec();
    const struct {
        const char* name;
        std::string bytes;
        TFrmCutgen::Open3DResult result;
        const char* message;
    } cases[] = {
        {"offen.dxf", open.str(), TFrmCutgen::Open3DResult::NoSolid, "enthält keinen geschlossenen Umriss"},
        {"gross.dxf", huge.str(), TFrmCutgen::Open3DResult::TooLarge,
         "ist für die 3D-Ansicht zu groß: die 3D-Ansicht zeigt höchstens 200000 Kontursegmente."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString drawing = host.write(c.name, c.bytes);
        // No answer to a message box is scripted yet: the direct call is judged by its return
        // value alone, the box belongs to the menu path.
        EXPECT_EQ(host.cutgen->Open3D(drawing), c.result);
        // the same through the menu item, as the user meets it
        QString message;
        dialog_script::WhenShown<QFileDialog>([&](QFileDialog* d) { dialog_script::ChooseFile(d, drawing); });
        // Both handlers have to be in place before the trigger, which returns only once the box is
        // closed. If no box appears, message stays empty and the checks below fail.
        dialog_script::WhenShown<QMessageBox>([&](QMessageBox* box) {
            message = box->text();
            box->accept();
        });
        host.cutgen->findChild<QAction*>("mnuSchnitt2")->trigger();
        EXPECT_TRUE(message.contains(c.message)) << message.toStdString();
        EXPECT_TRUE(message.contains(drawing)) << message.toStdString();
    }
}

} // namespace
