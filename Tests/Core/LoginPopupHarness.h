#pragma once
// The shell with an empty page for the account pop-ups to open over, against
// the reference server, with helpers to read what the student sees.

#include "Tests/Core/CoreTest.h"

#include "Class/Core/Accounts/StudentProfile.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Views/Window.h"

#include "RefServer/ActionRegistry.h"
#include "RefServer/DemoData.h"

#include <memory>
#include <string>
#include <vector>

namespace coretest {

class PopupHarness : public CoreScreenTest {
protected:
    void SetUp() override
    {
        CoreScreenTest::SetUp();
        root = std::make_shared<ui::ViewController>();
        showShell(root);
        navigation = CoreScreenTest::navigation();
        logins = foundation::NotificationCenter::defaultCenter().addObserver(
            "loginSuccess", nullptr, [this](const foundation::Notification&) {
                loginPosts.push_back(defaults().objectForKey("school_name"));
            });
    }
    void TearDown() override
    {
        logins.remove();
        CoreScreenTest::TearDown();
        navigation.reset();
        root.reset();
    }

    static foundation::UserDefaults& defaults() { return foundation::UserDefaults::standard(); }

    static std::string action(const std::string& path) { return refserver::schoolActionPath(path); }

    template<class T>
    std::shared_ptr<T> childOfNavigation() const
    {
        for (const auto& child : navigation->childViewControllers())
            if (auto found = std::dynamic_pointer_cast<T>(child))
                return found;
        return nullptr;
    }

    // Pumps until the condition holds (real I/O), bounded.
    bool until(const std::function<bool()>& condition) { return testsupport::runUntil(condition); }

    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::ViewController> root;
    // "school_name" as stored at each "loginSuccess".
    std::vector<foundation::Json> loginPosts;
    foundation::ObserverToken logins;
};

} // namespace coretest
