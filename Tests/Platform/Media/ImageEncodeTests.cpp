// Pictures encoded on the global queue: the main thread encodes nothing, the
// bytes that come back are those the picture's own encoders give, and
// encodes end in the order they were asked for.

#include "Platform/Media/ImageCodec.h"
#include "Platform/Media/ImageEncode.h"
#include "Tests/Support/GlobalQueueGate.h"
#include "Tests/Support/PlatformTest.h"

#include <optional>
#include <string>
#include <vector>

namespace {

class ImageEncodeTest : public testsupport::PlatformTest {};

TEST_F(ImageEncodeTest, APictureIsEncodedOnTheGlobalQueueAndItsBytesComeBackOnTheMainLoop)
{
    // The expected bytes for both cases come from this picture's own pngData and jpegData. They
    // are computed while the cases are built, before each case reads the main thread's encode
    // count, so they do not trip that check.
    const auto picture = media::Image::filled({ 30, 20 }, 0xff336699);
    const struct {
        const char* what;
        media::ImagePtr picture;
        media::PictureEncoding encoding;
        // For a missing picture or a null one, the callback must still run, with nullopt.
        std::optional<std::string> bytes;
    } cases[] = {
        { "PNG", picture, media::PictureEncoding::png(), picture->pngData() },
        { "JPEG", picture, media::PictureEncoding::jpeg(0.5), picture->jpegData(0.5) },
        { "a missing picture", media::Image::named("no-such-picture"), media::PictureEncoding::png(), std::nullopt },
        { "no picture", nullptr, media::PictureEncoding::jpeg(0.5), std::nullopt },
    };
    for (const auto& c : cases) {
        const auto mainEncodes = media::encodesOnThisThread();
        // Holding the gate keeps the global queue from running the encode until open() below, so
        // the pending state can be checked.
        testsupport::GlobalQueueGate gate;
        bool done = false;
        std::optional<std::string> bytes;
        media::encodeInBackground(c.picture, c.encoding, [&](std::optional<std::string> encoded) {
            done = true;
            bytes = std::move(encoded);
        });
        // One tick lets anything due on the main loop run; with the queue held, the callback must
        // not have come yet.
        advance(1);
        EXPECT_FALSE(done) << c.what << ": nothing comes back while the queue is held";
        EXPECT_EQ(loop().outstandingIo(), 1) << c.what << ": the encode counts as outstanding";
        gate.open();
        ASSERT_TRUE(testsupport::runUntil([&] { return done; })) << c.what;
        EXPECT_EQ(bytes, c.bytes) << c.what;
        // The main thread's encode count must not move, so the encode happened on another thread.
        EXPECT_EQ(media::encodesOnThisThread(), mainEncodes) << c.what << ": the main thread encoded";
        EXPECT_TRUE(testsupport::settle()) << c.what;
    }
}

TEST_F(ImageEncodeTest, EncodesEndInTheOrderTheyWereAskedFor)
{
    // A width is recorded only when bytes came back, so a failed encode leaves fewer than four and
    // the wait fails. The pictures range from 400x300 down to 1x300, so the small ones would
    // likely finish first if completions followed encode time. The expected list is the request
    // order.
    std::vector<int> widths;
    for (int width : { 400, 3, 200, 1 })
        media::encodeInBackground(media::Image::filled({ static_cast<double>(width), 300 }, 0xff00ff00), media::PictureEncoding::png(),
                                  [&widths, width](std::optional<std::string> png) {
                                      if (png)
                                          widths.push_back(width);
                                  });
    ASSERT_TRUE(testsupport::runUntil([&] { return widths.size() == 4; }));
    EXPECT_EQ(widths, (std::vector<int> { 400, 3, 200, 1 }));
}

} // namespace
