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
#include "Platform/UI/View.h"

#include <memory>

namespace render {

class Painter {
public:
    explicit Painter(double scale);

    double scale() const { return m_scale; }

    // Paints the root view's bounds into the surface, starting at its top-left
    // pixel. The surface is cleared to the background colour first. What is
    // marked for layout is laid out first, once; the marks for display are
    // cleared after.
    void paint(ui::View& root, Surface& surface, uint32_t backgroundArgb = 0xFFFFFFFFu);
    // Paints a view into a context whose user space is the view's superview's.
    void paintView(const ui::View& view, cairo_t* cr);

    TextPainter& text() { return m_text; }

    // Whether a layer animation in the tree is still running at time now, so
    // a window keeps painting frames.
    static bool hasRunningLayerAnimation(const ui::View& root, double now);

private:
    void paintContent(const ui::View& view, cairo_t* cr);
    void paintItems(const ui::DrawList& list, cairo_t* cr);

    double m_scale;
    double m_now { 0 };
    TextPainter m_text;
};

} // namespace render
