/*
 * Tests that run line scripts through the headless driver against a 320 × 568 key window and check
 * its exit status, what it prints and which buttons it pressed. Each test builds views under the
 * fixture's root and lets `run` feed a script to a new driver, after registering any commands the
 * test put in `extra`. `Taps` and the other small recorders note what the app saw. The `out` and
 * `err` streams belong to the fixture and are never emptied between runs, so a test that checks
 * `err` after several runs clears it first.
 */
#include "Platform/Desktop/HeadlessDriver.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Settings.h"
#include "Platform/UI/Controllers/ActionSheet.h"
#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Views/AppExit.h"
#include "Platform/UI/Views/GestureRecognizer.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Lists/ScrollView.h"
#include "Platform/UI/Text/TextField.h"
#include "Platform/UI/Text/TextView.h"
#include "Platform/UI/Controllers/ViewController.h"
#include "Platform/UI/Views/Window.h"
#include "Tests/Support/PlatformTest.h"

#include <sstream>

namespace {

// Keeps presses in the order they came, named by the action that ran, so a test can tell which of
// two buttons with the same title a tap reached.
class Taps {
public:
    std::vector<std::string> seen;
    void first() { seen.push_back("first"); }
    void second() { seen.push_back("second"); }
};

// Counts ends of deceleration; the paging swipe below expects exactly one.
class Recorder : public ui::ScrollViewDelegate {
public:
    int endedDecelerating { 0 };
    void scrollViewDidEndDecelerating(ui::ScrollView&) override { ++endedDecelerating; }
};

class HeadlessDriverTest : public testsupport::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // The screen setting is given the window's 320 × 568 size before the window is built.
        foundation::Settings::set("SCREEN", "320x568@1");
        window = std::make_shared<ui::Window>(ui::Rect { 0, 0, 320, 568 });
        window->setRootViewController(std::make_shared<ui::ViewController>());
        window->makeKeyAndVisible();
        root = window->rootViewController()->view();
    }
    void TearDown() override
    {
        window.reset();
        PlatformTest::TearDown();
    }
    // The button calls the given `Taps` member on a touch that ends inside it. Being added last,
    // it lies above every earlier subview of root.
    std::shared_ptr<ui::Button> addButton(const std::string& title, ui::Rect frame, void (Taps::*action)())
    {
        auto button = std::make_shared<ui::Button>(frame);
        button->setTitle(title);
        button->addTarget(taps, action, ui::ControlEvents::TouchUpInside);
        root->addSubview(button);
        return button;
    }
    // Each call makes a new driver, so no driver state outlives a script. Output is appended to
    // the fixture's shared streams, and the driver's status is returned.
    int run(const std::string& script)
    {
        std::istringstream in(script);
        desktop::HeadlessDriver driver(out, err);
        for (auto& [name, handler] : extra)
            driver.registerCommand(name, handler);
        return driver.run(in);
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::View> root;
    std::shared_ptr<Taps> taps = std::make_shared<Taps>();
    std::ostringstream out;
    std::ostringstream err;
    // Commands that a test adds by name before calling `run`.
    std::map<std::string, desktop::HeadlessDriver::Handler> extra;
};

TEST_F(HeadlessDriverTest, TapFindsTheTopmostVisibleViewByTextPictureOrTag)
{
    // Two buttons share this title; the later one lies on top, so `tap 同名` presses the one with
    // `second`.
    addButton("同名", { 10, 10, 100, 40 }, &Taps::first);
    addButton("同名", { 10, 60, 100, 40 }, &Taps::second);
    auto hidden = addButton("藏起来", { 10, 110, 100, 40 }, &Taps::first);
    // A hidden button cannot be tapped: its script fails with 1 and the error names the title.
    hidden->setHidden(true);
    auto tagged = addButton("", { 10, 160, 100, 40 }, &Taps::first);
    tagged->setTag(42);
    auto pictured = addButton("", { 10, 210, 100, 40 }, &Taps::second);
    pictured->setImage(media::Image::named("some_picture"));

    // Blank lines and lines starting with `#` are skipped. `tag:42` reaches the tagged button
    // (`first`) and `picture:` reaches the pictured one (`second`).
    EXPECT_EQ(run("tap 同名\n\n# a comment\ntap tag:42\ntap picture:some_picture\n"), 0) << err.str();
    EXPECT_EQ(taps->seen, (std::vector<std::string> { "second", "first", "second" }));

    EXPECT_EQ(run("tap 藏起来\n"), 1);
    EXPECT_NE(err.str().find("藏起来"), std::string::npos);
}

TEST_F(HeadlessDriverTest, TapAtAPointReachesWhatAnswersThereAndFailsWhereNothingDoes)
{
    // A picture without a name (one downloaded at run time) that a tap recogniser answers, inside a bar-like view.
    auto bar = ui::make<ui::View>(ui::Rect { 16, 22, 230, 40 });
    // In root coordinates the logo spans 16–46 × 27–57, so `point:31,42` lands on it and its tap
    // recogniser runs `first`.
    auto logo = ui::make<ui::ImageView>(ui::Rect { 0, 5, 30, 30 });
    logo->setUserInteractionEnabled(true);
    logo->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(taps, &Taps::first));
    bar->addSubview(logo);
    root->addSubview(bar);
    // This button spans 10–110 × 100–140, so `point: 60 , 120` (spaces allowed) presses it.
    addButton("按钮", { 10, 100, 100, 40 }, &Taps::second);

    EXPECT_EQ(run("tap point:31,42\ntap point: 60 , 120\n"), 0) << err.str();
    EXPECT_EQ(taps->seen, (std::vector<std::string> { "first", "second" }));

    // The first two points land on nothing that answers a tap. The other four are not an X,Y pair
    // within 0–319 × 0–567: one has no Y, one has a non-number, 320 is one past the right edge,
    // and one is negative.
    const struct {
        const char* script;
        const char* says;
    } failures[] = {
        { "tap point:200,42\n", "does nothing" }, // the bar beside the logo answers no tap
        { "tap point:300,500\n", "does nothing" },
        { "tap point:31\n", "point:X,Y" },
        { "tap point:x,42\n", "point:X,Y" },
        { "tap point:320,42\n", "point:X,Y" },
        { "tap point:-1,42\n", "point:X,Y" },
    };
    for (const auto& failure : failures) {
        err.str("");
        EXPECT_EQ(run(failure.script), 1) << failure.script;
        EXPECT_NE(err.str().find(failure.says), std::string::npos) << failure.script << err.str();
    }
    // None of the failing scripts pressed anything, so the count stays at the two earlier presses.
    EXPECT_EQ(taps->seen.size(), 2u);
}

// A finger meets what lies over a named target: the step stops the script,
// naming the target and what covers it, and presses nothing.
TEST_F(HeadlessDriverTest, ANamedTapOnACoveredTargetStopsTheScriptNamingWhatCoversIt)
{
    // The button has both a title and a picture, so both ways of naming it meet each cover.
    auto button = addButton("同名", { 10, 10, 100, 40 }, &Taps::first);
    button->setImage(media::Image::named("some_picture"));
    const struct {
        const char* cover;
        std::function<std::shared_ptr<ui::View>()> show;
        const char* says;
    } covers[] = {
        { "an alert",
          [] {
              // Three covers are tried: an alert, an action sheet shown in the window, and a plain
              // view as large as root. The last one is reported by its class and frame.
              auto alert = ui::make<ui::AlertView>("提示", "有新版本", nullptr, "确定");
              alert->show();
              return std::shared_ptr<ui::View>(alert);
          },
          "covered by " },
        { "an action sheet",
          [this] {
              auto sheet = ui::make<ui::ActionSheet>("", nullptr, "取消", "", std::vector<std::string> { "拍照" });
              sheet->showInView(window.get());
              return std::shared_ptr<ui::View>(sheet);
          },
          "covered by " },
        { "a dimmer",
          [this] {
              auto dimmer = ui::make<ui::View>(root->bounds());
              root->addSubview(dimmer);
              return dimmer;
          },
          "covered by View (0, 0, 320, 568)" },
    };
    for (const auto& cover : covers) {
        const auto shown = cover.show();
        // The first line fails, so the second `tap 同名` never runs. The error starts with the
        // script's line number and the step as written.
        for (const std::string target : { "同名", "picture:some_picture" }) {
            err.str("");
            EXPECT_EQ(run("tap " + target + "\ntap 同名\n"), 1) << cover.cover << " " << target;
            EXPECT_NE(err.str().find("line 1: tap " + target + ": "), std::string::npos) << cover.cover << err.str();
            EXPECT_NE(err.str().find(cover.says), std::string::npos) << cover.cover << err.str();
        }
        // Removing the cover and any alert before the next case leaves each case facing only its
        // own cover.
        shown->removeFromSuperview();
        ui::AlertView::removeAll();
    }
    // No press got through any cover. With all of them gone, both forms of the tap press the
    // button.
    EXPECT_TRUE(taps->seen.empty());
    EXPECT_EQ(run("tap 同名\ntap picture:some_picture\n"), 0) << err.str();
    EXPECT_EQ(taps->seen, (std::vector<std::string> { "first", "first" }));
}

// A screen whose one button pushes the next screen, animated.
class PushingScreen : public ui::ViewController {
public:
    std::shared_ptr<ui::ViewController> next;
    void viewDidLoad() override
    {
        // This button sits at 0–320 × 200–300, where `inside` sits on the pushed screen, so the
        // second tap of the script aims at the same place.
        auto button = ui::make<ui::Button>(ui::Rect { 0, 200, 320, 100 });
        button->setTitle("推入");
        button->addTarget(this, &PushingScreen::push, ui::ControlEvents::TouchUpInside);
        view()->addSubview(button);
    }

private:
    // The push is animated, and this screen must sit inside a navigation controller for it to
    // work.
    void push() { navigationController()->pushViewController(next, true); }
};

// A person waits for a pushed screen to stop before touching it: the tap on
// a button of the screen that slides in waits out the push on the clock,
// then presses it, where the window would have dropped the touch.
TEST_F(HeadlessDriverTest, TapWaitsUntilAScreenThatSlidesInHasStopped)
{
    auto first = std::make_shared<PushingScreen>();
    first->next = std::make_shared<ui::ViewController>();
    auto inside = ui::make<ui::Button>(ui::Rect { 0, 200, 320, 100 });
    inside->setTitle("里面");
    inside->addTarget(taps, &Taps::second, ui::ControlEvents::TouchUpInside);
    first->next->view()->addSubview(inside);
    // A second window, made key, holds the navigation stack.
    auto pushing = ui::make<ui::Window>(ui::Rect { 0, 0, 320, 568 });
    pushing->setRootViewController(std::make_shared<ui::NavigationController>(first));
    pushing->makeKeyAndVisible();

    // The loop's clock advances by at least the transition's length, and by less than 0.1 s more
    // than that. This shows the tap waited on the clock and no longer.
    const double start = loop().now();
    EXPECT_EQ(run("tap 推入\ntap 里面\n"), 0) << err.str();
    EXPECT_EQ(taps->seen, std::vector<std::string> { "second" });
    EXPECT_GE(loop().now() - start, ui::ViewController::kTransitionDuration);
    EXPECT_LT(loop().now() - start, ui::ViewController::kTransitionDuration + 0.1);
    // Gives key status back to the fixture's window, which `pushing` took.
    window->makeKeyWindow();
}

TEST_F(HeadlessDriverTest, FailuresStopTheScriptWithStatusOne)
{
    // Each script fails at its first line: an unknown command, a target that isn't there, a
    // malformed tag or wait, a bad swipe direction, typing with no field to type in, return and
    // tapalert with nothing to act on, and a screenshot with no path.
    const char* scripts[] = {
        "frobnicate\ntap 同名\n",
        "tap nothing here\n",
        "tap tag:7\n",
        "tap tag:x\n",
        "wait soon\n",
        "wait -1\n",
        "swipe sideways\n",
        "type 没有输入框\n",
        "return\n",
        "tapalert 确定\n",
        "screenshot\n",
    };
    // If any script ran past its failing first line, the following `tap 同名` would press this
    // button; `seen` stays empty.
    addButton("同名", { 10, 10, 100, 40 }, &Taps::first);
    for (const char* script : scripts) {
        err.str("");
        EXPECT_EQ(run(script), 1) << script;
        EXPECT_FALSE(err.str().empty()) << script;
    }
    EXPECT_TRUE(taps->seen.empty());
}

TEST_F(HeadlessDriverTest, AnAppThatEndsItselfStopsTheScriptWithItsStatus)
{
    addButton("同名", { 10, 10, 100, 40 }, &Taps::first);
    foundation::TimerPtr timer;
    // Schedules an exit with status 3 one second of loop time later. The returned timer is held in
    // the test's `timer`.
    extra["quitlater"] = [&timer](desktop::HeadlessDriver&, const std::string&) {
        timer = foundation::RunLoop::main().after(1.0, [] { ui::AppExit::request(3); });
        return true;
    };
    // Trace: `wait 0.5` leaves the exit 0.5 s away, and the first tap presses the button. `wait 1`
    // reaches the exit, so the script stops with 3. The second tap and the unknown command never
    // run, and nothing is written to `err`.
    EXPECT_EQ(run("quitlater\nwait 0.5\ntap 同名\nwait 1\ntap 同名\nfrobnicate\n"), 3);
    EXPECT_EQ(taps->seen, std::vector<std::string> { "first" }) << "nothing runs after the app ended";
    EXPECT_TRUE(err.str().empty());
    // Resets AppExit's state after the test.
    ui::AppExit::reset();
}

TEST_F(HeadlessDriverTest, WaitMovesTheClockAndFiresTimers)
{
    int fired = 0;
    // A timer repeating each second: a 2.5 s wait passes 1 s and 2 s, so it fires twice.
    auto token = loop().scheduleTimer(1.0, true, [&] { ++fired; });
    const double start = loop().now();
    EXPECT_EQ(run("wait 2.5\n"), 0);
    EXPECT_DOUBLE_EQ(loop().now(), start + 2.5);
    EXPECT_EQ(fired, 2);
}

TEST_F(HeadlessDriverTest, SwipeDragsTheScrollViewUnderTheCentre)
{
    auto scroll = std::make_shared<ui::ScrollView>(ui::Rect { 0, 0, 320, 568 });
    // Three pages, each 320 wide, with paging on.
    scroll->setContentSize({ 960, 568 });
    scroll->setPagingEnabled(true);
    auto recorder = std::make_shared<Recorder>();
    scroll->setDelegate(recorder);
    root->addSubview(scroll);

    // A swipe with no length moves one page, to offset 320, and deceleration ends once.
    EXPECT_EQ(run("swipe left\n"), 0) << err.str();
    EXPECT_EQ(scroll->contentOffset().x, 320);
    EXPECT_EQ(recorder->endedDecelerating, 1);
    // With a length of 320, the swipe moves back one page, to offset 0.
    EXPECT_EQ(run("swipe right 320\n"), 0) << err.str();
    EXPECT_EQ(scroll->contentOffset().x, 0);

    scroll->removeFromSuperview();
    // With no scroll view under the centre, the swipe fails.
    EXPECT_EQ(run("swipe up\n"), 1);
}

// A text view is a scroll view: a swipe over a text longer than it scrolls
// the text, up to show later lines and back down to the first.
TEST_F(HeadlessDriverTest, SwipeScrollsATextViewUnderTheCentre)
{
    auto textView = ui::make<ui::TextView>(ui::Rect { 0, 0, 320, 568 });
    // 80 lines make the text far taller than the 568-point view, so there is room to scroll.
    std::string text = "第1行";
    for (int line = 2; line <= 80; ++line)
        text += "\n第" + std::to_string(line) + "行";
    textView->setText(text);
    root->addSubview(textView);

    EXPECT_EQ(run("swipe up 300\n"), 0) << err.str();
    // The offset can exceed the 300-point swipe because the release keeps gliding.
    EXPECT_GE(textView->contentOffset().y, 300) << "the finger's way and the release's glide";
    EXPECT_EQ(run("swipe down\n"), 0) << err.str();
    EXPECT_EQ(textView->contentOffset().y, 0);
}

TEST_F(HeadlessDriverTest, DumpStackAndAddedCommands)
{
    auto label = std::make_shared<ui::Label>(ui::Rect { 5, 6, 50, 20 });
    label->setText("标题");
    root->addSubview(label);
    auto invisible = std::make_shared<ui::Label>(ui::Rect { 5, 30, 50, 20 });
    invisible->setText("看不见");
    invisible->setAlpha(0);
    root->addSubview(invisible);
    auto picture = std::make_shared<ui::ImageView>(ui::Rect { 0, 40, 10, 10 });
    picture->setImage(media::Image::named("logo"));
    label->addSubview(picture);

    // A handler gets the rest of its line as its argument and writes through the driver's `out`.
    // Returning true lets the script go on.
    extra["greet"] = [](desktop::HeadlessDriver& d, const std::string& who) {
        d.out() << "hello " << who << "\n";
        return true;
    };
    EXPECT_EQ(run("dump\nstack\ngreet 同学\n"), 0) << err.str();
    // The label with alpha 0 is left out of the dump. Each child is indented under its parent with
    // its frame in the parent's coordinates. `stack` then prints the one controller.
    EXPECT_EQ(out.str(),
              "Window (0, 0, 320, 568)\n"
              "  View (0, 0, 320, 568)\n"
              "    Label (5, 6, 50, 20) \"标题\"\n"
              "      ImageView (0, 40, 10, 10) picture:logo\n"
              "ViewController\n"
              "hello 同学\n");
}

// A sign-in form: the button shows what was typed in an alert.
class SignIn {
public:
    // A weak pointer, so SignIn does not keep the field alive; if the field is gone, the message
    // shows no number.
    std::weak_ptr<ui::TextField> field;
    void send()
    {
        auto typed = field.lock();
        ui::make<ui::AlertView>("提示", "手机号 " + (typed ? typed->text() : std::string()), nullptr, "确定",
                                std::vector<std::string> { "重发" })
            ->show();
    }
};

class Returns : public ui::TextFieldDelegate {
public:
    int count { 0 };
    // Returning true after counting; the one `return` line in the script makes the count 1.
    bool textFieldShouldReturn(ui::TextField&) override
    {
        ++count;
        return true;
    }
};

TEST_F(HeadlessDriverTest, AScriptTapsTypesReadsTheAlertAndDumpsTheTree)
{
    auto field = std::make_shared<ui::TextField>(ui::Rect { 10, 100, 300, 40 });
    field->setPlaceholder("请输入手机号");
    auto returns = std::make_shared<Returns>();
    field->setDelegate(returns);
    root->addSubview(field);
    auto signIn = std::make_shared<SignIn>();
    signIn->field = field;
    auto button = std::make_shared<ui::Button>(ui::Rect { 10, 160, 300, 40 });
    button->setTitle("登录");
    button->addTarget(signIn, &SignIn::send, ui::ControlEvents::TouchUpInside);
    root->addSubview(button);

    // Trace: tapping the placeholder starts editing the field, and the two `type` lines append to
    // give 13800138000. `return` asks the delegate. `tap 登录` shows the alert, and `alert` prints
    // its title, message and buttons. After `tapalert` closes it, the next `alert` prints "no
    // alert", and `dump` lists the field, the button with its inner label, and the keyboard.
    EXPECT_EQ(run("tap 请输入手机号\n"
                  "type 138\n"
                  "type 00138000\n"
                  "return\n"
                  "tap 登录\n"
                  "alert\n"
                  "tapalert 确定\n"
                  "alert\n"
                  "dump\n"),
              0)
        << err.str();
    EXPECT_EQ(returns->count, 1);
    EXPECT_EQ(out.str(),
              "title: 提示\n"
              "message: 手机号 13800138000\n"
              "buttons: [确定] [重发]\n"
              "no alert\n"
              "Window (0, 0, 320, 568)\n"
              "  View (0, 0, 320, 568)\n"
              "    TextField (10, 100, 300, 40) \"13800138000\"\n"
              "    Button (10, 160, 300, 40) \"登录\"\n"
              "      Label (135, 11, 30, 18) \"登录\"\n"
              // The field is still edited: the keyboard shows.
              "  KeyboardPanel (0, 352, 320, 216)\n");
    // Removes any alert left over, so none reaches a later test.
    ui::AlertView::removeAll();
}

} // namespace
