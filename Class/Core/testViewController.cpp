#include "Class/Core/testViewController.h"

#include "Platform/Media/Image.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"

void testViewController::viewDidLoad()
{
    view()->setBackgroundColor(ui::Color::white());

    auto backButton = ui::make<ui::Button>(ui::ButtonType::Custom);
    backButton->setFrame({ 0, 11, 20, 20 });
    backButton->setImage(media::Image::named("BACK"));
    backButton->addTarget(this, &testViewController::back, ui::ControlEvents::TouchUpInside);

    auto titleLabel = ui::make<ui::Label>(ui::Rect { 40, 6, 100, 30 });
    titleLabel->setBackgroundColor(ui::Color::clear());
    titleLabel->setText("");
    titleLabel->setTextColor(ui::Color::white());
    titleLabel->setTextAlignment(ui::TextAlignment::Left);
    titleLabel->setFont(ui::Font::systemFont(18));

    navigationItem().setLeftBarButtonItems({ std::make_shared<ui::BarButtonItem>(backButton),
                                             std::make_shared<ui::BarButtonItem>(titleLabel) });

    auto cover = ui::make<ui::ImageView>(view()->bounds());
    cover->setImage(media::Image::named("notopen"));
    view()->addSubview(cover);
}

void testViewController::back()
{
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}
