/*
 * Tests the home screen's notice cell: turning reply elements into notices, the cell its layout
 * builds, the frames and visibility that fillWithNotice sets for each picture count and expanded
 * state, the reset on reuse, the row heights, and which taps reach the delegate. NoticeDelegate
 * stands in for the home screen and records every callback it lets through. NoticeTable feeds
 * cells through a real table view, so the test can see a cell being reused. Every cell is filled
 * with fillWithNotice before its frames, texts or taps are checked.
 */
#include "Class/Core/Helpers/HelpUtil.h"
#include "Class/Home/HomeScreen/BottomNoticeCell.h"
#include "Class/Home/HomeScreen/newsInfoObeject.h"

#include "Platform/UI/Views/LayoutRegistry.h"
#include "Platform/UI/Text/TextLayout.h"
#include "Platform/UI/Views/TouchDispatcher.h"
#include "Tests/Support/PlatformTest.h"

#include <string>
#include <vector>

namespace {

using foundation::Json;

// The home screen's side of the cell: records what the cell reports and
// declines callbacks on request.
struct NoticeDelegate : BottomNoticeCellDelegate, ui::Lifetime {
    // answers() returns these two flags, so a test can make the delegate decline either kind of
    // callback; both default to true, so the fixture's delegate receives everything.
    bool takesMore { true };
    bool takesPictures { true };
    // One entry per more-button press, in order, holding the button's tag; the fill sets that tag
    // to the row (row 3 gives tag 3 below).
    std::vector<int> moreTags;
    // For each picture tap: the picture view's tag (0 to 2 by position) and the index path the
    // cell was filled with.
    std::vector<std::pair<int, ui::IndexPath>> pictureTaps;

    // The more-button callback is governed by takesMore, and every other callback by
    // takesPictures.
    bool answers(Callback callback) const override
    {
        return callback == Callback::BottomNoticeCellDidClick ? takesMore : takesPictures;
    }
    void BottomNoticeCellDidClick(ui::Button& sender) override { moreTags.push_back(sender.tag()); }
    void click(ui::ImageView& touch, const ui::IndexPath& indexPath) override
    {
        pictureTaps.emplace_back(touch.tag(), indexPath);
    }
};

// A notice table filled the way the home screen fills it.
struct NoticeTable : ui::TableViewDataSource, ui::TableViewDelegate {
    // One notice per row; the row count is the size of this vector, so every row index the table
    // asks for is in range.
    std::vector<newsInfoObejectPtr> notices;
    // Handed to every cell this table fills; the table does not own it.
    NoticeDelegate* cellDelegate { nullptr };

    int numberOfRowsInSection(ui::TableView&, int) override { return static_cast<int>(notices.size()); }
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override
    {
        // Every cell is filled here, whether it is new or reused, so the reuse test can check that
        // a fill clears whatever the previous row left behind.
        auto cell = BottomNoticeCell::settingCellWithTableView(table);
        cell->fillWithNotice(*notices[static_cast<size_t>(path.row)], path, cellDelegate);
        return cell;
    }
    // The height comes from the notice alone, through the same function the height test checks, so
    // the row rects match what the cell lays out.
    double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override
    {
        return BottomNoticeCell::heightForNotice(*notices[static_cast<size_t>(path.row)]);
    }
};

// Addresses that are no http(s) load nothing, so a picture view keeps what the fill put there.
std::vector<std::string> pictures(size_t count)
{
    std::vector<std::string> found;
    for (size_t i = 0; i < count; ++i)
        found.push_back("picture-" + std::to_string(i));
    return found;
}

// Title, publisher, time, url and ID are fixed, so cases differ only in picture count, expanded
// state and content.
newsInfoObejectPtr notice(size_t pictureCount, bool expanded, std::string content = "通知正文")
{
    auto n = std::make_shared<newsInfoObeject>();
    n->title = "期末考试安排";
    n->content = std::move(content);
    n->picArr = pictures(pictureCount);
    n->time = "2015-12-13 09:30:00";
    n->pusherl = "教务处";
    n->url = "http://127.0.0.1:8889/notice/1";
    n->ID = "1";
    // The expanded flag selects the layout with the content label shown and "收起" as the more
    // title.
    n->isShow_Desc = expanded;
    return n;
}

class BottomNoticeCellTest : public testsupport::PlatformTest {
protected:
    NoticeDelegate delegate;

    // One bool per picture view in pictureViews() order, true when the view is not hidden; the
    // cell has three views.
    static std::vector<bool> shownPictures(const BottomNoticeCell& cell)
    {
        std::vector<bool> shown;
        for (const auto& view : cell.pictureViews())
            shown.push_back(!view->isHidden());
        return shown;
    }
};

// pic1 keeps only its string entries (the 7 and the null are dropped), the numeric id 42 becomes
// "42", and a fresh notice is collapsed. The loop then feeds null fields, a pic1 that is a string
// or an object, and roots that are no object; each one yields empty texts and no pictures.
TEST_F(BottomNoticeCellTest, ReplyElementsReadNullMissingAndWrongTypesAsEmpty)
{
    const auto full = newsInfoObeject::fromReplyElement(Json::parse(R"({
        "title": "标题", "content": "正文", "pic1": ["http://a/1.png", 7, null, "http://a/2.png"],
        "create_time": "2015-12-01 08:00:00", "publisher": "学生会", "url": "http://a/n", "id": 42 })"));
    EXPECT_EQ(full->title, "标题");
    EXPECT_EQ(full->content, "正文");
    EXPECT_EQ(full->picArr, (std::vector<std::string> { "http://a/1.png", "http://a/2.png" }));
    EXPECT_EQ(full->time, "2015-12-01 08:00:00");
    EXPECT_EQ(full->pusherl, "学生会");
    EXPECT_EQ(full->url, "http://a/n");
    EXPECT_EQ(full->ID, "42");
    EXPECT_FALSE(full->isShow_Desc);

    for (const char* text : { R"({"title": null, "pic1": null})", R"({"pic1": "http://a/1.png"})",
                              R"({"pic1": {"0": "http://a/1.png"}})", "[]", "null", "\"text\"" }) {
        SCOPED_TRACE(text);
        const auto empty = newsInfoObeject::fromReplyElement(Json::parse(text));
        EXPECT_EQ(empty->title, "");
        EXPECT_EQ(empty->content, "");
        EXPECT_TRUE(empty->picArr.empty());
        EXPECT_EQ(empty->ID, "");
    }
}

// Each picture view is tagged by its position from 0, accepts touches through exactly one tap
// recognizer and stays hidden until a notice is filled in; the more button starts out with the
// collapsed title.
TEST_F(BottomNoticeCellTest, LayoutBuildsTheCellWithTaggedTouchablePictures)
{
    ui::TableView table;
    auto cell = BottomNoticeCell::settingCellWithTableView(table);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "Cell");
    int tag = 0;
    for (const auto& view : cell->pictureViews()) {
        EXPECT_EQ(view->tag(), tag++);
        EXPECT_TRUE(view->isUserInteractionEnabled());
        EXPECT_TRUE(view->isHidden()) << "pictures wait for a notice";
        ASSERT_EQ(view->gestureRecognizers().size(), 1u);
        EXPECT_EQ(view->gestureRecognizers()[0]->className(), "TapGestureRecognizer");
    }
    EXPECT_FALSE(cell->collapsedMoreTitle().empty());
    EXPECT_EQ(cell->MoreButton->currentTitle(), cell->collapsedMoreTitle());
    EXPECT_TRUE(ui::LayoutRegistry::hasLayout("BottomNoticeCell"));
}

TEST_F(BottomNoticeCellTest, RowLayoutFollowsTheNoticeStateAndPictureCount)
{
    struct Case {
        size_t pictureCount;
        bool expanded;
        std::vector<bool> shown;
    };
    // The number of shown views is the picture count capped at three, so four pictures show three
    // views; the expanded state moves frames but never changes visibility.
    const std::vector<Case> cases {
        { 0, false, { false, false, false } }, { 1, false, { true, false, false } },
        { 2, false, { true, true, false } },   { 4, false, { true, true, true } },
        { 0, true, { false, false, false } },  { 1, true, { true, false, false } },
        { 2, true, { true, true, false } },    { 4, true, { true, true, true } },
    };
    // All cases share this content, so contentHeight(content) is the height the expanded label
    // must get.
    const std::string content = "本周五下午在图书馆报告厅举行期末考试动员大会，请各班班长提前十分钟到场签到，"
                                "并通知本班同学携带学生证。";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pictureCount) + (c.expanded ? " expanded" : " collapsed"));
        auto cell = BottomNoticeCell::buildFromLayout();
        const auto n = notice(c.pictureCount, c.expanded, content);
        cell->fillWithNotice(*n, ui::IndexPath::forRow(3, 0), &delegate);

        const double moreY = cell->MoreButton->frame().y();
        const double h = BottomNoticeCell::contentHeight(content);
        // Collapsed, the pictures sit 30 below the more button. Expanded, the label sits 23 below
        // it and the pictures 5 below the label: with moreY 40 and h 34 the label is at 63 and the
        // pictures are at 102.
        const double pictureY = c.expanded ? moreY + 23 + h + 5 : moreY + 30;
        if (c.expanded) {
            EXPECT_EQ(cell->contentLabel->frame(), (ui::Rect { 70, moreY + 23, 230, h }));
            EXPECT_EQ(cell->contentLabel->text(), content);
            EXPECT_EQ(cell->MoreButton->currentTitle(), "收起");
        } else {
            EXPECT_TRUE(cell->contentLabel->frame().isEmpty());
            EXPECT_EQ(cell->MoreButton->currentTitle(), cell->collapsedMoreTitle());
        }
        // The three pictures are 70 wide at x 70, 150 and 230, 10 apart, and get their frames even
        // when hidden; publisher and date sit 70 below them (60 of picture plus a 10 gap).
        EXPECT_EQ(cell->imageView1->frame(), (ui::Rect { 70, pictureY, 70, 60 }));
        EXPECT_EQ(cell->imageView2->frame(), (ui::Rect { 150, pictureY, 70, 60 }));
        EXPECT_EQ(cell->imageView3->frame(), (ui::Rect { 230, pictureY, 70, 60 }));
        EXPECT_EQ(cell->publisher->frame(), (ui::Rect { 70, pictureY + 70, 100, 30 }));
        EXPECT_EQ(cell->dateTime->frame(), (ui::Rect { 170, pictureY + 70, 100, 30 }));
        EXPECT_EQ(shownPictures(*cell), c.shown);

        EXPECT_EQ(cell->title->text(), "期末考试安排");
        EXPECT_EQ(cell->publisher->text(), "教务处");
        // The date shows the formatted time, or nothing when HelpUtil cannot format it.
        EXPECT_EQ(cell->dateTime->text(), HelpUtil::dateFormatWithString(n->time).value_or(""));
        // The more button carries the row in its tag, and that tag is what
        // BottomNoticeCellDidClick reports.
        EXPECT_EQ(cell->MoreButton->tag(), 3);
        ASSERT_TRUE(cell->LogoImage->image());
        EXPECT_EQ(cell->LogoImage->image()->name(), "home_listview_item_icon");
        EXPECT_EQ(cell->myIndexPath, ui::IndexPath::forRow(3, 0));
    }
}

// A single picture gets no placeholder, while two or more pictures each get "120.png"; since the
// addresses are not http, nothing loads over the placeholder. Filling the same cell twice also
// shows that the second fill replaces the first.
TEST_F(BottomNoticeCellTest, OnePictureLoadsWithoutPlaceholderSeveralWithIt)
{
    auto cell = BottomNoticeCell::buildFromLayout();
    cell->fillWithNotice(*notice(1, false), ui::IndexPath::forRow(0, 0), &delegate);
    EXPECT_EQ(cell->imageView1->image(), nullptr);

    cell->fillWithNotice(*notice(2, false), ui::IndexPath::forRow(0, 0), &delegate);
    for (const auto& view : { cell->imageView1, cell->imageView2 }) {
        ASSERT_TRUE(view->image());
        EXPECT_EQ(view->image()->name(), "120.png");
    }
}

TEST_F(BottomNoticeCellTest, AReusedCellForgetsHiddenViewsAndTheMoreTitleOfItsLastRow)
{
    auto root = ui::make<ui::View>(ui::Rect { 0, 0, 320, 568 });
    auto table = ui::make<ui::TableView>(ui::Rect { 0, 0, 320, 200 });
    root->addSubview(table);
    auto rows = std::make_shared<NoticeTable>();
    rows->cellDelegate = &delegate;
    rows->notices = { notice(4, true), notice(0, false), notice(0, false), notice(0, false) };
    table->setDataSource(rows);
    table->setDelegate(rows);
    // Reloading and laying out creates the cells for the 200-point-high table, starting with the
    // tall expanded row that has pictures.
    table->reloadData();
    table->layoutSubviews();

    auto first = std::dynamic_pointer_cast<BottomNoticeCell>(table->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(first);
    EXPECT_EQ(shownPictures(*first), (std::vector<bool> { true, true, true }));
    EXPECT_EQ(first->MoreButton->currentTitle(), "收起");

    // Scrolling the expanded row away hands its cell to a collapsed row without pictures.
    table->setContentOffset({ 0, table->rectForRowAtIndexPath(ui::IndexPath::forRow(2, 0)).y() });
    std::shared_ptr<BottomNoticeCell> reused;
    // After the scroll, row 0 is out of sight; the loop looks among the rows now on screen for the
    // exact cell object that row 0 used.
    for (int row = 1; row < 4; ++row) {
        if (table->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)) == first)
            reused = first;
    }
    ASSERT_TRUE(reused) << "the cell of the expanded row was reused";
    // The reused cell must hide all pictures, drop their images, restore the collapsed title and
    // empty the content label, so a fill has to clear every value a notice does not set.
    EXPECT_EQ(shownPictures(*reused), (std::vector<bool> { false, false, false }));
    for (const auto& view : reused->pictureViews())
        EXPECT_EQ(view->image(), nullptr);
    EXPECT_EQ(reused->MoreButton->currentTitle(), reused->collapsedMoreTitle());
    EXPECT_TRUE(reused->contentLabel->frame().isEmpty());
    EXPECT_TRUE(reused->contentLabel->text().empty());
}

// Even without a new fill, prepareForReuse hides the pictures, deselects the more button and puts
// back the collapsed title.
TEST_F(BottomNoticeCellTest, PrepareForReuseReturnsToTheLayoutState)
{
    auto cell = BottomNoticeCell::buildFromLayout();
    cell->fillWithNotice(*notice(3, true), ui::IndexPath::forRow(1, 0), &delegate);
    cell->MoreButton->setSelected(true);
    cell->prepareForReuse();
    EXPECT_EQ(shownPictures(*cell), (std::vector<bool> { false, false, false }));
    EXPECT_FALSE(cell->MoreButton->isSelected());
    EXPECT_EQ(cell->MoreButton->currentTitle(), cell->collapsedMoreTitle());
}

// Collapsed rows are 170 high whatever the picture count or title length. Expanded rows add the
// text's measured height at system font 14 and width 230, and empty content adds nothing.
TEST_F(BottomNoticeCellTest, HeightsAre170CollapsedAndGrowWithTheTextOnlyWhenExpanded)
{
    const std::string threeLines = "第一行的通知文字比较长，需要换行显示在下一行里面。第二行的通知文字也比较长，"
                                   "需要继续换行。第三行结束。";
    const double measured
        = ui::measureText(threeLines, ui::Font::systemFont(14), { 230, 20000 }, 0, ui::LineBreakMode::TruncateTail).height;
    // The text must wrap past two lines, so that a height capped at two lines would fail the
    // expanded checks below.
    ASSERT_GT(measured, 2 * ui::lineHeight(ui::Font::systemFont(14)));

    EXPECT_EQ(BottomNoticeCell::heightForNotice(*notice(0, false, threeLines)), 170);
    EXPECT_EQ(BottomNoticeCell::heightForNotice(*notice(4, false, threeLines)), 170);
    auto longTitle = notice(2, false, threeLines);
    longTitle->title = std::string(300, 'x');
    EXPECT_EQ(BottomNoticeCell::heightForNotice(*longTitle), 170);

    EXPECT_DOUBLE_EQ(BottomNoticeCell::heightForNotice(*notice(0, true, threeLines)), 170 + measured);
    EXPECT_DOUBLE_EQ(BottomNoticeCell::heightForNotice(*notice(4, true, threeLines)), 170 + measured);
    EXPECT_EQ(BottomNoticeCell::heightForNotice(*notice(1, true, "")), 170);
}

// Taps go through a TouchDispatcher at each view's centre, converted to root coordinates after a
// layout pass so the frames are current. imageView3 reports tag 2 and imageView1 tag 0, both with
// row 5. Refilling the cell with the declining delegate shows that the cell checks answers()
// before each callback.
TEST_F(BottomNoticeCellTest, TapsReachOnlyADelegateThatAnswers)
{
    auto root = ui::make<ui::View>(ui::Rect { 0, 0, 320, 568 });
    ui::TouchDispatcher touches(root);
    auto cell = BottomNoticeCell::buildFromLayout();
    root->addSubview(cell);
    cell->fillWithNotice(*notice(3, false), ui::IndexPath::forRow(5, 0), &delegate);

    const auto tapCentre = [&](const ui::ViewPtr& view) {
        root->layoutIfNeeded();
        touches.tap(view->convertPointToView(view->bounds().center(), nullptr));
    };
    tapCentre(cell->MoreButton);
    tapCentre(cell->imageView3);
    tapCentre(cell->imageView1);
    EXPECT_EQ(delegate.moreTags, std::vector<int> { 5 });
    ASSERT_EQ(delegate.pictureTaps.size(), 2u);
    EXPECT_EQ(delegate.pictureTaps[0], std::make_pair(2, ui::IndexPath::forRow(5, 0)));
    EXPECT_EQ(delegate.pictureTaps[1], std::make_pair(0, ui::IndexPath::forRow(5, 0)));

    NoticeDelegate silent;
    silent.takesMore = false;
    silent.takesPictures = false;
    cell->fillWithNotice(*notice(3, false), ui::IndexPath::forRow(5, 0), &silent);
    tapCentre(cell->MoreButton);
    tapCentre(cell->imageView2);
    EXPECT_TRUE(silent.moreTags.empty());
    EXPECT_TRUE(silent.pictureTaps.empty());

    {
        NoticeDelegate gone;
        cell->fillWithNotice(*notice(3, false), ui::IndexPath::forRow(5, 0), &gone);
    }
    tapCentre(cell->MoreButton); // a delegate that is gone gets nothing, and nothing crashes
    tapCentre(cell->imageView2);
}

} // namespace
