#include "Platform/Desktop/DesktopEvents.h"
#include "Platform/UI/Controllers/ViewController.h"
#include "Platform/UI/Text/TextLayout.h"
#include "Platform/UI/Text/TextView.h"
#include "Platform/UI/Views/Window.h"
#include "Tests/Platform/Desktop/SdlEvents.h"
#include "Tests/Support/PlatformTest.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// The screen's scale: SDL speaks in the window's pixels.
constexpr double kCaretTestScale = 2;

// The caret a view paints: its 2-point line in the tint colour.
std::optional<ui::DrawLine> paintedCaret(const ui::View& view)
{
    ui::DrawList list;
    view.draw(list);
    std::optional<ui::DrawLine> caret;
    for (const auto& item : list.items())
        if (const auto* line = std::get_if<ui::DrawLine>(&item); line && line->color == view.tintColor() && line->width == 2)
            caret = *line;
    return caret;
}

class DesktopCaretTest : public testsupport::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        window = std::make_shared<ui::Window>(ui::Rect { 0, 0, 320, 568 });
        window->setRootViewController(std::make_shared<ui::ViewController>());
        window->makeKeyAndVisible();
        textView = ui::make<ui::TextView>(ui::Rect { 20, 100, 280, 100 });
        textView->setPlaceholder("请输入反馈意见");
        window->rootViewController()->view()->addSubview(textView);
    }
    void TearDown() override
    {
        window.reset();
        PlatformTest::TearDown();
    }

    void send(const SDL_Event& event)
    {
        bool quit = false;
        events.handle(event, quit);
    }
    void click(ui::Point at)
    {
        send(sdlevents::mouseButtonAt(SDL_MOUSEBUTTONDOWN, at, kCaretTestScale));
        send(sdlevents::mouseButtonAt(SDL_MOUSEBUTTONUP, at, kCaretTestScale));
    }
    // Typed as SDL hands it over: a few characters an event.
    void type(const std::string& text)
    {
        for (size_t i = 0; i < text.size();) {
            size_t end = std::min(text.size(), i + 24);
            while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
                --end;
            send(sdlevents::textInput(text.substr(i, end - i)));
            i = end;
        }
    }
    // The view's text area in the window.
    ui::Rect textArea() const
    {
        const ui::Rect area = textView->bounds().inset(textView->textContainerInset());
        const ui::Point origin = textView->convertPointToView(area.origin, nullptr);
        return { origin.x, origin.y, area.width(), area.height() };
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::TextView> textView;
    desktop::DesktopEvents events { kCaretTestScale };
};

// A text view being edited paints its caret after its last character, on
// the last line it shows, whatever the text's height; one not edited paints none.
TEST_F(DesktopCaretTest, ATextViewBeingEditedShowsItsCaretAfterTheLastCharacter)
{
    const std::string paragraph = "周五晚上七点在学生活动中心二楼练琴，欢迎所有喜欢音乐的同学一起来玩，不会也没有关系。";
    struct Case {
        const char* what;
        std::string typed;
        // The text of the caret's line before the caret.
        std::string lastLine;
        bool taller;
    };
    const Case cases[] = {
        { "nothing typed", "", "", false },
        { "a word", "练琴", "练琴", false },
        { "a second line", "练琴\n周五", "周五", false },
        { "a text taller than the view", paragraph + paragraph + paragraph + paragraph + "\n末行", "末行", true },
    };
    const ui::Font font = textView->font();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        textView->setText("");
        click(textView->center());
        ASSERT_TRUE(textView->isEditing());
        for (size_t start = 0; start <= c.typed.size();) {
            const size_t end = std::min(c.typed.find('\n', start), c.typed.size());
            type(c.typed.substr(start, end - start));
            if (end < c.typed.size())
                send(sdlevents::keyDown(SDLK_RETURN));
            start = end + 1;
        }
        ASSERT_EQ(textView->text(), c.typed);
        const ui::Rect area = textArea();
        ASSERT_EQ(ui::measureText(c.typed, font, { area.width(), 0 }).height > area.height(), c.taller);

        const auto caret = paintedCaret(*textView);
        ASSERT_TRUE(caret);
        const ui::Point top = textView->convertPointToView(caret->from, nullptr);
        const ui::Point bottom = textView->convertPointToView(caret->to, nullptr);
        EXPECT_EQ(top.x, bottom.x) << "upright";
        EXPECT_NEAR(top.x, area.x() + ui::measureText(c.lastLine, font, {}).width + 1, 1) << "one point after the last character";
        EXPECT_NEAR(bottom.y - top.y, ui::lineHeight(font), 1) << "a line high";
        EXPECT_GE(top.y, area.y() - 0.5) << "inside the view";
        const double linesAbove = static_cast<double>(std::count(c.typed.begin(), c.typed.end(), '\n'));
        if (c.taller)
            EXPECT_NEAR(bottom.y, area.maxY(), 1.5) << "on the last line shown, at the bottom";
        else
            EXPECT_NEAR(top.y, area.y() + linesAbove * ui::lineHeight(font), 1) << "on the text's last line";

        textView->resignFirstResponder();
        EXPECT_FALSE(paintedCaret(*textView)) << "no caret once editing ended";
    }
}

} // namespace
