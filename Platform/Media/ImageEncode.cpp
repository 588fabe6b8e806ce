#include "Platform/Media/ImageEncode.h"

#include "Platform/Foundation/RunLoop.h"

namespace media {

namespace {

std::optional<std::string> encode(const Image* picture, PictureEncoding encoding)
{
    if (!picture)
        return std::nullopt;
    return encoding.format == PictureEncoding::Format::Png ? picture->pngData() : picture->jpegData(encoding.quality);
}

} // namespace

void encodeInBackground(ImagePtr picture, PictureEncoding encoding, std::function<void(std::optional<std::string>)> done)
{
    auto& loop = foundation::RunLoop::main();
    loop.ioStarted();
    loop.dispatchGlobal([&loop, picture = std::move(picture), encoding, done = std::move(done)]() mutable {
        auto bytes = encode(picture.get(), encoding);
        picture.reset();
        // done runs, and is let go, on the main loop: what it holds (a screen, say) belongs there.
        loop.post([bytes = std::move(bytes), done = std::move(done)]() mutable { done(std::move(bytes)); });
        loop.ioFinished();
    });
}

} // namespace media
