#include "Tests/Support/PlatformTest.h"

#include <string>
#include <thread>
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
    ASSERT_TRUE(loop().runUntil([&] { return arrived; }, 2.0));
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
    ASSERT_TRUE(loop().runUntil([&] { return back; }, 2.0));
    EXPECT_NE(workerId, std::this_thread::get_id());
}
