// The hot-keyword pad with scripted random numbers: which keywords a batch
// shows, how a batch splits into rows, and where a row's bubbles land.

#include "Tests/Club/ScriptedRandom.h"

#include "Class/Club/Search/ZWYPopKeyWordsView.h"

#include "Platform/Foundation/Settings.h"
#include "Tests/Support/PlatformTest.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>

namespace {

using clubtest::kAlmostOne;
using clubtest::scriptedRandom;
using clubtest::seededRandom;

// Builds pads with a fixed 320×391 frame from a given random source and keyword count, and reads
// back the bubble titles in order.
class ZWYPopKeyWordsViewTest : public testsupport::PlatformTest {
protected:
    // words(3) gives 社团1, 社团2 and 社团3; the shown titles are compared with these.
    static std::vector<std::string> words(int count)
    {
        std::vector<std::string> list;
        for (int i = 1; i <= count; ++i)
            list.push_back("社团" + std::to_string(i));
        return list;
    }

    static std::shared_ptr<ZWYPopKeyWordsView> pad(KeyWordRandom random, int count)
    {
        // The frame's height of 391 is what places the change button at y 391 − 64 below.
        auto view = ui::make<ZWYPopKeyWordsView>(ui::Rect { 0, 107, 320, 391 }, std::move(random));
        view->keyWordArray = words(count);
        return view;
    }

    static std::vector<std::string> titles(const ZWYPopKeyWordsView& view)
    {
        std::vector<std::string> shown;
        for (const auto& bubble : view.bubbles())
            shown.push_back(bubble->currentTitle());
        return shown;
    }
};

// With ten keywords, every batch shows all of them in list order, whatever the draws.
TEST_F(ZWYPopKeyWordsViewTest, TenKeywordsShowInListOrderEveryBatch)
{
    auto view = pad(seededRandom(7), 10);
    for (int batch = 0; batch < 3; ++batch) {
        view->changeSearchKeyWord();
        EXPECT_EQ(titles(*view), words(10)) << "batch " << batch;
    }
    EXPECT_TRUE(view->viewWithTag(ZWYPopKeyWordsView::kChangeButtonTag)) << "the change button stays";
    // The change button is centred: x 80 = (320 − 160) / 2. It sits 64 above the bottom and is 45
    // high.
    EXPECT_EQ(view->changeBtn->frame(), (ui::Rect { 80, 391 - 64, 160, 45 }));
}

TEST_F(ZWYPopKeyWordsViewTest, OfTwentyFiveTheFirstBatchIsTheFirstTenThenTenDistinctDrawn)
{
    // Indexes drawn for the second batch: 24 and 3 repeat and are drawn again.
    auto view = pad(scriptedRandom(std::vector<std::uint32_t>(60, 0)), 25);
    // The first batch ignores the draws and shows the first ten keywords, then clears isFirst.
    view->changeSearchKeyWord();
    EXPECT_EQ(titles(*view), words(10));
    EXPECT_FALSE(view->isFirst);

    // Each draw is taken modulo 25, so 24 + 25 maps to index 24 again. The repeats of 3 and 24 are
    // skipped, so twelve draws yield ten distinct keywords.
    auto second = pad(scriptedRandom({ 24, 3, 3, 17, 24 + 25, 5, 6, 7, 8, 9, 10, 11 }), 25);
    // Clearing isFirst makes this pad's first call draw at random.
    second->isFirst = false;
    second->changeSearchKeyWord();
    const auto all = words(25);
    EXPECT_EQ(titles(*second), (std::vector<std::string> { all[24], all[3], all[17], all[5], all[6], all[7], all[8], all[9],
                                                           all[10], all[11] }));

    // With seeded draws, each of twenty batches holds ten distinct titles.
    auto many = pad(seededRandom(11), 25);
    many->changeSearchKeyWord();
    for (int batch = 0; batch < 20; ++batch) {
        many->changeSearchKeyWord();
        const auto shown = titles(*many);
        EXPECT_EQ(shown.size(), 10u);
        EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), 10u) << "batch " << batch;
    }
}

// For 0 to 10 keywords across 300 seeds, the row sizes sum to the count with 0 to 4 per row. Below
// 7 the split is fixed pairs plus a trailing single, so 5 gives {2, 2, 1}. From 7 up there are
// three to five rows.
TEST_F(ZWYPopKeyWordsViewTest, EveryBatchSizeSplitsIntoRowsOfZeroToFourThatAddUp)
{
    for (int count = 0; count <= 10; ++count) {
        for (std::uint32_t seed = 1; seed <= 300; ++seed) {
            auto view = pad(seededRandom(seed), 0);
            const auto rows = view->keywordRowNoArray(count);
            EXPECT_EQ(std::accumulate(rows.begin(), rows.end(), 0), count) << count << " seed " << seed;
            for (const int row : rows) {
                EXPECT_GE(row, 0) << count;
                EXPECT_LE(row, 4) << count;
            }
            if (count == 0) {
                EXPECT_TRUE(rows.empty());
            }
            if (count >= 1 && count < 7) {
                std::vector<int> pairs(static_cast<size_t>(count / 2), 2);
                if (count % 2)
                    pairs.push_back(1);
                EXPECT_EQ(rows, pairs) << count;
            }
            if (count >= 7) {
                EXPECT_TRUE(rows.size() >= 3 && rows.size() <= 5) << "three to five rows";
            }
        }
    }
}

TEST_F(ZWYPopKeyWordsViewTest, ARowWithinTheScreenSharesItsSlackAndAWiderOneStartsLeftOfTheEdge)
{
    // xs are the bubbles' left edges for a row of the given widths on the 320-wide pad. draw is
    // the value every random call returns for that case.
    const struct {
        const char* name;
        std::vector<double> widths;
        std::uint32_t draw;
        std::vector<double> xs;
    } cases[] = {
        // 300 on 320: a slack of 20, drawn as 5 (20 div 3), 6 (15 div 2) and 8 (9 div 1).
        { "300 near one", { 100, 100, 100 }, kAlmostOne, { 5, 111, 219 } },
        { "300 at zero", { 100, 100, 100 }, 0, { 0, 100, 200 } },
        // 360 on 320: 40 too wide; the start is 0 to 39 left of the edge and the bubbles touch.
        { "360 near one", { 120, 120, 120 }, kAlmostOne, { -39, 81, 201 } },
        { "360 at zero", { 120, 120, 120 }, 0, { 0, 120, 240 } },
        { "an empty row", {}, 0, {} },
    };
    for (const auto& c : cases) {
        auto view = pad(scriptedRandom(std::vector<std::uint32_t>(8, c.draw)), 0);
        EXPECT_EQ(view->rowKeyWordButtonAnimationWithFrameArray(c.widths), c.xs) << c.name;
    }
    // Across seeds, a narrow row keeps its bubbles in order, at least their width apart and inside
    // 0 to 320. A row that is too wide starts 0 to 39 left of the edge and packs its bubbles end
    // to end.
    for (std::uint32_t seed = 1; seed < 200; ++seed) {
        auto view = pad(seededRandom(seed), 0);
        const auto xs = view->rowKeyWordButtonAnimationWithFrameArray({ 100, 100, 100 });
        EXPECT_GE(xs[0], 0);
        EXPECT_GE(xs[1], xs[0] + 100);
        EXPECT_GE(xs[2], xs[1] + 100);
        EXPECT_LE(xs[2] + 100, 320);
        const auto wide = view->rowKeyWordButtonAnimationWithFrameArray({ 120, 120, 120 });
        EXPECT_LE(wide[0], 0);
        EXPECT_GE(wide[0], -39);
        EXPECT_EQ(wide[1], wide[0] + 120);
        EXPECT_EQ(wide[2], wide[1] + 120);
    }
}

TEST_F(ZWYPopKeyWordsViewTest, RowsSitTwentyLowerOnA640By1136PixelScreen)
{
    // With SCREEN set to 320x568@2, rows sit 20 lower; with 320x480@2 they start at 0. In both
    // cases a bubble's y stays within 20 of that base and its height is 30.
    for (const auto& [screen, base] : { std::pair { "320x568@2", 20.0 }, std::pair { "320x480@2", 0.0 } }) {
        foundation::Settings::set("SCREEN", screen);
        auto view = pad(seededRandom(5), 2);
        view->changeSearchKeyWord();
        for (const auto& bubble : view->bubbles()) {
            EXPECT_GE(bubble->frame().y(), base) << screen;
            EXPECT_LT(bubble->frame().y(), base + 20) << screen;
            EXPECT_EQ(bubble->frame().height(), 30) << screen;
        }
    }
}

// The four draws are the size offset 10, giving a 25-point font, then the colour channels 245, 0
// and 100. Each channel reads as (draw + 10) / 255, which gives 1, 10/255 and 110/255.
TEST_F(ZWYPopKeyWordsViewTest, ABubbleHasARandomSizeAndColourAndReportsItsTitle)
{
    struct Recorder : ZWYSearchShowViewDelegate, ui::Lifetime {
        std::vector<std::string> heard;
        void searchHotTaglibWithKeyWord(const std::string& keyWord) override { heard.push_back(keyWord); }
    } recorder;
    // Size 15 + 10, then the three colour channels.
    auto view = pad(scriptedRandom({ 10, 245, 0, 100 }), 1);
    auto bubble = view->keyWordButtonWithTitle("吉他社", 0);
    EXPECT_EQ(bubble->titleLabel()->font().pointSize, 25);
    EXPECT_EQ(bubble->frame().x(), 160);
    EXPECT_EQ(bubble->frame().y(), 150);
    // The width is the text measured at the drawn font size.
    EXPECT_EQ(bubble->frame().width(), ZWYPopKeyWordsView::widthForLableWithText("吉他社", 25));
    EXPECT_EQ(bubble->backgroundColor(), (ui::Color { 1, 10 / 255.0, 110 / 255.0, 1 }));
    view->delegate = &recorder;
    // Tapping the bubble hands its title to the delegate.
    view->keyWordBtnAction(*bubble);
    EXPECT_EQ(recorder.heard, (std::vector<std::string> { "吉他社" }));
}

} // namespace
