#pragma once
// What the three campus list screens share: a table screen titled by name at
// the left of an opaque bar, grey, with a waiting HUD; the first load 0.1 s
// after the start; and the reading of a list reply. Every outcome hides the
// HUD; no reply empties the rows with the server-timeout alert; a failure
// keeps them with the network-failure alert.
//
// These screens record no page visits.

#include "Class/Campus/CampusRow.h"

#include "Class/Core/Shell/ScreenBack.h"

#include "Platform/UI/Controls/ProgressHUD.h"
#include "Platform/UI/Lists/TableViewController.h"

#include <memory>
#include <string>
#include <vector>

struct ApiAction;
struct ApiReply;

class CampusListController : public ui::TableViewController, public ScreenBack {
public:
    static constexpr const char* kLoadingText = "加载中...";
    static constexpr double kHUDMinimumSide = 115;
    static constexpr double kFirstLoadDelay = 0.1;

    std::string name; // the bar's title

    const std::vector<CampusRow>& datas() const { return m_datas; }
    const ui::ProgressHUDPtr& progressHUD() const { return m_progressHUD; }

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;

protected:
    // The shared start; bounces says whether the table bounces.
    void setUpList(bool bounces);
    // Sends action with the HUD showing. asker is handed back to the reply.
    void requestRows(const ApiAction& action, int asker);
    // A list arrived (its object rows only). The general lists replace, the rule list appends.
    virtual void rowsDidArrive(std::vector<CampusRow> rows, int /*asker*/) { m_datas = std::move(rows); }
    // Every outcome of the request that asker sent, after the rows are shown.
    virtual void requestDidEnd(int /*asker*/) {}
    // The first load, 0.1 s after the start.
    virtual void firstLoad() = 0;

    // The row at index, or nullptr.
    const CampusRow* row(int index) const;
    std::vector<CampusRow> m_datas;

private:
    void rowsDidReply(int asker, const ApiReply& reply);

    ui::ProgressHUDPtr m_progressHUD;
};

namespace campuslist {
// The row cell the lists share: grey, the "jt1" picture at the left, an
// accessory picture at the right.
ui::TableViewCellPtr standardCell(ui::TableView& tableView, ui::TableViewCellStyle style, const char* picture,
                                  const char* accessory);
} // namespace campuslist
