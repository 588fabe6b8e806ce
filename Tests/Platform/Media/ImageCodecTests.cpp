/*
 * Checks the PNG and JPEG codecs in both directions and the wrapping of decoded pixels in Image. A
 * PNG must bring back every pixel bit for bit. A JPEG must only come back near its source, and a
 * lower quality must give fewer bytes. Empty, cut or foreign bytes must give no image.
 * Image::fromData with a scale lays the pixels out in points, and an image can be turned back into
 * PNG or JPEG bytes that decode again.
 */
#include "Platform/Media/Image.h"
#include "Platform/Media/ImageCodec.h"

#include <gtest/gtest.h>

namespace {

// Opaque pixels whose red rises with x and whose green rises with y, with blue fixed at 0x40.
// Since x < w, x*255/w stays below 255: for example, x=16 of w=17 gives 240.
media::Pixels gradient(int w, int h)
{
    media::Pixels p { w, h, {} };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.argb.push_back(0xFF000000u | (static_cast<uint32_t>(x * 255 / w) << 16) | (static_cast<uint32_t>(y * 255 / h) << 8) | 0x40u);
    return p;
}

int channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

TEST(ImageCodec, PngRoundTripKeepsPixelsExactly)
{
    auto source = gradient(17, 9);
    source.argb[3] = 0x80400000u; // half transparent, premultiplied
    source.argb[4] = 0x00000000u;
    auto png = media::encodePng(source);
    ASSERT_TRUE(png);
    EXPECT_TRUE(media::looksLikePng(*png));
    auto back = media::decodePng(*png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 17);
    EXPECT_EQ(back->height, 9);
    EXPECT_EQ(back->argb, source.argb);
}

TEST(ImageCodec, JpegRoundTripIsCloseAndQualityChangesSize)
{
    const auto source = gradient(64, 48);
    auto high = media::encodeJpeg(source, 0.95);
    auto low = media::encodeJpeg(source, 0.1);
    ASSERT_TRUE(high && low);
    EXPECT_TRUE(media::looksLikeJpeg(*high));
    EXPECT_LT(low->size(), high->size());
    auto back = media::decodeJpeg(*high);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width, 64);
    ASSERT_EQ(back->height, 48);
    // Stepping by 97 samples pixels spread over many rows. Alpha must be exactly 255 because JPEG
    // stores none, and 12 levels on each colour allow for JPEG's loss at quality 0.95.
    for (size_t i = 0; i < source.argb.size(); i += 97) {
        EXPECT_EQ(channel(back->argb[i], 24), 255);
        for (int shift : { 16, 8, 0 })
            EXPECT_NEAR(channel(back->argb[i], shift), channel(source.argb[i], shift), 12) << i;
    }
}

TEST(ImageCodec, BrokenBytesDecodeToNothing)
{
    const auto png = *media::encodePng(gradient(8, 8));
    const auto jpeg = *media::encodeJpeg(gradient(8, 8), 0.8);
    // Nothing, plain text, half a valid PNG, the first 20 bytes of a valid JPEG, and a JPEG start
    // marker followed by text: none of these may yield an image.
    for (const std::string& bytes : { std::string(), std::string("hello"), png.substr(0, png.size() / 2),
                                      jpeg.substr(0, 20), std::string("\xFF\xD8\xFF garbage", 12) }) {
        EXPECT_EQ(media::Image::fromData(bytes), nullptr);
    }
}

TEST(ImageCodec, ImageFromDataAndBackToBytes)
{
    auto png = *media::encodePng(gradient(10, 6));
    // At scale 2.0 the 10x6 pixels lay out as 5x3 points, as the next check expects.
    auto image = media::Image::fromData(png, 2.0);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (ui::Size { 5, 3 }));
    EXPECT_FALSE(image->isMissing());
    // The PNG made from the image must decode to the same pixels, so pngData loses nothing. The
    // JPEG below only has to decode at all.
    auto again = media::Image::fromData(*image->pngData());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pixels(), image->pixels());
    auto jpeg = image->jpegData(0.5);
    ASSERT_TRUE(jpeg);
    EXPECT_TRUE(media::Image::fromData(*jpeg));
}

} // namespace
