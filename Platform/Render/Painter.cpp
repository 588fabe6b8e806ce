/*
 * Renders a view tree into a Cairo surface: paint calls paintContent for the root, and
 * paintContent paints each subview through paintView, which calls paintContent again. Each view's
 * geometry sits between a save and a restore, so it applies to that view's subtree only, and alpha
 * below one paints the subtree into a group composited once. paint sets m_now at its start, and
 * every layer animation in the tree is read at that one instant. An optional filter is asked
 * before each shadow, background, drawing-list item and border.
 */
#include "Platform/Render/Painter.h"

#include "Platform/Render/ImagePainter.h"

#include "Platform/Foundation/RunLoop.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace render {

namespace {

// A view at or below this alpha is skipped whole, its subviews included.
constexpr double kInvisibleAlpha = 0.01;

void roundedRect(cairo_t* cr, const ui::Rect& r, double radius)
{
    // The radius is capped at half the shorter side, so a 40 by 20 rect rounds at most 10, a pill.
    radius = std::clamp(radius, 0.0, std::min(r.width(), r.height()) / 2);
    if (radius <= 0) {
        cairo_rectangle(cr, r.x(), r.y(), r.width(), r.height());
        return;
    }
    constexpr double quarter = std::numbers::pi / 2;
    // A new sub-path keeps the first arc from joining any current point with a stray line.
    cairo_new_sub_path(cr);
    // The corners go clockwise from top-right in Cairo's y-down space, each arc a quarter turn.
    cairo_arc(cr, r.maxX() - radius, r.minY() + radius, radius, -quarter, 0);
    cairo_arc(cr, r.maxX() - radius, r.maxY() - radius, radius, 0, quarter);
    cairo_arc(cr, r.minX() + radius, r.maxY() - radius, radius, quarter, 2 * quarter);
    cairo_arc(cr, r.minX() + radius, r.minY() + radius, radius, 2 * quarter, 3 * quarter);
    cairo_close_path(cr);
}

void setColor(cairo_t* cr, const ui::Color& c)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// What the layer animations running at time now make of the view's picture.
struct Presentation {
    ui::Transform transform;
    double alpha { 1 };
};

Presentation presentationAt(const ui::View& view, double now)
{
    // Starts from the view's own values; the animations only adjust this copy.
    Presentation shown { view.transform(), view.alpha() };
    for (const auto& [key, animation] : view.layer().animations()) {
        const auto value = animation.valueAt(now);
        if (!value)
            continue;
        const std::string& path = animation.keyPath;
        // Rotations add to the view's angle and scales multiply, so two scale animations compound;
        // opacity replaces the alpha, with the last one in iteration order winning.
        if (path == "transform.rotation" || path == "transform.rotation.z")
            shown.transform.rotation += *value;
        else if (path == "transform.scale") {
            shown.transform.sx *= *value;
            shown.transform.sy *= *value;
        } else if (path == "transform.scale.x")
            shown.transform.sx *= *value;
        else if (path == "transform.scale.y")
            shown.transform.sy *= *value;
        else if (path == "opacity")
            shown.alpha = *value;
    }
    return shown;
}

// Maps the view's bounds coordinates into its superview's: about the centre,
// scaled and turned, with the bounds origin as the scroll offset.
void applyGeometry(cairo_t* cr, const ui::View& view, const ui::Transform& t)
{
    const ui::Point c = view.center();
    const ui::Rect b = view.bounds();
    // The order matters: moving to the centre first makes rotation and scale turn about it, and
    // the last translate puts the bounds centre there, so a bounds origin of (0, 100) shows
    // content 100 points higher.
    cairo_translate(cr, c.x, c.y);
    if (t.rotation != 0)
        cairo_rotate(cr, t.rotation);
    if (t.sx != 1 || t.sy != 1) {
        // A zero scale would make the matrix singular; such a view shows nothing anyway.
        cairo_scale(cr, t.sx == 0 ? 1e-6 : t.sx, t.sy == 0 ? 1e-6 : t.sy);
    }
    cairo_translate(cr, -b.midX(), -b.midY());
}

bool clipIsEmpty(cairo_t* cr)
{
    double x0, y0, x1, y1;
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    // The extents are in user space, and an empty intersection has zero width or height.
    return x1 <= x0 || y1 <= y0;
}

// A shadow without blur: the layer's shape offset and tinted, under the view.
void paintShadow(cairo_t* cr, const ui::View& view)
{
    const ui::Layer& layer = view.layer();
    // Only views with a background cast a shadow; its shape is the rounded bounds shifted by the
    // offset.
    if (layer.shadowOpacity() <= 0 || (view.backgroundColor().isClear() && !view.backgroundPattern()))
        return;
    const ui::Rect b = view.bounds();
    const ui::Rect shadow { b.x() + layer.shadowOffset().width, b.y() + layer.shadowOffset().height, b.width(), b.height() };
    cairo_save(cr);
    roundedRect(cr, shadow, layer.cornerRadius());
    // Shadow opacity scales the colour's own alpha: alpha 0.5 at opacity 0.4 paints at 0.2.
    setColor(cr, layer.shadowColor().withAlpha(layer.shadowColor().a * layer.shadowOpacity()));
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace

// A zero, negative or NaN scale falls back to 1.
Painter::Painter(double scale)
    : m_scale(scale > 0 ? scale : 1.0)
{
}

bool Painter::hasRunningLayerAnimation(const ui::View& root, double now)
{
    // A hidden view's subtree is never painted, so its animations do not count.
    if (root.isHidden())
        return false;
    for (const auto& [key, animation] : root.layer().animations())
        if (animation.valueAt(now))
            return true;
    for (const auto& child : root.subviews())
        if (hasRunningLayerAnimation(*child, now))
            return true;
    return false;
}

bool Painter::paints(const ui::View& view, PaintStep::Part part, int item, const ui::DrawText* text)
{
    // Without a filter every step paints.
    return !m_filter || m_filter->paints(PaintStep { &view, part, item, text });
}

void Painter::paint(ui::View& root, Surface& surface, uint32_t backgroundArgb, ui::Point origin)
{
    // Layout runs before the clock is read and before anything is drawn.
    root.layoutIfNeeded();
    m_now = foundation::RunLoop::main().now();
    surface.clear(backgroundArgb);
    cairo_t* cr = cairo_create(surface.cairo());
    // The device scale goes first, so all later coordinates are in points.
    cairo_scale(cr, m_scale, m_scale);
    const ui::Rect b = root.bounds();
    // The root's own geometry is the screen: only its bounds origin shifts it.
    cairo_translate(cr, -b.x() - origin.x, -b.y() - origin.y);
    if (root.isVisibleInTree()) {
        const bool group = root.alpha() < 1;
        if (group)
            cairo_push_group(cr);
        paintContent(root, cr);
        if (group) {
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, root.alpha());
        }
    }
    cairo_destroy(cr);
    // Runs whether or not the root was visible, so the display marks are cleared either way.
    root.didDisplaySubtree();
}

void Painter::paintView(const ui::View& view, cairo_t* cr)
{
    if (view.isHidden())
        return;
    // A view with no animations skips evaluating them.
    const Presentation shown = view.layer().animations().empty() ? Presentation { view.transform(), view.alpha() }
                                                             : presentationAt(view, m_now);
    if (shown.alpha <= kInvisibleAlpha)
        return;
    cairo_save(cr);
    applyGeometry(cr, view, shown.transform);
    const bool clips = view.clipsToBounds() || view.layer().masksToBounds();
    if (clips) {
        // Nothing of a clipping view outside the visible area can show.
        // Only asked here; the clip is set for the content below. Restoring
        // rather than resetting keeps the clips of the views around this one.
        const ui::Rect b = view.bounds();
        cairo_save(cr);
        cairo_rectangle(cr, b.x(), b.y(), b.width(), b.height());
        cairo_clip(cr);
        const bool nothingShows = clipIsEmpty(cr);
        cairo_restore(cr);
        if (nothingShows) {
            // This restore matches the save at the top; returning without it would leave the
            // context unbalanced for the siblings.
            cairo_restore(cr);
            return;
        }
    }
    // The group makes the view and its subviews fade as one picture, so overlapping children do
    // not show through each other.
    const bool group = shown.alpha < 1;
    if (group)
        cairo_push_group(cr);
    // The shadow is painted inside the group, so it fades together with the view.
    if (paints(view, PaintStep::Part::Shadow))
        paintShadow(cr, view);
    paintContent(view, cr);
    if (group) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, shown.alpha);
    }
    cairo_restore(cr);
}

void Painter::paintContent(const ui::View& view, cairo_t* cr)
{
    const ui::Rect b = view.bounds();
    const ui::Layer& layer = view.layer();
    const bool clips = view.clipsToBounds() || layer.masksToBounds();

    // A pattern takes precedence over the colour when both are set.
    if ((view.backgroundPattern() || !view.backgroundColor().isClear()) && paints(view, PaintStep::Part::Background)) {
        cairo_save(cr);
        roundedRect(cr, b, layer.cornerRadius());
        // The background is clipped to the rounded bounds whether or not the view clips its
        // content.
        cairo_clip(cr);
        if (view.backgroundPattern())
            fillWithPattern(cr, *view.backgroundPattern(), b);
        else {
            setColor(cr, view.backgroundColor());
            cairo_paint(cr);
        }
        cairo_restore(cr);
    }

    cairo_save(cr);
    // This clip covers the drawing list and subviews only; the border is drawn after the matching
    // restore.
    if (clips) {
        roundedRect(cr, b, layer.cornerRadius());
        cairo_clip(cr);
    }
    ui::DrawList list;
    view.draw(list);
    paintItems(view, list, cr);
    for (const auto& child : view.subviews())
        paintView(*child, cr);
    cairo_restore(cr);

    if (layer.borderWidth() > 0 && layer.borderColor().a > 0 && paints(view, PaintStep::Part::Border)) {
        // The border lies inside the bounds, over the content, as a layer's does.
        const double w = layer.borderWidth();
        cairo_save(cr);
        // Inset by half the width because a stroke straddles its path: a 2-point border strokes a
        // path 1 point in, covering exactly 0 to 100 of a 100-point bounds, and a corner radius of
        // 8 becomes 7.
        roundedRect(cr, b.inset({ w / 2, w / 2, w / 2, w / 2 }), std::max(0.0, layer.cornerRadius() - w / 2));
        setColor(cr, layer.borderColor());
        cairo_set_line_width(cr, w);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

void Painter::paintItems(const ui::View& view, const ui::DrawList& list, cairo_t* cr)
{
    // The index counts every item, painted or not, so the filter sees each item's position in the
    // list.
    int index = -1;
    for (const auto& item : list.items()) {
        ++index;
        // This stays null for items that are not text, and the filter receives that null for them.
        const auto* text = std::get_if<ui::DrawText>(&item);
        if (!paints(view, PaintStep::Part::Item, index, text))
            continue;
        if (text) {
            m_text.draw(cr, *text);
        } else if (const auto* image = std::get_if<ui::DrawImage>(&item)) {
            drawImage(cr, *image, m_text);
        } else if (const auto* fill = std::get_if<ui::DrawFill>(&item)) {
            cairo_save(cr);
            roundedRect(cr, fill->rect, fill->cornerRadius);
            setColor(cr, fill->color);
            cairo_fill(cr);
            cairo_restore(cr);
        } else if (const auto* stroke = std::get_if<ui::DrawStroke>(&item)) {
            cairo_save(cr);
            roundedRect(cr, stroke->rect, stroke->cornerRadius);
            setColor(cr, stroke->color);
            cairo_set_line_width(cr, stroke->width);
            cairo_stroke(cr);
            cairo_restore(cr);
        } else if (const auto* line = std::get_if<ui::DrawLine>(&item)) {
            cairo_save(cr);
            cairo_move_to(cr, line->from.x, line->from.y);
            cairo_line_to(cr, line->to.x, line->to.y);
            setColor(cr, line->color);
            cairo_set_line_width(cr, line->width);
            cairo_stroke(cr);
            cairo_restore(cr);
        } else if (const auto* ellipse = std::get_if<ui::DrawEllipse>(&item)) {
            const ui::Rect& r = ellipse->rect;
            // An empty rect would give a zero scale and a singular matrix.
            if (r.isEmpty())
                continue;
            cairo_save(cr);
            cairo_translate(cr, r.midX(), r.midY());
            // The unit circle is built under this scale but stroked after the restore, so the line
            // width stays in plain points instead of being squashed with the ellipse.
            cairo_scale(cr, r.width() / 2, r.height() / 2);
            cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
            cairo_restore(cr);
            cairo_save(cr);
            setColor(cr, ellipse->color);
            if (ellipse->filled) {
                cairo_fill(cr);
            } else {
                cairo_set_line_width(cr, ellipse->width);
                cairo_stroke(cr);
            }
            cairo_restore(cr);
        }
    }
}

} // namespace render
