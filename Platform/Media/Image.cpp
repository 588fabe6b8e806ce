#include "Platform/Media/Image.h"

// Placeholder bodies until decoding lands; every picture reads as missing.
namespace media {

std::shared_ptr<Image> Image::named(const std::string& name)
{
    auto image = std::make_shared<Image>();
    image->m_name = name;
    image->m_missing = true;
    return image;
}

std::shared_ptr<Image> Image::fromData(std::string_view, double) { return nullptr; }

std::shared_ptr<Image> Image::fromPixels(int w, int h, double scale, std::vector<uint32_t> argb)
{
    auto image = std::make_shared<Image>();
    image->m_pixelWidth = w;
    image->m_pixelHeight = h;
    image->m_scale = scale;
    image->m_pixels = std::move(argb);
    return image;
}

std::shared_ptr<Image> Image::filled(ui::Size size, uint32_t argb, double scale)
{
    const int w = static_cast<int>(size.width * scale), h = static_cast<int>(size.height * scale);
    return fromPixels(w, h, scale, std::vector<uint32_t>(static_cast<size_t>(w) * static_cast<size_t>(h), argb));
}

ui::Size Image::size() const
{
    return { m_pixelWidth / m_scale, m_pixelHeight / m_scale };
}

std::shared_ptr<Image> Image::resizable(ui::EdgeInsets capInsets) const
{
    auto copy = std::make_shared<Image>(*this);
    copy->m_capInsets = capInsets;
    return copy;
}

std::optional<std::string> Image::pngData() const { return std::nullopt; }
std::optional<std::string> Image::jpegData(double) const { return std::nullopt; }

} // namespace media
