#pragma once
// The campus pages in the shell against the reference server: the demo
// student of school 1 signed in or not, the pager pushed on the shell's
// navigation controller, and the screens it pushes.

#include "Class/Campus/HostViewController.h"

#include "Class/Core/Web/KXHtmlViewController.h"

#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "RefServer/ActionRegistry.h"
#include "Tests/Support/ScreenTest.h"
#include "Tests/Support/SignIn.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>

namespace campustest {

using refserver::ScriptedAnswer;

inline std::string actionPath(const std::string& action)
{
    return refserver::schoolActionPath(action);
}

class CampusTest : public testsupport::ScreenTest {
protected:
    static constexpr const char* kStudentId = "1024";

    static foundation::UserDefaults& defaults() { return foundation::UserDefaults::standard(); }

    static void signIn() { testsupport::signIn({ .id = kStudentId, .schoolId = "1", .mobile = "13800138000" }); }

    void settle() { ASSERT_TRUE(testsupport::settle()); }

    // The shell with an empty home page, then the pager pushed on it.
    std::shared_ptr<HostViewController> openPager()
    {
        showShell(std::make_shared<ui::ViewController>());
        auto pager = HostViewController::initWithNibName();
        pushAndSettle(pager);
        return pager;
    }

    // Any screen pushed on the shell's navigation controller.
    void pushAndSettle(const ui::ViewControllerPtr& screen)
    {
        if (!navigation())
            showShell(std::make_shared<ui::ViewController>());
        navigation()->pushViewController(screen, false);
        navigation()->finishPendingTransition();
        settle();
    }

    // The screen on top of the navigation stack, once its push has finished.
    template<class T>
    std::shared_ptr<T> pushed()
    {
        navigation()->finishPendingTransition();
        return std::dynamic_pointer_cast<T>(navigation()->topViewController());
    }

    std::shared_ptr<KXHtmlViewController> pushedPage() { return pushed<KXHtmlViewController>(); }

    size_t requestCount(const std::string& action) { return server().requestsTo(actionPath(action)).size(); }
};

} // namespace campustest
