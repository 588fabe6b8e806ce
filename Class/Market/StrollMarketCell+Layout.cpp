// The layout "StrollMarketCell": the frames, fonts and colours of the market
// row and the text of its fixed-price mark.

#include "Class/Market/StrollMarketCell.h"

#include "Platform/UI/Views/LayoutRegistry.h"
#include "Platform/UI/Views/Window.h"

namespace {

constexpr const char* kFixedPriceMark = "一口价";

ui::LabelPtr makeLabel(const ui::Rect& frame, double size, ui::Color color)
{
    auto label = ui::make<ui::Label>(frame);
    label->setFont(ui::Font::systemFont(size));
    label->setTextColor(color);
    return label;
}

} // namespace

// The row and its content view widen with the screen, while every subview keeps a fixed frame
// measured from the left edge.
std::shared_ptr<StrollMarketCell> StrollMarketCell::buildFromLayout()
{
    // The row is as wide as the screen.
    const double cellWidth = ui::Screen::main().size.width;
    auto cell = ui::make<StrollMarketCell>(ui::TableViewCellStyle::Default, kReuseIdentifier);
    cell->setFrame({ 0, 0, cellWidth, kRowHeight });
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);

    cell->iconImage = ui::make<ui::ImageView>(ui::Rect { 10, 13, 70, 70 });
    cell->iconImage->setContentMode(ui::ContentMode::ScaleAspectFill);
    cell->iconImage->setClipsToBounds(true);
    cell->titleLabel = makeLabel({ 90, 12, 220, 22 }, 16, ui::Color::black());
    cell->old = makeLabel({ 90, 38, 120, 20 }, 13, ui::Color::gray());
    cell->time = makeLabel({ 90, 62, 120, 20 }, 12, ui::Color::gray());
    // The price is right-aligned, so its text ends at the same place whatever its length.
    cell->price = makeLabel({ 250, 56, 60, 28 }, kPriceFontSize, ui::Color::rgb255(227, 64, 71));
    cell->price->setTextAlignment(ui::TextAlignment::Right);
    // The fixed-price mark gets its text once, here, and it is the same in every row.
    cell->yikoujia = makeLabel({ 190, 62, 50, 20 }, 12, ui::Color::gray());
    cell->yikoujia->setText(kFixedPriceMark);

    for (ui::ViewPtr view : std::initializer_list<ui::ViewPtr> { cell->iconImage, cell->titleLabel, cell->old,
                                                                  cell->time, cell->price, cell->yikoujia })
        cell->contentView()->addSubview(std::move(view));

    // This runs only after every outlet is set and added to the content view.
    cell->awakeFromNib();
    return cell;
}

void StrollMarketCell::registerLayout()
{
    // Repeated calls do nothing once the layout is registered, so a second registration never
    // replaces the first.
    if (ui::LayoutRegistry::hasLayout(kLayoutName))
        return;
    // The factory takes no owner and builds a new cell on each call.
    ui::LayoutRegistry::registerLayout(kLayoutName, std::function<std::shared_ptr<ui::View>()>([] { return buildFromLayout(); }));
}
