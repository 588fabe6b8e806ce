// The layout "actiTableViewCell": the picture over the whole row, a band at
// its foot with the title, the dates, the like button and count, and the
// marker in the top left corner.

#include "Class/Home/Activities/actiTableViewCell.h"

#include "Platform/UI/Views/LayoutRegistry.h"

namespace {

// The cell is built at a fixed 320-point width, and the picture and the band both span all of it.
constexpr double kCellWidth = 320;
// The band sits at the row's foot: with kRowHeight 180 it starts at y 130 and ends at the row's
// bottom edge.
constexpr double kBandHeight = 50;

// The band's labels all show white text; only their frame and font differ.
ui::LabelPtr makeLabel(const ui::Rect& frame, ui::Font font)
{
    auto label = ui::make<ui::Label>(frame);
    label->setFont(std::move(font));
    label->setTextColor(ui::Color::white());
    return label;
}

} // namespace

std::shared_ptr<actiTableViewCell> actiTableViewCell::buildFromLayout()
{
    auto cell = ui::make<actiTableViewCell>(ui::TableViewCellStyle::Default, kReuseIdentifier);
    cell->setFrame({ 0, 0, kCellWidth, kRowHeight });
    const auto& content = cell->contentView();

    // The picture fills the whole row. Aspect-fill with clipping crops any overflow inside the
    // row, so it cannot spill onto neighbouring rows.
    cell->DeafaultImageView = ui::make<ui::ImageView>(ui::Rect { 0, 0, kCellWidth, kRowHeight });
    cell->DeafaultImageView->setContentMode(ui::ContentMode::ScaleAspectFill);
    cell->DeafaultImageView->setClipsToBounds(true);

    // Worked: 180 − 50 = 130, so the title sits at y 134 and the dates at y 157, both inside the
    // band.
    const double bandY = kRowHeight - kBandHeight;
    cell->MessageView = ui::make<ui::View>(ui::Rect { 0, bandY, kCellWidth, kBandHeight });
    cell->titleLabel = makeLabel({ 10, bandY + 4, 220, 22 }, ui::Font::boldSystemFont(16));
    cell->TimeLabel = makeLabel({ 10, bandY + 27, 220, 18 }, ui::Font::systemFont(12));

    cell->ZanButton = ui::make<ui::Button>(ui::Rect { 236, bandY + 10, 36, 30 });
    cell->ZanButton->setTitle("赞");
    cell->ZanButton->setTitleColor(ui::Color::white());
    // The button's action goes to the cell itself, and ZanButtonClick passes it on to the
    // delegate.
    cell->ZanButton->addTarget(cell, &actiTableViewCell::ZanButtonClick, ui::ControlEvents::TouchUpInside);
    cell->PersonNumLabel = makeLabel({ 274, bandY + 10, 44, 30 }, ui::Font::systemFont(14));

    cell->TypeImageV = ui::make<ui::ImageView>(ui::Rect { 0, 0, 44, 44 });
    // The marker stays hidden until fillWithActivity finds the activity hot or new.
    cell->TypeImageV->setHidden(true);

    // Later subviews draw above earlier ones: the band covers the picture, the labels and button
    // cover the band, and the marker sits on top.
    for (ui::ViewPtr view : std::initializer_list<ui::ViewPtr> { cell->DeafaultImageView, cell->MessageView, cell->titleLabel,
                                                                  cell->TimeLabel, cell->ZanButton, cell->PersonNumLabel,
                                                                  cell->TypeImageV })
        content->addSubview(std::move(view));
    return cell;
}

void actiTableViewCell::registerLayout()
{
    // A second registration is skipped, so setCellWithTableView can call this for every new cell.
    if (ui::LayoutRegistry::hasLayout(kLayoutName))
        return;
    ui::LayoutRegistry::registerLayout(kLayoutName, std::function<std::shared_ptr<ui::View>()>([] { return buildFromLayout(); }));
}
