/*
 * Drives a text field placed in a shown window through taps, first-responder changes and typed
 * input, and checks the delegate callbacks and keyboard notifications that result. The fixture
 * puts the field at (10, 100, 200, 40), so a tap at (50, 120) lands on it. It installs a Recorder
 * delegate whose flags can refuse beginning, ending or changing. It also subscribes to the four
 * keyboard notifications, copying each into `posted` in the order they arrive. Each test acts
 * through `window` or the field, then compares `delegate->calls`, `posted` and the field's state
 * or painted output.
 */
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Views/Keyboard.h"
#include "Platform/UI/Text/TextField.h"
#include "Tests/Platform/UI/ControllerTestSupport.h"

#include <gmock/gmock.h>

#include <optional>

using namespace uitest;
using ::testing::ElementsAre;

namespace {

// One keyboard notification as received, with its userInfo copied out so a test can read its
// frames after the post is over.
struct Posted {
    std::string name;
    foundation::Json userInfo;
};

// Logs callbacks to `calls` in the order they fire and answers begin, end and change from its
// `allow` flags. The should-begin question is not logged, which is why every editing run's log
// starts with "didBegin".
class Recorder : public ui::TextFieldDelegate {
public:
    bool textFieldShouldBeginEditing(ui::TextField&) override { return allowBegin; }
    bool textFieldShouldEndEditing(ui::TextField&) override
    {
        calls.push_back("shouldEnd");
        return allowEnd;
    }
    void textFieldDidBeginEditing(ui::TextField&) override { calls.push_back("didBegin"); }
    void textFieldDidEndEditing(ui::TextField&) override { calls.push_back("didEnd"); }
    // Every asked range and replacement is recorded before the answer is given, so a refused
    // change still appears here.
    bool shouldChangeCharactersInRange(ui::TextField&, ui::Range range, const std::string& replacement) override
    {
        ranges.push_back(range);
        replacements.push_back(replacement);
        return allowChange;
    }
    // Answers yes, yet the ReturnAsksTheDelegate test shows the field keeps editing, so a yes
    // alone does not end editing.
    bool textFieldShouldReturn(ui::TextField&) override
    {
        calls.push_back("shouldReturn");
        return true;
    }
    bool allowBegin { true };
    bool allowEnd { true };
    bool allowChange { true };
    std::vector<std::string> calls;
    std::vector<ui::Range> ranges;
    std::vector<std::string> replacements;
};

class TextFieldKeyboardTest : public ShownScreenTest {
protected:
    // The base SetUp must run first, because `root` and `window` used below come from it.
    void SetUp() override
    {
        ShownScreenTest::SetUp();
        field = ui::make<ui::TextField>(ui::Rect { 10, 100, 200, 40 });
        field->setPlaceholder("请输入手机号");
        field->setDelegate(delegate);
        root->view()->addSubview(field);
        // The same lambda handles all four notifications, so `posted` holds them interleaved in
        // one sequence and tests can check their relative order.
        for (const char* name : { ui::Keyboard::kWillShowNotification, ui::Keyboard::kDidShowNotification,
                                  ui::Keyboard::kWillHideNotification, ui::Keyboard::kDidHideNotification })
            tokens.push_back(foundation::NotificationCenter::defaultCenter().addObserver(
                name, nullptr, [this](const foundation::Notification& n) { posted.push_back({ n.name, n.userInfo }); }));
    }

    // Names only, so ElementsAre can compare the whole sequence in order.
    std::vector<std::string> postedNames() const
    {
        std::vector<std::string> names;
        for (auto& p : posted)
            names.push_back(p.name);
        return names;
    }

    // Built with the fixture, before SetUp hands it to the field, so tests can flip its flags at
    // any point.
    std::shared_ptr<Recorder> delegate = std::make_shared<Recorder>();
    std::shared_ptr<ui::TextField> field;
    std::vector<foundation::ObserverToken> tokens;
    std::vector<Posted> posted;
};

TEST_F(TextFieldKeyboardTest, ATapMakesTheFieldFirstResponderAndBringsTheKeyboardUp)
{
    // The screen is 320 by 568 and the keyboard 216 tall. It therefore starts at y 568, just below
    // the screen, and ends at 568 - 216 = 352.
    window->tap({ 50, 120 });
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(field->isEditing());
    EXPECT_THAT(delegate->calls, ElementsAre("didBegin"));
    ASSERT_THAT(postedNames(), ElementsAre("UIKeyboardWillShowNotification", "UIKeyboardDidShowNotification"));
    const auto& info = posted[0].userInfo;
    EXPECT_EQ(info["UIKeyboardFrameBeginUserInfoKey"], foundation::Json::array({ 0, 568, 320, 216 }));
    EXPECT_EQ(info["UIKeyboardFrameEndUserInfoKey"], foundation::Json::array({ 0, 352, 320, 216 }));
    EXPECT_EQ(info["UIKeyboardAnimationDurationUserInfoKey"], 0.25);
}

TEST_F(TextFieldKeyboardTest, ResigningPostsTheHidePairWithFramesDownward)
{
    field->becomeFirstResponder();
    // Clearing drops the show pair, so only what resigning posts remains.
    posted.clear();
    field->resignFirstResponder();
    ASSERT_THAT(postedNames(), ElementsAre("UIKeyboardWillHideNotification", "UIKeyboardDidHideNotification"));
    EXPECT_EQ(posted[0].userInfo["UIKeyboardFrameBeginUserInfoKey"], foundation::Json::array({ 0, 352, 320, 216 }));
    EXPECT_EQ(posted[0].userInfo["UIKeyboardFrameEndUserInfoKey"], foundation::Json::array({ 0, 568, 320, 216 }));
    EXPECT_THAT(delegate->calls, ElementsAre("didBegin", "shouldEnd", "didEnd"));
    EXPECT_FALSE(ui::Keyboard::isVisible());
}

TEST_F(TextFieldKeyboardTest, AnInputViewAndAccessoryReplaceTheKeyboardHeight)
{
    field->setInputView(ui::make<ui::View>(ui::Rect { 0, 0, 320, 162 }));
    field->setInputAccessoryView(ui::make<ui::View>(ui::Rect { 0, 0, 320, 44 }));
    field->becomeFirstResponder();
    ASSERT_FALSE(posted.empty());
    // The input view (162) plus the accessory (44) make 206 points. The end frame therefore starts
    // at 568 - 206 = 362, and the accessory sits at its top.
    EXPECT_EQ(posted[0].userInfo["UIKeyboardFrameEndUserInfoKey"], foundation::Json::array({ 0, 362, 320, 206 }));
    EXPECT_EQ(field->inputView()->window(), window.get()) << "the input view stands where the keyboard would";
    EXPECT_EQ(field->inputAccessoryView()->frame(), (ui::Rect { 0, 362, 320, 44 }));
    field->resignFirstResponder();
    // The input view is in the window only while the field edits.
    EXPECT_EQ(field->inputView()->window(), nullptr);
}

TEST_F(TextFieldKeyboardTest, ARefusingDelegateKeepsTheFieldFromEditing)
{
    // With beginning refused, the tap neither takes first responder nor posts anything.
    delegate->allowBegin = false;
    window->tap({ 50, 120 });
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_TRUE(posted.empty());
}

TEST_F(TextFieldKeyboardTest, TypingAsksWithUtf16RangesAndTheDelegateCanRefuse)
{
    field->becomeFirstResponder();
    window->insertText("a");
    window->insertText("中文");
    window->insertText("😀");
    window->deleteBackward();
    window->deleteBackward();
    // Ranges count UTF-16 units. "a" goes in at 0; "中文" at 1 adds 2 units, giving 3; "😀" at 3 is a
    // surrogate pair, giving 5. The first delete removes the whole pair, {3,2}, and the second
    // removes "文", {2,1}.
    EXPECT_THAT(delegate->ranges, ElementsAre(ui::Range { 0, 0 }, ui::Range { 1, 0 }, ui::Range { 3, 0 },
                                              ui::Range { 3, 2 }, ui::Range { 2, 1 }));
    EXPECT_THAT(delegate->replacements, ElementsAre("a", "中文", "😀", "", ""));
    EXPECT_EQ(field->text(), "a中");

    // The refused "x" is still recorded by the Recorder, but the text stays unchanged.
    delegate->allowChange = false;
    window->insertText("x");
    EXPECT_EQ(field->text(), "a中");
}

TEST_F(TextFieldKeyboardTest, SecureEntryNeverShowsItsCharacters)
{
    field->setSecureTextEntry(true);
    field->setText("pa55");
    // One bullet per character: "pa55" has 4.
    EXPECT_EQ(field->displayText(), "••••");
    field->setText("");
    EXPECT_EQ(field->displayText(), "请输入手机号");
}

TEST_F(TextFieldKeyboardTest, ANumberPadTypesDigitsOnly)
{
    field->setKeyboardType(ui::KeyboardType::NumberPad);
    field->becomeFirstResponder();
    // The letter and the hyphen are dropped and the digits are kept in order.
    window->insertText("13a8-00");
    EXPECT_EQ(field->text(), "13800");
}

TEST_F(TextFieldKeyboardTest, ReturnAsksTheDelegate)
{
    field->becomeFirstResponder();
    window->returnKey();
    EXPECT_THAT(delegate->calls, ElementsAre("didBegin", "shouldReturn"));
    EXPECT_TRUE(field->isFirstResponder()) << "without an end-on-exit action the field keeps editing";
}

TEST_F(TextFieldKeyboardTest, TypingChangesSendEditingChanged)
{
    struct Target : ui::Lifetime {
        void changed() { ++count; }
        int count { 0 };
    } target;
    // The count below is per input call, not per character: "12" is one change and the delete is
    // another, so 2.
    field->addTarget(&target, &Target::changed, ui::ControlEvents::EditingChanged);
    field->becomeFirstResponder();
    window->insertText("12");
    window->deleteBackward();
    EXPECT_EQ(target.count, 2);
}

TEST_F(TextFieldKeyboardTest, SwitchingFieldsEndsOneAndBeginsTheOther)
{
    auto other = ui::make<ui::TextField>(ui::Rect { 10, 200, 200, 40 });
    window->rootViewController()->view()->addSubview(other);
    field->becomeFirstResponder();
    posted.clear();
    // (50, 220) falls inside `other`, which spans y 200 to 240. The first field's hide pair is
    // posted before the second field's show pair.
    window->tap({ 50, 220 });
    EXPECT_TRUE(other->isFirstResponder());
    EXPECT_FALSE(field->isEditing());
    EXPECT_THAT(postedNames(), ElementsAre("UIKeyboardWillHideNotification", "UIKeyboardDidHideNotification",
                                           "UIKeyboardWillShowNotification", "UIKeyboardDidShowNotification"));
}

TEST_F(TextFieldKeyboardTest, ARefusingDelegateKeepsTheFieldEditingUnlessTheEndIsForced)
{
    auto other = ui::make<ui::TextField>(ui::Rect { 10, 200, 200, 40 });
    window->rootViewController()->view()->addSubview(other);
    field->becomeFirstResponder();
    delegate->allowEnd = false;
    posted.clear();

    // Each attempt to end asks shouldEnd once: this resign, the unforced endEditing, the tap on
    // `other`, and the forced endEditing. That gives the four "shouldEnd" entries below.
    EXPECT_FALSE(field->resignFirstResponder());
    EXPECT_FALSE(window->rootViewController()->view()->endEditing(false));
    window->tap({ 50, 220 });
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(field->isEditing());
    EXPECT_FALSE(other->isFirstResponder());
    EXPECT_TRUE(posted.empty());

    // A forced end still asks the delegate but ignores its refusal.
    EXPECT_TRUE(window->rootViewController()->view()->endEditing(true));
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_FALSE(field->isEditing());
    EXPECT_THAT(delegate->calls, ElementsAre("didBegin", "shouldEnd", "shouldEnd", "shouldEnd", "shouldEnd", "didEnd"));
    EXPECT_THAT(postedNames(), ElementsAre("UIKeyboardWillHideNotification", "UIKeyboardDidHideNotification"));
}

TEST_F(TextFieldKeyboardTest, AFieldThatLeavesTheWindowEndsEditingAndTheKeyboardGoes)
{
    field->becomeFirstResponder();
    posted.clear();
    // Leaving the window ends editing through the usual shouldEnd and didEnd, and hides the
    // keyboard.
    field->removeFromSuperview();
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_FALSE(field->isEditing());
    EXPECT_FALSE(ui::Keyboard::isVisible());
    EXPECT_THAT(delegate->calls, ElementsAre("didBegin", "shouldEnd", "didEnd"));
    EXPECT_THAT(postedNames(), ElementsAre("UIKeyboardWillHideNotification", "UIKeyboardDidHideNotification"));
}

} // namespace

namespace {

// What a field paints: its text item and its caret.
struct PaintedField {
    ui::DrawText text;
    std::optional<ui::DrawLine> caret;
};

// Draws the field into a fresh list and keeps the last DrawText and the last DrawLine it finds;
// any DrawLine is taken to be the caret.
PaintedField painted(const ui::TextField& field)
{
    ui::DrawList list;
    field.draw(list);
    PaintedField found;
    for (const auto& item : list.items()) {
        if (const auto* text = std::get_if<ui::DrawText>(&item))
            found.text = *text;
        if (const auto* line = std::get_if<ui::DrawLine>(&item))
            found.caret = *line;
    }
    return found;
}

} // namespace

// For each alignment, a long typed text must be cut at its head so the just-typed end stays
// visible, with the caret inside the editing rect. After resigning, the cut moves to the tail. The
// setText("") call resets the field for the next alignment.
TEST_F(TextFieldKeyboardTest, ATextTypedPastTheFieldsWidthShowsItsEndWithTheCaretInsideTheField)
{
    const std::string longText = "高等数学（下）实验课 and a course name that goes on and on";
    const ui::TextAlignment alignments[] = { ui::TextAlignment::Left, ui::TextAlignment::Center, ui::TextAlignment::Right };
    for (const auto alignment : alignments) {
        field->setTextAlignment(alignment);
        window->tap({ 50, 120 });
        ASSERT_TRUE(field->isEditing());
        window->insertText(longText);
        const auto shown = painted(*field);
        ASSERT_TRUE(shown.caret);
        const ui::Rect area = field->editingRectForBounds(field->bounds());
        EXPECT_GT(shown.caret->from.x, area.x()) << static_cast<int>(alignment);
        // The caret's centre, its x plus half its width, must not pass the editing rect's right
        // edge.
        EXPECT_LE(shown.caret->from.x + shown.caret->width / 2, area.maxX()) << "the caret stays in the field";
        EXPECT_EQ(shown.text.lineBreakMode, ui::LineBreakMode::TruncateHead) << "the end, just typed, shows";
        EXPECT_LE(shown.text.rect.maxX(), shown.caret->from.x) << "the text ends before the caret";

        field->resignFirstResponder();
        EXPECT_EQ(painted(*field).text.lineBreakMode, ui::LineBreakMode::TruncateTail) << "no longer editing: its head";
        field->setText("");
    }

    // A text that fits keeps the caret right after it.
    field->setTextAlignment(ui::TextAlignment::Left);
    // With text that fits, the cut stays at the tail and the caret sits just after the two
    // ideographs, left of the field's middle.
    window->tap({ 50, 120 });
    window->insertText("高等");
    const auto shown = painted(*field);
    ASSERT_TRUE(shown.caret);
    EXPECT_EQ(shown.text.lineBreakMode, ui::LineBreakMode::TruncateTail);
    EXPECT_LT(shown.caret->from.x, field->bounds().midX());
}
