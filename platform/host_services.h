// What core code asks of the program around it: message boxes with their answer, beeps, the wait
// cursor, redrawing every view, progress with cancel and pumping pending window messages.
//
// Core code calls hostServices(); the program installs its implementation once at start
// (setHostServices). Without one, the headless implementation answers: it logs every message
// and takes the default button, so unattended runs never wait for a user. The recording fake
// is for tests: it records every call and answers from a script.
#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace platform {

// OkAll: OK and "Alle" (the component library's box with an All button).
enum class MessageButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel, OkAll };
enum class MessageIcon { None, Error, Question, Warning, Information };

// Values as the Windows call returns them (IDOK ...).
// All: the component library's result of its All button.
enum class MessageAnswer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7, All = 8 };

struct MessageRequest {
    std::string text;
    std::string caption;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    int defaultButton = 0; // 0 = first button (the Windows default), 1 = second, 2 = third
};

// The answer of the button at `index` (a default past the last button means the first).
MessageAnswer messageButtonAnswer(MessageButtons buttons, int index);
const char* messageAnswerName(MessageAnswer a);

class HostServices {
public:
    virtual ~HostServices() = default;

    virtual MessageAnswer messageBox(const MessageRequest& request) = 0;
    virtual void beep(MessageIcon kind) = 0;
    // Nested: the cursor is back to normal after as many ends as begins.
    virtual void beginWaitCursor() = 0;
    virtual void endWaitCursor() = 0;
    virtual void updateAllViews() = 0;

    // Progress of a long operation; progressStep returns false once the user has cancelled.
    virtual void progressBegin(const std::string& title, int total) = 0;
    virtual bool progressStep(int done) = 0;
    virtual void progressEnd() = 0;
    // Hides the progress of the running operation (while a question is asked) and shows it again.
    virtual void progressShow(bool) {}

    // Handles pending window messages; false when the program was asked to quit.
    virtual bool pumpMessages() = 0;

    // True when no user answers (the default answers are taken): a question whose every answer
    // loses data is then not asked, and the safe way is taken.
    virtual bool isUnattended() const { return false; }

    MessageAnswer messageBox(const std::string& text, const std::string& caption,
                             MessageButtons buttons = MessageButtons::Ok, MessageIcon icon = MessageIcon::None,
                             int defaultButton = 0) {
        return messageBox(MessageRequest{text, caption, buttons, icon, defaultButton});
    }
};

HostServices& hostServices();
// nullptr restores the built-in headless implementation. The caller keeps ownership.
void setHostServices(HostServices* services);

// Begins the wait cursor for the lifetime of the object.
class WaitCursor {
public:
    WaitCursor() { hostServices().beginWaitCursor(); }
    ~WaitCursor() { hostServices().endWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// For unattended runs: every message goes to the log (default std::cerr) with the answer taken;
// nothing waits, nothing is cancelled.
class HeadlessHostServices : public HostServices {
public:
    explicit HeadlessHostServices(std::ostream* log = nullptr) : m_log(log) {}
    using HostServices::messageBox;
    MessageAnswer messageBox(const MessageRequest& request) override;
    void beep(MessageIcon) override {}
    void beginWaitCursor() override {}
    void endWaitCursor() override {}
    void updateAllViews() override {}
    void progressBegin(const std::string& title, int total) override;
    bool progressStep(int) override { return true; }
    void progressEnd() override {}
    bool pumpMessages() override { return true; }
    bool isUnattended() const override { return true; }

    int messageCount() const { return m_messages; }
    // Messages shown with the error icon, for the exit code of an unattended run.
    int errorCount() const { return m_errors; }

private:
    std::ostream& log() const;
    std::ostream* m_log;
    int m_messages = 0;
    int m_errors = 0;
    mutable std::mutex m_mutex;
};

// Test fake: records each call and answers from a script.
class RecordingHostServices : public HostServices {
public:
    struct Call {
        std::string kind; // "messageBox", "beep", "beginWaitCursor", "endWaitCursor", "updateAllViews",
                          // "progressBegin", "progressStep", "progressEnd", "progressShow",
                          // "pumpMessages"
        MessageRequest message;  // messageBox
        std::string title;       // progressBegin
        int value = 0; // progressBegin: total; progressStep: done; progressShow: 1 shown; beep: the icon
        std::optional<MessageAnswer> answer; // messageBox
    };

    // Answers for the coming message boxes, in order; when none is left the default button.
    std::deque<MessageAnswer> answers;
    // progressStep returns false from this step value on.
    std::optional<int> cancelAtStep;
    // pumpMessages returns false from its n-th call on (1 = the first).
    std::optional<int> quitAtPump;

    using HostServices::messageBox;
    MessageAnswer messageBox(const MessageRequest& request) override;
    void beep(MessageIcon kind) override;
    void beginWaitCursor() override;
    void endWaitCursor() override;
    void updateAllViews() override;
    void progressBegin(const std::string& title, int total) override;
    bool progressStep(int done) override;
    void progressEnd() override;
    void progressShow(bool visible) override;
    bool pumpMessages() override;

    const std::vector<Call>& calls() const { return m_calls; }
    std::vector<Call> callsOf(const std::string& kind) const;
    int waitCursorDepth() const { return m_waitDepth; }
    void clear() { m_calls.clear(); }

private:
    std::vector<Call> m_calls;
    int m_waitDepth = 0;
    int m_pumps = 0;
};

} // namespace platform
