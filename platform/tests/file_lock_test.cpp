// A lock whose file goes with its release: one holder at a time, also for one that waited on the
// file its holder removed, and no file left behind.
#include "platform/file_lock.h"

#include "scratch_folder.h"

#include <chrono>
#include <future>
#include <thread>

using namespace platform;
namespace fs = std::filesystem;

namespace {

class FileLockTest : public ScratchFolderTest {};

TEST_F(FileLockTest, ALockRemovedOnReleaseHasOneHolderAtATime) {
    const std::string path = (dir / "x.lock").string();
    FileLock first = FileLock::exclusiveRemovedOnRelease(path, false);
    ASSERT_TRUE(first.held());
    EXPECT_FALSE(FileLock::exclusiveRemovedOnRelease(path, false).held());

    // one that waits meanwhile, on the file the first removes as it lets go
    std::promise<bool> held;
    std::promise<void> letGo;
    std::thread waiter([&] {
        FileLock second = FileLock::exclusiveRemovedOnRelease(path, true);
        held.set_value(second.held());
        letGo.get_future().wait();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    first.release();
    std::future<bool> got = held.get_future();
    const bool waited = got.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    if (waited) {
        EXPECT_TRUE(got.get());
        EXPECT_TRUE(fs::exists(path)) << "the second holds the file the name leads to";
        EXPECT_FALSE(FileLock::exclusiveRemovedOnRelease(path, false).held());
    }
    letGo.set_value();
    waiter.join();
    ASSERT_TRUE(waited);
    EXPECT_FALSE(fs::exists(path));
}

} // namespace
