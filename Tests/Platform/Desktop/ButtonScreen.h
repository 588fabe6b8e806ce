#pragma once
// A screen with one button over most of it, where both screens of a
// transition have theirs, so that a click lands on whichever screen stands
// there; it counts its presses and then does what the test says.

#include "Platform/UI/Controllers/ViewController.h"
#include "Platform/UI/Controls/Button.h"

#include <functional>
#include <memory>

namespace desktoptest {

class ButtonScreen : public ui::ViewController {
public:
    static constexpr ui::Rect kButtonFrame { 0, 150, 320, 300 };
    static constexpr ui::Point kButtonPoint { 160, 300 };

    std::function<void()> onPress;
    int presses { 0 };

    void viewDidLoad() override
    {
        m_button = ui::make<ui::Button>(kButtonFrame);
        m_button->setTitle("按钮");
        m_button->addTarget(this, &ButtonScreen::pressed, ui::ControlEvents::TouchUpInside);
        view()->addSubview(m_button);
    }

    ui::Button& button() const { return *m_button; }

private:
    std::shared_ptr<ui::Button> m_button;

    void pressed()
    {
        ++presses;
        if (onPress)
            onPress();
    }
};

} // namespace desktoptest
