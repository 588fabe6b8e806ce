/*
 * Runs a search over the school's market items by name in one table that has two modes, chosen by
 * m_isHistory. History mode shows the stored words plus a last row that clears them. Result mode
 * shows the items the server returned. The row count, the cell, the row height and the action on
 * selection all check the flag, so setHistoryMode must run before reloadRows. A search always
 * clears the results first, shows the HUD and posts the request. A reply that passes the checks
 * fills the results and records the keyword.
 */
#include "Class/Market/MarketSearchController.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Helpers/ColorHelper.h"
#include "Class/Core/Helpers/ItemAt.h"
#include "Class/Core/Accounts/StudentProfile.h"
#include "Class/Market/MarketItem.h"
#include "Class/Market/MarketLists.h"
#include "Class/Market/MarketSearchHistory.h"
#include "Class/Market/StrollMarketCell.h"

#include "Platform/UI/Views/LayoutRegistry.h"
#include "Platform/UI/Lists/TableViewCell.h"
#include "Platform/UI/Views/Window.h"

namespace {

// Only history rows use this identifier; result rows get their cells from MarketLists.
constexpr const char* kHistoryCellIdentifier = "Cell";
constexpr double kHistoryRowHeight = 35;

// The screen's layout: the search bar above the table, delegates connected to the owner.
const bool layoutRegistered = [] {
    // The registry calls this closure with the loading controller as owner; the bar and the table
    // report to that owner.
    ui::LayoutRegistry::registerLayout("MarketSearchController", [](ui::ViewController* owner) {
        // The layout is as wide as the screen.
        const double width = ui::Screen::main().size.width;
        auto root = ui::make<ui::View>(ui::Rect { 0, 0, width, 504 });
        root->setBackgroundColor(ui::Color::white());
        auto bar = ui::make<ui::SearchBar>(ui::Rect { 0, 0, width, ui::SearchBar::kHeight });
        // The table begins below the bar and fills the rest of the 504-point root.
        auto table = ui::make<ui::TableView>(ui::Rect { 0, ui::SearchBar::kHeight, width, 504 - ui::SearchBar::kHeight });
        root->addSubview(table);
        root->addSubview(bar);
        if (auto* screen = dynamic_cast<MarketSearchController*>(owner)) {
            bar->setDelegate(screen);
            table->setDataSource(screen);
            table->setDelegate(screen);
            screen->searchBar = bar;
            screen->searchTableView = table;
        }
        return root;
    });
    return true;
}();

} // namespace

void MarketSearchController::loadView()
{
    (void)layoutRegistered;
    setView(ui::LayoutRegistry::loadLayout(className(), this));
}

// The screen starts in result mode with no rows, and every search sends the same minId that is set
// here.
void MarketSearchController::screenDidLoad()
{
    MarketLists::keepClearOfBars(*this);
    setTitle("搜索");
    searchBar->setPlaceholder("请输入关键字");
    searchBar->setTintColor(ui::Color::white());
    searchBar->setBarTintColor(ColorHelper::colorWithARGBString(ColorHelper::kThemeColor));
    searchTableView->setTableFooterView(ui::make<ui::View>(ui::Rect {}));
    setHistoryMode(false);
    m_minId = MarketItem::kNewestPage;
    m_hud = MarketLists::addHUD(*view());
}

void MarketSearchController::dismissKeyboard()
{
    searchBar->resignFirstResponder();
}

// Separator lines show only between history rows.
void MarketSearchController::setHistoryMode(bool history)
{
    m_isHistory = history;
    searchTableView->setSeparatorStyle(history ? ui::TableViewCellSeparatorStyle::SingleLine
                                                : ui::TableViewCellSeparatorStyle::None);
}

void MarketSearchController::reloadRows()
{
    searchTableView->reloadData();
}

// The history is read from storage on each call. The clear row is added only when words exist, so
// three words give four rows and an empty history gives none.
void MarketSearchController::showHistory()
{
    setHistoryMode(true);
    m_historyRows = MarketSearchHistory::words();
    if (!m_historyRows.empty())
        m_historyRows.push_back(kClearHistoryRow);
    reloadRows();
}

void MarketSearchController::searchBarTextDidBeginEditing(ui::SearchBar& bar)
{
    showHistory();
    bar.setShowsCancelButton(true, true);
    bar.setShowsScopeBar(true);
    bar.sizeToFit();
}

// The keyword is taken from the bar whenever editing ends, whichever way it ends.
void MarketSearchController::searchBarTextDidEndEditing(ui::SearchBar& bar)
{
    bar.setShowsCancelButton(false, true);
    m_keywordString = bar.text();
    bar.setShowsScopeBar(false);
    bar.sizeToFit();
}

void MarketSearchController::cancelButtonClicked(ui::SearchBar& bar)
{
    bar.resignFirstResponder();
}

void MarketSearchController::searchButtonClicked(ui::SearchBar& bar)
{
    bar.resignFirstResponder();
    // A bar that was not being edited still searches what it holds.
    m_keywordString = bar.text();
    setHistoryMode(false);
    search();
}

// The clear action fires only on the last row holding the clear text, so a stored word equal to
// that text in any other row is searched like any word. After clearing, the table stays in history
// mode with zero rows.
void MarketSearchController::historyRowTapped(int row)
{
    const auto* word = itemAt(m_historyRows, row);
    if (!word)
        return;
    if (static_cast<size_t>(row) + 1 == m_historyRows.size() && *word == kClearHistoryRow) {
        m_historyRows.clear();
        searchBar->setText("");
        MarketSearchHistory::clear();
        reloadRows();
        return;
    }
    // The word is copied out of the row list before the mode and the search bar change.
    const auto chosen = *word;
    setHistoryMode(false);
    m_keywordString = chosen;
    searchBar->setText(chosen);
    searchBar->resignFirstResponder();
    search();
}

// The results are emptied and the table is redrawn before the request, so old items never show
// while the search runs. A student without a school sends "-1".
void MarketSearchController::search()
{
    m_results.clear();
    reloadRows();
    MarketLists::showHUD(*m_hud, kSearchingText);
    ApiRequest::postWeak({ .path = "SecondHand/searchByName",
                           .fields = { { "school_id", StudentProfile::schoolId("-1") },
                                       { "name", m_keywordString },
                                       { "minId", std::to_string(m_minId) } },
                           .signs = { "school_id" } },
                         *this, &MarketSearchController::searchDidReply);
}

// The HUD hides on every reply. A reply that fails the check or is not a list leaves the results
// empty, and the keyword is not recorded.
void MarketSearchController::searchDidReply(const ApiReply& reply)
{
    m_hud->hide(true);
    if (!reply.check({ .onFailure = MarketLists::networkAlert(), .onEmpty = std::nullopt }) || !reply.isList())
        return;
    m_results = reply.records<MarketItem>();
    MarketSearchHistory::record(m_keywordString);
    reloadRows();
}

int MarketSearchController::numberOfRowsInSection(ui::TableView&, int)
{
    return static_cast<int>(m_isHistory ? m_historyRows.size() : m_results.size());
}

// A history row that cannot be found shows an empty cell. The text is coloured red when it
// contains the clear text.
ui::TableViewCellPtr MarketSearchController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                   const ui::IndexPath& indexPath)
{
    if (!m_isHistory)
        return MarketLists::cell(tableView, m_results, indexPath);
    auto cell = tableView.dequeueReusableCellWithIdentifier(kHistoryCellIdentifier);
    if (!cell)
        cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kHistoryCellIdentifier);
    const auto* word = itemAt(m_historyRows, indexPath.row);
    const auto text = word ? *word : std::string();
    auto& label = *cell->textLabel();
    label.setText(text);
    label.setTextAlignment(ui::TextAlignment::Center);
    label.setFont(ui::Font::systemFont(14));
    label.setTextColor(text.find(kClearHistoryRow) != std::string::npos ? ui::Color::red() : ui::Color::black());
    return cell;
}

double MarketSearchController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&)
{
    return m_isHistory ? kHistoryRowHeight : StrollMarketCell::kRowHeight;
}

// The row is deselected at once, so no tapped row stays selected in either mode.
void MarketSearchController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, false);
    if (m_isHistory)
        historyRowTapped(indexPath.row);
    else
        MarketLists::openItem(*this, m_results, indexPath.row);
}
