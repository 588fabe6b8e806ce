// The feedback form typed into as a person types into the desktop window:
// SDL's mouse, text and key events through the window's input handling, the
// counter read after each.

#include "Tests/Core/CoreTest.h"

#include "Class/Core/SideMenu/YIfankuiViewController.h"

#include "Platform/Desktop/DesktopEvents.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Text/TextLayout.h"
#include "Tests/Platform/Desktop/SdlEvents.h"

#include <gtest/gtest.h>

namespace {

// The window's pixels per point, as the desktop window opens at scale 2.
constexpr double kFeedbackWindowScale = 2;

class FeedbackTypingTest : public coretest::CoreScreenTest {
protected:
    void send(const SDL_Event& event)
    {
        bool quit = false;
        events.handle(event, quit);
    }
    void click(ui::Point at)
    {
        send(sdlevents::mouseButtonAt(SDL_MOUSEBUTTONDOWN, at, kFeedbackWindowScale));
        send(sdlevents::mouseButtonAt(SDL_MOUSEBUTTONUP, at, kFeedbackWindowScale));
    }

    void wheel(ui::Point at, int clicks)
    {
        for (int i = 0; i < std::abs(clicks); ++i)
            send(sdlevents::wheelAt(at, 0, clicks > 0 ? -1.0f : 1.0f, kFeedbackWindowScale));
    }

    desktop::DesktopEvents events { kFeedbackWindowScale };
};

TEST_F(FeedbackTypingTest, TheCounterFollowsEveryChangeTypedInTheWindow)
{
    foundation::UserDefaults::standard().setObject("1024", "id");
    auto form = std::make_shared<YIfankuiViewController>();
    push(form);
    EXPECT_EQ(form->numLabel->text(), "") << "blank until the first change";

    auto& textView = *form->FKtextView;
    window().layoutIfNeeded();
    click(textView.convertPointToView(textView.bounds().center(), nullptr));
    ASSERT_TRUE(textView.isEditing()) << "a click in the text view begins editing";

    const struct {
        const char* what;
        SDL_Event event;
        const char* text;
        const char* counter;
    } steps[] = {
        { "typed ASCII", sdlevents::textInput("abc"), "abc", "198" },
        { "typed Chinese", sdlevents::textInput("中文"), "abc中文", "196" },
        { "Backspace", sdlevents::keyDown(SDLK_BACKSPACE), "abc中", "197" },
        { "Return (trimmed)", sdlevents::keyDown(SDLK_RETURN), "abc中\n", "197" },
        { "Home", sdlevents::keyDown(SDLK_HOME), "abc中\n", "197" },
        { "typed at the start", sdlevents::textInput("x "), "x abc中\n", "196" },
        { "End", sdlevents::keyDown(SDLK_END), "x abc中\n", "196" },
        { "Backspace of the line break", sdlevents::keyDown(SDLK_BACKSPACE), "x abc中", "196" },
        { "Backspace of the last character", sdlevents::keyDown(SDLK_BACKSPACE), "x abc", "197" },
    };
    for (const auto& step : steps) {
        send(step.event);
        EXPECT_EQ(textView.text(), step.text) << step.what;
        EXPECT_EQ(form->numLabel->text(), step.counter) << step.what;
    }

    // Editing ended by a click on the form's background (beside its prompt,
    // above the keyboard) and begun again by a click in the text: typing
    // there still reaches the counter.
    click(form->view()->convertPointToView({ 260, 85 }, nullptr));
    ASSERT_FALSE(textView.isEditing());
    click(textView.convertPointToView(textView.bounds().center(), nullptr));
    ASSERT_TRUE(textView.isEditing());
    send(sdlevents::textInput("defg"));
    EXPECT_EQ(textView.text(), "x abcdefg");
    EXPECT_EQ(form->numLabel->text(), "195");
}

// Thirty lines typed into the form can all be read once editing has ended:
// the wheel over the text brings up its first lines and takes it back down
// to its last, as a drag would.
TEST_F(FeedbackTypingTest, AllThirtyLinesCanBeReadByTheWheelOnceEditingEnded)
{
    auto form = std::make_shared<YIfankuiViewController>();
    push(form);
    auto& textView = *form->FKtextView;
    window().layoutIfNeeded();
    const ui::Point inText = textView.convertPointToView(textView.bounds().center(), nullptr);
    click(inText);
    ASSERT_TRUE(textView.isEditing());
    for (int line = 1; line <= 30; ++line) {
        if (line > 1)
            send(sdlevents::keyDown(SDLK_RETURN));
        send(sdlevents::textInput("第" + std::to_string(line) + "行"));
    }
    click(form->view()->convertPointToView({ 260, 85 }, nullptr));
    ASSERT_FALSE(textView.isEditing());

    // Whether the line's first character lies inside the text view's frame as the window shows it.
    const auto shows = [&](int line) {
        window().layoutIfNeeded();
        const std::string text = textView.text();
        const size_t start = line == 1 ? 0 : text.find("\n第" + std::to_string(line) + "行") + 1;
        ui::DrawList list;
        textView.draw(list);
        const auto& item = std::get<ui::DrawText>(list.items().at(0));
        const ui::Rect caret = ui::caretRect(item, start);
        return textView.bounds().contains({ caret.x() + 1, caret.y() + 1 })
            && textView.bounds().contains({ caret.x() + 1, caret.maxY() - 1 });
    };
    EXPECT_TRUE(shows(30)) << "the last lines, where the typing ended";
    EXPECT_FALSE(shows(1));
    wheel(inText, -30);
    EXPECT_TRUE(shows(1)) << "the wheel up brings the first line";
    EXPECT_FALSE(shows(30));
    wheel(inText, 30);
    EXPECT_TRUE(shows(30)) << "and down the last again";
}

} // namespace
