/*
 * Builds and fills one market list row. settingCellWithTableView hands back a reused cell or one
 * made from the registered layout, and awakeFromNib adds the configuration and the divider.
 * setDict copies an item's fields into the outlets and asks for layout, and layoutSubviews then
 * places the divider and right-aligns the price together with its mark. setIndexPath only decides
 * whether the divider shows.
 */
#include "Class/Market/StrollMarketCell.h"

#include "Class/Core/Helpers/HelpUtil.h"
#include "Class/Market/MarketItem.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Media/ImageLoader.h"
#include "Platform/UI/Views/LayoutRegistry.h"

std::shared_ptr<StrollMarketCell> StrollMarketCell::settingCellWithTableView(ui::TableView& tableView)
{
    // A cell the table has waiting is returned as it is; the caller's setDict then refills every
    // label and the picture.
    if (auto reused = std::dynamic_pointer_cast<StrollMarketCell>(tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier)))
        return reused;
    registerLayout();
    // registerLayout runs before each load of a new cell, and the dynamic cast gives null when the
    // layout builds some other type.
    if (auto loaded = std::dynamic_pointer_cast<StrollMarketCell>(ui::LayoutRegistry::loadLayout(kLayoutName)))
        return loaded;
    foundation::log("StrollMarketCell: the registered layout builds no market cell; using the built-in one");
    return buildFromLayout();
}

void StrollMarketCell::awakeFromNib()
{
    m_config = MarketPublishConfig::read();
    m_divider = ui::make<ui::View>();
    m_divider->setBackgroundColor(ui::Color::rgb255(230, 225, 225));
    contentView()->addSubview(m_divider);
}

void StrollMarketCell::setDict(MarketItemPtr item)
{
    // A null item becomes an empty MarketItem, so m_dict is never null for showPicture and the
    // labels below.
    m_dict = item ? std::move(item) : std::make_shared<MarketItem>();
    showPicture();
    titleLabel->setText(m_dict->name);
    // A creation time the helper cannot format leaves the label empty instead of keeping the
    // previous row's date.
    time->setText(HelpUtil::dateFormatWithString(m_dict->create_time).value_or(""));
    price->setText(m_dict->priceText());
    old->setText(m_config.textOfCondition(m_dict->old));
    // The price label lives in the content view, but this cell sizes it to its text.
    setNeedsLayout();
}

void StrollMarketCell::showPicture()
{
    const auto placeholder = media::Image::named(kPlaceholderPicture);
    // A null picture shows the placeholder: a reused cell must not keep the
    // picture (or a load still on its way) of the item it showed before.
    if (!m_dict->pic || m_dict->pic->empty()) {
        media::ImageLoader::shared().cancel(iconImage.get());
        iconImage->setImage(placeholder);
        return;
    }
    HelpUtil::downloadImage(m_dict->pic, placeholder, iconImage);
}

void StrollMarketCell::setIndexPath(const ui::IndexPath& indexPath)
{
    m_indexPath = indexPath;
    m_divider->setHidden(indexPath.row == 0);
}

void StrollMarketCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    // layoutSubviews can run before awakeFromNib has made the divider; it then does only the base
    // layout.
    if (!m_divider) // still being built from the layout
        return;
    const double width = bounds().width();
    m_divider->setFrame({ 0, 0, width, kDividerHeight });

    const auto priceFrame = price->frame();
    // The width comes from the price text in a 17-point system font, bounded by 300 by 28. For
    // example, a 320-wide cell with a 50-wide price puts the label at x = 320 - 10 - 50 = 260.
    const double priceWidth
        = HelpUtil::getLabelSize(price->text(), ui::Font::systemFont(kPriceFontSize), { 300, 28 }).width;
    price->setFrame({ width - kPriceRightMargin - priceWidth, priceFrame.y(), priceWidth, priceFrame.height() });

    const auto markFrame = yikoujia->frame();
    // The fixed-price mark keeps its size and sits 60 points left of the price's new x, so it
    // follows the price: a price at 260 puts the mark at 200.
    yikoujia->setFrame({ price->frame().x() - kMarkOffset, markFrame.y(), markFrame.width(), markFrame.height() });
}
