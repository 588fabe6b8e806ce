#pragma once
// The app-store screens in the app's shell, against the reference server (its
// demo apps) on loopback; buttons are pressed through the window's hit test.

#include "Class/Core/Statistics/DeviceRecord.h"
#include "Class/Core/Statistics/StatisticsDatabase.h"
#include "Class/Home/AppStore/AppRow.h"
#include "Class/Home/AppStore/AppStoreRequests.h"

#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Store/Database.h"
#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/UI/Views/Application.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Controls/ProgressHUD.h"
#include "Platform/UI/Lists/TableView.h"
#include "Platform/UI/Views/Window.h"
#include "Tests/Support/ScreenTest.h"
#include "Tests/Support/SignIn.h"
#include "Tests/Support/TouchRows.h"

#include <memory>
#include <string>
#include <vector>

namespace appstoretest {

inline std::string pathOf(const char* action)
{
    return refserver::appstoreActionPath(action);
}

// A list reply of apps with the given ids, names "App <id>" and appids "9<id>".
inline foundation::Json apps(std::initializer_list<int> ids)
{
    auto list = foundation::Json::array();
    // The app id is appended: "9" before a temporary std::string draws a
    // false -Wrestrict from GCC 12 at -O2.
    for (int id : ids)
        list.push_back({ { "id", id },
                         { "name", "App " + std::to_string(id) },
                         { "logo", "" },
                         { "hot", 3 },
                         { "appid", std::string("9").append(std::to_string(id)) } });
    return list;
}

class AppStoreTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        DeviceRecord::createDBWithPath(StatisticsDatabase::defaultPath());
        showShell(std::make_shared<ui::ViewController>());
        navigation = ScreenTest::navigation();
    }

    void TearDown() override
    {
        testsupport::settle();
        navigation.reset();
        ScreenTest::TearDown();
    }

    // Pushes the screen (its view loads and its first requests go out).
    template<class Screen>
    std::shared_ptr<Screen> show(std::shared_ptr<Screen> screen)
    {
        navigation->pushViewController(screen, false);
        navigation->finishPendingTransition();
        return screen;
    }

    // Lets every request finish and its completion run.
    void settle() { ASSERT_TRUE(testsupport::settle()); }

    size_t requestCount(const std::string& path) { return server().requestsTo(path).size(); }

    static size_t hudsOn(ui::View& view)
    {
        size_t count = 0;
        for (const auto& child : view.subviews())
            if (auto hud = std::dynamic_pointer_cast<ui::ProgressHUD>(child); hud && hud->isShowing())
                ++count;
        return count;
    }

    static void signIn() { testsupport::signIn(); }

    struct ClickRow {
        std::string resourceId;
        std::string eventType;
        std::string classNameId;
    };
    std::vector<ClickRow> clickEvents() const
    {
        std::vector<ClickRow> events;
        for (auto& row : testsupport::touchRows({ "RESOURCE_ID", "EVENTTYPE", "ClassNameID" }))
            events.push_back({ row[0], row[1], row[2] });
        return events;
    }

    static const std::vector<std::string>& opened() { return ui::Application::shared().openedURLs(); }

    static std::string linkFor(const std::string& appid)
    {
        return "itms-apps://itunes.apple.com/app/id" + appid + "?mt=8&uo=4";
    }

    // The cell the table shows for a row (laid out first, as a tap would see it).
    ui::TableViewCellPtr cellAt(ui::TableView& table, int row)
    {
        window().layoutIfNeeded();
        return table.cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0));
    }

    // Brings the row into sight, as a finger would scroll to it, and taps it.
    void tapRow(ui::TableView& table, int row)
    {
        table.scrollToRowAtIndexPath(ui::IndexPath::forRow(row, 0), ui::TableViewScrollPosition::None, false);
        tapView(cellAt(table, row).get());
    }

    static ui::Button* downloadButtonOf(const ui::TableViewCell& cell)
    {
        for (const auto& view : cell.subviews())
            if (auto* button = dynamic_cast<ui::Button*>(view.get()); button && button->currentTitle() == "下载")
                return button;
        return nullptr;
    }

    std::shared_ptr<ui::NavigationController> navigation;
};

} // namespace appstoretest
