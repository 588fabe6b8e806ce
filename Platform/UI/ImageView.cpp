#include "Platform/UI/ImageView.h"

namespace ui {

ImageView::ImageView()
{
    setUserInteractionEnabled(false);
}

ImageView::ImageView(const Rect& frame) : View(frame)
{
    setUserInteractionEnabled(false);
}

ImageView::ImageView(media::ImagePtr picture) : m_image(std::move(picture))
{
    setUserInteractionEnabled(false);
    if (m_image)
        setFrame({ { 0, 0 }, m_image->size() });
}

void ImageView::pictureDidChange()
{
    setNeedsLayout();
    if (View* parent = superview())
        parent->setNeedsLayout();
    setNeedsDisplay();
}

void ImageView::setImage(media::ImagePtr image)
{
    if (image == m_image)
        return;
    m_image = std::move(image);
    pictureDidChange();
}

void ImageView::setHighlightedImage(media::ImagePtr image)
{
    if (image == m_highlightedImage)
        return;
    m_highlightedImage = std::move(image);
    if (m_highlighted)
        pictureDidChange();
}

void ImageView::setHighlighted(bool highlighted)
{
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    if (m_highlightedImage)
        pictureDidChange();
}

media::ImagePtr ImageView::currentImage() const
{
    return m_highlighted && m_highlightedImage ? m_highlightedImage : m_image;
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
    item.contentMode = static_cast<int>(contentMode());
    list.add(std::move(item));
}

} // namespace ui
