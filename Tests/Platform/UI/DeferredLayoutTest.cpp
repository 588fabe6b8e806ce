/*
 * Tests that view changes only mark views for layout or display, and that the work then runs once:
 * when the window lays out, or just before it hit-tests or handles a tap. The fixture builds a
 * shown window holding a Shelf, which holds a label. SetUp lays everything out once and zeroes the
 * shelf's counter, so each test starts with nothing marked. Shelf counts its layoutSubviews calls
 * and pins an optional item to its right edge, which makes a changed frame visible through
 * hit-tests. Later tests compare button image and title frames with the rectangles that the
 * button's rect methods return.
 */
#include "Platform/Media/Image.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Text/TextField.h"
#include "Platform/UI/Views/Window.h"
#include "Tests/Support/PlatformTest.h"

#include <functional>

namespace {

using namespace ui;

// Puts its one child at its right edge, and counts its layouts.
class Shelf : public View {
public:
    using View::View;
    // Counts layoutSubviews calls. Tests reset it to 0 after any layout that they do not want to
    // count.
    int layouts { 0 };
    // Optional. When set, each layout puts it in a 40 by 40 square at the right edge, so a
    // 200-wide shelf puts it at x 160.
    ViewPtr item;
    void layoutSubviews() override
    {
        ++layouts;
        if (item)
            item->setFrame({ bounds().width() - 40, 0, 40, 40 });
    }
};

class DeferredLayoutTest : public testsupport::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        window = make<Window>(Rect { 0, 0, 320, 568 });
        window->setHidden(false);
        shelf = make<Shelf>(Rect { 0, 100, 200, 40 });
        label = make<Label>(Rect { 0, 0, 100, 20 });
        shelf->addSubview(label);
        window->addSubview(shelf);
        window->layoutIfNeeded();
        // Clears the count left by the initial layout, so tests count only their own.
        shelf->layouts = 0;
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<Shelf> shelf;
    LabelPtr label;
};

TEST_F(DeferredLayoutTest, ManyChangesLayOutOnceWhenTheWindowAsks)
{
    label->setText("新闻");
    label->setText("校园新闻");
    label->setFont(Font::systemFont(12));
    label->setNumberOfLines(2);
    // Four changes so far and no layout: they only set marks, which reach up to the window.
    EXPECT_EQ(shelf->layouts, 0);
    EXPECT_TRUE(shelf->needsLayout());
    EXPECT_TRUE(window->subtreeNeedsLayout());

    // A snapshot is taken because the pass count is global, so the test compares against its value
    // before this call rather than zero.
    const auto before = View::layoutCounts();
    window->layoutIfNeeded();
    EXPECT_EQ(shelf->layouts, 1);
    // One pass covers all four changes.
    EXPECT_EQ(View::layoutCounts().passes, before.passes + 1);
    EXPECT_FALSE(window->subtreeNeedsLayout());

    window->layoutIfNeeded();
    // A second call with no marks set does no layout work.
    EXPECT_EQ(shelf->layouts, 1) << "nothing marked, nothing laid out";
}

TEST_F(DeferredLayoutTest, AnUnchangedValueMarksNothing)
{
    label->setText("课程表");
    window->layoutIfNeeded();
    shelf->layouts = 0;
    // Setting the same text and the same colour again is detected as no change and sets no mark.
    label->setText("课程表");
    label->setTextColor(label->textColor());
    EXPECT_FALSE(window->subtreeNeedsLayout());
    window->layoutIfNeeded();
    EXPECT_EQ(shelf->layouts, 0);
}

TEST_F(DeferredLayoutTest, HitTestAfterAFrameChangeSeesTheNewFrame)
{
    auto button = make<Button>();
    shelf->item = button;
    shelf->addSubview(button);
    // The shelf is marked but not laid out. The hit-test lays it out first, which puts the button
    // at x 160..200 in the 200-wide shelf, so x 180 lands on it.
    shelf->setNeedsLayout();
    EXPECT_EQ(window->hitTest({ 180, 120 }), button.get());

    // Wider: the button moves to the new right edge when the window lays out before the hit-test.
    shelf->setFrame({ 0, 100, 320, 40 });
    // At 320 wide the button moves to x 280..320, so x 180 now falls on the shelf itself.
    EXPECT_EQ(window->hitTest({ 300, 120 }), button.get());
    EXPECT_EQ(window->hitTest({ 180, 120 }), shelf.get());
    // One layout for the hit-test after setNeedsLayout and one for the hit-test after the frame
    // change.
    EXPECT_EQ(shelf->layouts, 2);
}

TEST_F(DeferredLayoutTest, ATapAfterAFrameChangeReachesTheMovedButton)
{
    auto button = make<Button>();
    struct Target {
        int taps { 0 };
        void tapped() { ++taps; }
    };
    // The test holds the target in a shared_ptr for the whole tap.
    auto target = std::make_shared<Target>();
    button->addTarget(target, &Target::tapped, ControlEvents::TouchUpInside);
    shelf->item = button;
    shelf->addSubview(button);
    shelf->setFrame({ 0, 100, 320, 40 });
    // No layout or hit-test has run since the frame change, so the tap itself must lay out first
    // to find the button at x 280..320.
    EXPECT_TRUE(window->tap({ 300, 120 }));
    EXPECT_EQ(target->taps, 1);
}

TEST_F(DeferredLayoutTest, EachPropertyMarksWhatItChanges)
{
    struct Case {
        const char* name;
        std::function<void()> change;
        bool shelfLayout;
        bool labelDisplay;
    };
    auto picture = media::Image::filled({ 10, 10 }, 0xFFFF0000u);
    auto image = make<ImageView>(Rect { 100, 0, 20, 20 });
    shelf->addSubview(image);
    const Case cases[] = {
        { "text", [&] { label->setText("社团活动"); }, true, true },
        { "font", [&] { label->setFont(Font::boldSystemFont(20)); }, true, true },
        { "lines", [&] { label->setNumberOfLines(0); }, true, true },
        { "text colour", [&] { label->setTextColor(Color::red()); }, false, true },
        { "alignment", [&] { label->setTextAlignment(TextAlignment::Center); }, false, true },
        { "background colour", [&] { label->setBackgroundColor(Color::blue()); }, false, true },
        { "alpha", [&] { label->setAlpha(0.5); }, false, true },
        { "hidden", [&] { label->setHidden(true); }, false, true },
        { "picture", [&] { image->setImage(picture); }, true, false },
        { "own frame size", [&] { shelf->setFrame({ 0, 100, 250, 40 }); }, true, false },
        { "own position", [&] { shelf->setCenter({ 120, 130 }); }, false, false },
    };
    // layoutIfNeeded clears layout marks and didDisplaySubtree clears display marks, so the flags
    // checked below come only from c.change.
    for (const auto& c : cases) {
        window->layoutIfNeeded();
        window->didDisplaySubtree();
        c.change();
        EXPECT_EQ(shelf->needsLayout(), c.shelfLayout) << c.name;
        EXPECT_EQ(label->needsDisplay(), c.labelDisplay) << c.name;
        // Every change leaves the window something to redraw, even a move that marks neither the
        // shelf nor the label.
        EXPECT_TRUE(window->subtreeNeedsDisplay()) << c.name;
    }
}

TEST_F(DeferredLayoutTest, AViewAddedWithMarksIsLaidOutByItsNewWindow)
{
    auto loose = make<Shelf>(Rect { 0, 0, 100, 40 });
    // A new view starts marked for layout before it has a window.
    EXPECT_TRUE(loose->needsLayout());
    EXPECT_EQ(loose->layouts, 0);
    window->addSubview(loose);
    // The hit-test lays out the newly added view even though nothing called layoutIfNeeded.
    window->hitTest({ 10, 10 });
    EXPECT_EQ(loose->layouts, 1);
}

TEST_F(DeferredLayoutTest, LayoutIfNeededLaysOutNowOutsideAWindow)
{
    auto loose = make<Shelf>(Rect { 0, 0, 100, 40 });
    auto item = make<View>();
    loose->item = item;
    loose->addSubview(item);
    // The 100-wide shelf puts the item at 100 - 40 = 60.
    EXPECT_EQ(loose->layoutIfNeeded(), 2) << "the shelf, then the item it sized";
    EXPECT_EQ(item->frame(), (Rect { 60, 0, 40, 40 }));
}

// Changes that a layout makes to the view being laid out do not lay it out again.
TEST_F(DeferredLayoutTest, ALayoutThatSetsItsChildrenRunsOnce)
{
    // Sets its own child's text and frame during layout. The test checks that those changes do not
    // mark it for layout again.
    class Titled : public View {
    public:
        using View::View;
        int layouts { 0 };
        LabelPtr title = make<Label>();
        void layoutSubviews() override
        {
            ++layouts;
            title->setText("第" + std::to_string(layouts) + "次");
            title->setFrame(bounds());
        }
    };
    auto titled = make<Titled>(Rect { 0, 0, 100, 40 });
    titled->addSubview(titled->title);
    window->addSubview(titled);
    window->layoutIfNeeded();
    // The second call finds nothing marked, so the title keeps the text from the first layout.
    window->layoutIfNeeded();
    EXPECT_EQ(titled->layouts, 1);
    EXPECT_EQ(titled->title->text(), "第1次");
}

TEST_F(DeferredLayoutTest, AFieldShowsItsSideViewsAfterLayout)
{
    auto field = make<TextField>(Rect { 0, 0, 200, 30 });
    auto left = make<View>(Rect { 0, 0, 20, 20 });
    field->setLeftView(left);
    field->setLeftViewMode(TextFieldViewMode::Always);
    window->addSubview(field);
    window->layoutIfNeeded();
    // A left view with mode Always is shown once the field has been laid out.
    EXPECT_FALSE(left->isHidden());
}

// Puts its picture above its title, whatever the content's size, and notes
// the content rectangle layout asked it about.
class StackedButton : public Button {
public:
    using Button::Button;
    // mutable because it is written from a const override.
    mutable Rect askedContent;
    Rect imageRectForContentRect(const Rect& content) const override
    {
        askedContent = content;
        // Fixed rectangles whatever the content, including a negative y and sizes beyond the
        // content. Layout must use them exactly as given.
        return { 0, -10, 55, 75 };
    }
    Rect titleRectForContentRect(const Rect&) const override { return { -32, 60, 120, 20 }; }
};

TEST_F(DeferredLayoutTest, AButtonThatPlacesItsPictureAndTitleKeepsThosePlaces)
{
    auto button = make<StackedButton>(Rect { 10, 200, 55, 80 });
    button->setImage(media::Image::filled({ 20, 20 }, 0xFF0000FFu));
    button->setTitle("书籍", ControlState::Normal);
    button->setContentEdgeInsets({ 5, 4, 3, 2 });
    window->addSubview(button);
    window->layoutIfNeeded();
    // The content rectangle is the bounds less the insets {5, 4, 3, 2}, read as top 5, left 4,
    // bottom 3, right 2. That gives x 4, y 5, width 55 - 4 - 2 = 49 and height 80 - 5 - 3 = 72.
    EXPECT_EQ(button->askedContent, (Rect { 4, 5, 49, 72 }));
    EXPECT_EQ(button->imageView()->frame(), (Rect { 0, -10, 55, 75 }));
    EXPECT_EQ(button->titleLabel()->frame(), (Rect { -32, 60, 120, 20 }));

    // A longer title or a new size is laid out again, in the same places.
    button->setTitle("书籍影音杂志", ControlState::Normal);
    button->setFrame({ 10, 200, 100, 30 });
    window->layoutIfNeeded();
    // At the new 100 by 30 frame: width 100 - 6 = 94 and height 30 - 8 = 22.
    EXPECT_EQ(button->askedContent, (Rect { 4, 5, 94, 22 }));
    EXPECT_EQ(button->imageView()->frame(), (Rect { 0, -10, 55, 75 }));
    EXPECT_EQ(button->titleLabel()->frame(), (Rect { -32, 60, 120, 20 }));
}

TEST_F(DeferredLayoutTest, APlainButtonPlacesItsPictureAndTitleAsItsRectanglesSay)
{
    auto plain = make<Button>(Rect { 0, 300, 100, 40 });
    plain->setTitle("书籍", ControlState::Normal);
    window->addSubview(plain);
    window->layoutIfNeeded();
    const auto title = plain->titleLabel()->frame();
    // A title-only button centres its title in 100 by 40, at 50, 20.
    EXPECT_NEAR(title.x() + title.width() / 2, 50, 0.5);
    EXPECT_NEAR(title.y() + title.height() / 2, 20, 0.5);

    // Picture then title, centred together, as the default rectangles say.
    plain->setImage(media::Image::filled({ 20, 20 }, 0xFF0000FFu));
    window->layoutIfNeeded();
    const Rect content = plain->contentRectForBounds(plain->bounds());
    // With no content insets, the content rectangle equals the bounds.
    EXPECT_EQ(content, (Rect { 0, 0, 100, 40 }));
    EXPECT_EQ(plain->imageView()->frame(), plain->imageRectForContentRect(content));
    EXPECT_EQ(plain->titleLabel()->frame(), plain->titleRectForContentRect(content));
    const auto image = plain->imageView()->frame();
    EXPECT_EQ(image.size, (Size { 20, 20 }));
    // The title starts where the picture ends. Lines below check that the pair is centred, so the
    // picture's x plus half their combined width is 50.
    EXPECT_EQ(plain->titleLabel()->frame().x(), image.maxX());
    EXPECT_NEAR(image.x() + (image.width() + plain->titleLabel()->frame().width()) / 2, 50, 0.5);
}

} // namespace
