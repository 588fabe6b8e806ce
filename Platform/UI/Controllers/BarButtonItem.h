#pragma once
// An item of a navigation bar: a title or picture the bar draws as a button,
// or a custom view the bar places as it is.

#include "Platform/Media/Image.h"
#include "Platform/UI/Views/Color.h"
#include "Platform/UI/Text/Font.h"
#include "Platform/UI/Views/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ui {

// Colour and font of bar texts; an unset entry falls back to the default.
struct TextAttributes {
    std::optional<Color> color;
    std::optional<Font> font;
    bool operator==(const TextAttributes&) const = default;
};

enum class BarButtonItemStyle { Plain, Bordered, Done };

class BarButtonItem {
public:
    BarButtonItem() = default;
    BarButtonItem(std::string title, BarButtonItemStyle style, std::function<void()> action)
        : m_title(std::move(title)), m_style(style), m_action(std::move(action)) {}
    BarButtonItem(media::ImagePtr image, BarButtonItemStyle style, std::function<void()> action)
        : m_image(std::move(image)), m_style(style), m_action(std::move(action)) {}
    explicit BarButtonItem(std::shared_ptr<View> customView) : m_customView(std::move(customView)) {}

    // The bar reads these when it builds its item views.
    const std::string& title() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }
    const media::ImagePtr& image() const { return m_image; }
    void setImage(media::ImagePtr image) { m_image = std::move(image); }
    BarButtonItemStyle style() const { return m_style; }
    void setStyle(BarButtonItemStyle style) { m_style = style; }
    const std::shared_ptr<View>& customView() const { return m_customView; }
    void setCustomView(std::shared_ptr<View> view) { m_customView = std::move(view); }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    const std::optional<Color>& tintColor() const { return m_tintColor; }
    void setTintColor(std::optional<Color> color) { m_tintColor = std::move(color); }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    void setAction(std::function<void()> action) { m_action = std::move(action); }
    // The target is held weakly: a target that is gone is skipped.
    template<class T>
    void setTarget(const std::shared_ptr<T>& target, void (T::*method)())
    {
        std::weak_ptr<T> weak = target;
        m_action = [weak, method] {
            if (auto strong = weak.lock())
                ((*strong).*method)();
        };
    }
    // Runs the action, as a tap on the item does.
    void trigger() const
    {
        if (m_enabled && m_action)
            m_action();
    }
    bool hasAction() const { return static_cast<bool>(m_action); }

    // Title attributes of all bar button items that set none of their own.
    static TextAttributes& appearanceTitleTextAttributes();
    const TextAttributes& titleTextAttributes() const { return m_titleTextAttributes; }
    void setTitleTextAttributes(TextAttributes attributes) { m_titleTextAttributes = std::move(attributes); }
    TextAttributes effectiveTitleTextAttributes() const;

private:
    std::string m_title;
    media::ImagePtr m_image;
    BarButtonItemStyle m_style { BarButtonItemStyle::Plain };
    std::shared_ptr<View> m_customView;
    bool m_enabled { true };
    std::optional<Color> m_tintColor;
    int m_tag { 0 };
    TextAttributes m_titleTextAttributes;
    std::function<void()> m_action;
};

using BarButtonItemPtr = std::shared_ptr<BarButtonItem>;

} // namespace ui
