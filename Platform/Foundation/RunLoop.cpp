/*
 * Runs the loop's thread. Each turn of runOnce drains posted functions, fires due timers, sleeps
 * in ppoll on an eventfd plus the registered descriptors, then drains and fires again. Other
 * threads touch only m_posts, m_sources and m_outstandingIo under m_mutex, and write the eventfd
 * through wake() or stop() to cut a sleep short. Timers and the tracking flag are used only by the
 * loop's thread. With a manual clock, advance() sets the clock to each due deadline in turn
 * instead of sleeping. A worker thread owned by the Global member runs dispatchGlobal jobs in the
 * order they were queued.
 */
#include "Platform/Foundation/RunLoop.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <thread>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace foundation {

// One worker thread stands for the platform's global queue.
struct RunLoop::Global {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    bool stopping { false };
    std::thread worker;

    Global()
    {
        // The worker returns only when stopping is set and the queue is empty, so jobs queued
        // before destruction still run.
        worker = std::thread([this] {
            for (;;) {
                std::function<void()> job;
                {
                    std::unique_lock lock(mutex);
                    wake.wait(lock, [this] { return stopping || !jobs.empty(); });
                    if (jobs.empty())
                        return;
                    job = std::move(jobs.front());
                    jobs.pop_front();
                }
                // The job runs outside the lock, so it may queue further jobs without deadlocking.
                job();
            }
        });
    }
    ~Global()
    {
        {
            std::lock_guard lock(mutex);
            // Setting the flag under the lock means the worker cannot miss it between its
            // predicate check and its wait; join then waits for the remaining jobs.
            stopping = true;
        }
        wake.notify_all();
        worker.join();
    }
};

struct RunLoop::WaitSource {
    std::uint64_t id;
    int fd;
    std::function<void()> onReady;
    // Set under m_mutex when the source is erased; waitForWork's copy of the list checks it before
    // running onReady.
    std::atomic<bool> removed { false };
};

// A non-blocking eventfd: repeated writes add to its counter, and the single read in waitForWork
// takes and clears the whole count.
RunLoop::RunLoop(std::shared_ptr<Clock> clock)
    : m_clock(std::move(clock))
    , m_wakeFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
    , m_global(std::make_unique<Global>())
{
}

RunLoop::~RunLoop()
{
    // eventfd returns -1 on failure, so close runs only for a descriptor that was opened.
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

RunLoop& RunLoop::main()
{
    static RunLoop loop;
    return loop;
}

void RunLoop::reset(std::shared_ptr<Clock> clock)
{
    // Invalidating before clearing makes holders of a TimerPtr or token see the timer as no longer
    // valid. Wait sources and the global worker are left as they are.
    for (auto& t : m_timers)
        t->invalidate();
    m_timers.clear();
    m_tracking = false;
    m_stopped = false;
    {
        std::lock_guard lock(m_mutex);
        m_posts.clear();
        m_outstandingIo = 0;
    }
    m_clock = std::move(clock);
}

ManualClock* RunLoop::manualClock() const
{
    return m_clock->isManual() ? static_cast<ManualClock*>(m_clock.get()) : nullptr;
}

void RunLoop::post(std::function<void()> fn)
{
    {
        std::lock_guard lock(m_mutex);
        m_posts.push_back(std::move(fn));
    }
    wake();
}

// Only a sleeping loop needs the write: one that is awake looks at its posts
// before it sleeps again (it marks itself sleeping before that look).
void RunLoop::wake()
{
    if (!m_sleeping.load())
        return;
    const std::uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(m_wakeFd, &one, sizeof one);
}

std::uint64_t RunLoop::addWaitSource(int fd, std::function<void()> onReady)
{
    std::uint64_t id = 0;
    {
        std::lock_guard lock(m_mutex);
        // Ids start at 1 and only grow, so a removed id is not handed out again.
        id = m_nextSourceId++;
        // A shared_ptr lets a turn's copy of the list keep the source alive after it is erased
        // here.
        m_sources.push_back(std::shared_ptr<WaitSource>(new WaitSource { id, fd, std::move(onReady) }));
    }
    wake();
    return id;
}

void RunLoop::removeWaitSource(std::uint64_t id)
{
    std::lock_guard lock(m_mutex);
    std::erase_if(m_sources, [id](const std::shared_ptr<WaitSource>& source) {
        if (source->id != id)
            return false;
        // Marking the source removed stops its handler even when the current turn already holds it
        // in a snapshot.
        source->removed = true;
        return true;
    });
}

TimerPtr RunLoop::addTimer(double interval, bool repeats, std::function<void()> fn, TimerMode mode)
{
    // A negative interval fires at the current time. The sequence number makes timers with equal
    // fire dates fire in creation order: two after(0) calls numbered 5 and 6 fire 5 first.
    auto timer = std::make_shared<Timer>(now() + std::max(0.0, interval), interval, repeats, mode, std::move(fn));
    timer->m_sequence = ++m_sequence;
    m_timers.push_back(timer);
    return timer;
}

TimerPtr RunLoop::after(double seconds, std::function<void()> fn, TimerMode mode)
{
    return addTimer(seconds, false, std::move(fn), mode);
}

TimerToken RunLoop::scheduleTimer(double interval, bool repeats, std::function<void()> fn, TimerMode mode)
{
    return TimerToken(addTimer(interval, repeats, std::move(fn), mode));
}

TimerPtr RunLoop::scheduleDetachedTimer(double interval, bool repeats, std::function<void()> fn, TimerMode mode)
{
    return addTimer(interval, repeats, std::move(fn), mode);
}

void RunLoop::setTracking(bool tracking)
{
    m_tracking = tracking;
}

void RunLoop::dispatchGlobal(std::function<void()> fn)
{
    {
        std::lock_guard lock(m_global->mutex);
        m_global->jobs.push_back(std::move(fn));
    }
    m_global->wake.notify_one();
}

void RunLoop::ioStarted()
{
    std::lock_guard lock(m_mutex);
    ++m_outstandingIo;
}

void RunLoop::ioFinished()
{
    {
        std::lock_guard lock(m_mutex);
        // The count does not drop below zero, so an unmatched ioFinished is ignored. The wake ends
        // a sleep, so settle() re-checks its predicate.
        if (m_outstandingIo > 0)
            --m_outstandingIo;
    }
    wake();
}

int RunLoop::outstandingIo() const
{
    std::lock_guard lock(m_mutex);
    return m_outstandingIo;
}

bool RunLoop::drainPosts()
{
    bool ran = false;
    for (;;) {
        // Functions are taken one at a time under the lock and run outside it, so a posted
        // function may post again; such posts run in the same drain.
        std::function<void()> fn;
        {
            std::lock_guard lock(m_mutex);
            if (m_posts.empty())
                break;
            fn = std::move(m_posts.front());
            m_posts.pop_front();
        }
        if (fn)
            fn();
        ran = true;
    }
    return ran;
}

void RunLoop::pruneTimers()
{
    std::erase_if(m_timers, [](const TimerPtr& t) { return !t->isValid(); });
}

TimerPtr RunLoop::nextTimer() const
{
    TimerPtr best;
    for (auto& t : m_timers) {
        if (!t->isValid())
            continue;
        // The earliest fire date wins, and the sequence number breaks ties.
        if (!best || t->m_fireDate < best->m_fireDate
            || (t->m_fireDate == best->m_fireDate && t->m_sequence < best->m_sequence))
            best = t;
    }
    return best;
}

bool RunLoop::fireDueTimers(double upTo)
{
    bool ran = false;
    // Fire one timer at a time, so a timer scheduled by an action joins the order.
    for (;;) {
        pruneTimers();
        TimerPtr t = nextTimer();
        if (!t || t->m_fireDate > upTo)
            break;
        if (m_tracking && t->m_mode == TimerMode::Default) {
            // The tick is skipped while the user drags; a one-shot waits for the drag to end.
            if (!t->m_repeats)
                break;
            // Example: interval 1, fire date 10, upTo 12.5 while tracking: the date steps to 11,
            // 12 and 13 without running the action. The 1 ms floor keeps a zero interval from
            // looping forever.
            while (t->m_fireDate <= upTo)
                t->m_fireDate += std::max(t->m_interval, 1e-3);
            continue;
        }
        // The action is copied before the timer is rescheduled or invalidated, and the call runs
        // from that copy.
        auto action = t->m_action;
        if (t->m_repeats) {
            t->m_fireDate += std::max(t->m_interval, 1e-3);
            // A fresh sequence puts a repeating timer behind others due at its new date.
            t->m_sequence = ++m_sequence;
        } else {
            t->invalidate();
        }
        if (action)
            action();
        ran = true;
        // Posts made by the action run before the next timer is chosen.
        drainPosts();
    }
    return ran;
}

bool RunLoop::waitForWork(double seconds)
{
    std::vector<std::shared_ptr<WaitSource>> sources;
    {
        std::lock_guard lock(m_mutex);
        sources = m_sources;
    }
    // With nothing to watch and no time to wait, the poll is skipped.
    if (sources.empty() && seconds <= 0)
        return false;

    std::vector<pollfd> fds;
    fds.reserve(sources.size() + 1);
    // The wake descriptor sits at index 0; source i is at index i + 1.
    fds.push_back({ m_wakeFd, POLLIN, 0 });
    for (const auto& source : sources)
        fds.push_back({ source->fd, POLLIN, 0 });

    if (seconds > 0) {
        // Marking the loop as sleeping before checking posts pairs with wake(). A post pushed
        // earlier is seen here and turns the sleep into a look. A post pushed later sees the flag
        // and writes the eventfd.
        m_sleeping.store(true);
        std::lock_guard lock(m_mutex);
        if (!m_posts.empty() || m_stopped)
            seconds = 0;
    }
    timespec timeout {};
    // Example: 0.25 s gives 0 s and 250000000 ns. A zero timeout makes ppoll return at once.
    timeout.tv_sec = static_cast<time_t>(seconds);
    timeout.tv_nsec = static_cast<long>(std::fmod(seconds, 1.0) * 1e9);
    const int ready = ::ppoll(fds.data(), fds.size(), &timeout, nullptr);
    m_sleeping.store(false);
    // A timeout (0) or an error (-1) counts as nothing having run.
    if (ready <= 0)
        return false;

    if (fds[0].revents) {
        std::uint64_t count = 0;
        // Reading resets the counter, so the next poll can sleep again.
        [[maybe_unused]] auto got = ::read(m_wakeFd, &count, sizeof count);
    }
    bool ran = false;
    for (size_t i = 0; i < sources.size(); ++i) {
        // Any nonzero revents runs the handler, including error and hang-up events as well as
        // readability.
        if (!fds[i + 1].revents || sources[i]->removed)
            continue;
        sources[i]->onReady();
        ran = true;
    }
    return ran;
}

bool RunLoop::runOnce(double maxWait)
{
    bool ran = drainPosts();
    ran = fireDueTimers(now()) || ran;

    // If something ran, the turn does not sleep. Otherwise the wait is cut to the next timer's
    // deadline. Example: maxWait 0.05 with a timer due in 0.02 s gives a 0.02 s poll. With a
    // manual clock no timer comes due in real time, so the full maxWait is kept.
    double wait = ran ? 0.0 : std::max(0.0, maxWait);
    if (wait > 0 && !m_clock->isManual()) {
        if (auto t = nextTimer())
            wait = std::clamp(t->m_fireDate - now(), 0.0, wait);
    }
    ran = waitForWork(wait) || ran;
    ran = drainPosts() || ran;
    // Posts and timers made ready by wait-source handlers run in this same turn.
    return fireDueTimers(now()) || ran;
}

void RunLoop::run()
{
    m_stopped = false;
    // Each turn waits at most 50 ms.
    while (!m_stopped)
        runOnce(0.05);
}

void RunLoop::stop()
{
    m_stopped = true;
    // The flag is read by the loop's own thread; a stop from another one
    // also ends a sleep in progress.
    const std::uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(m_wakeFd, &one, sizeof one);
}

void RunLoop::advance(double seconds)
{
    ManualClock* manual = manualClock();
    // With a real clock, this pumps the loop for that many real seconds; the predicate never
    // holds.
    if (!manual) {
        runUntil([] { return false; }, seconds);
        return;
    }
    // The target is fixed first, so timers that actions schedule beyond it stay pending.
    const double target = manual->now() + std::max(0.0, seconds);
    drainPosts();
    for (;;) {
        pruneTimers();
        TimerPtr t = nextTimer();
        if (!t || t->m_fireDate > target)
            break;
        // The clock jumps to each deadline, so an action sees now() equal to its own deadline.
        // Example: timers at +1 and +3 with advance(5): the clock goes to 1 and fires, goes to 3
        // and fires, then ends at 5.
        if (t->m_fireDate > manual->now())
            manual->set(t->m_fireDate);
        if (!fireDueTimers(manual->now()) && m_tracking) {
            // Only skipped one-shots remain due; time moves on past them.
            break;
        }
    }
    manual->set(target);
    drainPosts();
}

bool RunLoop::runUntil(const std::function<bool()>& pred, double realTimeout)
{
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + duration<double>(realTimeout);
    while (!pred()) {
        const double left = duration<double>(deadline - steady_clock::now()).count();
        // On timeout the predicate is asked once more and its answer returned.
        if (left <= 0)
            return pred();
        // Turns last at most 10 ms of real time, so the predicate is re-checked often.
        runOnce(std::min(left, 0.01));
    }
    return true;
}

bool RunLoop::settle(double realTimeout)
{
    return runUntil([this] {
        std::lock_guard lock(m_mutex);
        return m_outstandingIo == 0 && m_posts.empty();
    }, realTimeout);
}

size_t RunLoop::pendingTimerCount() const
{
    return std::count_if(m_timers.begin(), m_timers.end(), [](const TimerPtr& t) { return t->isValid(); });
}

} // namespace foundation
