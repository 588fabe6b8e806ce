#pragma once
// The listeners' workers. A connection holds its worker until it sends a
// request or times out, so a fixed pool lets a few idle or slow clients stall
// everyone else. This pool starts another thread whenever every worker is
// busy, up to kMaxWorkers, and keeps them for later connections.

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace refserver {

class WorkerPool : public httplib::TaskQueue {
public:
    static constexpr std::size_t kMaxWorkers = 128;

    ~WorkerPool() override;
    void enqueue(std::function<void()> job) override;
    void shutdown() override;

    std::size_t workerCount() const;

private:
    void work();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::thread> m_threads;
    std::size_t m_idle { 0 };
    bool m_stopping { false };
};

} // namespace refserver
