// The layout "BottomNoticeCell": the frames, fonts and colours of the notice
// row, its More title while collapsed, and its pictures hidden until a
// notice shows them.

#include "Class/Home/HomeScreen/BottomNoticeCell.h"

#include "Class/Core/Helpers/ColorHelper.h"

#include "Platform/UI/Views/LayoutRegistry.h"

namespace {

// The cell is laid out for a row 320 points wide.
constexpr double kCellWidth = 320;
constexpr const char* kCollapsedTitle = "展开";

ui::LabelPtr makeLabel(const ui::Rect& frame, ui::Font font, ui::Color color)
{
    auto label = ui::make<ui::Label>(frame);
    label->setFont(std::move(font));
    label->setTextColor(color);
    return label;
}

} // namespace

std::shared_ptr<BottomNoticeCell> BottomNoticeCell::buildFromLayout()
{
    // The cell is made under its reuse identifier and starts at its collapsed height.
    auto cell = ui::make<BottomNoticeCell>(ui::TableViewCellStyle::Default, BottomNoticeCell::kReuseIdentifier);
    cell->setFrame({ 0, 0, kCellWidth, BottomNoticeCell::kCollapsedHeight });
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    const auto& content = cell->contentView();

    // Each part is made first, and all of them are added to the content view together below.
    cell->LogoImage = ui::make<ui::ImageView>(ui::Rect { 15, 12, 40, 40 });
    cell->title = makeLabel({ 70, 10, 230, 22 }, ui::Font::boldSystemFont(16), ui::Color::black());

    cell->MoreButton = ui::make<ui::Button>(ui::Rect { 70, 36, 60, 20 });
    cell->MoreButton->setTitle(kCollapsedTitle);
    cell->MoreButton->setTitleColor(ColorHelper::colorWithARGBString(ColorHelper::kThemeColor));
    cell->MoreButton->titleLabel()->setFont(ui::Font::systemFont(13));
    cell->MoreButton->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
    // The More button's taps go to the cell itself.
    cell->MoreButton->addTarget(cell, &BottomNoticeCell::MoreButtonAction, ui::ControlEvents::TouchUpInside);

    // The content label starts with an empty frame and wraps at word boundaries over any number of
    // lines.
    cell->contentLabel = makeLabel({}, ui::Font::systemFont(BottomNoticeCell::kContentFontSize), ui::Color::lightGray());
    cell->contentLabel->setNumberOfLines(0);
    cell->contentLabel->setLineBreakMode(ui::LineBreakMode::WordWrap);

    // Pictures sit at y 36 + 30 = 66. At x 70, 150 and 230, the three 70-point-wide pictures leave
    // 10-point gaps.
    constexpr double kPictureY = 36 + 30;
    cell->imageView1 = ui::make<ui::ImageView>(ui::Rect { 70, kPictureY, 70, 60 });
    cell->imageView2 = ui::make<ui::ImageView>(ui::Rect { 150, kPictureY, 70, 60 });
    cell->imageView3 = ui::make<ui::ImageView>(ui::Rect { 230, kPictureY, 70, 60 });
    // All three pictures start hidden, filling their frames at aspect and cropped to them.
    for (const auto& picture : cell->pictureViews()) {
        picture->setContentMode(ui::ContentMode::ScaleAspectFill);
        picture->setClipsToBounds(true);
        picture->setHidden(true);
    }

    // Publisher and date sit at y 136, which is 10 points below the pictures' bottom at 126.
    cell->publisher = makeLabel({ 70, kPictureY + 70, 100, 30 }, ui::Font::systemFont(12), ui::Color::gray());
    cell->dateTime = makeLabel({ 170, kPictureY + 70, 100, 30 }, ui::Font::systemFont(12), ui::Color::gray());

    // Parts are added in this order, so each later part is drawn over the earlier ones.
    for (ui::ViewPtr view : std::initializer_list<ui::ViewPtr> { cell->LogoImage, cell->title, cell->MoreButton,
                                                                  cell->contentLabel, cell->imageView1, cell->imageView2,
                                                                  cell->imageView3, cell->publisher, cell->dateTime })
        content->addSubview(std::move(view));

    // awakeFromNib runs last, after every part exists and has been added.
    cell->awakeFromNib();
    return cell;
}

void BottomNoticeCell::registerLayout()
{
    // A second registration keeps the first layout.
    if (ui::LayoutRegistry::hasLayout(kLayoutName))
        return;
    // The registered builder makes a new cell on each call.
    ui::LayoutRegistry::registerLayout(kLayoutName, std::function<std::shared_ptr<ui::View>()>([] { return buildFromLayout(); }));
}
