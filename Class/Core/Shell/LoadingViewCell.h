#pragma once
// One guide page: a picture from the app bundle filling the cell. Built from
// the layout "LoadingViewCell".

#include "Platform/UI/Lists/CollectionViewCell.h"
#include "Platform/UI/Controls/ImageView.h"

#include <memory>
#include <string>

class LoadingViewCell : public ui::CollectionViewCell {
public:
    static constexpr const char* kLayoutName = "LoadingViewCell";

    // Registers the layout "LoadingViewCell" (once).
    static void registerLayout();

    explicit LoadingViewCell(const ui::Rect& frame = { 0, 0, 50, 50 });
    std::string className() const override { return "LoadingViewCell"; }

    const std::string& imageName() const { return m_imageName; }
    // Loads the bundle picture of that file name into showImage.
    void setImageName(const std::string& name);

    // The image view that fills the cell.
    std::weak_ptr<ui::ImageView> showImage;

    void layoutSubviews() override;

private:
    std::string m_imageName;
};
