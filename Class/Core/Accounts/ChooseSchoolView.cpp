/*
 * Builds the school field: a rounded, bordered, clipped view holding a button with a label drawn
 * over it. A tap on the button runs chooseSchool, which forwards it to the delegate.
 */
#include "Class/Core/Accounts/ChooseSchoolView.h"

#include "Platform/Media/Image.h"
#include "Platform/UI/Views/Window.h"

ChooseSchoolView::ChooseSchoolView(const ui::Rect& frame)
    : ui::View(frame)
{
    setBackgroundColor(ui::Color::clear());
    layer().setCornerRadius(3);
    layer().setMasksToBounds(true);
    setClipsToBounds(true);
    layer().setBorderWidth(0.8);
    layer().setBorderColor(ui::Color::white(0.1, 0.2));
    layer().setShadowOpacity(1);
    layer().setShadowColor(ui::Color::white());
    layer().setShadowOffset({ 1, 1 });

    // Takes the screen's application width less 30 points, whatever frame was passed in.
    const double width = ui::Screen::main().applicationFrame().width() - 30;
    m_chooseBtn = ui::make<ui::Button>(ui::Rect { 0, 0, width, 35 });
    m_chooseBtn->setBackgroundImage(media::Image::named("editbg_off"), ui::ControlState::Normal);
    m_chooseBtn->setBackgroundImage(media::Image::named("editbg_on"), ui::ControlState::Highlighted);
    m_chooseBtn->addTarget(this, &ChooseSchoolView::chooseSchool, ui::ControlEvents::TouchUpInside);
    addSubview(m_chooseBtn);

    m_chooseLabel = ui::make<ui::Label>(ui::Rect { 5, 0, width, 35 });
    // The label sits above the button; with interaction off, taps on it reach the button.
    m_chooseLabel->setUserInteractionEnabled(false);
    addSubview(m_chooseLabel);
}

void ChooseSchoolView::chooseSchool()
{
    // Nothing is sent while the delegate is gone or declines the callback.
    auto* owner = delegate.get();
    if (owner && owner->answers(ChooseSchoolViewDelegate::Callback::onclickChooseSchoolView))
        owner->onclickChooseSchoolView();
}
