/*
 * Builds the grey rounded panel and starts its bounce at 0.05 scale. Each animation's completion
 * calls the next step through animateScale, and btnClick forwards to the delegate only if the
 * delegate answers it.
 */
#include "Class/Wifi/WifiView.h"

WifiView::WifiView(const ui::Rect& frame) : ui::View(frame)
{
    layer().setCornerRadius(8);
    layer().setMasksToBounds(true);
    setClipsToBounds(true);
    setBackgroundColor(ui::Color::rgb255(237, 237, 239));
    setTransform(ui::Transform::scale(0.05));
    animateScale(kFirstBounceDuration, 1.1, &WifiView::bounceAnimationStopped);
}

// The completion checks the lifetime token, so a panel destroyed mid-bounce runs no further step.
void WifiView::animateScale(double duration, double scale, void (WifiView::*step)())
{
    ui::View::animate(duration, [this, scale] { setTransform(ui::Transform::scale(scale)); },
                      [this, step, alive = lifetimeToken()](bool) {
                          if (!alive.expired())
                              (this->*step)();
                      });
}

void WifiView::bounceAnimationStopped()
{
    animateScale(kLaterBounceDuration, 0.9, &WifiView::bounce2AnimationStopped);
}

void WifiView::bounce2AnimationStopped()
{
    // The last step returns to identity with no completion, which ends the chain.
    ui::View::animate(kLaterBounceDuration, [this] { setTransform(ui::Transform::identity()); });
}

void WifiView::btnClick()
{
    auto* receiver = delegate.get();
    if (receiver && receiver->answers(wifiViewDelegate::Callback::popViewCloseBtnDidClick))
        receiver->popViewCloseBtnDidClick();
}
