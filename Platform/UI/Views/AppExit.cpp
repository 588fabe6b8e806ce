#include "Platform/UI/Views/AppExit.h"

namespace ui {

namespace {

std::optional<int>& pending()
{
    static std::optional<int> status;
    return status;
}

} // namespace

void AppExit::request(int status)
{
    // The first request wins: the app ends with the status it first asked for.
    if (!pending())
        pending() = status;
}

std::optional<int> AppExit::requested()
{
    return pending();
}

void AppExit::reset()
{
    pending().reset();
}

} // namespace ui
