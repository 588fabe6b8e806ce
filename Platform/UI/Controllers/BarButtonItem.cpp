#include "Platform/UI/Controllers/BarButtonItem.h"

namespace ui {

TextAttributes& BarButtonItem::appearanceTitleTextAttributes()
{
    static TextAttributes attributes;
    return attributes;
}

TextAttributes BarButtonItem::effectiveTitleTextAttributes() const
{
    TextAttributes result = appearanceTitleTextAttributes();
    if (titleTextAttributes.color)
        result.color = titleTextAttributes.color;
    if (titleTextAttributes.font)
        result.font = titleTextAttributes.font;
    return result;
}

} // namespace ui
