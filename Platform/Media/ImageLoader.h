#pragma once
// Loads pictures from the network into image views: the placeholder shows at
// once, then the picture from the memory cache, the disk cache
// (<data>/Library/Caches/images, named by the MD5 of the URL) or the server.
// A failed load keeps the placeholder; a newer load into the same view
// cancels the older one. Only http and https addresses are fetched; the name
// of a bundle picture (Image::named) shows that picture at once, so a caller
// can mix pages of its own with a server's. A downloaded picture and one from
// the disk cache are decoded on the global queue, off the main loop, at the
// pixels the view shows. A server's picture shows the placeholder until then;
// a disk cache hit shows nothing for up to kPlaceholderDelay, then the
// placeholder, so a quick hit never flashes it.

#include "Platform/Media/Image.h"
#include "Platform/Media/ImageLoaderDecode.h"
#include "Platform/Media/ImageLoaderMemoryCache.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace ui {
class ImageView;
}
namespace net {
class HttpTask;
}

namespace media {

class ImageLoader {
public:
    using Setter = std::function<void(const ImagePtr&)>;

    // Seconds of the run loop's clock a disk cache hit may take before its placeholder shows.
    static constexpr double kPlaceholderDelay = 0.1;

    static ImageLoader& shared();

    // Main thread.
    void load(const std::string& url, const ImagePtr& placeholder, const std::weak_ptr<ui::ImageView>& view);
    // For any target: target names it (a newer load for the same target cancels
    // the older), alive tells whether it still exists, setter shows a picture,
    // box is the pixels it shows (unknown: the picture is kept whole).
    void load(const std::string& url, const ImagePtr& placeholder, const void* target, std::weak_ptr<void> alive,
              Setter setter, PixelBox box = {});
    void cancel(const void* target);
    // Every running load: their views keep what they show now.
    void cancelAll();

    void clearMemoryCache();
    const ImageLoaderMemoryCache& memoryCache() const { return m_memory; }
    static std::filesystem::path diskCacheDirectory();
    static std::filesystem::path diskCachePath(const std::string& url);
    static bool isLoadableAddress(std::string_view url);
    // The bundle picture of that name, or null (an address, or no such picture).
    static ImagePtr bundlePicture(const std::string& name);

private:
    struct Pending {
        unsigned long long serial { 0 };
        std::shared_ptr<net::HttpTask> task;
    };

    // Main thread: the placeholder after kPlaceholderDelay, if the load still runs then.
    void showPlaceholderLater(const void* target, unsigned long long serial, const ImagePtr& placeholder,
                              const std::weak_ptr<void>& alive, const Setter& setter);
    // Main thread: reads and decodes the disk cache's copy on a worker; the server's when that fails.
    void loadFromDisk(const std::string& url, const void* target, unsigned long long serial, std::weak_ptr<void> alive,
                      Setter setter, PixelBox box);
    void fetch(const std::string& url, const void* target, unsigned long long serial, std::weak_ptr<void> alive,
               Setter setter, PixelBox box);
    // Main thread: the end of a transfer and its decoding (image null when either failed).
    void finishLoad(const std::string& url, const void* target, unsigned long long serial, const ImagePtr& image,
                    std::string_view bytes, const std::weak_ptr<void>& alive, const Setter& setter);

    std::map<const void*, Pending> m_pending;
    unsigned long long m_nextSerial { 1 };

    ImageLoaderMemoryCache m_memory;
};

} // namespace media
