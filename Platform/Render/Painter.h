#pragma once
// Paints a view tree with Cairo at the screen scale. Each visible view paints,
// in order: its shadow, its background (colour or pattern picture) inside its
// corner radius, its own drawing list, its subviews (clipped when it clips),
// and its border on top; alpha applies to the view and its subviews as one
// group, and its scale transform turns about its centre. Keyed layer
// animations (rotation, scale, opacity) are evaluated at the run loop's time
// of the paint; they change the picture only, never the view.

#include "Platform/Render/Surface.h"
#include "Platform/Render/TextPainter.h"
#include "Platform/UI/Views/View.h"

#include <memory>

namespace render {

// A look at a paint rather than a picture (the screen audit): a filter
// chooses which steps are painted. A view's steps are, in painting order, its
// shadow, its background, each item of its drawing list (its subviews come
// next) and its border.
struct PaintStep {
    enum class Part { Shadow, Background, Item, Border };
    const ui::View* view { nullptr };
    Part part { Part::Item };
    int item { -1 }; // the drawing list's index, for Part::Item
    const ui::DrawText* text { nullptr }; // the item, when it is a text
};

class PaintFilter {
public:
    virtual ~PaintFilter() = default;
    virtual bool paints(const PaintStep& step) = 0;
};

class Painter {
public:
    explicit Painter(double scale);

    double scale() const { return m_scale; }

    // Paints the root view's bounds into the surface, starting at its top-left
    // pixel. The surface is cleared to the background colour first. What is
    // marked for layout is laid out first, once; the marks for display are
    // cleared after.
    // origin is the root's point that goes to the surface's top-left pixel.
    void paint(ui::View& root, Surface& surface, uint32_t backgroundArgb = 0xFFFFFFFFu, ui::Point origin = {});
    // Paints a view into a context whose user space is the view's superview's.
    void paintView(const ui::View& view, cairo_t* cr);

    TextPainter& text() { return m_text; }

    // Paints only the steps the filter lets through (nullptr: all of them).
    void setFilter(PaintFilter* filter) { m_filter = filter; }

    // Whether a layer animation in the tree is still running at time now, so
    // a window keeps painting frames.
    static bool hasRunningLayerAnimation(const ui::View& root, double now);

private:
    void paintContent(const ui::View& view, cairo_t* cr);
    void paintItems(const ui::View& view, const ui::DrawList& list, cairo_t* cr);
    bool paints(const ui::View& view, PaintStep::Part part, int item = -1, const ui::DrawText* text = nullptr);

    double m_scale;
    double m_now { 0 };
    TextPainter m_text;
    PaintFilter* m_filter { nullptr };
};

} // namespace render
