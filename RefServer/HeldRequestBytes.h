#pragma once
// The bytes of requests that the listeners of one server hold at once, over
// all their connections: what each connection has read of its request, and
// from the head that declares a body's length, or from a request that is
// whole, what serving it costs until a worker has answered it. Each
// connection's buffer has its own limit; this one keeps their sum within a
// fixed amount, so many clients that each send most of a large upload, or
// send it whole, cannot take the machine's memory. Shared by the listeners'
// threads.

#include <atomic>
#include <cstddef>

namespace refserver {

class HeldRequestBytes {
public:
    // A request being served is held this many times over: its bytes as
    // read, what the HTTP layer parses out of them (a body, the parts of an
    // upload) and what the server makes of that (the stored picture).
    static constexpr std::size_t kServedCopies = 3;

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
