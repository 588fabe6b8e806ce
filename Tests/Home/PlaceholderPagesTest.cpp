// The one-card page and the pages that a layout may use.

#include "Tests/Home/ScreenOnServerTest.h"

#include "Class/Home/Pages/NewStudentViewController.h"
#include "Class/Home/Pages/NoNoticeController.h"
#include "Class/Home/Pages/OCViewController.h"
#include "Class/Home/Pages/OneCardViewController.h"
#include "Class/Home/Pages/WatchSchoolButton.h"
#include "Class/Home/Pages/WisdomWelcomeController.h"

#include "Class/Core/Web/KXHtmlViewController.h"
#include "Class/Core/Shell/testViewController.h"

#include "Platform/Foundation/Settings.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Controllers/NavigationItem.h"

namespace {

class PlaceholderPagesTest : public hometest::ScreenOnServerTest {
protected:
    // Reads the title from the second left bar item, which must hold a label; with another item
    // count or no label it returns a bracketed marker, so a mismatch prints what was found instead
    // of crashing.
    std::string barTitle(ui::ViewController& screen)
    {
        const auto& items = screen.navigationItem().leftBarButtonItems();
        if (items.size() != 2)
            return "<" + std::to_string(items.size()) + " items>";
        auto label = std::dynamic_pointer_cast<ui::Label>(items[1]->customView());
        return label ? label->text() : "<no label>";
    }

    void tapBack(ui::ViewController& screen)
    {
        // The first left bar item must hold a button; at() throws if there are no items.
        auto button = std::dynamic_pointer_cast<ui::Button>(screen.navigationItem().leftBarButtonItems().at(0)->customView());
        // ASSERT_TRUE inside a helper ends only this helper on failure; the calling test keeps
        // running.
        ASSERT_TRUE(button);
        tapView(button.get());
        navigation->finishPendingTransition();
    }
};

TEST_F(PlaceholderPagesTest, OneCardLeadsToTheNotYetOpenPageAndBack)
{
    auto oneCard = std::make_shared<OneCardViewController>();
    push(oneCard);
    EXPECT_EQ(barTitle(*oneCard), "一卡通");
    EXPECT_EQ(oneCard->view()->backgroundColor(), ui::Color::white());
    // The page's test control is what leads on to testViewController.
    ASSERT_TRUE(oneCard->test);
    tapView(oneCard->test.get());
    navigation->finishPendingTransition();
    auto notOpen = std::dynamic_pointer_cast<testViewController>(navigation->topViewController());
    ASSERT_TRUE(notOpen);
    tapBack(*notOpen);
    // Back from that page returns to the one-card screen, and back again returns to the root made
    // in SetUp.
    EXPECT_EQ(navigation->topViewController(), oneCard);
    tapBack(*oneCard);
    EXPECT_EQ(navigation->topViewController(), root);
}

TEST_F(PlaceholderPagesTest, FreshmenPageScrollsItsPictureAreaAndLeadsToTheNotYetOpenPage)
{
    auto freshmen = std::make_shared<NewStudentViewController>();
    push(freshmen);
    EXPECT_EQ(barTitle(*freshmen), "迎新生");
    ASSERT_TRUE(freshmen->bkview);
    // The picture area scrolls only up and down: its content is 750 high and exactly as wide as
    // the view.
    EXPECT_EQ(freshmen->bkview->contentSize().height, 750);
    EXPECT_EQ(freshmen->bkview->contentSize().width, freshmen->view()->bounds().width());
    // The newstudent picture also leads to testViewController.
    tapPicture("newstudent");
    navigation->finishPendingTransition();
    EXPECT_TRUE(std::dynamic_pointer_cast<testViewController>(navigation->topViewController()));

    auto card = std::make_shared<OCViewController>();
    push(card);
    // OCViewController shares the one-card bar title, and its back button pops it off.
    EXPECT_EQ(barTitle(*card), "一卡通");
    tapBack(*card);
    EXPECT_NE(navigation->topViewController(), card);
}

TEST_F(PlaceholderPagesTest, NoticePagesShowTheirBadgeNearTheTop)
{
    // The badge frames below are absolute, so they hold only for a 320-wide screen.
    ASSERT_EQ(ui::Screen::main().bounds().width(), 320);
    const std::pair<std::shared_ptr<NoNoticeController>, std::string> pages[] = {
        { std::make_shared<ClassesNoticeController>(), "班级通知" },
        { std::make_shared<CollegeNoticeController>(), "院系通知" },
    };
    for (const auto& [page, title] : pages) {
        push(page);
        EXPECT_EQ(page->title(), title);
        EXPECT_EQ(page->view()->backgroundColor(), ui::Color::rgb255(242, 242, 242));
        // Image and label share one frame, 70 by 20 at (130, 10).
        EXPECT_EQ(page->badgeImage()->frame(), (ui::Rect { 130, 10, 70, 20 }));
        EXPECT_EQ(page->badgeLabel()->frame(), (ui::Rect { 130, 10, 70, 20 }));
        EXPECT_EQ(page->badgeLabel()->text(), "暂无信息");
        const auto& views = page->view()->subviews();
        // The image comes before the label among the subviews, so the label is drawn over the
        // image.
        EXPECT_LT(std::find(views.begin(), views.end(), page->badgeImage()), std::find(views.begin(), views.end(), page->badgeLabel()));
    }
}

TEST_F(PlaceholderPagesTest, SmartWelcomeShowsOnePictureWithoutIndicatorAndOpensTheWebPage)
{
    auto welcome = std::make_shared<WisdomWelcomeController>();
    push(welcome);
    ASSERT_TRUE(welcome->imagePlayeView);
    // With one picture the page dots are hidden and nothing turns on its own.
    EXPECT_EQ(welcome->imagePlayeView->numberOfPages(), 1);
    EXPECT_TRUE(welcome->imagePlayeView->pageControl()->isHidden());
    EXPECT_FALSE(welcome->imagePlayeView->isTurning());
    tapView(welcome->imagePlayeView.get());
    // Tapping the picture opens nothing; the welcome screen stays on top.
    EXPECT_EQ(navigation->topViewController(), welcome);

    // Pressed directly: no button of the page carries another tag, so only a
    // stray sender reaches the guard.
    auto stray = ui::make<ui::Button>();
    stray->setTag(9);
    stray->setTitle("迎新指南");
    // The sender carries a real button title but tag 9, so the tag alone decides that no web page
    // opens.
    welcome->buttonClick(*stray);
    navigation->finishPendingTransition();
    EXPECT_FALSE(std::dynamic_pointer_cast<KXHtmlViewController>(navigation->topViewController()));

    const std::string defaultPage = server().apiRoot() + "apps/demo/portal.html";
    // Web pages opened with no address load this setting, so the address shows the default was
    // used.
    foundation::Settings::set(KXHtmlViewController::kDefaultPageSetting, defaultPage);
    for (const std::string title : { "迎新指南", "报到流程" }) {
        tap(title);
        navigation->finishPendingTransition();
        auto web = std::dynamic_pointer_cast<KXHtmlViewController>(navigation->topViewController());
        ASSERT_TRUE(web) << title;
        EXPECT_EQ(web->name, title);
        EXPECT_EQ(web->webView()->url(), defaultPage) << title; // opened with no address
        navigation->popViewController(false);
        navigation->finishPendingTransition();
        // Settles after each pop so the next tap finds the welcome screen idle.
        settle();
    }
}

TEST_F(PlaceholderPagesTest, WatchSchoolButtonPutsItsPictureAboveItsTitle)
{
    auto button = ui::make<WatchSchoolButton>(ui::Rect { 0, 0, 80, 100 });
    // In an 80 by 100 button the picture takes the top 63 points shifted 5 right, and the title
    // starts 70 down and 13 right, its rect running to 125.
    EXPECT_EQ(button->imageRectForContentRect(button->bounds()), (ui::Rect { 5, 0, 80, 63 }));
    EXPECT_EQ(button->titleRectForContentRect(button->bounds()), (ui::Rect { 13, 70, 80, 55 }));
    button->setTitle("看学校");
    button->layoutIfNeeded();
    // After layout the picture and title views take exactly those rects.
    EXPECT_EQ(button->imageView()->frame(), (ui::Rect { 5, 0, 80, 63 }));
    EXPECT_EQ(button->titleLabel()->frame(), (ui::Rect { 13, 70, 80, 55 }));
    EXPECT_EQ(button->titleLabel()->textAlignment(), ui::TextAlignment::Center);
}

} // namespace
