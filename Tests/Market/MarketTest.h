#pragma once
// The market screens in the shell against the reference server on loopback,
// at a fixed time in Asia/Shanghai, with helpers to wait for a request to be
// answered and handled and to read what the student sees.

#include "Class/Core/Statistics/DeviceRecord.h"
#include "Class/Core/Statistics/StatisticsDatabase.h"
#include "Class/Market/MarketItem.h"

#include "Platform/Foundation/Settings.h"
#include "Platform/Foundation/TimeZone.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Controls/ProgressHUD.h"
#include "Platform/UI/Lists/TableView.h"
#include "Platform/UI/Controllers/ViewController.h"

#include "RefServer/ActionRegistry.h"
#include "RefServer/RequestSignature.h"
#include "RefServer/ScriptedAnswer.h"
#include "Tests/Support/ScreenTest.h"
#include "Tests/Support/SignIn.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace markettest {

inline const std::string kByClazzPath = refserver::schoolActionPath("SecondHand/searchByClazz");
inline const std::string kByNamePath = refserver::schoolActionPath("SecondHand/searchByName");
inline const std::string kSubmitPath = refserver::schoolActionPath("SecondHand/submit");
inline const std::string kMinePath = refserver::schoolActionPath("SecondHand/getMyPublish");
inline constexpr const char* kLargest = "9223372036854775807";
inline constexpr const char* kSigningKey = "0123456789abcdef";

// 2015-07-11 15:30:00 in Asia/Shanghai: after every demo item.
inline constexpr double kNow = 1436599800.0;

class MarketTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        m_zone = foundation::TimeZone::defaultZone();
        ASSERT_TRUE(foundation::TimeZone::setDefault("Asia/Shanghai"));
        clock().set(kNow);
        foundation::Settings::set("SIGNING_KEY", kSigningKey);
        DeviceRecord::createDBWithPath(StatisticsDatabase::defaultPath());
    }
    void TearDown() override
    {
        ScreenTest::TearDown();
        if (m_zone)
            foundation::TimeZone::setDefault(*m_zone);
        root.reset();
    }

    static foundation::UserDefaults& defaults() { return foundation::UserDefaults::standard(); }

    // The demo student of school 1.
    static void signIn() { testsupport::signIn({ .schoolId = "1" }); }

    // An empty page at the root of the shell, and the screen pushed over it.
    template<class Screen>
    std::shared_ptr<Screen> open(std::shared_ptr<Screen> screen = std::make_shared<Screen>())
    {
        if (!root) {
            root = std::make_shared<ui::ViewController>();
            showShell(root);
        }
        navigation()->pushViewController(screen, false);
        advance(0);
        return screen;
    }

    // Pumps until the condition holds (real I/O), bounded.
    bool until(const std::function<bool()>& condition) { return testsupport::runUntil(condition); }

    // Waits until the count-th request to path has been answered and the HUD that waited for it is gone.
    std::optional<refserver::RecordedRequest> answered(const std::string& path, size_t count, const ui::ProgressHUD& hud)
    {
        auto request = waitForRequests(path, count);
        if (!request)
            return request;
        until([&] { return !hud.isShowing(); });
        testsupport::settle();
        return request;
    }

    static bool signedOver(const refserver::RecordedRequest& request, const std::vector<std::string>& fields)
    {
        return refserver::hasValidSign(request, fields, kSigningKey);
    }

    // The text of each visible row's cell, by row.
    static std::vector<std::string> rowNames(const std::vector<MarketItemPtr>& items)
    {
        std::vector<std::string> names;
        for (const auto& item : items)
            names.push_back(item->name);
        return names;
    }

    static foundation::Json item(long long id, const std::string& name = "物品")
    {
        return { { "id", id }, { "name", name }, { "pic", nullptr }, { "price", "10" }, { "old", "1" },
                 { "create_time", "2015-07-11 10:00:00" } };
    }

    static foundation::Json page(std::initializer_list<long long> ids)
    {
        auto list = foundation::Json::array();
        for (long long id : ids)
            list.push_back(item(id, "物品" + std::to_string(id)));
        return list;
    }

    std::shared_ptr<ui::ViewController> root;

private:
    std::optional<foundation::TimeZone> m_zone;
};

} // namespace markettest
