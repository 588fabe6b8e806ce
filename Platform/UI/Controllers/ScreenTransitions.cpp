#include "Platform/UI/Controllers/ScreenTransitions.h"

namespace ui {

namespace {

int g_running = 0;
unsigned long long g_begun = 0;

} // namespace

ScreenTransitions::Token ScreenTransitions::begin()
{
    ++g_running;
    ++g_begun;
    // The token is a handle with nothing behind it: its deleter ends the transition.
    static int handle = 0;
    return Token(&handle, [](void*) { --g_running; });
}

bool ScreenTransitions::running()
{
    return g_running > 0;
}

unsigned long long ScreenTransitions::begun()
{
    return g_begun;
}

} // namespace ui
