/*
 * One configurable campus list. firstLoad posts params.actionName with the single field params.key
 * = params.value, signed by that key, and each row shows an item's name. What a tap opens depends
 * on params.tag: a specialties list for the college, a rules list for the category, or a web page.
 */
#include "Class/Campus/WSTableViewController.h"

#include "Class/Campus/CampusNavigation.h"
#include "Class/Campus/RegulationTableViewController.h"
#include "Class/Campus/SpecialtyTableViewController.h"

#include "Class/Core/Requests/ApiRequest.h"

void WSTableViewController::viewDidLoad()
{
    setUpList(false);
}

void WSTableViewController::getMajorDataWithDictionary()
{
    // The one field sent is also the one signed.
    requestRows({ .path = params.actionName, .fields = { { params.key, params.value } }, .signs = { params.key } }, 0);
}

ui::TableViewCellPtr WSTableViewController::cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    auto cell = campuslist::standardCell(tableView, ui::TableViewCellStyle::Subtitle, "jt1", "tableViewAccessory");
    const auto* item = row(indexPath.row);
    cell->textLabel()->setText(item ? item->name : std::string());
    return cell;
}

void WSTableViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto* item = row(indexPath.row);
    if (!item)
        return;
    const std::string& id = item->id;
    const std::string& title = item->name;
    // Any other tag, including the default 0, makes a tap do nothing.
    switch (params.tag) {
    case Specialties: {
        auto list = std::make_shared<SpecialtyTableViewController>();
        // The row's id becomes what the new list sends as its college, and its name titles the
        // list.
        list->specialtyId = id;
        list->name = title;
        campus::push(this, std::move(list));
        return;
    }
    case Rules: {
        auto list = std::make_shared<RegulationTableViewController>();
        list->regulationId = id;
        list->name = title;
        campus::push(this, std::move(list));
        return;
    }
    case WebPage: {
        // A row without its own description page opens its address.
        campus::openWebPage(this, title, item->hasDescription ? item->descp_url : item->url);
        return;
    }
    default:
        return;
    }
}
