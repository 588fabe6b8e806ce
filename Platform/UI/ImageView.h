#pragma once
// Shows a picture (or its highlighted picture) laid out by contentMode. A new
// picture marks the view and its superview, which places it, for layout.

#include "Platform/Media/Image.h"
#include "Platform/UI/View.h"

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

    media::ImagePtr currentImage() const;
    Size sizeThatFits(Size size) const override;
    void draw(DrawList& list) const override;

private:
    void pictureDidChange();

    media::ImagePtr m_image;
    media::ImagePtr m_highlightedImage;
    bool m_highlighted { false };
};

using ImageViewPtr = std::shared_ptr<ImageView>;

} // namespace ui
