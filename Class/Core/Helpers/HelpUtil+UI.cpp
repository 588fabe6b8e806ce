// HelpUtil's picture and label helpers, which need the UI layer.

#include "Class/Core/Helpers/HelpUtil.h"

#include "Platform/Media/ImageLoader.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Clamps to 0–1 before scaling so the cast cannot wrap. For example, 0.5 gives lround(127.5) =
// 128.
uint32_t channel(double value)
{
    return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

// Pictures hold premultiplied ARGB32.
uint32_t premultipliedArgb(ui::Color color)
{
    const double a = std::clamp(color.a, 0.0, 1.0);
    // Each colour channel is multiplied by the clamped alpha before packing. Opaque-red components
    // at alpha 0.5 give alpha 0x80 and red 0x80, so the result is 0x80800000.
    return channel(a) << 24 | channel(color.r * a) << 16 | channel(color.g * a) << 8 | channel(color.b * a);
}

} // namespace

media::ImagePtr HelpUtil::imageFromColor(ui::Color color)
{
    // One point at scale 1, so the picture is a single pixel filled with the packed value.
    return media::Image::filled({ 1, 1 }, premultipliedArgb(color), 1.0);
}

void HelpUtil::downloadImage(const std::optional<std::string>& address, const media::ImagePtr& placeholder,
                             const std::shared_ptr<ui::ImageView>& imageView)
{
    // A null view or an unset address returns before the shared loader is touched.
    if (!imageView || !address)
        return;
    media::ImageLoader::shared().load(*address, placeholder, imageView);
}

void HelpUtil::clear()
{
    // Drops the cached pictures first, then cancels the loads that are still running.
    media::ImageLoader::shared().clearMemoryCache();
    media::ImageLoader::shared().cancelAll();
}

ui::Size HelpUtil::getLabelSize(const std::optional<std::string>& text, const ui::Font& font, ui::Size maxSize)
{
    // An unset text measures as a default-constructed size, without calling the text layout.
    if (!text)
        return {};
    return ui::measureText(*text, font, maxSize, 0, ui::LineBreakMode::TruncateTail);
}
