/*
 * Checks how a decoded picture is reduced to the fewest pixels that still cover a box on both
 * axes. The picture keeps its size in points, and each reduced pixel is the average of those it
 * replaces. A reduced picture may only serve boxes it covers, while a whole one serves any box.
 * decodeForBox goes straight from encoded bytes to a reduced picture and gives nothing for bytes
 * that are no picture.
 */
#include "Platform/Media/ImageCodec.h"
#include "Platform/Media/ImageLoaderDecode.h"

#include <gtest/gtest.h>

namespace {

TEST(ImageLoaderDecode, APictureIsReducedToCoverItsBox)
{
    struct Case {
        const char* what;
        int width, height;
        // Box in pixels; { 0, 0 } means the view's size is not known.
        media::PixelBox box;
        int expectedWidth, expectedHeight;
    };
    // The larger of the two box-to-picture ratios is the one used. For 300x150 into 100x100, the
    // ratios are 1/3 and 2/3, so 2/3 gives 200x100. For 100x400 into 50x20, the ratios are 1/2 and
    // 1/20, so 1/2 gives 50x200. A picture is never enlarged.
    const Case cases[] = {
        { "a large square icon shown small", 630, 630, { 10, 10 }, 10, 10 },
        { "a wide picture covers the box's height", 300, 150, { 100, 100 }, 200, 100 },
        { "a tall picture in a wide box covers its width", 100, 400, { 50, 20 }, 50, 200 },
        { "a picture no larger than its box stays", 50, 50, { 100, 100 }, 50, 50 },
        { "an unknown box keeps the picture whole", 630, 630, { 0, 0 }, 630, 630 },
    };
    for (const auto& c : cases) {
        const auto whole = media::Image::filled({ double(c.width), double(c.height) }, 0xFF336699u);
        const auto reduced = media::reducedToCover(whole, c.box);
        ASSERT_TRUE(reduced) << c.what;
        EXPECT_EQ(reduced->pixelWidth(), c.expectedWidth) << c.what;
        EXPECT_EQ(reduced->pixelHeight(), c.expectedHeight) << c.what;
        // Only the pixel count shrinks; the size in points stays that of the whole picture, so
        // layout does not change.
        EXPECT_NEAR(reduced->size().width, c.width, 0.5) << c.what << ": the size in points stays";
        EXPECT_NEAR(reduced->size().height, c.height, 0.5) << c.what << ": the size in points stays";
        EXPECT_EQ(reduced->pixels().front(), 0xFF336699u) << c.what;
        EXPECT_TRUE(media::servesBox(*reduced, c.box)) << c.what;
    }
}

TEST(ImageLoaderDecode, ReducedPixelsAreTheAverageOfWhatTheyCover)
{
    // Two black and two white pixels reduced to one: each colour averages 0 and 255, and the
    // expected result is 0x80.
    const auto whole = media::Image::fromPixels(2, 2, 1.0, { 0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF000000u });
    const auto reduced = media::reducedToCover(whole, { 1, 1 });
    ASSERT_EQ(reduced->pixelWidth(), 1);
    EXPECT_EQ(reduced->pixels().front(), 0xFF808080u);
}

TEST(ImageLoaderDecode, AReducedPictureServesOnlyBoxesItCovers)
{
    // The 400x400 picture becomes 100x100 pixels. It covers an 80x100 box but not a 200x200 one or
    // an empty box.
    const auto reduced = media::reducedToCover(media::Image::filled({ 400, 400 }, 0xFF000000u), { 100, 100 });
    EXPECT_TRUE(media::servesBox(*reduced, { 80, 100 }));
    EXPECT_FALSE(media::servesBox(*reduced, { 200, 200 }));
    EXPECT_FALSE(media::servesBox(*reduced, {})) << "a view of unknown size needs the whole picture";
    EXPECT_TRUE(media::servesBox(*media::Image::filled({ 4, 4 }, 0xFF000000u), { 200, 200 })) << "a whole picture serves any box";
}

TEST(ImageLoaderDecode, EncodedBytesDecodeAtTheBoxAndBadBytesNotAtAll)
{
    media::Pixels pixels { 64, 32, std::vector<uint32_t>(64 * 32, 0xFF00FF00u) };
    // For 64x32 into 8x8, the ratios are 1/8 and 1/4, so 1/4 gives 16x8, as expected below.
    const auto image = media::decodeForBox(*media::encodePng(pixels), { 8, 8 });
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 16);
    EXPECT_EQ(image->pixelHeight(), 8);
    EXPECT_FALSE(media::decodeForBox("not a picture", { 8, 8 }));
}

} // namespace
