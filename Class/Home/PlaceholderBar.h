#pragma once
// The left side of the bar that the placeholder pages share: the back button
// and the page's title in white.

#include "Platform/Media/Image.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/ViewController.h"

#include <memory>
#include <string>

template<class Screen>
void addPlaceholderBar(Screen& screen, const std::string& title)
{
    auto backButton = ui::Button::buttonWithType(ui::ButtonType::Custom);
    backButton->setFrame({ 0, 11, 20, 20 });
    backButton->setImage(media::Image::named("BACK"), ui::ControlState::Normal);
    backButton->addTarget(&screen, &Screen::back, ui::ControlEvents::TouchUpInside);

    auto titleLabel = ui::make<ui::Label>(ui::Rect { 40, 6, 100, 30 });
    titleLabel->setBackgroundColor(ui::Color::clear());
    titleLabel->setText(title);
    titleLabel->setTextColor(ui::Color::white());
    titleLabel->setTextAlignment(ui::TextAlignment::Left);
    titleLabel->setFont(ui::Font::systemFont(18));

    screen.navigationItem().setLeftBarButtonItems(
        { std::make_shared<ui::BarButtonItem>(backButton), std::make_shared<ui::BarButtonItem>(titleLabel) });
}

// Pops screen from its navigation controller, animated.
void popPlaceholder(ui::ViewController& screen);
// Pushes the not-yet-open page over screen.
void pushNotYetOpenPage(ui::ViewController& screen);
