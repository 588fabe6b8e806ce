/*
 * Tests the app's own side-menu screens against the scripted reference server: the message list,
 * the about page with its update check and download, the feedback form, help, and the personal
 * centre. PopupHarness supplies the navigation stack, the stored defaults, server scripting and
 * the waiting helpers. push puts a fresh screen on top without animation, and most loops pop back
 * to the root after each case so the next screen starts anew. A script set for an action answers
 * that screen's later loads, and cases clear recorded requests between rounds so each wait sees
 * only its own request.
 */
#include "Tests/Core/LoginPopupHarness.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/SideMenu/AvatarPicture.h"
#include "Class/Core/SideMenu/HelpViewController.h"
#include "Class/Core/Accounts/LoginViewController.h"
#include "Class/Core/Accounts/RegisterViewController.h"
#include "Class/Core/Web/KXHtmlViewController.h"
#include "Class/Core/SideMenu/PersonalCenterController.h"
#include "Class/Core/SideMenu/YIfankuiViewController.h"
#include "Class/Core/SideMenu/fankuiViewController.h"
#include "Class/Core/SideMenu/messageVC.h"

#include "Platform/Desktop/ViewQueries.h"
#include "Platform/Foundation/Log.h"
#include "Platform/UI/Views/Application.h"
#include "Platform/UI/Text/Label.h"
#include "Tests/Support/AlertTexts.h"

namespace {

using coretest::PopupHarness;
using foundation::Json;
using refserver::ScriptedAnswer;

class OwnPagesTest : public PopupHarness {
protected:
    // Creates a new screen of the given type and pushes it without animation, so it is the top
    // view controller as soon as this returns.
    template<class Screen>
    std::shared_ptr<Screen> push()
    {
        auto screen = std::make_shared<Screen>();
        navigation->pushViewController(screen, false);
        return screen;
    }
    // The loads a screen started have been answered and their replies handled.
    void settle() { settleLoads(); }
};

// The msg_id sent is PushUserInfo's msgType, whether it is stored as a number or as text. It falls
// back to "3" when nothing is stored or the payload has no msgType.
TEST_F(OwnPagesTest, TheMessageTypeComesFromTheLastPayload)
{
    const struct {
        Json payload;
        const char* msgId;
    } cases[] = { { Json(), "3" }, { Json { { "msgType", 2 } }, "2" }, { Json { { "msgType", "5" } }, "5" },
                  { Json { { "aps", Json::object() } }, "3" } };
    for (const auto& c : cases) {
        if (c.payload.is_null())
            defaults().removeObjectForKey("PushUserInfo");
        else
            defaults().setObject(c.payload, "PushUserInfo");
        // Clearing first makes waitForRequest find this round's request and not one left from an
        // earlier round.
        server().clearRequests();
        auto list = push<messageVC>();
        const auto sent = waitForRequest(action("PersonalCenter/getMsgPage"));
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->field("msg_id"), c.msgId);
        navigation->popToRootViewController(false);
    }
}

// The log names the requested type but not the stored push's title or url.
TEST_F(OwnPagesTest, TheMessageListLogsTheTypeItAsksForNotTheStoredPush)
{
    defaults().setObject(Json { { "msgType", 2 }, { "title", "明天停水" }, { "url", "http://example.edu/private-page" } },
                         "PushUserInfo");
    foundation::LogCapture log;
    auto list = push<messageVC>();
    ASSERT_TRUE(waitForRequest(action("PersonalCenter/getMsgPage")));
    EXPECT_TRUE(log.contains("msgType=2"));
    for (const char* fragment : { "明天停水", "private-page" })
        EXPECT_FALSE(log.contains(fragment)) << fragment;
}

// The demo reply holds three messages. Tapping the third, which has no url of its own, opens the
// stored payload's url, while the first opens its own page under the API root.
TEST_F(OwnPagesTest, OnlyAListMemberFillsTheMessagesAndARowOpensItsPage)
{
    auto list = push<messageVC>();
    ASSERT_TRUE(until([&] { return list->listArr.size() == 3; })) << "the demo's three messages of type 3";
    EXPECT_EQ(list->numberOfRowsInSection(*list->messageTab, 0), 3);

    defaults().setObject(Json { { "url", "http://example.edu/payload" } }, "PushUserInfo");
    ASSERT_TRUE(tapView(list->messageTab->cellForRowAtIndexPath(ui::IndexPath::forRow(2, 0)).get()));
    auto page = std::dynamic_pointer_cast<KXHtmlViewController>(navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->name, "详细");
    EXPECT_EQ(page->url, "http://example.edu/payload") << "the third message has no url of its own";
    navigation->popViewController(false);
    ASSERT_TRUE(tapView(list->messageTab->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)).get()));
    page = std::dynamic_pointer_cast<KXHtmlViewController>(navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->url, server().apiRoot() + "apps/demo/banner1.html");
    navigation->popViewController(false);

    // None of these replies carries a list array: an object without "list", a bare array, and a
    // "list" that is text. Each must empty the list.
    for (const auto& answer : { ScriptedAnswer::json({ { "error", 0 } }), ScriptedAnswer::json(Json::array({ 1 })),
                                ScriptedAnswer::json({ { "error", 0 }, { "list", "none" } }) }) {
        // Seeds one stale item, so the wait below proves the reply cleared it.
        list->listArr = { std::make_shared<MessageItem>() };
        server().script(action("PersonalCenter/getMsgPage"), answer);
        list->allmessage();
        ASSERT_TRUE(until([&] { return list->listArr.empty(); }));
    }
}

// With the bar hidden, the list's header holds the back button and the title
// under the status bar, and the back button leaves the list.
TEST_F(OwnPagesTest, TheMessageListHeaderHoldsTheBackButtonAndTitleUnderTheStatusBar)
{
    auto list = push<messageVC>();
    navigation->finishPendingTransition();
    settle();
    window().layoutIfNeeded();
    ASSERT_TRUE(navigation->isNavigationBarHidden());
    // The title is found by its text and the back button by its picture, and the expected rects
    // are in the list view's coordinates.
    auto* title = dynamic_cast<ui::Label*>(desktop::topmostVisible(window(), desktop::showsText("消息列表")));
    ui::View* back = desktop::topmostVisible(window(), desktop::showsPicture("BACK"));
    // The picture is drawn inside the button, so the topmost view showing it may be a child;
    // walking up reaches the button that takes the tap.
    while (back && !dynamic_cast<ui::Button*>(back))
        back = back->superview();
    ASSERT_TRUE(title && back);
    EXPECT_EQ(title->convertRectToView(title->bounds(), list->view().get()), (ui::Rect { 40, 26, 100, 30 }));
    EXPECT_EQ(back->convertRectToView(back->bounds(), list->view().get()), (ui::Rect { 0, 31, 20, 20 }));
    EXPECT_EQ(title->textColor(), ui::Color::white());
    EXPECT_EQ(title->font(), ui::Font::systemFont(18));
    EXPECT_EQ(title->textAlignment(), ui::TextAlignment::Left);
    ASSERT_TRUE(tapView(*back));
    navigation->finishPendingTransition();
    EXPECT_NE(navigation->topViewController(), list);
}

// newest_version is compared with the current build whether it arrives as a number or as text, and
// only a larger value offers the download. A missing field, an empty list and an object reply all
// report the current build. Replies without the field leave the stored newest_version as the newer
// reply set it.
TEST_F(OwnPagesTest, TheUpdateCheckOffersOnlyANewerBuild)
{
    const struct {
        const char* name;
        Json reply;
        const char* alert;
    } cases[] = {
        { "same number", Json::array({ { { "newest_version", 20150707 }, { "url", "https://x.example/a" } } }), "温馨提示|已是最新版本|确认" },
        { "same text", Json::array({ { { "newest_version", "20150707" }, { "url", "https://x.example/a" } } }), "温馨提示|已是最新版本|确认" },
        { "newer", Json::array({ { { "newest_version", 20150708 }, { "url", "https://x.example/a" } } }), "升级提示|有版本更新|取消|下载" },
        { "missing", Json::array({ { { "url", "https://x.example/a" } } }), "温馨提示|已是最新版本|确认" },
        { "empty list", Json::array(), "温馨提示|已是最新版本|确认" },
        { "an object", Json { { "error", 1 } }, "温馨提示|已是最新版本|确认" },
    };
    auto about = push<fankuiViewController>();
    for (const auto& c : cases) {
        server().script(action("School/getUpdateInfo"), ScriptedAnswer::json(c.reply));
        about->getUpdateInfo();
        ASSERT_TRUE(until([] { return ui::AlertView::visible() != nullptr; })) << c.name;
        EXPECT_EQ(visibleAlert(), c.alert) << c.name;
        // Removing the alert lets the next case's wait see only a fresh one.
        ui::AlertView::removeAll();
    }
    EXPECT_EQ(about->newest_version, "20150708");
}

// Button 1 of the upgrade alert is the download. Of these addresses, only the itms-apps and https
// ones are opened; tel, javascript and empty addresses open nothing.
TEST_F(OwnPagesTest, DownloadOpensOnlyACheckedAddress)
{
    auto about = push<fankuiViewController>();
    for (const auto& [url, opened] : std::vector<std::pair<std::string, bool>> {
             { "itms-apps://itunes.apple.com/app/id1", true }, { "https://x.example/app", true },
             { "tel:123", false }, { "javascript:alert(1)", false }, { "", false } }) {
        // Resetting the application empties its opened-URL list, so each case counts only its own
        // open.
        ui::Application::shared().reset();
        server().script(action("School/getUpdateInfo"),
                        ScriptedAnswer::json(Json::array({ { { "newest_version", 20160101 }, { "url", url } } })));
        about->getUpdateInfo();
        ASSERT_TRUE(until([] { return ui::AlertView::visible() != nullptr; }));
        ui::AlertView::visible()->clickButtonAtIndex(1);
        EXPECT_EQ(ui::Application::shared().openedURLs().size(), opened ? 1u : 0u) << url;
    }
}

// The counter works from the trimmed text's length in UTF-16 units. Surrounding blanks and the
// newline count for nothing, the emoji weighs the same as the two CJK characters, and the count
// goes negative past the limit.
TEST_F(OwnPagesTest, TheCounterWeighsTheTrimmedTextInUtf16Units)
{
    const struct {
        std::string text;
        const char* shown;
    } cases[] = { { "", "200" }, { "abc", "198" }, { "中文", "198" }, { " a b \n", "198" }, { std::string(401, 'x'), "0" },
                  { std::string(402, 'x'), "-1" }, { "😀", "198" } };
    defaults().setObject("1024", "id");
    auto form = push<YIfankuiViewController>();
    // Checked before any change, since the label stays blank until the first change.
    EXPECT_EQ(form->numLabel->text(), "") << "blank until the first change";
    for (const auto& c : cases) {
        form->FKtextView->setText(c.text);
        form->textViewDidChange(*form->FKtextView);
        EXPECT_EQ(form->numLabel->text(), c.shown) << c.text;
    }
}

// Text of blanks only is not empty, so it is sent as typed. The fields are signed in the order
// school id, city id, id, name, mobile and content, together with the timestamp. After success,
// confirming the alert pops back to the root. With name and mobile removed, student_name is sent
// empty, and an error reply shows no alert and leaves the form on top.
TEST_F(OwnPagesTest, FeedbackSendsBlanksSignsInOrderAndOnlyOnce)
{
    defaults().setObject("1024", "id");
    defaults().setObject("李明", "name");
    defaults().setObject("13800138000", "mobile");
    auto form = push<YIfankuiViewController>();
    form->sendMessage();
    EXPECT_EQ(visibleAlert(), "温馨提示|您还没有输入内容哦!!|确定");
    ui::AlertView::removeAll();

    form->FKtextView->setText("   ");
    // Delaying the reply by 0.3 s makes the second sendMessage land while the first is still in
    // flight.
    server().script(action("Organization/saveAdvise"), ScriptedAnswer::json({ { "error", 0 } }).after(0.3));
    form->sendMessage();
    form->sendMessage();
    ASSERT_TRUE(until([] { return ui::AlertView::visible() != nullptr; }));
    const auto sent = server().requestsTo(action("Organization/saveAdvise"));
    ASSERT_EQ(sent.size(), 1u) << "a second tap while sending sends nothing";
    EXPECT_EQ(sent[0].field("content"), "   ") << "blanks only are sent, untrimmed";
    EXPECT_EQ(sent[0].field("school_id"), "-1");
    EXPECT_EQ(sent[0].field("city_id"), "229");
    EXPECT_EQ(sent[0].field("sign"), ApiRequest::sign({ "-1", "229", "1024", "李明", "13800138000", "   " },
                                                      sent[0].field("timestamp")));
    EXPECT_EQ(visibleAlert(), "成功|您的建议已经提交成功|确定");
    ui::AlertView::visible()->clickButtonAtIndex(0);
    // Advancing one transition lets the pop after the confirmation finish before the top is
    // checked.
    advance(ui::ViewController::kTransitionDuration);
    EXPECT_EQ(navigation->topViewController(), root);

    defaults().removeObjectForKey("name");
    defaults().removeObjectForKey("mobile");
    auto again = push<YIfankuiViewController>();
    again->FKtextView->setText("好");
    server().script(action("Organization/saveAdvise"), ScriptedAnswer::json({ { "error", 1 } }));
    again->sendMessage();
    // Waits for both the second request and the end of sending, so the reply has been handled
    // before checking that no alert appeared.
    ASSERT_TRUE(until([&] { return server().requestsTo(action("Organization/saveAdvise")).size() == 2 && !again->isSending(); }));
    EXPECT_EQ(server().requestsTo(action("Organization/saveAdvise"))[1].field("student_name"), "");
    EXPECT_EQ(visibleAlert(), "") << "a refusal shows nothing";
    EXPECT_EQ(navigation->topViewController(), again);
}

// Row 1 of the about table is feedback. When signed out it opens the login pop-up as a child of
// the navigation and pushes no screen.
TEST_F(OwnPagesTest, FeedbackSignedOutOpensTheLoginPopUp)
{
    auto about = push<fankuiViewController>();
    ASSERT_TRUE(tapView(about->aboutTableView->cellForRowAtIndexPath(ui::IndexPath::forRow(1, 0)).get()));
    EXPECT_TRUE(childOfNavigation<LoginViewController>());
    EXPECT_EQ(navigation->topViewController(), about);
}

// The demo lists three items. An empty reply shows the server-timeout alert, a 500 shows the
// network alert with an empty title, and both leave the list without sections.
TEST_F(OwnPagesTest, HelpListsItemsAndFailuresLeaveItEmpty)
{
    auto help = push<HelpViewController>();
    ASSERT_TRUE(until([&] { return help->_datas.size() == 3; })) << "the demo's items for every school";
    ASSERT_EQ(help->sectionList()->numberOfSections(), 3);
    EXPECT_EQ(help->sectionList()->titleBar(0)->titleForState(ui::ControlState::Normal), "如何完善个人信息？");
    navigation->popToRootViewController(false);

    server().script(action("School/getHelpProblemsList"), ScriptedAnswer::empty());
    auto empty = push<HelpViewController>();
    ASSERT_TRUE(until([] { return ui::AlertView::visible() != nullptr; }));
    EXPECT_EQ(visibleAlert(), testsupport::kServerTimeoutAlert);
    EXPECT_TRUE(empty->_datas.empty());
    ui::AlertView::removeAll();

    server().script(action("School/getHelpProblemsList"), ScriptedAnswer::withStatus(500));
    auto failed = push<HelpViewController>();
    ASSERT_TRUE(until([] { return ui::AlertView::visible() != nullptr; }));
    EXPECT_EQ(visibleAlert(), "|网络不给力|确定");
    EXPECT_EQ(failed->sectionList()->numberOfSections(), 0);
}

// A stored school_name, even an empty one, skips the student fetch. Without it, the fetched record
// is stored: place becomes "87" with a non-empty placeName looked up for it, keys the record lacks
// stay unset, and a null value is stored as empty text.
TEST_F(OwnPagesTest, ThePersonalCentreFetchesOnlyWithoutASchoolName)
{
    defaults().setObject("1024", "id");
    defaults().setObject("", "school_name");
    push<PersonalCenterController>();
    settle();
    EXPECT_TRUE(server().requestsTo(action("Student/getStudent")).empty()) << "an empty name is a value";

    defaults().removeObjectForKey("school_name");
    defaults().removeObjectForKey("placeName");
    auto centre = push<PersonalCenterController>();
    ASSERT_TRUE(until([&] { return centre->school->text() == "学校-维尔莫拉示范大学"; }));
    EXPECT_EQ(defaults().stringForKey("place"), "87");
    EXPECT_EQ(centre->birthplace->text(), "籍贯-" + defaults().stringForKey("placeName"));
    EXPECT_FALSE(defaults().stringForKey("placeName").empty());
    EXPECT_TRUE(defaults().objectForKey("city_id").is_null());
    EXPECT_TRUE(defaults().objectForKey("head").is_null());
    EXPECT_EQ(defaults().stringForKey("other"), "") << "null is stored as empty text";
    EXPECT_FALSE(defaults().objectForKey("other").is_null());
}

// An error object, an array, or an object whose id is empty is not taken as a student record, so
// the stored id and name stay as they were.
TEST_F(OwnPagesTest, APersonalCentreFetchStoresOnlyAStudentRecord)
{
    for (const auto& reply : { Json { { "error", 1 } }, Json::array({ { { "id", "1024" } } }), Json { { "id", "" } } }) {
        defaults().setObject("1024", "id");
        defaults().setObject("李明", "name");
        defaults().removeObjectForKey("school_name");
        server().script(action("Student/getStudent"), ScriptedAnswer::json(reply));
        auto centre = push<PersonalCenterController>();
        ASSERT_TRUE(waitForRequest(action("Student/getStudent")));
        settle();
        EXPECT_EQ(defaults().stringForKey("id"), "1024") << reply.dump();
        EXPECT_EQ(defaults().stringForKey("name"), "李明") << reply.dump();
        navigation->popToRootViewController(false);
        server().clearRequests();
    }
    // A key the record lacks is removed.
    defaults().setObject("x", "fav");
    defaults().removeObjectForKey("school_name");
    // A record that is stored replaces the saved keys: fav, which it lacks, is removed, and sex 1
    // shows the girl picture.
    server().script(action("Student/getStudent"), ScriptedAnswer::json({ { "id", "1024" }, { "sex", 1 }, { "school_name", "S" } }));
    auto centre = push<PersonalCenterController>();
    ASSERT_TRUE(until([&] { return centre->school->text() == "学校-S"; }));
    EXPECT_TRUE(defaults().objectForKey("fav").is_null());
    EXPECT_EQ(centre->iconImage->image()->name(), "girlImage");
}

// On opening, the stored placeName is shown unchanged. Once the fetch lands, a place that matches
// a city, as a number or as numeric text, replaces the name; any other value keeps the old name.
TEST_F(OwnPagesTest, TheBirthplaceFollowsAMatchingPlaceAndOtherwiseStaysAsItWas)
{
    struct Case {
        const char* what;
        Json place; // null: the record has no "place"
        const char* placeName;
    };
    const Case cases[] = {
        { "match", 87, "杭州" },
        { "match as text", "87", "杭州" },
        { "no match", 99999, "旧城" },
        { "no match as text", "西湖", "旧城" },
        { "none", nullptr, "旧城" },
    };
    for (const auto& c : cases) {
        defaults().setObject("1024", "id");
        defaults().setObject("旧城", "placeName");
        defaults().setObject("12", "place");
        defaults().removeObjectForKey("school_name");
        Json record { { "id", "1024" }, { "school_name", "S" } };
        if (!c.place.is_null())
            record["place"] = c.place;
        server().script(action("Student/getStudent"), ScriptedAnswer::json(record));
        auto centre = push<PersonalCenterController>();
        EXPECT_EQ(centre->birthplace->text(), "籍贯-旧城") << c.what << ": a stored name is shown as it is";
        ASSERT_TRUE(until([&] { return centre->school->text() == "学校-S"; })) << c.what;
        EXPECT_EQ(defaults().stringForKey("placeName"), c.placeName) << c.what;
        EXPECT_EQ(centre->birthplace->text(), std::string("籍贯-") + c.placeName) << c.what;
        // A record without place also removes the stored place.
        if (c.place.is_null()) {
            EXPECT_TRUE(defaults().objectForKey("place").is_null()) << c.what;
        }
        navigation->popToRootViewController(false);
        server().clearRequests();
    }
}

TEST_F(OwnPagesTest, WithoutABirthplaceTheLabelShowsItsPrefixAlone)
{
    // "place" is set-up's only source: without it, or with an id no city has, nothing is stored.
    for (const Json& place : { Json(), Json("99999"), Json("") }) {
        defaults().setObject("维尔莫拉示范大学", "school_name");
        defaults().removeObjectForKey("placeName");
        if (place.is_null())
            defaults().removeObjectForKey("place");
        else
            defaults().setObject(place, "place");
        // With a school_name stored no fetch is made, so set-up alone decides what the label
        // shows.
        auto centre = push<PersonalCenterController>();
        EXPECT_EQ(centre->birthplace->text(), "籍贯-") << place.dump();
        EXPECT_TRUE(defaults().objectForKey("placeName").is_null()) << place.dump();
        navigation->popToRootViewController(false);
    }
}

// Covers both sexes, with and without a saved avatar. A saved picture is shown with the sex text
// beside it. Without one, the sex picture stands in and the sex label stays empty.
TEST_F(OwnPagesTest, TheCardShowsTheSavedAvatarWithTheSexOrTheSexsPicture)
{
    defaults().setObject("维尔莫拉示范大学", "school_name");
    defaults().setObject("杭州", "placeName");
    for (const bool saved : { false, true })
        for (const int sex : { 0, 1 }) {
            defaults().setObject(sex, "sex");
            // Removing the file first stops a case without a save from picking up the previous
            // case's picture.
            std::filesystem::remove(AvatarPicture::path());
            if (saved)
                AvatarPicture::save(*media::Image::filled({ 5, 5 }, 0xffff0000));
            auto centre = push<PersonalCenterController>();
            // Appended: one temporary string added to another draws a false
            // -Wrestrict from GCC 12 at -O2.
            const std::string which = std::to_string(saved).append(std::to_string(sex));
            if (saved) {
                EXPECT_EQ(centre->iconImage->image()->pixelWidth(), 5) << which;
                EXPECT_EQ(centre->sexlabel->text(), sex ? "(女)" : "(男)") << which;
            } else {
                EXPECT_EQ(centre->iconImage->image()->name(), sex ? "girlImage" : "boyImage") << which;
                EXPECT_EQ(centre->sexlabel->text(), "") << which;
            }
            EXPECT_EQ(centre->birthplace->text(), "籍贯-杭州");
            navigation->popToRootViewController(false);
        }
}

// Row 0 opens registration as a pop-up with no mobile filled in. Row 1, tapped once the pop-up is
// closed, pushes the student information form.
TEST_F(OwnPagesTest, ThePersonalCentreRowsOpenRegistrationAndTheForm)
{
    defaults().setObject("1024", "id");
    defaults().setObject("维尔莫拉示范大学", "school_name");
    auto centre = push<PersonalCenterController>();
    EXPECT_EQ(centre->title(), "个人中心");
    ASSERT_TRUE(tapView(centre->tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)).get()));
    auto registration = childOfNavigation<RegisterViewController>();
    ASSERT_TRUE(registration);
    EXPECT_FALSE(registration->mobile.has_value());
    // The registration pop-up lies over the centre: the student closes it first.
    ASSERT_TRUE(tapPicture("close"));
    // Advancing a second lets the pop-up finish closing so that the centre's row takes the tap.
    advance(1.0);
    ASSERT_TRUE(tapView(centre->tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(1, 0)).get()));
    advance(ui::ViewController::kTransitionDuration);
    EXPECT_EQ(navigation->topViewController()->className(), "CompleteStudentInfoController");
}

} // namespace
