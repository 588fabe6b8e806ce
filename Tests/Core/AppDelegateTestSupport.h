#pragma once
// The started app on a ManualClock with the reference server and the
// push-token registrar on loopback, and nothing left behind for the next test.

#include "Tests/Core/CoreTest.h"

#include "Class/Core/Shell/AppDelegate.h"
#include "RefServer/PushRegistrar.h"

#include "Platform/Foundation/Settings.h"
#include "Platform/Services/AdvertisingClient.h"
#include "Platform/Services/SharingClient.h"
#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/UI/Views/Application.h"
#include "Platform/UI/Controllers/NavigationController.h"

#include <memory>
#include <string>

namespace coretest {

class AppTest : public CoreServerTest {
protected:
    void SetUp() override
    {
        CoreServerTest::SetUp();
        ASSERT_TRUE(registrar.start(0)) << registrar.error();
        foundation::Settings::set("PUSH_REGISTRAR", "127.0.0.1:" + std::to_string(registrar.port()));
        freshPlatform();
    }

    void TearDown() override
    {
        freshPlatform();
        registrar.stop();
        CoreServerTest::TearDown();
    }

    // Starts the app with a new delegate, as a process start does.
    std::shared_ptr<AppDelegate> launch(const foundation::Json& options = {})
    {
        delegate = std::make_shared<AppDelegate>();
        application().setDelegate(delegate);
        application().launch(options);
        return delegate;
    }

    // Ends the running app and forgets what the platform knew of it; the data
    // directory stays, so the next launch is a later start.
    void quit()
    {
        testsupport::settle();
        freshPlatform();
    }

    // Pumps the I/O of the start-up requests until both have been answered.
    void waitForStartRequests()
    {
        testsupport::runUntil([&] {
            for (const char* action : { "PersonalCenter/getPersonalMap", "Ad/getStartAd" }) {
                auto last = server().lastRequestTo(refserver::schoolActionPath(action));
                if (!last || last->status == 0)
                    return false;
            }
            return true;
        });
        testsupport::settle();
    }

    ui::Application& application() { return ui::Application::shared(); }

    // The navigation controller at the window's root.
    ui::NavigationController* rootNavigation() const
    {
        if (!delegate || !delegate->window || !delegate->window->rootViewController())
            return nullptr;
        return delegate->window->rootViewController()->asNavigationController();
    }

    std::shared_ptr<ui::ViewController> topOfRoot() const
    {
        auto* navigation = rootNavigation();
        return navigation ? navigation->topViewController() : nullptr;
    }

    std::shared_ptr<AppDelegate> delegate;
    refserver::PushRegistrar registrar;

private:
    void freshPlatform()
    {
        ui::AlertView::removeAll();
        ui::Application::shared().reset();
        services::AdvertisingClient::shared().reset();
        services::SharingClient::shared().reset();
        delegate.reset();
    }
};

} // namespace coretest
