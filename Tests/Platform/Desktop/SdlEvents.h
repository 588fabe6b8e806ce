#pragma once
// SDL's own input events as the desktop window receives them, at points of
// the screen shown at a scale (SDL speaks in the window's pixels).

#include "Platform/UI/Views/Geometry.h"

#include <SDL.h>

#include <cstring>
#include <string>

namespace sdlevents {

inline SDL_Event mouseButtonAt(Uint32 type, ui::Point at, double scale)
{
    SDL_Event event {};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<Sint32>(at.x * scale);
    event.button.y = static_cast<Sint32>(at.y * scale);
    return event;
}

// The pointer moved with the left button held.
inline SDL_Event mouseMotionAt(ui::Point at, double scale)
{
    SDL_Event event {};
    event.type = SDL_MOUSEMOTION;
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.x = static_cast<Sint32>(at.x * scale);
    event.motion.y = static_cast<Sint32>(at.y * scale);
    return event;
}

// A wheel event at a point of the screen: right and away are SDL's own (a
// click away from the person is +1 up).
inline SDL_Event wheelAt(ui::Point at, float right, float away, double scale)
{
    SDL_Event event {};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.x = static_cast<Sint32>(right);
    event.wheel.y = static_cast<Sint32>(away);
    event.wheel.preciseX = right;
    event.wheel.preciseY = away;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    event.wheel.mouseX = static_cast<Sint32>(at.x * scale);
    event.wheel.mouseY = static_cast<Sint32>(at.y * scale);
    return event;
}

inline SDL_Event textInput(const std::string& text)
{
    SDL_Event event {};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, text.c_str(), sizeof event.text.text - 1);
    return event;
}

inline SDL_Event keyDown(SDL_Keycode key)
{
    SDL_Event event {};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    return event;
}

} // namespace sdlevents
