#pragma once
// Where the input method shows what is being composed and its candidates:
// over the text being edited, so that Chinese typed through it is picked
// where it goes, not in a corner of the screen (SDL_SetTextInputRect).

#include "Platform/Desktop/WindowFit.h"
#include "Platform/UI/Views/Geometry.h"

#include <optional>

namespace ui {
class Window;
}

namespace desktop {

class TextInputSpot {
public:
    // Tells SDL the rect, in window pixels, of the text the window's keys go
    // to, when it is another than last told; placement: where the screen
    // lies in the window, as painted.
    void follow(const ui::Window& window, const ScreenPlacement& placement);
    // The rect last told, in window pixels; none before a text was edited.
    std::optional<ui::Rect> told() const { return m_told; }

private:
    std::optional<ui::Rect> m_told;
};

} // namespace desktop
