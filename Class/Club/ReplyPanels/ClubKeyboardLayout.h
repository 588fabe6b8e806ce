#pragma once
// How the club screens follow the keyboard: the height change of one
// appearance (begin height − end height; on the first appearance an
// unchanged 188-point keyboard counts as 28), and the bar's place right on
// top of the keyboard (its end top − 108: the 64-point bar above the view
// and the bar's own 44).
//
// It also gives the club screens the height of their content area, and
// their two keyboard observers.

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Views/Geometry.h"
#include "Platform/UI/Views/Keyboard.h"

#include <memory>
#include <optional>

class ClubKeyboardLayout {
public:
    static constexpr double kAnimationDuration = 0.1;
    static constexpr double kBarHeight = 44;

    struct Frames {
        ui::Rect begin;
        ui::Rect end;
    };
    // The begin and end frames a will-show notification carries; nullopt without them.
    static std::optional<Frames> framesOf(const foundation::Notification& notification);

    // The height change of this appearance; the first appearance is counted once.
    double heightChange(const Frames& frames);
    bool hasLaidOut() const { return m_laidOut; }

    // The content area under the 64-point bar, from the screen: a screen's
    // view takes that size only once its navigation controller has laid it
    // out, after the view was built.
    static double contentHeight();

    static ui::Rect barFrame(const Frames& frames)
    {
        return { 0, frames.end.y() - 108, frames.end.width(), kBarHeight };
    }

    // The screen's will-show and will-hide observers; each ends with its
    // token or with the screen.
    struct Observers {
        foundation::ObserverToken willShow;
        foundation::ObserverToken willHide;
    };
    template<class Screen>
    static Observers observe(Screen& screen, void (Screen::*willShow)(const foundation::Notification&),
                             void (Screen::*willHide)(const foundation::Notification&))
    {
        auto& center = foundation::NotificationCenter::defaultCenter();
        const std::weak_ptr<void> owner = screen.weak_from_this();
        Screen* target = &screen;
        return {
            center.addObserver(owner, ui::Keyboard::kWillShowNotification, nullptr,
                               [target, willShow](const foundation::Notification& n) { (target->*willShow)(n); }),
            center.addObserver(owner, ui::Keyboard::kWillHideNotification, nullptr,
                               [target, willHide](const foundation::Notification& n) { (target->*willHide)(n); }),
        };
    }

private:
    bool m_laidOut { false };
};
