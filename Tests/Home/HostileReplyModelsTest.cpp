// The home area's reply models and the screens that show them, fed hostile
// replies: every kind of value in every field reads, lays out and paints
// without a crash or a sanitizer report.

#include "Tests/Home/AppStoreTest.h"
#include "Tests/Home/ScreenOnServerTest.h"
#include "Tests/Support/HostileValues.h"

#include "Class/Home/Activities/ActivityViewCell.h"
#include "Class/Home/Activities/ActivityViewController.h"
#include "Class/Home/Activities/actiTableViewCell.h"
#include "Class/Home/Activities/sctivity.h"
#include "Class/Home/AppStore/AppItemModel.h"
#include "Class/Home/AppStore/NewPlayAppViewController.h"
#include "Class/Home/AppStore/listApp.h"
#include "Class/Home/HomeScreen/HomeSchoolReplies.h"
#include "Class/Home/HomeScreen/newsInfoObeject.h"

#include "Platform/Desktop/ScreenAudit.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using foundation::Json;
using refserver::ScriptedAnswer;

class HostileHomeModelsTest : public testsupport::PlatformTest {};

struct HomeModelReader {
    const char* model;
    std::vector<const char*> keys;
    std::function<void(const Json&)> read;
};

std::vector<HomeModelReader> homeModelReaders()
{
    return {
        { "newsInfoObeject", { "title", "content", "create_time", "publisher", "url", "id", "pic1" },
          [](const Json& e) { (void)newsInfoObeject::fromReplyElement(e); } },
        { "sctivity",
          { "title", "pic", "url", "create_time", "end_time", "praise", "is_new", "is_hot", "id", "login_type" },
          [](const Json& e) {
              const auto activity = sctivity::fromReplyElement(e);
              (void)activity->timeText();
              // The other activity cell, which no screen shows, fills from it too.
              auto table = ui::make<ui::TableView>(ui::Rect { 0, 0, 320, 480 });
              ActivityViewCell::settingCellWithTableView(*table)->setDict(activity);
          } },
        { "listApp", { "name", "logo", "appid", "hot", "id" },
          [](const Json& e) { (void)lastAppForLog({ listApp::fromReplyElement(e) }); } },
        { "AppCategory", { "id", "name", "sub", "clazz_id", "logo", "hot", "seq" },
          [](const Json& e) {
              (void)AppCategory::fromCategoryObject(e);
              (void)AppCategory::fromCategoryObject(Json { { "sub", Json::array({ e }) } });
          } },
        { "SchoolLogo", { "logo" }, [](const Json& e) { (void)SchoolLogo::fromReplyElement(e); } },
        { "UpdateInfo", { "newest_version", "url", "msg" }, [](const Json& e) { (void)UpdateInfo::fromReplyElement(e); } },
    };
}

} // namespace

TEST_F(HostileHomeModelsTest, EveryFieldReadsEveryHostileValueWithoutACrash)
{
    for (const auto& reader : homeModelReaders())
        hostile::forEachElement(reader.keys, [&](const Json& element, const std::string& what) {
            EXPECT_NO_THROW(reader.read(element)) << reader.model << ": " << what;
        });
}

namespace {

const std::string kHostileActivitiesPath = refserver::schoolActionPath("Huodong/getHuodong3");

class HostileActivityScreenTest : public hometest::ScreenOnServerTest, public ::testing::WithParamInterface<size_t> {};

} // namespace

// The list, a row's like and a row's page, with a hostile reply as the list.
TEST_P(HostileActivityScreenTest, ShowsTheListWithoutACrash)
{
    signIn();
    server().script(kHostileActivitiesPath, ScriptedAnswer::text(hostile::replyAt(GetParam()).body, "application/json").always());
    auto screen = std::make_shared<ActivityViewController>();
    push(screen);
    desktop::auditScreen(window()); // painted as the screen audit paints it
    // The first row as the list shows it now (a like reloads the list).
    auto firstRow = [&] {
        window().layoutIfNeeded();
        return std::dynamic_pointer_cast<actiTableViewCell>(
            screen->activityList->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
    };
    if (screen->activityList->numberOfRowsInSection(0) > 0) {
        ASSERT_TRUE(firstRow());
        tapView(firstRow()->ZanButton.get());
        settle();
        ui::AlertView::removeAll();
        if (screen->activityList->numberOfRowsInSection(0) > 0) {
            tapView(firstRow().get());
            settle();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Replies, HostileActivityScreenTest, ::testing::Range<size_t>(0, hostile::replyCount()),
                         [](const auto& info) { return hostile::replyName(info.param); });

namespace {

class HostileAppStoreScreenTest : public appstoretest::AppStoreTest, public ::testing::WithParamInterface<size_t> {};

} // namespace

// The banner and the four tabs, each with the same hostile reply.
TEST_P(HostileAppStoreScreenTest, ShowsEveryTabWithoutACrash)
{
    for (const char* action : { appstore::kIosAds, appstore::kGoodApps, appstore::kIspApps, appstore::kClazz2Apps,
                                appstore::kHotApps })
        server().script(appstoretest::pathOf(action), ScriptedAnswer::text(hostile::replyAt(GetParam()).body, "application/json").always());
    auto screen = show(std::make_shared<NewPlayAppViewController>());
    settle();
    for (const auto& tab : screen->tabButtons()) {
        ui::AlertView::removeAll(); // a reply that is refused says so; the tabs lie under its alert
        tapView(tab.get());
        settle();
        desktop::auditScreen(window());
    }
}

INSTANTIATE_TEST_SUITE_P(Replies, HostileAppStoreScreenTest, ::testing::Range<size_t>(0, hostile::replyCount()),
                         [](const auto& info) { return hostile::replyName(info.param); });
