#pragma once
// The bytes of requests that the listeners of one server hold at once, over
// all their connections: what each connection has read of its request, or
// the whole request once its head declares the body's length, until a worker
// has answered it. Each connection's buffer has its own limit; this one keeps
// their sum within a fixed amount, so many clients that each send most of a
// large upload and hold it cannot take the machine's memory. Shared by the
// listeners' threads.

#include <atomic>
#include <cstddef>

namespace refserver {

class HeldRequestBytes {
public:
    explicit HeldRequestBytes(std::size_t limit) : m_limit(limit) {}
    HeldRequestBytes(const HeldRequestBytes&) = delete;
    HeldRequestBytes& operator=(const HeldRequestBytes&) = delete;

    // Takes bytes more, or nothing and false when the sum would pass the limit.
    bool take(std::size_t bytes);
    void give(std::size_t bytes);
    std::size_t held() const { return m_held.load(); }

private:
    const std::size_t m_limit;
    std::atomic<std::size_t> m_held { 0 };
};

} // namespace refserver
