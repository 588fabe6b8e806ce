#pragma once
// An activity row with its picture and title, from the layout
// "ActivityViewCell". No screen shows it.

#include "Class/Home/Activities/sctivity.h"

#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Lists/TableView.h"
#include "Platform/UI/Lists/TableViewCell.h"

#include <memory>

class ActivityViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "activityCell";
    static constexpr const char* kLayoutName = "ActivityViewCell";
    static constexpr const char* kPicturePlaceholder = "logo6";
    static constexpr double kWidth = 320;
    static constexpr double kHeight = 80;

    using TableViewCell::TableViewCell;
    std::string className() const override { return "ActivityViewCell"; }

    static std::shared_ptr<ActivityViewCell> settingCellWithTableView(ui::TableView& tableView);
    static void registerLayout();
    static std::shared_ptr<ActivityViewCell> buildFromLayout();

    // Shows the activity's picture (placeholder "logo6") and title.
    void setDict(sctivityPtr activity);
    const sctivityPtr& dict() const { return m_dict; }

    // Outlets of the layout.
    ui::ImageViewPtr costomImageView;
    ui::LabelPtr title;

private:
    sctivityPtr m_dict;
};
