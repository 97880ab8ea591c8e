/*
 * Advances the flagged runs by one step per idle call; the vapour flag is tested after the heat
 * step, so a flag set during that step counts at once.
 */
#include "thermal/model/solver/idle_driver.h"

#include "thermal/model/solver/solver.h"

namespace solver {

bool IdleDriver::Wanted() {
    return g_heatRunFlag || g_vapourRunFlag;
}

void IdleDriver::EndRuns() {
    g_heatRunFlag = 0;
    g_vapourRunFlag = 0;
}

int IdleDriver::OnIdle() {
    if (m_busy) return 0;
    SyncRun guard(*this);
    int r = 0;
    if (g_heatRunFlag) r = RechneSchritt();
    if (g_vapourRunFlag) r = RechneSchrittFeuchte();
    return r || Wanted();
}

IdleDriver& TheIdleDriver() {
    static IdleDriver driver;
    return driver;
}

} // namespace solver
