/*
 * Gives each test a plain root screen in the app shell, with destination factories reset and the
 * statistics database made at its default path, then lets tests push screens and wait until all
 * pending work has run. push uses no animation and finishes the transition before settling, so
 * work started by the new screen has run when it returns. beacons counts the usage requests that
 * reached the server by their type field. TearDown settles before dropping navigation and root, so
 * late work still finds them.
 */
#pragma once
// One screen pushed on the app's shell, against the reference server on
// loopback: the fixture of the activity, partner and placeholder page tests.

#include "Class/Core/Statistics/DeviceRecord.h"
#include "Class/Core/Statistics/StatisticsDatabase.h"
#include "Class/Home/HomeScreen/HomeDestinations.h"

#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Store/Database.h"
#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/UI/Views/Application.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Controls/ProgressHUD.h"
#include "Platform/UI/Views/Window.h"
#include "RefServer/ActionRegistry.h"
#include "Tests/Support/ClickEvents.h"
#include "Tests/Support/ScreenTest.h"
#include "Tests/Support/SignIn.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hometest {

class ScreenOnServerTest : public testsupport::ScreenTest {
protected:
    static constexpr const char* kMobile = "13800138000";
    static constexpr const char* kStudentId = "1024";

    void SetUp() override
    {
        ScreenTest::SetUp();
        // Reset both here and in TearDown, so factories swapped in by one test never reach
        // another.
        HomeDestinations::resetFactories();
        // Made before any screen exists, so screens that record statistics find the database in
        // place.
        DeviceRecord::createDBWithPath(StatisticsDatabase::defaultPath());
        root = std::make_shared<ui::ViewController>();
        showShell(root);
        navigation = ScreenTest::navigation();
    }

    void TearDown() override
    {
        testsupport::settle();
        HomeDestinations::resetFactories();
        navigation.reset();
        root.reset();
        ScreenTest::TearDown();
    }

    static foundation::UserDefaults& defaults() { return foundation::UserDefaults::standard(); }

    static void signIn() { testsupport::signIn({ .id = kStudentId, .schoolId = "1", .mobile = kMobile }); }

    void push(const ui::ViewControllerPtr& screen)
    {
        navigation->pushViewController(screen, false);
        navigation->finishPendingTransition();
        settle();
    }

    // A failed ASSERT here fails the test but returns only from this helper.
    void settle() { ASSERT_TRUE(testsupport::settle()); }

    static bool hudShown(ui::View& view) { return ui::ProgressHUD::HUDForView(view) != nullptr; }

    // The rows of touchDB, oldest first: resource id and ClassNameID.
    std::vector<std::pair<std::string, std::string>> clickEvents() const { return testsupport::clickEvents(); }

    // Returns the first child of the navigation controller that is a T, or null when none is.
    template<class T>
    std::shared_ptr<T> childOfNavigation() const
    {
        for (const auto& child : navigation->childViewControllers())
            if (auto found = std::dynamic_pointer_cast<T>(child))
                return found;
        return nullptr;
    }

    // The usage beacons of the given type that reached the server.
    size_t beacons(int type)
    {
        // Counts only requests whose "type" field equals the number as text: type 15 matches the
        // field "15".
        size_t count = 0;
        for (const auto& request : server().requestsTo(refserver::schoolActionPath("Gather/gatherData")))
            if (request.field("type") == std::to_string(type))
                ++count;
        return count;
    }

    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::ViewController> root;
};

} // namespace hometest
