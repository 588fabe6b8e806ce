/*
 * Builds the guide-page cell for the layout registry: a clear cell with one image view sized to
 * its content view. showImage holds that view weakly, while the content view holds it as a
 * subview. setImageName loads the bundle picture, and layoutSubviews keeps the view filling the
 * cell after a resize.
 */
#include "Class/Core/Shell/LoadingViewCell.h"

#include "Platform/Media/Image.h"
#include "Platform/UI/Views/LayoutRegistry.h"

namespace {

std::shared_ptr<ui::View> buildLoadingViewCell()
{
    auto cell = ui::make<LoadingViewCell>();
    cell->setBackgroundColor(ui::Color::clear());
    auto image = ui::make<ui::ImageView>(cell->contentView()->bounds());
    cell->contentView()->addSubview(image);
    cell->showImage = image;
    return cell;
}

} // namespace

void LoadingViewCell::registerLayout()
{
    // The static's initializer makes repeated calls register the layout only once.
    static const bool registered = [] {
        ui::LayoutRegistry::registerLayout(kLayoutName, std::function<std::shared_ptr<ui::View>()>(buildLoadingViewCell));
        return true;
    }();
    (void)registered;
}

LoadingViewCell::LoadingViewCell(const ui::Rect& frame)
    : ui::CollectionViewCell(frame)
{
}

void LoadingViewCell::setImageName(const std::string& name)
{
    m_imageName = name;
    // If the image view is gone, only the name is kept.
    if (auto image = showImage.lock())
        image->setImage(media::Image::named(name));
}

void LoadingViewCell::layoutSubviews()
{
    ui::CollectionViewCell::layoutSubviews();
    if (auto image = showImage.lock())
        image->setFrame(contentView()->bounds());
}
