#include "Tests/Support/PlatformTest.h"

#include <chrono>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace foundation;

class RunLoopTest : public testsupport::PlatformTest {};

TEST_F(RunLoopTest, TimersAndDelayedWorkFireInDeadlineOrder)
{
    std::vector<std::string> fired;
    loop().after(3, [&] { fired.push_back("after3"); });
    auto repeating = loop().scheduleTimer(2, true, [&] { fired.push_back("tick@" + std::to_string(int(clock().now() - kStartTime))); });
    loop().after(1, [&] {
        fired.push_back("after1");
        // Work scheduled by a firing action joins the order.
        loop().after(0.5, [&] { fired.push_back("nested1.5"); });
    });

    advance(5);

    EXPECT_EQ(fired, (std::vector<std::string> { "after1", "nested1.5", "tick@2", "after3", "tick@4" }));
    EXPECT_DOUBLE_EQ(clock().now(), kStartTime + 5);
}

TEST_F(RunLoopTest, CancelledTimersNeverFire)
{
    int fired = 0;
    auto delayed = loop().after(1, [&] { ++fired; });
    delayed->invalidate();
    {
        auto token = loop().scheduleTimer(1, true, [&] { ++fired; });
    } // dropping the token stops the timer
    auto token = loop().scheduleTimer(1, true, [&] { ++fired; });
    token.invalidate();

    advance(10);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(loop().pendingTimerCount(), 0u);
}

TEST_F(RunLoopTest, DefaultModeTimersSkipTicksWhileTracking)
{
    int defaultTicks = 0, commonTicks = 0;
    auto a = loop().scheduleTimer(1, true, [&] { ++defaultTicks; }, TimerMode::Default);
    auto b = loop().scheduleTimer(1, true, [&] { ++commonTicks; }, TimerMode::Common);

    loop().setTracking(true);
    advance(3);
    EXPECT_EQ(defaultTicks, 0);
    EXPECT_EQ(commonTicks, 3);

    loop().setTracking(false);
    advance(2);
    EXPECT_EQ(defaultTicks, 2);
}

TEST_F(RunLoopTest, PostFromAnotherThreadArrives)
{
    std::thread::id ranOn;
    bool arrived = false;
    std::thread worker([&] {
        loop().post([&] {
            ranOn = std::this_thread::get_id();
            arrived = true;
        });
    });
    worker.join();
    ASSERT_TRUE(testsupport::runUntil([&] { return arrived; }));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(RunLoopTest, GlobalQueueWorkRunsOffTheMainThreadAndComesBack)
{
    std::thread::id workerId;
    bool back = false;
    loop().dispatchGlobal([&] {
        workerId = std::this_thread::get_id();
        loop().post([&] { back = true; });
    });
    ASSERT_TRUE(testsupport::runUntil([&] { return back; }));
    EXPECT_NE(workerId, std::this_thread::get_id());
}

// A descriptor that becomes readable runs its handler on the loop's thread
// while the loop waits for timers and posts; a removed one never runs again.
TEST_F(RunLoopTest, WaitSourcesRunOnTheLoopsThreadWhenReadable)
{
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    std::vector<char> read;
    std::thread::id ranOn;
    const auto id = loop().addWaitSource(pipeFds[0], [&] {
        ranOn = std::this_thread::get_id();
        char byte = 0;
        if (::read(pipeFds[0], &byte, 1) == 1)
            read.push_back(byte);
    });
    std::thread writer([&] { [[maybe_unused]] auto n = ::write(pipeFds[1], "a", 1); });
    writer.join();
    ASSERT_TRUE(testsupport::runUntil([&] { return read.size() == 1; }));
    EXPECT_EQ(ranOn, std::this_thread::get_id());

    // Nothing readable: the handler does not run, and a turn waits no longer than asked.
    loop().runOnce(0.01);
    EXPECT_EQ(read.size(), 1u);

    loop().removeWaitSource(id);
    [[maybe_unused]] auto n = ::write(pipeFds[1], "b", 1);
    // A second source, readable as well: the turn that runs its handler polls
    // every source, so the removed one would have run in it too.
    int laterFds[2];
    ASSERT_EQ(::pipe(laterFds), 0);
    bool laterRan = false;
    const auto laterId = loop().addWaitSource(laterFds[0], [&] {
        char byte = 0;
        laterRan = ::read(laterFds[0], &byte, 1) == 1;
    });
    n = ::write(laterFds[1], "c", 1);
    ASSERT_TRUE(testsupport::runUntil([&] { return laterRan; }));
    EXPECT_EQ(read.size(), 1u);
    loop().removeWaitSource(laterId);
    for (int fd : { pipeFds[0], pipeFds[1], laterFds[0], laterFds[1] })
        ::close(fd);
}

// A post from another thread ends a long wait (or keeps it from starting).
TEST_F(RunLoopTest, PostEndsAWaitInProgress)
{
    bool arrived = false;
    std::thread worker([&] { loop().post([&] { arrived = true; }); });
    const auto before = std::chrono::steady_clock::now();
    // A turn that waits as long as the hang guard: only the post can end it sooner.
    while (!arrived && std::chrono::steady_clock::now() - before < testsupport::kHangGuard)
        loop().runOnce(testsupport::kHangGuardSeconds);
    worker.join();
    EXPECT_TRUE(arrived);
    EXPECT_LT(std::chrono::steady_clock::now() - before, testsupport::kHangGuard);
}
