// A host of the installed update check (librevprobe.so beside it), for the tests only: the check
// against the address given and the text of the message form it shows.
//   suite_probe_update <url> <local version>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTimer>

#include "installed_suite/probe_print.h"
#include "langupdate/revprobe/revprobe.h"

namespace {

int update(const char* url, const char* local) {
    upd_initUpdCheck(nullptr, "suite_probe", 1);
    char server[64] = {};
    const int result = upd_lookForUpdate(url, local, server, sizeof server);
    print("result", QString::number(result));
    // the form shows modally; read it once it is up and close it as the user does
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(w);
            if (!dialog || !dialog->isVisible()) continue;
            if (auto* label = dialog->findChild<QLabel*>("TntLabelMessage")) print("message", label->text());
            dialog->accept();
        }
    });
    upd_showMessageForm(local, server, "https://example.invalid/download");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) return 2;
    return update(argv[1], argv[2]);
}
