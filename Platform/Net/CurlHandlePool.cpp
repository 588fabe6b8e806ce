#include "Platform/Net/CurlHandlePool.h"

#include <curl/curl.h>

namespace net {

CurlHandlePool::CurlHandlePool(std::size_t kept)
    : m_kept(kept)
{
}

CurlHandlePool::~CurlHandlePool()
{
    for (void* easy : m_idle)
        curl_easy_cleanup(easy);
}

void* CurlHandlePool::take()
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_idle.empty()) {
            void* easy = m_idle.back();
            m_idle.pop_back();
            return easy;
        }
    }
    return curl_easy_init();
}

void CurlHandlePool::give(void* easy)
{
    if (!easy)
        return;
    // Forgets the finished request's options (its body, headers and
    // callbacks point into memory that is about to go); what the handle
    // keeps is only caches of names and sessions.
    curl_easy_reset(easy);
    {
        std::lock_guard lock(m_mutex);
        if (m_idle.size() < m_kept) {
            m_idle.push_back(easy);
            return;
        }
    }
    curl_easy_cleanup(easy);
}

std::size_t CurlHandlePool::idleCount()
{
    std::lock_guard lock(m_mutex);
    return m_idle.size();
}

} // namespace net
