// The one-card and freshmen pages and their layouts: a back button, a title
// and a button that leads to the not-yet-open page.

#include "Class/Home/Pages/NewStudentViewController.h"
#include "Class/Home/Pages/OCViewController.h"
#include "Class/Home/Pages/OneCardViewController.h"
#include "Class/Home/Pages/PlaceholderBar.h"

#include "Class/Core/Widgets/BackAndTitleBar.h"

#include "Platform/Media/Image.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Views/LayoutRegistry.h"
#include "Platform/UI/Views/Window.h"

namespace {

// A custom-type button at frame showing the named picture in its normal state; each caller wires
// the tap itself.
ui::ButtonPtr notYetOpenButton(const ui::Rect& frame, const char* picture)
{
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame(frame);
    button->setImage(media::Image::named(picture), ui::ControlState::Normal);
    return button;
}

// Registers both layouts during static initialisation; the loadView methods reference this flag,
// so registration is done before either looks a layout up.
const bool layoutsRegistered = [] {
    ui::LayoutRegistry::registerLayout("OneCardViewController", [](ui::ViewController* owner) {
        const auto screen = ui::Screen::main().applicationFrame();
        auto root = ui::make<ui::View>(ui::Rect { 0, 0, screen.width(), screen.height() });
        // Centred horizontally: on a 320-wide frame the 80-point button spans x 120 to 200, 60
        // points from the top.
        auto button = notYetOpenButton({ screen.width() / 2 - 40, 60, 80, 80 }, "onecard");
        root->addSubview(button);
        // Any owner can load this layout, but only a OneCardViewController gets the button stored
        // in test and its tap wired; for other owners the button does nothing.
        if (auto* page = dynamic_cast<OneCardViewController*>(owner)) {
            page->test = button;
            button->addTarget(page, &OneCardViewController::test_action, ui::ControlEvents::TouchUpInside);
        }
        return root;
    });
    ui::LayoutRegistry::registerLayout("NewStudentViewController", [](ui::ViewController* owner) {
        const auto screen = ui::Screen::main().applicationFrame();
        auto root = ui::make<ui::View>(ui::Rect { 0, 0, screen.width(), screen.height() });
        // The scroll view fills the root; the page's viewDidLoad later resizes it and makes its
        // content 750 points high so the picture and button scroll.
        auto scroll = ui::make<ui::ScrollView>(root->bounds());
        auto picture = ui::make<ui::ImageView>(ui::Rect { 0, 0, screen.width(), 200 });
        picture->setImage(media::Image::named("newstudent"));
        picture->setContentMode(ui::ContentMode::Center);
        scroll->addSubview(picture);
        // Twenty points below the 200-point picture, inside the scroll view so it moves with the
        // content.
        auto button = notYetOpenButton({ screen.width() / 2 - 40, 220, 80, 80 }, "newstudent");
        scroll->addSubview(button);
        root->addSubview(scroll);
        if (auto* page = dynamic_cast<NewStudentViewController*>(owner)) {
            page->bkview = scroll;
            button->addTarget(page, &NewStudentViewController::test_action, ui::ControlEvents::TouchUpInside);
        }
        return root;
    });
    return true;
}();

} // namespace

void OneCardViewController::loadView()
{
    (void)layoutsRegistered;
    // Builds the view from the layout registered under this class's name, passing this page so the
    // layout can fill test and wire the button.
    setView(ui::LayoutRegistry::loadLayout(className(), this));
}

void OneCardViewController::viewDidLoad()
{
    view()->setBackgroundColor(ui::Color::white());
    navbar::setBackAndTitle(*this, kTitle, &ScreenBack::back);
}

void OneCardViewController::test_action(ui::Button&)
{
    pushNotYetOpenPage(*this);
}

void OCViewController::viewDidLoad()
{
    view()->setBackgroundColor(ui::Color::white());
    navbar::setBackAndTitle(*this, kTitle, &ScreenBack::back);
}

void NewStudentViewController::loadView()
{
    (void)layoutsRegistered;
    setView(ui::LayoutRegistry::loadLayout(className(), this));
}

void NewStudentViewController::viewDidLoad()
{
    const auto bounds = view()->bounds();
    // bkview stays null when the layout did not assign it, and then only the colour and bar are
    // set.
    if (bkview) {
        bkview->setFrame({ 0, 0, bounds.width(), bounds.height() });
        // Content taller than the view is what lets the area scroll; a 480-high view scrolls
        // through 270 points.
        bkview->setContentSize({ bounds.width(), kContentHeight });
    }
    view()->setBackgroundColor(ui::Color::white());
    navbar::setBackAndTitle(*this, kTitle, &ScreenBack::back);
}

void NewStudentViewController::test_action(ui::Button&)
{
    pushNotYetOpenPage(*this);
}
