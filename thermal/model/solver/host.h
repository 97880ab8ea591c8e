#pragma once
// What the calculation needs of the program around it: message boxes, the beep, one pending
// message dispatched between synchronous steps. The window program installs its own; the default
// answers every box with OK and records what was shown (unattended runs and tests).

#include <functional>
#include <string>
#include <vector>

namespace solver {

enum class MessageKind { Ok, Warning, OkCancel };

class CalcHost {
public:
    virtual ~CalcHost() = default;
    // Shows a box; true for OK.
    virtual bool Message(const std::string& text, MessageKind kind) = 0;
    virtual void Beep() = 0;
    // Takes one pending window message from the queue and dispatches it.
    virtual void PumpOneMessage() = 0;
};

class RecordingHost : public CalcHost {
public:
    bool Message(const std::string& text, MessageKind) override {
        messages.push_back(text);
        if (onMessage) onMessage();
        return answerOk;
    }
    void Beep() override { ++beeps; }
    void PumpOneMessage() override {
        ++pumps;
        if (onPump) onPump();
    }

    std::vector<std::string> messages;
    int beeps = 0;
    int pumps = 0;
    bool answerOk = true;
    // Called from PumpOneMessage: what a pending message would do (press a monitor button...).
    std::function<void()> onPump;
    // Called inside Message: what the box's own message loop would do meanwhile.
    std::function<void()> onMessage;
};

// The installed host (never null); null restores the default recording host.
CalcHost& Host();
void SetHost(CalcHost* host);
RecordingHost& DefaultHost();

}  // namespace solver
