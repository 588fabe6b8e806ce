/*
 * Keeps pictures in a list from least to most recently used, with a map from address to list
 * position; find and insert put an entry at the end, and eviction takes from the front.
 */
#include "Platform/Media/ImageLoaderMemoryCache.h"

#include <cstdint>

namespace media {

ImageLoaderMemoryCache::ImageLoaderMemoryCache(size_t budgetBytes)
    : m_budget(budgetBytes)
{
}

size_t ImageLoaderMemoryCache::bytesOf(const Image& image)
{
    return image.pixels().size() * sizeof(uint32_t);
}

ImagePtr ImageLoaderMemoryCache::find(const std::string& url)
{
    auto it = m_byUrl.find(url);
    if (it == m_byUrl.end())
        return nullptr;
    m_entries.splice(m_entries.end(), m_entries, it->second);
    return it->second->second;
}

void ImageLoaderMemoryCache::insert(const std::string& url, const ImagePtr& image)
{
    // A repeated address drops its old entry first, even when the new picture is then refused.
    if (auto it = m_byUrl.find(url); it != m_byUrl.end())
        erase(it->second);
    if (!image)
        return;
    const size_t size = bytesOf(*image);
    if (size > m_budget)
        return;
    // Example: a 64 MiB budget with 60 used and an 8 MiB picture evicts from the front until at
    // most 56 remain.
    while (!m_entries.empty() && m_bytes + size > m_budget)
        erase(m_entries.begin());
    m_entries.emplace_back(url, image);
    m_byUrl[url] = std::prev(m_entries.end());
    m_bytes += size;
}

void ImageLoaderMemoryCache::clear()
{
    m_entries.clear();
    m_byUrl.clear();
    m_bytes = 0;
}

void ImageLoaderMemoryCache::erase(Entries::iterator it)
{
    m_bytes -= bytesOf(*it->second);
    m_byUrl.erase(it->first);
    m_entries.erase(it);
}

} // namespace media
