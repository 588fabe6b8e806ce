/*
 * Creates and caches images. Named pictures come from the resources folder, choosing a retina or
 * plain PNG by screen scale, and are cached by resources folder, name and scale. Other images come
 * from encoded bytes, raw pixels or a fill colour. ImageFactory sets an image's name and missing
 * flag. A missing image keeps its name but gives no encoded data.
 */
#include "Platform/Media/Image.h"

#include "Platform/Foundation/Paths.h"
#include "Platform/Media/ImageCodec.h"
#include "Platform/Media/PixelEncoders.h"
#include "Platform/Media/ScreenScale.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace media {

namespace fs = std::filesystem;

class ImageFactory {
public:
    static std::shared_ptr<Image> missing(const std::string& name)
    {
        auto image = std::make_shared<Image>();
        image->m_name = name;
        image->m_missing = true;
        return image;
    }

    static std::shared_ptr<Image> fromPixels(Pixels pixels, double scale, const std::string& name = {})
    {
        auto image = Image::fromPixels(pixels.width, pixels.height, scale, std::move(pixels.argb));
        image->m_name = name;
        return image;
    }
};

namespace {

constexpr std::string_view kPngSuffix = ".png";
constexpr std::string_view kRetinaMark = "@2x";

bool endsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::optional<std::string> readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Only plain file names: a picture name never leaves the resources folder.
bool isPlainName(const std::string& name)
{
    // Refuses separators and dot names so that dir / name stays inside the resources folder.
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos
        && name != "." && name != "..";
}

struct Candidate {
    std::string file;
    double scale;
};

// The files that may hold the picture, best first.
std::vector<Candidate> candidatesFor(const std::string& name, double screen)
{
    std::string base = name;
    if (endsWith(base, kPngSuffix))
        base.resize(base.size() - kPngSuffix.size());
    if (endsWith(base, kRetinaMark))
        base.resize(base.size() - kRetinaMark.size());
    const std::string plain = base + std::string(kPngSuffix);
    const std::string retina = base + std::string(kRetinaMark) + std::string(kPngSuffix);
    // "@2x" anywhere in the name marks the given file as scale 2.
    const double givenScale = name.find(kRetinaMark) != std::string::npos ? 2.0 : 1.0;

    std::vector<Candidate> out;
    if (screen >= 2.0)
        out.push_back({ retina, 2.0 });
    out.push_back({ name, givenScale });
    out.push_back({ plain, 1.0 });
    out.push_back({ retina, 2.0 });
    return out;
}

std::shared_ptr<Image> loadNamed(const std::string& name)
{
    if (!isPlainName(name))
        return ImageFactory::missing(name);
    const fs::path dir = foundation::Paths::resourcesDir();
    for (const auto& candidate : candidatesFor(name, screenScale())) {
        std::error_code ec;
        const fs::path path = dir / candidate.file;
        if (!fs::is_regular_file(path, ec))
            continue;
        // A file that reads but does not decode falls through to the next candidate.
        if (auto bytes = readFile(path))
            if (auto pixels = decodeAny(*bytes))
                return ImageFactory::fromPixels(std::move(*pixels), candidate.scale, name);
    }
    // A failed lookup still returns an image, and that missing image is cached too.
    return ImageFactory::missing(name);
}

std::mutex g_namedMutex;
std::map<std::string, std::shared_ptr<Image>>& namedCache()
{
    static std::map<std::string, std::shared_ptr<Image>> cache;
    return cache;
}

} // namespace

std::shared_ptr<Image> Image::named(const std::string& name)
{
    // The key includes the folder and the scale, so changing either loads the image again.
    const std::string key = foundation::Paths::resourcesDir().string() + "|" + name + "#" + std::to_string(screenScale());
    {
        std::lock_guard lock(g_namedMutex);
        if (auto it = namedCache().find(key); it != namedCache().end())
            return it->second;
    }
    // Loading happens outside the lock so disk reads don't block other lookups. If two threads
    // load the same name, emplace keeps the first entry and both get that object.
    auto image = loadNamed(name);
    std::lock_guard lock(g_namedMutex);
    return namedCache().emplace(key, image).first->second;
}

std::shared_ptr<Image> Image::fromData(std::string_view bytes, double scale)
{
    auto pixels = decodeAny(bytes);
    if (!pixels)
        return nullptr;
    return ImageFactory::fromPixels(std::move(*pixels), scale > 0 ? scale : 1.0);
}

std::shared_ptr<Image> Image::fromPixels(int w, int h, double scale, std::vector<uint32_t> argb)
{
    auto image = std::make_shared<Image>();
    image->m_pixelWidth = std::max(0, w);
    image->m_pixelHeight = std::max(0, h);
    image->m_scale = scale > 0 ? scale : 1.0;
    // Pads with zero pixels or truncates, so the pixel count always equals width * height.
    argb.resize(static_cast<size_t>(image->m_pixelWidth) * static_cast<size_t>(image->m_pixelHeight));
    image->m_pixels = std::move(argb);
    return image;
}

std::shared_ptr<Image> Image::filled(ui::Size size, uint32_t argb, double scale)
{
    // Rounds to the nearest pixel: 10.3 points at scale 2 is 20.6 + 0.5, which gives 21.
    const int w = std::max(0, static_cast<int>(size.width * scale + 0.5));
    const int h = std::max(0, static_cast<int>(size.height * scale + 0.5));
    return fromPixels(w, h, scale, std::vector<uint32_t>(static_cast<size_t>(w) * static_cast<size_t>(h), argb));
}

ui::Size Image::size() const
{
    // Size in points: 200 pixels at scale 2 is 100.
    return { m_pixelWidth / m_scale, m_pixelHeight / m_scale };
}

std::shared_ptr<Image> Image::resizable(ui::EdgeInsets capInsets) const
{
    // The copy shares nothing with this image; only its cap insets differ.
    auto copy = std::make_shared<Image>(*this);
    copy->m_capInsets = capInsets;
    return copy;
}

std::optional<std::string> Image::pngData() const
{
    if (m_missing)
        return std::nullopt;
    return detail::encodePng(m_pixels, m_pixelWidth, m_pixelHeight);
}

std::optional<std::string> Image::jpegData(double quality) const
{
    if (m_missing)
        return std::nullopt;
    return detail::encodeJpeg(m_pixels, m_pixelWidth, m_pixelHeight, quality);
}

} // namespace media
