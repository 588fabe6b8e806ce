/*
 * Checks the launch cover: a foot image view holding a launch picture chosen by the screen's pixel
 * size, with a clear top image view inside it that can show a start advertisement, laid over the
 * window and removed after three seconds. Launch also sends the personal-map and start-ad requests
 * with the stored school id or a default. The reply to the first may store a background picture,
 * and the reply to the second may put an advertisement on the cover. Further cases cover an
 * advertisement arriving after the cover has gone, empty lists and failed replies, of which only
 * an empty body raises the server-timeout alert.
 */
#include "Tests/Core/AppDelegateTestSupport.h"

#include "Class/Core/Widgets/StandardAlerts.h"
#include "RefServer/PictureStore.h"

#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Media/Image.h"

#include <optional>

namespace coretest {
namespace {

using foundation::Json;

const std::string kPersonalMap = refserver::schoolActionPath("PersonalCenter/getPersonalMap");
const std::string kStartAd = refserver::schoolActionPath("Ad/getStartAd");

struct PictureCase {
    double width;
    double height;
    std::optional<std::string> picture;
};

// Only four exact portrait pixel sizes map to a picture. A nearby size, a smaller size and the
// landscape swap of a known size all give none.
TEST(AppDelegateLaunchPicture, ChosenByPixelSize)
{
    const PictureCase cases[] = {
        { 640, 960, "Default" },        { 640, 1136, "Default-568h" }, { 750, 1334, "Default-667" },
        { 1242, 2208, "Default-plus" }, { 1125, 2001, std::nullopt },  { 320, 568, std::nullopt },
        { 1136, 640, std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppDelegate::launchPictureName(c.width, c.height), c.picture) << c.width << "x" << c.height;
}

class AppDelegateLaunchCoverTest : public AppTest {
protected:
    // The cover counts as shown only while the foot view is in the delegate's window and the top
    // view sits inside the foot view.
    bool coverShown() const
    {
        return delegate->footImageView()->window() == delegate->window.get()
            && delegate->topImageView()->superview() == delegate->footImageView().get();
    }

    // A picture the server hands out, and its address.
    std::string servedPicture()
    {
        // Stores a 4×4 filled PNG in the server's picture store. value() throws if storing fails,
        // and the address is built from the API root, the uploads folder and the stored name.
        auto picture = media::Image::filled({ 4, 4 }, 0xffff0000);
        const auto name = server().pictures().store(*picture->pngData(), kNow).value();
        return server().apiRoot() + refserver::kUploadsFolder + name;
    }
};

TEST_F(AppDelegateLaunchCoverTest, CoversTheWindowForThreeSeconds)
{
    launch();
    ASSERT_TRUE(coverShown());
    const auto& foot = *delegate->footImageView();
    EXPECT_EQ(foot.frame(), delegate->window->bounds());
    EXPECT_EQ(delegate->topImageView()->frame(), delegate->window->bounds());
    EXPECT_EQ(delegate->topImageView()->backgroundColor(), ui::Color::clear());
    ASSERT_NE(foot.image(), nullptr);
    // Under the default screen setting the foot picture is "Default-568h". The top view is clear,
    // so the launch picture shows through until an advertisement loads.
    EXPECT_EQ(foot.image()->name(), "Default-568h");
    // Above the shell, below alerts.
    EXPECT_EQ(delegate->window->subviews().back(), delegate->footImageView());

    // The cover is still up at 2.9 seconds and gone at exactly 3, with both views detached.
    advance(2.9);
    EXPECT_TRUE(coverShown());
    advance(0.1);
    EXPECT_EQ(delegate->footImageView()->superview(), nullptr);
    EXPECT_EQ(delegate->topImageView()->superview(), nullptr);
}

TEST_F(AppDelegateLaunchCoverTest, PictureFollowsTheScreenSetting)
{
    const struct {
        const char* screen;
        const char* picture; // nullptr: none
    } cases[] = { { "375x667@2", "Default-667" }, { "375x667@3", nullptr }, { "320x480@2", "Default" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        foundation::Settings::set("SCREEN", c.screen);
        launch();
        const auto& image = delegate->footImageView()->image();
        if (c.picture) {
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->name(), c.picture);
        } else {
            EXPECT_EQ(image, nullptr);
        }
        // Each case quits so that the next launch reads the new SCREEN setting.
        quit();
    }
}

TEST_F(AppDelegateLaunchCoverTest, AdvertisementShowsOnTheCover)
{
    foundation::UserDefaults::standard().setObject("1", "school_id");
    const auto url = servedPicture();
    server().script(kStartAd, refserver::ScriptedAnswer::json(Json::array({ { { "pic", url } } })));
    launch();
    // The advertisement image is loaded asynchronously, so the loop is pumped until the top view
    // holds it, and the cover must still be shown then.
    ASSERT_TRUE(testsupport::runUntil([&] { return delegate->topImageView()->image() != nullptr; }));
    EXPECT_TRUE(coverShown());
    const auto request = server().lastRequestTo(kStartAd);
    ASSERT_TRUE(request);
    // The start-ad request carries the school_id stored in the defaults.
    EXPECT_EQ(request->field("school_id"), "1");
}

TEST_F(AppDelegateLaunchCoverTest, AdvertisementAfterTheCoverWentShowsNothing)
{
    const auto url = servedPicture();
    // The held answer is not sent until it is released, which lets the cover time out first.
    const auto ad = server().scriptHeld(kStartAd, refserver::ScriptedAnswer::json(Json::array({ { { "pic", url } } })));
    launch();
    advance(3);
    ASSERT_FALSE(coverShown());
    // The advertisement's reply lands only once the cover has gone.
    ASSERT_TRUE(settleBesideHeld());
    server().releaseAnswers(ad);
    ASSERT_TRUE(testsupport::settle());
    // Status 200 proves the answer was delivered, yet the views stay out of the window and the
    // foot view is not added back.
    EXPECT_EQ(server().lastRequestTo(kStartAd)->status, 200);
    EXPECT_EQ(delegate->topImageView()->window(), nullptr);
    EXPECT_EQ(delegate->footImageView()->window(), nullptr);
    for (const auto& view : delegate->window->subviews())
        EXPECT_NE(view, delegate->footImageView());
}

TEST_F(AppDelegateLaunchCoverTest, EmptyAdvertisementListLeavesTheLaunchPicture)
{
    server().script(kStartAd, refserver::ScriptedAnswer::json(Json::array()));
    launch();
    // An empty list leaves the top view without an image and the launch picture in place, and
    // raises no alert.
    waitForStartRequests();
    EXPECT_EQ(delegate->topImageView()->image(), nullptr);
    EXPECT_NE(delegate->footImageView()->image(), nullptr);
    EXPECT_EQ(ui::AlertView::visible(), nullptr);
}

TEST_F(AppDelegateLaunchCoverTest, StartRequestsSendTheSchoolOrItsDefault)
{
    const struct {
        std::optional<std::string> schoolId;
        const char* mapSchool;
        const char* adSchool;
    } cases[] = { { std::nullopt, "-1", "0" }, { "7", "7", "7" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mapSchool);
        if (c.schoolId)
            foundation::UserDefaults::standard().setObject(*c.schoolId, "school_id");
        // Clearing recorded requests makes lastRequestTo see only this launch's requests.
        server().clearRequests();
        launch();
        waitForStartRequests();
        const auto map = server().lastRequestTo(kPersonalMap);
        const auto ad = server().lastRequestTo(kStartAd);
        ASSERT_TRUE(map && ad);
        EXPECT_EQ(map->field("school_id"), c.mapSchool);
        EXPECT_EQ(ad->field("school_id"), c.adSchool);
        // The server checks the signature; a good one gets the action's answer.
        EXPECT_EQ(map->status, 200);
        EXPECT_EQ(ad->status, 200);
        quit();
    }
}

TEST_F(AppDelegateLaunchCoverTest, BackgroundPictureIsStored)
{
    auto& defaults = foundation::UserDefaults::standard();
    defaults.setObject("1", "school_id");
    launch();
    waitForStartRequests();
    // For school 1 the stored backpic is the API root followed by the demo personal-map picture
    // path.
    EXPECT_EQ(defaults.stringForKey("backpic"), server().apiRoot() + "apps/demo/personal_map1.png");

    // An empty list changes nothing.
    quit();
    // School 5's map reply is the empty list the comment above refers to, so backpic keeps the
    // earlier value.
    defaults.setObject("5", "school_id");
    launch();
    waitForStartRequests();
    EXPECT_EQ(defaults.stringForKey("backpic"), server().apiRoot() + "apps/demo/personal_map1.png");
}

// timeoutAlert is true only for the empty-body case. A 500 status and a non-JSON page are expected
// to pass without an alert.
struct FailureCase {
    const char* name;
    refserver::ScriptedAnswer answer;
    bool timeoutAlert;
};

// Test names and gtest's output show the case's name, not its bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class AppDelegateStartFailureTest : public AppDelegateLaunchCoverTest,
                                    public ::testing::WithParamInterface<std::tuple<std::string, FailureCase>> {};

TEST_P(AppDelegateStartFailureTest, EmptyReplyAlertsTransportFailureIsIgnored)
{
    // Each parameter pairs one of the two start paths with one failing answer, so every failure is
    // tried on both requests.
    const auto& [path, c] = GetParam();
    server().script(path, c.answer);
    launch();
    waitForStartRequests();
    auto alert = ui::AlertView::visible();
    if (c.timeoutAlert) {
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), StandardAlerts::kServerTimeoutTitle);
        EXPECT_EQ(alert->message(), StandardAlerts::kServerTimeoutMessage);
        EXPECT_EQ(alert->buttonTitles(), std::vector<std::string> { StandardAlerts::kServerTimeoutButton });
    } else {
        EXPECT_EQ(alert, nullptr);
    }
    // In every combination the test expects backpic to stay unset.
    EXPECT_TRUE(foundation::UserDefaults::standard().objectForKey("backpic").is_null());
}

INSTANTIATE_TEST_SUITE_P(
    Table, AppDelegateStartFailureTest,
    ::testing::Combine(::testing::Values(kPersonalMap, kStartAd),
                       ::testing::Values(FailureCase { "Empty", refserver::ScriptedAnswer::empty(), true },
                                         FailureCase { "Status500", refserver::ScriptedAnswer::withStatus(500), false },
                                         FailureCase { "NotJson", refserver::ScriptedAnswer::text("<html>busy</html>", "text/html"), false })),
    [](const auto& info) {
        // Names each combination by request and case, for example "StartAdStatus500".
        const auto& path = std::get<0>(info.param);
        return std::string(path.find("getStartAd") != std::string::npos ? "StartAd" : "PersonalMap")
            + std::get<1>(info.param).name;
    });

} // namespace
} // namespace coretest
