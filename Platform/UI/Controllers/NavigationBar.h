#pragma once
// The bar at the top of a navigation controller: the top item's title (or
// title view), its left and right items, and a back button to the item below.
// Its look comes from the bar's own settings, else from the process-wide
// appearance that every bar shares.

#include "Platform/UI/Controllers/BarButtonItem.h"
#include "Platform/UI/Controllers/NavigationItem.h"
#include "Platform/UI/Views/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

// The look all navigation bars take unless a bar sets its own.
struct NavigationBarAppearance {
    std::optional<Color> barTintColor;
    std::optional<Color> tintColor;
    TextAttributes titleTextAttributes;
};

// A bar item shown as a tappable title or picture.
class BarItemView : public View {
public:
    BarItemView(BarButtonItemPtr item, Color color, Font font);
    std::string className() const override { return "BarItemView"; }
    std::string displayText() const override;
    std::string displayPictureName() const override;
    void draw(DrawList& list) const override;
    Size sizeThatFits(Size size) const override;
    void touchesBegan(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    const BarButtonItemPtr& item() const { return m_item; }

private:
    BarButtonItemPtr m_item;
    Color m_color;
    Font m_font;
};

class NavigationBar : public View {
public:
    NavigationBar();
    ~NavigationBar() override;
    std::string className() const override { return "NavigationBar"; }
    std::string displayText() const override;
    void draw(DrawList& list) const override;
    void layoutSubviews() override;

    static NavigationBarAppearance& appearance();

    // Settings of this bar; unset ones follow appearance().
    const std::optional<Color>& barTintColor() const { return m_barTintColor; }
    void setBarTintColor(std::optional<Color> value) { changeProperty(m_barTintColor, std::move(value)); }
    void setTintColor(Color color);
    void setTitleTextAttributes(TextAttributes attributes);
    const TextAttributes& titleTextAttributes() const { return m_titleAttributes; }
    Color effectiveBarTintColor() const;
    Color effectiveTintColor() const;
    TextAttributes effectiveTitleTextAttributes() const;
    bool isTranslucent() const { return m_translucent; }
    void setTranslucent(bool value) { changeProperty(m_translucent, value); }

    // The items, bottom to top.
    const std::vector<NavigationItemPtr>& items() const { return m_items; }
    void setItems(std::vector<NavigationItemPtr> items);
    void pushNavigationItem(NavigationItemPtr item);
    void popNavigationItem();
    NavigationItemPtr topItem() const { return m_items.empty() ? nullptr : m_items.back(); }
    NavigationItemPtr backItem() const { return m_items.size() < 2 ? nullptr : m_items[m_items.size() - 2]; }

    // Called when the back button is tapped.
    void setBackAction(std::function<void()> action) { m_backAction = std::move(action); }
    // Rebuilds the item views for the top item.
    void reloadItems();

    // Height of the bar below the status bar.
    static constexpr double kHeight = 44;

private:
    void watchTopItem();

    std::optional<Color> m_barTintColor;
    bool m_translucent { true };

    std::vector<NavigationItemPtr> m_items;
    std::optional<Color> m_tint;
    TextAttributes m_titleAttributes;
    std::function<void()> m_backAction;
    std::vector<std::shared_ptr<View>> m_leftViews;
    std::vector<std::shared_ptr<View>> m_rightViews;
    std::shared_ptr<View> m_titleView;
};

using NavigationBarPtr = std::shared_ptr<NavigationBar>;

} // namespace ui
