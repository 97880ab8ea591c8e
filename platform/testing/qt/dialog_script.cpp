/*
 * Answers windows from timers while a test is blocked in a modal event loop. WhenFound registers a
 * script whose timer calls tick, which waits for the window, runs the answer, repeats it while the
 * window stays open, and reports a test failure and closes the window at the deadline. The scripts
 * share a list of answered windows, so that two of them do not take the same one. ForgetAnswers
 * drops the timers and that list, and CloseOpenWindows clears what is still showing.
 */
#include "dialog_script.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <vector>

namespace dialog_script {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kPoll{10};
constexpr std::chrono::milliseconds kRetry{500};
// A window that never shows lets its script go after this long (the test's own deadline then
// closes whatever shows later).
constexpr std::chrono::milliseconds kFindDeadline{120000};

int replaying = 0; // > 0 while an answer runs again: it registers no further scripts

// QPointer turns null when its widget is destroyed, so the list may outlive the windows in it.
std::vector<QPointer<QWidget>>& answered() {
    static std::vector<QPointer<QWidget>> windows;
    return windows;
}

bool isAnswered(QWidget* w) {
    for (const QPointer<QWidget>& p : answered())
        if (p == w) return true;
    return false;
}

// Also sweeps out entries of destroyed windows, so calling it with null is useful too.
void forget(QWidget* w) {
    auto& list = answered();
    std::erase_if(list, [w](const QPointer<QWidget>& p) { return p.isNull() || p == w; });
}

// The window's title, and what a message box says, so that a failure names the question.
QString titleOf(QWidget* w) {
    QString title = w->windowTitle();
    if (title.isEmpty()) title = QString::fromLatin1(w->metaObject()->className());
    if (auto* box = qobject_cast<QMessageBox*>(w)) title += QStringLiteral(" \"%1\"").arg(box->text());
    return title;
}

void closeWindow(QWidget* w) {
    if (auto* d = qobject_cast<QDialog*>(w))
        d->reject();
    else
        w->close();
}

struct Script {
    Finder find;
    std::function<void(QWidget*)> act;
    std::chrono::milliseconds deadline;
    Clock::time_point registered = Clock::now();
    QPointer<QWidget> window;
    // While found holds its default value, the script is still waiting for its window.
    Clock::time_point found, lastAnswer;
    bool running = false; // `act` is on the stack (it may run a nested event loop)
};

void tick(QTimer* timer, Script& s) {
    // An answer that opens another dialog runs a nested event loop in which this timer goes on
    // firing; without this check the answer would start again inside itself.
    if (s.running) return;
    const auto now = Clock::now();
    auto finish = [timer] {
        timer->stop();
        timer->deleteLater();
    };
    if (s.found == Clock::time_point{}) {
        QWidget* w = s.find();
        // A window taken by another script is passed over, so scripts with the same finder each
        // get a window of their own.
        if (!w || !w->isVisible() || isAnswered(w)) {
            if (now - s.registered > kFindDeadline) finish();
            return;
        }
        s.window = w;
        // Listed before the answer runs, because other scripts may tick in a nested loop during it
        // and would otherwise take this window.
        answered().emplace_back(w);
        s.found = s.lastAnswer = now;
        s.running = true;
        s.act(w);
        s.running = false;
        return;
    }
    // Closed or hidden means answered. The window is forgotten, so that the same widget can be
    // answered by another script when it is shown again.
    if (s.window.isNull() || !s.window->isVisible()) {
        forget(s.window);
        finish();
        return;
    }
    if (now - s.found > s.deadline) {
        ADD_FAILURE() << "the window \"" << titleOf(s.window).toStdString() << "\" was still open "
                      << std::chrono::duration_cast<std::chrono::seconds>(s.deadline).count()
                      << " s after it was answered; closed";
        // The script is ended before the window closes, so that it cannot tick again from handlers
        // that run during the close.
        QWidget* w = s.window;
        forget(w);
        finish();
        closeWindow(w);
        return;
    }
    // The answer is repeated every 500 ms until the window goes, so it must bear running more than
    // once. Meanwhile replaying makes WhenFound ignore the follow-up scripts that the first run
    // already registered.
    if (now - s.lastAnswer >= kRetry) {
        s.lastAnswer = now;
        s.running = true;
        ++replaying;
        s.act(s.window);
        --replaying;
        s.running = false;
    }
}

} // namespace

QApplication& TestApplication() {
    // QApplication keeps references to argc and argv for its whole life, hence the statics.
    static int argc = 1;
    static char name[] = "tarnix_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

namespace {
// Holds the timers of the scripts, so that a test's answers end with the test.
QObject& scripts() {
    // Made once as a child of qApp, so the application has to exist before the first script is
    // registered.
    static QObject* holder = new QObject(qApp);
    return *holder;
}
} // namespace

void WhenFound(Finder find, std::function<void(QWidget*)> act, std::chrono::milliseconds deadline) {
    if (replaying > 0) return;
    auto* timer = new QTimer(&scripts());
    // The timer's connection shares ownership of the script, which is therefore freed when the
    // timer is deleted.
    auto script = std::make_shared<Script>(Script{std::move(find), std::move(act), deadline});
    QObject::connect(timer, &QTimer::timeout, timer, [timer, script] { tick(timer, *script); });
    timer->start(kPoll);
}

void WhenShown(std::function<void(QWidget*)> act, std::chrono::milliseconds deadline) {
    WhenFound([] { return QApplication::activeModalWidget(); }, std::move(act), deadline);
}

QWidget* FirstShown(const QMetaObject* type) {
    // cast also accepts subclasses of the type.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && type->cast(w) && !isAnswered(w)) return w;
    return nullptr;
}

void ChooseFile(QFileDialog* dialog, const QString& path) {
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        name->setText(path);
    } else {
        dialog->selectFile(path);
    }
    // Called by name because accept is protected in QFileDialog.
    QMetaObject::invokeMethod(dialog, "accept");
}

// Keeps no list of answered windows: act gets the active modal window at each 20 ms tick until it
// returns true. After the deadline the timer runs on and closes each modal window it meets.
EveryModalWindow::EveryModalWindow(std::function<bool(QWidget*)> act, std::chrono::milliseconds deadline)
    : act_(std::move(act)), end_(Clock::now() + deadline), timer_(std::make_unique<QTimer>()) {
    QObject::connect(timer_.get(), &QTimer::timeout, [this] {
        if (running_) return; // `act` runs a loop of its own (a click that opens the next window)
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) return;
        if (Clock::now() > end_) {
            late_ = true;
            closeWindow(w);
            return;
        }
        running_ = true;
        const bool done = act_(w);
        running_ = false;
        if (done) timer_->stop();
    });
    timer_->start(20);
}

EveryModalWindow::~EveryModalWindow() = default;

void ForgetAnswers() {
    // Without an application, scripts() would create its lasting holder without a parent.
    if (!qApp) return;
    for (QTimer* timer : scripts().findChildren<QTimer*>(Qt::FindDirectChildrenOnly)) {
        timer->stop();
        delete timer;
    }
    answered().clear();
}

QStringList CloseOpenWindows() {
    QStringList titles;
    // The limit ends the loop even when closing keeps opening new windows.
    for (int round = 0; round < 20; ++round) { // a window may open the next as it closes
        QWidget* w = QApplication::activePopupWidget();
        if (!w) w = QApplication::activeModalWidget();
        if (!w)
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->isVisible() && (t->isModal() || qobject_cast<QDialog*>(t) || qobject_cast<QMenu*>(t))) {
                    w = t;
                    break;
                }
        if (!w) break;
        titles << titleOf(w);
        closeWindow(w);
        // A window may refuse to close; hidden, it is not found again in the next round.
        w->hide();
    }
    return titles;
}

} // namespace dialog_script
