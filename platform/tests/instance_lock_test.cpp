/*
 * Checks that a second lock on a name sees it taken, in this process or another, until the holder
 * is destroyed or releases it, and how a name becomes a file path.
 */
#include "platform/instance_lock.h"

#include "child_processes.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

TEST(InstanceLock, OneHolderPerName) {
    // The process ID keeps test runs at the same time from meeting on one name.
    const std::string name = "Global\\solvanq test " + std::to_string(::getpid());
    {
        InstanceLock first(name);
        EXPECT_FALSE(first.alreadyExists());
        InstanceLock second(name);
        EXPECT_TRUE(second.alreadyExists());
        InstanceLock other(name + "x");
        EXPECT_FALSE(other.alreadyExists());

        EXPECT_TRUE(runInChildProcesses(1, [&](int) { return InstanceLock(name).alreadyExists(); }))
            << "another process must see it taken";
    }
    InstanceLock again(name); // the holder is gone
    EXPECT_FALSE(again.alreadyExists());
    again.release();
    EXPECT_FALSE(InstanceLock(name).alreadyExists());
}

TEST(InstanceLock, NamesMapToSafeFileNames) {
    const std::string path = InstanceLock::lockFilePath("Global\\a/b c..");
    const std::string file = path.substr(path.rfind('/') + 1);
    // Dots stay as they are, so "c.." and ".lock" join to three dots.
    EXPECT_EQ(file, "tarnix-" + std::to_string(::getuid()) + "-Global%5Ca%2Fb%20c...lock");
    EXPECT_NE(InstanceLock::lockFilePath("Name"), InstanceLock::lockFilePath("name"));
}
