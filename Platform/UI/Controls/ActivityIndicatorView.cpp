/*
 * Implements a spinner that starts hidden at its style's natural size. startAnimating shows it and
 * adds a rotation under the key "spin" that repeats forever, one turn per second. stopAnimating
 * removes that key and hides the view only if hidesWhenStopped is set. draw paints twelve spokes
 * of rising opacity, so the turning reads as motion.
 */
#include "Platform/UI/Controls/ActivityIndicatorView.h"

#include "Platform/Foundation/RunLoop.h"

#include <cmath>
#include <numbers>

namespace ui {

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorViewStyle style) : m_style(style)
{
    m_color = style == ActivityIndicatorViewStyle::Gray ? Color::gray() : Color::white();
    setUserInteractionEnabled(false);
    setHidden(true);
    // The size argument is ignored, so an empty one still yields the style's size.
    const Size s = sizeThatFits({});
    setFrame({ 0, 0, s.width, s.height });
}

void ActivityIndicatorView::startAnimating()
{
    m_animating = true;
    setHidden(false);
    // The painter turns the spokes by this key.
    auto spin = BasicAnimation::withKeyPath("transform.rotation");
    spin.fromValue = 0;
    spin.toValue = 2 * std::numbers::pi;
    spin.duration = 1.0;
    spin.repeatCount = BasicAnimation::kForever;
    layer().addAnimation(spin, "spin");
}

void ActivityIndicatorView::stopAnimating()
{
    m_animating = false;
    layer().removeAnimationForKey("spin");
    if (m_hidesWhenStopped)
        setHidden(true);
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides)
{
    m_hidesWhenStopped = hides;
    // While stopped, the flag takes effect at once: clearing it shows an idle, unturning
    // indicator.
    if (!m_animating)
        setHidden(hides);
}

Size ActivityIndicatorView::sizeThatFits(Size) const
{
    return m_style == ActivityIndicatorViewStyle::WhiteLarge ? Size { 37, 37 } : Size { 20, 20 };
}

void ActivityIndicatorView::draw(DrawList& list) const
{
    // Example: a 20x20 White view gives r 10, so spokes run from 4.5 to 9.5 out from the centre
    // and are 1.8 wide. Spoke 0 has a quarter of the colour's alpha and spoke 11 has all of it.
    const Rect b = bounds();
    const double r = std::min(b.width(), b.height()) / 2;
    const Point c { b.width() / 2, b.height() / 2 };
    for (int i = 0; i < 12; ++i) {
        const double a = i * std::numbers::pi / 6;
        const Point from { c.x + std::cos(a) * r * 0.45, c.y + std::sin(a) * r * 0.45 };
        const Point to { c.x + std::cos(a) * r * 0.95, c.y + std::sin(a) * r * 0.95 };
        list.add(DrawLine { from, to, m_color.withAlpha(m_color.a * (0.25 + 0.75 * i / 11.0)), r * 0.18 });
    }
}

void ActivityIndicatorView::setColor(Color color)
{
    if (color == m_color)
        return;
    m_color = color;
    setNeedsDisplay();
}

} // namespace ui
