// The activity record read from hostile reply elements, and the row that shows it.

#include "Class/Home/Activities/ActivityViewCell.h"
#include "Class/Home/Activities/actiTableViewCell.h"
#include "Class/Home/Activities/sctivity.h"

#include "Tests/Support/PlatformTest.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using foundation::Json;

// Checks the activity record and its two kinds of row without any server.
// sctivity::fromReplyElement has to turn one reply element of any JSON type into a record without
// throwing, and dateText and timeText turn the server's times into the row's date range.
// actiTableViewCell is filled through fillWithActivity and then reused, and its like button is
// pressed directly with a LikeCounter delegate that may refuse the callback or be gone.
// ActivityViewCell is taken from a table by its reuse identifier and filled through setDict.
class ActivityRowTest : public testsupport::PlatformTest {};

TEST_F(ActivityRowTest, RecordsReadHostileElementsWithoutThrowing)
{
    // Each case pairs one element with the fields it must yield. A wrong type reads as zero or
    // empty rather than failing; in "junk types" the array id gives 0, true for is_hot gives 1 and
    // the number title gives the text "3". Counts clamp to int: 1e308 gives INT_MAX, -1e308 gives
    // INT_MIN, and 2147483648, one past INT_MAX, gives INT_MAX.
    const struct {
        const char* name;
        Json element;
        long long id;
        int praise, hot, isNew, loginType;
        std::string title;
    } cases[] = {
        { "numbers as text", Json::parse(R"({"id":"37","praise":"12","is_hot":"1","is_new":"0","login_type":"1","title":"t"})"),
          37, 12, 1, 0, 1, "t" },
        { "null praise and title", Json::parse(R"({"id":5,"praise":null,"title":null})"), 5, 0, 0, 0, 0, "" },
        { "missing login_type", Json::parse(R"({"id":6,"url":"http://x/"})"), 6, 0, 0, 0, 0, "" },
        { "hot and new", Json::parse(R"({"id":7,"is_hot":1,"is_new":1})"), 7, 0, 1, 1, 0, "" },
        { "junk types", Json::parse(R"({"id":[1],"praise":{"a":1},"is_hot":true,"title":3})"), 0, 0, 1, 0, 0, "3" },
        { "not an object", Json::parse(R"("text")"), 0, 0, 0, 0, 0, "" },
        // The like and the click event send the id back: it stays whole past 32 bits.
        { "an id past 32 bits", Json::parse(R"({"id":3000000000})"), 3000000000LL, 0, 0, 0, 0, "" },
        { "an id past 32 bits as text", Json::parse(R"({"id":"9007199254740993"})"), 9007199254740993LL, 0, 0, 0, 0, "" },
        { "counts past 32 bits", Json::parse(R"({"praise":1e308,"is_hot":-1e308,"login_type":2147483648})"), 0, INT_MAX,
          INT_MIN, 0, INT_MAX, "" },
    };
    for (const auto& c : cases) {
        // A record is expected for every element, even a bare string, so a caller never has to
        // skip an element.
        const auto activity = sctivity::fromReplyElement(c.element);
        ASSERT_TRUE(activity) << c.name;
        EXPECT_EQ(activity->huodong_id, c.id) << c.name;
        EXPECT_EQ(activity->praise, c.praise) << c.name;
        EXPECT_EQ(activity->is_hot, c.hot) << c.name;
        EXPECT_EQ(activity->is_new, c.isNew) << c.name;
        EXPECT_EQ(activity->login_type, c.loginType) << c.name;
        EXPECT_EQ(activity->title, c.title) << c.name;
    }
    // No start_time key is sent, so start_time is expected to take create_time's value.
    const auto full = sctivity::fromReplyElement(Json::parse(
        R"({"pic":"http://p/1.png","url":"http://u/?a=1","create_time":"2015-06-01 08:00:00","end_time":"2015-07-31 22:00:00"})"));
    EXPECT_EQ(full->imageUrl, "http://p/1.png");
    EXPECT_EQ(full->url, "http://u/?a=1");
    EXPECT_EQ(full->create_time, "2015-06-01 08:00:00");
    EXPECT_EQ(full->start_time, "2015-06-01 08:00:00");
    EXPECT_EQ(full->end_time, "2015-07-31 22:00:00");
}

TEST_F(ActivityRowTest, TimeTextCutsEachDateToTenUtf16Units)
{
    // dateText turns '-' into '/' and keeps at most ten UTF-16 units. "2015-06-" is eight units,
    // so a following two-unit character fits whole; "2015-06-0" is nine, so the character would
    // need units ten and eleven and is dropped.
    const struct {
        std::string serverTime;
        std::string date;
    } cases[] = {
        { "2015-06-01 08:00:00", "2015/06/01" },
        { "2015-6-1", "2015/6/1" },
        { "", "" },
        { "二〇一五年六月一日上午八点", "二〇一五年六月一日上" },
        // A character outside the basic plane takes two units and is never cut in half.
        { "2015-06-0\xF0\x9F\x98\x80", "2015/06/0" },
        { "2015-06-\xF0\x9F\x98\x80x", "2015/06/\xF0\x9F\x98\x80" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(sctivity::dateText(c.serverTime), c.date) << c.serverTime;
    // timeText joins the start and end dates with one hyphen, each date cut as above.
    sctivity activity;
    activity.start_time = "2015-06-01 08:00:00";
    activity.end_time = "2015-07-31 22:00:00";
    EXPECT_EQ(activity.timeText(), "2015/06/01-2015/07/31");
}

// Stands in for the screen: answers() reports whether it takes the callback, and each press it
// receives records the sender's tag, which is the row index the cell was filled with.
class LikeCounter : public actiTableViewCellDelegate {
public:
    bool answers(Callback) const override { return taking; }
    void actiTableViewCellButtonDidClick(ui::Button& sender) override { tags.push_back(sender.tag()); }
    bool taking { true };
    std::vector<int> tags;
};

// One cell refilled three times: the marker is worked out again on each fill, and hot wins over
// new when both are set.
TEST_F(ActivityRowTest, RowShowsTheActivityAndItsMarkerAgainAfterReuse)
{
    auto cell = actiTableViewCell::buildFromLayout();
    sctivity hot;
    hot.title = "歌手大赛";
    hot.praise = 12;
    hot.is_hot = 1;
    hot.is_new = 1;
    hot.start_time = "2015-06-01 08:00:00";
    hot.end_time = "2015-07-31 22:00:00";
    // The second argument becomes the like button's tag, and nullptr means no delegate.
    cell->fillWithActivity(hot, 3, nullptr);
    EXPECT_EQ(cell->titleLabel->text(), "歌手大赛");
    EXPECT_EQ(cell->TimeLabel->text(), "2015/06/01-2015/07/31");
    EXPECT_EQ(cell->PersonNumLabel->text(), "12");
    // The red count and the grey message view at 0.8 alpha are fixed styling, set on every fill.
    EXPECT_EQ(cell->PersonNumLabel->textColor(), ui::Color::rgb255(255, 48, 58));
    EXPECT_EQ(cell->MessageView->backgroundColor(), ui::Color::rgb255(84, 84, 84));
    EXPECT_DOUBLE_EQ(cell->MessageView->alpha(), 0.8);
    EXPECT_EQ(cell->ZanButton->tag(), 3);
    ASSERT_TRUE(cell->TypeImageV->image());
    EXPECT_EQ(cell->TypeImageV->image()->name(), "is_hot");
    EXPECT_FALSE(cell->TypeImageV->isHidden());

    sctivity plain;
    // The plain record has no hot or new flag, so after reuse the marker must be hidden, not left
    // showing "is_hot".
    cell->prepareForReuse();
    cell->fillWithActivity(plain, 4, nullptr);
    EXPECT_TRUE(cell->TypeImageV->isHidden());
    EXPECT_EQ(cell->PersonNumLabel->text(), "0");

    sctivity fresh;
    fresh.is_new = 1;
    cell->prepareForReuse();
    cell->fillWithActivity(fresh, 5, nullptr);
    EXPECT_FALSE(cell->TypeImageV->isHidden());
    EXPECT_EQ(cell->TypeImageV->image()->name(), "is_new");
    EXPECT_EQ(cell->ZanButton->tag(), 5);
}

TEST_F(ActivityRowTest, LikeTapReachesOnlyADelegateThatTakesIt)
{
    // The cell alone, in no window: its like button is pressed directly.
    auto cell = actiTableViewCell::buildFromLayout();
    sctivity activity;
    cell->fillWithActivity(activity, 2, nullptr);
    cell->ZanButton->sendActionsForControlEvents(ui::ControlEvents::TouchUpInside); // no delegate: nothing

    // The cell holds the delegate only weakly, so resetting this pointer leaves the cell with a
    // delegate that is gone.
    auto counter = std::make_shared<LikeCounter>();
    counter->taking = false;
    // Refusing through answers() must stop the press from reaching the delegate.
    cell->fillWithActivity(activity, 2, ui::WeakRef<actiTableViewCellDelegate>(counter));
    cell->ZanButton->sendActionsForControlEvents(ui::ControlEvents::TouchUpInside);
    EXPECT_TRUE(counter->tags.empty());

    counter->taking = true;
    cell->ZanButton->sendActionsForControlEvents(ui::ControlEvents::TouchUpInside);
    EXPECT_EQ(counter->tags, std::vector<int> { 2 });

    counter.reset(); // a delegate that went away
    // With the delegate gone the press must do nothing; the test passes if it returns.
    cell->ZanButton->sendActionsForControlEvents(ui::ControlEvents::TouchUpInside);
}

// ActivityViewCell comes from the table under the identifier "activityCell". setDict keeps the
// record and shows its title, a null title shows as empty text, and a null picture leaves the
// "logo6" image.
TEST_F(ActivityRowTest, TheOtherActivityCellShowsItsDictionaryAndIsReusedByItsIdentifier)
{
    auto table = ui::make<ui::TableView>(ui::Rect { 0, 0, 320, 480 });
    auto cell = ActivityViewCell::settingCellWithTableView(*table);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "activityCell");
    cell->setDict(sctivity::fromReplyElement(Json::parse(R"({"title":"社团文化节","pic":null})")));
    EXPECT_EQ(cell->title->text(), "社团文化节");
    ASSERT_TRUE(cell->dict());
    EXPECT_EQ(cell->dict()->title, "社团文化节");
    cell->setDict(sctivity::fromReplyElement(Json::parse(R"({"title":null})")));
    EXPECT_EQ(cell->title->text(), "");
    ASSERT_TRUE(cell->costomImageView->image());
    EXPECT_EQ(cell->costomImageView->image()->name(), "logo6");
}

} // namespace
