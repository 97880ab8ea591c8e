// A host of the installed shell's main frame (in the shell's folder, with its module library and
// 3D view beside it), for the tests only: started on an X display with "/dc:s", it opens a
// drawing through the section module's menu "Schnitt" -> "3D-Ansicht" as a user does, with pointer
// events delivered to the windows at screen positions, then drags, turns the wheel and right-clicks
// in the view, and judges each step by a grab of the X screen.
//   suite_probe_shell <drawing> <screenshot.png>
// Prints "key=value" lines: message (each message box, answered with its default), drawn (pixels
// of the view's area that are not its white background), turned (pixels a drag changed), zoomed
// (pixels the wheel added), popup (the captions of the popup, "|" between them), popupDrawn
// (dark pixels inside the popup on the screen), viewGaps and resizedViewGaps (the view's size, and
// how far its right and bottom edges stay from the module's: "WxH right bottom", before and after
// the main window is made smaller), failure (what could not be done).
#include "installed_suite/probe_print.h"
#include "shell/qt/main_frame.h"
#include "shell/qt/start_up.h"

#include "platform/host_services.h"

#include <QPushButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <clocale>
#include <cstdlib>
#include <functional>

namespace {

QString g_drawing;

// Answers every message box with its default button and the section module's open dialog with
// the drawing, again and again until each has closed.
void answerDialogs() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            if (!box->property("probeSeen").toBool()) print("message", box->text());
            box->setProperty("probeSeen", true);
            QAbstractButton* b = box->defaultButton();
            if (!b) b = box->escapeButton();
            if (b) b->click();
        } else if (auto* d = qobject_cast<QFileDialog*>(w); d && d->objectName() == "dlgOpen3D") {
            d->selectFile(g_drawing);
            if (auto* edit = d->findChild<QLineEdit*>("fileNameEdit")) edit->setText(g_drawing);
            QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
        }
    }
}

bool waitFor(const std::function<bool()>& done, int ms) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QTest::qWait(20);
    }
    return true;
}

// A press, move or release at a point of the screen, delivered to the window there through the
// window system's input path (the window then finds the widget under the point).
void pointer(QTest::MouseAction action, QPoint global, Qt::MouseButton button = Qt::NoButton) {
    QWidget* top = QApplication::topLevelAt(global);
    if (!top || !top->windowHandle()) return;
    QTest::mouseEvent(action, top->windowHandle(), button, {}, top->windowHandle()->mapFromGlobal(global));
}

void click(QPoint global, Qt::MouseButton button) {
    pointer(QTest::MouseMove, global);
    pointer(QTest::MouseClick, global, button);
}

// One notch of the wheel, to the widget under the point of the screen.
void wheel(QPoint global, int delta) {
    QWidget* target = QApplication::widgetAt(global);
    if (!target) return;
    QWheelEvent e(target->mapFromGlobal(QPointF(global)), QPointF(global), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &e);
    QCoreApplication::processEvents();
}

QImage grab() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// The screen once the frame has reached it: grabbed again until the area shows what is looked for
// (when given) and then stays the same between two grabs, within a deadline of its own.
QImage screen(const QRect& area = {}, const std::function<bool(const QImage&)>& arrived = {}) {
    QDeadlineTimer deadline(5000);
    QTest::qWait(200);
    QImage last = grab();
    while (!deadline.hasExpired()) {
        QTest::qWait(100);
        const QImage next = grab();
        const bool same = area.isEmpty() ? next == last : next.copy(area) == last.copy(area);
        last = next;
        if (same && (!arrived || arrived(last))) break;
    }
    return last;
}

int countPixels(const QImage& shot, const QRect& area, const std::function<bool(QRgb)>& test) {
    int n = 0;
    for (int y = std::max(0, area.top()); y <= std::min(shot.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(shot.width() - 1, area.right()); ++x)
            n += test(shot.pixel(x, y)) ? 1 : 0;
    return n;
}

bool notWhite(QRgb c) {
    return qRed(c) < 235 || qGreen(c) < 235 || qBlue(c) < 235;
}

int differing(const QImage& a, const QImage& b, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return n;
}

// The view's size and how far its right and bottom edges stay from those of the module it lies in.
void printViewGaps(const QWidget* view, const char* key) {
    const QWidget* module = view->parentWidget();
    while (module && !module->objectName().startsWith("ModuleForm"))
        module = module->parentWidget();
    if (!module) return;
    const QRect r(view->mapTo(module, QPoint(0, 0)), view->size());
    print(key, QString("%1x%2 %3 %4")
                   .arg(r.width())
                   .arg(r.height())
                   .arg(module->width() - 1 - r.right())
                   .arg(module->height() - 1 - r.bottom()));
}

int run(TMainframe& form, const QString& shotFile) {
    form.show();
    if (!waitFor([&] { return form.activeModule() == modCutgen; }, 20000)) {
        print("failure", "the section module did not open");
        return 0;
    }
    // "Schnitt" in the menu bar, then "3D-Ansicht" in its menu
    QMenuBar* bar = form.menuBar();
    QAction* schnitt = nullptr;
    for (QAction* a : bar->actions())
        if (a->text().remove('&') == "Schnitt") schnitt = a;
    if (!schnitt) {
        print("failure", "no menu Schnitt");
        return 0;
    }
    click(bar->mapToGlobal(bar->actionGeometry(schnitt).center()), Qt::LeftButton);
    QMenu* menu = nullptr;
    if (!waitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }, 5000)) {
        print("failure", "the menu Schnitt did not open");
        return 0;
    }
    QAction* item = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == "3D-Ansicht") item = a;
    if (!item) {
        print("failure", "no item 3D-Ansicht");
        return 0;
    }
    QTest::qWait(100);
    click(menu->mapToGlobal(menu->actionGeometry(item).center()), Qt::LeftButton); // returns when the dialog is done
    QTest::qWait(500);

    QWidget* view = nullptr; // the 3D view's drawing surface, once the module has embedded it
    for (QWidget* w : form.findChildren<QWidget*>())
        if (!view && w->inherits("QOpenGLWidget")) view = w;
    if (!view || !view->isVisible()) {
        print("drawn", "0");
        screen().save(shotFile);
        return 0;
    }
    const QRect area(view->mapToGlobal(QPoint(0, 0)), view->size());
    const QImage before = screen(area, [&](const QImage& s) { return countPixels(s, area, notWhite) > 0; });
    print("drawn", QString::number(countPixels(before, area, notWhite)));
    printViewGaps(view, "viewGaps");

    // a drag with the left button across a quarter of the view turns the model
    const QPoint centre = area.center();
    pointer(QTest::MouseMove, centre);
    pointer(QTest::MousePress, centre, Qt::LeftButton);
    for (int i = 1; i <= 10; ++i)
        pointer(QTest::MouseMove, centre + QPoint(i * area.width() / 40, i * area.height() / 40));
    pointer(QTest::MouseRelease, centre + QPoint(area.width() / 4, area.height() / 4), Qt::LeftButton);
    const QImage turned = screen(area, [&](const QImage& s) { return s.copy(area) != before.copy(area); });
    print("turned", QString::number(differing(before, turned, area)));

    // the wheel one notch forward: closer
    wheel(centre, 120);
    const QImage zoomed = screen(area, [&](const QImage& s) { return s.copy(area) != turned.copy(area); });
    print("zoomed", QString::number(countPixels(zoomed, area, notWhite) - countPixels(turned, area, notWhite)));

    // a right click without moving opens the popup
    click(centre, Qt::RightButton);
    QMenu* popup = nullptr;
    if (waitFor([&] { return (popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }, 3000)) {
        QStringList captions;
        for (const QAction* a : popup->actions())
            if (!a->isSeparator()) captions << a->text();
        print("popup", captions.join('|'));
        const QImage withPopup = screen();
        const QRect popupArea(popup->mapToGlobal(QPoint(0, 0)), popup->size());
        print("popupDrawn", QString::number(countPixels(withPopup, popupArea, [](QRgb c) { return qGray(c) < 100; })));
        withPopup.save(shotFile);
        popup->close();
    } else {
        print("popup", "");
        zoomed.save(shotFile);
    }

    // a smaller main window: the view follows the module
    form.showNormal();
    form.resize(form.width() - 200, form.height() - 150);
    const QSize old = view->size();
    waitFor([&] { return view->size() != old; }, 3000);
    QTest::qWait(200);
    printViewGaps(view, "resizedViewGaps");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("FENOLUX"));
    platform::setHostServices(&ShellHostServices());
    g_drawing = QString::fromLocal8Bit(argv[1]);
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, &answerDialogs);
    answerer.start(50);
    QTimer::singleShot(100000, [] { // never longer than this, whatever waits
        print("failure", "deadline");
        std::fflush(stdout);
        std::_Exit(3);
    });
    int rc = 0;
    {
        TMainframe form({"/dc:s"});
        rc = run(form, QString::fromLocal8Bit(argv[2]));
        form.closeWithoutQuestion();
    }
    std::fflush(stdout);
    return rc;
}
