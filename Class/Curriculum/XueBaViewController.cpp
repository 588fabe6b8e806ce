/*
 * Builds the study hub page from a registered layout with two buttons. The timetable button opens
 * the timetable for a signed-in student and the login pop-up otherwise. The second button pushes
 * the test page.
 */
#include "Class/Curriculum/XueBaViewController.h"

#include "Class/Core/Widgets/BackAndTitleBar.h"
#include "Class/Curriculum/CurriculumViewController.h"

#include "Class/Core/Accounts/LoginViewController.h"
#include "Class/Core/Accounts/StudentProfile.h"
#include "Class/Core/Shell/testViewController.h"

#include "Platform/UI/Views/LayoutRegistry.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Views/Window.h"

namespace {

ui::ButtonPtr hubButton(const ui::Rect& frame, const std::string& title)
{
    auto button = ui::make<ui::Button>(frame);
    button->setTitle(title);
    button->setTitleColor(ui::Color::white());
    button->titleLabel()->setFont(ui::Font::systemFont(16));
    button->setBackgroundColor(ui::Color::rgb255(0x1e, 0x88, 0xba));
    button->layer().setCornerRadius(6);
    button->setClipsToBounds(true);
    return button;
}

// The hub's page: the timetable button and the button of what is to come.
const bool layoutRegistered = [] {
    // The registration runs once, during this file's static initialisation, under the name that
    // loadView asks for.
    ui::LayoutRegistry::registerLayout("XueBaViewController", [](ui::ViewController* owner) {
        const auto size = ui::Screen::main().size;
        // The page is the screen height less 64.
        auto root = ui::make<ui::View>(ui::Rect { 0, 0, size.width, size.height - 64 });
        auto timetable = hubButton({ 40, 60, 240, 50 }, "课程表");
        auto comingSoon = hubButton({ 40, 140, 240, 50 }, "敬请期待");
        // The buttons get their actions only when the layout is loaded for a hub controller. For
        // any other owner, they show but do nothing.
        if (auto* hub = dynamic_cast<XueBaViewController*>(owner)) {
            timetable->addTarget(hub, &XueBaViewController::kechengbiao_action, ui::ControlEvents::TouchUpInside);
            comingSoon->addTarget(hub, &XueBaViewController::test_action, ui::ControlEvents::TouchUpInside);
        }
        root->addSubview(timetable);
        root->addSubview(comingSoon);
        return root;
    });
    return true;
}();

} // namespace

void XueBaViewController::loadView()
{
    (void)layoutRegistered;
    setView(ui::LayoutRegistry::loadLayout(className(), this));
}

void XueBaViewController::screenDidLoad()
{
    view()->setBackgroundColor(ui::Color::white());
    navbar::setBackAndTitle(*this, "学霸控", &ScreenBack::back);
}

void XueBaViewController::kechengbiao_action(ui::Button&)
{
    auto navigation = navigationController();
    // A student who is not signed in gets the login pop-up. No click event is sent and nothing is
    // pushed.
    if (!StudentProfile::isSignedIn()) {
        if (navigation)
            LoginViewController::openOver(*navigation);
        return;
    }
    // The click is counted even when there is no navigation controller to push onto.
    clickEvent(kTimetableClickCode, kTimetableClickCode);
    if (navigation)
        navigation->pushViewController(std::make_shared<CurriculumViewController>(), true);
}

void XueBaViewController::test_action(ui::Button&)
{
    if (auto navigation = navigationController())
        navigation->pushViewController(std::make_shared<testViewController>(), true);
}
