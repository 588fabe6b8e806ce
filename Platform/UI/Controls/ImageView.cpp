/*
 * A view that draws one picture, chosen by currentImage: the current animation frame while the
 * timer runs, otherwise the highlighted picture when highlighted and one is set, otherwise image.
 * The setters compare with the old value and call pictureDidChange only when the picture shown may
 * differ. Animation is a repeating timer on the main run loop, and the validity of its token is
 * what isAnimating reports. sizeThatFits and draw both go through currentImage.
 */
#include "Platform/UI/Controls/ImageView.h"

#include "Platform/Foundation/RunLoop.h"

namespace ui {

ImageView::ImageView()
{
    // Touches are ignored by default; IntroView turns them on for its pages.
    setUserInteractionEnabled(false);
}

ImageView::ImageView(const Rect& frame) : View(frame)
{
    setUserInteractionEnabled(false);
}

ImageView::ImageView(media::ImagePtr picture) : m_image(std::move(picture))
{
    setUserInteractionEnabled(false);
    // A null picture leaves the frame at its default.
    if (m_image)
        setFrame({ { 0, 0 }, m_image->size() });
}

void ImageView::pictureDidChange()
{
    setNeedsLayout();
    // The superview also lays out again because sizeThatFits follows the picture.
    if (View* parent = superview())
        parent->setNeedsLayout();
    setNeedsDisplay();
}

void ImageView::setImage(media::ImagePtr image)
{
    // Compares pointers: passing the same object does nothing.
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

void ImageView::setAnimationImages(std::vector<media::ImagePtr> images)
{
    const bool wasAnimating = isAnimating();
    // Restarts with the new list. An empty list stays stopped, because startAnimating returns
    // early.
    stopAnimating();
    m_animationImages = std::move(images);
    if (wasAnimating)
        startAnimating();
}

void ImageView::setAnimationDuration(double seconds)
{
    // Zero or negative means a thirtieth of a second per picture. Restarting picks up the new
    // period.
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
    // Ten pictures over 2 seconds gives 0.2 seconds each.
    const double perPicture = m_animationDuration > 0 ? m_animationDuration / count : 1.0 / 30.0;
    m_animationFrame = 0;
    // The view owns the timer: an image view that goes away stops animating.
    // Each new picture marks the view, so the window paints it.
    m_animationTimer = foundation::RunLoop::main().scheduleTimer(perPicture, true, [this] {
        // Wraps to the first picture after the last.
        m_animationFrame = (m_animationFrame + 1) % m_animationImages.size();
        setNeedsDisplay();
    }, foundation::TimerMode::Common);
    setNeedsDisplay();
}

void ImageView::stopAnimating()
{
    const bool wasAnimating = isAnimating();
    m_animationTimer.invalidate();
    // The next start begins at the first picture.
    m_animationFrame = 0;
    if (wasAnimating)
        setNeedsDisplay();
}

media::ImagePtr ImageView::currentImage() const
{
    if (isAnimating() && m_animationFrame < m_animationImages.size())
        return m_animationImages[m_animationFrame];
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
    // Fills the bounds; the content mode goes along as an int so the picture can be fitted when
    // drawn.
    item.rect = { 0, 0, bounds().width(), bounds().height() };
    item.contentMode = static_cast<int>(contentMode());
    list.add(std::move(item));
}

} // namespace ui
