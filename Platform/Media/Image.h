#pragma once
// A decoded picture: premultiplied ARGB32 pixels (Cairo's layout) at a scale.
// Pictures come from the bundle by name ("name", "name.png", "name@2x.png"),
// from encoded bytes (PNG or JPEG), or from pixels drawn in memory.

#include "Platform/UI/Views/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace media {

class Image {
public:
    // The bundle picture, or a "missing" picture that keeps the name (painted as a labelled tile).
    static std::shared_ptr<Image> named(const std::string& name);
    // PNG or JPEG bytes; nullptr when they do not decode.
    static std::shared_ptr<Image> fromData(std::string_view bytes, double scale = 1.0);
    static std::shared_ptr<Image> fromPixels(int pixelWidth, int pixelHeight, double scale, std::vector<uint32_t> argb);
    // A one-colour picture (imageFromColor).
    static std::shared_ptr<Image> filled(ui::Size size, uint32_t argb, double scale = 1.0);

    const std::string& name() const { return m_name; }
    bool isMissing() const { return m_missing; }
    ui::Size size() const; // in points
    double scale() const { return m_scale; }
    int pixelWidth() const { return m_pixelWidth; }
    int pixelHeight() const { return m_pixelHeight; }
    const std::vector<uint32_t>& pixels() const { return m_pixels; }

    // A stretchable copy: the caps are kept, the middle stretches.
    std::shared_ptr<Image> resizable(ui::EdgeInsets capInsets) const;
    const ui::EdgeInsets& capInsets() const { return m_capInsets; }

    std::optional<std::string> pngData() const;
    std::optional<std::string> jpegData(double quality) const;

    Image() = default;

private:
    std::string m_name;
    bool m_missing { false };
    double m_scale { 1.0 };
    int m_pixelWidth { 0 };
    int m_pixelHeight { 0 };
    std::vector<uint32_t> m_pixels;
    ui::EdgeInsets m_capInsets;
    friend class ImageFactory;
};

using ImagePtr = std::shared_ptr<Image>;

} // namespace media
