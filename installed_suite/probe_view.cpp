// A host of the installed 3D view (liborvane3d.so beside it), for the tests only: the captions of
// the popup entries of an embedded view.
//   suite_probe_view
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QWidget>

#include "installed_suite/probe_print.h"
#include "sectionview/qt/orvane3d.h"

namespace {

int popup() {
    QWidget host;
    InitializeOrvane(&host);
    TFormMain* view = EmbedOrvane3D(&host, "", 1);
    if (!view) return 1;
    const auto* menu = host.findChild<QMenu*>("PopupMenuRechteMouse");
    if (!menu) return 1;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator()) print(a->objectName().toUtf8().constData(), a->text());
    DestroyEmbeddedOrvane(view);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return popup();
}
