#pragma once
// Shows a picture (or its highlighted picture) laid out by contentMode.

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

    media::ImagePtr image;
    media::ImagePtr highlightedImage;
    bool highlighted { false };

    media::ImagePtr currentImage() const;
    Size sizeThatFits(Size size) const override;
    void draw(DrawList& list) const override;
};

using ImageViewPtr = std::shared_ptr<ImageView>;

} // namespace ui
