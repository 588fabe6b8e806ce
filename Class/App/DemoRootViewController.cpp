#include "Class/App/DemoRootViewController.h"

#include "Platform/Media/Image.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/Window.h"

namespace {

const ui::Color kTheme = ui::Color::rgb255(0x1e, 0x88, 0xba);

const char* const kRows[] = { "校园新闻", "社团活动", "课程表", "校园WiFi" };

} // namespace

void DemoRootViewController::viewDidLoad()
{
    auto root = view();
    const double width = ui::Screen::main().size.width;
    root->backgroundColor = ui::Color::white();

    auto bar = std::make_shared<ui::View>(ui::Rect { 0, 0, width, 64 });
    bar->backgroundColor = kTheme;
    root->addSubview(bar);
    auto title = std::make_shared<ui::Label>(ui::Rect { 0, 20, width, 44 });
    title->text = kTitle;
    title->textColor = ui::Color::white();
    title->font = ui::Font::boldSystemFont(18);
    title->textAlignment = ui::TextAlignment::Center;
    bar->addSubview(title);

    auto picture = std::make_shared<ui::ImageView>(ui::Rect { (width - 130) / 2, 80, 130, 60 });
    picture->image = media::Image::named(kPictureName);
    picture->contentMode = ui::ContentMode::ScaleAspectFit;
    root->addSubview(picture);

    auto field = std::make_shared<ui::TextField>(ui::Rect { 20, 156, width - 40, 36 });
    field->placeholder = kFieldPlaceholder;
    field->borderStyle = ui::TextBorderStyle::RoundedRect;
    root->addSubview(field);

    auto button = std::make_shared<ui::Button>(ui::Rect { 20, 204, width - 40, 40 });
    button->setTitle(kAlertButtonTitle);
    button->setTitleColor(ui::Color::white());
    button->backgroundColor = kTheme;
    button->layer.cornerRadius = 5;
    button->addTarget(this, &DemoRootViewController::showAlert, ui::ControlEvents::TouchUpInside);
    root->addSubview(button);

    addRows(*root, 260);
}

void DemoRootViewController::addRows(ui::View& root, double top)
{
    const double width = root.bounds().width();
    const double rowHeight = 44;
    double y = top;
    for (const char* text : kRows) {
        auto row = std::make_shared<ui::View>(ui::Rect { 0, y, width, rowHeight });
        auto label = std::make_shared<ui::Label>(ui::Rect { 15, 0, width - 30, rowHeight - 0.5 });
        label->text = text;
        label->font = ui::Font::systemFont(16);
        row->addSubview(label);
        auto separator = std::make_shared<ui::View>(ui::Rect { 15, rowHeight - 0.5, width - 15, 0.5 });
        separator->backgroundColor = ui::Color::rgb255(0xc8, 0xc7, 0xcc);
        row->addSubview(separator);
        root.addSubview(row);
        y += rowHeight;
    }
}

void DemoRootViewController::showAlert()
{
    auto alert = std::make_shared<ui::AlertView>(kAlertTitle, kAlertMessage, std::weak_ptr<ui::AlertViewDelegate>(), kAlertOk);
    alert->show();
}
