// The "更多频道" list: one row per column that the grid does not show.

#include "Class/Home/HomeScreen/CustomizeColumnViewController.h"

#include "Class/Core/Helpers/ItemAt.h"
#include "Class/Core/Helpers/Retain.h"

namespace {

constexpr const char* kRowIdentifier = "cell";

// The title sits in a non-interactive button so touches fall through to row selection; its tag
// lets reused rows and didSelectRowAtIndexPath find it again.
ui::TableViewCellPtr makeRow()
{
    auto cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, kRowIdentifier);
    const auto background = ui::Color::rgb255(244, 242, 242);
    cell->setBackgroundColor(background);
    cell->contentView()->setBackgroundColor(background);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    auto title = ui::make<ui::Button>(ui::Rect { 10, 0, 60, CustomizeColumnViewController::kRowHeight });
    title->setTitleColor(ui::Color::black());
    title->setUserInteractionEnabled(false);
    title->setTag(CustomizeColumnViewController::kRowTitleTag);
    cell->contentView()->addSubview(title);
    return cell;
}

} // namespace

int CustomizeColumnViewController::numberOfRowsInSection(ui::TableView&, int)
{
    return static_cast<int>(unSelectedColumnArray.size());
}

ui::TableViewCellPtr CustomizeColumnViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                         const ui::IndexPath& indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(kRowIdentifier);
    if (!cell)
        cell = makeRow();
    // A row out of range (itemAt gives null) gets an empty title rather than keeping the previous
    // one.
    if (auto* title = dynamic_cast<ui::Button*>(cell->contentView()->viewWithTag(kRowTitleTag))) {
        const auto* column = itemAt(unSelectedColumnArray, indexPath.row);
        title->setTitle(column ? (*column)->menu_title : std::string());
    }
    return cell;
}

double CustomizeColumnViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&)
{
    return kRowHeight;
}

bool CustomizeColumnViewController::canEditRowAtIndexPath(ui::TableView&, const ui::IndexPath&)
{
    // Each call also brings up the complete button.
    showCompleteButton();
    return true;
}

void CustomizeColumnViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    const auto* chosen = itemAt(unSelectedColumnArray, indexPath.row);
    if (!chosen)
        return;
    const auto column = *chosen;
    showCompleteButton();

    // The new tile goes after the ones already shown. moveButton appends it to selectedColumnArray
    // only when its animation ends, while the column joins completingSelectionArray straight away.
    const int index = static_cast<int>(selectedColumnArray.size());
    // The flying tile starts at the row's title button when the row is on screen. Otherwise it
    // starts at a 60-wide strip at x 10 of the row's rect. Both are in the screen view's
    // coordinates.
    ui::Rect origin = tableView.convertRectToView(tableView.rectForRowAtIndexPath(indexPath), view().get());
    origin = { 10, origin.y(), 60, origin.height() };
    auto title = ui::make<ui::Button>();
    title->setTitle(column->menu_title);
    if (auto cell = tableView.cellForRowAtIndexPath(indexPath)) {
        if (auto* shown = dynamic_cast<ui::Button*>(cell->contentView()->viewWithTag(kRowTitleTag))) {
            origin = shown->convertRectToView(shown->bounds(), view().get());
            title = retain(*shown);
        }
    }
    // This runs before the row is removed, while its rect and title are still valid. moveButton
    // copies only the title, so the row's own button stays in its cell.
    moveButton(*title, origin, index);

    completingSelectionArray.push_back(column);
    // The array is shortened before deleteRowsAtIndexPaths so the table's new row count matches
    // numberOfRowsInSection.
    unSelectedColumnArray.erase(unSelectedColumnArray.begin() + indexPath.row);
    tableView.deleteRowsAtIndexPaths({ indexPath }, ui::TableViewRowAnimation::Fade);
    tableView.deselectRowAtIndexPath(indexPath, true);
}
