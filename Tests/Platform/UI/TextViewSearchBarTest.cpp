/*
 * Tests a text view and a search bar placed in a shown window, plus a text view's placeholder
 * drawn with no window at all. TextViewRecorder logs each change it is asked about as
 * "location,length:text" and refuses a lone newline. Its didChange log then shows only the changes
 * that were applied. SearchRecorder logs search-bar callbacks in order and resigns the bar when
 * cancel is tapped, so "end" follows "cancel".
 */
#include "Platform/UI/Views/Keyboard.h"
#include "Platform/UI/Controls/SearchBar.h"
#include "Platform/UI/Text/TextView.h"
#include "Tests/Platform/UI/ControllerTestSupport.h"

#include <gmock/gmock.h>

using namespace uitest;
using ::testing::ElementsAre;

namespace {

class TextViewRecorder : public ui::TextViewDelegate {
public:
    // The log is written before the answer, so refused changes appear here too.
    bool shouldChangeTextInRange(ui::TextView&, ui::Range range, const std::string& text) override
    {
        changes.push_back(std::to_string(range.location) + "," + std::to_string(range.length) + ":" + text);
        return text != "\n"; // the composer sends on return instead of breaking the line
    }
    // Called only for applied changes. The refused return adds nothing here, which is why three
    // asks leave two texts.
    void textViewDidChange(ui::TextView& view) override { texts.push_back(view.text()); }
    std::vector<std::string> changes;
    std::vector<std::string> texts;
};

class SearchRecorder : public ui::SearchBarDelegate {
public:
    void searchBarTextDidBeginEditing(ui::SearchBar&) override { calls.push_back("begin"); }
    void searchBarTextDidEndEditing(ui::SearchBar& bar) override { calls.push_back("end " + bar.text()); }
    void textDidChange(ui::SearchBar&, const std::string& text) override { calls.push_back("change " + text); }
    void searchButtonClicked(ui::SearchBar&) override { calls.push_back("search"); }
    // Resigning here is what makes "end" follow "cancel" in the log. The text is still "北京" at
    // that point.
    void cancelButtonClicked(ui::SearchBar& bar) override
    {
        calls.push_back("cancel");
        bar.resignFirstResponder();
    }
    std::vector<std::string> calls;
};

using TextViewSearchBarTest = ShownScreenTest;

TEST_F(TextViewSearchBarTest, TextViewTypingGoesThroughTheDelegateIncludingReturn)
{
    auto delegate = std::make_shared<TextViewRecorder>();
    auto view = ui::make<ui::TextView>(ui::Rect { 0, 100, 320, 100 });
    view->setDelegate(delegate);
    root->view()->addSubview(view);
    window->tap({ 100, 150 });
    ASSERT_TRUE(view->isFirstResponder());
    EXPECT_TRUE(ui::Keyboard::isVisible());
    window->insertText("帖子");
    window->returnKey();
    window->deleteBackward();
    // "帖子" is 2 UTF-16 units, so the return is asked at 2,0 and refused. The delete then removes
    // "子" at 1,1, leaving "帖".
    EXPECT_THAT(delegate->changes, ElementsAre("0,0:帖子", "2,0:\n", "1,1:"));
    EXPECT_THAT(delegate->texts, ElementsAre("帖子", "帖"));
}

TEST_F(TextViewSearchBarTest, WhileEditedATextTallerThanTheViewShowsItsLastLines)
{
    auto view = ui::make<ui::TextView>(ui::Rect { 0, 100, 300, 100 });
    root->view()->addSubview(view);
    // The text is painted whole in the content; the part shown is the text
    // area at the content's offset, laid out as the window paints.
    const auto shownArea = [&] {
        window->layoutIfNeeded();
        return view->bounds().inset(view->textContainerInset());
    };
    const auto drawnRect = [&] {
        ui::DrawList list;
        view->draw(list);
        // The drawn text is the first item. Its rect is where the whole text sits relative to the
        // view.
        return std::get<ui::DrawText>(list.items().at(0)).rect;
    };
    const struct {
        const char* what;
        std::string text;
        bool editing;
        bool showsEnd;
    } cases[] = {
        { "a short text being edited", "周五练琴", true, false },
        { "a long text being edited", std::string(40, 'x') + " " + std::string(400, 'y'), true, true },
        { "a long text no longer edited stays where it was", std::string(40, 'x') + " " + std::string(400, 'y'), false,
          true },
    };
    // The cases share one view in order. The third case relies on the second having left the view
    // scrolled to its end, then only resigns.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        view->setText(c.text);
        if (c.editing)
            window->tap({ 100, 150 });
        else
            view->resignFirstResponder();
        ASSERT_EQ(view->isFirstResponder(), c.editing);
        const ui::Rect area = shownArea();
        const ui::Rect rect = drawnRect();
        if (c.showsEnd) {
            EXPECT_GT(rect.height(), area.height());
            // Bottom edges meet exactly: the text is moved up by its height minus the area's
            // height.
            EXPECT_DOUBLE_EQ(rect.maxY(), area.maxY()) << "the last line sits at the bottom of the view's area";
        } else {
            EXPECT_EQ(rect, area) << "the text starts at the top";
        }
    }
    EXPECT_TRUE(view->clipsToBounds()) << "the lines scrolled out are cut at the view's edge";
}

TEST_F(TextViewSearchBarTest, ANonEditableTextViewTakesNoKeyboard)
{
    auto view = ui::make<ui::TextView>(ui::Rect { 0, 100, 320, 100 });
    view->setEditable(false);
    root->view()->addSubview(view);
    window->tap({ 100, 150 });
    EXPECT_FALSE(view->isFirstResponder());
}

TEST_F(TextViewSearchBarTest, SearchBarReportsEditingChangesSearchAndCancel)
{
    auto delegate = std::make_shared<SearchRecorder>();
    auto bar = ui::make<ui::SearchBar>(ui::Rect { 0, 64, 320, 44 });
    bar->setDelegate(delegate);
    bar->setPlaceholder("请输入学校名称");
    bar->setShowsCancelButton(true);
    root->view()->addSubview(bar);

    // (100, 86) lies inside the bar, which spans y 64 to 108.
    window->tap({ 100, 86 });
    ASSERT_TRUE(bar->isFirstResponder());
    window->insertText("北京");
    window->returnKey();
    // Return reports "search" to the delegate but does not itself end editing.
    EXPECT_TRUE(bar->isFirstResponder()) << "the search key leaves the keyboard to the delegate";

    ui::View* cancel = nullptr;
    // The cancel button is found by its shown title. If more than one subview matches, the last
    // one wins.
    for (auto& sub : bar->subviews())
        if (sub->displayText() == "取消")
            cancel = sub.get();
    ASSERT_NE(cancel, nullptr);
    // The button's bounds are converted with a null target view to get the point that window->tap
    // takes.
    window->tap(cancel->convertRectToView(cancel->bounds(), nullptr).center());
    EXPECT_THAT(delegate->calls, ElementsAre("begin", "change 北京", "search", "cancel", "end 北京"));
    EXPECT_FALSE(bar->isFirstResponder());
}

} // namespace

// The view is never added to a window; drawing and displayText work on it directly.
TEST(TextViewPlaceholderTest, ThePlaceholderShowsGreyOnlyWhileTheTextIsEmpty)
{
    auto view = ui::make<ui::TextView>(ui::Rect { 0, 0, 320, 40 });
    view->setPlaceholder("请输入标题");
    view->setTextColor(ui::Color::black());
    const auto drawn = [&] {
        ui::DrawList list;
        view->draw(list);
        return list;
    };
    EXPECT_EQ(view->displayText(), "请输入标题");
    auto list = drawn();
    ASSERT_EQ(list.items().size(), 1u);
    EXPECT_EQ(std::get<ui::DrawText>(list.items()[0]).text, "请输入标题");
    // The placeholder is drawn in a colour other than the text colour, and it is the only item
    // drawn.
    EXPECT_NE(std::get<ui::DrawText>(list.items()[0]).color, ui::Color::black());
    EXPECT_EQ(view->text(), "") << "the placeholder is never the text";

    view->setText("周五练琴");
    EXPECT_EQ(view->displayText(), "周五练琴");
    list = drawn();
    ASSERT_EQ(list.items().size(), 1u);
    EXPECT_EQ(std::get<ui::DrawText>(list.items()[0]).text, "周五练琴");
    EXPECT_EQ(std::get<ui::DrawText>(list.items()[0]).color, ui::Color::black());
}
