/*
 * Draws images into a Cairo context by wrapping their ARGB32 pixels in a surface and painting
 * pixel rects into point rects. drawImage chooses the path: a missing image becomes a grey tile
 * showing its name, and an image with cap insets under ScaleToFill is cut into nine pieces by
 * drawStretched. Any other image goes whole through blit into the rect placeImage computes.
 * fillWithPattern tiles an image instead, and each caller of surfaceOf destroys its surface before
 * returning.
 */
#include "Platform/Render/ImagePainter.h"

#include "Platform/UI/Views/View.h"

#include <cairo.h>

#include <algorithm>

namespace render {

namespace {

// Wraps the picture's pixels without copying; the picture outlives the surface.
cairo_surface_t* surfaceOf(const media::Image& image)
{
    // The stride is four bytes per pixel, matching ARGB32 rows with no padding.
    return cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(image.pixels().data())), CAIRO_FORMAT_ARGB32,
        image.pixelWidth(), image.pixelHeight(), image.pixelWidth() * 4);
}

// Paints the source rect (pixels) of the surface into the target rect (points).
void blit(cairo_t* cr, cairo_surface_t* surface, const ui::Rect& source, const ui::Rect& target, double alpha)
{
    if (source.isEmpty() || target.isEmpty())
        return;
    // The saved state keeps this clip, translation and scale from reaching later drawing.
    cairo_save(cr);
    cairo_rectangle(cr, target.x(), target.y(), target.width(), target.height());
    cairo_clip(cr);
    cairo_translate(cr, target.x(), target.y());
    // One source pixel maps to target size over source size: a 20-pixel piece into a 10-point rect
    // scales by 0.5.
    cairo_scale(cr, target.width() / source.width(), target.height() / source.height());
    // Only the source rect is sampled: a stretched piece never bleeds its neighbours in.
    cairo_surface_t* piece = cairo_surface_create_for_rectangle(surface, source.x(), source.y(), source.width(), source.height());
    cairo_set_source_surface(cr, piece, 0, 0);
    // PAD repeats the piece's edge pixels outward, so filtering at its border samples no
    // transparent outside.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    // The piece is destroyed only after restore, once the context no longer holds it as its
    // source.
    cairo_surface_destroy(piece);
}

// Nine pieces: corners keep their size, edges stretch one way, the middle both.
void drawStretched(cairo_t* cr, cairo_surface_t* surface, const media::Image& image, const ui::Rect& target, double alpha)
{
    const double s = image.scale();
    const ui::EdgeInsets caps = image.capInsets();
    const double pw = image.pixelWidth(), ph = image.pixelHeight();
    // Cap insets are in points, so the image's scale turns them into pixel cut lines: caps.left 4
    // at scale 2 cuts at pixel 8.
    const double sx[4] = { 0, caps.left * s, pw - caps.right * s, pw };
    const double sy[4] = { 0, caps.top * s, ph - caps.bottom * s, ph };
    // Each cap is limited to half the target's side so opposite corners never overlap: caps of 10
    // and 10 in a 12-point target each become 6, leaving a middle of zero that blit skips as
    // empty.
    const double left = std::min(caps.left, target.width() / 2), right = std::min(caps.right, target.width() / 2);
    const double top = std::min(caps.top, target.height() / 2), bottom = std::min(caps.bottom, target.height() / 2);
    const double tx[4] = { target.x(), target.x() + left, target.maxX() - right, target.maxX() };
    const double ty[4] = { target.y(), target.y() + top, target.maxY() - bottom, target.maxY() };
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            blit(cr, surface, { sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row] },
                 { tx[col], ty[row], tx[col + 1] - tx[col], ty[row + 1] - ty[row] }, alpha);
}

void drawMissing(cairo_t* cr, const ui::DrawImage& item, TextPainter& text)
{
    const ui::Rect& r = item.rect;
    if (r.isEmpty())
        return;
    cairo_save(cr);
    cairo_rectangle(cr, r.x(), r.y(), r.width(), r.height());
    cairo_clip(cr);
    // A light grey fill and a darker one-point outline, both faded by the item's alpha.
    cairo_set_source_rgba(cr, 0.78, 0.78, 0.78, item.alpha);
    cairo_paint(cr);
    cairo_set_source_rgba(cr, 0.6, 0.6, 0.6, item.alpha);
    cairo_set_line_width(cr, 1);
    // The half-point offset keeps the one-point line inside the rect and on whole pixels at scale
    // 1.
    cairo_rectangle(cr, r.x() + 0.5, r.y() + 0.5, r.width() - 1, r.height() - 1);
    cairo_stroke(cr);
    ui::DrawText label;
    label.text = item.image ? item.image->name() : std::string();
    // The label is a quarter of the shorter side, kept between 6 and 12 points: an 80 by 40 tile
    // gives 10.
    label.font = ui::Font::systemFont(std::clamp(std::min(r.width(), r.height()) / 4, 6.0, 12.0));
    label.color = ui::Color::white(0.35, item.alpha);
    label.rect = r.inset({ 2, 2, 2, 2 });
    label.alignment = ui::TextAlignment::Center;
    label.numberOfLines = 0;
    // Character wrapping lets a long name break anywhere inside the tile.
    label.lineBreakMode = ui::LineBreakMode::CharWrap;
    text.draw(cr, label);
    cairo_restore(cr);
}

} // namespace

ui::Rect placeImage(ui::Size size, const ui::Rect& rect, int contentMode)
{
    using ui::ContentMode;
    const auto mode = static_cast<ContentMode>(contentMode);
    // A picture with no size cannot be scaled, so it is given the whole rect.
    if (size.width <= 0 || size.height <= 0)
        return rect;
    switch (mode) {
    case ContentMode::ScaleToFill:
        return rect;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
        const double fx = rect.width() / size.width, fy = rect.height() / size.height;
        // Fit takes the smaller factor so the picture lies inside, fill the larger so it covers:
        // 100x50 into 50x50 gives 0.5 for fit (50x25) and 1 for fill (100x50), centred either way.
        const double f = mode == ContentMode::ScaleAspectFit ? std::min(fx, fy) : std::max(fx, fy);
        const double w = size.width * f, h = size.height * f;
        return { rect.midX() - w / 2, rect.midY() - h / 2, w, h };
    }
    // These modes keep the picture's own size and only position it, so it can reach past the
    // rect's edges.
    case ContentMode::Center: return { rect.midX() - size.width / 2, rect.midY() - size.height / 2, size.width, size.height };
    case ContentMode::Top: return { rect.midX() - size.width / 2, rect.y(), size.width, size.height };
    case ContentMode::Bottom: return { rect.midX() - size.width / 2, rect.maxY() - size.height, size.width, size.height };
    case ContentMode::Left: return { rect.x(), rect.midY() - size.height / 2, size.width, size.height };
    case ContentMode::Right: return { rect.maxX() - size.width, rect.midY() - size.height / 2, size.width, size.height };
    case ContentMode::TopLeft: return { rect.x(), rect.y(), size.width, size.height };
    }
    // A value matching no handled mode falls back to the whole rect.
    return rect;
}

void drawImage(cairo_t* cr, const ui::DrawImage& item, TextPainter& text)
{
    // Nothing is drawn without an image, or when alpha is zero or below.
    if (!item.image || item.alpha <= 0)
        return;
    const media::Image& image = *item.image;
    if (image.isMissing()) {
        drawMissing(cr, item, text);
        return;
    }
    if (image.pixelWidth() <= 0 || image.pixelHeight() <= 0)
        return;
    cairo_surface_t* surface = surfaceOf(image);
    const ui::EdgeInsets caps = image.capInsets();
    // Any nonzero cap inset makes the image stretchable, but only ScaleToFill takes the nine-piece
    // path; other modes draw it whole.
    const bool stretchable = !(caps == ui::EdgeInsets {});
    if (stretchable && static_cast<ui::ContentMode>(item.contentMode) == ui::ContentMode::ScaleToFill)
        drawStretched(cr, surface, image, item.rect, item.alpha);
    else
        blit(cr, surface, { 0, 0, static_cast<double>(image.pixelWidth()), static_cast<double>(image.pixelHeight()) },
             placeImage(image.size(), item.rect, item.contentMode), item.alpha);
    cairo_surface_destroy(surface);
}

void fillWithPattern(cairo_t* cr, const media::Image& image, const ui::Rect& rect)
{
    if (image.isMissing() || image.pixelWidth() <= 0 || image.pixelHeight() <= 0)
        return;
    cairo_surface_t* surface = surfaceOf(image);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_matrix_t matrix;
    // The pattern matrix maps user space to pattern space, so scaling by the image's scale shows
    // each pixel at one over scale points: a scale-2 image tiles at its point size.
    cairo_matrix_init_scale(&matrix, image.scale(), image.scale());
    cairo_pattern_set_matrix(pattern, &matrix);
    cairo_save(cr);
    // The tiling starts at the user-space origin, not at the rect's corner, because the matrix has
    // no translation.
    cairo_rectangle(cr, rect.x(), rect.y(), rect.width(), rect.height());
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(surface);
}

} // namespace render
