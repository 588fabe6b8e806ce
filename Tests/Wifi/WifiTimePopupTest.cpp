// The WiFi time pop-up, its bouncing panel and its query.

#include "Tests/Wifi/WifiTest.h"

#include "Class/Wifi/WiFiButton.h"
#include "Class/Wifi/WifiTimeDate.h"
#include "Class/Wifi/WifitestViewController.h"

#include "Platform/UI/Controllers/AlertView.h"
#include "RefServer/WifiTimeServer.h"
#include "Tests/Support/AlertTexts.h"

namespace {

using refserver::ScriptedAnswer;

// Opens the WiFi-time pop-up over a fresh shell and reads its three labels as one string.
class WifiTimePopupTest : public wifitest::WifiTest {
protected:
    // Settles before returning, so the pop-up's query reply has landed and the labels and HUD are
    // final.
    std::shared_ptr<WifitestViewController> openPopup()
    {
        showShell(std::make_shared<ui::ViewController>());
        auto popup = PopupController::openOver<WifitestViewController>(*navigation());
        testsupport::settle();
        return popup;
    }

    static std::string labels(const WifitestViewController& popup)
    {
        // Joins the labels with "|", so all three empty reads as "||".
        return popup.alltimeLabel->text() + "|" + popup.timeLabel->text() + "|" + popup.lastTimeLabel->text();
    }
};

// When signed in, the pop-up POSTs the student's phone and the current date. The demo server's
// answer fills all three labels and hides the HUD.
TEST_F(WifiTimePopupTest, AsksForTheStudentsMinutes)
{
    signIn();
    auto popup = openPopup();
    const auto request = server().lastRequestTo(refserver::kWifiTimePopupPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->field("phone"), kMobile);
    EXPECT_EQ(request->field("date"), wifiTimePopupDateNow());
    EXPECT_EQ(request->status, 200);
    EXPECT_EQ(labels(*popup), "总时长：3000分钟|在线时长：1234分钟|剩余时长：1766分钟");
    EXPECT_EQ(popup->array1.size(), 1u);
    EXPECT_FALSE(popup->progressHUD()->isShowing());
}

// Each case scripts one answer and opens a new pop-up. The first case fills the labels from the
// first array element's data, and its null CumulationLeft keeps the label text with an empty
// number. A top-level object, an empty array or a non-object element leaves every label empty.
// Status 500 writes 暂时没有数据 into the first label. An empty answer shows the timeout alert, and the
// HUD is hidden in every case.
TEST_F(WifiTimePopupTest, Replies)
{
    struct Case {
        ScriptedAnswer answer;
        std::string labels;
        std::string alert;
    };
    const std::vector<Case> cases = {
        { ScriptedAnswer::json(nlohmann::json::parse(
              R"([{"data":{"CumulationTotall":"10","CumulationAlready":4,"CumulationLeft":null}}])")),
          "总时长：10分钟|在线时长：4分钟|剩余时长：分钟", "" },
        { ScriptedAnswer::json(nlohmann::json::parse(R"({"data":{"CumulationTotall":"10"}})")), "||", "" },
        { ScriptedAnswer::json(nlohmann::json::parse(R"([])")), "||", "" },
        { ScriptedAnswer::json(nlohmann::json::parse(R"([3])")), "||", "" },
        { ScriptedAnswer::withStatus(500), "暂时没有数据||", "" },
        { ScriptedAnswer::empty(), "||", testsupport::kServerTimeoutAlert },
    };
    signIn();
    for (const auto& c : cases) {
        server().script(refserver::kWifiTimePopupPath, c.answer);
        auto popup = openPopup();
        EXPECT_EQ(labels(*popup), c.labels) << c.answer.body;
        EXPECT_EQ(visibleAlert(), c.alert) << c.answer.body;
        EXPECT_FALSE(popup->progressHUD()->isShowing());
        ui::AlertView::removeAll();
    }
}

// The 260 by 250 panel starts centred at scale 1.1, reaches 0.9 after the first bounce and
// identity after the later one. Every button in it sits at y 190.
TEST_F(WifiTimePopupTest, ThePanelBouncesInAndTheButtonSitsAt190)
{
    signIn();
    auto popup = openPopup();
    auto panel = popup->popView.lock();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->bounds().size, (ui::Size { 260, 250 }));
    EXPECT_EQ(panel->center(), navigation()->view()->bounds().center());
    EXPECT_EQ(panel->transform(), ui::Transform::scale(1.1));
    loop().advance(WifiView::kFirstBounceDuration);
    EXPECT_EQ(panel->transform(), ui::Transform::scale(0.9));
    loop().advance(WifiView::kLaterBounceDuration);
    EXPECT_EQ(panel->transform(), ui::Transform::identity());
    for (const auto& child : panel->subviews()) {
        if (auto* button = dynamic_cast<ui::Button*>(child.get())) {
            EXPECT_EQ(button->frame(), (ui::Rect { 15, 190, 230, 40 }));
        }
    }
    // The cover is attached directly to the navigation view, not to the pop-up's own view.
    EXPECT_TRUE(popup->cover()->superview() == navigation()->view().get());
}

// After 确定 the pop-up stays attached while its 0.3-second animation runs. Only then are it, its
// view and the cover removed.
TEST_F(WifiTimePopupTest, ClosesAfterItsAnimation)
{
    signIn();
    auto popup = openPopup();
    loop().advance(0.5);
    tap("确定");
    EXPECT_TRUE(popup->parentViewController());
    loop().advance(0.3);
    EXPECT_FALSE(popup->parentViewController());
    EXPECT_FALSE(popup->view()->superview());
    EXPECT_FALSE(popup->cover()->superview());
}

// This delegate declines through answers, so btnClick must not call its close method.
struct Decliner : wifiViewDelegate {
    bool answers(Callback) const override { return false; }
    void popViewCloseBtnDidClick() override { ++calls; }
    int calls { 0 };
};

// Keeps the default answers, so btnClick reaches its close method.
struct Taker : wifiViewDelegate {
    void popViewCloseBtnDidClick() override { ++calls; }
    int calls { 0 };
};

TEST_F(WifiTimePopupTest, BtnClickAsksTheDelegateFirst)
{
    // The panel alone, in no window: its close action is called directly.
    auto panel = ui::make<WifiView>(ui::Rect { 0, 0, 260, 250 });
    // With no delegate set, the call must simply return.
    panel->btnClick(); // no delegate
    auto decliner = std::make_shared<Decliner>();
    panel->delegate = ui::WeakRef<wifiViewDelegate>(decliner);
    panel->btnClick();
    EXPECT_EQ(decliner->calls, 0);
    auto taker = std::make_shared<Taker>();
    panel->delegate = ui::WeakRef<wifiViewDelegate>(taker);
    panel->btnClick();
    EXPECT_EQ(taker->calls, 1);
}

// The three frames include a zero-size one and one with insets. The picture's frame is 50 by 50 at
// the origin every time, and the 120-wide title is centred under it: (50 − 120) / 2 = −35, at y
// 55.
TEST_F(WifiTimePopupTest, AWiFiButtonShowsItsPictureAboveItsTitleWhateverItsSize)
{
    struct Case {
        ui::Rect frame;
        ui::EdgeInsets insets;
    };
    const Case cases[] = {
        { { 10, 10, 50, 80 }, {} },
        { { 0, 0, 200, 30 }, { 4, 6, 4, 6 } },
        { { 0, 0, 0, 0 }, {} },
    };
    for (const auto& c : cases) {
        auto button = ui::make<WiFiButton>(c.frame);
        // The 80 by 40 picture does not match the 50 by 50 frame, so the aspect-fit content mode
        // matters here.
        button->setImage(media::Image::filled({ 80, 40 }, 0xFF46B98Au));
        button->setTitle("上WIFI");
        button->setContentEdgeInsets(c.insets);
        button->layoutIfNeeded();
        EXPECT_EQ(button->imageView()->frame(), (ui::Rect { 0, 0, 50, 50 })) << c.frame.width();
        EXPECT_EQ(button->titleLabel()->frame(), (ui::Rect { -35, 55, 120, 20 })) << c.frame.width();
        EXPECT_EQ(button->titleLabel()->textAlignment(), ui::TextAlignment::Center);
        EXPECT_EQ(button->titleLabel()->font(), ui::Font::systemFont(18));
        EXPECT_EQ(button->imageView()->contentMode(), ui::ContentMode::ScaleAspectFit);
    }
}

} // namespace
