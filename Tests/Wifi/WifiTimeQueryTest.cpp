// The WiFi-time query of the online panel and the notes page.

#include "Tests/Wifi/WifiTest.h"

#include "Class/Wifi/WIFIMessageViewController.h"
#include "Class/Wifi/WifiTimeDate.h"

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/Controllers/AlertView.h"
#include "RefServer/WifiTimeServer.h"
#include "Tests/Support/AlertTexts.h"

namespace {

using refserver::ScriptedAnswer;

// Opens the screen online, where the query button is shown, and taps it while counting the
// requests that reach the query path.
class WifiTimeQueryTest : public wifitest::WifiTest {
protected:
    // The panel, found online on opening.
    std::shared_ptr<WifiViewController> openPanel()
    {
        auto screen = openOnline();
        EXPECT_FALSE(screen->queryButton()->isHidden());
        return screen;
    }

    std::size_t queries() { return server().requestsTo(refserver::kWifiTimeQueryPath).size(); }

    void query()
    {
        tap("查询时长");
        testsupport::settle();
        // Settling lets the reply arrive, and advance(0) runs the main-loop work it queued.
        loop().advance(0);
    }
};

// Sets or removes the "mobile" default for each number. Accepted numbers send exactly one GET with
// the phone and the current date. Rejected ones send nothing and show the alert.
TEST_F(WifiTimeQueryTest, OnlyKorvelNumbersAreAsked)
{
    auto screen = openPanel();
    const std::vector<std::pair<std::optional<std::string>, bool>> numbers = {
        { "13312345678", true }, { "17012345678", true }, { "1331234567", false },
        { "14312345678", false }, { "+8613312345678", false }, { std::nullopt, false },
    };
    for (const auto& [mobile, accepted] : numbers) {
        if (mobile)
            defaults().setObject(*mobile, "mobile");
        else
            defaults().removeObjectForKey("mobile");
        const auto before = queries();
        query();
        if (accepted) {
            // ASSERT, because the checks below read the last request and would otherwise read an
            // older one.
            ASSERT_EQ(queries(), before + 1) << *mobile;
            const auto request = server().lastRequestTo(refserver::kWifiTimeQueryPath);
            EXPECT_EQ(request->method, "GET");
            EXPECT_EQ(request->queryValue("phone"), *mobile);
            EXPECT_EQ(request->queryValue("date"), wifiTimeQueryDateNow());
        } else {
            EXPECT_EQ(queries(), before) << mobile.value_or("none");
            EXPECT_EQ(visibleAlert(), "提示|查询功能暂时只支持Korvel号码|确定") << mobile.value_or("none");
        }
        ui::AlertView::removeAll();
    }
}

// 2015-07-07 09:03:05 gives a zero-padded 14-digit query date, 20150707090305. The pop-up joins
// the parts unpadded: 2015, 7, 7, 9, 3, 5 gives 201577935.
TEST_F(WifiTimeQueryTest, DatesOfTheQueryAndThePopUp)
{
    foundation::DateComponents when;
    when.year = 2015;
    when.month = 7;
    when.day = 7;
    when.hour = 9;
    when.minute = 3;
    when.second = 5;
    const auto time = foundation::dateFromComponents(when);
    ASSERT_TRUE(time);
    EXPECT_EQ(wifiTimeQueryDate(*time), "20150707090305");
    EXPECT_EQ(wifiTimePopupDate(*time), "201577935");
}

// A code of 1 as a number or a string shows msg. A code of 0, a missing data object or a top-level
// array shows 暂时没有数据. An empty answer gives the timeout alert. Status 500, an application/json
// content type or an HTML body gives 网络错误.
TEST_F(WifiTimeQueryTest, Replies)
{
    struct Case {
        ScriptedAnswer answer;
        std::string alert; // "" : the message label shows `label`
        std::string label;
    };
    const std::vector<Case> cases = {
        { ScriptedAnswer::text(R"({"data":{"code":1,"msg":"已用120分钟"}})", "text/html"), "", "已用120分钟" },
        { ScriptedAnswer::text(R"({"data":{"code":"1","msg":"已用7分钟"}})", "text/html"), "", "已用7分钟" },
        { ScriptedAnswer::text(R"({"data":{"code":0,"msg":"x"}})", "text/html"), "查询结果|暂时没有数据|确定", "" },
        { ScriptedAnswer::text(R"({"code":1})", "text/html"), "查询结果|暂时没有数据|确定", "" },
        { ScriptedAnswer::text(R"([{"data":{"code":1,"msg":"x"}}])", "text/html"), "查询结果|暂时没有数据|确定", "" },
        { ScriptedAnswer::empty().as("text/html"), testsupport::kServerTimeoutAlert, "" },
        { ScriptedAnswer::withStatus(500, R"({"data":{"code":1,"msg":"x"}})").as("text/html"), "提示|网络错误|确定", "" },
        { ScriptedAnswer::text(R"({"data":{"code":1,"msg":"x"}})", "application/json"), "提示|网络错误|确定", "" },
        { ScriptedAnswer::text("<html>busy</html>", "text/html"), "提示|网络错误|确定", "" },
    };
    defaults().setObject("13312345678", "mobile");
    auto screen = openPanel();
    for (const auto& c : cases) {
        // Starting from "before" shows that an answer ending in an alert leaves the label
        // untouched.
        screen->messageLabel()->setText("before");
        server().script(refserver::kWifiTimeQueryPath, c.answer);
        query();
        EXPECT_EQ(visibleAlert(), c.alert) << c.answer.body;
        EXPECT_EQ(screen->messageLabel()->text(), c.alert.empty() ? c.label : "before") << c.answer.body;
        ui::AlertView::removeAll();
    }
}

// With only signIn and no "mobile" set here, the demo server's answer fills the message label.
TEST_F(WifiTimeQueryTest, TheDemoServerKnowsTheKorvelStudent)
{
    signIn();
    auto screen = openPanel();
    query();
    EXPECT_EQ(visibleAlert(), "");
    EXPECT_EQ(screen->messageLabel()->text(), "本月已上网1234分钟,剩余1766分钟");
}

TEST_F(WifiTimeQueryTest, TheHudWaitsInThePanel)
{
    defaults().setObject("13312345678", "mobile");
    auto screen = openPanel();
    // The answer is held at the server until released, so the HUD can be checked mid-query.
    const auto reply = server().scriptHeld(refserver::kWifiTimeQueryPath,
                                           ScriptedAnswer::text(R"({"data":{"code":1,"msg":"m"}})", "text/html"));
    tap("查询时长");
    // settleBesideHeld returns once everything except the held answer has settled.
    ASSERT_TRUE(settleBesideHeld()) << "the query waits at the server";
    const auto hud = ui::ProgressHUD::HUDForView(*screen->panel());
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->labelText(), "正在查询请稍后");
    EXPECT_TRUE(hud->isShowing());
    // Releasing the answer lets the reply land, and the HUD is hidden again.
    server().releaseAnswers(reply);
    ASSERT_TRUE(testsupport::settle());
    EXPECT_FALSE(hud->isShowing());
}

TEST_F(WifiTimeQueryTest, AReplyAfterTheScreenIsGoneDoesNothing)
{
    defaults().setObject("13312345678", "mobile");
    auto screen = openPanel();
    // The page visit's upload, a minute after loading, holds the screen until then.
    loop().advance(61);
    testsupport::settle();
    const auto reply = server().scriptHeld(refserver::kWifiTimeQueryPath, ScriptedAnswer::text(R"({"data":{"code":0}})", "text/html"));
    tap("查询时长");
    // The weak pointer shows whether anything else still owns the screen after it is popped and
    // the test drops its reference.
    std::weak_ptr<WifiViewController> weak = screen;
    navigation()->popViewController(false);
    navigation()->finishPendingTransition();
    screen.reset();
    EXPECT_TRUE(weak.expired()) << "the query does not hold the screen";
    // The query reaches the server, and its reply lands only now.
    ASSERT_TRUE(settleBesideHeld());
    server().releaseAnswers(reply);
    ASSERT_TRUE(testsupport::settle());
    // The server answered with 200, yet no alert appears, although a code-0 reply on a live screen
    // ends in one.
    EXPECT_EQ(server().lastRequestTo(refserver::kWifiTimeQueryPath)->status, 200);
    EXPECT_EQ(visibleAlert(), "");
}

TEST_F(WifiTimeQueryTest, TheNotesPageShowsTheBundledNotes)
{
    auto screen = openAtForm();
    tap("注意事项");
    navigation()->finishPendingTransition();
    auto notes = std::dynamic_pointer_cast<WIFIMessageViewController>(navigation()->topViewController());
    ASSERT_TRUE(notes);
    EXPECT_EQ(notes->title(), "注意事项");
    EXPECT_FALSE(notes->webView()->bounces());
    EXPECT_NE(notes->webView()->html().find("上WIFI注意事项"), std::string::npos);
    EXPECT_EQ(notes->webView()->url().rfind("file://", 0), 0u);
    testsupport::settle();
    ASSERT_TRUE(notes->indicator());
    EXPECT_FALSE(notes->indicator()->isAnimating());
}

} // namespace
