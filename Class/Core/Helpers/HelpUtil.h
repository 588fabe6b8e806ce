#pragma once
// Class helpers that every subsystem uses: the request digest and timestamp,
// and the relative date text; the picture and label helpers (HelpUtil+UI.cpp).

#include "Platform/Media/Image.h"
#include "Platform/UI/Views/Color.h"
#include "Platform/UI/Text/Font.h"
#include "Platform/UI/Views/Geometry.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ui {
class ImageView;
}

class HelpUtil {
public:
    // Lower-case hex MD5 of the UTF-8 bytes: always 32 digits.
    static std::string md5String(std::string_view text);
    // Lower-case hex SHA-1 of the UTF-8 bytes: 40 digits.
    static std::string sha1(std::string_view text);
    // Milliseconds since 1970 as whole decimal text (13 digits today), from the run loop's clock.
    static std::string generateTimestemp();
    // Seconds since 1970, with fraction.
    static double generateCurrentTimestemp();
    // "刚刚", "5分钟前", "3小时前", "昨天 08:05", "03月02日" or "2014-12-31" for a
    // server time "yyyy-MM-dd HH:mm:ss"; nullopt when the text does not parse.
    static std::optional<std::string> dateFormatWithString(std::string_view text);

    // A 1 × 1 point picture of the colour (button backgrounds per state).
    static media::ImagePtr imageFromColor(ui::Color color);
    // Loads a picture address into the view: unset does nothing at all (a null
    // the model read, foundation::pictureAddressOf); "" or a text that is no
    // address leaves the placeholder.
    static void downloadImage(const std::optional<std::string>& address, const media::ImagePtr& placeholder,
                              const std::shared_ptr<ui::ImageView>& imageView);
    // The size the text needs in the font within maxSize, the last visible
    // line truncated; no text measures 0 × 0.
    static ui::Size getLabelSize(const std::optional<std::string>& text, const ui::Font& font, ui::Size maxSize);
    // Frees the pictures held in memory and stops every running picture load.
    static void clear();
};
