// The parallel sweep: workers that wait for one another without burning their cores, the pool
// they live in, and the wave of a step's sweeps spread over column strips.

#include "thermal/model/solver/sweep.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <climits>
#include <ctime>
#include <linux/futex.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "thermal/model/solver/sweep_row.h"

namespace solver {

using namespace sweep_row;

namespace {

// Sleeping on a count until it changes: bounded naps inside a wave, where a wake-up can be
// missed, or until woken between steps.
constexpr auto kNap = std::chrono::microseconds(200);

#if defined(__linux__)
void SleepWhile(std::atomic<int>& word, int value, bool nap) {
    static_assert(sizeof(std::atomic<int>) == sizeof(int));
    timespec t{0, std::chrono::duration_cast<std::chrono::nanoseconds>(kNap).count()};
    syscall(SYS_futex, reinterpret_cast<int*>(&word), FUTEX_WAIT_PRIVATE, value, nap ? &t : nullptr, nullptr, 0);
}
void WakeAll(std::atomic<int>& word) {
    syscall(SYS_futex, reinterpret_cast<int*>(&word), FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
}
#else
void SleepWhile(std::atomic<int>& word, int value, bool nap) {
    if (nap)
        std::this_thread::sleep_for(kNap);
    else
        word.wait(value, std::memory_order_seq_cst);
}
void WakeAll(std::atomic<int>& word) {
    word.notify_all();
}
#endif

inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Waits until `count` reaches `need` and returns its value. A spin covers the usual hand-over,
// which takes a fraction of a row; a neighbour that does not move on for longer (its worker lost
// its core) is waited for yielding the core, and then asleep: in naps while `napping` (inside a
// wave, where a wake-up can be missed), else until woken. `sleepers` counts the sleeping threads.
constexpr long kSpinNs = 20000;   // a strip is rarely further behind than this while its core runs
constexpr long kYieldNs = 200000; // then let a waiting thread (maybe the late strip's) have the core

int WaitAtLeast(std::atomic<int>& count, std::atomic<int>& sleepers, int need, bool napping = false) {
    int v = count.load(std::memory_order_acquire);
    if (v >= need) return v;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    for (;;) {
        for (int k = 0; k < 32; ++k) {
            CpuRelax();
            v = count.load(std::memory_order_acquire);
            if (v >= need) return v;
        }
        const long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
        if (ns > kSpinNs + kYieldNs) break;
        if (ns > kSpinNs) std::this_thread::yield();
    }
    sleepers.fetch_add(1, std::memory_order_seq_cst);
    while ((v = count.load(std::memory_order_seq_cst)) < need)
        SleepWhile(count, v, napping);
    sleepers.fetch_sub(1, std::memory_order_relaxed);
    return v;
}

// A count of jobs handed to a worker or finished by the workers, and how many threads sleep on
// it. The change of the count and the sleepers' count are both sequentially consistent, so a
// sleeper either sees the new value or is woken.
struct alignas(64) Progress {
    std::atomic<int> done{0};
    std::atomic<int> sleepers{0};

    void Publish(int value) {
        done.store(value, std::memory_order_seq_cst);
        if (sleepers.load(std::memory_order_seq_cst) > 0) WakeAll(done);
    }
    void Add(int n) {
        done.fetch_add(n, std::memory_order_seq_cst);
        if (sleepers.load(std::memory_order_seq_cst) > 0) WakeAll(done);
    }
};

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

    // CPU time the pool's own threads have used, in seconds; 0 where it cannot be read.
    double WorkerCpuSeconds() {
        double sum = 0.0;
#if defined(__linux__)
        for (auto& t : m_threads) {
            clockid_t clock;
            timespec ts{};
            if (pthread_getcpuclockid(t.native_handle(), &clock) == 0 && clock_gettime(clock, &ts) == 0)
                sum += static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
        }
#endif
        return sum;
    }

    // Runs job(w) for w = 0 .. n-1 (n ≤ Size()), w = 0 on the calling thread; returns when all end.
    void Run(int n, const std::function<void(int)>& job) {
        std::lock_guard lock(m_runMutex); // one step at a time, whoever calls
        m_job = &job;
        for (int w = 1; w < n; ++w)
            m_workers[w - 1].ticket.Publish(++m_workers[w - 1].handed);
        job(0);
        m_finishedJobs += n - 1;
        WaitAtLeast(m_finished.done, m_finished.sleepers, m_finishedJobs);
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
            WaitAtLeast(me.ticket.done, me.ticket.sleepers, seen);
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

// What a strip leaves at one row for its neighbours: its last cell there and how far the sweeps
// of this step have come on it. The neighbour that waits for the row finds both in one cache line.
struct alignas(64) RowHandOver {
    double old = 0.0;    // the strip's last cell of the row, as its latest sweep left it
    double change = 0.0;
    std::atomic<int> mark{0}; // `base` + number of this step's sweeps done on the row
};

// The neighbours of one strip asleep on its rows, in a line of its own: the strip reads it at
// every row without waiting for a line that its neighbours keep reading.
struct alignas(64) Sleepers {
    std::atomic<int> count{0};
};

// Publishes with a plain store, so that the strip goes on at once instead of waiting for the
// reader to give the cache line back. A neighbour that falls asleep at that very moment may miss
// the wake-up; it sleeps in short naps and sees the mark at the next.
void Publish(RowHandOver& row, Sleepers& sleepers, int mark) {
    row.mark.store(mark, std::memory_order_release);
    if (sleepers.count.load(std::memory_order_relaxed) > 0) WakeAll(row.mark);
}

void Wait(RowHandOver& row, Sleepers& sleepers, int mark) {
    WaitAtLeast(row.mark, sleepers.count, mark, true);
}

// Scratch of the parallel sweep, kept between steps.
struct ParallelScratch {
    std::unique_ptr<RowHandOver[]> handOvers; // strip by strip, row by row
    size_t capacity = 0;
    std::unique_ptr<Sleepers[]> sleepers;     // strip by strip
    // Marks grow from step to step, so that nothing needs clearing: a step's marks start above
    // every mark of the steps before.
    int base = 0;
    std::vector<std::pair<int, int>> order; // (row, sweep) in wave order
    int orderRows = -1, orderSweeps = -1;
    std::vector<RowSpan> spans;             // last sweep, strip by strip, row by row
    std::vector<BlockSum> blocks;           // balance, row by row, block by block
    Zeros zeros;
    std::mutex mutex;                       // one parallel sweep at a time

    // Returns the hand-overs of rows × strips and the base of this step's marks.
    RowHandOver* Begin(size_t n, int sweeps) {
        if (!sleepers) sleepers = std::make_unique<Sleepers[]>(SweepPool::Instance().Size());
        if (n > capacity || base > INT_MAX / 2 - sweeps) {
            handOvers = std::make_unique<RowHandOver[]>(n);
            capacity = n;
            base = 0;
        }
        return handOvers.get();
    }
    void End(int sweeps) { base += sweeps; }
    void Order(int rows, int sweeps) {
        if (rows == orderRows && sweeps == orderSweeps) return;
        order.clear();
        ForEachInWaveOrder(rows, sweeps, [&](int i, int s) { order.emplace_back(i, s); });
        orderRows = rows;
        orderSweeps = sweeps;
    }
};

constexpr int kMinStripWidth = 32; // columns; narrower strips spend more on hand-overs than they gain

// First column of strip p of P; strips begin at block edges of the balance.
int StripStart(int cols, int P, int p) {
    if (p <= 0) return 0;
    if (p >= P) return cols;
    const long j = static_cast<long>(cols) * p / P;
    return static_cast<int>(j - j % kBalanceBlock);
}

// Rows per block of a strip: as many as keep the rows of a step's sweeps that a strip works on at
// once (sweeps × block rows) within a part of its core's cache, so that fewer blocks cross
// cores, but at least one.
constexpr int kMaxBlockRows = 16;
constexpr long kBlockCacheBytes = 384 * 1024;
constexpr long kBytesPerCell = 40; // value, two couplings, inverse, source

int BlockRows(int width, int sweeps) {
    const long rows = kBlockCacheBytes / (kBytesPerCell * std::max(1, width) * std::max(1, sweeps));
    return static_cast<int>(std::clamp<long>(rows, 1, kMaxBlockRows));
}

} // namespace

int MostSweepWorkers(int cols) {
    return std::clamp(cols / kMinStripWidth, 1, SweepPool::Instance().Size());
}

double SweepWorkerCpuSeconds() {
    return SweepPool::Instance().WorkerCpuSeconds();
}

int DefaultSweepThreads() {
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 64);
}

// Every worker owns a strip of columns and runs the wave over it, a few rows at a time: the rows
// of a strip's block are relaxed in order, and blocks take the places of rows in the wave (block I
// of sweep s after block I + 1 of sweep s - 1), which keeps each cell's neighbours at the sweeps
// the serial order gives them. A strip may relax block I of sweep s when the strip on its left has
// done it (the left neighbours are new) and the strip on its right has done block I of sweep
// s - 1 (the right neighbours are that sweep's); the strip on the right cannot run ahead of it, as
// it waits in turn. Only the strip edges cross cores, once per block. After its last sweep of
// block I, a strip sums the balance of its part of block I - 2, whose rows and neighbours on both
// sides are final by then.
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
    const int S = sweeps;
    const int K = BlockRows(C / P, S);
    const int nB = (R + K - 1) / K;
    const int nb = BalanceBlocks(C);
    RowHandOver* hand = scratch.Begin(static_cast<size_t>(R) * P, S);
    const int base = scratch.base;
    scratch.Order(nB, S);
    scratch.spans.assign(static_cast<size_t>(R) * P, RowSpan{});
    if (f.flow) scratch.blocks.resize(static_cast<size_t>(R) * nb);
    const Sweep sw{f, plan, scratch.zeros.For(C), relax};
    const auto& order = scratch.order;
    const long stride = f.stride;

    auto job = [&](int p) {
        const int j0 = StripStart(C, P, p), j1 = StripStart(C, P, p + 1);
        RowHandOver* mine = hand + static_cast<size_t>(p) * R;
        RowHandOver* left = p > 0 ? mine - R : nullptr;
        RowHandOver* right = p < P - 1 ? mine + R : nullptr;
        Sleepers& onMine = scratch.sleepers[p];
        Sleepers* onLeft = p > 0 ? &scratch.sleepers[p - 1] : nullptr;
        Sleepers* onRight = p < P - 1 ? &scratch.sleepers[p + 1] : nullptr;
        LeftCell edges[kMaxBlockRows];
        // Marks stand at the last row of each block.
        auto last = [&](int I) { return std::min(R, (I + 1) * K) - 1; };
        auto balance = [&](int I) {
            if (right) Wait(right[last(I)], *onRight, base + S);
            for (int i = I * K; i <= last(I); ++i)
                BalanceRow(f, i, j0, j1, scratch.blocks.data() + static_cast<size_t>(i) * nb + j0 / kBalanceBlock);
        };
        for (const auto& [I, s] : order) {
            const int r0 = I * K, r1 = last(I) + 1;
            if (s == 0)
                for (int i = r1; i < std::min(R, r1 + K); ++i)
                    PrefetchRow(sw, i, j0, j1);
            if (left) {
                Wait(left[r1 - 1], *onLeft, base + s + 1);
                // The left strip does not touch these rows again before this one has done them.
                for (int i = r0; i < r1; ++i) {
                    edges[i - r0] = LeftCell{left[i].old, left[i].change};
                    __builtin_prefetch(f.value + i * stride + j0, 1, 3);
                }
            } else {
                std::fill(edges, edges + (r1 - r0), LeftCell{});
            }
            if (right && s > 0) {
                Wait(right[r1 - 1], *onRight, base + s);
                for (int i = r0; i < r1; ++i)
                    __builtin_prefetch(f.value + i * stride + j1, 1, 3); // read and written last, fetched early
            }
            const bool track = s == S - 1;
            for (int i = r0; i < r1; ++i) {
                RowSpan span;
                LeftCell& edge = edges[i - r0];
                RelaxRowAny(sw, i, j0, j1, track, edge, span);
                mine[i].old = edge.old;
                mine[i].change = edge.change;
                if (track) scratch.spans[static_cast<size_t>(p) * R + i] = span;
            }
            Publish(mine[r1 - 1], onMine, base + s + 1);
            if (track && f.flow && I >= 2) balance(I - 2);
        }
        if (f.flow)
            for (int I = std::max(0, nB - 2); I < nB; ++I)
                balance(I);
    };
    SweepPool::Instance().Run(P, job);
    scratch.End(S);

    SweepResult res;
    RowSpan totalSpan; // row by row, each row left to right: the serial order
    for (int i = 0; i < R; ++i) {
        for (int p = 0; p < P; ++p)
            Fold(totalSpan, scratch.spans[static_cast<size_t>(p) * R + i]);
        if (f.flow) FoldBlocks(scratch.blocks.data() + static_cast<size_t>(i) * nb, nb, res);
    }
    res.balanced = f.flow != nullptr;
    res.minChange = totalSpan.mn;
    res.maxChange = totalSpan.mx;
    return res;
}

SweepResult SweepPipelined(const SweepField& f, int sweeps, double relax, int threads) {
    SweepPlan plan;
    plan.Prepare(f);
    return SweepPipelined(f, plan, sweeps, relax, threads);
}

} // namespace solver
