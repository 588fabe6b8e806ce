#pragma once
// A row holding two apps side by side. The cell builds its parts; its user
// fills the pictures, texts and button actions.

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Lists/TableViewCell.h"

#include <memory>
#include <string>

class appTableViewCell : public ui::TableViewCell {
public:
    explicit appTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                              std::string reuseIdentifier = {});
    std::string className() const override { return "appTableViewCell"; }

    ui::ButtonPtr button1;
    ui::ButtonPtr button2;
    ui::ImageViewPtr imageView1;
    ui::ImageViewPtr seconfImageView1;
    ui::LabelPtr label1;
    ui::LabelPtr label2;
};
