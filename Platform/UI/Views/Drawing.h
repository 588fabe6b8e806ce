#pragma once
// What a view draws of its own content, as a list of primitives in its bounds'
// coordinates. Views fill the list; the painter turns it into pixels. The
// view's background, border, corner radius, shadow, clipping, alpha and
// transform come from its properties and are not listed here.

#include "Platform/Media/Image.h"
#include "Platform/UI/Text/AttributedString.h"
#include "Platform/UI/Views/Color.h"
#include "Platform/UI/Text/Font.h"
#include "Platform/UI/Views/Geometry.h"

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace ui {

enum class ContentMode;

struct DrawText {
    std::string text;
    Font font;
    Color color { Color::black() };
    Rect rect;
    TextAlignment alignment { TextAlignment::Left };
    int numberOfLines { 1 }; // 0: as many as fit
    LineBreakMode lineBreakMode { LineBreakMode::TruncateTail };
    bool centerVertically { true };
    // Styled runs whose texts make up text (empty: text in font and color alone).
    std::vector<TextRun> runs;
};

struct DrawImage {
    media::ImagePtr image;
    Rect rect;
    int contentMode { 0 }; // a ContentMode value
    double alpha { 1.0 };
};

struct DrawFill {
    Rect rect;
    Color color;
    double cornerRadius { 0 };
};

struct DrawStroke {
    Rect rect;
    Color color;
    double width { 1 };
    double cornerRadius { 0 };
};

struct DrawLine {
    Point from;
    Point to;
    Color color;
    double width { 1 };
};

struct DrawEllipse {
    Rect rect;
    Color color;
    bool filled { true };
    double width { 1 };
};

using DrawItem = std::variant<DrawText, DrawImage, DrawFill, DrawStroke, DrawLine, DrawEllipse>;

class DrawList {
public:
    // Built in place: moving a whole DrawItem into the list makes GCC 12 at -O2
    // warn of members that are set (-Wmaybe-uninitialized, -Warray-bounds).
    template <typename Item>
    void add(Item&& item) { m_items.emplace_back(std::forward<Item>(item)); }
    const std::vector<DrawItem>& items() const { return m_items; }
    bool empty() const { return m_items.empty(); }

private:
    std::vector<DrawItem> m_items;
};

} // namespace ui
