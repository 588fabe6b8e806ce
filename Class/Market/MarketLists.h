#pragma once
// What every market list shares: the screen's settings under an opaque bar,
// its waiting HUD, the item rows, the row tap that opens the item detail and
// the market's own network alert.

#include "Class/Core/Widgets/StandardAlerts.h"
#include "Class/Market/MarketItem.h"

#include "Platform/UI/Views/IndexPath.h"
#include "Platform/UI/Controls/ProgressHUD.h"
#include "Platform/UI/Lists/TableView.h"
#include "Platform/UI/Controllers/ViewController.h"

struct MarketLists {
    static constexpr const char* kLoadingText = "加载中...";

    // A transport failure of the category list, the search and the own items.
    static AlertText networkAlert() { return { "", "网络不给力", "确定" }; }

    // The content stays clear of the bars and the bar is opaque.
    static void keepClearOfBars(ui::ViewController& screen);
    // A hidden HUD (at least 115 × 115) laid over view, kept for every request.
    static ui::ProgressHUDPtr addHUD(ui::View& view);
    static void showHUD(ui::ProgressHUD& hud, const std::string& text);

    // The item cell of the row, filled.
    static ui::TableViewCellPtr cell(ui::TableView& tableView, const std::vector<MarketItemPtr>& items,
                                     const ui::IndexPath& indexPath);
    // Pushes the item detail of the row's item (nothing for a row outside the list).
    static void openItem(ui::ViewController& from, const std::vector<MarketItemPtr>& items, int row);
};
