#pragma once
// Easy handles kept between transfers. Making a handle and letting it go
// costs more than the small requests the app sends (its buffers are
// allocated and returned to the system each time), so a finished transfer's
// handle is reset to libcurl's defaults and kept for the next one.

#include <cstddef>
#include <mutex>
#include <vector>

namespace net {

class CurlHandlePool {
public:
    explicit CurlHandlePool(std::size_t kept = 8);
    ~CurlHandlePool();
    CurlHandlePool(const CurlHandlePool&) = delete;
    CurlHandlePool& operator=(const CurlHandlePool&) = delete;

    // A handle with every option at its default, or null when libcurl has none to give.
    void* take();
    // Takes the handle back; it must no longer be in a multi handle.
    void give(void* easy);

    std::size_t idleCount();

private:
    std::mutex m_mutex;
    std::size_t m_kept;
    std::vector<void*> m_idle;
};

} // namespace net
