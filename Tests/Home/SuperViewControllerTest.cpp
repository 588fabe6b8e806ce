/*
 * Tests the base screen's usage statistics against the reference server: visits are uploaded to
 * the g_page table with a name and seconds on screen, clicks to g_event. Local subclasses cover a
 * renamed class, one that overrides the load and appearance steps without calling the base, and
 * one that declares in its constructor that it skips the base appearance calls. The fixture makes
 * the statistics database, stores a student id, drives appearance by hand with show and hide, and
 * filters the server's gathered uploads by table. Tests advance the clock to reach each upload.
 */
#include "Class/Core/Statistics/DeviceRecord.h"
#include "Class/Core/Statistics/StatisticsTime.h"
#include "Class/Core/Shell/SuperViewController.h"

#include "Platform/Foundation/UserDefaults.h"
#include "Tests/Support/ServerTest.h"

namespace {

using foundation::Json;

class ActivityViewController : public SuperViewController {
public:
    // The name that visits of this screen are reported under.
    std::string className() const override { return "ActivityViewController"; }
};

// Overrides every step with its own work and calls no base class.
class ForgetfulViewController : public SuperViewController {
public:
    SCREEN_CLASS(ForgetfulViewController)
    int steps { 0 };

protected:
    // Each override only counts, so steps shows that all three ran.
    void screenDidLoad() override { ++steps; }
    void screenWillAppear(bool) override { ++steps; }
    void screenWillDisappear(bool) override { ++steps; }
};

// Says in its constructor that it leaves out the base appearance calls.
class UnrecordedViewController : public SuperViewController {
public:
    // These flags say the base willAppear and willDisappear calls are left out; the test using
    // this class finds no visit recorded.
    UnrecordedViewController() : SuperViewController({ .willAppear = true, .willDisappear = true }) {}
    SCREEN_CLASS(UnrecordedViewController)
};

class SuperViewControllerTest : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        DeviceRecord::createDBWithPath(StatisticsDatabase::defaultPath());
        foundation::UserDefaults::standard().setObject("1024", "id");
    }

    static void show(ui::ViewController& screen)
    {
        // Begins and ends an appearance transition directly, with no navigation controller, so
        // only the screen's own appearance code runs.
        screen.beginAppearanceTransition(true, false);
        screen.endAppearanceTransition();
    }
    static void hide(ui::ViewController& screen)
    {
        screen.beginAppearanceTransition(false, false);
        screen.endAppearanceTransition();
    }

    std::vector<Json> gathered(const std::string& table)
    {
        std::vector<Json> found;
        for (const auto& params : server().gathered()) {
            if (foundation::textOf(params, "table") == table)
                found.push_back(params);
        }
        return found;
    }
};

TEST_F(SuperViewControllerTest, ScreenReportsItsVisitUnderItsClassName)
{
    auto screen = std::make_shared<ActivityViewController>();
    // Loading the view stamps locationString with the current statistics time.
    screen->view();
    EXPECT_EQ(screen->locationString(), statisticsTimeNow());
    show(*screen);
    advance(10);
    hide(*screen);
    advance(50);
    ASSERT_TRUE(testsupport::runUntil([&] { return gathered("g_page").size() == 1; }));
    const auto record = gathered("g_page")[0]["datas"][0];
    EXPECT_EQ(record["NAME"], "ActivityViewController");
    // Shown for 10 s of clock, so REMAIN_TIME is 10 with six decimals; the further 50 s lets the
    // upload run.
    EXPECT_EQ(record["REMAIN_TIME"], "10.000000");
    EXPECT_EQ(record["START_TIME"], screen->locationString());
}

TEST_F(SuperViewControllerTest, LocationStringSetBeforeTheLoadIsKeptUntilTheLoadStampsIt)
{
    auto screen = std::make_shared<ActivityViewController>();
    // A value set before the load is kept only until view() loads the screen and overwrites it
    // with now.
    screen->setLocationString("2015-07-07 10:00:00.000");
    EXPECT_EQ(screen->locationString(), "2015-07-07 10:00:00.000");
    screen->view();
    EXPECT_EQ(screen->locationString(), statisticsTimeNow());
}

TEST_F(SuperViewControllerTest, AClosedScreenLivesUntilItsUploadsRan)
{
    std::weak_ptr<ActivityViewController> watch;
    {
        auto screen = std::make_shared<ActivityViewController>();
        watch = screen;
        show(*screen);
        advance(30);
        // Adjacent literals join, so the resource id is "1211115", as checked below.
        screen->click("121111" "5", "2", "ignored", "0", "ActivityViewController121111", "");
        hide(*screen);
    }
    // Pending uploads keep the screen alive after its last shared_ptr has left scope.
    EXPECT_FALSE(watch.expired());
    advance(30); // page-visit upload; the click's is 30 s away
    ASSERT_TRUE(testsupport::runUntil([&] { return gathered("g_page").size() == 1; }));
    EXPECT_FALSE(watch.expired());
    advance(30);
    ASSERT_TRUE(testsupport::runUntil([&] { return gathered("g_event").size() == 1; }));
    // Once the click upload has gone too, nothing holds the screen any more.
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(gathered("g_event")[0]["datas"][0]["RESOURCE_ID"], "1211115");
}

TEST_F(SuperViewControllerTest, ClickIgnoresTheGivenStartTime)
{
    auto screen = std::make_shared<ActivityViewController>();
    screen->view();
    screen->click("121210" "3", "2", "1999-01-01:00-00-00", "0", "ActivityViewController121210", "");
    advance(60);
    ASSERT_TRUE(testsupport::runUntil([&] { return gathered("g_event").size() == 1; }));
    // The recorded start is kStartTime, the clock's time at the click since it has not moved, and
    // not the "1999-01-01:00-00-00" passed in.
    EXPECT_EQ(gathered("g_event")[0]["datas"][0]["START_TIME"], statisticsTimeText(kStartTime));
}

TEST_F(SuperViewControllerTest, DurationIsMeasuredLikeTheStandAloneHelper)
{
    // Across midnight and a change of year, 23:59:59 to 00:00:09 the next day is 10 s.
    EXPECT_DOUBLE_EQ(SuperViewController::mxGetStringTimeDiff("2015-12-31:23-59-59", "2016-01-01:00-00-09"), 10.0);
}

} // namespace

TEST_F(SuperViewControllerTest, AScreenThatCallsNoBaseStillRecordsItsVisit)
{
    auto screen = std::make_shared<ForgetfulViewController>();
    screen->view();
    show(*screen);
    advance(10);
    hide(*screen);
    // Load, willAppear and willDisappear each ran once.
    EXPECT_EQ(screen->steps, 3);
    advance(50);
    ASSERT_TRUE(testsupport::runUntil([&] { return gathered("g_page").size() == 1; }));
    const auto record = gathered("g_page")[0]["datas"][0];
    EXPECT_EQ(record["NAME"], "ForgetfulViewController");
    // The visit is still timed at 10 s, though no override called the base.
    EXPECT_EQ(record["REMAIN_TIME"], "10.000000");
}

TEST_F(SuperViewControllerTest, AScreenThatSaysItSkipsTheBaseCallsRecordsNoVisit)
{
    auto screen = std::make_shared<UnrecordedViewController>();
    screen->view();
    show(*screen);
    advance(10);
    hide(*screen);
    advance(50);
    testsupport::settle();
    // No visit upload even after 60 s of clock.
    EXPECT_TRUE(gathered("g_page").empty());
    // Its clicks are recorded as usual.
    screen->clickEvent("1311101", "1311101");
    advance(60);
    ASSERT_TRUE(testsupport::runUntil([&] { return gathered("g_event").size() == 1; }));
    // The click is uploaded under the resource id it was given.
    EXPECT_EQ(gathered("g_event")[0]["datas"][0]["RESOURCE_ID"], "1311101");
}
