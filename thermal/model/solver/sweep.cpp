#include "thermal/model/solver/sweep.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace solver {
namespace {

// Lowest and highest signed change of one row; the first of equal values stays, as in the serial
// running comparison, so folding the rows in order gives the serial result exactly.
struct RowSpan {
    double mn = 100000.0;
    double mx = -100000.0;
};

void Fold(RowSpan& into, const RowSpan& r) {
    if (r.mn < into.mn) into.mn = r.mn;
    if (r.mx > into.mx) into.mx = r.mx;
}

// Relaxes columns [j0, j1) of row i. Returns the column of a free cell without conductance, or -1.
template <bool Track> int RelaxRow(const SweepField& f, int i, int j0, int j1, double relax, RowSpan& span) {
    const long s = f.stride;
    double* T = f.value + i * s;
    const double* Td = T + s;
    const double* Tu = T - s;
    const double* gx = f.gx + i * s;
    const double* gy = f.gy + i * s;
    const double* gyd = gy + s;
    const int* held = f.held + i * s;
    const double* src = f.source ? f.source + i * s : nullptr;
    const double* cap = f.cap ? f.cap + i * s : nullptr;
    const bool up = i > 0;
    for (int j = j0; j < j1; ++j) {
        if (held[j]) continue;
        double S = src ? src[j] : 0.0;
        double G = 0.0;
        G += gx[j + 1];
        S += gx[j + 1] * T[j + 1];
        G += gyd[j];
        S += gyd[j] * Td[j];
        if (j > 0) {
            G += gx[j];
            S += gx[j] * T[j - 1];
        }
        if (up) {
            G += gy[j];
            S += gy[j] * Tu[j];
        }
        if (G == 0) return j;
        double t = S / G;
        if (cap) t = t <= cap[j] ? t : cap[j];
        const double d = t - T[j];
        T[j] = t + relax * d;
        if constexpr (Track) {
            if (d < span.mn) span.mn = d;
            if (d > span.mx) span.mx = d;
        }
    }
    return -1;
}

int RelaxRowAny(const SweepField& f, int i, int j0, int j1, double relax, bool track, RowSpan& span) {
    return track ? RelaxRow<true>(f, i, j0, j1, relax, span) : RelaxRow<false>(f, i, j0, j1, relax, span);
}

// The first free cell of row i without conductance, computed as the sweep computes it, or -1.
int FindIsolatedCell(const SweepField& f, int i) {
    const long s = f.stride;
    const double* gx = f.gx + i * s;
    const double* gy = f.gy + i * s;
    const double* gyd = gy + s;
    const int* held = f.held + i * s;
    for (int j = 0; j < f.cols; ++j) {
        if (held[j]) continue;
        double G = 0.0;
        G += gx[j + 1];
        G += gyd[j];
        if (j > 0) G += gx[j];
        if (i > 0) G += gy[j];
        if (G == 0) return j;
    }
    return -1;
}

// Worker threads that sleep between steps; the calling thread works as worker 0.
class SweepPool {
public:
    static SweepPool& Instance() {
        static SweepPool pool;
        return pool;
    }

    int Size() const { return static_cast<int>(m_threads.size()) + 1; }

    // Runs job(w) for w = 0 .. n-1 (n ≤ Size()), w = 0 on the calling thread; returns when all end.
    void Run(int n, const std::function<void(int)>& job) {
        std::unique_lock lock(m_runMutex); // one step at a time, whoever calls
        {
            std::lock_guard g(m_mutex);
            m_job = &job;
            m_active = n;
            m_pending = n - 1;
            ++m_generation;
        }
        m_wake.notify_all();
        job(0);
        std::unique_lock g(m_mutex);
        m_done.wait(g, [&] { return m_pending == 0; });
        m_job = nullptr;
    }

private:
    SweepPool() {
        const int hw = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        const int n = std::min(hw, 8);
        for (int w = 1; w < n; ++w)
            m_threads.emplace_back([this, w] { Loop(w); });
    }
    ~SweepPool() {
        {
            std::lock_guard g(m_mutex);
            m_quit = true;
            ++m_generation;
        }
        m_wake.notify_all();
        for (auto& t : m_threads)
            t.join();
    }

    void Loop(int w) {
        unsigned long seen = 0;
        for (;;) {
            const std::function<void(int)>* job = nullptr;
            {
                std::unique_lock g(m_mutex);
                m_wake.wait(g, [&] { return m_generation != seen; });
                seen = m_generation;
                if (m_quit) return;
                if (w >= m_active) continue;
                job = m_job;
            }
            (*job)(w);
            std::lock_guard g(m_mutex);
            if (--m_pending == 0) m_done.notify_one();
        }
    }

    std::vector<std::thread> m_threads;
    std::mutex m_runMutex;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    const std::function<void(int)>* m_job = nullptr;
    unsigned long m_generation = 0;
    int m_active = 0;
    int m_pending = 0;
    bool m_quit = false;
};

struct alignas(64) Slot {
    std::atomic<long long> v{-1};
};

inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

} // namespace

SweepResult SweepSerial(const SweepField& f, int sweeps, double relax) {
    SweepResult res;
    RowSpan total;
    for (int s = 0; s < sweeps; ++s) {
        const bool track = s == sweeps - 1;
        for (int i = 0; i < f.rows; ++i) {
            RowSpan row;
            const int bad = RelaxRowAny(f, i, 0, f.cols, relax, track, row);
            if (track) Fold(total, row);
            if (bad >= 0) {
                res.ok = false;
                res.badRow = i;
                res.badCol = bad;
                res.minChange = total.mn;
                res.maxChange = total.mx;
                return res;
            }
        }
    }
    res.minChange = total.mn;
    res.maxChange = total.mx;
    return res;
}

int DefaultSweepThreads() {
    return std::min(SweepPool::Instance().Size(), 8);
}

SweepResult SweepPipelined(const SweepField& f, int sweeps, double relax, int threads) {
    if (threads <= 0) threads = DefaultSweepThreads();
    threads = std::min(threads, SweepPool::Instance().Size());
    // Filling and draining the pipeline costs about two columns per worker; not worth it on small grids.
    if (threads < 2 || sweeps <= 0 || f.rows < 2 || f.cols < 8 || static_cast<long>(f.rows) * f.cols < 4096)
        return SweepSerial(f, sweeps, relax);
    threads = std::min(threads, f.rows * sweeps);

    const int R = f.rows;
    const int C = f.cols;
    const long long width = C + 1;
    const long long total = static_cast<long long>(R) * sweeps;
    std::vector<Slot> slots(threads);
    std::vector<RowSpan> lastSweep(R);
    std::atomic<bool> abort{false};
    int badRow = -1, badCol = -1;

    // Slot w holds k * width + columns done of the virtual row k (sweep * R + row) worker w is on.
    auto wait = [&](long long k, long long need) -> bool {
        const Slot& prev = slots[(k - 1) % threads];
        const long long target = (k - 1) * width + need;
        int spins = 0;
        while (prev.v.load(std::memory_order_acquire) < target) {
            if (abort.load(std::memory_order_relaxed)) return false;
            if (++spins < 256)
                CpuRelax();
            else
                std::this_thread::yield();
        }
        return true;
    };
    auto job = [&](int w) {
        for (long long k = w; k < total; k += threads) {
            const int s = static_cast<int>(k / R);
            const int i = static_cast<int>(k % R);
            const bool track = s == sweeps - 1;
            Slot& mine = slots[w];
            mine.v.store(k * width, std::memory_order_release);
            RowSpan span;
            const int bad = s == 0 ? FindIsolatedCell(f, i) : -1;
            if (bad >= 0) {
                // Serial order reaches this cell only after every earlier row is complete.
                if (k > 0 && !wait(k, C)) return;
                RelaxRowAny(f, i, 0, bad, relax, track, span);
                if (track) lastSweep[i] = span;
                badRow = i;
                badCol = bad;
                abort.store(true);
                return;
            }
            int j = 0;
            while (j < C) {
                int end = C;
                if (k > 0) {
                    const Slot& prev = slots[(k - 1) % threads];
                    long long done = prev.v.load(std::memory_order_acquire) - (k - 1) * width;
                    if (done < std::min<long long>(j + 2, C)) {
                        if (!wait(k, std::min(j + 2, C))) return;
                        done = prev.v.load(std::memory_order_acquire) - (k - 1) * width;
                    }
                    // The row above has finished `done` columns: this row may work on all but the last.
                    end = done >= C ? C : static_cast<int>(done) - 1;
                }
                end = std::min(end, j + 64);
                RelaxRowAny(f, i, j, end, relax, track, span);
                j = end;
                mine.v.store(k * width + j, std::memory_order_release);
            }
            if (track) lastSweep[i] = span;
        }
    };
    SweepPool::Instance().Run(threads, job);

    SweepResult res;
    RowSpan totalSpan;
    if (badRow >= 0) {
        res.ok = false;
        res.badRow = badRow;
        res.badCol = badCol;
        // Only a first sweep stops early; with one sweep its rows before the failure count.
        if (sweeps == 1) {
            for (int i = 0; i <= badRow; ++i)
                Fold(totalSpan, lastSweep[i]);
        }
    } else {
        for (int i = 0; i < R; ++i)
            Fold(totalSpan, lastSweep[i]);
    }
    res.minChange = totalSpan.mn;
    res.maxChange = totalSpan.mx;
    return res;
}

namespace {

struct SweepTuner {
    static constexpr int kCandidates = 4; // serial, 2, 4, 8 workers
    static constexpr int kWorkers[kCandidates] = {1, 2, 4, 8};
    static constexpr int kWindow = 3;
    // The last few times per cell of each choice; 0 = none yet. The best of them counts: a single
    // slow step (a worker lost its core for a moment) does not condemn a choice, a lasting load
    // fills the whole window within a few steps.
    double samples[kCandidates][kWindow] = {};
    int next[kCandidates] = {};
    long steps = 0;
    int probe = 0;

    double Cost(int c) const {
        double best = 0;
        for (double v : samples[c])
            if (v > 0 && (best == 0 || v < best)) best = v;
        return best;
    }
    int Choose(int available) {
        ++steps;
        int best = -1;
        for (int c = 0; c < kCandidates && kWorkers[c] <= available; ++c) {
            if (Cost(c) == 0) return c;
            if (best < 0 || Cost(c) < Cost(best)) best = c;
        }
        // Now and then look at a neighbouring choice again: the load of the machine changes.
        if (steps % 16 == 0) {
            probe = probe == best - 1 ? best + 1 : best - 1;
            if (probe >= 0 && probe < kCandidates && kWorkers[probe] <= available) return probe;
        }
        return best;
    }
    void Record(int c, double ns) {
        samples[c][next[c]] = ns;
        next[c] = (next[c] + 1) % kWindow;
    }
};

} // namespace

SweepResult SweepAuto(const SweepField& f, int sweeps, double relax) {
    const long cells = static_cast<long>(f.rows) * f.cols * sweeps;
    if (sweeps <= 0 || cells < 4096 * 4 || f.rows < 2) return SweepSerial(f, sweeps, relax);
    static SweepTuner tuner;
    const int c = tuner.Choose(DefaultSweepThreads());
    const auto t0 = std::chrono::steady_clock::now();
    const SweepResult r = SweepTuner::kWorkers[c] == 1
                              ? SweepSerial(f, sweeps, relax)
                              : SweepPipelined(f, sweeps, relax, SweepTuner::kWorkers[c]);
    const auto t1 = std::chrono::steady_clock::now();
    tuner.Record(c, std::chrono::duration<double, std::nano>(t1 - t0).count() / static_cast<double>(cells));
    return r;
}

} // namespace solver
