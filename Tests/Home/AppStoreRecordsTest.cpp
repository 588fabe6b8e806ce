// The app records, the App Store link, the category parsers and the grid item.

#include "Class/Home/AppStore/AppDAL.h"
#include "Class/Home/AppStore/AppStoreLink.h"
#include "Class/Home/AppStore/TMItemView.h"
#include "Class/Home/AppStore/appTableViewCell.h"
#include "Class/Home/AppStore/listApp.h"

#include "Platform/Foundation/Settings.h"
#include "Platform/UI/Views/Application.h"
#include "Tests/Support/PlatformTest.h"

#include <cmath>

namespace {

using foundation::Json;

class AppStoreRecordsTest : public testsupport::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // Resets the shared application so that openedURLs starts empty in every test.
        ui::Application::shared().reset();
    }
};

TEST_F(AppStoreRecordsTest, TheRatingReadsNumbersAndNumericTextAndNothingElse)
{
    const struct {
        Json hot;
        float expected;
    } table[] = { { 3.5, 3.5f }, { "4", 4 }, { nullptr, 0 }, { "abc", 0 }, { Json::array({ 1 }), 0 } };
    for (const auto& row : table) {
        const auto app = listApp::fromReplyElement({ { "name", "课程表" }, { "appid", 123 }, { "hot", row.hot } });
        EXPECT_FLOAT_EQ(app->hot, row.expected) << row.hot.dump();
        EXPECT_EQ(app->name, "课程表");
        // An appid given as the number 123 is kept as the text "123".
        EXPECT_EQ(app->appid, "123");
    }
    // A null name and missing logo and appid fields all come out as empty strings.
    const auto empty = listApp::fromReplyElement({ { "name", nullptr } });
    EXPECT_EQ(empty->name, "");
    EXPECT_EQ(empty->logo, "");
    EXPECT_EQ(empty->appid, "");
    // An element that is not an object still yields a model, with a rating of 0.
    EXPECT_EQ(listApp::fromReplyElement("junk")->hot, 0);
}

TEST_F(AppStoreRecordsTest, OnlyANumericAppidMakesALinkAndOpensIt)
{
    EXPECT_EQ(AppStoreLink::pageLink("123456"), "itms-apps://itunes.apple.com/app/id123456?mt=8&uo=4");
    // The host can be replaced through Settings. clearOverrides restores the default host for
    // later tests.
    foundation::Settings::set(AppStoreLink::kHostSetting, "apps.example.test");
    EXPECT_EQ(AppStoreLink::pageLink("123456"), "itms-apps://apps.example.test/app/id123456?mt=8&uo=4");
    foundation::Settings::clearOverrides();

    // Letters, an empty id, a space, a query, a minus sign and full-width digits are all refused.
    // Only plain ASCII digits form a link.
    for (const char* refused : { "12a", "", "1 2", "12?x=1", "-5", "１２" })
        EXPECT_FALSE(AppStoreLink::pageLink(refused)) << refused;
    EXPECT_FALSE(AppStoreLink::openPage("12a"));
    EXPECT_FALSE(AppStoreLink::openPage(""));
    // Refused ids open nothing; only the numeric id adds its link to openedURLs.
    EXPECT_TRUE(ui::Application::shared().openedURLs().empty());
    EXPECT_TRUE(AppStoreLink::openPage("123456"));
    EXPECT_EQ(ui::Application::shared().openedURLs(),
              (std::vector<std::string> { "itms-apps://itunes.apple.com/app/id123456?mt=8&uo=4" }));
}

TEST_F(AppStoreRecordsTest, TheCategoryParsersTurnSubListsIntoModels)
{
    // The first category carries a one-app sub list. The second carries text where a list belongs.
    const Json categories = Json::array({
        { { "name", "安全" }, { "id", 11 }, { "sub", Json::array({ { { "id", 7 }, { "clazz_id", "11" }, { "name", "卫士" },
                                                                     { "logo", nullptr }, { "hot", 3.5 }, { "seq", 2 } } }) } },
        { { "name", "空" }, { "sub", "not a list" } },
    });
    const auto parsed = AppDAL::sharedInstance().parseApp(categories);
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[0].name, "安全");
    // The numeric id 11 is read as the text "11".
    EXPECT_EQ(parsed[0].id, "11");
    ASSERT_EQ(parsed[0].sub.size(), 1u);
    const auto& app = *parsed[0].sub[0];
    EXPECT_EQ(app.id1, "7");
    EXPECT_EQ(app.clazz_id, "11");
    EXPECT_EQ(app.name, "卫士");
    // In these category models a null logo stays unset, and numbers become text: hot 3.5 turns
    // into "3.5" and seq 2 into "2".
    EXPECT_FALSE(app.logo) << "a null field stays unset";
    EXPECT_EQ(app.hot, "3.5");
    EXPECT_EQ(app.seq, "2");
    // A sub that is not a list gives the category no apps, but the category itself is kept.
    EXPECT_TRUE(parsed[1].sub.empty());
    // sharedInstance returns the same object on each call.
    EXPECT_EQ(&AppDAL::sharedInstance(), &AppDAL::sharedInstance());

    // The hot parser wraps the whole list in one category named "热门分类". It does so even for an
    // empty list, as the next check shows.
    const auto hot = HotAppDAL::sharedInstance().parseHotApp(Json::array({ { { "id", 1 }, { "name", "热" } } }));
    ASSERT_EQ(hot.size(), 1u);
    EXPECT_EQ(hot[0].name, "热门分类");
    ASSERT_EQ(hot[0].sub.size(), 1u);
    EXPECT_EQ(hot[0].sub[0]->name, "热");

    const auto emptyHot = HotAppDAL::sharedInstance().parseHotApp(Json::array());
    ASSERT_EQ(emptyHot.size(), 1u);
    EXPECT_EQ(emptyHot[0].name, "热门分类");
    EXPECT_TRUE(emptyHot[0].sub.empty());

    // Any reply that is not a list (an object, null or text) gives both parsers an empty result,
    // not a wrapped category.
    for (const Json& notAList : { Json { { "error", 1 } }, Json(nullptr), Json("x") }) {
        EXPECT_TRUE(AppDAL::sharedInstance().parseApp(notAList).empty()) << notAList.dump();
        EXPECT_TRUE(HotAppDAL::sharedInstance().parseHotApp(notAList).empty()) << notAList.dump();
    }
}

class Target : public TMItemViewTarget {
public:
    explicit Target(bool answering) : m_answering(answering) {}
    bool answers(Callback) const override { return m_answering; }
    void playAppClicked(const playappfirstPtr& app) override { received.push_back(app); }
    std::vector<playappfirstPtr> received;

private:
    bool m_answering;
};

TEST_F(AppStoreRecordsTest, AGridItemHandsItsAppOnlyToATargetThatAnswersAndHoldsItWeakly)
{
    // The item alone, in no window: its button is pressed directly.
    auto item = ui::make<TMItemView>(ui::Rect { 0, 0, 140, 40 });
    auto app = std::make_shared<playappfirst>(playappfirst { "校园地图", "", "5" });
    item->setPlayApp(app);
    EXPECT_EQ(item->label()->text(), "校园地图");

    // The first press comes before any target is set.
    item->buttonClicked(*item->button()); // no target: nothing happens

    auto declining = std::make_shared<Target>(false);
    item->setTarget(declining, TMItemViewTarget::Callback::playAppClicked);
    // The target declines the callback, so no app is passed on.
    item->buttonClicked(*item->button());
    EXPECT_TRUE(declining->received.empty());

    auto answering = std::make_shared<Target>(true);
    item->setTarget(answering, TMItemViewTarget::Callback::playAppClicked);
    // Pressed through the button's event, so the same path as buttonClicked reaches the answering
    // target.
    item->button()->sendActionsForControlEvents(ui::ControlEvents::TouchUpInside);
    ASSERT_EQ(answering->received.size(), 1u);
    EXPECT_EQ(answering->received[0], app);

    std::weak_ptr<Target> gone = answering;
    answering.reset();
    // Resetting the test's only shared_ptr expires the weak one, so the item keeps no strong
    // reference to its target.
    EXPECT_TRUE(gone.expired()) << "the item does not keep its target alive";
    // The item is pressed once more after its target is gone, with nothing left to receive the
    // app.
    item->buttonClicked(*item->button());
}

// The cell splits an 80-point row into two 160-point halves. Each half has a 40-point image and a
// label starting 50 points in.
TEST_F(AppStoreRecordsTest, TheTwoAppRowBuildsItsSixPartsInOrder)
{
    appTableViewCell cell(ui::TableViewCellStyle::Default, "app");
    const std::vector<std::pair<ui::View*, ui::Rect>> parts {
        { cell.button1.get(), { 0, 0, 160, 80 } },         { cell.button2.get(), { 160, 0, 160, 80 } },
        { cell.imageView1.get(), { 0, 0, 40, 40 } },       { cell.seconfImageView1.get(), { 160, 0, 40, 40 } },
        { cell.label1.get(), { 50, 0, 100, 40 } },         { cell.label2.get(), { 210, 0, 100, 40 } },
    };
    const auto& subviews = cell.subviews();
    ASSERT_GE(subviews.size(), parts.size());
    // The six parts are taken as the last six subviews, after whatever views the cell holds before
    // them, and are checked in the order they were added.
    const size_t first = subviews.size() - parts.size();
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(subviews[first + i].get(), parts[i].first) << i;
        EXPECT_EQ(parts[i].first->frame(), parts[i].second) << i;
    }
    EXPECT_EQ(cell.label1->font().pointSize, 15);
}

} // namespace
