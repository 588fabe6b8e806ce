#pragma once
// A window with a navigation controller for the account pop-ups, against the
// reference server, with helpers to read what the student sees.

#include "Tests/Core/CoreTest.h"

#include "Class/Core/StudentProfile.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Window.h"

#include "RefServer/ActionRegistry.h"
#include "RefServer/DemoData.h"

#include <memory>
#include <string>
#include <vector>

namespace coretest {

class PopupHarness : public CoreServerTest {
protected:
    void SetUp() override
    {
        CoreServerTest::SetUp();
        ui::AlertView::removeAll();
        root = std::make_shared<ui::ViewController>();
        navigation = std::make_shared<ui::NavigationController>(root);
        window = ui::make<ui::Window>(ui::Screen::main().bounds());
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        logins = foundation::NotificationCenter::defaultCenter().addObserver(
            "loginSuccess", nullptr, [this](const foundation::Notification&) {
                loginPosts.push_back(defaults().objectForKey("school_name"));
            });
    }
    void TearDown() override
    {
        logins.remove();
        ui::AlertView::removeAll();
        CoreServerTest::TearDown();
        window.reset();
        navigation.reset();
        root.reset();
    }

    static foundation::UserDefaults& defaults() { return foundation::UserDefaults::standard(); }

    static std::string action(const std::string& path) { return refserver::schoolActionPath(path); }

    // "title|message|buttons" of the alert shown now, or "" when none.
    static std::string visibleAlert()
    {
        auto alert = ui::AlertView::visible();
        if (!alert)
            return "";
        std::string text = alert->title + "|" + alert->message;
        for (const auto& button : alert->buttonTitles())
            text += "|" + button;
        return text;
    }

    template<class T>
    std::shared_ptr<T> childOfNavigation() const
    {
        for (const auto& child : navigation->childViewControllers())
            if (auto found = std::dynamic_pointer_cast<T>(child))
                return found;
        return nullptr;
    }

    // Pumps until the condition holds (real I/O), bounded.
    bool until(const std::function<bool()>& condition) { return loop().runUntil(condition, 5.0); }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::ViewController> root;
    // "school_name" as stored at each "loginSuccess".
    std::vector<foundation::Json> loginPosts;
    foundation::ObserverToken logins;
};

} // namespace coretest
