#pragma once
// The row of every market list: thumbnail, name, relative date, price with
// its fixed-price mark, and the condition text. Its look is the layout
// "StrollMarketCell" (StrollMarketCell+Layout.cpp); every list fills it with
// settingCellWithTableView, setDict and setIndexPath. A 5-point divider band
// across the top separates it from the row above, except on row 0.

#include "Class/Market/MarketItem.h"
#include "Class/Market/MarketPublishConfig.h"

#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Views/IndexPath.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Lists/TableView.h"
#include "Platform/UI/Lists/TableViewCell.h"

#include <memory>
#include <string>

class StrollMarketCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "marketCell";
    static constexpr const char* kLayoutName = "StrollMarketCell";
    static constexpr const char* kPlaceholderPicture = "logo6";
    static constexpr double kRowHeight = 90;
    static constexpr double kDividerHeight = 5;
    static constexpr double kPriceFontSize = 17;
    static constexpr double kPriceRightMargin = 10;
    static constexpr double kMarkOffset = 60;

    using TableViewCell::TableViewCell;
    std::string className() const override { return "StrollMarketCell"; }

    // A waiting cell of the table, else a new one from the layout.
    static std::shared_ptr<StrollMarketCell> settingCellWithTableView(ui::TableView& tableView);
    static void registerLayout();
    // What the layout builds: a new cell with its outlets.
    static std::shared_ptr<StrollMarketCell> buildFromLayout();

    void setDict(MarketItemPtr item);
    void setIndexPath(const ui::IndexPath& indexPath);
    const MarketItemPtr& dict() const { return m_dict; }
    const ui::IndexPath& indexPath() const { return m_indexPath; }
    const std::shared_ptr<ui::View>& divider() const { return m_divider; }

    // Outlets of the layout (subviews of the content view).
    ui::ImageViewPtr iconImage;
    ui::LabelPtr titleLabel;
    ui::LabelPtr time;
    ui::LabelPtr price;
    ui::LabelPtr old;
    ui::LabelPtr yikoujia;

    // Finishes a cell that the layout built: the configuration and the divider.
    void awakeFromNib();
    void layoutSubviews() override;

private:
    void showPicture();

    MarketItemPtr m_dict { std::make_shared<MarketItem>() };
    ui::IndexPath m_indexPath;
    MarketPublishConfig m_config;
    std::shared_ptr<ui::View> m_divider;
};

using StrollMarketCellPtr = std::shared_ptr<StrollMarketCell>;
