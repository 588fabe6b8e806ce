#pragma once
// A view's corners, border, shadow and running layer animations. Each setter
// returns early when nothing changes and otherwise marks the view it belongs
// to for display, so a change shows in the next frame without anything else
// having to change too.

#include "Platform/UI/Views/Animation.h"
#include "Platform/UI/Views/Color.h"
#include "Platform/UI/Views/Geometry.h"

#include <map>
#include <string>

namespace ui {

class View;

class Layer {
public:
    Layer() = default;
    // A copy takes the values, never the view they belong to: assigning a
    // layer into a view's layer sets that view's values and repaints it.
    Layer(const Layer& other);
    Layer& operator=(const Layer& other);

    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius) { change(m_cornerRadius, radius); }
    double borderWidth() const { return m_borderWidth; }
    void setBorderWidth(double width) { change(m_borderWidth, width); }
    Color borderColor() const { return m_borderColor; }
    void setBorderColor(Color color) { change(m_borderColor, color); }
    bool masksToBounds() const { return m_masksToBounds; }
    void setMasksToBounds(bool masks) { change(m_masksToBounds, masks); }
    Color shadowColor() const { return m_shadowColor; }
    void setShadowColor(Color color) { change(m_shadowColor, color); }
    double shadowOpacity() const { return m_shadowOpacity; }
    void setShadowOpacity(double opacity) { change(m_shadowOpacity, opacity); }
    Size shadowOffset() const { return m_shadowOffset; }
    void setShadowOffset(Size offset) { change(m_shadowOffset, offset); }
    double shadowRadius() const { return m_shadowRadius; }
    void setShadowRadius(double radius) { change(m_shadowRadius, radius); }

    // Keyed layer animations (the painter evaluates them); adding under a key replaces.
    void addAnimation(BasicAnimation animation, const std::string& key);
    void removeAnimationForKey(const std::string& key);
    void removeAllAnimations();
    const BasicAnimation* animationForKey(const std::string& key) const;
    const std::map<std::string, BasicAnimation>& animations() const { return m_animations; }

private:
    friend class View;
    template<class T>
    void change(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        changed();
    }
    void changed();

    View* m_view { nullptr };
    double m_cornerRadius { 0 };
    double m_borderWidth { 0 };
    Color m_borderColor { Color::black() };
    bool m_masksToBounds { false };
    Color m_shadowColor { Color::black() };
    double m_shadowOpacity { 0 };
    Size m_shadowOffset { 0, -3 };
    double m_shadowRadius { 3 };
    std::map<std::string, BasicAnimation> m_animations;
};

} // namespace ui
