/*
 * Lays out a toolbar's items. setItems and setTintColor rebuild one view per item, with none for
 * spaces. layoutSubviews places them in two passes: it first sums the widths of items, fixed
 * spaces and gaps, then splits the leftover width equally among the flexible spaces. draw fills
 * the bar with its background image or its colour, plus a hairline along the top.
 */
#include "Platform/UI/Controllers/Toolbar.h"

#include "Platform/UI/Controllers/NavigationBar.h"

#include <algorithm>

namespace ui {

namespace {

const Font kItemFont = Font::systemFont(17);

// The stand-in view that marks a space item; never shown.
class BarSpace : public View {
public:
    // The width lives in the frame; layout reads it back from there.
    BarSpace(bool flexible, double width) : View(Rect { 0, 0, width, 0 }), flexible(flexible)
    {
        setUserInteractionEnabled(false);
    }
    std::string className() const override { return "BarSpace"; }
    const bool flexible;
};

// A space is recognised by the type of its item's custom view, not by any flag on the item.
const BarSpace* spaceOf(const BarButtonItemPtr& item)
{
    return dynamic_cast<const BarSpace*>(item->customView().get());
}

} // namespace

Toolbar::Toolbar(const Rect& frame) : View(frame) {}

BarButtonItemPtr Toolbar::flexibleSpaceItem()
{
    return std::make_shared<BarButtonItem>(make<BarSpace>(true, 0));
}

BarButtonItemPtr Toolbar::fixedSpaceItem(double width)
{
    return std::make_shared<BarButtonItem>(make<BarSpace>(false, std::max(0.0, width)));
}

void Toolbar::setItems(std::vector<BarButtonItemPtr> items, bool)
{
    // Null items are dropped so every later loop can dereference each item.
    std::erase(items, nullptr);
    m_items = std::move(items);
    rebuildItemViews();
}

void Toolbar::setTintColor(Color color)
{
    View::setTintColor(color);
    rebuildItemViews();
}

void Toolbar::rebuildItemViews()
{
    // Old views leave the bar first, so a rebuild never leaves duplicates; custom views are simply
    // added again.
    for (auto& view : m_itemViews)
        if (view)
            view->removeFromSuperview();
    m_itemViews.clear();
    for (auto& item : m_items) {
        ViewPtr view;
        if (spaceOf(item)) {
            // Spaces only take room.
        } else if (item->customView()) {
            view = item->customView();
        } else {
            const TextAttributes attributes = item->effectiveTitleTextAttributes();
            // The colour comes from the item's tint, then its title attributes, then the toolbar's
            // tint.
            const Color color = item->tintColor() ? *item->tintColor() : attributes.color ? *attributes.color : tintColor();
            view = make<BarItemView>(item, color, attributes.font ? *attributes.font : kItemFont);
            view->sizeToFit();
        }
        if (view)
            addSubview(view);
        // A null view is still pushed so each view's index matches its item's index.
        m_itemViews.push_back(view);
    }
    setNeedsLayout();
}

void Toolbar::layoutSubviews()
{
    const Rect b = bounds();
    // Room taken by everything but the flexible spaces, and the gaps between neighbours.
    double taken = 0;
    int flexible = 0;
    const auto isFlexible = [&](size_t i) {
        const BarSpace* space = spaceOf(m_items[i]);
        return space && space->flexible;
    };
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (isFlexible(i)) {
            ++flexible;
            continue;
        }
        const BarSpace* space = spaceOf(m_items[i]);
        taken += space ? space->frame().width() : m_itemViews[i]->frame().width();
        // A gap is counted only between neighbours whose left one is not flexible; a flexible
        // space absorbs the gap.
        if (i > 0 && !isFlexible(i - 1))
            taken += kItemSpacing;
    }
    // For example, width 320 less 2 × 16 margins and 100 taken leaves 188, so two flexible spaces
    // get 94 each; a shortfall gives each 0.
    const double share = flexible ? std::max(0.0, (b.width() - 2 * kEdgeMargin - taken) / flexible) : 0;
    double x = kEdgeMargin;
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (isFlexible(i)) {
            x += share;
            continue;
        }
        if (i > 0 && !isFlexible(i - 1))
            x += kItemSpacing;
        if (const BarSpace* space = spaceOf(m_items[i])) {
            x += space->frame().width();
            continue;
        }
        auto& view = m_itemViews[i];
        const Rect f = view->frame();
        // Each view keeps its size and is centred vertically.
        view->setFrame({ x, (b.height() - f.height()) / 2, f.width(), f.height() });
        x += f.width();
    }
}

void Toolbar::draw(DrawList& list) const
{
    const Rect b { 0, 0, bounds().width(), bounds().height() };
    if (m_backgroundImage) {
        list.add(DrawImage { m_backgroundImage, b, static_cast<int>(ContentMode::ScaleToFill), 1.0 });
        return;
    }
    // With no tint, the bar is near-white, slightly see-through when translucent.
    const Color bar = m_barTintColor ? *m_barTintColor : Color::white(0.97, m_translucent ? 0.9 : 1.0);
    list.add(DrawFill { b, bar, 0 });
    list.add(DrawLine { { 0, 0.25 }, { b.width(), 0.25 }, Color::rgb255(178, 178, 178), 0.5 });
}

} // namespace ui
