/*
 * Sets up the screen for writing a club post. On load, the navigation bar gets a back button and a
 * title label on the left and a release button on the right, and then baseSetting runs. back pops
 * the screen from its navigation controller.
 */
#include "Class/Club/ReleasePostViewController.h"

#include "Platform/Media/Image.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"

void ReleasePostViewController::screenDidLoad()
{
    auto backButton = ui::Button::buttonWithType(ui::ButtonType::Custom);
    backButton->setFrame({ 0, 11, 20, 20 });
    backButton->setImage(media::Image::named("BACK"));
    backButton->addTarget(this, &ReleasePostViewController::back, ui::ControlEvents::TouchUpInside);

    // At x 40 the title sits just right of the 20-wide back button at x 0, and both go in one left
    // bar group in that order.
    auto titleLabel = ui::make<ui::Label>(ui::Rect { 40, 6, 100, 30 });
    titleLabel->setText(kTitle);
    titleLabel->setTextColor(ui::Color::white());
    titleLabel->setFont(ui::Font::systemFont(18));
    titleLabel->setTextAlignment(ui::TextAlignment::Left);
    titleLabel->setBackgroundColor(ui::Color::clear());
    navigationItem().setLeftBarButtonItems(
        { std::make_shared<ui::BarButtonItem>(backButton), std::make_shared<ui::BarButtonItem>(titleLabel) });

    auto releaseButton = ui::Button::buttonWithType(ui::ButtonType::Custom);
    releaseButton->setFrame({ 0, 11, 20, 20 });
    releaseButton->setImage(media::Image::named("BACK"));
    // A tap that ends inside the button calls releaseClubPost.
    releaseButton->addTarget(this, &ReleasePostViewController::releaseClubPost, ui::ControlEvents::TouchUpInside);
    navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(releaseButton));

    baseSetting();
}

void ReleasePostViewController::back()
{
    // Outside a navigation controller, back does nothing.
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}

// The screen was left unfinished: its button and its setting-up do nothing.
void ReleasePostViewController::releaseClubPost() {}

void ReleasePostViewController::baseSetting() {}
