/*
 * Each setter stores its value, then calls the change handler, so a bar showing the item can lay
 * itself out again after any edit. The animated flags are ignored.
 */
#include "Platform/UI/Controllers/NavigationItem.h"

namespace ui {

void NavigationItem::setTitle(const std::string& title)
{
    m_title = title;
    changed();
}

void NavigationItem::setTitleView(std::shared_ptr<View> view)
{
    m_titleView = std::move(view);
    changed();
}

void NavigationItem::setLeftBarButtonItem(BarButtonItemPtr item, bool /*animated*/)
{
    // A single-item setter replaces the whole side, so a null item empties it and the single-item
    // getter then returns nullptr.
    m_left.clear();
    if (item)
        m_left.push_back(std::move(item));
    changed();
}

void NavigationItem::setRightBarButtonItem(BarButtonItemPtr item, bool /*animated*/)
{
    m_right.clear();
    if (item)
        m_right.push_back(std::move(item));
    changed();
}

void NavigationItem::setLeftBarButtonItems(std::vector<BarButtonItemPtr> items, bool /*animated*/)
{
    // Nulls are dropped, so every stored item is non-null and the single-item getters return the
    // front entry.
    std::erase(items, nullptr);
    m_left = std::move(items);
    changed();
}

void NavigationItem::setRightBarButtonItems(std::vector<BarButtonItemPtr> items, bool /*animated*/)
{
    std::erase(items, nullptr);
    m_right = std::move(items);
    changed();
}

void NavigationItem::setBackBarButtonItem(BarButtonItemPtr item)
{
    m_back = std::move(item);
    changed();
}

void NavigationItem::setHidesBackButton(bool hides, bool /*animated*/)
{
    m_hidesBackButton = hides;
    changed();
}

void NavigationItem::setLeftItemsSupplementBackButton(bool supplement)
{
    m_supplementBack = supplement;
    changed();
}

} // namespace ui
