/*
 * Builds the week bar: a label reading "第1周" and an arrow button to its right. A tap on the label
 * goes through tapGesture to onClickAction, the same path the arrow button takes. That path
 * forwards the arrow and the label to the delegate when the delegate takes the callback.
 */
#include "Class/Curriculum/CustomBarButtomView.h"

#include "Platform/Media/Image.h"

CustomBarButtomView::CustomBarButtomView(ui::WeakRef<CustomBarButtomViewDelegate> delegate) : theDelegate(delegate)
{
    week = ui::make<ui::Label>(ui::Rect { 0, 5, 50, 30 });
    week->setText("第1周");
    week->setTextAlignment(ui::TextAlignment::Center);
    week->setTextColor(ui::Color::white());
    week->setFont(ui::Font::systemFont(14));
    week->setTag(kWeekLabelTag);
    week->setUserInteractionEnabled(true);
    week->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(this, &CustomBarButtomView::tapGesture));
    addSubview(week);

    // The arrow starts at the label's right edge, x 50.
    auto arrow = ui::make<ui::Button>(ui::Rect { week->frame().maxX(), 15, 16, 12 });
    arrow->setBackgroundImage(media::Image::named("weekarrow_off"), ui::ControlState::Normal);
    arrow->setBackgroundImage(media::Image::named("weekarrow_on"), ui::ControlState::Highlighted);
    arrow->setTag(kArrowTag);
    arrow->addTarget(this, &CustomBarButtomView::onClickAction, ui::ControlEvents::TouchUpInside);
    addSubview(arrow);
    // The reference is weak, so the label's tap can reach the arrow only while the arrow exists.
    preWeek = arrow;

    // The width is 50 + 16 + 10, which is 76 points.
    setFrame({ 0, 10, week->frame().width() + arrow->frame().width() + 10, 40 });
}

void CustomBarButtomView::onClickAction(ui::Button& arrow)
{
    // Nothing is sent when the delegate is gone or declines the callback.
    auto* delegate = theDelegate.get();
    if (delegate && delegate->answers(CustomBarButtomViewDelegate::Callback::customBarOnclickAction))
        delegate->customBarOnclickAction(arrow, *week);
}

void CustomBarButtomView::tapGesture(ui::GestureRecognizer&)
{
    if (auto arrow = preWeek.lock())
        onClickAction(*arrow);
}
