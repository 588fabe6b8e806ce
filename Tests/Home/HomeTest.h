#pragma once
// The home screen in its shell (a navigation controller at the centre of a
// right drawer, in a window), against the reference server on loopback.

#include "Class/Core/Statistics/DeviceRecord.h"
#include "Class/Core/Statistics/StatisticsDatabase.h"
#include "Class/Home/HomeScreen/HomeViewController.h"
#include "Class/Home/HomeScreen/HomeDestinations.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Store/Database.h"
#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/UI/Views/Application.h"
#include "Platform/UI/Controllers/DrawerController.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Views/Window.h"
#include "Tests/Support/ClickEvents.h"
#include "Tests/Support/ScreenTest.h"
#include "Tests/Support/SignIn.h"

#include <memory>
#include <string>
#include <vector>

namespace hometest {

inline const std::string kNoticesPath = refserver::schoolActionPath("Menu/getHomeInferiorPicture");
inline const std::string kBannerPath = refserver::schoolActionPath("Ad/getIndexAds");
inline const std::string kLogoPath = refserver::schoolActionPath("School/getSchoolLogo");
inline const std::string kUpdatePath = refserver::schoolActionPath("School/getUpdateInfo");

class HomeTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        HomeDestinations::resetFactories();
        DeviceRecord::createDBWithPath(StatisticsDatabase::defaultPath());
    }

    void TearDown() override
    {
        testsupport::settle();
        HomeDestinations::resetFactories();
        ScreenTest::TearDown();
        drawer.reset();
        navigation.reset();
        home.reset();
    }

    static void signIn(const std::string& schoolId = "1", const std::string& schoolName = "维尔莫拉示范大学")
    {
        testsupport::signIn({ .schoolId = schoolId, .schoolName = schoolName });
    }

    // Builds the shell and shows the home screen; waits for the load's requests.
    void startHome()
    {
        home = std::make_shared<HomeViewController>();
        showShell(home);
        navigation = ScreenTest::navigation();
        drawer = ScreenTest::drawer();
        home->drawerController = drawer;
        settle();
    }

    // Closes the reference server's update offers (one per version check), as a student would.
    void closeUpdateOffer()
    {
        while (visibleAlert().rfind("升级提示|", 0) == 0)
            if (!tapAlert("取消"))
                return;
    }

    // Lets every request finish and its completion run.
    void settle() { ASSERT_TRUE(testsupport::settle()); }

    size_t requestCount(const std::string& path) { return server().requestsTo(path).size(); }

    // The rows of touchDB, oldest first: resource id and ClassNameID.
    std::vector<std::pair<std::string, std::string>> clickEvents() const { return testsupport::clickEvents(); }

    std::vector<ui::Button*> tiles() const
    {
        std::vector<ui::Button*> found;
        for (const auto& view : home->_middleImageView->subviews()) {
            if (auto* button = dynamic_cast<ui::Button*>(view.get()))
                found.push_back(button);
        }
        return found;
    }

    static ColumnList columns(size_t count)
    {
        ColumnList list;
        for (size_t i = 0; i < count; ++i)
            list.push_back(std::make_shared<ColumnItemModel>(std::to_string(i % 12 + 1), "t", "loveSchool"));
        return list;
    }

    std::shared_ptr<HomeViewController> home;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::DrawerController> drawer;
};

} // namespace hometest
