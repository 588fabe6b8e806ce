#pragma once
// Shows a picture (or its highlighted picture) laid out by contentMode, or
// cycles through its animation pictures on the run loop's clock. A new
// picture marks the view and its superview, which places it, for layout.

#include "Platform/Foundation/Timer.h"
#include "Platform/Media/Image.h"
#include "Platform/UI/Views/View.h"

#include <vector>

namespace ui {

class ImageView : public View {
public:
    ImageView();
    explicit ImageView(const Rect& frame);
    // Framed to the picture's size at the origin.
    explicit ImageView(media::ImagePtr image);
    std::string className() const override { return "ImageView"; }
    std::string displayPictureName() const override;

    const media::ImagePtr& image() const { return m_image; }
    void setImage(media::ImagePtr image);
    const media::ImagePtr& highlightedImage() const { return m_highlightedImage; }
    void setHighlightedImage(media::ImagePtr image);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);

    // One cycle through the pictures takes animationDuration seconds (0: a
    // thirtieth of a second per picture), repeating until stopAnimating. The
    // picture shown while not animating is `image`.
    void setAnimationImages(std::vector<media::ImagePtr> images);
    const std::vector<media::ImagePtr>& animationImages() const { return m_animationImages; }
    void setAnimationDuration(double seconds);
    double animationDuration() const { return m_animationDuration; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_animationTimer.isValid(); }

    media::ImagePtr currentImage() const;
    Size sizeThatFits(Size size) const override;
    void draw(DrawList& list) const override;

private:
    void pictureDidChange();

    media::ImagePtr m_image;
    media::ImagePtr m_highlightedImage;
    bool m_highlighted { false };

    std::vector<media::ImagePtr> m_animationImages;
    double m_animationDuration { 0 };
    std::size_t m_animationFrame { 0 };
    foundation::TimerToken m_animationTimer;
};

using ImageViewPtr = std::shared_ptr<ImageView>;

} // namespace ui
