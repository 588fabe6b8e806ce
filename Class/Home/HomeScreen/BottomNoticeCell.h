#pragma once
// The notice row of the home screen: an icon, the title, a More button that
// expands the notice text, up to three pictures, the publisher and a relative
// date. Its look comes from the layout "BottomNoticeCell" (a builder in
// BottomNoticeCell+Layout.cpp); the home screen fills it per row with
// fillWithNotice and sizes the row with heightForNotice.

#include "Class/Home/HomeScreen/BottomNoticeCellDelegate.h"
#include "Class/Home/HomeScreen/newsInfoObeject.h"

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

class BottomNoticeCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "Cell";
    static constexpr const char* kLayoutName = "BottomNoticeCell";
    static constexpr double kCollapsedHeight = 170;
    static constexpr const char* kExpandedMoreTitle = "收起";
    static constexpr const char* kIconPicture = "home_listview_item_icon";
    static constexpr const char* kPicturePlaceholder = "120.png";
    // The notice text is measured in the system font of 14 points within this box.
    static constexpr double kContentWidth = 230;
    static constexpr double kContentHeightLimit = 20000;
    static constexpr double kContentFontSize = 14;

    using TableViewCell::TableViewCell;
    std::string className() const override { return "BottomNoticeCell"; }

    // A waiting cell of the table, else a new one from the layout.
    static std::shared_ptr<BottomNoticeCell> settingCellWithTableView(ui::TableView& tableView);
    // Puts the layout builder in the registry unless one is there already.
    static void registerLayout();
    // What the layout builds: a new cell with its outlets.
    static std::shared_ptr<BottomNoticeCell> buildFromLayout();

    // Shows notice in the row at indexPath, collapsed or expanded by its flag,
    // reporting taps to delegate.
    void fillWithNotice(const newsInfoObeject& notice, const ui::IndexPath& indexPath,
                        ui::WeakRef<BottomNoticeCellDelegate> cellDelegate);

    // Row heights: 170, plus the notice text's height when expanded.
    static double contentHeight(const std::string& content);
    static double heightForNotice(const newsInfoObeject& notice);

    // Outlets of the layout (subviews of the content view).
    ui::ImageViewPtr LogoImage;
    ui::LabelPtr title;
    ui::LabelPtr publisher;
    ui::LabelPtr dateTime;
    ui::LabelPtr contentLabel;
    ui::ImageViewPtr imageView1;
    ui::ImageViewPtr imageView2;
    ui::ImageViewPtr imageView3;
    ui::ButtonPtr MoreButton;

    ui::IndexPath myIndexPath;
    ui::WeakRef<BottomNoticeCellDelegate> delegate;

    // The More button's action.
    void MoreButtonAction(ui::Button& sender);
    // A tap on one of the picture views.
    void tapGestureRecognizer1(ui::TapGestureRecognizer& recognizer);

    // Finishes a cell that the layout built: picture tags, touches and taps,
    // and the More title to come back to when collapsed.
    void awakeFromNib();
    void prepareForReuse() override;

    std::array<ui::ImageViewPtr, 3> pictureViews() const { return { imageView1, imageView2, imageView3 }; }
    const std::string& collapsedMoreTitle() const { return m_collapsedMoreTitle; }

private:
    void showPictures(const std::vector<std::string>& pictures);
    static void clearPicture(ui::ImageView& view);

    std::string m_collapsedMoreTitle;
};

using BottomNoticeCellPtr = std::shared_ptr<BottomNoticeCell>;
