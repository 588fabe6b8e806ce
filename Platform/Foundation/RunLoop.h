#pragma once
// The main run loop. All app code, completions and timers run on the thread
// that drives it. Other threads hand work over with post(), which is thread-safe.
//
// Time comes from the loop's Clock. With a ManualClock, advance() moves time
// and fires due timers in deadline order; runUntil() pumps posted work (real
// I/O completions) while waiting in real time.
//
// Besides posts and timers the loop waits on wait sources: file descriptors
// whose readiness runs a handler on the loop's thread. I/O that the loop
// carries itself needs no thread of its own, nor a hand-over from one.

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/Timer.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace foundation {

class RunLoop {
public:
    explicit RunLoop(std::shared_ptr<Clock> clock = std::make_shared<SystemClock>());
    ~RunLoop();

    // The process-wide main loop that app code uses.
    static RunLoop& main();

    // Replaces the clock and drops every timer and pending post. Tests start
    // each case with reset(std::make_shared<ManualClock>(...)).
    void reset(std::shared_ptr<Clock> clock);

    Clock& clock() const { return *m_clock; }
    std::shared_ptr<Clock> clockPtr() const { return m_clock; }
    ManualClock* manualClock() const;
    double now() const { return m_clock->now(); }

    // Thread-safe: runs fn on the loop's thread at its next turn.
    void post(std::function<void()> fn);

    // One-shot delayed work. The returned timer can be invalidated; dropping it
    // does not cancel the work.
    TimerPtr after(double seconds, std::function<void()> fn, TimerMode mode = TimerMode::Common);

    // A timer owned by the returned token: it stops when the token goes away.
    [[nodiscard]] TimerToken scheduleTimer(double interval, bool repeats, std::function<void()> fn,
                                           TimerMode mode = TimerMode::Default);
    // A timer that lives until invalidated, whatever happens to its creator.
    TimerPtr scheduleDetachedTimer(double interval, bool repeats, std::function<void()> fn,
                                   TimerMode mode = TimerMode::Default);

    // While tracking (the user drags), default-mode timers skip their ticks.
    void setTracking(bool tracking);
    bool isTracking() const { return m_tracking; }

    // Thread-safe: from the next turn on, the loop also waits until fd is
    // readable, then runs onReady on its thread (until removed). The handler
    // reads what is ready without blocking. Returns the id for removal.
    std::uint64_t addWaitSource(int fd, std::function<void()> onReady);
    // On the loop's thread, the handler never runs after this returns.
    void removeWaitSource(std::uint64_t id);

    // Work for a background thread (the platform's global queue).
    void dispatchGlobal(std::function<void()> fn);

    // Outstanding I/O that will post a completion: platform code counts its
    // transfers so that settle() can wait for them.
    void ioStarted();
    void ioFinished();
    int outstandingIo() const;

    // Runs posted work and due timers once; waits up to maxWait real seconds
    // for a post when nothing is due. Returns whether anything ran.
    bool runOnce(double maxWait = 0.0);
    // Runs until stop() (SystemClock): the app's main loop.
    void run();
    void stop();

    // ManualClock only: moves time forward by seconds, firing each due timer at
    // its own deadline, in deadline order, and running posted work between.
    void advance(double seconds);

    // Pumps posted work and due timers until pred() holds or realTimeout real
    // seconds pass. Returns pred().
    bool runUntil(const std::function<bool()>& pred, double realTimeout = 5.0);
    // Waits (real time, bounded) until no I/O is outstanding and no post is queued.
    bool settle(double realTimeout = 5.0);

    // Pending timers, for tests and diagnostics.
    size_t pendingTimerCount() const;

private:
    struct Global;
    struct WaitSource;
    TimerPtr addTimer(double interval, bool repeats, std::function<void()> fn, TimerMode mode);
    bool drainPosts();
    bool fireDueTimers(double upTo);
    TimerPtr nextTimer() const;
    void pruneTimers();
    // Waits up to seconds (0: only looks) for a post or a ready wait source,
    // and runs the handlers of the ready ones.
    bool waitForWork(double seconds);
    void wake();

    std::shared_ptr<Clock> m_clock;
    std::vector<TimerPtr> m_timers;
    unsigned long long m_sequence { 0 };
    bool m_tracking { false };
    std::atomic<bool> m_stopped { false };

    mutable std::mutex m_mutex;
    std::deque<std::function<void()>> m_posts;
    int m_outstandingIo { 0 };
    std::vector<std::shared_ptr<WaitSource>> m_sources;
    std::uint64_t m_nextSourceId { 1 };
    // Written by other threads while the loop sleeps in poll.
    int m_wakeFd { -1 };
    std::atomic<bool> m_sleeping { false };

    std::unique_ptr<Global> m_global;
};

} // namespace foundation
