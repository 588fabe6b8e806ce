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
        : title(std::move(title)), style(style), m_action(std::move(action)) {}
    BarButtonItem(media::ImagePtr image, BarButtonItemStyle style, std::function<void()> action)
        : image(std::move(image)), style(style), m_action(std::move(action)) {}
    explicit BarButtonItem(std::shared_ptr<View> customView) : customView(std::move(customView)) {}

    std::string title;
    media::ImagePtr image;
    BarButtonItemStyle style { BarButtonItemStyle::Plain };
    std::shared_ptr<View> customView;
    bool enabled { true };
    std::optional<Color> tintColor;
    int tag { 0 };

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
        if (enabled && m_action)
            m_action();
    }
    bool hasAction() const { return static_cast<bool>(m_action); }

    // Title attributes of all bar button items that set none of their own.
    static TextAttributes& appearanceTitleTextAttributes();
    TextAttributes titleTextAttributes;
    TextAttributes effectiveTitleTextAttributes() const;

private:
    std::function<void()> m_action;
};

using BarButtonItemPtr = std::shared_ptr<BarButtonItem>;

} // namespace ui
