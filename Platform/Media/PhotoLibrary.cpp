/*
 * Lists, checks and loads the PNG and JPEG files of one folder, chosen by the PHOTO_LIBRARY
 * setting. photos() and isPhoto() pick files by extension alone. looksLoadable() tests only the
 * first bytes against the codec's signature and size checks, while load() reads the whole file and
 * decodes it with imageFromData. loadInBackground() runs load() on the global queue and posts the
 * result back to the main loop, marking the work with ioStarted and ioFinished on that loop.
 */
#include "Platform/Media/PhotoLibrary.h"

#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Settings.h"
#include "Platform/Media/ImageCodec.h"
#include "Platform/Media/ImageDecode.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <system_error>

namespace media {

namespace {

// Enough of a file for its kind and, for a PNG, its declared size.
constexpr size_t kHeadBytes = 32;

std::string lowerExtension(const std::filesystem::path& path)
{
    std::string ext = path.extension().string();
    // Each byte is lowered through unsigned char so bytes above 127 are valid input to tolower;
    // "IMG.JPG" gives ".jpg", and a name with no extension gives "".
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

} // namespace

std::filesystem::path PhotoLibrary::folder()
{
    std::filesystem::path setting = foundation::Settings::get("PHOTO_LIBRARY");
    if (setting.empty())
        setting = "Photos";
    // An empty setting becomes "Photos", so by default the folder is dataDir()/"Photos"; an
    // absolute setting is used as it stands.
    return setting.is_absolute() ? setting : foundation::Paths::dataDir() / setting;
}

bool PhotoLibrary::isPhoto(const std::filesystem::path& path)
{
    const std::string ext = lowerExtension(path);
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

std::vector<std::filesystem::path> PhotoLibrary::photos()
{
    std::vector<std::filesystem::path> found;
    std::error_code error;
    // A folder that cannot be opened, or a failed step, ends the listing and returns what was
    // found so far, so a missing folder gives an empty list.
    for (std::filesystem::directory_iterator it(folder(), error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error) && isPhoto(it->path()))
            found.push_back(it->path());
    }
    // Directory order is unspecified, so names are compared bytewise: "B.png" sorts before
    // "a.png", and "10.png" before "9.png".
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    return found;
}

bool PhotoLibrary::hasCamera()
{
    return foundation::Settings::get("CAMERA") == "1";
}

ImagePtr PhotoLibrary::load(const std::filesystem::path& path, PixelBox cover)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // The size is checked before anything is read, so a file over kMaxFileBytes is never loaded
    // into memory.
    if (error || size > kMaxFileBytes || !std::filesystem::is_regular_file(path, error))
        return nullptr;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return nullptr;
    const std::string bytes { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    return imageFromData(bytes, 1.0, cover);
}

bool PhotoLibrary::looksLoadable(const std::filesystem::path& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > kMaxFileBytes || !std::filesystem::is_regular_file(path, error))
        return false;
    std::ifstream in(path, std::ios::binary);
    std::string head(kHeadBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than kHeadBytes, or one that failed to open, leaves head holding only the
    // bytes actually read, possibly none; the signature tests then fail on the short input.
    head.resize(static_cast<size_t>(std::max<std::streamsize>(0, in.gcount())));
    // A PNG must also declare a size that isDecodable accepts; a JPEG is judged by its signature
    // alone.
    if (looksLikePng(head)) {
        const auto declared = declaredPngSize(head);
        return declared && declared->isDecodable();
    }
    return looksLikeJpeg(head);
}

void PhotoLibrary::loadInBackground(const std::filesystem::path& path, PixelBox cover, std::weak_ptr<const void> wanted,
                                    std::function<void(ImagePtr)> done)
{
    auto& loop = foundation::RunLoop::main();
    loop.ioStarted();
    loop.dispatchGlobal([&loop, path, cover, wanted = std::move(wanted), done = std::move(done)]() mutable {
        // wanted is checked on the worker thread just before reading; once it has expired, done
        // still runs, with nullptr.
        ImagePtr picture = wanted.expired() ? nullptr : load(path, cover);
        loop.post([picture = std::move(picture), done = std::move(done)] { done(picture); });
        // ioFinished comes after the post, so the loop counts the load as pending until its result
        // is queued.
        loop.ioFinished();
    });
}

std::string PhotoLibrary::referenceURL(const std::filesystem::path& path)
{
    std::string ext = lowerExtension(path).substr(1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return "assets-library://asset/asset." + ext + "?id=" + path.stem().string() + "&ext=" + ext;
}

} // namespace media
