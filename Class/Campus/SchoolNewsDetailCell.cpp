/*
 * Builds and fills a school news card cell. The constructor lays out a date badge and a rounded
 * card button holding the title, the picture, a separator, the read-all label and the arrow.
 * setDict puts one news item in the card and sizes the badge to its date text. setIndexPath gives
 * the button its row and binds its tap to cellClick, which hands the row to the delegate. Cells
 * come from the table's reuse queue when one is there, so setIndexPath has to be called on each
 * fill.
 */
#include "Class/Campus/SchoolNewsDetailCell.h"

#include "Class/Core/Helpers/HelpUtil.h"
#include "Class/Core/Helpers/UIImage+ET.h"

#include "Platform/Media/ImageLoader.h"

namespace {

constexpr ui::Color kCardGrey = ui::Color::rgb255(242, 242, 242);

} // namespace

SchoolNewsDetailCell::SchoolNewsDetailCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
    const auto& content = contentView();
    content->setBackgroundColor(ui::Color::rgb255(223, 223, 223));

    // The badge image and its label get no frame here; setDict gives both the same frame.
    dateTimeImageView = ui::make<ui::ImageView>(resizedImage("news_time"));
    content->addSubview(dateTimeImageView);
    dateTime = ui::make<ui::Label>();
    dateTime->setTextAlignment(ui::TextAlignment::Center);
    dateTime->setTextColor(ui::Color::white());
    dateTime->setFont(ui::Font::systemFont(14));
    content->addSubview(dateTime);

    // Frames are fixed in points. The parts added below sit inside the card, so their origins are
    // relative to it.
    backgButton = ui::make<CellItemButton>(ui::Rect { 10, 60, 300, 226 });
    backgButton->setBackgroundImage(resizedImage("news_cell_bg"));
    // While pressed, the card shows the plain grey instead of its background image.
    backgButton->setBackgroundImage(HelpUtil::imageFromColor(kCardGrey), ui::ControlState::Highlighted);
    backgButton->layer().setCornerRadius(5);
    backgButton->layer().setMasksToBounds(true);
    backgButton->setClipsToBounds(true);
    content->addSubview(backgButton);

    title = ui::make<ui::Label>(ui::Rect { 5, 10, 260, 20 });
    title->setFont(ui::Font::boldSystemFont(17));
    backgButton->addSubview(title);
    picView = ui::make<ui::ImageView>(ui::Rect { 5, 35, 290, 150 });
    picView->setContentMode(ui::ContentMode::ScaleAspectFit);
    backgButton->addSubview(picView);
    auto line = ui::make<ui::View>(ui::Rect { 5, 185, 290, 1 });
    line->setBackgroundColor(kCardGrey);
    backgButton->addSubview(line);
    readAll = ui::make<ui::Label>(ui::Rect { 5, 186, 200, 40 });
    readAll->setText(kReadAll);
    readAll->setFont(ui::Font::systemFont(13));
    backgButton->addSubview(readAll);
    arrowView = ui::make<ui::ImageView>(ui::Rect { 280, 201, 5, 9 });
    arrowView->setImage(media::Image::named("new_cell_arrow"));
    arrowView->setContentMode(ui::ContentMode::Center);
    backgButton->addSubview(arrowView);
    // The card's parts are its picture: the button takes the touch.
    for (const auto& part : backgButton->subviews())
        part->setUserInteractionEnabled(false);
}

std::shared_ptr<SchoolNewsDetailCell> SchoolNewsDetailCell::settingCellWithTableView(ui::TableView& tableView)
{
    // A reused cell still holds its previous texts and picture until setDict runs.
    if (auto reused = std::dynamic_pointer_cast<SchoolNewsDetailCell>(tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier)))
        return reused;
    return ui::make<SchoolNewsDetailCell>();
}

void SchoolNewsDetailCell::setDict(const SchoolNews& dict)
{
    // A date that cannot be formatted leaves the badge text empty.
    dateTime->setText(HelpUtil::dateFormatWithString(dict.create_time).value_or(""));
    const auto size = HelpUtil::getLabelSize(dateTime->text(), dateTime->font(), { 200, 100 });
    // The badge stays at x 130 and grows with its text. For example, a text measuring 80 by 17
    // gives a frame of {130, 30, 90, 17}.
    const ui::Rect badge { 130, 30, size.width + 10, size.height };
    dateTime->setFrame(badge);
    dateTimeImageView->setFrame(badge);

    title->setText(dict.title);
    // An unset picture loads nothing, and the picture view is left as it was. An empty address is
    // still passed to the loader.
    if (dict.pic)
        media::ImageLoader::shared().load(*dict.pic, nullptr, picView);
}

void SchoolNewsDetailCell::setIndexPath(const ui::IndexPath& indexPath)
{
    m_indexPath = indexPath;
    backgButton->setIndexPath(indexPath);
    // Removing the old target first gives a reused cell one binding, not one per fill.
    backgButton->removeTarget(this);
    backgButton->addTarget(this, &SchoolNewsDetailCell::cellClick, ui::ControlEvents::TouchUpInside);
}

void SchoolNewsDetailCell::cellClick(CellItemButton& sender)
{
    // The delegate is weak. A delegate that is gone, or one that declines the callback, gets
    // nothing.
    auto* d = delegate.get();
    if (d && d->answers(SchoolNewsDetailCellDelegate::Callback::SchoolNewsDetailCellClickWithIndexPath))
        d->SchoolNewsDetailCellClickWithIndexPath(sender.indexPath());
}
