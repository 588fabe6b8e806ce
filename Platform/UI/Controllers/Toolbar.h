#pragma once
// A bar of items laid out left to right: titles and pictures drawn as
// tappable items, custom views placed as they are, and spaces. A fixed space
// takes its width; flexible spaces share the room that is left, so an item
// after one is pushed to the right edge. Views a screen adds to the toolbar
// itself stay where the screen put them.

#include "Platform/Media/Image.h"
#include "Platform/UI/Controllers/BarButtonItem.h"
#include "Platform/UI/Views/View.h"

#include <optional>
#include <vector>

namespace ui {

class Toolbar : public View {
public:
    explicit Toolbar(const Rect& frame = { 0, 0, 320, 44 });
    std::string className() const override { return "Toolbar"; }

    // Items that stand for room between the others.
    static BarButtonItemPtr flexibleSpaceItem();
    static BarButtonItemPtr fixedSpaceItem(double width);

    const std::vector<BarButtonItemPtr>& items() const { return m_items; }
    void setItems(std::vector<BarButtonItemPtr> items, bool animated = false);

    // The bar's colour; unset: the platform's light bar.
    const std::optional<Color>& barTintColor() const { return m_barTintColor; }
    void setBarTintColor(std::optional<Color> value) { changeProperty(m_barTintColor, std::move(value)); }
    // The colour of title and picture items that set none of their own.
    void setTintColor(Color color);
    bool isTranslucent() const { return m_translucent; }
    void setTranslucent(bool value) { changeProperty(m_translucent, value); }
    // Drawn over the whole bar instead of its colour.
    media::ImagePtr backgroundImage() const { return m_backgroundImage; }
    void setBackgroundImage(media::ImagePtr image) { m_backgroundImage = std::move(image); }

    static constexpr double kEdgeMargin = 16;
    static constexpr double kItemSpacing = 8;

    void layoutSubviews() override;
    void draw(DrawList& list) const override;

private:
    bool m_translucent { true };
    std::optional<Color> m_barTintColor;
    void rebuildItemViews();

    std::vector<BarButtonItemPtr> m_items;
    // One per item; nullptr for spaces.
    std::vector<ViewPtr> m_itemViews;
    media::ImagePtr m_backgroundImage;
};

using ToolbarPtr = std::shared_ptr<Toolbar>;

} // namespace ui
