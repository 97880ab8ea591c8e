// solvanq [/dc:p|/dc:a|/dc:u|/dc:s|/dc:w ...]: the project-plan shell. One copy runs per user;
// the switches choose modules once the main window has been painted. SIGTERM and SIGINT end
// the program as closing the session does: every dialog or question still open is closed
// unanswered (as Escape closes it), the window closes without the closing question, the
// placement is saved and every module is released; during the start, before the window is
// shown, they end it at once.
#include "shell/qt/main_frame.h"
#include "shell/qt/start_up.h"

#include "platform/qt/qt_translations.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTimer>

#include <clocale>
#include <csignal>
#include <exception>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};
// Set once the main window is shown and events are handled. Before, the start may take long
// (a large registry, a database that answers slowly, a lock another program holds) and handles
// no events: a signal then ends the program at once, as nothing is there to save yet.
volatile sig_atomic_t g_windowUp = 0;

void onSignal(int sig) {
    if (!g_windowUp) {
        ::signal(sig, SIG_DFL);
        ::raise(sig);
        return;
    }
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &c, 1);
}

// One step of ending as the session ends: the open dialogs and questions are closed unanswered,
// so that their loops return, then the main window without its question, and once it is gone
// every event loop ends. The step repeats until the program has ended: code after a question
// may open another, and a closing question already open keeps the window from closing again
// until it has returned.
void endSessionStep() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible()) dialog->reject();
    if (Mainframe && Mainframe->isVisible()) Mainframe->closeWithoutQuestion();
    if (!Mainframe || !Mainframe->isVisible()) QCoreApplication::exit(0);
}

void closeOnSignals(QApplication& app) {
    if (::pipe(g_signalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
    auto* ending = new QTimer(&app);
    ending->setInterval(50);
    QObject::connect(ending, &QTimer::timeout, &app, endSessionStep);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [ending] {
        char c;
        [[maybe_unused]] const ssize_t n = ::read(g_signalPipe[0], &c, 1);
        endSessionStep();
        ending->start();
    });
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
}

} // namespace

int main(int argc, char** argv) {
    if (EnsureSingleInstance()) return 0;

    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // numbers in files never follow the user's locale
    QApplication::setApplicationName(QStringLiteral("FENOLUX"));
    platform::qt::installQtTranslations(app); // Qt's own buttons and dialogs in German
    platform::setHostServices(&ShellHostServices());
    closeOnSignals(app);

    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    // A start whose user data or database could not be set up ends with 1 (after the session it
    // still offered), so that whoever started it learns of the failure.
    int rc = 0;
    try {
        TMainframe form(args);
        if (!form.startupProblems().empty()) rc = 1;
        g_windowUp = 1; // from here a signal closes the window as the session's end does
        form.show();
        app.exec();
    } catch (const std::exception& e) {
        platform::hostServices().messageBox(e.what(), "FENOLUX", platform::MessageButtons::Ok,
                                            platform::MessageIcon::Error);
        rc = 1;
    }
    return rc;
}
