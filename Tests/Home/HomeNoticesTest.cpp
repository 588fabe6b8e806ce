/*
 * Checks how the home screen turns the notices reply into its list and what the rows do. Each test
 * starts the home and scripts the notices path on the reference server through reply(), which
 * calls getDataList and settles. It then reads infoArray, the table or a cell that showRow has
 * scrolled into view. Page opens go through HomeDestinations, either to a recording factory or to
 * the real KXHtmlViewController.
 */
#include "Tests/Home/HomeTest.h"

#include "Class/Home/HomeScreen/BottomNoticeCell.h"

#include "Class/Core/Web/KXHtmlViewController.h"

#include "Platform/Desktop/ViewQueries.h"
#include "Platform/UI/Text/TextLayout.h"

namespace {

using foundation::Json;
using hometest::HomeTest;
using refserver::ScriptedAnswer;

// A complete notice. The id is sent as text and also builds the page address and the title,
// 通知<id>, that tests tap. The content is long enough to wrap over several lines, and pictures
// defaults to an empty list.
Json notice(int id, Json pictures = Json::array())
{
    return { { "id", std::to_string(id) },
             { "title", "通知" + std::to_string(id) },
             { "content", "第一行的内容比较长，需要换行才能显示完整。第二行继续写，第三行也要有内容才能看到三行的高度。" },
             { "pic1", std::move(pictures) },
             { "create_time", "2015-07-06 10:20:00" },
             { "publisher", "教务处" },
             { "url", "http://127.0.0.1:1/notice" + std::to_string(id) + ".html" } };
}

class HomeNoticesTest : public HomeTest {
protected:
    // The update offer is closed first so its alert cannot cover the list. The answer is scripted
    // before getDataList asks, and settle lets the reply land before the caller checks.
    void reply(const Json& body)
    {
        closeUpdateOffer();
        server().script(hometest::kNoticesPath, ScriptedAnswer::json(body));
        home->getDataList();
        settle();
    }

    int rows() { return home->listTableView->numberOfRowsInSection(0); }

    // The row's cell scrolled to the top of the list, as a finger's swipe brings it into view.
    std::shared_ptr<BottomNoticeCell> showRow(int row)
    {
        const auto path = ui::IndexPath::forRow(row, 0);
        // Without animation the row reaches the top at once, and the layout pass after it makes
        // the table build the cell. The cast gives null if that cell is not a BottomNoticeCell,
        // which callers assert against.
        home->listTableView->scrollToRowAtIndexPath(path, ui::TableViewScrollPosition::Top, false);
        window().layoutIfNeeded();
        return std::dynamic_pointer_cast<BottomNoticeCell>(home->listTableView->cellForRowAtIndexPath(path));
    }
};

TEST_F(HomeNoticesTest, NullAndMissingFieldsReadAsEmpty)
{
    startHome();
    // The first notice has a numeric id and nulls for the text and pictures; the second has only a
    // title, so every other field is missing.
    reply(Json::array({ { { "id", 3 }, { "title", nullptr }, { "content", nullptr }, { "pic1", nullptr } },
                        { { "title", "只有标题" } } }));
    ASSERT_EQ(home->infoArray.size(), 2u);
    const auto& first = *home->infoArray[0];
    EXPECT_EQ(first.ID, "3");
    EXPECT_EQ(first.title, "");
    EXPECT_EQ(first.content, "");
    EXPECT_TRUE(first.picArr.empty());
    const auto& second = *home->infoArray[1];
    EXPECT_EQ(second.title, "只有标题");
    EXPECT_EQ(second.pusherl, "");
    EXPECT_EQ(second.url, std::nullopt); // no "url": the default page opens
    EXPECT_EQ(second.time, "");
    EXPECT_EQ(rows(), 2);
}

TEST_F(HomeNoticesTest, RowsAreCappedAtTenAndANonListEmptiesTheList)
{
    startHome();
    Json twelve = Json::array();
    for (int i = 1; i <= 12; ++i)
        twelve.push_back(notice(i));
    reply(twelve);
    EXPECT_EQ(home->infoArray.size(), 12u);
    // All twelve notices are kept, but the table shows ten rows at most.
    EXPECT_EQ(rows(), 10);
    // An object where a list is expected clears the notices already shown instead of keeping them.
    reply(Json { { "error", 1 }, { "errormsg", "no school" } });
    EXPECT_TRUE(home->infoArray.empty());
    EXPECT_EQ(rows(), 0);
}

TEST_F(HomeNoticesTest, ExpandingARowGrowsItByItsTextAndCollapsingRestoresIt)
{
    startHome();
    reply(Json::array({ notice(1, Json::array({ "http://127.0.0.1:1/a.png" })) }));
    auto& table = *home->listTableView;
    const auto path = ui::IndexPath::forRow(0, 0);
    // Collapsed, the row is 170 points high even though this notice has a picture.
    EXPECT_EQ(table.rectForRowAtIndexPath(path).height(), 170);
    auto cell = showRow(0);
    ASSERT_TRUE(cell);
    const auto collapsedTitle = cell->MoreButton->currentTitle();

    ASSERT_TRUE(tapView(*cell->MoreButton));
    // The expected growth is the content measured in the 14-point system font, within 230 points
    // of width and a height of 20000, far beyond any text.
    const double h = ui::measureText(home->infoArray[0]->content, ui::Font::systemFont(14), { 230, 20000 }).height;
    EXPECT_GT(h, 0);
    EXPECT_TRUE(home->infoArray[0]->isShow_Desc);
    EXPECT_EQ(table.rectForRowAtIndexPath(path).height(), 170 + h);
    // The cell is fetched again so its title is read from the cell the table now shows for the
    // row.
    cell = std::dynamic_pointer_cast<BottomNoticeCell>(table.cellForRowAtIndexPath(path));
    EXPECT_EQ(cell->MoreButton->currentTitle(), "收起");

    ASSERT_TRUE(tapView(*cell->MoreButton));
    EXPECT_EQ(table.rectForRowAtIndexPath(path).height(), 170);
    cell = std::dynamic_pointer_cast<BottomNoticeCell>(table.cellForRowAtIndexPath(path));
    EXPECT_EQ(cell->MoreButton->currentTitle(), collapsedTitle);
}

TEST_F(HomeNoticesTest, PictureViewerShowsEveryPictureAndCloses)
{
    startHome();
    Json four = Json::array();
    for (int i = 0; i < 4; ++i)
        four.push_back("http://127.0.0.1:1/p" + std::to_string(i) + ".png");
    reply(Json::array({ notice(1, four), notice(2) }));
    auto cell = showRow(0);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(tapView(*cell->imageView3));
    ASSERT_TRUE(home->imageShowView);
    EXPECT_EQ(home->imageShowView->window(), &window());
    EXPECT_EQ(home->imageShowView->frame(), (ui::Rect { 0, 0, 320, 568 }));
    ui::ScrollView* strip = nullptr;
    for (const auto& sub : home->imageShowView->subviews())
        if (auto* s = dynamic_cast<ui::ScrollView*>(sub.get()))
            strip = s;
    ASSERT_TRUE(strip);
    // The strip is centred in the window: (568 - 200) / 2 = 184.
    EXPECT_EQ(strip->frame(), (ui::Rect { 0, 184, 320, 200 }));
    // One 320-point page per picture: 4 × 320 = 1280.
    EXPECT_EQ(strip->contentSize(), (ui::Size { 1280, 200 }));
    // The viewer opens at the first picture even though the third was tapped.
    EXPECT_EQ(strip->contentOffset().x, 0);
    const auto viewer = home->imageShowView;
    ASSERT_TRUE(tapView(*strip)); // a tap on the pictures closes the viewer
    EXPECT_FALSE(home->imageShowView);
    // Closing also takes the viewer out of its superview, not only out of the home's pointer.
    EXPECT_EQ(viewer->superview(), nullptr);

    // A notice without pictures shows none to open.
    auto second = showRow(1);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->imageView1->isHidden());
    // No visible view matches the hidden picture, so no tap can reach it.
    EXPECT_EQ(desktop::topmostVisible(window(), [&](const ui::View& v) { return &v == second->imageView1.get(); }), nullptr);
    EXPECT_FALSE(home->imageShowView);
}

TEST_F(HomeNoticesTest, TappingANoticeRecordsTheClickAndOpensItsPage)
{
    std::vector<WebPageRequest> opened;
    // The factory records each requested page and returns a bare controller, so the request's
    // fields can be checked without opening a web page.
    HomeDestinations::setWebPageFactory([&](const WebPageRequest& page) {
        opened.push_back(page);
        return std::make_shared<ui::ViewController>();
    });
    startHome();
    reply(Json::array({ notice(41, Json::array({ "http://127.0.0.1:1/first.png", "http://127.0.0.1:1/second.png" })),
                        notice(42) }));
    ASSERT_TRUE(tap("通知41"));
    navigation->finishPendingTransition();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "详情");
    EXPECT_EQ(opened[0].url, "http://127.0.0.1:1/notice41.html");
    // Of the two pictures, only the first is passed to the page.
    EXPECT_EQ(opened[0].PicUrl, "http://127.0.0.1:1/first.png");
    EXPECT_EQ(opened[0].gatherId, 1);
    EXPECT_NE(navigation->topViewController(), home);
    ASSERT_EQ(clickEvents().size(), 1u);
    // The first field of the recorded click ends with the notice's id, 41. The second is the
    // home's class name followed by the same leading digits.
    EXPECT_EQ(clickEvents()[0], std::make_pair(std::string("15101041"), std::string("HomeViewController151010")));

    navigation->popViewController(false);
    // After the page is popped, the second notice is scrolled to the top so its title can be
    // tapped.
    showRow(1);
    ASSERT_TRUE(tap("通知42"));
    ASSERT_EQ(opened.size(), 2u);
    // A notice without pictures passes no picture address.
    EXPECT_FALSE(opened[1].PicUrl);
}

TEST_F(HomeNoticesTest, ANoticeOpensInTheWebPageScreen)
{
    startHome();
    reply(Json::array({ notice(5, Json::array({ "http://127.0.0.1:1/five.png" })) }));
    showRow(0);
    ASSERT_TRUE(tap("通知5"));
    navigation->finishPendingTransition();
    // With no recording factory, the real KXHtmlViewController opens with the same fields as the
    // request above.
    auto page = std::dynamic_pointer_cast<KXHtmlViewController>(navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->name, "详情");
    EXPECT_EQ(page->url, "http://127.0.0.1:1/notice5.html");
    EXPECT_EQ(page->PicUrl, "http://127.0.0.1:1/five.png");
    EXPECT_EQ(page->gatherId, 1);
    ASSERT_EQ(clickEvents().size(), 1u);
    EXPECT_EQ(clickEvents()[0].second, "HomeViewController151010");
}

TEST_F(HomeNoticesTest, DemoSchoolNoticesReplaceTheUnsignedOnesAfterLogin)
{
    startHome();
    EXPECT_TRUE(home->infoArray.empty()); // school "0" has none
    // Signing in at school 1 and posting loginSuccess reloads the notices for that school. The
    // demo server has three: the first with three pictures and the last with none.
    signIn("1");
    foundation::NotificationCenter::defaultCenter().postNotification("loginSuccess");
    settle();
    ASSERT_EQ(home->infoArray.size(), 3u);
    EXPECT_EQ(home->infoArray[0]->picArr.size(), 3u);
    EXPECT_EQ(home->infoArray[2]->picArr.size(), 0u);
    EXPECT_EQ(rows(), 3);
}

} // namespace
