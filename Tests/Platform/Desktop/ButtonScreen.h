#pragma once
// A screen with one button over most of it, where both screens of a
// transition have theirs, so that a click lands on whichever screen stands
// there; it counts its presses and then does what the test says.

#include "Platform/UI/Controllers/ViewController.h"
#include "Platform/UI/Controls/Button.h"

#include <functional>

namespace desktoptest {

class ButtonScreen : public ui::ViewController {
public:
    static constexpr ui::Rect kButtonFrame { 0, 150, 320, 300 };
    static constexpr ui::Point kButtonPoint { 160, 300 };

    std::function<void()> onPress;
    int presses { 0 };

    void viewDidLoad() override
    {
        auto button = ui::make<ui::Button>(kButtonFrame);
        button->setTitle("按钮");
        button->addTarget(this, &ButtonScreen::pressed, ui::ControlEvents::TouchUpInside);
        view()->addSubview(button);
    }

private:
    void pressed()
    {
        ++presses;
        if (onPress)
            onPress();
    }
};

} // namespace desktoptest
