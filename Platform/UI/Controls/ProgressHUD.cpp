/*
 * Draws a centered dark rounded box with an optional spinner ring and up to two centered text
 * blocks, sized by contentSize and placed by boxRect. The HUD starts hidden; show raises it to the
 * front of its superview, and hide hides it and removes it when asked. The static helpers attach a
 * new HUD covering a view, find that view's frontmost HUD, and hide it with removal. A delayed
 * hide waits in m_hideTimer, which show and an immediate hide cancel.
 */
#include "Platform/UI/Controls/ProgressHUD.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/Text/TextLayout.h"

#include <algorithm>

namespace ui {

namespace {

constexpr double kSpinnerSize = 37;
constexpr double kLabelSize = 16;
constexpr double kDetailsSize = 12;
constexpr double kSpacing = 4;

} // namespace

ProgressHUD::ProgressHUD(const Rect& frame)
    : View(frame)
{
    setHidden(true);
}

std::shared_ptr<ProgressHUD> ProgressHUD::showHUDAddedTo(View& view, bool animated)
{
    // The HUD takes the view's bounds at the moment of the call.
    auto hud = make<ProgressHUD>(view.bounds());
    view.addSubview(hud);
    hud->show(animated);
    return hud;
}

std::shared_ptr<ProgressHUD> ProgressHUD::HUDForView(View& view)
{
    const auto& children = view.subviews();
    // Searches from the last subview, the frontmost, so the most recently added or raised HUD is
    // found.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(*it))
            return hud;
    return nullptr;
}

bool ProgressHUD::hideHUDForView(View& view, bool animated)
{
    auto hud = HUDForView(view);
    if (!hud)
        return false;
    // Removal is turned on first, so this hide also detaches the HUD.
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(animated);
    return true;
}

void ProgressHUD::show(bool /*animated*/)
{
    // Cancelling the pending delayed hide keeps a re-shown HUD up.
    m_hideTimer.invalidate();
    m_showing = true;
    setHidden(false);
    if (auto* parent = superview())
        parent->bringSubviewToFront(this);
}

void ProgressHUD::hide(bool /*animated*/)
{
    auto keep = shared_from_this(); // the superview may hold the last reference
    m_hideTimer.invalidate();
    m_showing = false;
    setHidden(true);
    if (m_removeFromSuperViewOnHide)
        removeFromSuperview();
}

void ProgressHUD::hide(bool animated, double afterDelay)
{
    // A delay of 0 or less hides at once.
    if (afterDelay <= 0) {
        hide(animated);
        return;
    }
    ProgressHUD* self = this; // the token dies with the HUD, so the timer never outlives it
    m_hideTimer = foundation::RunLoop::main().scheduleTimer(afterDelay, false, [self, animated] { self->hide(animated); },
                                                            foundation::TimerMode::Common);
}

Size ProgressHUD::contentSize() const
{
    // Text wraps within the bounds less four margins, never below 0 wide.
    const double maxWidth = std::max(0.0, bounds().width() - 4 * m_margin);
    double width = 0, height = 0;
    if (m_mode == ProgressHUDMode::Indeterminate) {
        width = kSpinnerSize;
        height = kSpinnerSize;
    }
    auto addText = [&](const std::string& text, const Font& font) {
        if (text.empty())
            return;
        const Size s = measureText(text, font, { maxWidth, 0 }, 0);
        width = std::max(width, s.width);
        // Spacing goes only between items: spinner 37 and a label 19 tall give 37 + 4 + 19 = 60.
        height += (height > 0 ? kSpacing : 0) + s.height;
    };
    addText(m_labelText, Font::boldSystemFont(kLabelSize));
    addText(m_detailsLabelText, Font::boldSystemFont(kDetailsSize));
    return { width, height };
}

Rect ProgressHUD::boxRect() const
{
    const Size content = contentSize();
    // The box adds a margin on every side, is at least m_minSize, and has its origin rounded to
    // whole points.
    const double w = std::max(content.width + 2 * m_margin, m_minSize.width);
    const double h = std::max(content.height + 2 * m_margin, m_minSize.height);
    const Rect b = bounds();
    return { std::round(b.midX() - w / 2), std::round(b.midY() - h / 2), w, h };
}

void ProgressHUD::draw(DrawList& list) const
{
    const Rect box = boxRect();
    const Size content = contentSize();
    list.add(DrawFill { box, Color::black().withAlpha(0.8), 10 });
    // Content is centered vertically in the box; each text is measured again with the wrap width
    // contentSize used.
    double y = box.midY() - content.height / 2;
    if (m_mode == ProgressHUDMode::Indeterminate) {
        list.add(DrawEllipse { { box.midX() - kSpinnerSize / 2, y, kSpinnerSize, kSpinnerSize }, Color::white(), false, 3 });
        y += kSpinnerSize + kSpacing;
    }
    auto addText = [&](const std::string& text, double size) {
        if (text.empty())
            return;
        const Font font = Font::boldSystemFont(size);
        const Size s = measureText(text, font, { std::max(0.0, bounds().width() - 4 * m_margin), 0 }, 0);
        DrawText item { text, font, Color::white(), { box.x() + m_margin, y, box.width() - 2 * m_margin, s.height } };
        item.alignment = TextAlignment::Center;
        item.numberOfLines = 0;
        list.add(std::move(item));
        y += s.height + kSpacing;
    };
    addText(m_labelText, kLabelSize);
    addText(m_detailsLabelText, kDetailsSize);
}

void ProgressHUD::setLabelText(const std::string& text)
{
    // Unchanged text skips the redraw.
    if (text == m_labelText)
        return;
    m_labelText = text;
    setNeedsDisplay();
}

void ProgressHUD::setDetailsLabelText(const std::string& text)
{
    if (text == m_detailsLabelText)
        return;
    m_detailsLabelText = text;
    setNeedsDisplay();
}

} // namespace ui
