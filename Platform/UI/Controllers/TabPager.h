#pragma once
// A tab pager: a strip of tab views over a paging content area, each page a
// child screen of the host. A tap on a tab, or a horizontal swipe of the
// content, changes the tab.
//
// The pager asks its data source for the tab count, each tab's view and each
// index's content screen (once per index; the screen is kept), and its
// delegate for options and colours, each with a default. Only the shown
// content screen's view is in the view tree, so only it gets the appear and
// disappear calls while the host is on screen.
//
// A host is TabPagerController<Base>, for whatever screen base the app uses;
// its own start-up calls setupPager() once the view exists.

#include "Platform/UI/Views/Color.h"
#include "Platform/UI/Lists/ScrollView.h"
#include "Platform/UI/Views/TargetAction.h"
#include "Platform/UI/Controllers/ViewController.h"

#include <map>
#include <memory>
#include <vector>

namespace ui {

class TabPager;

enum class TabPagerOption {
    TabLocation,        // 1: the strip along the top, 0: along the bottom
    StartFromSecondTab, // 1: the tab of index 1 is shown first
    CenterCurrentTab,   // 1: the strip scrolls the current tab to its middle
    TabHeight,
    TabOffset, // without centring, the current tab is scrolled to this distance from the strip's left
    TabWidth,
};

enum class TabPagerComponent { Indicator, TabsView, Content };

class TabPagerDataSource {
public:
    virtual ~TabPagerDataSource() = default;
    virtual int numberOfTabsForTabPager(TabPager& pager) = 0;
    virtual ViewPtr viewForTabAtIndex(TabPager& pager, int index) = 0;
    virtual ViewControllerPtr contentViewControllerForTabAtIndex(TabPager& pager, int index) = 0;
};

class TabPagerDelegate {
public:
    virtual ~TabPagerDelegate() = default;
    virtual double valueForOption(TabPager& /*pager*/, TabPagerOption /*option*/, double defaultValue)
    {
        return defaultValue;
    }
    virtual Color colorForComponent(TabPager& /*pager*/, TabPagerComponent /*component*/, Color defaultColor)
    {
        return defaultColor;
    }
    virtual void didChangeTabToIndex(TabPager& /*pager*/, int /*index*/) {}
};

class TabPager : public ScrollViewDelegate, public Lifetime {
public:
    static constexpr double kDefaultTabHeight = 44;
    static constexpr double kDefaultTabOffset = 56;
    static constexpr double kIndicatorHeight = 3;
    static constexpr Color kDefaultIndicatorColor = Color::rgb255(178, 203, 57, 0.75);
    static constexpr Color kDefaultTabsViewColor = Color::rgb255(234, 234, 234, 0.75);
    static constexpr Color kDefaultContentColor = Color::rgb255(248, 248, 248, 0.75);

    explicit TabPager(ViewController& host) : m_host(host) {}

    TabPagerDataSource* dataSource() const { return m_dataSource.get(); }
    void setDataSource(WeakRef<TabPagerDataSource> dataSource) { m_dataSource = std::move(dataSource); }
    TabPagerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(WeakRef<TabPagerDelegate> delegate) { m_delegate = std::move(delegate); }

    // Asks the data source and the delegate again, builds the strip and the
    // content area in the host's view and shows the first tab.
    void reloadData();
    // Lays the strip and the content out again for the host view's size.
    void layout();

    int tabCount() const { return m_tabCount; }
    int selectedIndex() const { return m_selected; }
    void selectTabAtIndex(int index);

    // The content screen of index, asked of the data source the first time only.
    ViewControllerPtr viewControllerAtIndex(int index);
    // The screen asked for index so far, or nullptr.
    ViewControllerPtr loadedViewControllerAtIndex(int index) const;

    double valueForOption(TabPagerOption option) const;
    Color colorForComponent(TabPagerComponent component) const;

    const std::shared_ptr<ScrollView>& tabsView() const { return m_tabsView; }
    const std::shared_ptr<ScrollView>& contentView() const { return m_contentView; }
    const ViewPtr& indicator() const { return m_indicator; }
    // The tappable container of tab index (its view from the data source inside), or nullptr.
    ViewPtr tabContainerAtIndex(int index) const;

    void scrollViewDidEndDecelerating(ScrollView& scrollView) override;

private:
    WeakRef<TabPagerDelegate> m_delegate;
    WeakRef<TabPagerDataSource> m_dataSource;
    class TabContainer;
    void tabTapped(int index);
    void showContent(int index);
    void placeIndicator();
    void scrollStripToCurrentTab();
    Rect contentPageFrame(int index) const;

    ViewController& m_host;
    int m_tabCount { 0 };
    int m_selected { -1 };
    std::shared_ptr<ScrollView> m_tabsView;
    std::shared_ptr<ScrollView> m_contentView;
    ViewPtr m_indicator;
    std::vector<ViewPtr> m_tabs;
    std::map<int, ViewControllerPtr> m_screens;
};

// The host screen of a pager, over any screen base. The base's own start-up
// stays the base's; the subclass calls setupPager() in it.
template<class Base>
class TabPagerController : public Base {
public:
    using Base::Base;

    TabPager& pager() { return *m_pager; }
    const TabPager& pager() const { return *m_pager; }

protected:
    void setupPager() { m_pager->reloadData(); }

private:
    std::unique_ptr<TabPager> m_pager = std::make_unique<TabPager>(*this);
};

} // namespace ui
