#include "RefServer/WorkerPool.h"

#include <chrono>

#include <malloc.h>

namespace refserver {

WorkerPool::WorkerPool(double idleSeconds)
    : m_idleSeconds(idleSeconds)
{
}

WorkerPool::~WorkerPool()
{
    shutdown();
}

void WorkerPool::enqueue(std::function<void()> job)
{
    joinEnded();
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping)
            return;
        m_jobs.push_back(std::move(job));
        // Every waiting worker is already promised a job: start another.
        if (m_idle < m_jobs.size() && m_threads.size() < kMaxWorkers) {
            std::thread thread([this] { work(); });
            const auto id = thread.get_id();
            m_threads.emplace(id, std::move(thread));
        }
    }
    m_wake.notify_one();
}

void WorkerPool::shutdown()
{
    std::map<std::thread::id, std::thread> threads;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        threads.swap(m_threads);
    }
    m_wake.notify_all();
    for (auto& [id, thread] : threads)
        thread.join();
    joinEnded();
}

std::size_t WorkerPool::workerCount() const
{
    std::lock_guard lock(m_mutex);
    return m_threads.size();
}

void WorkerPool::joinEnded()
{
    std::vector<std::thread> ended;
    {
        std::lock_guard lock(m_mutex);
        ended.swap(m_ended);
    }
    for (auto& thread : ended)
        thread.join();
}

void WorkerPool::work()
{
    const auto idleTime = std::chrono::duration<double>(m_idleSeconds);
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            ++m_idle;
            const bool woken = m_wake.wait_for(lock, idleTime, [this] { return m_stopping || !m_jobs.empty(); });
            --m_idle;
            // Jobs still queued at shutdown are connections to close: run them.
            if (m_jobs.empty()) {
                if (!woken && !m_stopping) {
                    // Idle too long: end, and leave the thread to be joined.
                    auto self = m_threads.find(std::this_thread::get_id());
                    m_ended.push_back(std::move(self->second));
                    m_threads.erase(self);
                    if (m_threads.empty()) {
                        // Each thread that ran a handler left free memory in
                        // an allocator arena of its own; give it back.
                        malloc_trim(0);
                    }
                }
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        job();
    }
}

} // namespace refserver
