/*
 * Builds a two-app row. Each half is 160 points wide and has a clear 160 × 80 button, a 40-point
 * picture and a name label.
 */
#include "Class/Home/AppStore/appTableViewCell.h"

namespace {

ui::ButtonPtr appButton(ui::Rect frame)
{
    auto button = ui::make<ui::Button>(frame);
    button->setBackgroundColor(ui::Color::clear());
    button->setTitleColor(ui::Color::black(), ui::ControlState::Normal);
    // Button titles use a black 20-point font, while the names use 15-point.
    button->titleLabel()->setFont(ui::Font::systemFont(20));
    return button;
}

ui::ImageViewPtr appPicture(ui::Rect frame)
{
    auto picture = ui::make<ui::ImageView>(frame);
    picture->setBackgroundColor(ui::Color::clear());
    return picture;
}

ui::LabelPtr appName(ui::Rect frame)
{
    auto label = ui::make<ui::Label>(frame);
    label->setTextColor(ui::Color::black());
    label->setTextAlignment(ui::TextAlignment::Left);
    label->setFont(ui::Font::systemFont(15));
    return label;
}

} // namespace

appTableViewCell::appTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier))
{
    button1 = appButton({ 0, 0, 160, 80 });
    button2 = appButton({ 160, 0, 160, 80 });
    imageView1 = appPicture({ 0, 0, 40, 40 });
    // The second picture starts at x = 160, the left edge of the right half. Its label at 210
    // keeps the same 50-point offset as the first.
    seconfImageView1 = appPicture({ 160, 0, 40, 40 });
    label1 = appName({ 50, 0, 100, 40 });
    label2 = appName({ 210, 0, 100, 40 });
    // Buttons are added first, then pictures, then labels, so later parts are drawn over the
    // buttons.
    for (const ui::ViewPtr& part : std::initializer_list<ui::ViewPtr> { button1, button2, imageView1, seconfImageView1,
                                                                       label1, label2 })
        addSubview(part);
}
