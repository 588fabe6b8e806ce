#include "Platform/UI/Text/TextField.h"
#include "Platform/UI/Text/TextLayout.h"
#include "Platform/UI/Text/TextView.h"
#include "Platform/UI/Views/GestureRecognizer.h"
#include "Tests/Platform/Desktop/DesktopWindowTest.h"

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// The caret a view paints: its 2-point line in the tint colour, after the
// window's layout, as the painter lays it out first.
std::optional<ui::DrawLine> paintedCaret(const ui::View& view)
{
    if (auto* window = view.window())
        window->layoutIfNeeded();
    ui::DrawList list;
    view.draw(list);
    std::optional<ui::DrawLine> caret;
    for (const auto& item : list.items())
        if (const auto* line = std::get_if<ui::DrawLine>(&item); line && line->color == view.tintColor() && line->width == 2)
            caret = *line;
    return caret;
}

// What the delegates are asked, as "location,length:replacement".
class ChangesAsked : public ui::TextFieldDelegate, public ui::TextViewDelegate {
public:
    std::vector<std::string> asked;
    bool shouldChangeCharactersInRange(ui::TextField&, ui::Range range, const std::string& text) override
    {
        return record(range, text);
    }
    bool shouldChangeTextInRange(ui::TextView&, ui::Range range, const std::string& text) override
    {
        return record(range, text);
    }

private:
    bool record(ui::Range range, const std::string& text)
    {
        asked.push_back(std::to_string(range.location) + "," + std::to_string(range.length) + ":" + text);
        return true;
    }
};

class DesktopCaretTest : public desktoptest::DesktopWindowTest {
protected:
    void SetUp() override
    {
        DesktopWindowTest::SetUp();
        textView = ui::make<ui::TextView>(ui::Rect { 20, 100, 280, 100 });
        textView->setPlaceholder("请输入反馈意见");
        textView->setDelegate(asked);
        rootView().addSubview(textView);
        field = ui::make<ui::TextField>(ui::Rect { 20, 300, 280, 40 });
        field->setDelegate(asked);
        rootView().addSubview(field);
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

    // The field's text area in the window.
    ui::Rect fieldArea() const
    {
        const ui::Rect area = field->editingRectForBounds(field->bounds());
        const ui::Point origin = field->convertPointToView(area.origin, nullptr);
        return { origin.x, origin.y, area.width(), area.height() };
    }

    // The field and the text view, which edit alike.
    std::vector<ui::View*> editors() const { return { field.get(), textView.get() }; }
    std::string textOf(const ui::View& editor) const { return &editor == field.get() ? field->text() : textView->text(); }
    // The editor given the text, then clicked: editing begins with the caret after the text.
    void beginEditing(ui::View& editor, const std::string& text)
    {
        if (&editor == field.get())
            field->setText(text);
        else
            textView->setText(text);
        click(editor.convertPointToView(editor.bounds().center(), nullptr));
    }

    std::shared_ptr<ui::TextView> textView;
    std::shared_ptr<ui::TextField> field;
    std::shared_ptr<ChangesAsked> asked = std::make_shared<ChangesAsked>();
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

// What a person does to a text being edited: a key, typing, or a click
// just inside the character after the given text (for the text view, on its
// second line, after the given text of that line).
struct Step {
    enum class Kind { Key, Type, ClickAfter } kind;
    SDL_Keycode key { SDLK_UNKNOWN };
    std::string text {};
};
Step press(SDL_Keycode keycode)
{
    return { Step::Kind::Key, keycode };
}
Step typed(std::string text)
{
    return { Step::Kind::Type, SDLK_UNKNOWN, std::move(text) };
}
Step clickAfter(std::string text)
{
    return { Step::Kind::ClickAfter, SDLK_UNKNOWN, std::move(text) };
}

// The caret goes where a click in the text puts it, and where Left, Right,
// Home and End move it, a whole character a step; typing and Backspace work
// there, and the delegate is asked with the range they change.
TEST_F(DesktopCaretTest, TypingAndBackspaceWorkWhereAClickOrTheEditingKeysPutTheCaret)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<Step> steps;
        std::string after;
        std::vector<std::string> asked;
    };
    const Case fieldCases[] = {
        { "editing starts after the text", "abc高等数学def", { typed("!") }, "abc高等数学def!", { "10,0:!" } },
        { "a click between two characters", "abc高等数学def", { clickAfter("abc高等"), typed("X") }, "abc高等X数学def", { "5,0:X" } },
        { "Left twice, then Backspace", "abc高等数学def", { press(SDLK_LEFT), press(SDLK_LEFT), press(SDLK_BACKSPACE) },
          "abc高等数学ef", { "7,1:" } },
        { "Left steps over a Chinese character", "abc高等数学def",
          { press(SDLK_LEFT), press(SDLK_LEFT), press(SDLK_LEFT), press(SDLK_LEFT), press(SDLK_BACKSPACE), typed("课") },
          "abc高等课学def", { "5,1:", "5,0:课" } },
        { "Home, then typing", "abc高等数学def", { press(SDLK_HOME), typed("新") }, "新abc高等数学def", { "0,0:新" } },
        { "Right from the start", "abc高等数学def",
          { press(SDLK_HOME), press(SDLK_RIGHT), press(SDLK_RIGHT), press(SDLK_RIGHT), press(SDLK_RIGHT), typed("Z") },
          "abc高Z等数学def", { "4,0:Z" } },
        { "End after Home, and Right stops at the end", "abc高等数学def",
          { press(SDLK_HOME), press(SDLK_END), press(SDLK_RIGHT), typed("$") }, "abc高等数学def$", { "10,0:$" } },
        { "Backspace at the start deletes nothing", "abc", { press(SDLK_HOME), press(SDLK_BACKSPACE) }, "abc", {} },
        { "a character of two UTF-16 units is one step", "a😀b",
          { press(SDLK_LEFT), press(SDLK_BACKSPACE), press(SDLK_LEFT), typed("<") }, "<ab", { "1,2:", "0,0:<" } },
    };
    const Case viewCases[] = {
        { "a click on the second line", "第一行\n第二行文字", { clickAfter("第二"), typed("X") }, "第一行\n第二X行文字",
          { "6,0:X" } },
        { "Left over the line break, then Backspace", "第一行\n第二",
          { press(SDLK_LEFT), press(SDLK_LEFT), press(SDLK_LEFT), press(SDLK_BACKSPACE) }, "第一\n第二", { "2,1:" } },
        { "Home and End", "练琴", { press(SDLK_HOME), typed("去"), press(SDLK_END), press(SDLK_RETURN) }, "去练琴\n",
          { "0,0:去", "3,0:\n" } },
    };
    const auto run = [&](const Case& c, ui::View& editor, const std::function<std::string()>& text, ui::Point clickOrigin,
                         const ui::Font& font) {
        SCOPED_TRACE(c.what);
        click(editor.center());
        asked->asked.clear();
        for (const auto& step : c.steps) {
            switch (step.kind) {
            case Step::Kind::Key:
                send(sdlevents::keyDown(step.key));
                break;
            case Step::Kind::Type:
                type(step.text);
                break;
            case Step::Kind::ClickAfter: {
                // Two points into the next character: nearer its start than its end.
                const double x = clickOrigin.x + ui::measureText(step.text, font, {}).width + 2;
                click({ x, clickOrigin.y });
                break;
            }
            }
        }
        EXPECT_EQ(text(), c.after);
        EXPECT_EQ(asked->asked, c.asked);
        editor.resignFirstResponder();
    };
    for (const auto& c : fieldCases) {
        field->setText(c.text);
        run(c, *field, [this] { return field->text(); }, { fieldArea().x(), fieldArea().midY() }, field->font());
    }
    for (const auto& c : viewCases) {
        textView->setText(c.text);
        const ui::Point secondLine { textArea().x(), textArea().y() + ui::lineHeight(textView->font()) * 1.5 };
        run(c, *textView, [this] { return textView->text(); }, secondLine, textView->font());
    }
}

// Left, Right and Backspace step over what a person sees as one character,
// however many code points it is made of, in a field and in a text view
// alike; the delegate hears Backspace's range in UTF-16 code units.
TEST_F(DesktopCaretTest, TheEditingKeysStepOverACharacterAsAPersonSeesIt)
{
    const struct {
        const char* what;
        std::string character;
        size_t utf16;
    } characters[] = {
        { "a flag", "\U0001F1E8\U0001F1F3", 4 },
        { "a thumb with a skin tone", "\U0001F44D\U0001F3FD", 4 },
        { "a family", "\U0001F468\u200D\U0001F469\u200D\U0001F467", 8 },
        { "an e with a combining accent", "e\u0301", 2 },
        { "a Chinese character", "学", 1 },
        { "a letter", "x", 1 },
    };
    const auto u = [](size_t n) { return std::to_string(n); };
    for (const auto& c : characters) {
        const std::string text = "a" + c.character + "b";
        const struct {
            const char* what;
            std::vector<SDL_Keycode> keys;
            std::string after;
            std::vector<std::string> asked;
        } steps[] = {
            { "Left", { SDLK_END, SDLK_LEFT, SDLK_LEFT }, "a|" + c.character + "b", { "1,0:|" } },
            { "Right", { SDLK_HOME, SDLK_RIGHT, SDLK_RIGHT }, "a" + c.character + "|b", { u(1 + c.utf16) + ",0:|" } },
            { "Backspace", { SDLK_END, SDLK_LEFT, SDLK_BACKSPACE }, "a|b", { "1," + u(c.utf16) + ":", "1,0:|" } },
        };
        for (const auto& step : steps) {
            for (ui::View* editor : editors()) {
                SCOPED_TRACE(std::string(c.what) + ", " + step.what + ", in a " + editor->className());
                beginEditing(*editor, text);
                asked->asked.clear();
                for (const SDL_Keycode key : step.keys)
                    send(sdlevents::keyDown(key));
                type("|");
                EXPECT_EQ(textOf(*editor), step.after);
                EXPECT_EQ(asked->asked, step.asked);
                editor->resignFirstResponder();
            }
        }
    }
}

// A click after the "…" of a text shown cut puts the caret at the end of the
// text itself, not as far into it as the shown head and "…" reach.
TEST_F(DesktopCaretTest, AClickAfterTheCutOfALongTextPutsTheCaretAtItsEnd)
{
    const std::string text = std::string(ui::kMaxShownCharacters, 'a') + "bcdef";
    ASSERT_TRUE(ui::isCutForShowing(text));
    for (ui::View* editor : editors()) {
        SCOPED_TRACE(editor->className());
        beginEditing(*editor, text);
        // The caret is painted after the "…", at the end: the click lands just after it.
        const auto caret = paintedCaret(*editor);
        ASSERT_TRUE(caret);
        const ui::Point end = editor->convertPointToView({ caret->from.x + 1, (caret->from.y + caret->to.y) / 2 }, nullptr);
        click(end);
        type("X");
        ASSERT_EQ(textOf(*editor).size(), text.size() + 1);
        EXPECT_EQ(textOf(*editor).substr(ui::kMaxShownCharacters), "bcdefX") << "what follows the shown head";
        editor->resignFirstResponder();
    }
}

// In a field whose text is wider than it, the caret stays inside the field
// wherever it is moved, and the characters around it show.
TEST_F(DesktopCaretTest, TheCaretOfATextWiderThanTheFieldStaysInsideIt)
{
    const std::string text = "0123456789高等数学（下）实验课 and a course name that goes on and on";
    field->setText(text);
    click(field->center());
    const ui::Rect area = fieldArea();
    const auto shown = [&] {
        ui::DrawList list;
        field->draw(list);
        for (const auto& item : list.items())
            if (const auto* t = std::get_if<ui::DrawText>(&item))
                return t->text;
        return std::string {};
    };
    const auto caretX = [&] { return field->convertPointToView(paintedCaret(*field)->from, nullptr).x; };
    send(sdlevents::keyDown(SDLK_HOME));
    EXPECT_NEAR(caretX(), area.x() + 1, 0.5) << "at the start";
    for (int i = 0; i < 3; ++i)
        send(sdlevents::keyDown(SDLK_RIGHT));
    EXPECT_NEAR(caretX(), area.x() + ui::measureText("012", field->font(), {}).width + 1, 1) << "three digits on";
    EXPECT_EQ(shown().rfind("0123", 0), 0u) << "the head shows";
    send(sdlevents::keyDown(SDLK_END));
    for (int i = 0; i < 20; ++i)
        send(sdlevents::keyDown(SDLK_LEFT));
    EXPECT_GT(caretX(), area.x());
    EXPECT_LT(caretX(), area.maxX());
    EXPECT_NE(shown().find("name"), std::string::npos) << "the characters before the caret show: " << shown();
    send(sdlevents::keyDown(SDLK_HOME));
    for (int i = 0; i < 16; ++i)
        send(sdlevents::keyDown(SDLK_RIGHT));
    EXPECT_GT(caretX(), area.x());
    EXPECT_LT(caretX(), area.maxX());
    EXPECT_NE(shown().find("（下）"), std::string::npos) << shown();
    type("X");
    EXPECT_EQ(field->text(), "0123456789高等数学（下X）实验课 and a course name that goes on and on");
}

// A text view taller than its area shows its last lines while edited; the
// caret moved above them brings its line to the top, and back at the end the
// last lines show again.
TEST_F(DesktopCaretTest, ATallTextViewShowsTheLineOfItsCaret)
{
    std::string text = "第1行";
    for (int line = 2; line <= 12; ++line)
        text += "\n第" + std::to_string(line) + "行";
    textView->setText(text);
    click(textView->center());
    const ui::Rect area = textArea();
    const auto caretTop = [&] { return textView->convertPointToView(paintedCaret(*textView)->from, nullptr).y; };
    const auto caretBottom = [&] { return textView->convertPointToView(paintedCaret(*textView)->to, nullptr).y; };
    EXPECT_NEAR(caretBottom(), area.maxY(), 1.5) << "the last line, at the bottom";
    send(sdlevents::keyDown(SDLK_HOME));
    EXPECT_NEAR(caretTop(), area.y(), 0.5) << "the first line, at the top";
    send(sdlevents::keyDown(SDLK_RIGHT));
    type("一");
    EXPECT_EQ(textView->text().substr(0, 7), "第一1");
    send(sdlevents::keyDown(SDLK_END));
    EXPECT_NEAR(caretBottom(), area.maxY(), 1.5) << "the last line again";
}

// A screen that hides the keyboard on a tap anywhere on it (the feedback
// form) ends the editing on a click in the text too, and the click begins it
// again: the caret still goes where the click is.
class EndsEditingOnATap : public std::enable_shared_from_this<EndsEditingOnATap> {
public:
    explicit EndsEditingOnATap(ui::View& root) : m_root(root) {}
    void tapped() { m_root.endEditing(true); }

private:
    ui::View& m_root;
};

TEST_F(DesktopCaretTest, AClickInTheTextPutsTheCaretThereThoughTheScreensTapEndsEditing)
{
    auto root = window->rootViewController()->view();
    auto screen = std::make_shared<EndsEditingOnATap>(*root);
    auto tap = std::make_shared<ui::TapGestureRecognizer>();
    tap->setCancelsTouchesInView(false);
    tap->addTarget(screen, &EndsEditingOnATap::tapped);
    root->addGestureRecognizer(tap);

    field->setText("abcdef");
    click(field->center());
    ASSERT_TRUE(field->isEditing());
    click({ fieldArea().x() + ui::measureText("abc", field->font(), {}).width + 1, fieldArea().midY() });
    type("X");
    EXPECT_EQ(field->text(), "abcXdef");

    textView->setText("练琴\n周五晚上");
    click(textView->center());
    ASSERT_TRUE(textView->isEditing());
    click({ textArea().x() + ui::measureText("周五", textView->font(), {}).width + 2,
            textArea().y() + ui::lineHeight(textView->font()) * 1.5 });
    type("X");
    EXPECT_EQ(textView->text(), "练琴\n周五X晚上");
}

} // namespace
