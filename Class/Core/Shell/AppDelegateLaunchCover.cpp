// The launch cover: the launch picture for the screen's pixel size, with a
// clear view on top for the start advertisement; both go after 3 seconds.

#include "Class/Core/Shell/AppDelegate.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Media/Image.h"

#include <cmath>

std::optional<std::string> AppDelegate::launchPictureName(double pixelWidth, double pixelHeight)
{
    struct LaunchPicture {
        double width;
        double height;
        const char* name;
    };
    static constexpr LaunchPicture kPictures[] = {
        { 640, 960, "Default" },
        { 640, 1136, "Default-568h" },
        { 750, 1334, "Default-667" },
        { 1242, 2208, "Default-plus" },
    };
    for (const auto& picture : kPictures) {
        if (std::lround(pixelWidth) == picture.width && std::lround(pixelHeight) == picture.height)
            return std::string(picture.name);
    }
    return std::nullopt;
}

void AppDelegate::showLaunchCover()
{
    // The cover goes over the window's content; without a matching picture it still shows, just
    // with no image.
    window->insertPresentedView(FootImageView);
    const auto pixels = ui::Screen::main().pixelSize();
    if (const auto name = launchPictureName(pixels.width, pixels.height))
        FootImageView->setImage(media::Image::named(*name));

    const auto bounds = window->bounds();
    TopImageView = ui::make<ui::ImageView>(ui::Rect { 0, 0, bounds.width(), bounds.height() });
    TopImageView->setBackgroundColor(ui::Color::clear());
    // TopImageView is a clear, full-window child of the foot view, for the start advertisement to
    // draw on.
    FootImageView->addSubview(TopImageView);

    std::weak_ptr<AppDelegate> weak = shared_from_this();
    // The timer holds only a weak pointer, so it does nothing if the delegate is gone by then, and
    // each view is removed only if it still exists.
    foundation::RunLoop::main().after(kLaunchCoverSeconds, [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        if (self->TopImageView)
            self->TopImageView->removeFromSuperview();
        if (self->FootImageView)
            self->FootImageView->removeFromSuperview();
    });
}
