/*
 * A rounded pop-up panel with a logo and a close button that bounces in as soon as it is made.
 * Each animation's completion starts the next scale step: 0.05, then 1.1, then 0.9, then 1. The
 * close button only forwards the tap to the delegate.
 */
#include "Class/Core/Widgets/PopView.h"

#include "Platform/Media/Image.h"

PopView::PopView(const ui::Rect& frame)
    : ui::View(frame)
{
    // The corner radius with masking clips the logo's corners to the rounded panel.
    layer().setCornerRadius(8);
    layer().setMasksToBounds(true);
    setClipsToBounds(true);
    setBackgroundColor(ui::Color::rgb255(237, 237, 239));
    setAlpha(1);

    m_logo = ui::make<ui::ImageView>(ui::Rect { 0, 0, 260, 120 });
    m_logo->setImage(media::Image::named("login_logo"));
    addSubview(m_logo);

    m_closeButton = ui::Button::buttonWithType(ui::ButtonType::Custom);
    // At x 230 and 25 wide, the button ends at 255, 5 points inside a 260-wide panel.
    m_closeButton->setFrame({ 230, 5, 25, 25 });
    m_closeButton->setBackgroundImage(media::Image::named("close"), ui::ControlState::Normal);
    m_closeButton->setBackgroundImage(media::Image::named("close_h"), ui::ControlState::Highlighted);
    m_closeButton->addTarget(this, &PopView::btnClick, ui::ControlEvents::TouchUpInside);
    addSubview(m_closeButton);

    // It starts tiny so that the first step grows it past full size.
    setTransform(ui::Transform::scale(0.05));
    animateScale(kFirstBounceDuration, 1.1, &PopView::bounceAnimationStopped);
}

void PopView::animateScale(double duration, double scale, void (PopView::*step)())
{
    ui::View::animate(duration, [this, scale] { setTransform(ui::Transform::scale(scale)); },
                      [this, step, alive = lifetimeToken()](bool) {
                          // The token expires with the panel, so a completion that arrives after
                          // the panel is gone starts no further step.
                          if (!alive.expired())
                              (this->*step)();
                      });
}

void PopView::bounceAnimationStopped()
{
    animateScale(kLaterBounceDuration, 0.9, &PopView::bounce2AnimationStopped);
}

void PopView::bounce2AnimationStopped()
{
    // The last step needs no completion, so it is started directly rather than through
    // animateScale.
    ui::View::animate(kLaterBounceDuration, [this] { setTransform(ui::Transform::identity()); });
}

void PopView::btnClick()
{
    auto* delegate = m_delegate.get();
    if (delegate && delegate->answers(popViewDelegate::Callback::popViewCloseBtnDidClick))
        delegate->popViewCloseBtnDidClick();
}
