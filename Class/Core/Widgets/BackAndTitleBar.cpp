/*
 * Builds the left side of a screen's bar from a picture button and a title label. It comes either
 * as two bar items that the bar lays out itself, or as one container view holding both at their
 * own frames. titleLabel serves both forms, so the title's look is set in one place.
 */
#include "Class/Core/Widgets/BackAndTitleBar.h"

#include "Platform/Media/Image.h"
#include "Platform/UI/Controllers/BarButtonItem.h"

namespace navbar {

ui::ButtonPtr barButton(const char* picture)
{
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame({ 0, 11, 20, 20 });
    button->setImage(media::Image::named(picture), ui::ControlState::Normal);
    return button;
}

std::shared_ptr<ui::Label> titleLabel(const std::string& title, double width)
{
    auto label = ui::make<ui::Label>(ui::Rect { 40, 6, width, 30 });
    label->setBackgroundColor(ui::Color::clear());
    label->setText(title);
    label->setTextColor(ui::Color::white());
    label->setTextAlignment(ui::TextAlignment::Left);
    label->setFont(ui::Font::systemFont(18));
    return label;
}

std::shared_ptr<ui::Label> setBackAndTitle(ui::NavigationItem& item, ui::ButtonPtr back, const std::string& title)
{
    // Uses the default title width of 100.
    auto label = titleLabel(title);
    item.setLeftBarButtonItems(
        { std::make_shared<ui::BarButtonItem>(std::move(back)), std::make_shared<ui::BarButtonItem>(label) });
    return label;
}

std::shared_ptr<ui::Label> setBackAndTitleInOneView(ui::NavigationItem& item, ui::ButtonPtr back,
                                                    const std::string& title, double titleWidth)
{
    // The container is 40 + titleWidth wide, so a title at x 40 ends at its right edge; with
    // titleWidth 100 it is 140 × 44.
    auto left = ui::make<ui::View>(ui::Rect { 0, 0, 40 + titleWidth, 44 });
    auto label = titleLabel(title, titleWidth);
    left->addSubview(std::move(back));
    left->addSubview(label);
    item.setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(left));
    // The bar's own back button is hidden so that only the custom one shows beside the title.
    item.setHidesBackButton(true);
    return label;
}

} // namespace navbar
