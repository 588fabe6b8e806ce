#pragma once
// The news row of the school news tabs: the item's logo, its title and two
// grey lines of its introduction over a thin rule. Its look is the layout
// "SchoolTableViewCell".

#include "Class/Campus/SchoolNews.h"

#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Lists/TableView.h"
#include "Platform/UI/Lists/TableViewCell.h"

#include <memory>

class SchoolTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "cell";
    static constexpr const char* kLayoutName = "SchoolTableViewCell";
    static constexpr double kWidth = 320;
    static constexpr double kHeight = 80;

    using TableViewCell::TableViewCell;
    std::string className() const override { return "SchoolTableViewCell"; }

    // A waiting cell of the table, else a new one from the layout.
    static std::shared_ptr<SchoolTableViewCell> setCellWithTableView(ui::TableView& tableView);
    static void registerLayout();
    static std::shared_ptr<SchoolTableViewCell> buildFromLayout();

    // Shows one news item: its logo, title and introduction.
    void fillWithNews(const SchoolNews& news);

    ui::ImageViewPtr titleImageV;
    ui::LabelPtr titltLabel;
    ui::LabelPtr contentLabel;
    ui::ViewPtr bottomLine;
};
