// Relaxation sweeps: the plan of fixed coefficients, the row kernel, the serial wave of a step's
// sweeps, the same wave spread over workers, and the automatic choice between them.

#include "thermal/model/solver/sweep.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace solver {

void SweepPlan::Prepare(const SweepField& f) {
    m_gx = f.gx;
    m_gy = f.gy;
    m_held = f.held;
    m_rows = f.rows;
    m_cols = f.cols;
    m_badRow = m_badCol = -1;
    m_inverse.assign(static_cast<size_t>(std::max(0, f.rows)) * std::max(0, f.cols), 0.0);
    m_rowHasSource.assign(std::max(0, f.rows), 0);
    const long s = f.stride;
    for (int i = 0; i < f.rows; ++i) {
        const double* gx = f.gx + i * s;
        const double* gy = f.gy + i * s;
        const double* gyd = gy + s;
        const int* held = f.held + i * s;
        const double* src = f.source ? f.source + i * s : nullptr;
        double* inv = m_inverse.data() + static_cast<long>(i) * f.cols;
        for (int j = 0; j < f.cols; ++j) {
            if (held[j]) {
                inv[j] = -1.0;
                continue;
            }
            // a held cell's entry holds its heat flow, which changes at every step: only free cells count
            if (src && src[j] != 0) m_rowHasSource[i] = 1;
            double G = 0.0;
            G += gx[j + 1];
            G += gyd[j];
            if (j > 0) G += gx[j];
            if (i > 0) G += gy[j];
            if (G == 0) {
                if (m_badRow < 0) {
                    m_badRow = i;
                    m_badCol = j;
                }
                continue;
            }
            inv[j] = 1.0 / G;
        }
    }
}

bool SweepPlan::PreparedFor(const SweepField& f) const {
    return m_gx == f.gx && m_gy == f.gy && m_held == f.held && m_rows == f.rows && m_cols == f.cols &&
           m_inverse.size() == static_cast<size_t>(std::max(0, f.rows)) * std::max(0, f.cols);
}

namespace {

// Lowest and highest signed change of one row; the first of equal values stays, as in a running
// comparison, so folding the rows in order gives the same result however they were computed.
struct RowSpan {
    double mn = 100000.0;
    double mx = -100000.0;
};

void Fold(RowSpan& into, const RowSpan& r) {
    if (r.mn < into.mn) into.mn = r.mn;
    if (r.mx > into.mx) into.mx = r.mx;
}

// A row of zeros standing in for the missing row above row 0 and for a missing source term.
struct Zeros {
    std::vector<double> v;
    const double* For(int cols) {
        if (static_cast<int>(v.size()) < cols + 1) v.assign(cols + 1, 0.0);
        return v.data();
    }
};

struct Sweep {
    const SweepField& f;
    const SweepPlan& plan;
    const double* zeros;
    double relax;
};

// The cell left of a stretch of a row: its value before this sweep and its change in it (0 for
// a held cell, and for the missing cell left of column 0, whose value counts as 0).
struct LeftCell {
    double old = 0.0;
    double change = 0.0;
};

// Relaxes columns [j0, j1) of row i; `left` describes cell j0 - 1 and afterwards cell j1 - 1.
//
// With the source and the right, lower and upper neighbours summed into a, a free cell's change is
//   d = (a + gl * left) / G - old,   and its new value  old + (1 + relax) * d.
// The left neighbour's new value is its old value plus (1 + relax) times its change, so
//   d = (c - old) + f * (change of the left cell),   c = a / G + gl / G * (old value of the left cell),
// with c and f known before the left cell is done: one multiply and one add carry the sweep from
// one cell to the next.
template <bool Track, bool Capped>
void RelaxRow(const Sweep& sw, int i, int j0, int j1, LeftCell& left, RowSpan& span) {
    const SweepField& f = sw.f;
    const long s = f.stride;
    double* T = f.value + i * s;
    const double* Td = T + s;
    const double* Tu = i > 0 ? T - s : sw.zeros;
    const double* gx = f.gx + i * s;
    const double* gy = i > 0 ? f.gy + i * s : sw.zeros;
    const double* gyd = f.gy + (i + 1) * s;
    const double* src = f.source && sw.plan.RowHasSource(i) ? f.source + i * s : sw.zeros;
    const double* cap = Capped ? f.cap + i * s : nullptr;
    const double* inv = sw.plan.Inverse(i);
    const double w = 1.0 + sw.relax;
    double prevOld = left.old, prevChange = left.change;
    for (int j = j0; j < j1; ++j) {
        const double g = inv[j];
        const double old = T[j];
        if (g < 0) { // held
            prevOld = old;
            prevChange = 0.0;
            continue;
        }
        const double a = ((src[j] + gx[j + 1] * T[j + 1]) + gyd[j] * Td[j]) + gy[j] * Tu[j];
        const double gl = (j > 0 ? gx[j] : 0.0) * g;
        // c is the new value the cell would get from the left cell's old value; a cell keeps its
        // value exactly once it equals c and the left cell stays put.
        const double c = a * g + gl * prevOld;
        double d = (c - old) + (gl * w) * prevChange;
        if constexpr (Capped) {
            if (!(old + d <= cap[j])) d = cap[j] - old;
        }
        if constexpr (Track) {
            if (d < span.mn) span.mn = d;
            if (d > span.mx) span.mx = d;
        }
        T[j] = old + w * d;
        prevOld = old;
        prevChange = d;
    }
    left.old = prevOld;
    left.change = prevChange;
}

void RelaxRowAny(const Sweep& sw, int i, int j0, int j1, bool track, LeftCell& left, RowSpan& span) {
    if (sw.f.cap)
        track ? RelaxRow<true, true>(sw, i, j0, j1, left, span) : RelaxRow<false, true>(sw, i, j0, j1, left, span);
    else
        track ? RelaxRow<true, false>(sw, i, j0, j1, left, span) : RelaxRow<false, false>(sw, i, j0, j1, left, span);
}

// A whole row.
void RelaxRowAny(const Sweep& sw, int i, int j1, bool track, RowSpan& span) {
    LeftCell left;
    RelaxRowAny(sw, i, 0, j1, track, left, span);
}

// A free cell without conductance stops the first sweep there; the cells before it are relaxed.
SweepResult StopAtIsolatedCell(const Sweep& sw, int sweeps) {
    const SweepPlan& plan = sw.plan;
    const bool track = sweeps == 1;
    RowSpan total;
    for (int i = 0; i <= plan.BadRow(); ++i) {
        RowSpan row;
        RelaxRowAny(sw, i, i == plan.BadRow() ? plan.BadCol() : sw.f.cols, track, row);
        if (track) Fold(total, row);
    }
    SweepResult res;
    res.ok = false;
    res.badRow = plan.BadRow();
    res.badCol = plan.BadCol();
    res.minChange = total.mn;
    res.maxChange = total.mx;
    return res;
}

// The rows of all sweeps in wave order: wave w holds row w of sweep 0, row w - 1 of sweep 1, ...
// Row i of sweep s reads row i - 1 of sweep s and row i + 1 of sweep s - 1, both earlier in it.
template <class Visit> void ForEachInWaveOrder(int rows, int sweeps, Visit&& visit) {
    for (int w = 0; w < rows + sweeps - 1; ++w)
        for (int s = std::max(0, w - rows + 1); s <= std::min(sweeps - 1, w); ++s)
            visit(w - s, s);
}

// A count that threads wait on: rows done by one strip (in wave order), jobs handed to a worker or
// finished by the workers; and how many threads sleep on it.
struct alignas(64) Progress {
    std::atomic<int> done{0};
    std::atomic<int> sleepers{0};

    void Publish(int rows) {
        done.store(rows, std::memory_order_seq_cst);
        WakeSleepers();
    }
    void Add(int rows) {
        done.fetch_add(rows, std::memory_order_seq_cst);
        WakeSleepers();
    }
    // Only a sleeper needs the system call; the change of `done` and the sleeper's count are
    // both sequentially consistent, so a sleeper either sees the new value or is woken.
    void WakeSleepers() {
        if (sleepers.load(std::memory_order_seq_cst) > 0) done.notify_all();
    }
};

inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Waits until p has done at least `need` rows and returns how many it has done. A spin covers the
// usual hand-over, which takes a fraction of a row; a strip that does not move on for longer (its
// worker lost its core) is waited for yielding the core, and then asleep.
constexpr long kSpinNs = 20000;   // a strip is rarely further behind than this while its core runs
constexpr long kYieldNs = 200000; // then let a waiting thread (maybe the late strip's) have the core

int WaitAtLeast(Progress& p, int need) {
    int v = p.done.load(std::memory_order_acquire);
    if (v >= need) return v;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    for (;;) {
        for (int k = 0; k < 32; ++k) {
            CpuRelax();
            v = p.done.load(std::memory_order_acquire);
            if (v >= need) return v;
        }
        const long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
        if (ns > kSpinNs + kYieldNs) break;
        if (ns > kSpinNs) std::this_thread::yield();
    }
    p.sleepers.fetch_add(1, std::memory_order_seq_cst);
    while ((v = p.done.load(std::memory_order_seq_cst)) < need)
        p.done.wait(v, std::memory_order_seq_cst);
    p.sleepers.fetch_sub(1, std::memory_order_relaxed);
    return v;
}

// Worker threads that wait for their next job between steps, spinning a little and then asleep;
// the calling thread works as worker 0. Each worker has a ticket of its own, so a step wakes just
// the workers it uses.
class SweepPool {
public:
    static SweepPool& Instance() {
        static SweepPool pool;
        return pool;
    }

    int Size() const { return m_count + 1; }

    // Runs job(w) for w = 0 .. n-1 (n ≤ Size()), w = 0 on the calling thread; returns when all end.
    void Run(int n, const std::function<void(int)>& job) {
        std::lock_guard lock(m_runMutex); // one step at a time, whoever calls
        m_job = &job;
        for (int w = 1; w < n; ++w)
            m_workers[w - 1].ticket.Publish(++m_workers[w - 1].handed);
        job(0);
        m_finishedJobs += n - 1;
        WaitAtLeast(m_finished, m_finishedJobs);
        m_job = nullptr;
    }

private:
    struct Worker {
        Progress ticket; // jobs handed to the worker so far
        int handed = 0;  // written by the caller of Run only
    };

    SweepPool() : m_count(DefaultSweepThreads() - 1), m_workers(std::make_unique<Worker[]>(m_count)) {
        for (int w = 1; w <= m_count; ++w)
            m_threads.emplace_back([this, w] { Loop(w); });
    }
    ~SweepPool() {
        m_quit.store(true);
        for (int w = 1; w <= m_count; ++w)
            m_workers[w - 1].ticket.Publish(++m_workers[w - 1].handed);
        for (auto& t : m_threads)
            t.join();
    }

    void Loop(int w) {
        Worker& me = m_workers[w - 1];
        for (int seen = 1;; ++seen) {
            WaitAtLeast(me.ticket, seen);
            if (m_quit.load()) return;
            (*m_job)(w);
            m_finished.Add(1);
        }
    }

    int m_count;
    std::unique_ptr<Worker[]> m_workers;
    std::vector<std::thread> m_threads;
    std::mutex m_runMutex;
    const std::function<void(int)>* m_job = nullptr;
    Progress m_finished;   // jobs the workers have finished so far
    int m_finishedJobs = 0; // jobs handed out so far, by the caller of Run
    std::atomic<bool> m_quit{false};
};

// Scratch of the parallel sweep, kept between steps.
struct ParallelScratch {
    std::unique_ptr<Progress[]> progress;
    int capacity = 0;
    std::vector<std::pair<int, int>> order; // (row, sweep) in wave order
    std::vector<int> position;              // index in `order` of sweep s, row i at s * rows + i
    int orderRows = -1, orderSweeps = -1;
    std::vector<RowSpan> spans;             // last sweep, strip by strip, row by row
    std::vector<LeftCell> edges;            // last cell of each strip's part of each row, strip by strip
    Zeros zeros;
    std::mutex mutex;                       // one parallel sweep at a time

    Progress* Reset(int n) {
        if (n > capacity) {
            progress = std::make_unique<Progress[]>(n);
            capacity = n;
        }
        for (int k = 0; k < n; ++k) {
            progress[k].done.store(0, std::memory_order_relaxed);
            progress[k].sleepers.store(0, std::memory_order_relaxed);
        }
        return progress.get();
    }
    void Order(int rows, int sweeps) {
        if (rows == orderRows && sweeps == orderSweeps) return;
        order.clear();
        position.assign(static_cast<size_t>(rows) * sweeps, 0);
        ForEachInWaveOrder(rows, sweeps, [&](int i, int s) {
            position[static_cast<size_t>(s) * rows + i] = static_cast<int>(order.size());
            order.emplace_back(i, s);
        });
        orderRows = rows;
        orderSweeps = sweeps;
    }
};

constexpr int kMinStripWidth = 32; // columns; narrower strips spend more on hand-overs than they gain

} // namespace

int DefaultSweepThreads() {
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 64);
}

SweepResult SweepSerial(const SweepField& f, const SweepPlan& plan, int sweeps, double relax) {
    static thread_local Zeros zeros;
    const Sweep sw{f, plan, zeros.For(f.cols), relax};
    if (sweeps <= 0) return SweepResult{};
    if (plan.BadRow() >= 0) return StopAtIsolatedCell(sw, sweeps);
    RowSpan total;
    ForEachInWaveOrder(f.rows, sweeps, [&](int i, int s) {
        const bool track = s == sweeps - 1;
        RowSpan row;
        RelaxRowAny(sw, i, f.cols, track, row);
        if (track) Fold(total, row); // the last sweep's rows come in order
    });
    SweepResult res;
    res.minChange = total.mn;
    res.maxChange = total.mx;
    return res;
}

// Every worker owns a strip of columns and runs the wave of rows over it. A strip may relax row i
// of sweep s when the strip on its left has done it (the left neighbours are new) and the strip
// on its right has done row i of sweep s - 1 (the right neighbours are that sweep's); the strip on
// the right cannot run ahead of it, as it waits in turn. Only the strip edges cross cores.
SweepResult SweepPipelined(const SweepField& f, const SweepPlan& plan, int sweeps, double relax, int threads) {
    if (threads <= 0) threads = DefaultSweepThreads();
    threads = std::min({threads, SweepPool::Instance().Size(), f.cols / kMinStripWidth});
    if (threads < 2 || sweeps <= 0 || plan.BadRow() >= 0 || static_cast<long>(f.rows) * f.cols < 4096)
        return SweepSerial(f, plan, sweeps, relax);

    static ParallelScratch scratch;
    std::lock_guard lock(scratch.mutex);
    const int R = f.rows;
    const int C = f.cols;
    const int P = threads;
    const int total = R * sweeps;
    Progress* progress = scratch.Reset(P);
    scratch.Order(R, sweeps);
    scratch.spans.assign(static_cast<size_t>(R) * P, RowSpan{});
    scratch.edges.assign(static_cast<size_t>(R) * P, LeftCell{});
    const Sweep sw{f, plan, scratch.zeros.For(C), relax};
    const auto& order = scratch.order;
    const auto& position = scratch.position;

    auto job = [&](int p) {
        const int j0 = static_cast<int>(static_cast<long>(C) * p / P);
        const int j1 = static_cast<int>(static_cast<long>(C) * (p + 1) / P);
        for (int t = 0; t < total; ++t) {
            const auto [i, s] = order[t];
            if (p > 0) WaitAtLeast(progress[p - 1], t + 1);
            if (p < P - 1 && s > 0) WaitAtLeast(progress[p + 1], position[static_cast<size_t>(s - 1) * R + i] + 1);
            const bool track = s == sweeps - 1;
            // The left strip's last cell of this row, as it left it in this sweep; the strip
            // does not touch the row again before this one has done it.
            LeftCell left = p > 0 ? scratch.edges[static_cast<size_t>(p - 1) * R + i] : LeftCell{};
            RowSpan span;
            RelaxRowAny(sw, i, j0, j1, track, left, span);
            scratch.edges[static_cast<size_t>(p) * R + i] = left;
            if (track) scratch.spans[static_cast<size_t>(p) * R + i] = span;
            progress[p].Publish(t + 1);
        }
    };
    SweepPool::Instance().Run(P, job);

    RowSpan totalSpan; // row by row, each row left to right: the serial order
    for (int i = 0; i < R; ++i)
        for (int p = 0; p < P; ++p)
            Fold(totalSpan, scratch.spans[static_cast<size_t>(p) * R + i]);
    SweepResult res;
    res.minChange = totalSpan.mn;
    res.maxChange = totalSpan.mx;
    return res;
}

SweepResult SweepSerial(const SweepField& f, int sweeps, double relax) {
    SweepPlan plan;
    plan.Prepare(f);
    return SweepSerial(f, plan, sweeps, relax);
}

SweepResult SweepPipelined(const SweepField& f, int sweeps, double relax, int threads) {
    SweepPlan plan;
    plan.Prepare(f);
    return SweepPipelined(f, plan, sweeps, relax, threads);
}

namespace {

struct SweepTuner {
    static constexpr int kCandidates = 5; // serial, 2, 4, 8 and all workers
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

    SweepTuner() {
        const int all = DefaultSweepThreads();
        for (int w : {1, 2, 4, 8, all})
            if (w <= all && (count == 0 || w > workers[count - 1])) workers[count++] = w;
        for (int c = 0; c < count; ++c)
            interval[c] = 16;
    }
    double Cost(int c) const {
        double best = 0;
        for (double v : samples[c])
            if (v > 0 && (best == 0 || v < best)) best = v;
        return best;
    }
    int Best() const {
        int best = 0;
        for (int c = 1; c < count; ++c)
            if (Cost(c) > 0 && (Cost(best) == 0 || Cost(c) < Cost(best))) best = c;
        return best;
    }
    int Choose() {
        ++steps;
        // First every choice once, from the serial sweep upwards.
        for (int c = 0; c < count; ++c)
            if (Cost(c) == 0) return current = c;
        const int best = Best();
        for (int n : {best - 1, best + 1})
            if (n >= 0 && n < count && steps >= due[n]) return current = n;
        return current = best;
    }
    void Record(int c, double ns) {
        const int before = Best();
        samples[c][next[c]] = ns;
        next[c] = (next[c] + 1) % kWindow;
        if (c != before) {
            interval[c] = Cost(c) < Cost(before) ? 16 : std::min<long>(interval[c] * 2, 1024);
            due[c] = steps + interval[c];
        }
    }
};

} // namespace

SweepResult SweepAuto(const SweepField& f, const SweepPlan& plan, int sweeps, double relax) {
    const long cells = static_cast<long>(f.rows) * f.cols * sweeps;
    if (sweeps <= 0 || cells < 4096 * 4 || f.rows < 2 || plan.BadRow() >= 0)
        return SweepSerial(f, plan, sweeps, relax);
    static SweepTuner tuner;
    const int c = tuner.Choose();
    const auto t0 = std::chrono::steady_clock::now();
    const SweepResult r = tuner.workers[c] == 1 ? SweepSerial(f, plan, sweeps, relax)
                                                : SweepPipelined(f, plan, sweeps, relax, tuner.workers[c]);
    const auto t1 = std::chrono::steady_clock::now();
    tuner.Record(c, std::chrono::duration<double, std::nano>(t1 - t0).count() / static_cast<double>(cells));
    return r;
}

} // namespace solver
