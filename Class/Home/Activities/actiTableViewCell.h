#pragma once
// The activity row: picture, title, date range, like count, a hot or new
// marker and the like button. Its look comes from the layout
// "actiTableViewCell" (actiTableViewCell+Layout.cpp); the activities screen
// fills it per row and hears the like button through the delegate.

#include "Class/Home/Activities/actiTableViewCellDelegate.h"
#include "Class/Home/Activities/sctivity.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Lists/TableView.h"
#include "Platform/UI/Lists/TableViewCell.h"
#include "Platform/UI/Views/TargetAction.h"

#include <memory>

class actiTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "cell";
    static constexpr const char* kLayoutName = "actiTableViewCell";
    static constexpr const char* kPicturePlaceholder = "banner3.jpg";
    static constexpr const char* kHotMarker = "is_hot";
    static constexpr const char* kNewMarker = "is_new";
    static constexpr double kRowHeight = 180;

    using TableViewCell::TableViewCell;
    std::string className() const override { return "actiTableViewCell"; }

    // A waiting cell of the table, else a new one from the layout.
    static std::shared_ptr<actiTableViewCell> setCellWithTableView(ui::TableView& tableView);
    static void registerLayout();
    static std::shared_ptr<actiTableViewCell> buildFromLayout();

    // Shows activity in row, reporting like taps to cellDelegate.
    void fillWithActivity(const sctivity& activity, int row, ui::WeakRef<actiTableViewCellDelegate> cellDelegate);

    // The like button's action: forwarded only to a delegate that takes it.
    void ZanButtonClick(ui::Button& sender);

    // Outlets of the layout.
    ui::ImageViewPtr DeafaultImageView;
    ui::ViewPtr MessageView;
    ui::LabelPtr titleLabel;
    ui::LabelPtr TimeLabel;
    ui::LabelPtr PersonNumLabel;
    ui::ImageViewPtr TypeImageV;
    ui::ButtonPtr ZanButton;

    ui::WeakRef<actiTableViewCellDelegate> delegate;
};

using actiTableViewCellPtr = std::shared_ptr<actiTableViewCell>;
