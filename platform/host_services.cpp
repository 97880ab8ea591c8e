/*
 * Routes requests for user interaction to whichever implementation is installed, and supplies two
 * that need no user. hostServices reads one atomic pointer and falls back to a headless object
 * when it is null. Both implementations pick the default answer through messageButtonAnswer. The
 * headless one writes to a log and counts under a mutex; the recording one appends each call to a
 * list without locking, and its replies come from fields that the test sets beforehand.
 */
#include "platform/host_services.h"

#include <atomic>
#include <iostream>

namespace platform {
namespace {

HeadlessHostServices& builtIn() {
    // Built on first use, so it is ready even when called while other static objects are still
    // being initialised.
    static HeadlessHostServices services;
    return services;
}

std::atomic<HostServices*> g_services{nullptr};

} // namespace

MessageAnswer messageButtonAnswer(MessageButtons buttons, int index) {
    using A = MessageAnswer;
    // Indexed by the value of MessageButtons, so the rows must keep the order of that enumeration.
    // Index 2 of YesNoCancel gives Cancel; index 5 or -1 falls back to the first button, Yes.
    static const std::vector<A> sets[] = {
        {A::Ok}, {A::Ok, A::Cancel}, {A::Abort, A::Retry, A::Ignore}, {A::Yes, A::No, A::Cancel},
        {A::Yes, A::No}, {A::Retry, A::Cancel}, {A::Ok, A::All},
    };
    const auto& set = sets[static_cast<int>(buttons)];
    return index >= 0 && static_cast<std::size_t>(index) < set.size() ? set[static_cast<std::size_t>(index)] : set[0];
}

const char* messageAnswerName(MessageAnswer a) {
    switch (a) {
    case MessageAnswer::Ok: return "OK";
    case MessageAnswer::Cancel: return "Cancel";
    case MessageAnswer::Abort: return "Abort";
    case MessageAnswer::Retry: return "Retry";
    case MessageAnswer::Ignore: return "Ignore";
    case MessageAnswer::Yes: return "Yes";
    case MessageAnswer::No: return "No";
    case MessageAnswer::All: return "All";
    }
    // Reached only for a value outside the enumeration. With no default case, compilers can warn
    // when a new answer lacks a name.
    return "?";
}

HostServices& hostServices() {
    // Loaded once into s: with a second load, another thread could set the pointer to null between
    // the test and the use.
    HostServices* s = g_services.load();
    return s ? *s : builtIn();
}

// The atomic covers only the pointer. The installed object must outlive every use, including
// references that callers already got from hostServices.
void setHostServices(HostServices* services) { g_services.store(services); }

// ---- headless ----

std::ostream& HeadlessHostServices::log() const { return m_log ? *m_log : std::cerr; }

MessageAnswer HeadlessHostServices::messageBox(const MessageRequest& request) {
    const MessageAnswer answer = messageButtonAnswer(request.buttons, request.defaultButton);
    // Keeps the counters and the several parts of one log line together when threads report at
    // once. A complete line reads "error [Save]: disk full -> OK".
    std::lock_guard lock(m_mutex);
    ++m_messages;
    if (request.icon == MessageIcon::Error) ++m_errors;
    log() << (request.icon == MessageIcon::Error ? "error" : "message");
    if (!request.caption.empty()) log() << " [" << request.caption << "]";
    log() << ": " << request.text << " -> " << messageAnswerName(answer) << std::endl;
    return answer;
}

void HeadlessHostServices::progressBegin(const std::string& title, int total) {
    std::lock_guard lock(m_mutex);
    // An operation without a title leaves no trace in the log.
    if (!title.empty()) log() << "progress: " << title << " (" << total << ")" << std::endl;
}

// ---- recording fake ----

MessageAnswer RecordingHostServices::messageBox(const MessageRequest& request) {
    MessageAnswer answer = messageButtonAnswer(request.buttons, request.defaultButton);
    if (!answers.empty()) {
        // Taken as scripted, without a check that the request offers such a button.
        answer = answers.front();
        answers.pop_front();
    }
    Call c;
    c.kind = "messageBox";
    c.message = request;
    c.answer = answer;
    m_calls.push_back(std::move(c));
    return answer;
}

void RecordingHostServices::beep(MessageIcon kind) {
    Call c;
    c.kind = "beep";
    c.value = static_cast<int>(kind);
    m_calls.push_back(std::move(c));
}

void RecordingHostServices::beginWaitCursor() {
    ++m_waitDepth;
    // The fields are filled by position (kind, message, title, value, answer), so reordering Call
    // would break these lines. The value is the depth after the call: 1 for the outermost begin.
    m_calls.push_back(Call{"beginWaitCursor", {}, {}, m_waitDepth, {}});
}

void RecordingHostServices::endWaitCursor() {
    // A surplus end leaves the depth at 0 but is still recorded, so a test can find it in the
    // list.
    if (m_waitDepth > 0) --m_waitDepth;
    m_calls.push_back(Call{"endWaitCursor", {}, {}, m_waitDepth, {}});
}

void RecordingHostServices::updateAllViews() { m_calls.push_back(Call{"updateAllViews", {}, {}, 0, {}}); }

void RecordingHostServices::progressBegin(const std::string& title, int total) {
    m_calls.push_back(Call{"progressBegin", {}, title, total, {}});
}

bool RecordingHostServices::progressStep(int done) {
    m_calls.push_back(Call{"progressStep", {}, {}, done, {}});
    // With cancelAtStep = 3, steps 1 and 2 return true, 3 and above false. The decision looks only
    // at done, so a lower step afterwards returns true again.
    return !(cancelAtStep && done >= *cancelAtStep);
}

void RecordingHostServices::progressEnd() { m_calls.push_back(Call{"progressEnd", {}, {}, 0, {}}); }

void RecordingHostServices::progressShow(bool visible) {
    m_calls.push_back(Call{"progressShow", {}, {}, visible ? 1 : 0, {}});
}

bool RecordingHostServices::pumpMessages() {
    // Counts over the object's whole life: clear() empties the list but does not reset this, so
    // quitAtPump still counts the earlier calls.
    ++m_pumps;
    m_calls.push_back(Call{"pumpMessages", {}, {}, m_pumps, {}});
    return !(quitAtPump && m_pumps >= *quitAtPump);
}

// Returns copies in call order, which stay valid after further calls or clear(). A kind that was
// never recorded gives an empty list.
std::vector<RecordingHostServices::Call> RecordingHostServices::callsOf(const std::string& kind) const {
    std::vector<Call> out;
    for (const Call& c : m_calls)
        if (c.kind == kind) out.push_back(c);
    return out;
}

} // namespace platform
