// The study hub and the timetable's opening: the login rule of the timetable
// button, its click event, the usage beacon, and the home tile that opens the hub.

#include "Tests/Curriculum/TimetableTest.h"

#include "Class/Curriculum/XueBaViewController.h"

#include "Class/Home/HomeScreen/HomeViewController.h"
#include "Class/Home/HomeScreen/HomeDestinations.h"

#include "Class/Core/Helpers/HelpUtil.h"
#include "Class/Core/Accounts/LoginViewController.h"
#include "Class/Core/Shell/testViewController.h"

#include "Platform/Foundation/Settings.h"
#include "Platform/UI/Controllers/NavigationBar.h"
#include "Tests/Support/AlertTexts.h"

#include <gtest/gtest.h>

namespace {

using timetabletest::TimetableTest;

// The beacon's path on the reference server. The tests look for requests reaching it, and one test
// scripts the server's answer there.
const std::string kBeaconPath = refserver::schoolActionPath("Gather/gatherData");

class StudyHubTest : public TimetableTest {
protected:
    // Pushes a new hub with animation and settles, so the transition is over before anything is
    // tapped. The hub is returned so tests can compare it by identity with the top controller.
    std::shared_ptr<XueBaViewController> openHub()
    {
        auto hub = std::make_shared<XueBaViewController>();
        navigation->pushViewController(hub, true);
        settle();
        return hub;
    }

    // Looks through all of the navigation controller's children, not only its top. This finds the
    // login popup even while the hub is still on top, which the signed-out test expects.
    bool loginPopupShown() const
    {
        for (const auto& child : navigation->childViewControllers())
            if (std::dynamic_pointer_cast<LoginViewController>(child))
                return true;
        return false;
    }
};

// Signed out, the tap only shows the popup: the hub stays on top, no click row is written, and no
// beacon is sent.
TEST_F(StudyHubTest, SignedOutTheTimetableButtonShowsTheLoginPopupOnly)
{
    auto hub = openHub();
    ASSERT_TRUE(tap("课程表"));
    settle();
    EXPECT_TRUE(loginPopupShown());
    EXPECT_EQ(top<XueBaViewController>(), hub);
    EXPECT_TRUE(clickEvents().empty());
    EXPECT_TRUE(server().requestsTo(kBeaconPath).empty());
}

TEST_F(StudyHubTest, SignedInTheTimetableButtonRecordsItsClickAndOpensTheTimetable)
{
    signIn();
    openHub();
    ASSERT_TRUE(tap("课程表"));
    settle();
    EXPECT_FALSE(loginPopupShown());
    EXPECT_TRUE(top<CurriculumViewController>());
    // One click row holds resource id 1312101 and event type 2. Its ClassNameID is the hub's class
    // name followed by that resource id.
    EXPECT_EQ(clickEvents(), (std::vector<std::vector<std::string>> { { "1312101", "2", "XueBaViewController1312101" } }));
}

TEST_F(StudyHubTest, TheHomeTileTwelveOpensTheHub)
{
    // The factories are reset first, so make builds from their starting set whatever earlier tests
    // registered.
    HomeDestinations::resetFactories();
    auto home = std::make_shared<HomeViewController>();
    EXPECT_TRUE(std::dynamic_pointer_cast<XueBaViewController>(HomeDestinations::make(12, *home)));
    const auto* route = HomeDestinations::route(12);
    ASSERT_TRUE(route);
    EXPECT_FALSE(route->needsLogin);
    EXPECT_TRUE(route->clickResourceId.empty());
}

TEST_F(StudyHubTest, TheComingSoonButtonOpensTheNotYetOpenPage)
{
    openHub();
    ASSERT_TRUE(tap("敬请期待"));
    settle();
    EXPECT_TRUE(top<testViewController>());
}

TEST_F(StudyHubTest, TheTimetableSendsItsSignedBeaconAndMakesTheBarOpaque)
{
    signIn();
    openTimetable();
    // Opening the timetable sends the beacon; waitForRequest keeps waiting until the server has
    // seen it.
    const auto request = waitForRequest(kBeaconPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->status, 200) << "the server refused the signature";
    EXPECT_EQ(request->field("type"), "4");
    EXPECT_EQ(request->field("student_id"), "1024");
    // The sign is the md5 of the student id, the request's own timestamp and SIGNING_KEY, joined
    // in that order. Status 200 is the server accepting it.
    EXPECT_EQ(request->field("sign"),
              HelpUtil::md5String("1024" + request->field("timestamp") + foundation::Settings::get("SIGNING_KEY")));
    EXPECT_FALSE(navigation->navigationBar().isTranslucent());
    EXPECT_EQ(ui::AlertView::visible(), nullptr);
}

TEST_F(StudyHubTest, AnEmptyBeaconReplyShowsTheServerTimeoutAlert)
{
    signIn();
    // An empty scripted answer makes the timetable show the timeout alert. runUntil is used
    // because the alert can come after the push has settled.
    server().script(kBeaconPath, refserver::ScriptedAnswer::empty());
    openTimetable();
    ASSERT_TRUE(testsupport::runUntil([] { return ui::AlertView::visible() != nullptr; }));
    EXPECT_EQ(ui::AlertView::visible()->message(), testsupport::kServerTimeoutMessage);
}

TEST_F(StudyHubTest, TheBackButtonsLeaveTheirScreens)
{
    signIn();
    auto hub = openHub();
    ASSERT_TRUE(tap("课程表"));
    settle();
    // Back from the timetable returns to the very hub instance that opened it.
    ASSERT_TRUE(tapPicture("BACK"));
    settle();
    EXPECT_EQ(top<XueBaViewController>(), hub);
}

} // namespace
