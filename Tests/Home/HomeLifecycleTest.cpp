/*
 * Follows the home screen through its life. It checks what the screen asks the server for after
 * startHome, after a login and after a saved profile, as well as the interstitials at load, the
 * drawer's gestures, the first-launch introduction with its guide picture, and the device-record
 * timer. Counts snapshots the requests made to the notices, banner and logo paths, so each test
 * compares before and after an event rather than absolute totals. Events are posted through the
 * default notification centre, and settle or runUntil waits for the requests they start.
 */
#include "Tests/Home/HomeTest.h"

#include "Class/Core/Accounts/CompleteStudentInfoController.h"
#include "Class/Core/Shell/NotificationNames.h"
#include "Platform/Desktop/ViewQueries.h"
#include "Platform/UI/Controls/IntroView.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Services/AdvertisingClient.h"

namespace {

using hometest::HomeTest;

class HomeLifecycleTest : public HomeTest {
protected:
    // A snapshot of request counts, one per path.
    struct Counts {
        size_t notices, banner, logo;
    };
    Counts counts()
    {
        return { requestCount(hometest::kNoticesPath), requestCount(hometest::kBannerPath),
                 requestCount(hometest::kLogoPath) };
    }

    size_t gatheredDeviceRecords()
    {
        size_t found = 0;
        for (const auto& params : server().gathered())
            found += foundation::textOf(params, "table") == "g_app" ? 1 : 0;
        return found;
    }
};

TEST_F(HomeLifecycleTest, LoginSuccessAsksAgainForNoticesAndLogoButNotTheBanner)
{
    startHome();
    const auto before = counts();
    // signIn sets the school before the loginSuccess notice, so the notices request and the label
    // both use school 2.
    signIn("2", "Velmora Demo University");
    foundation::NotificationCenter::defaultCenter().postNotification("loginSuccess");
    settle();
    const auto after = counts();
    EXPECT_EQ(after.notices, before.notices + 1);
    EXPECT_EQ(after.logo, before.logo + 1);
    // A login does not request the banner again.
    EXPECT_EQ(after.banner, before.banner);
    EXPECT_EQ(home->_label->currentTitle(), "Velmora Demo University");
    EXPECT_EQ(server().lastRequestTo(hometest::kNoticesPath)->field("school_id"), "2");
}

TEST_F(HomeLifecycleTest, ProfileSavedAsksAgainForEverything)
{
    signIn("1");
    startHome();
    const auto before = counts();
    // The school is written to user defaults before the notice, and schoolId then follows that
    // stored value.
    foundation::UserDefaults::standard().setObject("2", "school_id");
    foundation::UserDefaults::standard().setObject("Velmora Demo University", "school_name");
    foundation::NotificationCenter::defaultCenter().postNotification("MyNotificationCenter");
    settle();
    const auto after = counts();
    EXPECT_EQ(after.notices, before.notices + 1);
    EXPECT_EQ(after.logo, before.logo + 1);
    EXPECT_EQ(after.banner, before.banner + 1);
    EXPECT_EQ(home->schoolId, "2");
    EXPECT_EQ(home->_label->currentTitle(), "Velmora Demo University");
    EXPECT_EQ(server().lastRequestTo(hometest::kBannerPath)->field("school_id"), "2");
    EXPECT_EQ(home->bannerList().size(), 1u);
}

TEST_F(HomeLifecycleTest, LoadAsksForBothInterstitialsAndLogsTheirClosing)
{
    auto& advertising = services::AdvertisingClient::shared();
    // The counters are reset and the log capture started before startHome, so both requests and
    // both closing log lines from this load are seen.
    advertising.reset();
    foundation::LogCapture log;
    startHome();
    settle();
    EXPECT_EQ(advertising.interstitialRequests(), 1);
    EXPECT_EQ(advertising.fullScreenInterstitialRequests(), 1);
    EXPECT_TRUE(log.contains("普通插屏广告已退出"));
    EXPECT_TRUE(log.contains("全屏插屏已关闭"));
}

TEST_F(HomeLifecycleTest, DrawerGesturesOnlyWhileTheHomeScreenShows)
{
    startHome();
    // Both masks are All while the home screen is on top and None while another screen is pushed
    // over it.
    EXPECT_EQ(drawer->openDrawerGestureModeMask(), unsigned(ui::OpenDrawerGesture::All));
    EXPECT_EQ(drawer->closeDrawerGestureModeMask(), unsigned(ui::CloseDrawerGesture::All));
    navigation->pushViewController(std::make_shared<ui::ViewController>(), false);
    EXPECT_EQ(drawer->openDrawerGestureModeMask(), unsigned(ui::OpenDrawerGesture::None));
    EXPECT_EQ(drawer->closeDrawerGestureModeMask(), unsigned(ui::CloseDrawerGesture::None));
    navigation->popViewController(false);
    EXPECT_EQ(drawer->openDrawerGestureModeMask(), unsigned(ui::OpenDrawerGesture::All));

    settle();
    closeUpdateOffer();
    tapPicture("rightButton");
    // The drawer opens over one second of advanced time.
    advance(1);
    EXPECT_EQ(drawer->openSide(), ui::DrawerSide::Right);
    // The open drawer's centre takes every touch, its bar's button included:
    // a finger on the button's place closes the drawer through the centre.
    auto* button = desktop::topmostVisible(window(), desktop::showsPicture("rightButton"));
    ASSERT_TRUE(button);
    // probeTap reports which view a tap on the button's place would reach.
    EXPECT_EQ(desktop::probeTap(window(), *button).hit->className(), "CenterContainerView");
    window().tap(desktop::centreOnScreen(*button));
    advance(1);
    EXPECT_EQ(drawer->openSide(), ui::DrawerSide::None);
}

TEST_F(HomeLifecycleTest, FirstLaunchShowsTheIntroductionOverTheGuidePicture)
{
    foundation::UserDefaults::standard().setBool(true, "firstLaunch");
    startHome();
    // A first launch also stores 20150707 under vierson.
    EXPECT_EQ(foundation::UserDefaults::standard().stringForKey("vierson"), "20150707");
    ASSERT_TRUE(home->intro);
    EXPECT_EQ(home->intro->superview(), home->view().get());
    EXPECT_EQ(home->intro->pageCount(), 3u);
    EXPECT_EQ(home->intro->alpha(), 1); // fading in over 2 seconds
    // The guide picture fills the view behind the introduction, with both bars hidden. It stays
    // after the introduction finishes and goes only when tapped.
    EXPECT_FALSE(home->imageV->isHidden());
    EXPECT_EQ(home->imageV->frame(), home->view()->bounds());
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_TRUE(navigation->navigationBar().isHidden());

    home->intro->finish();
    EXPECT_EQ(home->intro->superview(), nullptr);
    EXPECT_FALSE(home->imageV->isHidden());
    EXPECT_TRUE(navigation->navigationBar().isHidden());
    EXPECT_TRUE(tapAlert("取消")); // the demo server offers a newer version
    EXPECT_TRUE(tapPicture("home@2x"));
    EXPECT_TRUE(home->imageV->isHidden());
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_FALSE(navigation->navigationBar().isHidden());
}

TEST_F(HomeLifecycleTest, LaterLaunchesShowNeither)
{
    foundation::UserDefaults::standard().setBool(false, "firstLaunch");
    startHome();
    // With firstLaunch false there is no introduction, and the picture is hidden from the start.
    EXPECT_FALSE(home->intro);
    EXPECT_TRUE(home->imageV->isHidden());
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_FALSE(navigation->navigationBar().isHidden());
}

TEST_F(HomeLifecycleTest, DeviceRecordGoesUpEverySixtySeconds)
{
    startHome();
    EXPECT_EQ(gatheredDeviceRecords(), 0u);
    advance(59);
    settle();
    EXPECT_EQ(gatheredDeviceRecords(), 0u);
    advance(1);
    // runUntil keeps running until the first record has reached the server.
    ASSERT_TRUE(testsupport::runUntil([&] { return gatheredDeviceRecords() == 1; }));
    // Still going with another screen pushed over the home screen.
    navigation->pushViewController(std::make_shared<ui::ViewController>(), false);
    advance(60);
    ASSERT_TRUE(testsupport::runUntil([&] { return gatheredDeviceRecords() == 2; }));
}

TEST_F(HomeLifecycleTest, ASavedProfileShowsItsNewSchoolBeforeTheAlertIsDismissed)
{
    signIn("1");
    startHome();
    // The load may raise the update offer; dismissing it leaves the form's alert as the only one.
    if (ui::AlertView::visible()) {
        ASSERT_TRUE(tapAlert("取消")) << "the load's update offer";
    }
    auto form = std::make_shared<CompleteStudentInfoController>();
    navigation->pushViewController(form, false);
    settle();
    foundation::NotificationCenter::defaultCenter().postNotification(
        kSelectedSchoolNotice, nullptr, foundation::Json { { "name", "Velmora Demo University" }, { "id", "2" } });
    const auto before = counts();
    ASSERT_TRUE(tap("提交"));
    // Waits for the success alert; the checks below run while it is still showing.
    ASSERT_TRUE(testsupport::runUntil([] { return ui::AlertView::visible() != nullptr; }));
    EXPECT_EQ(visibleAlert(), "完善个人信息|完善个人信息成功|确定");
    EXPECT_EQ(home->_label->currentTitle(), "Velmora Demo University") << "the home screen follows before the alert goes";
    EXPECT_EQ(home->schoolId, "2");
    settle();
    const auto after = counts();
    // Saving the profile asks again for the notices, the logo and the banner, once each.
    EXPECT_EQ(after.notices, before.notices + 1);
    EXPECT_EQ(after.logo, before.logo + 1);
    EXPECT_EQ(after.banner, before.banner + 1);
    EXPECT_EQ(server().lastRequestTo(hometest::kNoticesPath)->field("school_id"), "2");

    ASSERT_TRUE(tapAlert("确定"));
    // Dismissing the alert pops the form, and advancing by the transition's length brings the home
    // screen back on top.
    advance(ui::ViewController::kTransitionDuration);
    EXPECT_EQ(navigation->topViewController(), home);
    EXPECT_EQ(home->_label->currentTitle(), "Velmora Demo University");
}

} // namespace
