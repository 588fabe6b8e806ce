// Pictures from servers are refused by the size their header declares,
// before any pixel memory is taken: a small file can declare gigabytes.

#include "Platform/Media/Image.h"
#include "Platform/Media/ImageCodec.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace {

void appendWord(std::string& out, uint32_t value)
{
    for (int shift : { 24, 16, 8, 0 })
        out.push_back(static_cast<char>((value >> shift) & 0xff));
}

void appendChunk(std::string& out, const char* type, const std::string& data)
{
    appendWord(out, static_cast<uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    appendWord(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

// A valid black-and-white PNG of any size; all of it black, so it compresses
// to a few kilobytes however large it says it is.
std::string blackPng(uint32_t width, uint32_t height)
{
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    appendWord(header, width);
    appendWord(header, height);
    header += std::string("\x01\x00\x00\x00\x00", 5); // 1 bit, greyscale, deflate, no filter, no interlace
    appendChunk(png, "IHDR", header);
    const std::vector<Bytef> rows(static_cast<size_t>(height) * (1 + (width + 7) / 8), 0);
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, rows.data(), static_cast<uLong>(rows.size()), 9);
    packed.resize(packedSize);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", "");
    return png;
}

// A JPEG whose frame header claims another size.
std::string jpegDeclaring(uint16_t width, uint16_t height)
{
    media::Pixels pixels { 16, 16, std::vector<uint32_t>(256, 0xFF336699u) };
    auto jpeg = *media::encodeJpeg(pixels, 0.8);
    const auto frame = jpeg.find("\xFF\xC0");
    EXPECT_NE(frame, std::string::npos);
    // marker, length (2), precision (1), then height and width.
    jpeg[frame + 5] = static_cast<char>(height >> 8);
    jpeg[frame + 6] = static_cast<char>(height & 0xff);
    jpeg[frame + 7] = static_cast<char>(width >> 8);
    jpeg[frame + 8] = static_cast<char>(width & 0xff);
    return jpeg;
}

long peakResidentKilobytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

TEST(DeclaredSize, ThePngHeaderIsReadBeforeDecoding)
{
    const auto small = blackPng(3, 2);
    const auto declared = media::declaredPngSize(small);
    ASSERT_TRUE(declared);
    EXPECT_EQ(declared->width, 3u);
    EXPECT_EQ(declared->height, 2u);
    const auto decoded = media::decodePng(small);
    ASSERT_TRUE(decoded) << "the test's own PNG is valid";
    EXPECT_EQ(decoded->argb[0], 0xFF000000u);

    EXPECT_FALSE(media::declaredPngSize("not a picture"));
    EXPECT_FALSE(media::declaredPngSize(small.substr(0, 20)));
}

TEST(DeclaredSize, PicturesPastTheLimitAreRefusedWithoutTakingTheirMemory)
{
    const struct {
        const char* what;
        std::string bytes;
        bool decodes;
    } cases[] = {
        { "PNG of 20000 x 20000", blackPng(20000, 20000), false },
        { "PNG of one pixel past the limit", blackPng(40'000'001, 1), false },
        { "PNG of 0 x 10", blackPng(0, 10), false },
        { "PNG of 1000 x 1000", blackPng(1000, 1000), true },
        { "JPEG of 20000 x 20000", jpegDeclaring(20000, 20000), false },
        { "JPEG of 65535 x 65535", jpegDeclaring(65535, 65535), false },
    };
    for (const auto& c : cases) {
        const long before = peakResidentKilobytes();
        const bool decoded = media::Image::fromData(c.bytes) != nullptr;
        EXPECT_EQ(decoded, c.decodes) << c.what;
        if (!c.decodes) {
            // Decoding 20000 x 20000 would need 1.6 GB of pixels.
            EXPECT_LT(peakResidentKilobytes() - before, 64 * 1024) << c.what;
        }
    }
}
