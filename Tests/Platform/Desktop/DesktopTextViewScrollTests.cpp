// A text view longer than its frame scrolls as the other scroll views do:
// the wheel and a drag move its content, while a click still puts the caret
// where it lands; while it is edited, the caret's line stays in view.

#include "Platform/UI/Lists/ScrollView.h"
#include "Platform/UI/Text/TextLayout.h"
#include "Platform/UI/Text/TextView.h"
#include "Tests/Platform/Desktop/DesktopWindowTest.h"

#include <SDL.h>

#include <string>

namespace {

// Thirty numbered lines, "第1行" to "第30行".
std::string thirtyLines()
{
    std::string text = "第1行";
    for (int line = 2; line <= 30; ++line)
        text += "\n第" + std::to_string(line) + "行";
    return text;
}

class DesktopTextViewScrollTest : public desktoptest::DesktopWindowTest {
protected:
    void SetUp() override
    {
        DesktopWindowTest::SetUp();
        textView = ui::make<ui::TextView>(ui::Rect { 20, 100, 280, 200 });
        textView->setText(thirtyLines());
        rootView().addSubview(textView);
        window->layoutIfNeeded();
    }

    // One wheel click at the point: down shows later lines.
    void wheel(ui::Point at, int clicks)
    {
        for (int i = 0; i < std::abs(clicks); ++i)
            send(sdlevents::wheelAt(at, 0, clicks > 0 ? -1.0f : 1.0f, kScale));
    }
    // The content's offset as the window shows it, after its layout.
    double offset() const
    {
        window->layoutIfNeeded();
        return textView->contentOffset().y;
    }
    double lineHeight() const { return ui::lineHeight(textView->font()); }
    // The lowest offset: the last line at the bottom of the text area.
    double endOffset() const { return textView->contentSize().height - textView->bounds().height(); }
    // The caret's line as the window shows it: top and bottom on the screen.
    std::pair<double, double> caretOnScreen() const
    {
        window->layoutIfNeeded();
        ui::DrawList list;
        textView->draw(list);
        for (const auto& item : list.items())
            if (const auto* line = std::get_if<ui::DrawLine>(&item); line && line->width == 2)
                return { textView->convertPointToView(line->from, nullptr).y, textView->convertPointToView(line->to, nullptr).y };
        return { -1, -1 };
    }
    // The text area as the window shows it.
    ui::Rect areaOnScreen() const
    {
        const ui::Rect area = textView->bounds().inset(textView->textContainerInset());
        return { textView->convertPointToView(area.origin, nullptr), area.size };
    }

    ui::Point centre() const { return textView->convertPointToView(textView->bounds().center(), nullptr); }

    std::shared_ptr<ui::TextView> textView;
};

TEST_F(DesktopTextViewScrollTest, ItsContentIsItsTextsLinesWithinTheInset)
{
    const ui::EdgeInsets inset = textView->textContainerInset();
    const double lines = ui::measureText(thirtyLines(), textView->font(), { 280 - inset.left - inset.right, 0 }).height;
    EXPECT_GT(lines, 30 * textView->font().pointSize);
    EXPECT_EQ(textView->contentSize().width, 280);
    EXPECT_EQ(textView->contentSize().height, inset.top + lines + inset.bottom);
    EXPECT_TRUE(textView->canScrollVertically());
    EXPECT_FALSE(textView->canScrollHorizontally());

    textView->setText("第1行");
    window->layoutIfNeeded();
    EXPECT_FALSE(textView->canScrollVertically()) << "a line fits";
}

// The wheel over a text view moves its content, 40 points a click, within
// its lines; a drag in it moves the content as the finger goes.
TEST_F(DesktopTextViewScrollTest, TheWheelAndADragScrollIt)
{
    wheel(centre(), 3);
    EXPECT_EQ(offset(), 3 * ui::ScrollView::kWheelStepPoints);
    wheel(centre(), 20);
    EXPECT_EQ(offset(), endOffset()) << "no further than the last line";
    wheel(centre(), -1);
    EXPECT_EQ(offset(), endOffset() - ui::ScrollView::kWheelStepPoints);

    textView->setContentOffset({ 0, 0 });
    drag({ centre().x, centre().y + 80 }, { centre().x, centre().y - 40 });
    EXPECT_EQ(offset(), 120) << "the content follows the finger";
    drag({ centre().x, centre().y - 40 }, { centre().x, centre().y + 20 });
    EXPECT_EQ(offset(), 60);
}

// While it is edited, a drag scrolls it and leaves the caret and the text
// as they were; a click without a drag puts the caret where it lands.
TEST_F(DesktopTextViewScrollTest, ADragWhileEditingScrollsAndAClickPlacesTheCaret)
{
    click(centre());
    ASSERT_TRUE(textView->isEditing());
    const size_t end = textView->text().size();
    ASSERT_EQ(textView->caret(), end);
    ASSERT_EQ(offset(), endOffset()) << "editing starts at the end, in view";

    drag({ centre().x, centre().y - 60 }, { centre().x, centre().y + 60 });
    EXPECT_EQ(offset(), endOffset() - 120);
    EXPECT_EQ(textView->caret(), end) << "the drag moved no caret";

    // A click at the start of the second line shown puts the caret there,
    // and it stays in view: nothing scrolls.
    const double scrolled = offset();
    const ui::Rect area = areaOnScreen();
    click({ area.x() + 1, area.y() + lineHeight() * 1.5 });
    EXPECT_LT(textView->caret(), end);
    EXPECT_EQ(offset(), scrolled);
    send(sdlevents::textInput("X"));
    EXPECT_EQ(offset(), scrolled);
    const size_t caret = textView->caret();
    ASSERT_GE(caret, 2u);
    EXPECT_EQ(textView->text().substr(caret - 2, 5), "\nX第") << "typed at the start of the line clicked";
}

// While it is edited, typing, Backspace and the editing keys bring the
// caret's line into view, wherever the content was scrolled to.
TEST_F(DesktopTextViewScrollTest, TheCaretsLineStaysInViewWhileEditing)
{
    click(centre());
    ASSERT_TRUE(textView->isEditing());
    const ui::Rect area = areaOnScreen();
    const auto inView = [&] {
        const auto [top, bottom] = caretOnScreen();
        return top >= area.minY() - 0.5 && bottom <= area.maxY() + 1.5;
    };

    wheel(centre(), -20);
    ASSERT_EQ(offset(), 0);
    ASSERT_FALSE(inView()) << "the wheel took the caret out of view";
    send(sdlevents::textInput("末"));
    EXPECT_TRUE(inView()) << "typing at the end of the text";
    EXPECT_NEAR(caretOnScreen().second, area.maxY(), 1.5) << "the last line at the bottom";

    for (int line = 31; line <= 34; ++line) {
        send(sdlevents::keyDown(SDLK_RETURN));
        send(sdlevents::textInput("第" + std::to_string(line) + "行"));
        EXPECT_TRUE(inView()) << "a new line " << line;
    }
    send(sdlevents::keyDown(SDLK_HOME));
    EXPECT_EQ(offset(), 0) << "Home: the first line";
    EXPECT_TRUE(inView());
    for (int i = 0; i < 60; ++i) {
        send(sdlevents::keyDown(SDLK_RIGHT));
        ASSERT_TRUE(inView()) << "Right, " << i + 1 << " times";
    }
    wheel(centre(), 20);
    ASSERT_FALSE(inView());
    send(sdlevents::keyDown(SDLK_LEFT));
    EXPECT_TRUE(inView()) << "Left";
    wheel(centre(), 20);
    send(sdlevents::keyDown(SDLK_BACKSPACE));
    EXPECT_TRUE(inView()) << "Backspace";
    send(sdlevents::keyDown(SDLK_END));
    EXPECT_EQ(offset(), endOffset()) << "End: the last line";

    // Once editing ends, the content stays where it is, and the wheel still moves it.
    textView->resignFirstResponder();
    EXPECT_EQ(offset(), endOffset());
    wheel(centre(), -2);
    EXPECT_EQ(offset(), endOffset() - 2 * ui::ScrollView::kWheelStepPoints);
}

} // namespace
