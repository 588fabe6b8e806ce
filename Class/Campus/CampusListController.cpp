/*
 * Gives the campus list screens their shared set-up and request path. setUpList titles the bar,
 * clears the rows, adds a HUD to the table and schedules firstLoad after kFirstLoadDelay. A
 * subclass's requestRows brings its reply to rowsDidReply with the same asker. The reply hides the
 * HUD and hands the object rows to rowsDidArrive, or clears the rows when the check fails on an
 * empty reply. It then reloads the table and ends with requestDidEnd, whatever the outcome.
 */
#include "Class/Campus/CampusListController.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Widgets/BackAndTitleBar.h"
#include "Class/Core/Helpers/ItemAt.h"
#include "Class/Core/Helpers/Retain.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Media/Image.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Controllers/NavigationBar.h"
#include "Platform/UI/Controllers/NavigationController.h"

void CampusListController::setUpList(bool bounces)
{
    navbar::setBackAndTitleInOneView(*this, name, &ScreenBack::back);
    m_datas.clear();
    setEdgesForExtendedLayout(ui::RectEdge::None);
    if (auto navigation = navigationController())
        navigation->navigationBar().setTranslucent(false);

    auto table = tableView();
    table->setBackgroundColor(ui::Color::rgb255(242, 242, 242));
    table->setTableFooterView(ui::make<ui::View>());
    table->setBounces(bounces);

    // The HUD takes the table's bounds at set-up and stays in the table when hidden, so each
    // requestRows can show it again.
    m_progressHUD = ui::make<ui::ProgressHUD>(table->bounds());
    m_progressHUD->setMinSize({ kHUDMinimumSide, kHUDMinimumSide });
    m_progressHUD->setRemoveFromSuperViewOnHide(false);
    table->addSubview(m_progressHUD);

    // The opener has set what the list shows by then.
    foundation::RunLoop::main().after(kFirstLoadDelay, [self = retain(*this)] { self->firstLoad(); });
}

void CampusListController::requestRows(const ApiAction& action, int asker)
{
    m_progressHUD->setLabelText(kLoadingText);
    m_progressHUD->show(true);
    ApiRequest::post(action, *this, &CampusListController::rowsDidReply, asker);
}

void CampusListController::rowsDidReply(int asker, const ApiReply& reply)
{
    m_progressHUD->hide(true);
    // When the check passes, the rows are replaced or added through rowsDidArrive. A failed check
    // on an empty reply clears the rows, and any other failure keeps them. The table is reloaded
    // in every case.
    if (reply.check({ .onFailure = StandardAlerts::networkFailure() })) {
        // Rows that are not objects have nothing to show.
        std::vector<CampusRow> rows;
        // records yields one optional per element; empty ones, which are not objects, are dropped.
        for (auto& row : reply.records<CampusRow>())
            if (row)
                rows.push_back(std::move(*row));
        rowsDidArrive(std::move(rows), asker);
    } else if (reply.isEmpty()) {
        m_datas.clear();
    }
    tableView()->reloadData();
    requestDidEnd(asker);
}

int CampusListController::numberOfRowsInSection(ui::TableView&, int)
{
    return static_cast<int>(m_datas.size());
}

const CampusRow* CampusListController::row(int index) const
{
    return itemAt(m_datas, index);
}

namespace campuslist {

ui::TableViewCellPtr standardCell(ui::TableView& tableView, ui::TableViewCellStyle style, const char* picture,
                                  const char* accessory)
{
    constexpr const char* kReuse = "Cell";
    // A reused cell is returned as it is: the picture and the accessory are set only on a new
    // cell. Every table that uses the "Cell" identifier must therefore pass the same pictures, or
    // a reused cell shows the other pictures.
    if (auto reused = tableView.dequeueReusableCellWithIdentifier(kReuse))
        return reused;
    auto cell = ui::make<ui::TableViewCell>(style, kReuse);
    cell->setBackgroundColor(ui::Color::rgb255(242, 242, 242));
    cell->imageView()->setImage(media::Image::named(picture));
    auto arrow = ui::make<ui::ImageView>(media::Image::named(accessory));
    cell->setAccessoryView(arrow);
    return cell;
}

} // namespace campuslist
