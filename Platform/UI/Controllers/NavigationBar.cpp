/*
 * Draws a navigation bar from a stack of navigation items, showing the top one. reloadItems turns
 * the top item's bar button items, plus a back button built from the item below, into subviews.
 * layoutSubviews packs those inward from each edge, and draw paints the fill and a title fitted
 * between them. Only the top item's change handler points at the bar, and any change rebuilds the
 * subviews. Colours and fonts come first from the bar's own setting, then from the shared
 * appearance, then from built-in defaults.
 */
#include "Platform/UI/Controllers/NavigationBar.h"

#include "Platform/UI/Text/TextLayout.h"
#include "Platform/UI/Views/Window.h"

#include <algorithm>

namespace ui {

namespace {

// These margins are used by both layoutSubviews and the title fitting in draw, so both must agree.
constexpr double kEdgeMargin = 16;
constexpr double kItemSpacing = 8;
const Font kDefaultTitleFont = Font::boldSystemFont(17);
const Font kDefaultItemFont = Font::systemFont(17);

} // namespace

// One bar button item drawn in a colour and font fixed when the view is made.
BarItemView::BarItemView(BarButtonItemPtr item, Color color, Font font)
    : m_item(std::move(item))
    , m_color(color)
    , m_font(std::move(font))
{
}

std::string BarItemView::displayText() const
{
    return m_item ? m_item->title() : std::string {};
}

std::string BarItemView::displayPictureName() const
{
    return m_item && m_item->image() ? m_item->image()->name() : std::string {};
}

Size BarItemView::sizeThatFits(Size) const
{
    if (!m_item)
        return {};
    // An image-only item takes its image's width; a text item takes its measured width, rounded
    // up. Both have a floor of 22 and a height of 44, so a title 13.2 wide gets 22.
    if (m_item->image() && m_item->title().empty())
        return { std::max(m_item->image()->size().width, 22.0), 44 };
    return { std::max(std::ceil(measureText(m_item->title(), m_font, { 0, 0 }, 1).width), 22.0), 44 };
}

void BarItemView::draw(DrawList& list) const
{
    if (!m_item)
        return;
    // A disabled item is drawn at 35% of its alpha: 1.0 becomes 0.35. Image-only items are drawn
    // without this colour.
    const Color color = m_item->isEnabled() ? m_color : m_color.withAlpha(m_color.a * 0.35);
    if (m_item->image() && m_item->title().empty()) {
        const Size s = m_item->image()->size();
        const Rect b = bounds();
        // The image is drawn at its own size, centred, and never scaled.
        list.add(DrawImage { m_item->image(), { b.midX() - s.width / 2, b.midY() - s.height / 2, s.width, s.height },
                             static_cast<int>(ContentMode::Center), 1.0 });
        return;
    }
    DrawText text;
    text.text = m_item->title();
    text.font = m_font;
    text.color = color;
    text.rect = bounds();
    text.alignment = TextAlignment::Center;
    list.add(std::move(text));
}

void BarItemView::touchesBegan(const Touch&)
{
}

void BarItemView::touchesEnded(const Touch& touch)
{
    // The action fires only when the touch lifts inside the item, so dragging off before lifting
    // does nothing.
    const Point local = convertPointFromView(touch.windowLocation, nullptr);
    if (!pointInside(local) || !m_item)
        return;
    auto keep = m_item; // the action may replace the bar's items
    keep->trigger();
}

NavigationBar::NavigationBar()
{
    // Not opaque because the default fill can have an alpha of 0.9.
    setOpaque(false);
}

NavigationBar::~NavigationBar()
{
    // Detaches the handlers from items that may outlive the bar.
    for (auto& item : m_items)
        item->setChangeHandler(nullptr);
}

NavigationBarAppearance& NavigationBar::appearance()
{
    // A single appearance shared by every bar, created on first use.
    static NavigationBarAppearance shared;
    return shared;
}

void NavigationBar::setTintColor(Color color)
{
    m_tint = color;
    // Item views take their colour when they are made, so a new tint needs a full rebuild.
    reloadItems();
}

void NavigationBar::setTitleTextAttributes(TextAttributes attributes)
{
    // Title attributes are read at draw time; nothing is rebuilt here.
    m_titleAttributes = std::move(attributes);
}

Color NavigationBar::effectiveBarTintColor() const
{
    if (m_barTintColor)
        return *m_barTintColor;
    if (appearance().barTintColor)
        return *appearance().barTintColor;
    // Light grey, with alpha 0.9 when translucent and opaque otherwise.
    return Color::white(0.97, m_translucent ? 0.9 : 1.0);
}

Color NavigationBar::effectiveTintColor() const
{
    if (m_tint)
        return *m_tint;
    if (appearance().tintColor)
        return *appearance().tintColor;
    // Otherwise the view's own tint colour.
    return tintColor();
}

TextAttributes NavigationBar::effectiveTitleTextAttributes() const
{
    TextAttributes result;
    // Each attribute is resolved on its own, so the colour can come from the bar and the font from
    // the appearance. Both always end up set, which draw relies on when it dereferences them.
    result.color = m_titleAttributes.color ? m_titleAttributes.color
                 : appearance().titleTextAttributes.color ? appearance().titleTextAttributes.color
                                                          : std::optional<Color>(Color::black());
    result.font = m_titleAttributes.font ? m_titleAttributes.font
                : appearance().titleTextAttributes.font ? appearance().titleTextAttributes.font
                                                        : std::optional<Font>(kDefaultTitleFont);
    return result;
}

std::string NavigationBar::displayText() const
{
    auto top = topItem();
    // A custom title view replaces the text.
    return top && !top->titleView() ? top->title() : std::string {};
}

void NavigationBar::draw(DrawList& list) const
{
    const Rect b = bounds();
    // The bar's colour runs up under the status bar when the bar sits right
    // below it; elsewhere (a keyboard's accessory bar) it paints its own frame.
    const double onScreen = convertPointToView(b.origin, nullptr).y;
    // With the bar's top at window y 20 and a status bar at least that tall, the fill starts 20
    // higher, at y 0. A bar at y 0 or lower on the screen fills only its own bounds.
    const double band = onScreen > 0 && onScreen <= Screen::kStatusBarHeight ? onScreen : 0;
    list.add(DrawFill { { b.x(), b.y() - band, b.width(), b.height() + band }, effectiveBarTintColor(), 0 });
    auto top = topItem();
    if (!top || top->titleView() || top->title().empty())
        return;
    const TextAttributes attributes = effectiveTitleTextAttributes();
    // The title's space lies between the inner edges of the item views, already laid out.
    double left = kEdgeMargin, right = b.width() - kEdgeMargin;
    for (auto& v : m_leftViews)
        left = std::max(left, v->frame().maxX() + kItemSpacing);
    for (auto& v : m_rightViews)
        right = std::min(right, v->frame().minX() - kItemSpacing);
    // Centred on the bar while that fits between the items.
    const double half = std::min(b.midX() - left, right - b.midX());
    DrawText text;
    text.text = top->title();
    text.font = *attributes.font;
    text.color = *attributes.color;
    // With width 375 and left items ending at 60: left is 68, right is 359 and midX is 187.5, so
    // half is min(119.5, 171.5) = 119.5 and the title fills 68 to 307, centred. When half is 20 or
    // less, it fills the whole gap between the items and is no longer centred on the bar.
    text.rect = half > 20 ? Rect { b.midX() - half, 0, 2 * half, b.height() } : Rect { left, 0, std::max(0.0, right - left), b.height() };
    text.alignment = TextAlignment::Center;
    list.add(std::move(text));
}

void NavigationBar::setItems(std::vector<NavigationItemPtr> items)
{
    // The old top item stops calling back before the list is replaced.
    for (auto& item : m_items)
        item->setChangeHandler(nullptr);
    // Null items are dropped so that topItem and backItem never see one.
    std::erase(items, nullptr);
    m_items = std::move(items);
    watchTopItem();
    reloadItems();
}

void NavigationBar::pushNavigationItem(NavigationItemPtr item)
{
    if (!item)
        return;
    // Only the top item is watched, so the one beneath is detached before the push.
    if (auto top = topItem())
        top->setChangeHandler(nullptr);
    m_items.push_back(std::move(item));
    watchTopItem();
    reloadItems();
}

void NavigationBar::popNavigationItem()
{
    if (m_items.empty())
        return;
    m_items.back()->setChangeHandler(nullptr);
    m_items.pop_back();
    watchTopItem();
    reloadItems();
}

void NavigationBar::watchTopItem()
{
    auto top = topItem();
    if (!top)
        return;
    // Held weakly so that an item's handler does not keep the bar alive.
    std::weak_ptr<View> weakSelf = weak_from_this();
    top->setChangeHandler([weakSelf] {
        if (auto self = weakSelf.lock())
            static_cast<NavigationBar*>(self.get())->reloadItems();
    });
}

void NavigationBar::reloadItems()
{
    // Each reload rebuilds every subview from scratch.
    for (auto& v : m_leftViews)
        v->removeFromSuperview();
    for (auto& v : m_rightViews)
        v->removeFromSuperview();
    if (m_titleView)
        m_titleView->removeFromSuperview();
    m_leftViews.clear();
    m_rightViews.clear();
    m_titleView.reset();

    auto top = topItem();
    if (!top)
        return;
    const Color tint = effectiveTintColor();
    auto viewFor = [&](const BarButtonItemPtr& item) -> std::shared_ptr<View> {
        // A custom view is used as given and is not resized.
        if (item->customView())
            return item->customView();
        const TextAttributes attributes = item->effectiveTitleTextAttributes();
        // Colour precedence: the item's tint, then its title colour, then the bar's tint.
        const Color color = item->tintColor() ? *item->tintColor() : attributes.color ? *attributes.color : tint;
        auto view = make<BarItemView>(item, color, attributes.font ? *attributes.font : kDefaultItemFont);
        view->sizeToFit();
        return view;
    };

    auto back = backItem();
    // The back button needs an item beneath the top that is not hidden. The top's left items
    // replace it unless they are set to supplement it.
    const bool showBack = back && !top->hidesBackButton()
        && (top->leftBarButtonItems().empty() || top->leftItemsSupplementBackButton());
    if (showBack) {
        auto backButton = std::make_shared<BarButtonItem>();
        if (auto custom = back->backBarButtonItem())
            backButton->setTitle(custom->title()), backButton->setImage(custom->image());
        else
            backButton->setTitle(back->title().empty() ? "Back" : back->title());
        std::weak_ptr<View> weakSelf = weak_from_this();
        // The back action is looked up at tap time, so one set later still applies.
        backButton->setAction([weakSelf] {
            if (auto self = weakSelf.lock()) {
                auto* bar = static_cast<NavigationBar*>(self.get());
                if (bar->m_backAction)
                    bar->m_backAction();
            }
        });
        m_leftViews.push_back(viewFor(backButton));
    }
    for (auto& item : top->leftBarButtonItems())
        m_leftViews.push_back(viewFor(item));
    for (auto& item : top->rightBarButtonItems())
        m_rightViews.push_back(viewFor(item));
    // The title view is added last, so it lies above the item views.
    m_titleView = top->titleView();

    for (auto& v : m_leftViews)
        addSubview(v);
    for (auto& v : m_rightViews)
        addSubview(v);
    if (m_titleView)
        addSubview(m_titleView);
    setNeedsLayout();
}

void NavigationBar::layoutSubviews()
{
    const Rect b = bounds();
    // Left views run from the left margin, 8 apart, in list order.
    double x = kEdgeMargin;
    for (auto& v : m_leftViews) {
        Rect f = v->frame();
        v->setFrame({ x, (b.height() - f.height()) / 2, f.width(), f.height() });
        x += f.width() + kItemSpacing;
    }
    double right = b.width() - kEdgeMargin;
    // Right views are placed from the right edge inward, so the first is rightmost. On a 375-wide
    // bar, views 40 and 30 wide land at 319–359 and 281–311.
    for (auto& v : m_rightViews) {
        Rect f = v->frame();
        right -= f.width();
        v->setFrame({ right, (b.height() - f.height()) / 2, f.width(), f.height() });
        right -= kItemSpacing;
    }
    if (m_titleView) {
        Rect f = m_titleView->frame();
        // Centred on the whole bar at its own size, with none of the fitting between items that
        // the drawn title gets.
        m_titleView->setFrame({ b.midX() - f.width() / 2, (b.height() - f.height()) / 2, f.width(), f.height() });
    }
}

} // namespace ui
