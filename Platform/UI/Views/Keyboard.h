#pragma once
// The on-screen keyboard as the app sees it: notifications with its frames
// when a text input takes or gives up the first responder, and the input and
// accessory views that stand in for it at the bottom of the first window.

#include "Platform/UI/Views/Geometry.h"

#include <memory>

namespace ui {

class View;

class Keyboard {
public:
    static constexpr double kHeight = 216;
    static constexpr double kAnimationDuration = 0.25;

    static constexpr const char* kWillShowNotification = "UIKeyboardWillShowNotification";
    static constexpr const char* kDidShowNotification = "UIKeyboardDidShowNotification";
    static constexpr const char* kWillHideNotification = "UIKeyboardWillHideNotification";
    static constexpr const char* kDidHideNotification = "UIKeyboardDidHideNotification";
    static constexpr const char* kFrameBeginUserInfoKey = "UIKeyboardFrameBeginUserInfoKey";
    static constexpr const char* kFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
    static constexpr const char* kAnimationDurationUserInfoKey = "UIKeyboardAnimationDurationUserInfoKey";

    // A text input became first responder: the keyboard (216 points high, or
    // the input view's height) plus the accessory's height comes up.
    static void show(std::shared_ptr<View> inputView, std::shared_ptr<View> accessoryView);
    // The first responder gave up: the keyboard goes down.
    static void hide();

    static bool isVisible();
    // Where the keyboard is (or was last), in screen coordinates.
    static Rect frame();
};

} // namespace ui
