#pragma once
// The listeners' workers. They see whole requests only (the listener reads
// them first), so a request holds a worker for as long as its handler runs.
// The pool starts another thread whenever every worker is busy, up to
// kMaxWorkers; a worker left idle for idleSeconds ends, and when the last
// idle one ends the allocator gives its free memory back, so a burst does
// not keep the process at its peak size.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace refserver {

class WorkerPool {
public:
    static constexpr std::size_t kMaxWorkers = 128;

    explicit WorkerPool(double idleSeconds);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void enqueue(std::function<void()> job);
    // Runs the jobs already queued, then ends every worker.
    void shutdown();

    std::size_t workerCount() const;

private:
    void work();
    void joinEnded();

    const double m_idleSeconds;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    std::map<std::thread::id, std::thread> m_threads;
    std::vector<std::thread> m_ended; // workers that ended on their own, to join
    std::size_t m_idle { 0 };
    bool m_stopping { false };
};

} // namespace refserver
