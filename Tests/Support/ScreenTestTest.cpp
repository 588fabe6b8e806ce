// The harness itself: a tap that does not reach its button fails the test.

#include "Tests/Support/ScreenTest.h"

#include "Platform/Desktop/ViewQueries.h"

#include "Platform/Net/HttpClient.h"
#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Views/GestureRecognizer.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Lists/TableViewCell.h"
#include "Platform/UI/Text/TextField.h"

#include <gtest/gtest-spi.h>

namespace {

class Presses {
public:
    int count { 0 };
    void press() { ++count; }
};

class Answers : public ui::AlertViewDelegate {
public:
    std::vector<int> clicked;
    void clickedButtonAtIndex(ui::AlertView&, int index) override { clicked.push_back(index); }
};

class ScreenTestTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        screen = std::make_shared<ui::ViewController>();
        showShell(screen);
        button = std::make_shared<ui::Button>(ui::Rect { 20, 200, 280, 44 });
        button->setTitle("登录");
        button->addTarget(presses, &Presses::press, ui::ControlEvents::TouchUpInside);
        screen->view()->addSubview(button);
    }

    std::shared_ptr<ui::ViewController> screen;
    std::shared_ptr<ui::Button> button;
    std::shared_ptr<Presses> presses = std::make_shared<Presses>();
};

TEST_F(ScreenTestTest, ATapPressesTheButtonThatShowsTheText)
{
    EXPECT_TRUE(tap("登录"));
    EXPECT_EQ(presses->count, 1);
}

TEST_F(ScreenTestTest, AnInvisibleOverlaySwallowsTheTapAndFailsTheTest)
{
    // Clear and without content, as a forgotten cover is: nothing shows it, yet it takes touches.
    auto cover = std::make_shared<ui::View>(screen->view()->bounds());
    screen->view()->addSubview(cover);
    EXPECT_NONFATAL_FAILURE(tap("登录"), "covered by View (0, 0, 320, 504)");
    EXPECT_EQ(presses->count, 0);

    // Once it lets touches through, the same tap lands; a hidden one never takes any.
    cover->setUserInteractionEnabled(false);
    EXPECT_TRUE(tap("登录"));
    cover->setUserInteractionEnabled(true);
    cover->setHidden(true);
    EXPECT_TRUE(tap("登录"));
    EXPECT_EQ(presses->count, 2);
}

TEST_F(ScreenTestTest, TheAuditFailsTheTestOnAButtonThatAForgottenCoverSwallows)
{
    // A custom button's title is white by default: on this white screen it is dark, so it reads.
    button->setTitleColor(ui::Color::black());
    expectNoAuditFindings();
    screen->view()->addSubview(std::make_shared<ui::View>(screen->view()->bounds()));
    EXPECT_NONFATAL_FAILURE(expectNoAuditFindings(),
                            "unreachable Button (20, 200, 280, 44) \"登录\": covered by View (0, 0, 320, 504)");
}

TEST_F(ScreenTestTest, ADisabledButtonDoesNotFireAndFailsTheTest)
{
    button->setEnabled(false);
    EXPECT_NONFATAL_FAILURE(tap("登录"), "does not take touches");
    EXPECT_EQ(presses->count, 0);
}

TEST_F(ScreenTestTest, NothingVisibleToTapFailsTheTest)
{
    button->setHidden(true);
    EXPECT_NONFATAL_FAILURE(tap("登录"), "nothing visible shows it");
    EXPECT_NONFATAL_FAILURE(tapPicture("no_such_picture"), "nothing visible shows it");
    EXPECT_EQ(presses->count, 0);
}

TEST_F(ScreenTestTest, AShownTextIsReachedOnlyThroughWhatAnswersTheTouch)
{
    // A text on a plain view: the touch lands on the view and nothing happens.
    auto plain = std::make_shared<ui::View>(ui::Rect { 20, 300, 280, 44 });
    auto caption = std::make_shared<ui::Label>(plain->bounds());
    caption->setText("说明");
    plain->addSubview(caption);
    screen->view()->addSubview(plain);
    EXPECT_NONFATAL_FAILURE(tap("说明"), "lands on View (20, 300, 280, 44), which does nothing with a touch");

    // The same text answered by a tap recogniser on its view, or by its row.
    auto taps = std::make_shared<ui::TapGestureRecognizer>();
    taps->addTarget(presses, &Presses::press);
    plain->addGestureRecognizer(taps);
    EXPECT_TRUE(tap("说明"));
    EXPECT_EQ(presses->count, 1);
    plain->removeGestureRecognizer(taps.get());

    auto row = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "");
    row->setFrame({ 0, 400, 320, 44 });
    row->textLabel()->setText("我的消息");
    screen->view()->addSubview(row);
    EXPECT_TRUE(tap("我的消息"));

    // A text the row holds beside its content view: the touch falls through
    // the text to the content view, and the row that holds both answers it.
    auto own = std::make_shared<ui::Label>(ui::Rect { 80, 5, 200, 34 });
    own->setText("二手书市");
    row->addSubview(own);
    EXPECT_TRUE(tap("二手书市"));

    // A title shown by a button that takes no touches (a picture or a title
    // only) lets the touch through to the row, as a label does.
    auto title = std::make_shared<ui::Button>(ui::Rect { 10, 0, 60, 44 });
    title->setTitle("学霸控");
    title->setUserInteractionEnabled(false);
    row->contentView()->addSubview(title);
    EXPECT_TRUE(tap("学霸控"));
    EXPECT_NONFATAL_FAILURE(tapView(*title), "does not take touches");

    // A plain view laid over the row's text is still a cover.
    auto cover = std::make_shared<ui::View>(ui::Rect { 0, 400, 320, 44 });
    screen->view()->addSubview(cover);
    EXPECT_NONFATAL_FAILURE(tap("二手书市"), "covered by View (0, 400, 320, 44)");
}

// While the side drawer is open, the centre takes every touch and a tap
// there closes the drawer: a tap on the centre's button does not reach it,
// while a tap on its text, or on a point of it, closes the drawer.
TEST_F(ScreenTestTest, TheCentreOfAnOpenDrawerTakesTheTapAndClosesTheDrawer)
{
    drawer()->openDrawerSide(ui::DrawerSide::Right, false);
    ASSERT_EQ(drawer()->openSide(), ui::DrawerSide::Right);
    // The centre slid left by the drawer's width: the button's right end shows at the window's left edge.
    EXPECT_NONFATAL_FAILURE(tapView(*button, { 270, 22 }), "taken by CenterContainerView");
    EXPECT_EQ(presses->count, 0);

    drawer()->openDrawerSide(ui::DrawerSide::Right, false);
    const auto outcome = desktop::tapPoint(window(), { 20, 300 });
    EXPECT_TRUE(outcome.reachedTarget) << outcome.reason;
    advance(1);
    EXPECT_EQ(drawer()->openSide(), ui::DrawerSide::None);
    EXPECT_EQ(presses->count, 0);
}

TEST_F(ScreenTestTest, ATappedFieldTakesTheTyping)
{
    auto field = std::make_shared<ui::TextField>(ui::Rect { 20, 100, 280, 40 });
    field->setPlaceholder("请输入手机号");
    screen->view()->addSubview(field);
    EXPECT_NONFATAL_FAILURE(type("138"), "no text field is being edited");
    EXPECT_TRUE(tap("请输入手机号"));
    type("13800138000");
    EXPECT_EQ(field->text(), "13800138000");
}

TEST_F(ScreenTestTest, AlertsAreReadAndAnsweredThroughTheirButtons)
{
    EXPECT_EQ(visibleAlert(), "");
    EXPECT_NONFATAL_FAILURE(tapAlert("确定"), "no alert is shown");
    auto answers = std::make_shared<Answers>();
    auto alert = std::make_shared<ui::AlertView>("提示", "网络不给力", answers, "取消", std::vector<std::string> { "确定" });
    alert->show();
    EXPECT_EQ(visibleAlert(), "提示|网络不给力|取消|确定");
    // The alert covers the screen: the button below it cannot be pressed.
    EXPECT_NONFATAL_FAILURE(tap("登录"), "covered by AlertView");
    EXPECT_NONFATAL_FAILURE(tapAlert("重发"), "no button \"重发\"");
    EXPECT_TRUE(tapAlert("确定"));
    EXPECT_EQ(answers->clicked, (std::vector<int> { 1 }));
    EXPECT_EQ(visibleAlert(), "");
    EXPECT_EQ(presses->count, 0);
}

TEST_F(ScreenTestTest, TheTopControllerIsThePushedScreen)
{
    EXPECT_EQ(topController(), screen);
    auto next = std::make_shared<ui::ViewController>();
    navigation()->pushViewController(next, false);
    EXPECT_EQ(topController(), next);
}

// A finger waits for a pushed screen to stop before it taps: the window
// drops touches while a screen slides in, so the tap first moves the clock
// past the push, and only as far as that.
TEST_F(ScreenTestTest, ATapRightAfterAnAnimatedPushWaitsUntilTheScreenHasSlidIn)
{
    auto next = std::make_shared<ui::ViewController>();
    auto inside = std::make_shared<ui::Button>(ui::Rect { 20, 300, 280, 44 });
    inside->setTitle("下一页的按钮");
    inside->addTarget(presses, &Presses::press, ui::ControlEvents::TouchUpInside);
    next->view()->addSubview(inside);
    const double start = loop().now();
    navigation()->pushViewController(next, true);

    EXPECT_TRUE(tap("下一页的按钮"));
    EXPECT_EQ(presses->count, 1);
    EXPECT_GE(loop().now() - start, ui::ViewController::kTransitionDuration);
    EXPECT_LT(loop().now() - start, ui::ViewController::kTransitionDuration + 0.1);

    const double before = loop().now();
    EXPECT_TRUE(tap("下一页的按钮"));
    EXPECT_EQ(presses->count, 2);
    EXPECT_EQ(loop().now(), before) << "with no transition running, a tap moves no time";
}

// A screen that asks the server for its page each time it appears.
class PageScreen : public ui::ViewController {
public:
    explicit PageScreen(std::string url) : m_url(std::move(url)) {}
    void viewWillAppear(bool) override { load(); }
    void load()
    {
        std::weak_ptr<ui::ViewController> self = shared_from_this();
        net::HttpClient::shared().get(m_url, {}, [this, self](const net::HttpResult& result) {
            if (!self.expired())
                pages.push_back(result.body);
        }, net::ReplyKind::Raw);
    }
    std::vector<std::string> pages;

private:
    std::string m_url;
};

TEST_F(ScreenTestTest, APushSettlesTheLoadsTheScreenStartsAsItAppears)
{
    server().script("page", refserver::ScriptedAnswer::text("first"));
    auto page = std::make_shared<PageScreen>(server().apiBaseUrl() + "/page");
    push(page);
    EXPECT_EQ(page->pages, std::vector<std::string> { "first" });

    // An answer scripted now is for the next request.
    server().script("page", refserver::ScriptedAnswer::text("second"));
    page->load();
    settleLoads();
    EXPECT_EQ(page->pages, (std::vector<std::string> { "first", "second" }));
}

} // namespace
