/*
 * Reads the keyboard's begin and end frames from a notification's userInfo and turns them into the
 * height change the club screens apply, and gives the content height under the navigation bar.
 */
#include "Class/Club/ReplyPanels/ClubKeyboardLayout.h"

#include "Platform/UI/Views/Keyboard.h"
#include "Platform/UI/Views/Window.h"

namespace {

// A rect comes only from a list of exactly four numbers, read as x, y, width, height; a missing
// key, a wrong length or any non-number gives nullopt.
std::optional<ui::Rect> rectOf(const foundation::Json& info, const char* key)
{
    const auto& value = foundation::member(info, key);
    if (!foundation::isList(value) || value.size() != 4)
        return std::nullopt;
    for (const auto& number : value)
        if (!number.is_number())
            return std::nullopt;
    return ui::Rect { value[0].get<double>(), value[1].get<double>(), value[2].get<double>(), value[3].get<double>() };
}

} // namespace

double ClubKeyboardLayout::contentHeight()
{
    constexpr double kNavigationHeight = 64;
    // A 667-point screen gives 603.
    return ui::Screen::main().size.height - kNavigationHeight;
}

std::optional<ClubKeyboardLayout::Frames> ClubKeyboardLayout::framesOf(const foundation::Notification& notification)
{
    const auto begin = rectOf(notification.userInfo, ui::Keyboard::kFrameBeginUserInfoKey);
    const auto end = rectOf(notification.userInfo, ui::Keyboard::kFrameEndUserInfoKey);
    if (!begin || !end)
        return std::nullopt;
    return Frames { *begin, *end };
}

double ClubKeyboardLayout::heightChange(const Frames& frames)
{
    double change = frames.begin.height() - frames.end.height();
    // Only before the first call do frames that begin and end 188 high give 28 instead of 0; every
    // call sets m_laidOut, so later identical frames give 0.
    if (!m_laidOut && change == 0 && frames.end.height() == 188)
        change = 28;
    m_laidOut = true;
    return change;
}
