#include "Platform/Desktop/DesktopEvents.h"

#include "Platform/UI/Lists/WheelScrolling.h"
#include "Platform/UI/Views/Window.h"

#include <SDL.h>

#include <optional>

namespace desktop {

ui::Window* activeWindow()
{
    if (ui::Window* key = ui::Window::keyWindow())
        return key;
    return ui::Window::firstWindow();
}

namespace {

// The editing keys that move the caret.
std::optional<ui::CaretMove> caretMove(SDL_Keycode key)
{
    switch (key) {
    case SDLK_LEFT:
        return ui::CaretMove::Left;
    case SDLK_RIGHT:
        return ui::CaretMove::Right;
    case SDLK_HOME:
        return ui::CaretMove::Home;
    case SDLK_END:
        return ui::CaretMove::End;
    default:
        return std::nullopt;
    }
}

} // namespace

DesktopEvents::DesktopEvents(double scale) : m_placement(screenFillingWindow(ui::Screen::main().size, scale)) {}

bool DesktopEvents::handle(const SDL_Event& event, bool& quit)
{
    const bool changed = dispatch(activeWindow(), event, quit);
    followTextInput();
    return changed;
}

void DesktopEvents::followTextInput()
{
    if (ui::Window* window = activeWindow())
        m_textInput.follow(*window, m_placement);
}

bool DesktopEvents::dispatch(ui::Window* window, const SDL_Event& event, bool& quit)
{
    switch (event.type) {
    case SDL_QUIT:
        quit = true;
        return false;
    case SDL_MOUSEBUTTONDOWN:
        m_pointer = toPoints(event.button.x, event.button.y);
        if (event.button.button != SDL_BUTTON_LEFT || !window)
            return false;
        // A bar is no part of the screen: a press there is no touch at all.
        if (!m_placement.shows(m_pointer))
            return false;
        m_mouseDown = true;
        window->sendTouch(ui::Touch::Phase::Began, m_pointer);
        return true;
    case SDL_MOUSEMOTION:
        m_pointer = toPoints(event.motion.x, event.motion.y);
        if (!m_mouseDown || !window)
            return false;
        window->sendTouch(ui::Touch::Phase::Moved, m_pointer);
        return true;
    case SDL_MOUSEBUTTONUP:
        m_pointer = toPoints(event.button.x, event.button.y);
        if (event.button.button != SDL_BUTTON_LEFT || !m_mouseDown || !window)
            return false;
        m_mouseDown = false;
        window->sendTouch(ui::Touch::Phase::Ended, m_pointer);
        return true;
    case SDL_MOUSEWHEEL:
        return window && wheel(*window, event.wheel);
    case SDL_TEXTINPUT:
        if (!window)
            return false;
        window->insertText(event.text.text);
        return true;
    case SDL_KEYDOWN:
        if (!window)
            return false;
        if (event.key.keysym.sym == SDLK_BACKSPACE) {
            window->deleteBackward();
            return true;
        }
        if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
            window->returnKey();
            return true;
        }
        if (const auto move = caretMove(event.key.keysym.sym)) {
            window->moveCaret(*move);
            return true;
        }
        return false;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            return resized(event.window.data1, event.window.data2);
        return event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SHOWN;
    default:
        return false;
    }
}

bool DesktopEvents::resized(int width, int height)
{
    const ui::Size screen = ui::Screen::main().size;
    if (width <= 0 || height <= 0 || screen.width <= 0 || screen.height <= 0)
        return false;
    // The frame paints the screen where the placement puts it, bars and all.
    m_placement = placeScreenInWindow(screen, width, height);
    return true;
}

bool DesktopEvents::wheel(ui::Window& window, const SDL_MouseWheelEvent& wheel)
{
#if SDL_VERSION_ATLEAST(2, 26, 0)
    m_pointer = toPoints(wheel.mouseX, wheel.mouseY);
#endif
    // A touchpad gives fractions of a click; SDL before 2.0.18 gives whole clicks only.
    double right = wheel.preciseX, away = wheel.preciseY;
    if (right == 0 && away == 0) {
        right = wheel.x;
        away = wheel.y;
    }
    // Under "natural scrolling" SDL reports the turn already reversed
    // (SDL_MOUSEWHEEL_FLIPPED): taken as it comes, the person's choice holds.
    // SDL counts up as a turn away from the person; down shows later content, as on a desktop.
    return ui::scrollByWheel(window, m_pointer, { right, -away });
}

} // namespace desktop
