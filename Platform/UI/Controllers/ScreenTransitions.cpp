#include "Platform/UI/Controllers/ScreenTransitions.h"

#include "Platform/Foundation/RunLoop.h"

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

void ScreenTransitions::holdFor(double seconds)
{
    // The timer's work holds the token: it ends when the timer has fired, or
    // when the loop drops its timers (a test's next case).
    foundation::RunLoop::main().after(seconds, [token = begin()] {});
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
