#pragma once
// The school news as cards, paged by the id of the last card: a pull-down
// starts again from the newest, a pull-up adds the page below. Nothing in the
// app opens it.

#include "Class/Campus/SchoolNews.h"
#include "Class/Campus/SchoolNewsDetailCellDelegate.h"

#include "Class/Core/Shell/ScreenClass.h"

#include "Platform/Foundation/Value.h"
#include "Platform/UI/Lists/RefreshFooter.h"
#include "Platform/UI/Lists/RefreshHeader.h"
#include "Platform/UI/Lists/TableViewController.h"

#include <cstdint>
#include <limits>

struct ApiReply;

class SchoolNewsDetailController : public ui::TableViewController, public SchoolNewsDetailCellDelegate {
public:
    SCREEN_CLASS(SchoolNewsDetailController)

    static constexpr double kRowHeight = 290;
    static constexpr std::int64_t kFirstPageMinId = std::numeric_limits<std::int64_t>::max();
    static constexpr const char* kTitle = "校园新闻";
    static constexpr const char* kPageTitle = "详细内容";
    // Who asked for a page.
    enum Asker { PullDown = 1, PullUp = 2 };

    std::int64_t minId { kFirstPageMinId };

    void getSchoolNews(int asker);
    void headerRereshing();
    void footerRereshing();

    void viewDidLoad() override;
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void SchoolNewsDetailCellClickWithIndexPath(const ui::IndexPath& indexPath) override;

    const std::vector<SchoolNewsPtr>& dataArray() const { return m_dataArray; }
    const std::shared_ptr<ui::RefreshHeader>& refreshHeader() const { return m_header; }
    const std::shared_ptr<ui::RefreshFooter>& refreshFooter() const { return m_footer; }

private:
    void newsDidReply(int asker, const ApiReply& reply);

    std::vector<SchoolNewsPtr> m_dataArray;
    std::shared_ptr<ui::RefreshHeader> m_header;
    std::shared_ptr<ui::RefreshFooter> m_footer;
};
