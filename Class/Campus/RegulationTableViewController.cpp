/*
 * Lists the rules of one category through the campus list base. The first load, a pull-down and a
 * pull-up each ask for a page with requestRows, tagged with who asked. Arriving rows are appended
 * to m_datas, and when the request ends the matching refresh control stops. min_id carries the
 * paging cursor: the largest 64-bit value for the newest page, otherwise the pagingId of the last
 * row.
 */
#include "Class/Campus/RegulationTableViewController.h"

#include "Class/Campus/CampusNavigation.h"

#include "Class/Core/Requests/ApiRequest.h"

void RegulationTableViewController::viewDidLoad()
{
    setUpList(true);
    min_id = kFirstPageMinId;
    m_header = ui::addRefreshHeader(*tableView(), this, &RegulationTableViewController::headerRereshing);
    m_footer = ui::addRefreshFooter(*tableView(), this, &RegulationTableViewController::footerRereshing);
}

void RegulationTableViewController::getRegulationList(int asker)
{
    // rule_id is the only field listed in signs; min_id is sent outside it.
    requestRows({ .path = "School/getRuleList",
                  .fields = { { "rule_id", regulationId }, { "min_id", std::to_string(min_id) } },
                  .signs = { "rule_id" } },
                asker);
}

void RegulationTableViewController::headerRereshing()
{
    // The rows are emptied and the table redrawn before the request, so the list shows empty until
    // the first page arrives.
    m_datas.clear();
    tableView()->reloadData();
    min_id = kFirstPageMinId;
    getRegulationList(PullDown);
}

void RegulationTableViewController::footerRereshing()
{
    // With no rows a pull-up asks from 0. When the last row's pagingId is 57 it sends min_id=57,
    // so the next page starts below that rule.
    min_id = m_datas.empty() ? 0 : m_datas.back().pagingId;
    getRegulationList(PullUp);
}

void RegulationTableViewController::rowsDidArrive(std::vector<CampusRow> rows, int)
{
    // Neither sorted nor de-duplicated: the server's pages follow one another.
    for (auto& rule : rows)
        m_datas.push_back(std::move(rule));
}

void RegulationTableViewController::requestDidEnd(int asker)
{
    // Whatever the outcome, the refresh that asked stops turning.
    if (asker == PullDown && m_header)
        m_header->endRefreshing();
    else if (asker == PullUp && m_footer)
        m_footer->endRefreshing();
}

ui::TableViewCellPtr RegulationTableViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                          const ui::IndexPath& indexPath)
{
    auto cell = campuslist::standardCell(tableView, ui::TableViewCellStyle::Subtitle, "jt1.png", "tableViewAccessory.png");
    const auto* item = row(indexPath.row);
    // When row() finds no item for the index, the cell shows empty texts.
    cell->textLabel()->setText(item ? item->name : std::string());
    cell->detailTextLabel()->setText(item ? item->create_time : std::string());
    return cell;
}

double RegulationTableViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&)
{
    return kRowHeight;
}

void RegulationTableViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (const auto* item = row(indexPath.row))
        campus::openWebPage(this, item->name, item->url);
}
