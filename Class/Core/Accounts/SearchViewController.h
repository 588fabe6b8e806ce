#pragma once
// The school search pop-up: hot schools first, then the schools whose name
// holds the keyword. A tap posts "selectedSchoolNotice" (the school's name and
// id as the notification's userInfo, School::noticeInfo) and closes the pop-up. Its layout, named after
// the class, puts the search bar above the table.

#include "Class/Core/Accounts/School.h"
#include "Class/Core/Shell/PopupController.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ProgressHUD.h"
#include "Platform/UI/Controls/SearchBar.h"
#include "Platform/UI/Lists/TableView.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

struct ApiReply;

class SearchViewController : public PopupController,
                             public ui::SearchBarDelegate,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate {
public:
    SCREEN_CLASS(SearchViewController)

    // The host's steps: centre on the navigation controller's view, set the
    // bounds, add as child and lay the view on the host's own view.
    static std::shared_ptr<SearchViewController> openIn(ui::ViewController& host, ui::Size bounds);

    std::string keyword;
    std::vector<School> schoolArray;

    std::shared_ptr<ui::TableView> tableView() const { return m_tableView.lock(); }
    std::shared_ptr<ui::SearchBar> customSearchBar() const { return m_customSearchBar.lock(); }
    // The layout's outlets.
    void setTableView(const std::shared_ptr<ui::TableView>& tableView) { m_tableView = tableView; }
    void setCustomSearchBar(const std::shared_ptr<ui::SearchBar>& searchBar) { m_customSearchBar = searchBar; }
    const ui::ButtonPtr& cancelButton() const { return m_cancelButton; }

    void loadView() override;

    void loadDefaultSchool();
    void searchSchools();
    void closeView();

    // ui::SearchBarDelegate
    void searchBarTextDidBeginEditing(ui::SearchBar& searchBar) override;
    void searchBarTextDidEndEditing(ui::SearchBar& searchBar) override;
    void searchButtonClicked(ui::SearchBar& searchBar) override;
    void cancelButtonClicked(ui::SearchBar& searchBar) override;
    // ui::TableViewDataSource / ui::TableViewDelegate
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

protected:
    void screenDidLoad() override;

private:
    // Sends a school list request under its own waiting HUD.
    void requestSchools(const std::string& path, const std::string& keywordField);
    // Appends the reply's schools to the list.
    void schoolsDidReply(const ApiReply& reply);
    // Lays "取消" along the pop-up's bottom edge; the host may change the height after the view loads.
    void placeCancelButton();
    // Keeps the list's rows inside the pop-up: as wide as it, its last rows able to rest above "取消".
    void fitListIntoPopup();

    static constexpr double kCancelHeight = 40;

    std::weak_ptr<ui::TableView> m_tableView;
    std::weak_ptr<ui::SearchBar> m_customSearchBar;
    ui::ButtonPtr m_cancelButton;
    // One HUD per request in flight; each reply ends one.
    std::deque<ui::ProgressHUDPtr> m_requestHUDs;
};
