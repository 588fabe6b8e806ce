// The star rating: which picture each star shows for a rating, with the three
// ways of naming the half star, and the size the pictures give the view.

#include "Class/Home/AppStore/ZYView.h"

#include "Tests/Home/StarsShown.h"
#include "Tests/Support/PlatformTest.h"

#include <optional>
#include <string>

namespace {

using ZYViewTest = testsupport::PlatformTest;

// The three picture names given to setImagesDeselected below, handed to starsShown so it can name
// each star's picture by a letter.
const hometest::StarPictures kNumberedStars { "2.png", "1.png", "0.png" };

TEST_F(ZYViewTest, EachStarFollowsTheRatingForEveryWayOfNamingTheHalfStar)
{
    // The half star named, absent (the empty star serves) and "" (no picture).
    const struct {
        float rating;
        const char* named;
        const char* absent;
        const char* none;
    } table[] = {
        { 0, "EEEEE", "EEEEE", "EEEEE" },     { 0.4f, "EEEEE", "EEEEE", "EEEEE" },
        { 0.5f, "HEEEE", "EEEEE", "-EEEE" },  { 1, "FEEEE", "FEEEE", "FEEEE" },
        { 3.5f, "FFFHE", "FFFEE", "FFF-E" },  { 4.99f, "FFFFH", "FFFFE", "FFFF-" },
        { 5, "FFFFF", "FFFFF", "FFFFF" },     { 7, "FFFFF", "FFFFF", "FFFFF" },
        { -1, "EEEEE", "EEEEE", "EEEEE" },
    };
    // Worked row: 3.5 gives three full stars and a half on the fourth, FFFHE; with the half
    // picture absent the fourth shows the empty one, FFFEE; with "" it shows none, FFF-E. 0.4
    // shows no half, 4.99 shows a half rather than a full star, 7 stays at five and -1 at none.
    for (const auto& row : table) {
        const struct {
            std::optional<std::string> half;
            const char* expected;
        } halves[] = { { "1.png", row.named }, { std::nullopt, row.absent }, { "", row.none } };
        for (const auto& half : halves) {
            // A new view for each case, so no picture set for an earlier case lingers.
            ZYView stars;
            stars.setImagesDeselected("0.png", half.half, "2.png");
            stars.displayRating(row.rating);
            EXPECT_EQ(hometest::starsShown(stars, kNumberedStars), half.expected)
                << "rating " << row.rating << ", half star " << (half.half ? "\"" + *half.half + "\"" : "absent");
        }
    }
}

TEST_F(ZYViewTest, ThePicturesSizeTheViewAndLayFiveUntouchableStars)
{
    ZYView stars(ui::Rect { 80, 50, 200, 20 });
    stars.setImagesDeselected("XINGXING2", "", "XINGXING");
    // The 200 by 20 frame keeps its origin but takes the size of five 15-point pictures: 5 × 15 =
    // 75 wide, 15 high.
    EXPECT_EQ(stars.frame(), (ui::Rect { 80, 50, 75, 15 }));
    ASSERT_EQ(stars.subviews().size(), 5u);
    for (int k = 1; k <= 5; ++k) {
        // Star 3, for instance, sits at x = 30; before any rating each star shows the first name
        // given.
        EXPECT_EQ(stars.star(k)->frame(), (ui::Rect { 15.0 * (k - 1), 0, 15, 15 })) << k;
        EXPECT_FALSE(stars.star(k)->isUserInteractionEnabled()) << k;
        EXPECT_EQ(stars.star(k)->image()->name(), "XINGXING2") << k;
    }
    EXPECT_EQ(stars.s1(), stars.star(1));
    EXPECT_EQ(stars.s5(), stars.star(5));
}

} // namespace
