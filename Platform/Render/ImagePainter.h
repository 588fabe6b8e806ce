#pragma once
// Pictures: placed by content mode, stretched around their caps, and a
// missing picture as a neutral tile that names it.

#include "Platform/Render/TextPainter.h"
#include "Platform/UI/Views/Drawing.h"

namespace render {

// Where a picture of a size lands in a rect under a content mode (a ui::ContentMode value).
ui::Rect placeImage(ui::Size imageSize, const ui::Rect& rect, int contentMode);

void drawImage(cairo_t* cr, const ui::DrawImage& item, TextPainter& text);

// A picture as a repeating pattern filling the rect (background pattern colours).
void fillWithPattern(cairo_t* cr, const media::Image& image, const ui::Rect& rect);

} // namespace render
