#pragma once
// The cell of one normal post of a club: the author's picture and name, the
// relative time, title and text, up to three pictures with a count, and the
// like and comment buttons with their counts. Its look is the layout
// "clubTableViewCell" (clubTableViewCell+Layout.cpp); fillWithPost shows a
// post, whatever the cell showed before.

#include "Class/Club/Posts/ClubPost.h"
#include "Class/Club/Posts/clubTableViewCellDelegate.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Views/GestureRecognizer.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Views/IndexPath.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Lists/TableView.h"
#include "Platform/UI/Lists/TableViewCell.h"
#include "Platform/UI/Views/TargetAction.h"

#include <array>
#include <memory>
#include <string>

class clubTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "cell";
    static constexpr const char* kLayoutName = "clubTableViewCell";
    static constexpr double kCardHeightWithPictures = 265;
    static constexpr double kCardHeightWithoutPictures = 170;
    static constexpr double kRowHeightWithPictures = 275;
    static constexpr double kRowHeightWithoutPictures = 180;
    static constexpr const char* kCountFormat = "共%d张";

    using TableViewCell::TableViewCell;
    std::string className() const override { return "clubTableViewCell"; }

    // A cell the table can reuse under "cell", else a new one from the layout.
    static std::shared_ptr<clubTableViewCell> setCellWithTableView(ui::TableView& tableView);
    static void registerLayout();
    static std::shared_ptr<clubTableViewCell> buildFromLayout();
    // The row height the club page gives a post.
    static double heightForPost(const ClubPost& post);

    // Outlets of the layout.
    ui::ImageViewPtr PersonImageV;
    ui::LabelPtr nameLabel;
    ui::LabelPtr timeLabel;
    ui::LabelPtr titleLabel;
    ui::LabelPtr contentLabel;
    std::shared_ptr<ui::View> baseView;
    ui::ImageViewPtr imageV1;
    ui::ImageViewPtr imageV2;
    ui::ImageViewPtr imageV3;
    ui::LabelPtr countLabel;
    ui::ButtonPtr zanButton;
    ui::LabelPtr NumLabel;
    ui::ButtonPtr pinglunButton;
    ui::LabelPtr commentLabel;

    ui::IndexPath myIndexPath;
    ui::WeakRef<clubTableViewCellDelegate> delegate;

    void awakeFromNib();
    void setHasPicture(bool hasPicture);
    // Shows post in the row at indexPath; the button tags become the row.
    void fillWithPost(const ClubPost& post, const ui::IndexPath& indexPath, ui::WeakRef<clubTableViewCellDelegate> cellDelegate);

    void zan(ui::Button& sender);
    void pinglun(ui::Button& sender);
    void tapGestureRecognizer(ui::TapGestureRecognizer& recognizer);

    std::array<ui::ImageViewPtr, 3> pictureViews() const { return { imageV1, imageV2, imageV3 }; }

private:
    void placeActionRow(bool hasPictures);

    // The like and comment row as the layout places it for a post with pictures.
    std::array<ui::Rect, 4> m_layoutActionRow {};
};

using clubTableViewCellPtr = std::shared_ptr<clubTableViewCell>;
