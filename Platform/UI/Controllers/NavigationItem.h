#pragma once
// What a screen shows in the navigation bar while it is on top: its title or
// title view, the items at either side and the back item it lends the next screen.

#include "Platform/UI/Controllers/BarButtonItem.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class NavigationItem {
public:
    NavigationItem() = default;
    explicit NavigationItem(std::string title) : m_title(std::move(title)) {}

    const std::string& title() const { return m_title; }
    void setTitle(const std::string& title);
    const std::shared_ptr<View>& titleView() const { return m_titleView; }
    void setTitleView(std::shared_ptr<View> view);

    BarButtonItemPtr leftBarButtonItem() const { return m_left.empty() ? nullptr : m_left.front(); }
    BarButtonItemPtr rightBarButtonItem() const { return m_right.empty() ? nullptr : m_right.front(); }
    void setLeftBarButtonItem(BarButtonItemPtr item, bool animated = false);
    void setRightBarButtonItem(BarButtonItemPtr item, bool animated = false);
    // Left items run from the left edge inwards, right items from the right edge inwards.
    const std::vector<BarButtonItemPtr>& leftBarButtonItems() const { return m_left; }
    const std::vector<BarButtonItemPtr>& rightBarButtonItems() const { return m_right; }
    void setLeftBarButtonItems(std::vector<BarButtonItemPtr> items, bool animated = false);
    void setRightBarButtonItems(std::vector<BarButtonItemPtr> items, bool animated = false);

    // The item the next screen's back button shows; nullptr: this title (or "Back").
    BarButtonItemPtr backBarButtonItem() const { return m_back; }
    void setBackBarButtonItem(BarButtonItemPtr item);
    bool hidesBackButton() const { return m_hidesBackButton; }
    void setHidesBackButton(bool hides, bool animated = false);
    bool leftItemsSupplementBackButton() const { return m_supplementBack; }
    void setLeftItemsSupplementBackButton(bool supplement);

    // The bar that shows this item listens here to lay itself out again.
    void setChangeHandler(std::function<void()> handler) { m_changed = std::move(handler); }

private:
    void changed()
    {
        if (m_changed)
            m_changed();
    }

    std::string m_title;
    std::shared_ptr<View> m_titleView;
    std::vector<BarButtonItemPtr> m_left;
    std::vector<BarButtonItemPtr> m_right;
    BarButtonItemPtr m_back;
    bool m_hidesBackButton { false };
    bool m_supplementBack { false };
    std::function<void()> m_changed;
};

using NavigationItemPtr = std::shared_ptr<NavigationItem>;

} // namespace ui
