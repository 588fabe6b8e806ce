#pragma once
// A school news card: a date badge over a rounded card with the title, the
// picture and "阅读全文". A tap on the card reports the row to the delegate.

#include "Class/Campus/SchoolNewsDetailCellDelegate.h"

#include "Class/Core/Widgets/CellItemButton.h"

#include "Class/Campus/SchoolNews.h"

#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Lists/TableView.h"
#include "Platform/UI/Lists/TableViewCell.h"

#include <memory>

class SchoolNewsDetailCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "SchoolNewsDetailCell";
    static constexpr const char* kReadAll = "阅读全文";

    SchoolNewsDetailCell();
    std::string className() const override { return "SchoolNewsDetailCell"; }

    static std::shared_ptr<SchoolNewsDetailCell> settingCellWithTableView(ui::TableView& tableView);

    // Fills the card: the title, the picture, and the date badge of the creation time.
    void setDict(const SchoolNews& dict);
    void setIndexPath(const ui::IndexPath& indexPath);
    const ui::IndexPath& indexPath() const { return m_indexPath; }
    void cellClick(CellItemButton& sender);

    ui::WeakRef<SchoolNewsDetailCellDelegate> delegate;

    std::shared_ptr<CellItemButton> backgButton;
    ui::LabelPtr title;
    ui::ImageViewPtr picView;
    ui::LabelPtr readAll;
    ui::ImageViewPtr arrowView;
    ui::LabelPtr dateTime;
    ui::ImageViewPtr dateTimeImageView;

private:
    ui::IndexPath m_indexPath;
};
