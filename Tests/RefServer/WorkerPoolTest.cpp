// The listeners' worker pool grows for a burst and gives its threads back
// when they stay idle, so the server returns to its idle size.

#include "RefServer/WorkerPool.h"
#include "Tests/Support/HangGuard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

TEST(WorkerPool, GrowsForABurstAndEndsIdleWorkers)
{
    refserver::WorkerPool pool(0.05);
    std::mutex mutex;
    std::condition_variable changed;
    size_t started = 0;
    bool release = false;
    // Every job waits until all have started: the pool must grow to its limit.
    for (size_t i = 0; i < refserver::WorkerPool::kMaxWorkers; ++i) {
        pool.enqueue([&] {
            std::unique_lock lock(mutex);
            ++started;
            changed.notify_all();
            changed.wait(lock, [&] { return release; });
        });
    }
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, testsupport::kHangGuard,
                                     [&] { return started == refserver::WorkerPool::kMaxWorkers; }));
        EXPECT_EQ(pool.workerCount(), refserver::WorkerPool::kMaxWorkers);
        release = true;
    }
    changed.notify_all();
    // Idle for their idle time, the workers end (bounded wait for that condition).
    const auto limit = std::chrono::steady_clock::now() + testsupport::kHangGuard;
    while (pool.workerCount() > 0 && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(pool.workerCount(), 0u);

    // And a later job still runs.
    bool ran = false;
    pool.enqueue([&] {
        std::lock_guard lock(mutex);
        ran = true;
        changed.notify_all();
    });
    std::unique_lock lock(mutex);
    EXPECT_TRUE(changed.wait_for(lock, testsupport::kHangGuard, [&] { return ran; }));
}
