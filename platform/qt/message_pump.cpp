// The one-message pump: an application event filter that, during a pump call, lets the first
// window input event through and keeps the later ones for the next calls.
#include "platform/qt/message_pump.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <deque>
#include <memory>

namespace platform {

namespace {

// The messages of the window system: input delivered to a window.
bool IsWindowInput(const QObject* receiver, const QEvent* event) {
    if (!receiver->isWindowType()) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease: return true;
    default: return false;
    }
}

struct KeptMessage {
    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> event;
};

class OneMessageFilter : public QObject {
public:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        // a modal window opened from inside the call runs a loop of its own: its input is its own
        if (event == handing || QThread::currentThread()->loopLevel() != loopLevel || !IsWindowInput(receiver, event))
            return false;
        if (!taken) {
            taken = true;
            return false;
        }
        kept.push_back({receiver, std::unique_ptr<QEvent>(event->clone())});
        return true;
    }

    std::deque<KeptMessage> kept;
    bool taken = false;   // the current call has handed on its message
    int loopLevel = 0;    // the event loop level of the current call
    int depth = 0;        // pump calls running (a command run from a pump call may pump again)
    QEvent* handing = nullptr;
    bool flushPlanned = false;
};

OneMessageFilter& Filter() {
    static OneMessageFilter* filter = new OneMessageFilter; // lives as long as the application
    return *filter;
}

// Hands on the first kept message that still has its window; false when none was left.
bool HandOnKept(OneMessageFilter& f) {
    while (!f.kept.empty()) {
        KeptMessage m = std::move(f.kept.front());
        f.kept.pop_front();
        if (!m.receiver) continue;
        f.handing = m.event.get();
        QCoreApplication::sendEvent(m.receiver, m.event.get());
        f.handing = nullptr;
        return true;
    }
    return false;
}

// What is kept once no pump runs any more goes to its windows from the event loop.
void PlanFlush(OneMessageFilter& f) {
    if (f.flushPlanned || f.kept.empty()) return;
    f.flushPlanned = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        OneMessageFilter& filter = Filter();
        filter.flushPlanned = false;
        if (filter.depth > 0) {
            PlanFlush(filter);
            return;
        }
        while (HandOnKept(filter)) {
        }
    });
}

} // namespace

bool PumpOneMessage() {
    OneMessageFilter& f = Filter();
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return true;
    const bool outerTaken = f.taken;
    const int outerLevel = f.loopLevel;
    if (f.depth++ == 0) app->installEventFilter(&f);
    f.loopLevel = QThread::currentThread()->loopLevel();
    // a message kept by an earlier call comes before anything new
    f.taken = HandOnKept(f);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (--f.depth == 0) app->removeEventFilter(&f);
    f.taken = outerTaken;
    f.loopLevel = outerLevel;
    PlanFlush(f);
    return !QCoreApplication::closingDown();
}

bool IsPumpingMessages() {
    return Filter().depth > 0;
}

} // namespace platform
