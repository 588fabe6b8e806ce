/*
 * Routes each load by its address: a bundle name is set at once; an http or https address is
 * served from the memory cache when that picture serves the box, or else read from the disk cache
 * or fetched. Disk reads, fetched replies and decodes run on the global queue and come back
 * through the main loop. m_pending maps each target to the serial of its newest load, and every
 * late callback compares serials, so only the newest load reaches its setter.
 */
#include "Platform/Media/ImageLoader.h"

#include "Platform/Media/ScreenScale.h"

#include "Platform/Foundation/AtomicFile.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Security/Digest.h"
#include "Platform/UI/Controls/ImageView.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

namespace media {

namespace fs = std::filesystem;

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

} // namespace

ImageLoader& ImageLoader::shared()
{
    static ImageLoader loader;
    return loader;
}

bool ImageLoader::isLoadableAddress(std::string_view url)
{
    const bool http = startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
    return http && url.find_first_of(" \t\r\n") == std::string_view::npos
        && url.size() > url.find("//") + 2;
}

fs::path ImageLoader::diskCacheDirectory()
{
    return foundation::Paths::dataDir() / "Library" / "Caches" / "images";
}

fs::path ImageLoader::diskCachePath(const std::string& url)
{
    // The MD5 of the whole address names the file, so addresses that differ only in a query are
    // separate entries.
    return diskCacheDirectory() / security::md5Hex(url);
}

ImagePtr ImageLoader::bundlePicture(const std::string& name)
{
    // An empty name, or one with a colon as every loadable address has, is never looked up; a
    // missing picture also gives null.
    if (name.empty() || name.find(':') != std::string::npos)
        return nullptr;
    auto image = Image::named(name);
    return image && !image->isMissing() ? image : nullptr;
}

void ImageLoader::load(const std::string& url, const ImagePtr& placeholder, const std::weak_ptr<ui::ImageView>& view)
{
    auto strong = view.lock();
    if (!strong)
        return;
    // The view's size now; a view laid out later (0 by 0 here) gets the picture whole.
    const ui::Size size = strong->bounds().size;
    const double scale = screenScale();
    // Example: 33.3 points at scale 3 is 99.9 pixels, rounded up to 100, so the box never falls
    // short of the view.
    const PixelBox box { static_cast<int>(std::ceil(size.width * scale)), static_cast<int>(std::ceil(size.height * scale)) };
    load(
        url, placeholder, strong.get(), std::weak_ptr<void>(strong),
        [view](const ImagePtr& image) {
            if (auto target = view.lock())
                target->setImage(image);
        },
        box);
}

void ImageLoader::load(const std::string& url, const ImagePtr& placeholder, const void* target, std::weak_ptr<void> alive,
                       Setter setter, PixelBox box)
{
    // Cancelling first drops the older load's entry; its callbacks then find no entry or a newer
    // serial and set nothing.
    cancel(target);
    if (auto bundled = bundlePicture(url)) {
        setter(bundled);
        return;
    }
    if (isLoadableAddress(url)) {
        ImagePtr cached = m_memory.find(url);
        // A kept picture reduced for a smaller view does not serve this one, and the load goes on
        // to the disk or the server.
        if (cached && servesBox(*cached, box)) {
            setter(cached);
            return;
        }
    }
    const unsigned long long serial = m_nextSerial++;
    std::error_code ec;
    if (isLoadableAddress(url) && fs::is_regular_file(diskCachePath(url), ec)) {
        // A cached copy is usually decoded within a frame or two: the view
        // shows nothing until then, and the placeholder only when it takes
        // longer, so a quick hit shows no flash of the placeholder.
        setter(nullptr);
        showPlaceholderLater(target, serial, placeholder, alive, setter);
        loadFromDisk(url, target, serial, std::move(alive), std::move(setter), box);
        return;
    }
    // A name that is neither a bundle picture nor a loadable address ends here, with the
    // placeholder shown and nothing pending.
    setter(placeholder);
    if (isLoadableAddress(url))
        fetch(url, target, serial, std::move(alive), std::move(setter), box);
}

void ImageLoader::showPlaceholderLater(const void* target, unsigned long long serial, const ImagePtr& placeholder,
                                       const std::weak_ptr<void>& alive, const Setter& setter)
{
    // The placeholder shows only if this very load is still pending, by serial, and its target
    // lives; a load that ended or was replaced within the delay leaves the view alone.
    foundation::RunLoop::main().after(kPlaceholderDelay, [this, target, serial, placeholder, alive, setter] {
        auto it = m_pending.find(target);
        if (it != m_pending.end() && it->second.serial == serial && !alive.expired())
            setter(placeholder);
    });
}

void ImageLoader::loadFromDisk(const std::string& url, const void* target, unsigned long long serial,
                               std::weak_ptr<void> alive, Setter setter, PixelBox box)
{
    // This entry has no task, so cancel cannot stop the worker; only the serial check keeps its
    // result from being shown.
    m_pending[target] = { serial, nullptr };
    // Reading and decoding a cached picture takes as long as a downloaded
    // one: it too runs on the global queue.
    auto& loop = foundation::RunLoop::main();
    loop.ioStarted();
    loop.dispatchGlobal([this, &loop, url, target, serial, box, path = diskCachePath(url), alive = std::move(alive),
                         setter = std::move(setter)]() mutable {
        ImagePtr image;
        if (std::ifstream in { path, std::ios::binary }) {
            std::ostringstream bytes;
            bytes << in.rdbuf();
            image = decodeForBox(bytes.str(), box);
        }
        loop.post([this, url, target, serial, box, image = std::move(image), alive = std::move(alive),
                   setter = std::move(setter)]() mutable {
            auto it = m_pending.find(target);
            const bool current = it != m_pending.end() && it->second.serial == serial;
            if (!image) {
                // A damaged cache file: the server's copy replaces it.
                if (current)
                    fetch(url, target, serial, std::move(alive), std::move(setter), box);
                return;
            }
            // No bytes are passed, so the disk copy is not rewritten.
            finishLoad(url, target, serial, image, {}, alive, setter);
        });
        loop.ioFinished();
    });
}

void ImageLoader::fetch(const std::string& url, const void* target, unsigned long long serial, std::weak_ptr<void> alive,
                        Setter setter, PixelBox box)
{
    auto task = net::HttpClient::shared().get(
        url, {},
        [this, url, target, serial, box, alive = std::move(alive), setter = std::move(setter)](const net::HttpResult& result) mutable {
            if (result.outcome != net::HttpOutcome::Reply) {
                // A failed transfer still clears the pending entry; the view keeps what it shows.
                finishLoad(url, target, serial, nullptr, {}, alive, setter);
                foundation::log("Image load failed: " + (result.error.empty() ? std::string("not a picture") : result.error));
                return;
            }
            // Decoding a large picture takes a while: it runs on the global
            // queue, and the main loop only receives the decoded picture.
            auto& loop = foundation::RunLoop::main();
            loop.ioStarted();
            // The body is copied into the worker and moved on to the main loop, where finishLoad
            // writes it to the disk cache.
            loop.dispatchGlobal([this, &loop, url, target, serial, box, body = result.body, alive = std::move(alive),
                                 setter = std::move(setter)]() mutable {
                auto image = decodeForBox(body, box);
                loop.post([this, url, target, serial, image = std::move(image), body = std::move(body),
                           alive = std::move(alive), setter = std::move(setter)] {
                    if (!image)
                        foundation::log("Image load failed: not a picture");
                    finishLoad(url, target, serial, image, body, alive, setter);
                });
                loop.ioFinished();
            });
        },
        net::ReplyKind::Raw);
    // Set after get returns, replacing any entry loadFromDisk left for this target with the same
    // serial and now a task.
    m_pending[target] = { serial, std::move(task) };
}

void ImageLoader::finishLoad(const std::string& url, const void* target, unsigned long long serial, const ImagePtr& image,
                             std::string_view bytes, const std::weak_ptr<void>& alive, const Setter& setter)
{
    auto it = m_pending.find(target);
    const bool current = it != m_pending.end() && it->second.serial == serial;
    if (current)
        m_pending.erase(it);
    if (!image)
        return;
    // A stale or cancelled load's picture still enters the memory cache, and with bytes the disk
    // cache, for the next request.
    m_memory.insert(url, image);
    if (!bytes.empty()) {
        std::error_code ec;
        fs::create_directories(diskCacheDirectory(), ec);
        foundation::writeFileAtomically(diskCachePath(url), bytes);
    }
    // Shown only if this is still the target's newest load and the target lives.
    if (current && !alive.expired())
        setter(image);
}

void ImageLoader::cancel(const void* target)
{
    auto it = m_pending.find(target);
    if (it == m_pending.end())
        return;
    if (it->second.task)
        it->second.task->cancel();
    m_pending.erase(it);
}

void ImageLoader::cancelAll()
{
    // Swapped out first: a cancelled task may call back into the loader.
    auto pending = std::exchange(m_pending, {});
    for (auto& [target, entry] : pending) {
        if (entry.task)
            entry.task->cancel();
    }
}

void ImageLoader::clearMemoryCache()
{
    m_memory.clear();
}

} // namespace media
