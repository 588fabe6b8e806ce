/*
 * Builds and drives a tab pager inside a host screen. reloadData tears down the strip, the content
 * area and every cached child screen, asks the data source again and rebuilds; layout then places
 * everything from the delegate's options. A tap on a TabContainer and a content swipe that settles
 * on a new page both end in selectTabAtIndex, which swaps the shown page view, scrolls the content
 * and the strip, and moves the indicator. Content screens are created per index on first need and
 * stay in m_screens as children of the host until the next reload.
 */
#include "Platform/UI/Controllers/TabPager.h"

#include "Platform/UI/Views/GestureRecognizer.h"
#include "Platform/UI/Views/Window.h"

#include <algorithm>
#include <cmath>

namespace ui {

// A tab's tappable place in the strip; the data source's view sits in its middle.
class TabPager::TabContainer : public View {
public:
    // The index is fixed at creation; reloadData rebuilds every container, so indices always match
    // the current tab count.
    TabContainer(const Rect& frame, TabPager& pager, int index)
        : View(frame), m_pager(&pager), m_index(index)
    {
        addGestureRecognizer(std::make_shared<TapGestureRecognizer>(this, &TabContainer::tapped));
    }
    std::string className() const override { return "TabPagerTab"; }

private:
    void tapped(TapGestureRecognizer&)
    {
        // The pager is held weakly, so a tap that arrives after the pager is gone does nothing.
        if (auto* pager = m_pager.get())
            pager->tabTapped(m_index);
    }

    WeakRef<TabPager> m_pager;
    int m_index;
};

// Picks a default per option, then lets the delegate override it. For example, the default
// TabWidth on a 375-wide screen is 125, so three tabs fill the strip.
double TabPager::valueForOption(TabPagerOption option) const
{
    double fallback = 0;
    switch (option) {
    case TabPagerOption::TabLocation:
        fallback = 1;
        break;
    case TabPagerOption::StartFromSecondTab:
    case TabPagerOption::CenterCurrentTab:
        fallback = 0;
        break;
    case TabPagerOption::TabHeight:
        fallback = kDefaultTabHeight;
        break;
    case TabPagerOption::TabOffset:
        fallback = kDefaultTabOffset;
        break;
    case TabPagerOption::TabWidth:
        fallback = Screen::main().size.width / 3;
        break;
    }
    auto* d = m_delegate.get();
    // The delegate's API takes a non-const pager, hence the cast.
    return d ? d->valueForOption(const_cast<TabPager&>(*this), option, fallback) : fallback;
}

Color TabPager::colorForComponent(TabPagerComponent component) const
{
    // Indicator keeps the first default; the other two components replace it.
    Color fallback = kDefaultIndicatorColor;
    if (component == TabPagerComponent::TabsView)
        fallback = kDefaultTabsViewColor;
    else if (component == TabPagerComponent::Content)
        fallback = kDefaultContentColor;
    auto* d = m_delegate.get();
    return d ? d->colorForComponent(const_cast<TabPager&>(*this), component, fallback) : fallback;
}

void TabPager::reloadData()
{
    auto root = m_host.view();
    if (m_tabsView)
        m_tabsView->removeFromSuperview();
    if (m_contentView)
        m_contentView->removeFromSuperview();
    // Each cached screen is detached from the host before the cache is emptied, so no stale child
    // stays behind after a reload.
    for (auto& [index, screen] : m_screens)
        screen->removeFromParentViewController();
    m_screens.clear();
    m_tabs.clear();
    // Reset to -1 so the closing selectTabAtIndex(0) is not rejected as the tab already selected.
    m_selected = -1;

    auto* source = m_dataSource.get();
    // A negative count becomes 0; with no data source there are no tabs.
    m_tabCount = source ? std::max(0, source->numberOfTabsForTabPager(*this)) : 0;

    m_tabsView = make<ScrollView>();
    m_tabsView->setShowsHorizontalScrollIndicator(false);
    m_tabsView->setShowsVerticalScrollIndicator(false);
    m_tabsView->setBackgroundColor(colorForComponent(TabPagerComponent::TabsView));
    m_contentView = make<ScrollView>();
    m_contentView->setPagingEnabled(true);
    m_contentView->setBounces(false);
    m_contentView->setShowsHorizontalScrollIndicator(false);
    m_contentView->setShowsVerticalScrollIndicator(false);
    m_contentView->setBackgroundColor(colorForComponent(TabPagerComponent::Content));
    // With the pager as delegate, a swipe that settles reaches scrollViewDidEndDecelerating.
    m_contentView->setDelegate(this);
    root->addSubview(m_contentView);
    // The strip is added after the content, so it sits above it in the view order.
    root->addSubview(m_tabsView);

    for (int i = 0; i < m_tabCount; ++i) {
        auto container = make<TabContainer>(Rect {}, *this, i);
        // The loop only runs when m_tabCount > 0, which needs a data source, so source is non-null
        // here.
        if (auto tab = source->viewForTabAtIndex(*this, i))
            container->addSubview(tab);
        m_tabsView->addSubview(container);
        m_tabs.push_back(container);
    }
    m_indicator = make<View>();
    // The indicator takes no touches, so a tap on it reaches the tab container beneath.
    m_indicator->setUserInteractionEnabled(false);
    m_indicator->setBackgroundColor(colorForComponent(TabPagerComponent::Indicator));
    m_tabsView->addSubview(m_indicator);

    // Layout comes before selection so the first page frame is computed from the final content
    // bounds.
    layout();
    if (m_tabCount > 0) {
        // The option is ignored when there is only one tab.
        const bool second = valueForOption(TabPagerOption::StartFromSecondTab) != 0 && m_tabCount > 1;
        selectTabAtIndex(second ? 1 : 0);
    }
}

// Pages sit side by side: index 2 in a 320-wide content view starts at x 640.
Rect TabPager::contentPageFrame(int index) const
{
    const Rect bounds = m_contentView->bounds();
    return { bounds.width() * index, 0, bounds.width(), bounds.height() };
}

void TabPager::layout()
{
    if (!m_tabsView)
        return;
    const Rect root = m_host.view()->bounds();
    const double tabHeight = valueForOption(TabPagerOption::TabHeight);
    const double tabWidth = valueForOption(TabPagerOption::TabWidth);
    const bool top = valueForOption(TabPagerOption::TabLocation) != 0;
    // For example, a root 600 high with 44-high tabs gives content 556 high; with the strip along
    // the bottom, the strip then starts at y 556.
    const double contentHeight = std::max(0.0, root.height() - tabHeight);

    m_tabsView->setFrame({ 0, top ? 0 : contentHeight, root.width(), tabHeight });
    m_tabsView->setContentSize({ tabWidth * m_tabCount, tabHeight });
    for (int i = 0; i < m_tabCount; ++i) {
        auto& container = m_tabs[static_cast<size_t>(i)];
        container->setFrame({ tabWidth * i, 0, tabWidth, tabHeight });
        // Every subview of a container, the data source's tab view, is centred in it.
        for (auto& tab : container->subviews())
            tab->setCenter({ tabWidth / 2, tabHeight / 2 });
    }

    m_contentView->setFrame({ 0, top ? tabHeight : 0, root.width(), contentHeight });
    m_contentView->setContentSize({ root.width() * m_tabCount, contentHeight });
    // Only the shown page is in the view tree, so only its frame needs updating for a new size.
    if (auto shown = loadedViewControllerAtIndex(m_selected))
        shown->view()->setFrame(contentPageFrame(m_selected));
    // The offset is set again because the page width may have changed.
    if (m_selected >= 0)
        m_contentView->setContentOffset({ root.width() * m_selected, 0 });
    placeIndicator();
    scrollStripToCurrentTab();
}

ViewPtr TabPager::tabContainerAtIndex(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_tabs.size()))
        return nullptr;
    return m_tabs[static_cast<size_t>(index)];
}

ViewControllerPtr TabPager::loadedViewControllerAtIndex(int index) const
{
    const auto it = m_screens.find(index);
    return it == m_screens.end() ? nullptr : it->second;
}

ViewControllerPtr TabPager::viewControllerAtIndex(int index)
{
    if (index < 0 || index >= m_tabCount)
        return nullptr;
    if (auto known = loadedViewControllerAtIndex(index))
        return known;
    auto* source = m_dataSource.get();
    // A null screen is not cached, so the data source is asked again next time.
    auto screen = source ? source->contentViewControllerForTabAtIndex(*this, index) : nullptr;
    if (!screen)
        return nullptr;
    // The screen becomes a child of the host, not of the pager.
    m_host.addChildViewController(screen);
    m_screens[index] = screen;
    return screen;
}

void TabPager::tabTapped(int index)
{
    selectTabAtIndex(index);
}

void TabPager::selectTabAtIndex(int index)
{
    // Reselecting the current tab does nothing, and the delegate is not told.
    if (index < 0 || index >= m_tabCount || index == m_selected)
        return;
    // The screen leaving goes out of the view tree first, so it disappears before the next appears.
    if (auto leaving = loadedViewControllerAtIndex(m_selected); leaving && leaving->isViewLoaded())
        leaving->view()->removeFromSuperview();
    m_selected = index;
    showContent(index);
    // After a swipe the offset is already there; after a tap this scrolls the content to the page.
    m_contentView->setContentOffset({ m_contentView->bounds().width() * index, 0 });
    placeIndicator();
    scrollStripToCurrentTab();
    if (auto* d = m_delegate.get())
        d->didChangeTabToIndex(*this, index);
}

void TabPager::showContent(int index)
{
    auto screen = viewControllerAtIndex(index);
    if (!screen)
        return;
    auto page = screen->view();
    page->setFrame(contentPageFrame(index));
    m_contentView->addSubview(page);
}

void TabPager::placeIndicator()
{
    auto container = tabContainerAtIndex(m_selected);
    // Hidden while nothing is selected, for example with zero tabs.
    m_indicator->setHidden(!container);
    if (!container)
        return;
    const Rect tab = container->frame();
    // Along the tab's bottom edge: a tab 44 high puts the 3-high indicator at y 41.
    m_indicator->setFrame({ tab.x(), tab.maxY() - kIndicatorHeight, tab.width(), kIndicatorHeight });
    m_tabsView->bringSubviewToFront(m_indicator.get());
}

void TabPager::scrollStripToCurrentTab()
{
    auto container = tabContainerAtIndex(m_selected);
    if (!container)
        return;
    const Rect tab = container->frame();
    const double stripWidth = m_tabsView->bounds().width();
    // With a 375-wide strip and a 125-wide tab at x 250, centring gives 312.5 − 187.5 = 125;
    // without centring it gives 250 − 56 = 194.
    double x = valueForOption(TabPagerOption::CenterCurrentTab) != 0 ? tab.midX() - stripWidth / 2
                                                                      : tab.x() - valueForOption(TabPagerOption::TabOffset);
    // The min comes before the max, so when the content is narrower than the strip the offset ends
    // at 0.
    x = std::min(x, m_tabsView->contentSize().width - stripWidth);
    x = std::max(x, 0.0);
    m_tabsView->setContentOffset({ x, 0 });
}

void TabPager::scrollViewDidEndDecelerating(ScrollView& scrollView)
{
    const double width = scrollView.bounds().width();
    if (width <= 0)
        return;
    // Rounds to the nearest page: offset 300 in a 320-wide view gives 0.94, so page 1.
    const int page = static_cast<int>(std::lround(scrollView.contentOffset().x / width));
    if (page != m_selected)
        selectTabAtIndex(std::clamp(page, 0, std::max(0, m_tabCount - 1)));
}

} // namespace ui
