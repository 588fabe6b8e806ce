/*
 * Keeps the shared appearance title attributes and lays an item's own attributes over them, the
 * item's colour and font each winning when set.
 */
#include "Platform/UI/Controllers/BarButtonItem.h"

namespace ui {

TextAttributes& BarButtonItem::appearanceTitleTextAttributes()
{
    static TextAttributes attributes;
    return attributes;
}

TextAttributes BarButtonItem::effectiveTitleTextAttributes() const
{
    // Starts from the shared defaults.
    TextAttributes result = appearanceTitleTextAttributes();
    if (m_titleTextAttributes.color)
        result.color = m_titleTextAttributes.color;
    if (m_titleTextAttributes.font)
        result.font = m_titleTextAttributes.font;
    return result;
}

} // namespace ui
