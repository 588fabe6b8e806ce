#pragma once
// The image loader's pictures in memory, by address, within a budget of
// pixel bytes. The least recently used picture goes first; a picture larger
// than the whole budget is not kept at all, so the count never passes it.
// Main thread only.

#include "Platform/Media/Image.h"

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

namespace media {

// Ten large pictures shown at a list's size fit many times over; a decoded
// full-size photo does not push out a screen's worth of icons.
inline constexpr size_t kImageMemoryCacheBytes = 64u * 1024u * 1024u;

class ImageLoaderMemoryCache {
public:
    explicit ImageLoaderMemoryCache(size_t budgetBytes = kImageMemoryCacheBytes);

    // The picture, now the most recently used; null when it is not kept.
    ImagePtr find(const std::string& url);
    void insert(const std::string& url, const ImagePtr& image);
    void clear();

    size_t bytes() const { return m_bytes; }
    size_t budget() const { return m_budget; }
    size_t count() const { return m_entries.size(); }
    static size_t bytesOf(const Image& image);

private:
    using Entries = std::list<std::pair<std::string, ImagePtr>>;
    void erase(Entries::iterator it);

    size_t m_budget;
    size_t m_bytes { 0 };
    Entries m_entries; // least recently used first
    std::unordered_map<std::string, Entries::iterator> m_byUrl;
};

} // namespace media
