#pragma once
// How the club screens follow the keyboard: the height change of one
// appearance (begin height − end height; on the first appearance an
// unchanged 188-point keyboard counts as 28), and the bar's place right on
// top of the keyboard (its end top − 108: the 64-point bar above the view
// and the bar's own 44).
//
// It also gives the club screens the height of their content area.

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Views/Geometry.h"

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

private:
    bool m_laidOut { false };
};
