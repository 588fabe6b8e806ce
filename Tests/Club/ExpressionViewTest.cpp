// The emoticon pages: which faces each page shows, and the codes a tapped
// face puts at the end of a text.

#include "Class/Club/ReplyPanels/ExpressionView.h"

#include "Tests/Support/ScreenTest.h"

#include <gtest/gtest.h>

namespace {

// The fixture is also the page's delegate, so a tapped face calls selectedFacialView below, and
// taps on different pages all add to the same text.
class ExpressionViewTest : public testsupport::ScreenTest,
                           public ui::Lifetime,
                           public ExpressionViewDelegate {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The host must be on screen before page() runs, because each page is added to the host's
        // view.
        host = std::make_shared<ui::ViewController>();
        showShell(host);
    }

    std::shared_ptr<ExpressionView> page(int number)
    {
        // Below the navigation bar, where the screens put their panels.
        auto view = ui::make<ExpressionView>(ui::Rect { 0, 200, 315, 186 });
        // Faces are 46 by 46 points, which sets the frames the layout test expects: the seventh
        // column starts at 6 × 46 = 276.
        view->loadFacialView(number, { 46, 46 });
        // Without this, taps would reach no delegate and text would never change.
        view->delegate = this;
        host->view()->addSubview(view);
        // Runs the work now due on the loop, so the page's buttons exist before the test reads
        // them.
        loop().advance(0);
        return view;
    }

    // Keeps only Button children, in subview order, so the background image is skipped; front() is
    // the page's first face and back() its last.
    static std::vector<ui::ButtonPtr> faces(const ExpressionView& view)
    {
        std::vector<ui::ButtonPtr> found;
        for (const auto& child : view.subviews())
            if (auto face = std::dynamic_pointer_cast<ui::Button>(child))
                found.push_back(face);
        return found;
    }

    void selectedFacialView(const std::string& faceName) override { text = ExpressionView::appendingEmoticon(text, faceName); }

    std::shared_ptr<ui::ViewController> host;
    // A non-empty start shows that codes are added after the existing text and do not replace it.
    std::string text { "你好" };
};

TEST_F(ExpressionViewTest, TheFirstFaceOfPageZeroAndTheLastOfPageThreeAppendTheirCodes)
{
    auto first = page(0);
    ASSERT_TRUE(tapView(*faces(*first).front()));
    EXPECT_EQ(text, "你好[0]");
    // The next page goes onto the same host; removing this one leaves a single page there.
    first->removeFromSuperview();

    auto last = page(3);
    ASSERT_TRUE(tapView(*faces(*last).back()));
    EXPECT_EQ(text, "你好[0][98]") << "codes go at the end";
}

TEST_F(ExpressionViewTest, PagesHoldTwentyEightFacesSevenToARowAndTheLastFifteen)
{
    // Page n starts at face 28n. Faces 0 to 98 are 99 in all, so page 3 holds 99 − 84 = 15. Its
    // last face is the 15th, index 14: row 14 / 7 = 2 and column 0, so (0, 92). On a full page,
    // index 27 is row 3 and column 6, so (276, 138).
    const struct {
        int page;
        size_t count;
        int firstFace;
        int lastFace;
        ui::Rect lastFrame;
    } cases[] = {
        { 0, 28, 0, 27, { 276, 138, 46, 46 } },
        { 1, 28, 28, 55, { 276, 138, 46, 46 } },
        { 2, 28, 56, 83, { 276, 138, 46, 46 } },
        { 3, 15, 84, 98, { 0, 92, 46, 46 } },
    };
    for (const auto& c : cases) {
        auto view = page(c.page);
        const auto buttons = faces(*view);
        ASSERT_EQ(buttons.size(), c.count) << c.page;
        EXPECT_EQ(ExpressionView::faceName(*buttons.front()), std::to_string(c.firstFace)) << c.page;
        EXPECT_EQ(ExpressionView::faceName(*buttons.back()), std::to_string(c.lastFace)) << c.page;
        EXPECT_EQ(buttons.back()->frame(), c.lastFrame) << c.page;
        EXPECT_EQ(buttons.back()->currentImage()->name(), std::to_string(c.lastFace)) << c.page;
        view->removeFromSuperview();
    }
    // The first subview is the background. It is 320 wide, wider than the 315-point page that
    // page() builds.
    auto background = std::dynamic_pointer_cast<ui::ImageView>(page(0)->subviews().front());
    ASSERT_TRUE(background);
    EXPECT_EQ(background->frame(), (ui::Rect { 0, 0, 320, 186 }));
    EXPECT_EQ(ExpressionView::emoticonCode("12"), "[12]");
}

} // namespace
