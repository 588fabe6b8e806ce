/*
 * Replaces the screen's left bar items with a back button and a left-aligned white title label in
 * an 18-point system font.
 */
#include "Class/Curriculum/BackAndTitle.h"

#include "Platform/Media/Image.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationItem.h"

ui::ButtonPtr setBackAndTitle(ui::ViewController& screen, const std::string& title)
{
    auto back = ui::make<ui::Button>(ui::ButtonType::Custom);
    back->setFrame({ 0, 11, 20, 20 });
    back->setImage(media::Image::named("BACK"));

    auto titleLabel = ui::make<ui::Label>(ui::Rect { 40, 6, 100, 30 });
    titleLabel->setBackgroundColor(ui::Color::clear());
    titleLabel->setText(title);
    titleLabel->setTextColor(ui::Color::white());
    titleLabel->setTextAlignment(ui::TextAlignment::Left);
    titleLabel->setFont(ui::Font::systemFont(18));

    // The order matters: the back button comes first, then the title label that sits beside it at
    // x 40.
    screen.navigationItem().setLeftBarButtonItems(
        { std::make_shared<ui::BarButtonItem>(back), std::make_shared<ui::BarButtonItem>(titleLabel) });
    // The button has no action; the caller must attach one or the back button does nothing.
    return back;
}
