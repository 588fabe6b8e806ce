// JPEGs that store inks rather than light (CMYK, or YCCK that libjpeg turns
// into CMYK), as many cameras and editors write them: Adobe's files store
// each ink inverted. They decode, whole or reduced, to the light the inks leave.

#include "Platform/Media/ImageCodec.h"
#include "Tests/Platform/Media/TestPictureWriter.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Inks = std::array<int, 4>; // C, M, Y, K: 0 no ink, 255 full

// Each colour: the light its ink lets through, times the light the black lets through.
std::array<int, 3> lightOf(const Inks& inks)
{
    std::array<int, 3> rgb {};
    for (int i = 0; i < 3; ++i)
        rgb[i] = ((255 - inks[i]) * (255 - inks[3]) + 127) / 255;
    return rgb;
}

int sampleOf(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

TEST(InkJpeg, CmykAndYcckDecodeToTheLightOfTheirInksWholeAndReduced)
{
    // Four quarters of one ink mix each: red, green, white, and a mix with black.
    const int width = 64, height = 32;
    const Inks quarters[] = { { 0, 255, 255, 0 }, { 255, 0, 255, 0 }, { 0, 0, 0, 0 }, { 0, 100, 200, 60 } };
    const mediatest::InkJpegKind kinds[] = {
        { "CMYK", false, false },
        { "Adobe CMYK (inverted)", false, true },
        { "Adobe YCCK (inverted)", true, true },
    };
    const struct {
        media::PixelBox cover;
        int width, height;
    } sizes[] = { { {}, 64, 32 }, { { 8, 4 }, 8, 4 }, { { 20, 10 }, 20, 10 } };

    for (const auto& kind : kinds) {
        std::vector<uint8_t> stored;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int ink : quarters[(y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1)])
                    stored.push_back(static_cast<uint8_t>(kind.adobeMarker ? 255 - ink : ink));
        const auto jpeg = mediatest::writeInkJpeg(width, height, kind, stored);

        for (const auto& size : sizes) {
            const auto pixels = media::decodeJpeg(jpeg, size.cover);
            ASSERT_TRUE(pixels) << kind.what << " does not decode";
            EXPECT_EQ(pixels->width, size.width) << kind.what;
            EXPECT_EQ(pixels->height, size.height) << kind.what;
            EXPECT_EQ(pixels->sourceWidth, width) << kind.what;
            for (int quarter = 0; quarter < 4; ++quarter) {
                const int x = (quarter % 2 == 0 ? 1 : 3) * pixels->width / 4;
                const int y = (quarter < 2 ? 1 : 3) * pixels->height / 4;
                const uint32_t pixel = pixels->argb.at(static_cast<size_t>(y) * pixels->width + x);
                const auto rgb = lightOf(quarters[quarter]);
                EXPECT_EQ(sampleOf(pixel, 24), 0xFF) << kind.what << " quarter " << quarter;
                for (int i = 0; i < 3; ++i)
                    EXPECT_NEAR(sampleOf(pixel, 16 - 8 * i), rgb[i], 6)
                        << kind.what << " at " << size.width << " pixels wide, quarter " << quarter << " channel " << i;
            }
        }
    }
}

} // namespace
