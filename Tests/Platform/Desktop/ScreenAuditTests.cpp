// The screen audit on small screens, each built to show one fault, and the
// driver's `audit` command over it.

#include "Platform/Desktop/HeadlessDriver.h"
#include "Platform/Desktop/ScreenAudit.h"
#include "Platform/Foundation/Settings.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Controllers/NavigationBar.h"
#include "Platform/UI/Lists/ScrollView.h"
#include "Platform/UI/Controllers/ViewController.h"
#include "Platform/UI/Views/Window.h"
#include "Tests/Support/PlatformTest.h"

#include <fstream>
#include <functional>
#include <sstream>

namespace {

// A view that paints its title in a rect of its own, wider than itself: the
// fault of a zero-width title that still paints beside its button.
class OverhangingTitle : public ui::View {
public:
    using View::View;
    // The name printed in each finding, as in "drawn-outside OverhangingTitle".
    std::string className() const override { return "OverhangingTitle"; }
    // The text's rect is 60 wide from x 0 while the view's width is 0, so all of the painted text
    // lies outside the view's bounds: the "100%" of the finding.
    void draw(ui::DrawList& list) const override
    {
        ui::DrawText text;
        text.text = "照片";
        text.rect = { 0, 0, 60, bounds().height() };
        list.add(std::move(text));
    }
};

class ScreenAuditTest : public testsupport::PlatformTest {
public:
    void SetUp() override
    {
        PlatformTest::SetUp();
        foundation::Settings::set("SCREEN", "320x568@1");
        freshScreen();
    }
    // A white screen with nothing on it.
    void freshScreen()
    {
        // Each call builds a new window in place of the previous one, so every case starts from an
        // empty screen.
        window = std::make_shared<ui::Window>(ui::Rect { 0, 0, 320, 568 });
        window->setRootViewController(std::make_shared<ui::ViewController>());
        window->makeKeyAndVisible();
        root = window->rootViewController()->view();
        // A white root gives the contrast checks a known background.
        root->setBackgroundColor(ui::Color::white());
    }
    void TearDown() override
    {
        window.reset();
        PlatformTest::TearDown();
    }

    std::shared_ptr<ui::Button> button(const std::string& title, ui::Rect frame)
    {
        // Frame, title and parent are set after the button is made by type.
        auto b = ui::Button::buttonWithType(ui::ButtonType::System);
        b->setFrame(frame);
        b->setTitle(title);
        root->addSubview(b);
        return b;
    }
    std::shared_ptr<ui::Label> label(const std::string& text, ui::Rect frame)
    {
        auto l = std::make_shared<ui::Label>(frame);
        l->setText(text);
        root->addSubview(l);
        return l;
    }
    // A button whose only content is a picture at scale 2: a ground with a
    // mark of another colour at (x, y, w, h) pixels.
    std::shared_ptr<ui::Button> pictureButton(ui::Rect frame, int pixelWidth, int pixelHeight, uint32_t ground,
                                              ui::Rect mark, uint32_t ink)
    {
        // Pixels start as `ground`. A pixel takes `ink` when its centre lies in `mark`: for {48,
        // 19, 5, 3}, pixels 48–52 × 19–21 (5 × 3) do, which at scale 2 is the 2.5 × 1.5 points of
        // the finding.
        std::vector<uint32_t> pixels(static_cast<size_t>(pixelWidth * pixelHeight), ground);
        for (int y = 0; y < pixelHeight; ++y)
            for (int x = 0; x < pixelWidth; ++x)
                if (mark.contains({ x + 0.5, y + 0.5 }))
                    pixels[static_cast<size_t>(y * pixelWidth + x)] = ink;
        auto b = std::make_shared<ui::Button>(frame);
        // Scale 2 gives the picture the frame's size in points: 100 × 40 pixels are 50 × 20
        // points.
        b->setImage(media::Image::fromPixels(pixelWidth, pixelHeight, 2, std::move(pixels)));
        root->addSubview(b);
        return b;
    }
    std::shared_ptr<ui::View> plainView(ui::Rect frame, ui::Color background)
    {
        auto v = std::make_shared<ui::View>(frame);
        v->setBackgroundColor(background);
        root->addSubview(v);
        return v;
    }

    std::vector<std::string> findings()
    {
        std::vector<std::string> lines;
        // Each finding is turned into its one-line text, which the tests match.
        for (const auto& finding : desktop::auditScreen(*window))
            lines.push_back(finding.line());
        return lines;
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::View> root;
};

TEST_F(ScreenAuditTest, EachFaultGivesItsFindingWithTheViewsClassFrameAndText)
{
    // Each case starts from a fresh screen and must give exactly one finding. The finding's line
    // is matched by its start, since `rfind` at position 0 finds the prefix only there.
    const struct {
        const char* fault;
        std::function<void(ScreenAuditTest&)> build;
        const char* finding; // the start of the one finding
    } cases[] = {
        { "a button under a bar",
          [](ScreenAuditTest& t) {
              t.button("取消", { 0, 20, 80, 44 });
              // The bar is added after the button and lies over it; `back()` is the bar, whose
              // frame is set to cover the button.
              t.root->addSubview(std::make_shared<ui::NavigationBar>());
              t.root->subviews().back()->setFrame({ 0, 20, 320, 44 });
          },
          "unreachable Button (0, 20, 80, 44) \"取消\": covered by NavigationBar (0, 20, 320, 44)" },
        { "a zero-width title that still paints",
          [](ScreenAuditTest& t) { t.root->addSubview(std::make_shared<OverhangingTitle>(ui::Rect { 100, 100, 0, 20 })); },
          "drawn-outside OverhangingTitle (100, 100, 0, 20) \"照片\": painted 100% outside its bounds" },
        { "a two-line title in a one-line frame",
          [](ScreenAuditTest& t) {
              // Any number of lines, wrapped by word, in a frame 22 points high: the text needs
              // more lines than fit.
              auto title = t.label("高等数学 线性代数", { 20, 100, 80, 22 });
              title->setNumberOfLines(0);
              title->setLineBreakMode(ui::LineBreakMode::WordWrap);
          },
          "does-not-fit Label (20, 100, 80, 22) \"高等数学 线性代数\": lines left out with no ellipsis" },
        { "a label under an opaque view",
          [](ScreenAuditTest& t) {
              t.label("被盖住的文字", { 20, 200, 200, 30 });
              // A near-white opaque view over the first 60 of the label's 200 points.
              t.plainView({ 20, 200, 60, 30 }, ui::Color::rgb255(250, 250, 250));
          },
          "covered Label (20, 200, 200, 30) \"被盖住的文字\": " },
        { "white on light grey",
          [](ScreenAuditTest& t) {
              // White text on 0.85 white gives the contrast of 1.4 in the finding.
              t.plainView({ 0, 300, 320, 60 }, ui::Color::white(0.85));
              t.label("看不见", { 20, 310, 200, 40 })->setTextColor(ui::Color::white());
          },
          "invisible Label (20, 310, 200, 40) \"看不见\": contrast 1.4" },
        { "a picture button whose mark is a few pixels on a clear ground",
          [](ScreenAuditTest& t) { t.pictureButton({ 135, 400, 50, 20 }, 100, 40, 0, { 48, 19, 5, 3 }, 0xFF262626u); },
          "invisible Button (135, 400, 50, 20) \"\": its picture shows a mark of 2.5 x 1.5 points" },
        { "a picture button, light grey on white",
          [](ScreenAuditTest& t) { t.pictureButton({ 20, 400, 30, 30 }, 60, 60, 0xFFF0F0F0u, { 10, 10, 40, 40 }, 0xFFE4E4E6u); },
          "invisible Button (20, 400, 30, 30) \"\": its picture stands out from what is behind it by 1.27 : 1 at most" },
    };
    for (const auto& c : cases) {
        freshScreen();
        c.build(*this);
        const auto found = findings();
        ASSERT_EQ(found.size(), 1u) << c.fault << ":\n" << ::testing::PrintToString(found);
        EXPECT_EQ(found[0].rfind(c.finding, 0), 0u) << c.fault << ": " << found[0];
    }
}

TEST_F(ScreenAuditTest, ACleanScreenGivesNone)
{
    // Each of these cases must give no finding at all, so any false report fails the test.
    button("登录", { 20, 100, 120, 44 });
    label("一行放得下的字", { 20, 160, 280, 30 });
    auto wrapped = label("两行的说明文字，在两行高的框里", { 20, 200, 150, 50 });
    wrapped->setNumberOfLines(2);
    auto cut = label("太长的一行字被省略号截断，这没有问题", { 20, 260, 120, 30 });
    // A cut-off line that ends in an ellipsis is not reported.
    cut->setLineBreakMode(ui::LineBreakMode::TruncateTail);
    // Grey on white and white on a dark bar read well.
    label("浅灰的提示", { 20, 300, 200, 30 })->setTextColor(ui::Color::white(0.6));
    plainView({ 0, 340, 320, 60 }, ui::Color::darkGray());
    label("深色上的白字", { 20, 350, 200, 40 })->setTextColor(ui::Color::white());
    // A picture button: a blue chevron across most of its picture, on a clear ground.
    pictureButton({ 220, 100, 50, 20 }, 100, 40, 0, { 20, 6, 60, 28 }, 0xFF1E88BAu);
    // A list that scrolls under a bar: its rows come out from under it.
    auto list = std::make_shared<ui::ScrollView>(ui::Rect { 0, 460, 320, 100 });
    // The list's content is 400 tall in a 100-point frame. The white view added after it covers
    // its top 30 points, yet it is not reported, because the rows scroll out from under it.
    list->setContentSize({ 320, 400 });
    auto row = ui::Button::buttonWithType(ui::ButtonType::System);
    row->setFrame({ 0, 0, 320, 44 });
    row->setTitle("滚到栏下的行");
    list->addSubview(row);
    root->addSubview(list);
    plainView({ 0, 460, 320, 30 }, ui::Color::white());
    // A dimming cover over the whole screen keeps what is under it out of
    // reach by design, as an alert's or a pop-up's does.
    button("底下的按钮", { 20, 420, 120, 44 });
    // A black view at alpha 0.4 over the whole screen. It is not reported, and neither is the
    // button it covers.
    plainView({ 0, 0, 320, 568 }, ui::Color::black().withAlpha(0.4));
    EXPECT_EQ(findings(), std::vector<std::string> {});
}

TEST_F(ScreenAuditTest, TheAuditCommandPrintsFindingsAndFailsSkippingTheIntendedOnes)
{
    button("取消", { 0, 20, 80, 44 });
    auto bar = std::make_shared<ui::NavigationBar>();
    bar->setFrame({ 0, 20, 320, 44 });
    root->addSubview(bar);
    root->addSubview(std::make_shared<OverhangingTitle>(ui::Rect { 100, 100, 0, 20 }));

    // Each run has streams of its own, so `out` and `err` hold only that run's text.
    const auto run = [](const std::string& script, std::string& out, std::string& err) {
        std::ostringstream o, e;
        desktop::HeadlessDriver driver(o, e);
        std::istringstream in(script);
        const int status = driver.run(in);
        out = o.str();
        err = e.str();
        return status;
    };
    std::string out, err;
    // Two findings make the command fail. Each finding is printed to `out` after "audit: ", and
    // `err` gives the count.
    EXPECT_EQ(run("audit\n", out, err), 1);
    EXPECT_NE(out.find("audit: unreachable Button (0, 20, 80, 44) \"取消\": covered by NavigationBar (0, 20, 320, 44)\n"),
              std::string::npos) << out;
    EXPECT_NE(out.find("audit: drawn-outside OverhangingTitle (100, 100, 0, 20) \"照片\""), std::string::npos) << out;
    EXPECT_NE(err.find("2 findings"), std::string::npos) << err;

    // The table holds one of them, with its reason: the other still fails.
    const auto table = dataDir() / "intended.txt";
    // A `#` line, then a finding's key, a `|` and the reason.
    std::ofstream(table) << "# by design\nunreachable Button (0, 20, 80, 44) \"取消\" | the bar lies over it on purpose\n";
    foundation::Settings::set("AUDIT_INTENDED", table.string());
    // The intended finding is no longer printed, so the one left still fails and is counted alone.
    EXPECT_EQ(run("audit\n", out, err), 1);
    EXPECT_EQ(out.find("取消"), std::string::npos) << out;
    EXPECT_NE(err.find("1 finding on the screen"), std::string::npos) << err;

    // With the label gone the screen is clean, also when each screenshot audits.
    root->subviews().back()->removeFromSuperview();
    // With `at-screenshots` set, each screenshot also audits; a clean screen lets all three lines
    // pass.
    EXPECT_EQ(run("audit\naudit at-screenshots\nscreenshot " + (dataDir() / "shot.png").string() + "\n", out, err), 0)
        << err << out;

    root->addSubview(std::make_shared<OverhangingTitle>(ui::Rect { 100, 100, 0, 20 }));
    // With the title back, the screenshot's audit fails, and the error says it came from the
    // screenshot.
    EXPECT_EQ(run("audit at-screenshots\nscreenshot " + (dataDir() / "shot.png").string() + "\n", out, err), 1);
    EXPECT_NE(err.find("(screenshot "), std::string::npos) << err;
}

TEST_F(ScreenAuditTest, AnIntendedFindingNeedsAReason)
{
    std::string error;
    // The comment and blank lines are skipped, leaving one entry.
    const auto table = desktop::IntendedFindings::parse("# comment\n\ncovered Label (0, 0, 10, 10) \"x\" | why\n", error);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(table.size(), 1u);
    // An entry with no `| reason` is rejected, and the error names its line.
    desktop::IntendedFindings::parse("covered Label (0, 0, 10, 10) \"x\"\n", error);
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
}

TEST_F(ScreenAuditTest, AnEntryForWhatAScreenDrawsAtRandomMatchesByPatternWithinItsView)
{
    using Kind = desktop::AuditFinding::Kind;
    std::string error;
    // In the first entry the `*` takes any frame and text, and `in BubblePad` limits it to
    // findings whose listed classes include BubblePad. The second entry matches only its exact
    // frame and text.
    const auto table = desktop::IntendedFindings::parse(
        "invisible Label * in BubblePad | bubbles take random colours\n"
        "covered Label (10, 67, 100, 30) \"大家都在找...\" | the empty list lies over the heading\n",
        error);
    ASSERT_TRUE(error.empty()) << error;
    const struct {
        desktop::AuditFinding finding;
        bool intended;
    } cases[] = {
        { { Kind::Invisible, "Label (1, 2, 66, 26)", "天文社", "", { "Button", "BubblePad", "View" } }, true },
        { { Kind::Invisible, "Label (1, 2, 66, 26)", "天文社", "", { "Button", "View" } }, false },
        { { Kind::Covered, "Label (1, 2, 66, 26)", "天文社", "", { "Button", "BubblePad" } }, false },
        { { Kind::Covered, "Label (10, 67, 100, 30)", "大家都在找...", "", { "View" } }, true },
        { { Kind::Covered, "Label (10, 67, 100, 31)", "大家都在找...", "", { "View" } }, false },
    };
    // The finding's key is printed when a case fails.
    for (const auto& c : cases)
        EXPECT_EQ(table.covers(c.finding), c.intended) << c.finding.key();
}

} // namespace
