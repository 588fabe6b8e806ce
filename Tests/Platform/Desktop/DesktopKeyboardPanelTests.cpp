/*
 * Tests that editing a text field or a text view brings up a keyboard panel over the bottom 216
 * points of a 320 × 568 window. The panel is painted in its own colour, shows in the tree dump and
 * keeps clicks from the button beneath it. The tests also check that the input method is told
 * where the edited text lies, in window pixels. The fixture builds the views in SetUp, finds the
 * panel among the window's overlays and reads colours by painting the whole window to a surface.
 * TearDown resigns both editors so that no panel outlives a test.
 */
#include "Platform/Desktop/ViewQueries.h"
#include "Platform/Render/Painter.h"
#include "Platform/Render/Surface.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Text/TextField.h"
#include "Platform/UI/Text/TextView.h"
#include "Platform/UI/Views/KeyboardPanel.h"
#include "Tests/Platform/Desktop/DesktopWindowTest.h"

#include <cmath>
#include <sstream>
#include <string>

namespace {

// Where the keys are on a 320 × 568 screen.
constexpr ui::Rect kKeysFrame { 0, 568 - 216, 320, 216 };

// Counts the button's TouchUpInside presses, so a test can tell whether a click got past the keys.
struct PanelButtonPresses : ui::Lifetime {
    int count { 0 };
    void pressed() { ++count; }
};

// A screen with a field and a text view at its top and a button low down, where the keys come up.
class DesktopKeyboardPanelTest : public desktoptest::DesktopWindowTest {
protected:
    void SetUp() override
    {
        DesktopWindowTest::SetUp();
        field = ui::make<ui::TextField>(ui::Rect { 20, 100, 280, 40 });
        rootView().addSubview(field);
        textView = ui::make<ui::TextView>(ui::Rect { 20, 160, 280, 100 });
        rootView().addSubview(textView);
        button = ui::make<ui::Button>(ui::Rect { 20, 480, 280, 44 });
        button->setTitle("发送", ui::ControlState::Normal);
        button->addTarget(&presses, &PanelButtonPresses::pressed, ui::ControlEvents::TouchUpInside);
        rootView().addSubview(button);
    }
    void TearDown() override
    {
        field->resignFirstResponder();
        textView->resignFirstResponder();
        DesktopWindowTest::TearDown();
    }

    // Gives the first overlay that is a KeyboardPanel, or null when none is up, which the tests
    // read as nothing being edited.
    std::shared_ptr<ui::View> panel() const
    {
        for (const auto& overlay : window->overlays())
            if (dynamic_cast<ui::KeyboardPanel*>(overlay.get()))
                return overlay;
        return nullptr;
    }
    // The colour painted at a point of the screen, as 0xRRGGBB.
    uint32_t paintedAt(ui::Point at)
    {
        // The surface covers the whole screen in device pixels, so the point is scaled by kScale
        // before it is read.
        render::Surface surface(static_cast<int>(320 * kScale), static_cast<int>(568 * kScale));
        render::Painter(kScale).paint(*window, surface);
        // The mask drops the alpha byte so the result compares with plain 0xRRGGBB values.
        return surface.pixel(static_cast<int>(at.x * kScale), static_cast<int>(at.y * kScale)) & 0xFFFFFFu;
    }
    std::string dump()
    {
        std::ostringstream out;
        desktop::dumpTree(*window, out);
        return out.str();
    }

    std::shared_ptr<ui::TextField> field;
    std::shared_ptr<ui::TextView> textView;
    std::shared_ptr<ui::Button> button;
    PanelButtonPresses presses;
};

TEST_F(DesktopKeyboardPanelTest, WhileATextIsEditedAPanelCoversTheBottomOfTheWindowAndKeepsItsClicks)
{
    const auto c = ui::KeyboardPanel::kColor;
    // Turns the panel colour's 0..1 components into 0xRRGGBB, rounding each one; for example, 1,
    // 0.5 and 0 give 0xFF8000.
    const uint32_t keyboardColour = static_cast<uint32_t>(std::lround(c.r * 255)) << 16
        | static_cast<uint32_t>(std::lround(c.g * 255)) << 8 | static_cast<uint32_t>(std::lround(c.b * 255));
    // y 540 lies below the button (480 to 524) but within the keys (352 to 568), so it is white
    // with no panel and the panel colour with one.
    const ui::Point belowTheButton { 160, 540 };
    struct Editor {
        const char* name;
        ui::View* view;
    };
    const Editor editors[] = { { "a field", field.get() }, { "a text view", textView.get() } };
    for (const auto& editor : editors) {
        // The count is reset for each editor, so the expected 1 and 2 hold on every pass.
        presses.count = 0;
        click(button->center());
        ASSERT_EQ(presses.count, 1) << editor.name << ": nothing is edited, the button takes the click";
        EXPECT_FALSE(panel()) << editor.name;
        EXPECT_EQ(paintedAt(belowTheButton), 0xFFFFFFu) << editor.name;

        click(editor.view->center());
        ASSERT_TRUE(editor.view->isFirstResponder()) << editor.name;
        ASSERT_TRUE(panel()) << editor.name;
        EXPECT_EQ(panel()->frame(), kKeysFrame) << editor.name;
        EXPECT_EQ(paintedAt(belowTheButton), keyboardColour) << editor.name;
        EXPECT_EQ(paintedAt(button->center()), keyboardColour) << editor.name << ": the button lies under the keys";
        // The dump names the panel with its frame, and 352 is 568 − 216.
        EXPECT_NE(dump().find("KeyboardPanel (0, 352, 320, 216)"), std::string::npos) << editor.name;

        click(button->center());
        EXPECT_EQ(presses.count, 1) << editor.name << ": a click on the keys reaches nothing behind them";
        EXPECT_TRUE(editor.view->isFirstResponder()) << editor.name << " is still edited";

        // The screens end editing with controls of their own (a return key, 完成, a tap on the background).
        editor.view->resignFirstResponder();
        EXPECT_FALSE(panel()) << editor.name;
        EXPECT_EQ(dump().find("KeyboardPanel"), std::string::npos) << editor.name;
        click(button->center());
        EXPECT_EQ(presses.count, 2) << editor.name << ": with the keyboard down the button takes the click again";
    }
}

TEST_F(DesktopKeyboardPanelTest, TheInputMethodShowsItsCandidatesAtTheEditedText)
{
    EXPECT_FALSE(events.textInputRect()) << "nothing edited yet";
    click(field->center());
    // The rect is the field's frame in window pixels, two pixels to a point: 20, 100, 280, 40
    // becomes 40, 200, 560, 80.
    EXPECT_EQ(events.textInputRect(), (ui::Rect { 40, 200, 560, 80 }));
    click(textView->center());
    EXPECT_EQ(events.textInputRect(), (ui::Rect { 40, 320, 560, 200 }));

    // The screen moves the text up for the keyboard on its own time: the window follows it every frame.
    textView->setFrame({ 20, 60, 280, 100 });
    // The moved frame reaches the rect here; y 60 becomes 120 while the rest stays as it was.
    events.followTextInput();
    EXPECT_EQ(events.textInputRect(), (ui::Rect { 40, 120, 560, 200 }));
}

} // namespace
