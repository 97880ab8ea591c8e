// A deadline for every test of a program with windows: a test still running after it with a modal
// window or popup open fails, naming the window, and the window is closed so that its exec returns
// and the test goes on to its end instead of waiting until ctest kills the whole program.
#include "dialog_script.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds kTestDeadline{120}; // well below ctest's limit of 300 s
constexpr std::chrono::seconds kAgain{5};          // and again while the test still waits

class TestDeadline : public ::testing::EmptyTestEventListener {
public:
    void OnTestProgramStart(const ::testing::UnitTest&) override {
        watcher_ = std::thread([this] { watch(); });
    }
    void OnTestProgramEnd(const ::testing::UnitTest&) override {
        stop_ = true;
        if (watcher_.joinable()) watcher_.join();
    }
    void OnTestStart(const ::testing::TestInfo&) override {
        started_ = Clock::now().time_since_epoch().count();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        started_ = 0;
        dialog_script::ForgetAnswers();
    }

private:
    void watch() {
        Clock::rep warned = 0;
        while (!stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            const Clock::rep start = started_;
            if (start == 0) continue;
            const auto now = Clock::now();
            const auto running = now - Clock::time_point(Clock::duration(start));
            if (running < kTestDeadline) continue;
            if (warned != 0 && now.time_since_epoch().count() - warned < Clock::duration(kAgain).count()) continue;
            warned = now.time_since_epoch().count();
            QCoreApplication* app = QCoreApplication::instance();
            if (!app) continue;
            QMetaObject::invokeMethod(app, [start, this] {
                if (started_ != start) return; // that test has ended meanwhile
                const QStringList closed = dialog_script::CloseOpenWindows();
                if (!closed.isEmpty())
                    ADD_FAILURE() << "still waiting for a window after "
                                  << std::chrono::duration_cast<std::chrono::seconds>(kTestDeadline).count()
                                  << " s: closed " << closed.join(QStringLiteral(", ")).toStdString();
            }, Qt::QueuedConnection);
        }
    }

    std::thread watcher_;
    std::atomic<bool> stop_{false};
    std::atomic<Clock::rep> started_{0};
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestDeadline);
    return true;
}();

} // namespace
