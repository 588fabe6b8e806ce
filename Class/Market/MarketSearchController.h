#pragma once
// Finds the market items of the student's school by name and keeps the last
// five search words. While the search bar is edited the table shows the
// history (history mode) with a last row that clears it; a search shows its
// items (result mode), and a tapped item opens its detail. Its layout, named
// after the class, gives the search bar and the table.

#include "Class/Core/Shell/SuperViewController.h"
#include "Class/Market/MarketItem.h"

#include "Platform/UI/Controls/ProgressHUD.h"
#include "Platform/UI/Controls/SearchBar.h"
#include "Platform/UI/Lists/TableView.h"

#include <memory>
#include <string>
#include <vector>

struct ApiReply;

class MarketSearchController : public SuperViewController,
                               public ui::SearchBarDelegate,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate {
public:
    SCREEN_CLASS(MarketSearchController)

    static constexpr const char* kClearHistoryRow = "清除历史记录";
    static constexpr const char* kSearchingText = "搜索中...";

    // The layout's outlets.
    std::shared_ptr<ui::SearchBar> searchBar;
    std::shared_ptr<ui::TableView> searchTableView;

    void loadView() override;

    // The rows of history mode: the words, newest first, then the clearing row.
    const std::vector<std::string>& historyRows() const { return m_historyRows; }
    // The rows of result mode.
    const std::vector<MarketItemPtr>& results() const { return m_results; }
    bool isHistory() const { return m_isHistory; }
    const std::string& keywordString() const { return m_keywordString; }
    long long minId() const { return m_minId; }
    const ui::ProgressHUDPtr& progressHUD() const { return m_hud; }

    // The layout's action: the search bar gives up the keyboard.
    void dismissKeyboard();

    // ui::SearchBarDelegate
    void searchBarTextDidBeginEditing(ui::SearchBar& searchBar) override;
    void searchBarTextDidEndEditing(ui::SearchBar& searchBar) override;
    void cancelButtonClicked(ui::SearchBar& searchBar) override;
    void searchButtonClicked(ui::SearchBar& searchBar) override;
    // ui::TableViewDataSource / ui::TableViewDelegate
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

protected:
    void screenDidLoad() override;

private:
    void showHistory();
    void setHistoryMode(bool history);
    void reloadRows();
    // The rows emptied, then SecondHand/searchByName for the keyword.
    void search();
    void searchDidReply(const ApiReply& reply);
    void historyRowTapped(int row);

    std::vector<std::string> m_historyRows;
    std::vector<MarketItemPtr> m_results;
    bool m_isHistory { false };
    std::string m_keywordString;
    long long m_minId { 0 };
    ui::ProgressHUDPtr m_hud;
};
