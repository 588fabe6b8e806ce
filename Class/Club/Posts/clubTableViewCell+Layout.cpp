// The layout "clubTableViewCell": the card, the author row, title and text,
// three pictures in a row, the picture count, and the like and comment row
// below the pictures.

#include "Class/Club/Posts/clubTableViewCell.h"

#include "Platform/UI/Views/LayoutRegistry.h"
#include "Platform/UI/Views/Window.h"

namespace {

// Top of the picture row. With 90-point pictures the row ends at y 220, above the count, like and
// comment controls at y 238 to 243.
constexpr double kPictureTop = 130;
constexpr double kPictureSide = 90;

// Builds a label with the given font size and a clear background, so the white card shows through.
ui::LabelPtr makeLabel(const ui::Rect& frame, double fontSize)
{
    auto label = ui::make<ui::Label>(frame);
    label->setFont(ui::Font::systemFont(fontSize));
    label->setBackgroundColor(ui::Color::clear());
    return label;
}

} // namespace

// Builds the cell in code. It wires the zan and pinglun buttons to the cell itself, then calls
// awakeFromNib as a loaded layout would.
std::shared_ptr<clubTableViewCell> clubTableViewCell::buildFromLayout()
{
    // The row is as wide as the screen.
    const double cellWidth = ui::Screen::main().size.width;
    auto cell = ui::make<clubTableViewCell>(ui::TableViewCellStyle::Default, kReuseIdentifier);
    cell->setFrame({ 0, 0, cellWidth, kRowHeightWithPictures });
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(ui::Color::rgb255(239, 240, 246));
    const auto& content = cell->contentView();

    // The card is inset 5 points on every side of the row.
    cell->baseView = ui::make<ui::View>(ui::Rect { 5, 5, cellWidth - 10, kCardHeightWithPictures });
    cell->baseView->setBackgroundColor(ui::Color::white());

    cell->PersonImageV = ui::make<ui::ImageView>(ui::Rect { 15, 15, 40, 40 });
    // A corner radius of half the 40-point side, with clipping, makes the avatar round.
    cell->PersonImageV->layer().setCornerRadius(20);
    cell->PersonImageV->setClipsToBounds(true);
    cell->nameLabel = makeLabel({ 65, 15, 160, 20 }, 14);
    cell->timeLabel = makeLabel({ 65, 37, 160, 16 }, 12);
    cell->titleLabel = makeLabel({ 15, 62, cellWidth - 40, 22 }, 17);
    cell->contentLabel = makeLabel({ 15, 86, cellWidth - 40, 40 }, 14);
    cell->contentLabel->setNumberOfLines(2);

    // The pictures sit at x 15, 115 and 215, which leaves 10-point gaps between the 90-point
    // squares.
    cell->imageV1 = ui::make<ui::ImageView>(ui::Rect { 15, kPictureTop, kPictureSide, kPictureSide });
    cell->imageV2 = ui::make<ui::ImageView>(ui::Rect { 115, kPictureTop, kPictureSide, kPictureSide });
    cell->imageV3 = ui::make<ui::ImageView>(ui::Rect { 215, kPictureTop, kPictureSide, kPictureSide });
    for (const auto& picture : cell->pictureViews()) {
        picture->setContentMode(ui::ContentMode::ScaleAspectFill);
        picture->setClipsToBounds(true);
        // All three pictures start hidden, and so does the count label below them.
        picture->setHidden(true);
    }
    cell->countLabel = makeLabel({ 15, 243, 90, 21 }, 13);
    cell->countLabel->setTextColor(ui::Color::gray());
    cell->countLabel->setHidden(true);

    cell->zanButton = ui::make<ui::Button>(ui::Rect { 119, 238, 30, 30 });
    cell->zanButton->addTarget(cell, &clubTableViewCell::zan, ui::ControlEvents::TouchUpInside);
    cell->NumLabel = makeLabel({ 165, 243, 35, 21 }, 13);
    cell->pinglunButton = ui::make<ui::Button>(ui::Rect { 218, 238, 30, 30 });
    cell->pinglunButton->addTarget(cell, &clubTableViewCell::pinglun, ui::ControlEvents::TouchUpInside);
    cell->commentLabel = makeLabel({ 264, 243, 35, 21 }, 13);

    // Subviews are added in this order, so baseView goes in first and stays behind everything
    // drawn over it.
    for (ui::ViewPtr view : std::initializer_list<ui::ViewPtr> {
             cell->baseView, cell->PersonImageV, cell->nameLabel, cell->timeLabel, cell->titleLabel, cell->contentLabel,
             cell->imageV1, cell->imageV2, cell->imageV3, cell->countLabel, cell->zanButton, cell->NumLabel,
             cell->pinglunButton, cell->commentLabel })
        content->addSubview(std::move(view));

    cell->awakeFromNib();
    return cell;
}

void clubTableViewCell::registerLayout()
{
    // Registration is skipped when the name already exists, so repeated calls keep the first
    // builder.
    if (ui::LayoutRegistry::hasLayout(kLayoutName))
        return;
    // The lambda defers building, so each use of the layout gets a new cell from buildFromLayout.
    ui::LayoutRegistry::registerLayout(kLayoutName, std::function<std::shared_ptr<ui::View>()>([] { return buildFromLayout(); }));
}
