#include "Platform/UI/Controllers/ScreenTransitions.h"

namespace ui {

namespace {

int g_running = 0;

} // namespace

ScreenTransitions::Token ScreenTransitions::begin()
{
    ++g_running;
    // The token is a handle with nothing behind it: its deleter ends the transition.
    static int handle = 0;
    return Token(&handle, [](void*) { --g_running; });
}

bool ScreenTransitions::running()
{
    return g_running > 0;
}

} // namespace ui
