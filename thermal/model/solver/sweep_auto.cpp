// The automatic choice between the serial sweep and the parallel one: by the time each took per
// cell lately, among the choices that fit into the cores other work leaves.

#include "thermal/model/solver/sweep.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#if defined(__linux__)
#include <ctime>
#include <unistd.h>
#endif

namespace solver {

namespace {

struct SweepTuner {
    static constexpr int kCandidates = 5; // serial, 2, 4, 8 and as many workers as there are strips
    static constexpr int kWindow = 3;
    int workers[kCandidates] = {1, 2, 4, 8, 0};
    int count = 0;
    // The last few times per cell of each choice; 0 = none yet. The best of them counts: a single
    // slow step (a worker lost its core for a moment) does not condemn a choice, a lasting load
    // fills the whole window within a few steps.
    double samples[kCandidates][kWindow] = {};
    int next[kCandidates] = {};
    // A neighbour of the best choice is tried again when its time comes; each try that loses
    // doubles the wait, so a choice that stalls on a busy machine costs little.
    long due[kCandidates] = {};
    long interval[kCandidates] = {};
    long steps = 0;
    int current = 0;

    // `most`: the workers the grid has strips for.
    explicit SweepTuner(int most) {
        for (int w : {1, 2, 4, 8, most})
            if (w <= most && (count == 0 || w > workers[count - 1])) workers[count++] = w;
        for (int c = 0; c < count; ++c)
            interval[c] = 16;
    }
    double Cost(int c) const {
        double best = 0;
        for (double v : samples[c])
            if (v > 0 && (best == 0 || v < best)) best = v;
        return best;
    }
    // The best of the first `limit` choices.
    int Best(int limit) const {
        int best = 0;
        for (int c = 1; c < limit; ++c)
            if (Cost(c) > 0 && (Cost(best) == 0 || Cost(c) < Cost(best))) best = c;
        return best;
    }
    // How many choices have at most one worker more than `cores` (the serial sweep always counts):
    // the count of free cores is an estimate, and one worker waiting for its core now and then
    // costs little, unless it is one of two.
    int Limit(int cores) const {
        const int most = cores >= 2 ? cores + 1 : 1;
        int limit = 1;
        while (limit < count && workers[limit] <= most)
            ++limit;
        return limit;
    }
    // Chooses among the choices that fit into `cores` free cores.
    int Choose(int cores) {
        ++steps;
        const int limit = Limit(cores);
        // First every choice once, from the serial sweep upwards.
        for (int c = 0; c < limit; ++c)
            if (Cost(c) == 0) return current = c;
        const int best = Best(limit);
        for (int n : {best - 1, best + 1})
            if (n >= 0 && n < limit && steps >= due[n]) return current = n;
        return current = best;
    }
    void Record(int c, double ns) {
        const int before = Best(count);
        samples[c][next[c]] = ns;
        next[c] = (next[c] + 1) % kWindow;
        if (c != before) {
            interval[c] = Cost(c) < Cost(before) ? 16 : std::min<long>(interval[c] * 2, 1024);
            due[c] = steps + interval[c];
        }
    }
};

// How many cores other work leaves to the sweeps. Two figures count, the larger: the cores other
// work kept busy lately, which is the system's busy time less that of the sweeps (the pool's
// workers and the calling thread) over the last tenth of a second or more (the system counts in
// hundredths of a second per core, so the figure is good to about half a core), and the threads
// ready to run besides the sweeps' own, looked at every hundredth of a second, which tells soon
// when other work starts. A wave over more workers than there are cores left stalls whenever one
// of them waits for its core, and a single such step can cost many serial ones.
class OtherWork {
public:
    // `ours`: threads of the sweeps that may be running now besides the calling one (the workers
    // of the last step, which spin a while before they sleep).
    int FreeCores(int all, int ours) {
#if defined(__linux__)
        const auto now = std::chrono::steady_clock::now();
        if (!m_have || now - m_at >= std::chrono::milliseconds(100)) {
            double busy = 0.0, own = 0.0;
            if (!Read(busy, own)) return all;
            if (m_have) {
                const double wall = std::chrono::duration<double>(now - m_at).count();
                m_busyCores = std::max(0.0, ((busy - m_busy) - (own - m_own)) / wall);
                m_known = true;
            }
            m_have = true;
            m_at = now;
            m_busy = busy;
            m_own = own;
        }
        // Until the first tenth of a second has been seen, no more than two workers.
        if (!m_known) return std::min(all, 2);
        if (now - m_readyAt >= std::chrono::milliseconds(10)) {
            m_ready = std::max(0, ReadyNow() - 1 - ours);
            m_readyAt = now;
            // Other work that has ended: the busy time of the last tenth of a second no longer
            // tells, and is measured afresh from now on.
            if (m_ready + 1 < std::lround(m_busyCores) && Read(m_busy, m_own)) {
                m_busyCores = m_ready;
                m_at = now;
            }
        }
        const int lately = static_cast<int>(std::lround(m_busyCores));
        return std::max(1, all - std::max(lately, m_ready));
#else
        (void)ours;
        return all;
#endif
    }

private:
#if defined(__linux__)
    // Seconds of busy time of all cores since boot, and of the sweeps' threads.
    static bool Read(double& busy, double& own) {
        std::FILE* f = std::fopen("/proc/stat", "r");
        if (!f) return false;
        unsigned long long v[8] = {};
        const int n = std::fscanf(f, "cpu %llu %llu %llu %llu %llu %llu %llu %llu", &v[0], &v[1], &v[2], &v[3],
                                  &v[4], &v[5], &v[6], &v[7]);
        std::fclose(f);
        const long hz = sysconf(_SC_CLK_TCK);
        timespec t{};
        if (n < 8 || hz <= 0 || clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return false;
        // user, nice, system, irq, softirq and the time the host gave to others (steal)
        busy = static_cast<double>(v[0] + v[1] + v[2] + v[5] + v[6] + v[7]) / static_cast<double>(hz);
        own = static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec) +
              SweepWorkerCpuSeconds();
        return true;
    }
    // Threads of all programs ready to run just now, the calling one included; 0 where unknown.
    static int ReadyNow() {
        std::FILE* f = std::fopen("/proc/loadavg", "r");
        if (!f) return 0;
        double a = 0, b = 0, c = 0;
        int running = 0, total = 0;
        const int n = std::fscanf(f, "%lf %lf %lf %d/%d", &a, &b, &c, &running, &total);
        std::fclose(f);
        return n == 5 ? running : 0;
    }
    std::chrono::steady_clock::time_point m_at, m_readyAt;
    double m_busy = 0.0, m_own = 0.0; // at m_at
    int m_ready = 0;                  // other threads ready to run at m_readyAt
    double m_busyCores = 0.0;
    bool m_have = false;  // a first reading taken
    bool m_known = false; // m_busyCores measured
#endif
};

} // namespace

SweepResult SweepAuto(const SweepField& f, const SweepPlan& plan, int sweeps, double relax) {
    const long cells = static_cast<long>(f.rows) * f.cols * sweeps;
    if (sweeps <= 0 || cells < 4096 * 4 || f.rows < 2 || plan.BadRow() >= 0)
        return SweepSerial(f, plan, sweeps, relax);
    // What is fastest depends on the grid: each shape is measured afresh.
    static SweepTuner tuner(1);
    static int shape[3] = {-1, -1, -1};
    if (shape[0] != f.rows || shape[1] != f.cols || shape[2] != sweeps) {
        tuner = SweepTuner(MostSweepWorkers(f.cols));
        shape[0] = f.rows;
        shape[1] = f.cols;
        shape[2] = sweeps;
    }
    static OtherWork others;
    const int c = tuner.Choose(others.FreeCores(DefaultSweepThreads(), tuner.workers[tuner.current] - 1));
    const auto t0 = std::chrono::steady_clock::now();
    const SweepResult r = tuner.workers[c] == 1 ? SweepSerial(f, plan, sweeps, relax)
                                                : SweepPipelined(f, plan, sweeps, relax, tuner.workers[c]);
    const auto t1 = std::chrono::steady_clock::now();
    tuner.Record(c, std::chrono::duration<double, std::nano>(t1 - t0).count() / static_cast<double>(cells));
    return r;
}

} // namespace solver
