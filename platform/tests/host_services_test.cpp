/*
 * Checks the boxes, progress, message pump and wait cursor that the program asks its host for. One
 * implementation writes each box to a stream and takes the default button; the other answers from
 * a script and keeps a list of the calls. hostServices() hands out the object last given to
 * setHostServices, so the last test installs its recorder, works through the free function and
 * puts the built-in object back before it reads the list.
 */
#include "platform/host_services.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace platform;
using A = MessageAnswer;
using B = MessageButtons;

TEST(HostServices, DefaultButtonAnswers) {
    struct Case {
        B buttons;
        // Counts from zero in the order of the button set's name: 2 in YesNoCancel is Cancel.
        int def;
        A expect;
    } cases[] = {
        {B::Ok, 0, A::Ok},           {B::OkCancel, 1, A::Cancel}, {B::YesNo, 0, A::Yes},
        {B::YesNo, 1, A::No},        {B::YesNoCancel, 2, A::Cancel}, {B::AbortRetryIgnore, 1, A::Retry},
        {B::RetryCancel, 0, A::Retry}, {B::YesNo, 2, A::Yes}, // past the last button: the first
    };
    for (const auto& c : cases) EXPECT_EQ(messageButtonAnswer(c.buttons, c.def), c.expect);
}

TEST(HostServices, HeadlessLogsAndTakesTheDefault) {
    std::ostringstream log;
    HeadlessHostServices h(&log);
    EXPECT_EQ(h.messageBox("Projekt speichern?", "Tarnix", B::YesNoCancel, MessageIcon::Question, 1), A::No);
    // An empty title leaves the brackets out of the log line.
    EXPECT_EQ(h.messageBox("Fertig", ""), A::Ok);
    EXPECT_TRUE(h.progressStep(5));
    EXPECT_TRUE(h.pumpMessages());
    EXPECT_EQ(h.messageBox("Datei fehlt", "Tarnix", B::Ok, MessageIcon::Error), A::Ok);
    EXPECT_EQ(h.messageCount(), 3);
    // Of the three boxes only the one with the Error icon counts here.
    EXPECT_EQ(h.errorCount(), 1);
    EXPECT_EQ(log.str(), "message [Tarnix]: Projekt speichern? -> No\nmessage: Fertig -> OK\n"
                         "error [Tarnix]: Datei fehlt -> OK\n");
}

TEST(HostServices, RecordingFakeAnswersFromItsScript) {
    RecordingHostServices r;
    r.answers = {A::Cancel};
    // Step 2 still returns true, step 3 returns false.
    r.cancelAtStep = 3;
    // Pump calls are counted: the first returns true, the second false.
    r.quitAtPump = 2;
    setHostServices(&r);
    EXPECT_EQ(hostServices().messageBox("a", "c", B::OkCancel), A::Cancel);
    EXPECT_EQ(hostServices().messageBox("b", "c", B::YesNo), A::Yes); // script used up: default
    {
        WaitCursor outer;
        WaitCursor inner;
        // The cursors nest, so the inner one's end must not clear the outer one's.
        EXPECT_EQ(r.waitCursorDepth(), 2);
    }
    EXPECT_EQ(r.waitCursorDepth(), 0);
    hostServices().progressBegin("Rechnen", 10);
    EXPECT_TRUE(hostServices().progressStep(2));
    EXPECT_FALSE(hostServices().progressStep(3));
    EXPECT_TRUE(hostServices().pumpMessages());
    EXPECT_FALSE(hostServices().pumpMessages());
    hostServices().updateAllViews();
    hostServices().beep(MessageIcon::Warning);
    // r is a local object; left installed, it would be a dangling pointer for later tests.
    setHostServices(nullptr);

    std::vector<std::string> kinds;
    for (const auto& c : r.calls()) kinds.push_back(c.kind);
    EXPECT_EQ(kinds, (std::vector<std::string>{"messageBox", "messageBox", "beginWaitCursor", "beginWaitCursor",
                                               "endWaitCursor", "endWaitCursor", "progressBegin", "progressStep",
                                               "progressStep", "pumpMessages", "pumpMessages", "updateAllViews",
                                               "beep"}));
    const auto boxes = r.callsOf("messageBox");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].message.text, "a");
    EXPECT_EQ(boxes[1].answer, A::Yes);
    EXPECT_EQ(r.callsOf("progressBegin")[0].title, "Rechnen");
    EXPECT_EQ(&hostServices() == &r, false); // the built-in one is back
}
