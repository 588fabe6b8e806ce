#pragma once
// The screen the app is laid out for: size in points and the scale to pixels,
// from the SCREEN setting ("320x568@2").

#include "Platform/UI/Geometry.h"

#include <string>

namespace render {

struct Screen {
    ui::Size size { 320, 568 };
    double scale { 2 };

    int pixelWidth() const { return static_cast<int>(size.width * scale + 0.5); }
    int pixelHeight() const { return static_cast<int>(size.height * scale + 0.5); }

    // "WxH@S"; the default screen for text that does not parse.
    static Screen parse(const std::string& text);
    static Screen current();
};

} // namespace render
