/*
 * Implements copying and animation bookkeeping for Layer. A copy takes the style values and
 * animations but never m_view, so a copy-constructed layer repaints nothing. Assignment into a
 * view's layer calls changed() so that view repaints. Animations live in a map keyed by name and
 * are stamped with the main run loop's time when added.
 */
#include "Platform/UI/Views/Layer.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/Views/View.h"

namespace ui {

// m_view keeps its default nullptr: the new layer belongs to no view.
Layer::Layer(const Layer& other)
    : m_cornerRadius(other.m_cornerRadius)
    , m_borderWidth(other.m_borderWidth)
    , m_borderColor(other.m_borderColor)
    , m_masksToBounds(other.m_masksToBounds)
    , m_shadowColor(other.m_shadowColor)
    , m_shadowOpacity(other.m_shadowOpacity)
    , m_shadowOffset(other.m_shadowOffset)
    , m_shadowRadius(other.m_shadowRadius)
    , m_animations(other.m_animations)
{
}

Layer& Layer::operator=(const Layer& other)
{
    if (this == &other)
        return *this;
    m_cornerRadius = other.m_cornerRadius;
    m_borderWidth = other.m_borderWidth;
    m_borderColor = other.m_borderColor;
    m_masksToBounds = other.m_masksToBounds;
    m_shadowColor = other.m_shadowColor;
    m_shadowOpacity = other.m_shadowOpacity;
    m_shadowOffset = other.m_shadowOffset;
    m_shadowRadius = other.m_shadowRadius;
    m_animations = other.m_animations;
    // Marks the view for display after every assignment, even when the values were equal.
    changed();
    return *this;
}

void Layer::changed()
{
    if (m_view)
        m_view->setNeedsDisplay();
}

void Layer::addAnimation(BasicAnimation animation, const std::string& key)
{
    // Any beginTime the caller set is replaced by the current run loop time.
    animation.beginTime = foundation::RunLoop::main().now();
    m_animations[key] = std::move(animation);
    changed();
}

void Layer::removeAnimationForKey(const std::string& key)
{
    // erase returns how many entries went, so only a real removal repaints.
    if (m_animations.erase(key))
        changed();
}

void Layer::removeAllAnimations()
{
    if (m_animations.empty())
        return;
    m_animations.clear();
    changed();
}

const BasicAnimation* Layer::animationForKey(const std::string& key) const
{
    auto it = m_animations.find(key);
    // The pointer points into the map and stays valid until that key is removed or replaced.
    return it == m_animations.end() ? nullptr : &it->second;
}

} // namespace ui
