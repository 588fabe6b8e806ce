/*
 * A dimming view: black at 0.7 as its background from creation, with reset moving the dimming onto
 * the view's own alpha.
 */
#include "Class/Core/Widgets/CoverView.h"

CoverView::CoverView(const ui::Rect& frame)
    : ui::View(frame)
{
    setBackgroundColor(ui::Color::black().withAlpha(0.7));
}

std::shared_ptr<CoverView> CoverView::cover()
{
    return ui::make<CoverView>(ui::Rect {});
}

void CoverView::reset()
{
    setAlpha(0.7);
}
