/*
 * Helpers of the market lists, each acting on the screen, view or table it is given, so they keep
 * no state. The HUD is made once, hidden, and shown for each request. The cells and the row tap
 * read the item through itemAt, and a missing item is handled in each.
 */
#include "Class/Market/MarketLists.h"

#include "Class/Core/Helpers/ItemAt.h"
#include "Class/Market/MarketDetailController.h"
#include "Class/Market/StrollMarketCell.h"

#include "Platform/UI/Controllers/NavigationController.h"

void MarketLists::keepClearOfBars(ui::ViewController& screen)
{
    screen.setEdgesForExtendedLayout(ui::RectEdge::None);
    if (auto navigation = screen.navigationController())
        navigation->navigationBar().setTranslucent(false);
}

ui::ProgressHUDPtr MarketLists::addHUD(ui::View& view)
{
    auto hud = ui::make<ui::ProgressHUD>(view.bounds());
    hud->setMinSize({ 115, 115 });
    // The HUD stays in the view after hiding, so the same HUD serves every later request.
    hud->setRemoveFromSuperViewOnHide(false);
    view.addSubview(hud);
    return hud;
}

void MarketLists::showHUD(ui::ProgressHUD& hud, const std::string& text)
{
    hud.setLabelText(text);
    hud.show(true);
}

ui::TableViewCellPtr MarketLists::cell(ui::TableView& tableView, const std::vector<MarketItemPtr>& items,
                                       const ui::IndexPath& indexPath)
{
    auto cell = StrollMarketCell::settingCellWithTableView(tableView);
    const auto* item = itemAt(items, indexPath.row);
    // A row with no item still gets a cell, filled from a new empty item.
    cell->setDict(item ? *item : std::make_shared<MarketItem>());
    cell->setIndexPath(indexPath);
    return cell;
}

void MarketLists::openItem(ui::ViewController& from, const std::vector<MarketItemPtr>& items, int row)
{
    const auto* item = itemAt(items, row);
    auto navigation = from.navigationController();
    // Nothing happens when the row has no item or the screen has no navigation controller.
    if (!item || !navigation)
        return;
    auto detail = std::make_shared<MarketDetailController>();
    // The detail shares the item through its pointer rather than a copy.
    detail->setInfo(*item);
    navigation->pushViewController(std::move(detail), true);
}
