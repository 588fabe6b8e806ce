#include "Platform/UI/ImageView.h"

namespace ui {

ImageView::ImageView()
{
    userInteractionEnabled = false;
}

ImageView::ImageView(const Rect& frame) : View(frame)
{
    userInteractionEnabled = false;
}

ImageView::ImageView(media::ImagePtr picture) : image(std::move(picture))
{
    userInteractionEnabled = false;
    if (image)
        setFrame({ { 0, 0 }, image->size() });
}

media::ImagePtr ImageView::currentImage() const
{
    return highlighted && highlightedImage ? highlightedImage : image;
}

std::string ImageView::displayPictureName() const
{
    auto shown = currentImage();
    return shown ? shown->name() : std::string();
}

Size ImageView::sizeThatFits(Size) const
{
    auto shown = currentImage();
    return shown ? shown->size() : Size {};
}

void ImageView::draw(DrawList& list) const
{
    auto shown = currentImage();
    if (!shown)
        return;
    DrawImage item;
    item.image = shown;
    item.rect = { 0, 0, bounds().width(), bounds().height() };
    item.contentMode = static_cast<int>(contentMode);
    list.add(std::move(item));
}

} // namespace ui
