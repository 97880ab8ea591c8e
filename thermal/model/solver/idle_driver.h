#pragma once
// Idle stepping of the calculation: one heat step, then (in the same call) one vapour step, while
// their run flags are set. An event loop hosts it (a zero-timer in the window program); since such
// a timer also fires inside modal dialogs, message boxes and processEvents that a step itself may
// open, a call that arrives while a step is running does nothing.

namespace solver {

class IdleDriver {
public:
    // One idle call: returns non-zero while there is more to do (a run flag is still set).
    int OnIdle();
    // True while a step or a synchronous run is in progress (an idle call returns at once).
    bool Busy() const { return m_busy > 0; }
    // True when a run flag asks for steps.
    static bool Wanted();
    // Ends the interactive heat and vapour runs: no further idle call steps them. The application
    // ends them so when it goes, the cell matrices with it, as the process's end ends them.
    static void EndRuns();

    // Held by a driver that steps synchronously and pumps messages between its steps (result
    // check, batch): the idle calls those pumps cause must not step as well.
    class SyncRun {
    public:
        explicit SyncRun(IdleDriver& d) : m_d(d) { ++m_d.m_busy; }
        ~SyncRun() { --m_d.m_busy; }
        SyncRun(const SyncRun&) = delete;
        SyncRun& operator=(const SyncRun&) = delete;

    private:
        IdleDriver& m_d;
    };

private:
    int m_busy = 0;
};

IdleDriver& TheIdleDriver();

} // namespace solver
