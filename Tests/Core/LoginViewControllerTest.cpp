/*
 * Tests the login pop-up that SetUp opens over the harness's navigation controller: its layout,
 * the input limits on its fields, the code-request countdown and how sign-in replies are handled.
 * Each test drives it by taps or direct text, against scripted, held or real reference-server
 * answers. Timers are stepped with advance(), and network waits run through until() or settle().
 * An accepted sign-in leads to the profile fetch, which the harness sees as two "loginSuccess"
 * posts. Closing removes the view at once and detaches the controller from its parent only after
 * kCloseDuration.
 */
#include "Tests/Core/LoginPopupHarness.h"

#include "Class/Core/Accounts/LoginViewController.h"
#include "Class/Core/Helpers/OutsideValues.h"
#include "Class/Core/Accounts/RegisterViewController.h"

#include "Platform/Foundation/Log.h"
#include "Platform/UI/Views/View.h"
#include "Tests/Support/AlertTexts.h"

#include <gtest/gtest-spi.h>

namespace {

using coretest::PopupHarness;
using foundation::Json;

class LoginTest : public PopupHarness {
protected:
    void SetUp() override
    {
        PopupHarness::SetUp();
        // The fixture keeps the returned shared pointer. Tests that reset it are checking how long
        // the controller itself lives.
        login = LoginViewController::openOver(*navigation);
    }

    // The countdown is shown in the code button's title, so most countdown checks read it here.
    std::string codeTitle() const { return login->vcodeBtn()->currentTitle(); }

    // Types text into a field as the keyboard does, one character at a time.
    static void typeInto(ui::TextField& field, const std::string& text)
    {
        // Taking focus first routes each insertion through the field as keyboard input would.
        field.becomeFirstResponder();
        // The piece length comes from the UTF-8 lead byte: four bytes from 0xF0, three from 0xE0,
        // two from 0xC0 and one otherwise. A Chinese character is therefore inserted whole, never
        // as half a character.
        for (size_t i = 0; i < text.size();) {
            size_t length = 1;
            const auto lead = static_cast<unsigned char>(text[i]);
            if (lead >= 0xF0)
                length = 4;
            else if (lead >= 0xE0)
                length = 3;
            else if (lead >= 0xC0)
                length = 2;
            field.insertText(text.substr(i, length));
            i += length;
        }
    }

    // Sign-in with a code the server is told to answer with reply.
    void signInAnswered(const Json& reply)
    {
        // setText bypasses the input hooks, so a full-length number and code are in place before
        // the tap. The tests treat the indicator hiding as the reply having been handled.
        server().script(action("Student/reg"), refserver::ScriptedAnswer::json(reply));
        login->mobile()->setText("13800138000");
        login->vcode()->setText("123456");
        tap("登录");
        ASSERT_TRUE(until([&] { return !login->progressHUD()->isShowing(); }));
    }

    // Both conditions are needed, because a close removes the view at once but clears the parent
    // only after kCloseDuration.
    bool isClosed() const { return login->parentViewController() == nullptr && login->view()->superview() == nullptr; }

    std::shared_ptr<LoginViewController> login;
};

// A 260×300 panel centred on the host. The mobile field (x 15, width 230) leaves 15 points on each
// side; the code field ends at 140 and the button runs from 145 to 245.
TEST_F(LoginTest, LaysCoverAndPanelOverTheNavigationController)
{
    auto host = navigation->view();
    EXPECT_EQ(login->parentViewController(), navigation);
    EXPECT_EQ(login->view()->superview(), host.get());
    EXPECT_EQ(login->cover()->superview(), host.get());
    EXPECT_EQ(login->popView()->bounds(), (ui::Rect { 0, 0, 260, 300 }));
    EXPECT_EQ(login->popView()->center(), host->bounds().center());
    EXPECT_EQ(login->mobile()->frame(), (ui::Rect { 15, 105, 230, 40 }));
    EXPECT_EQ(login->vcode()->frame(), (ui::Rect { 15, 160, 125, 40 }));
    EXPECT_EQ(login->vcodeBtn()->frame(), (ui::Rect { 145, 160, 100, 40 }));
    EXPECT_EQ(codeTitle(), "获取验证码");
    EXPECT_EQ(login->mobile()->placeholder(), "请输入手机号");
    EXPECT_EQ(login->vcode()->placeholder(), "请输入验证码");
    EXPECT_EQ(login->mobile()->keyboardType(), ui::KeyboardType::PhonePad);
    EXPECT_EQ(login->vcode()->keyboardType(), ui::KeyboardType::NumberPad);
}

// In these samples numbers whose second digit is 2 to 8 pass, 11 and 19 fail, and 154 fails though
// 150 and 155 pass. A number of 10 or 12 digits, a letter, a comma, a leading space, an empty text
// or full-width digits are all refused.
TEST_F(LoginTest, PhoneNumberRule)
{
    const struct {
        const char* number;
        bool accepted;
    } cases[] = {
        { "13800138000", true },  { "18012345678", true },  { "18912345678", true },  { "15512345678", true },
        { "15012345678", true },  { "17012345678", true },  { "12012345678", true },  { "14712345678", true },
        { "16612345678", true },  { "18,12345678", false }, { "15,12345678", false }, { "15412345678", false },
        { "1380013800", false },  { "138001380001", false }, { "11012345678", false }, { "19012345678", false },
        { "1380013800a", false }, { "", false },            { " 13800138000", false }, { "１３８００１３８０００", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoginViewController::matchesMobilePattern(c.number), c.accepted) << c.number;
}

// settle() lets any queued send go out before the check that nothing reached "Student/regSms".
TEST_F(LoginTest, ARefusedNumberAlertsAndSendsNothing)
{
    for (const char* number : { "15412345678", "1380013800", "18,12345678" }) {
        login->mobile()->setText(number);
        tap("获取验证码");
        EXPECT_EQ(visibleAlert(), "提示|请输入正确的手机号|确定") << number;
        EXPECT_FALSE(login->isCountingDown());
        EXPECT_EQ(codeTitle(), "获取验证码");
        ui::AlertView::removeAll();
    }
    testsupport::settle();
    EXPECT_TRUE(server().requestsTo(action("Student/regSms")).empty());
}

TEST_F(LoginTest, FieldsStopAtTheirLengthAndAlwaysTakeANewline)
{
    // Typed input stops at 11 characters for the mobile field and 6 for the code.
    typeInto(*login->mobile(), "138001380001234");
    EXPECT_EQ(login->mobile()->text(), "13800138000");
    typeInto(*login->vcode(), "1234567");
    EXPECT_EQ(login->vcode()->text(), "123456");

    // Calls the field hook directly with a range and replacement, without typing.
    auto& delegate = static_cast<ui::TextFieldDelegate&>(*login);
    // A newline is allowed even at full length. Replacing the last character keeps the length at
    // 11 and passes. Pasting is judged by the resulting length, and seven Chinese characters
    // exceed the code's six.
    const struct {
        bool mobile;
        const char* before;
        ui::Range range;
        const char* replacement;
        bool allowed;
    } cases[] = {
        { true, "13800138000", { 11, 0 }, "\n", true },
        { true, "13800138000", { 11, 0 }, "1", false },
        { true, "13800138000", { 10, 1 }, "9", true },
        { true, "", { 0, 0 }, "138001380001", false },
        { true, "", { 0, 0 }, "13800138000", true },
        { false, "123456", { 6, 0 }, "\n", true },
        { false, "123456", { 6, 0 }, "7", false },
        { false, "12345", { 5, 0 }, "6", true },
        { false, "", { 0, 0 }, "一二三四五六七", false },
    };
    for (const auto& c : cases) {
        auto& field = c.mobile ? *login->mobile() : *login->vcode();
        field.setText(c.before);
        EXPECT_EQ(delegate.shouldChangeCharactersInRange(field, c.range, c.replacement), c.allowed)
            << c.before << " + " << c.replacement;
    }
}

// The title reads 90 as soon as the tap is handled, before any reply. Counting continues through 1
// + 79 + 9 + 1 = 90 seconds, with single digits zero-padded ("01"). At zero the button shows a
// different text from its first one and is enabled again, and the further 30 seconds show that the
// timer has stopped.
TEST_F(LoginTest, CountdownRunsNinetySecondsOnTheMainLoop)
{
    login->mobile()->setText("13800138000");
    tap("获取验证码");
    EXPECT_EQ(codeTitle(), "90秒后重新获取");
    EXPECT_FALSE(login->vcodeBtn()->isEnabled());
    const auto sms = waitForRequest(action("Student/regSms"));
    ASSERT_TRUE(sms);
    EXPECT_EQ(sms->field("mobile"), "13800138000");
    ASSERT_TRUE(until([&] { return !login->progressHUD()->isShowing(); }));
    EXPECT_EQ(server().lastRequestTo(action("Student/regSms"))->status, 200);
    EXPECT_EQ(visibleAlert(), "");

    advance(1);
    EXPECT_EQ(codeTitle(), "89秒后重新获取");
    // Counting down, the button takes no taps.
    EXPECT_NONFATAL_FAILURE(tap("89秒后重新获取"), "does not take touches");
    advance(79);
    EXPECT_EQ(codeTitle(), "10秒后重新获取");
    advance(9);
    EXPECT_EQ(codeTitle(), "01秒后重新获取");
    EXPECT_FALSE(login->vcodeBtn()->isEnabled());
    advance(1);
    EXPECT_EQ(codeTitle(), "获取手机验证码");
    EXPECT_TRUE(login->vcodeBtn()->isEnabled());
    EXPECT_FALSE(login->isCountingDown());
    advance(30);
    EXPECT_EQ(codeTitle(), "获取手机验证码");
}

// A 500 ends the countdown at once and sets the same title as its natural end. The alert has an
// empty title part, and advancing afterwards changes nothing.
TEST_F(LoginTest, ATransportFailureResetsTheCountdown)
{
    server().script(action("Student/regSms"), refserver::ScriptedAnswer::withStatus(500, "oops"));
    login->mobile()->setText("13800138000");
    tap("获取验证码");
    EXPECT_EQ(login->progressHUD()->labelText(), "正在获取");
    EXPECT_TRUE(login->progressHUD()->isShowing());
    ASSERT_TRUE(until([&] { return !login->progressHUD()->isShowing(); }));
    EXPECT_EQ(codeTitle(), "获取手机验证码");
    EXPECT_TRUE(login->vcodeBtn()->isEnabled());
    EXPECT_EQ(visibleAlert(), "|网络不给力,请稍后重试|确定");
    advance(5);
    EXPECT_EQ(codeTitle(), "获取手机验证码");
}

// An empty reply alerts but keeps counting: 90 − 3 = 87.
TEST_F(LoginTest, AnEmptyCodeReplyAlertsAndTheCountdownGoesOn)
{
    server().script(action("Student/regSms"), refserver::ScriptedAnswer::empty());
    login->mobile()->setText("13800138000");
    tap("获取验证码");
    ASSERT_TRUE(until([&] { return !login->progressHUD()->isShowing(); }));
    EXPECT_EQ(visibleAlert(), testsupport::kServerTimeoutAlert);
    advance(3);
    EXPECT_EQ(codeTitle(), "87秒后重新获取");
}

// The button is kept before the close. After the fixture drops its reference, 120 seconds (more
// than the 85 left) must leave the title at 85, which shows the timer no longer reaches it. The
// weak pointer then shows that the controller has been freed.
TEST_F(LoginTest, ClosingStopsEveryLaterTitleChange)
{
    login->mobile()->setText("13800138000");
    tap("获取验证码");
    // The indicator covers the screen until the reply; only then can a finger reach the close button.
    ASSERT_TRUE(until([&] { return !login->progressHUD()->isShowing(); }));
    advance(5);
    EXPECT_EQ(codeTitle(), "85秒后重新获取");
    auto button = login->vcodeBtn();
    tapPicture("close");
    EXPECT_EQ(login->view()->superview(), nullptr);
    EXPECT_EQ(login->cover()->superview(), nullptr);
    advance(LoginViewController::kCloseDuration);
    EXPECT_EQ(login->parentViewController(), nullptr);
    std::weak_ptr<LoginViewController> watch = login;
    login.reset();
    advance(120);
    EXPECT_EQ(button->currentTitle(), "85秒后重新获取");
    testsupport::settle();
    EXPECT_TRUE(watch.expired());
}

// The code is checked locally, so no sign-in request is sent and the pop-up stays open.
TEST_F(LoginTest, ACodeOfFiveCharactersIsRefused)
{
    login->mobile()->setText("13800138000");
    login->vcode()->setText("12345");
    tap("登录");
    EXPECT_EQ(visibleAlert(), "提示|请输入正确的验证码|确定");
    testsupport::settle();
    EXPECT_TRUE(server().requestsTo(action("Student/reg")).empty());
    EXPECT_FALSE(isClosed());
}

TEST_F(LoginTest, SignInRepliesBranchOnTheirError)
{
    // Each case resets the profile first: "id" is removed and phoneNum is set to "old". An
    // expectation of "old" therefore means the reply wrote no phoneNum.
    struct Case {
        const char* name;
        Json reply;
        Json id;          // stored "id" afterwards (null: none)
        Json phoneNum;    // stored "phoneNum" afterwards (null: none)
        const char* alert;
        bool registers;
    };
    // Accepted ids are positive integers written without leading zeros, spaces or a fraction; a
    // number such as 47.0 also passes. A null phoneNum is stored as "". An accepted reply without
    // phoneNum, as well as errors 1 and 10, leave no phoneNum at all, while every other refusal
    // keeps "old". Only error 1 opens registration.
    const Case cases[] = {
        { "signed in", { { "error", 0 }, { "id", "1024" }, { "phoneNum", "13800138000" } }, "1024", "13800138000", "",
          false },
        { "numeric error text", { { "error", "0" }, { "id", 1024 }, { "phoneNum", nullptr } }, 1024, "", "", false },
        // Accepted without a student id is no sign-in: nothing is stored.
        { "null id", { { "error", 0 }, { "id", nullptr }, { "phoneNum", "13800138000" } }, nullptr, "old", "", false },
        { "empty id", { { "error", 0 }, { "id", "" }, { "phoneNum", "13800138000" } }, nullptr, "old", "", false },
        { "list id", { { "error", 0 }, { "id", Json::array({ 1 }) } }, nullptr, "old", "", false },
        { "object id", { { "error", 0 }, { "id", { { "id", 1 } } } }, nullptr, "old", "", false },
        { "no id", { { "error", 0 }, { "phoneNum", "13800138000" } }, nullptr, "old", "", false },
        // An id is a positive decimal integer, as text or as a number.
        { "id 0", { { "error", 0 }, { "id", 0 }, { "phoneNum", "13800138000" } }, nullptr, "old", "", false },
        { "id \"0\"", { { "error", 0 }, { "id", "0" }, { "phoneNum", "13800138000" } }, nullptr, "old", "", false },
        { "id \"-1\"", { { "error", 0 }, { "id", "-1" }, { "phoneNum", "13800138000" } }, nullptr, "old", "", false },
        { "id -1", { { "error", 0 }, { "id", -1 }, { "phoneNum", "13800138000" } }, nullptr, "old", "", false },
        { "blank id", { { "error", 0 }, { "id", " " }, { "phoneNum", "13800138000" } }, nullptr, "old", "", false },
        { "id 1e308", { { "error", 0 }, { "id", 1e308 }, { "phoneNum", "13800138000" } }, nullptr, "old", "", false },
        { "id 1.5", { { "error", 0 }, { "id", 1.5 }, { "phoneNum", "13800138000" } }, nullptr, "old", "", false },
        { "id \"047\"", { { "error", 0 }, { "id", "047" }, { "phoneNum", "13800138000" } }, nullptr, "old", "", false },
        { "id \" 47\"", { { "error", 0 }, { "id", " 47" }, { "phoneNum", "13800138000" } }, nullptr, "old", "", false },
        { "id \"4.7\"", { { "error", 0 }, { "id", "4.7" }, { "phoneNum", "13800138000" } }, nullptr, "old", "", false },
        { "id with a NUL", { { "error", 0 }, { "id", std::string("47\0" "11", 5) }, { "phoneNum", "13800138000" } },
          nullptr, "old", "", false },
        { "phoneNum with a NUL",
          { { "error", 0 }, { "id", "1024" }, { "phoneNum", std::string("138\0" "00", 6) } }, nullptr, "old", "", false },
        { "phoneNum with a control character", { { "error", 0 }, { "id", "1024" }, { "phoneNum", "138\x1b" } },
          nullptr, "old", "", false },
        // Outside values have their own budget: a sign-in past it fails.
        { "phoneNum past the budget of one outside value",
          { { "error", 0 }, { "id", "1024" }, { "phoneNum", std::string(OutsideValues::kMaxValueBytes, '1') } },
          nullptr, "old", "", false },
        { "id 47 as a number", { { "error", 0 }, { "id", 47 }, { "phoneNum", "13800138000" } }, 47, "13800138000", "",
          false },
        { "id 47.0 as a number", { { "error", 0 }, { "id", 47.0 }, { "phoneNum", "13800138000" } }, 47.0, "13800138000",
          "", false },
        { "no phoneNum", { { "error", 0 }, { "id", "1024" } }, "1024", nullptr, "", false },
        { "new number", { { "error", 1 } }, nullptr, nullptr, "", true },
        { "wrong code", { { "error", 10 } }, nullptr, nullptr, "提示|验证码错误|确定", false },
        { "other error", { { "error", 7 }, { "id", "99" } }, nullptr, "old", "", false },
        // Only a whole "error" of 0 is an acceptance.
        { "no error", { { "id", "1024" }, { "phoneNum", "13800138000" } }, nullptr, "old", "", false },
        { "null error", { { "error", nullptr }, { "id", "1024" }, { "phoneNum", "13800138000" } }, nullptr, "old", "",
          false },
        { "error 0.5", { { "error", 0.5 }, { "id", "1024" }, { "phoneNum", "13800138000" } }, nullptr, "old", "", false },
        { "error \"0abc\"", { { "error", "0abc" }, { "id", "1024" }, { "phoneNum", "13800138000" } }, nullptr, "old", "",
          false },
        { "error false", { { "error", false }, { "id", "1024" }, { "phoneNum", "13800138000" } }, nullptr, "old", "",
          false },
        { "error 1.5", { { "error", 1.5 } }, nullptr, "old", "", false },
        { "a list", Json::array({ 1, 2 }), nullptr, "old", "", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        defaults().removeObjectForKey("id");
        defaults().setObject("old", StudentProfile::kPhoneNum);
        // Every case ends with the pop-up closed, so each one opens a fresh pop-up.
        login = LoginViewController::openOver(*navigation);
        signInAnswered(c.reply);
        // An accepted sign-in is stored with the profile its fetch brings (or
        // alone when none comes), so the fetch ends first; the profile may hold
        // the server's text form of the same id, which means the same student.
        ASSERT_TRUE(testsupport::settle());
        EXPECT_EQ(foundation::textOf(defaults().objectForKey("id")), foundation::textOf(c.id));
        EXPECT_EQ(defaults().objectForKey("id").is_null(), c.id.is_null());
        EXPECT_EQ(defaults().objectForKey(StudentProfile::kPhoneNum), c.phoneNum);
        EXPECT_EQ(visibleAlert(), c.alert);
        // The pop-up closes after every reply in the table, including a wrong code.
        EXPECT_EQ(login->view()->superview(), nullptr);
        advance(LoginViewController::kCloseDuration);
        EXPECT_TRUE(isClosed());
        auto registration = childOfNavigation<RegisterViewController>();
        EXPECT_EQ(registration != nullptr, c.registers);
        // Any registration screen is removed by hand, so the next case starts without one.
        if (registration) {
            EXPECT_EQ(registration->mobile, "13800138000");
            EXPECT_EQ(registration->view()->superview(), navigation->view().get());
            registration->removeFromParentViewController();
            registration->view()->removeFromSuperview();
        }
        testsupport::settle();
        ui::AlertView::removeAll();
    }
}

// An empty sign-in reply keeps the pop-up open and shows the timeout alert. A 502 only hides the
// indicator: no alert appears, and the pop-up is still open a second later.
TEST_F(LoginTest, AnEmptySignInReplyKeepsThePopupAndAFailureOnlyHidesTheIndicator)
{
    server().script(action("Student/reg"), refserver::ScriptedAnswer::empty());
    login->mobile()->setText("13800138000");
    login->vcode()->setText("123456");
    tap("登录");
    EXPECT_EQ(login->progressHUD()->labelText(), "正在登录");
    ASSERT_TRUE(until([&] { return !login->progressHUD()->isShowing(); }));
    EXPECT_EQ(visibleAlert(), testsupport::kServerTimeoutAlert);
    ui::AlertView::removeAll();

    server().script(action("Student/reg"), refserver::ScriptedAnswer::withStatus(502));
    tap("登录");
    ASSERT_TRUE(until([&] { return !login->progressHUD()->isShowing(); }));
    EXPECT_EQ(visibleAlert(), "");
    advance(1);
    EXPECT_FALSE(isClosed());
}

TEST_F(LoginTest, TheDemoStudentSignsInWithTheCodeTheServerSent)
{
    foundation::Settings::set("DEMO_SMS_CODE", ""); // a random code this time
    foundation::LogCapture log;
    login->mobile()->setText("13800138000");
    tap("获取验证码");
    ASSERT_TRUE(until([&] { return !login->progressHUD()->isShowing(); }));
    // The code exists only in the reference server's table, so it is read from there.
    const auto sent = server().data().query("SELECT code FROM sms_code WHERE mobile = ?", { "13800138000" });
    ASSERT_EQ(sent.size(), 1u);
    const auto code = store::textOf(sent.front(), "code");
    ASSERT_EQ(code.size(), 6u);

    login->vcode()->setText(code);
    tap("登录");
    const auto reg = waitForRequest(action("Student/reg"));
    ASSERT_TRUE(reg);
    EXPECT_EQ(reg->field("vcode"), code);
    // Waits for both "loginSuccess" posts, that is, until the profile fetch has been stored.
    ASSERT_TRUE(until([&] { return loginPosts.size() == 2; }));
    EXPECT_EQ(defaults().stringForKey("id"), "1024");
    EXPECT_EQ(defaults().stringForKey("phoneNum"), "13800138000");
    EXPECT_EQ(defaults().stringForKey("school_name"), "维尔莫拉示范大学");
    EXPECT_EQ(defaults().stringForKey("school_id"), "1");
    EXPECT_EQ(defaults().objectForKey("head"), "");
    EXPECT_EQ(defaults().objectForKey("student_head"), "");
    const auto fetch = server().lastRequestTo(action("Student/getStudent"));
    ASSERT_TRUE(fetch);
    EXPECT_EQ(fetch->field("student_id"), "1024");
    EXPECT_EQ(fetch->status, 200);
    // The code, the sign and the whole number never reach the log.
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.find(code), std::string::npos) << line;
        EXPECT_EQ(line.find(reg->field("sign")), std::string::npos) << line;
        EXPECT_EQ(line.find("13800138000"), std::string::npos) << line;
    }
}

// Focusing either field raises the panel by 60 points. Moving between the fields does not raise it
// twice, and dismissing the keyboard restores its resting centre.
TEST_F(LoginTest, EditingRaisesThePanelAndEndingLowersIt)
{
    const double resting = login->popView()->center().y;
    login->mobile()->becomeFirstResponder();
    EXPECT_DOUBLE_EQ(login->popView()->center().y, resting - 60);
    login->vcode()->becomeFirstResponder();
    EXPECT_DOUBLE_EQ(login->popView()->center().y, resting - 60);
    login->dismissKeyboard();
    EXPECT_FALSE(login->vcode()->isFirstResponder());
    EXPECT_DOUBLE_EQ(login->popView()->center().y, resting);
}

} // namespace

TEST_F(LoginTest, ASignInReplyToAClosedPopupStillRunsToItsEnd)
{
    // The answer is held until it is released, so the sign-in stays pending across the close.
    const auto signInReply = server().scriptHeld(
        action("Student/reg"), refserver::ScriptedAnswer::json({ { "error", 0 }, { "id", "1024" }, { "phoneNum", "13800138000" } }));
    login->mobile()->setText("13800138000");
    login->vcode()->setText("123456");
    ASSERT_TRUE(tap("登录"));
    // Closed while the sign-in is on its way, and nobody else holds it. The
    // sign-in's HUD covers the pop-up meanwhile, so no finger reaches the close
    // button: it is pressed directly, as a close from elsewhere would come.
    login->popView()->closeButton()->sendActionsForControlEvents(ui::ControlEvents::TouchUpInside);
    advance(LoginViewController::kCloseDuration);
    ASSERT_TRUE(isClosed());
    std::weak_ptr<LoginViewController> closed = login;
    login.reset();
    // The pending sign-in still holds the controller after the fixture drops its own reference.
    ASSERT_FALSE(closed.expired());
    // The sign-in reaches the server, and its reply lands only now.
    ASSERT_TRUE(settleBesideHeld());
    server().releaseAnswers(signInReply);

    // The reply is handled all the same: the student is signed in and the profile fetched.
    ASSERT_TRUE(until([&] { return loginPosts.size() == 2; }));
    EXPECT_EQ(defaults().stringForKey("id"), "1024");
    EXPECT_EQ(defaults().stringForKey("school_name"), "维尔莫拉示范大学");
    // Then only its page-visit upload holds it, a minute after it loaded.
    advance(60);
    // After 60 more seconds nothing holds the closed controller, and the weak pointer expires.
    ASSERT_TRUE(testsupport::runUntil([&] { return closed.expired(); }));
}
