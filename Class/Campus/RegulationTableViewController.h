#pragma once
// The rules of one category, newest first, ten at a time: a pull-down starts
// again from the newest, a pull-up adds the page below the last rule shown.

#include "Class/Campus/CampusListController.h"

#include "Class/Core/Shell/ScreenClass.h"

#include "Platform/UI/Lists/RefreshFooter.h"
#include "Platform/UI/Lists/RefreshHeader.h"

#include <cstdint>
#include <limits>
#include <string>

class RegulationTableViewController : public CampusListController {
public:
    SCREEN_CLASS(RegulationTableViewController)

    static constexpr double kRowHeight = 70;
    static constexpr std::int64_t kFirstPageMinId = std::numeric_limits<std::int64_t>::max();
    // Who asked for a page.
    enum Asker { FirstLoad = 0, PullDown = 1, PullUp = 2 };

    std::string regulationId; // the category, sent as "rule_id"
    std::int64_t min_id { kFirstPageMinId };

    void getRegulationList(int asker);
    void headerRereshing();
    void footerRereshing();

    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    void viewDidLoad() override;

    const std::shared_ptr<ui::RefreshHeader>& refreshHeader() const { return m_header; }
    const std::shared_ptr<ui::RefreshFooter>& refreshFooter() const { return m_footer; }

protected:
    void firstLoad() override { getRegulationList(FirstLoad); }
    void rowsDidArrive(std::vector<CampusRow> rows, int asker) override;
    void requestDidEnd(int asker) override;

private:
    std::shared_ptr<ui::RefreshHeader> m_header;
    std::shared_ptr<ui::RefreshFooter> m_footer;
};
