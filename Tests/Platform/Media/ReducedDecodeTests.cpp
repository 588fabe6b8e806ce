#include "Platform/Media/ImageCodec.h"
#include "Platform/Media/ImageDecode.h"
#include "Platform/Media/ImageLoaderDecode.h"
#include "Tests/Platform/Media/TestPictureWriter.h"

#include <gtest/gtest.h>
#include <png.h>

#include <atomic>
#include <cstdlib>
#include <thread>

namespace {

// Samples that differ from pixel to pixel, so a reduction that mixes up rows
// or columns shows.
std::vector<uint8_t> patternSamples(int width, int height, int channels, int bytesPerSample)
{
    std::vector<uint8_t> out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
                for (int b = 0; b < bytesPerSample; ++b)
                    out.push_back(static_cast<uint8_t>((x * 7 + y * 13 + c * 61 + b * 29) % 256));
    return out;
}

std::vector<uint8_t> palette16()
{
    std::vector<uint8_t> rgb;
    for (int i = 0; i < 16; ++i)
        rgb.insert(rgb.end(), { static_cast<uint8_t>(i * 16), static_cast<uint8_t>(255 - i * 16), static_cast<uint8_t>(i * 5) });
    return rgb;
}

int sampleOf(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

TEST(ReducedDecode, EveryKindOfPngDecodesReducedToTheSamePixelsAsDecodedWholeThenReduced)
{
    const int width = 93, height = 61; // odd sides: uneven boxes of source pixels
    const mediatest::PngKind kinds[] = {
        { "RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 8, false },
        { "RGB", PNG_COLOR_TYPE_RGB, 8, false },
        { "grey", PNG_COLOR_TYPE_GRAY, 8, false },
        { "grey with alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false },
        { "palette", PNG_COLOR_TYPE_PALETTE, 8, false },
        { "16-bit RGB", PNG_COLOR_TYPE_RGB, 16, false },
        { "interlaced RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 8, true },
        { "interlaced palette", PNG_COLOR_TYPE_PALETTE, 8, true },
        { "interlaced grey", PNG_COLOR_TYPE_GRAY, 8, true },
    };
    for (const auto& kind : kinds) {
        const bool palette = kind.colorType == PNG_COLOR_TYPE_PALETTE;
        const int channels = kind.colorType == PNG_COLOR_TYPE_RGB_ALPHA ? 4
            : kind.colorType == PNG_COLOR_TYPE_RGB                      ? 3
            : kind.colorType == PNG_COLOR_TYPE_GRAY_ALPHA               ? 2
                                                                        : 1;
        auto samples = patternSamples(width, height, channels, kind.bitDepth / 8);
        if (palette)
            for (auto& sample : samples)
                sample %= 16;
        const std::string png = mediatest::writePng(width, height, kind, samples, palette ? palette16() : std::vector<uint8_t> {});

        const auto whole = media::decodePng(png);
        ASSERT_TRUE(whole) << kind.what;
        ASSERT_EQ(whole->width, width) << kind.what;
        const auto reduced = media::decodePng(png, { 10, 10 });
        ASSERT_TRUE(reduced) << kind.what;
        EXPECT_EQ(reduced->width, 16) << kind.what << ": covers the box, proportions kept";
        EXPECT_EQ(reduced->height, 10) << kind.what;
        EXPECT_EQ(reduced->sourceWidth, width) << kind.what;
        const auto expected = media::reducedToCover(media::Image::fromPixels(width, height, 1.0, whole->argb), { 10, 10 });
        EXPECT_EQ(reduced->argb, expected->pixels()) << kind.what;
    }
}

TEST(ReducedDecode, ThePixelsOfAPngKindAreItsColoursPremultiplied)
{
    // One pixel of each: what the samples say, as premultiplied ARGB.
    const struct {
        mediatest::PngKind kind;
        std::vector<uint8_t> samples;
        uint32_t argb;
    } cases[] = {
        { { "grey", PNG_COLOR_TYPE_GRAY, 8, false }, { 0x40 }, 0xFF404040u },
        { { "grey with half alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false }, { 0xFF, 0x80 }, 0x80808080u },
        { { "transparent RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 8, false }, { 0x12, 0x34, 0x56, 0x00 }, 0x00000000u },
        { { "palette entry 3", PNG_COLOR_TYPE_PALETTE, 8, false }, { 3 }, 0xFF30CF0Fu },
        { { "16-bit grey keeps the high byte", PNG_COLOR_TYPE_GRAY, 16, false }, { 0xAB, 0xFF }, 0xFFABABABu },
    };
    for (const auto& c : cases) {
        const auto png = mediatest::writePng(1, 1, c.kind, c.samples, palette16());
        const auto pixels = media::decodePng(png);
        ASSERT_TRUE(pixels) << c.kind.what;
        EXPECT_EQ(pixels->argb.at(0), c.argb) << c.kind.what << std::hex << " got " << pixels->argb.at(0);
    }
}

TEST(ReducedDecode, AJpegDecodesAtTheSmallestScaleThatCoversTheBoxThenReduced)
{
    // Four quarters of one colour each: the reduced picture keeps them where they were.
    const int width = 640, height = 320;
    const uint32_t quarters[] = { 0xFFC02020u, 0xFF20C020u, 0xFF2020C0u, 0xFFC0C020u };
    media::Pixels source { width, height, {} };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            source.argb.push_back(quarters[(y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1)]);
    const auto jpeg = *media::encodeJpeg(source, 0.95);

    const struct {
        media::PixelBox box;
        int width, height;
    } cases[] = { { { 40, 40 }, 80, 40 }, { { 100, 30 }, 100, 50 }, { { 639, 10 }, 639, 320 }, { {}, 640, 320 } };
    for (const auto& c : cases) {
        const auto reduced = media::decodeJpeg(jpeg, c.box);
        ASSERT_TRUE(reduced);
        EXPECT_EQ(reduced->width, c.width) << c.box.width;
        EXPECT_EQ(reduced->height, c.height) << c.box.width;
        EXPECT_EQ(reduced->sourceWidth, width);
        for (int quarter = 0; quarter < 4; ++quarter) {
            const int x = (quarter % 2 == 0 ? 1 : 3) * reduced->width / 4;
            const int y = (quarter < 2 ? 1 : 3) * reduced->height / 4;
            const uint32_t pixel = reduced->argb.at(static_cast<size_t>(y) * reduced->width + x);
            for (int shift : { 24, 16, 8, 0 })
                EXPECT_NEAR(sampleOf(pixel, shift), sampleOf(quarters[quarter], shift), 6) << c.box.width << " quarter " << quarter;
        }
    }
}

TEST(ReducedDecode, AGreyJpegDecodesReducedAsGrey)
{
    const int width = 200, height = 120;
    std::vector<uint8_t> grey;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            grey.push_back(x < width / 2 ? 0x30 : 0xD0);
    const auto pixels = media::decodeJpeg(mediatest::writeGreyJpeg(width, height, grey), { 20, 20 });
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, 34);
    EXPECT_EQ(pixels->height, 20);
    for (const auto& [x, value] : { std::pair { 5, 0x30 }, std::pair { 28, 0xD0 } }) {
        const uint32_t pixel = pixels->argb.at(10 * static_cast<size_t>(pixels->width) + x);
        EXPECT_EQ(sampleOf(pixel, 24), 0xFF);
        for (int shift : { 16, 8, 0 })
            EXPECT_NEAR(sampleOf(pixel, shift), value, 4) << x;
    }
}

TEST(ReducedDecode, APictureDecodedReducedKeepsItsSizeInPoints)
{
    media::Pixels pixels { 400, 200, std::vector<uint32_t>(400 * 200, 0xFF336699u) };
    for (const auto& bytes : { *media::encodePng(pixels), *media::encodeJpeg(pixels, 0.9) }) {
        const auto image = media::imageFromData(bytes, 2.0, { 50, 50 });
        ASSERT_TRUE(image);
        EXPECT_EQ(image->pixelWidth(), 100);
        EXPECT_EQ(image->pixelHeight(), 50);
        EXPECT_DOUBLE_EQ(image->size().width, 200);
        EXPECT_DOUBLE_EQ(image->size().height, 100);
    }
}

} // namespace
