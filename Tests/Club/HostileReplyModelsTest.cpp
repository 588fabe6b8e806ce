// The club models and the club screens that show them, fed hostile replies:
// every kind of value in every field reads, lays out and paints without a
// crash or a sanitizer report.

#include "Tests/Club/ClubTest.h"
#include "Tests/Club/ScriptedRandom.h"
#include "Tests/Support/HostileValues.h"

#include "Class/Club/ClubsHome/SchoolClubViewController.h"
#include "Class/Club/Posts/ClubDetails.h"
#include "Class/Club/Posts/ClubMembershipReply.h"
#include "Class/Club/Posts/ClubPost.h"
#include "Class/Club/Posts/ClubTieziViewController.h"
#include "Class/Club/Posts/DetailClubViewController.h"
#include "Class/Club/Posts/ReplayClub.h"
#include "Class/Club/Search/ClubSearchViewController.h"
#include "Class/Club/Search/club.h"

#include "Platform/Desktop/ScreenAudit.h"
#include "Platform/UI/Controllers/AlertView.h"

#include <string>

namespace {

using foundation::Json;
using refserver::ScriptedAnswer;

// PlatformTest is used as it is; no club screen or server script is needed to parse single
// elements.
class HostileClubModelsTest : public testsupport::PlatformTest {};

} // namespace

TEST_F(HostileClubModelsTest, EveryFieldReadsEveryHostileValueWithoutACrash)
{
    // For each element built from these field names, the callback runs; what labels the case so
    // that a failure names it.
    hostile::forEachElement({ "id", "icon", "name", "descriptions", "school_name" },
                            [](const Json& element, const std::string& what) {
                                EXPECT_NO_THROW((void)club::fromReplyElement(element)) << "club: " << what;
                            });
    hostile::forEachElement({ "stick", "title", "content", "create_time", "user_head", "user_name", "pic1", "id", "praise",
                              "reply_count" },
                            [](const Json& element, const std::string& what) {
                                // Calling isPinned checks that the parsed post can also be read,
                                // not only built.
                                EXPECT_NO_THROW((void)ClubPost::fromReplyElement(element)->isPinned()) << "ClubPost: " << what;
                            });
    hostile::forEachElement({ "create_time", "record", "post_bar_id", "message", "student_name", "pic1", "student_head" },
                            [](const Json& element, const std::string& what) {
                                // The measure function returns the byte count as a height, so
                                // messageHeight runs its layout on hostile text without a real
                                // text engine.
                                EXPECT_NO_THROW((void)ReplayClub::fromReplyElement(element)->messageHeight(
                                    [](const std::string& text) { return static_cast<double>(text.size()); }))
                                    << "ReplayClub: " << what;
                            });
    // These are the fields of the club detail reply.
    hostile::forEachElement({ "icon", "name", "member", "invitation", "descriptions", "url", "user_state" },
                            [](const Json& element, const std::string& what) {
                                EXPECT_NO_THROW((void)ClubDetails::fromReplyElement(element)) << "ClubDetails: " << what;
                            });
    // The membership reply is read only from its state field.
    hostile::forEachElement({ "state" }, [](const Json& element, const std::string& what) {
        EXPECT_NO_THROW((void)ClubMembershipReply::fromReplyElement(element)) << "ClubMembershipReply: " << what;
    });
}

namespace {

// The parameter is an index into the hostile replies; each index is one test.
class HostileClubScreensTest : public clubtest::ClubTest, public ::testing::WithParamInterface<size_t> {
protected:
    // Pushes the screen over a first one, paints it and goes back.
    void showAndLeave(const ui::ViewControllerPtr& screen)
    {
        // A plain first screen gives the pushed screen something beneath it.
        showShell(std::make_shared<ui::ViewController>());
        navigation()->pushViewController(screen, false);
        // The push finishes before settle(), so the screen is on top while its requests are
        // answered.
        navigation()->finishPendingTransition();
        settle();
        desktop::auditScreen(window()); // painted as the screen audit paints it
        // Alerts raised by a bad reply are cleared, so they do not cover the next screen.
        ui::AlertView::removeAll();
    }
};

} // namespace

TEST_P(HostileClubScreensTest, ShowsEveryScreenWithoutACrash)
{
    signIn();
    // The same reply body answers every club action below.
    const std::string& reply = hostile::replyAt(GetParam()).body;
    // always() keeps the answer for every request to the action, so reloads and every screen get
    // the hostile body.
    for (const char* action : { "Organization/getOrganizationBanner", "Organization/getOrganization",
                                "Organization/getMyOrganization", "Organization/getMyOrganizationPage1",
                                "Organization/getOrganizationDetails", "Organization/getOrganizationBar",
                                "Organization/getOrganizationReply", "Organization/getOrganizationSeek" })
        server().script(path(action), ScriptedAnswer::text(reply, "application/json").always());

    showAndLeave(std::make_shared<SchoolClubViewController>());
    auto page = std::make_shared<DetailClubViewController>();
    // The detail screens need a club or post id to make their requests.
    page->id1 = 1;
    showAndLeave(page);
    auto post = std::make_shared<ClubTieziViewController>();
    post->id1 = 1;
    showAndLeave(post);
    // Built with the scripted random source, so its output is the same on every run.
    showAndLeave(std::make_shared<ClubSearchViewController>(clubtest::scriptedRandom()));
    // Tapping the placeholder, typing and tapping the search picture sends a search. The
    // getOrganizationSeek action scripted above answers it with the same hostile body.
    tap(ClubSearchViewController::kPlaceholder);
    type("吉他");
    ASSERT_TRUE(tapPicture("ic_menu_search"));
    settle();
    // The audit runs again, this time over the search results the hostile reply produced.
    desktop::auditScreen(window());
}

// The range runs from 0 up to, but not including, replyCount(). replyName gives each test the name
// of its reply.
INSTANTIATE_TEST_SUITE_P(Replies, HostileClubScreensTest, ::testing::Range<size_t>(0, hostile::replyCount()),
                         [](const auto& info) { return hostile::replyName(info.param); });
