/*
 * Keeps the input method's composing spot over the edited text: each call maps the keyboard
 * target's bounds to screen points, then to window pixels, rounds them, and tells SDL only when
 * that rect changed.
 */
#include "Platform/Desktop/TextInputSpot.h"

#include "Platform/UI/Views/Window.h"

#include <SDL.h>

#include <cmath>

namespace desktop {

void TextInputSpot::follow(const ui::Window& window, const ScreenPlacement& placement)
{
    const ui::View* edited = window.keyboardTarget();
    if (!edited)
        return;
    const ui::Rect points = edited->convertRectToView(edited->bounds(), nullptr);
    const ui::Rect exact = placement.toPixels(points);
    const ui::Rect pixels { std::round(exact.x()), std::round(exact.y()), std::round(exact.width()),
                            std::round(exact.height()) };
    // Comparing after rounding means a shift from x 10.2 to 10.4 still rounds to 10, so SDL is not
    // told again.
    if (m_told && *m_told == pixels)
        return;
    m_told = pixels;
    SDL_Rect rect { static_cast<int>(pixels.x()), static_cast<int>(pixels.y()), static_cast<int>(pixels.width()),
                    static_cast<int>(pixels.height()) };
    SDL_SetTextInputRect(&rect);
}

} // namespace desktop
