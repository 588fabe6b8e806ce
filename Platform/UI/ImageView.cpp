/*
 * Holds a picture, an optional highlighted picture and an optional list of animation pictures, and
 * chooses which one to show in currentImage, which draw, sizeThatFits and displayPictureName all
 * consult. Animation runs on a repeating main run loop timer that only advances m_animationFrame,
 * so the picture on screen changes because currentImage indexes the list by that frame while
 * isAnimating() holds.
 */
#include "Platform/UI/ImageView.h"

#include "Platform/Foundation/RunLoop.h"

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

void ImageView::setAnimationImages(std::vector<media::ImagePtr> images)
{
    // Stopping before the swap means the timer and frame index never refer to the old list; a
    // running animation restarts on the new one.
    const bool wasAnimating = isAnimating();
    stopAnimating();
    m_animationImages = std::move(images);
    if (wasAnimating)
        startAnimating();
}

void ImageView::setAnimationDuration(double seconds)
{
    // Zero or negative becomes 0, which startAnimating reads as a default of 1/30 s per picture.
    m_animationDuration = seconds > 0 ? seconds : 0;
    if (isAnimating()) {
        stopAnimating();
        startAnimating();
    }
}

void ImageView::startAnimating()
{
    if (m_animationImages.empty() || isAnimating())
        return;
    const double count = static_cast<double>(m_animationImages.size());
    // The duration covers the whole list: 10 pictures over 2 s give 0.2 s each; with no duration
    // each picture shows for 1/30 s.
    const double perPicture = m_animationDuration > 0 ? m_animationDuration / count : 1.0 / 30.0;
    m_animationFrame = 0;
    // The view owns the timer: an image view that goes away stops animating.
    m_animationTimer = foundation::RunLoop::main().scheduleTimer(perPicture, true, [this] {
        // Wraps around the list: with 3 pictures the frame goes 0, 1, 2, 0.
        m_animationFrame = (m_animationFrame + 1) % m_animationImages.size();
    }, foundation::TimerMode::Common);
}

void ImageView::stopAnimating()
{
    m_animationTimer.invalidate();
    m_animationFrame = 0;
}

media::ImagePtr ImageView::currentImage() const
{
    // The size check keeps a frame index past the end of the list from being read.
    if (isAnimating() && m_animationFrame < m_animationImages.size())
        return m_animationImages[m_animationFrame];
    // The highlighted picture wins only when the flag is set and that picture exists; otherwise
    // the plain picture, which may be null.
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
