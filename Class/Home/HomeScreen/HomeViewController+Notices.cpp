// The notice rows below the tiles: at most ten, each expandable, with a
// full-screen strip of its pictures; a tap opens the notice's page.

#include "Class/Home/HomeScreen/HomeViewController.h"

#include "Class/Home/HomeScreen/BottomNoticeCell.h"
#include "Class/Home/HomeScreen/HomeDestinations.h"

#include "Class/Core/Requests/ApiReply.h"
#include "Class/Core/Helpers/ItemAt.h"

#include "Platform/Media/ImageLoader.h"
#include "Platform/UI/Controls/Control.h"
#include "Platform/UI/Views/GestureRecognizer.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Lists/ScrollView.h"
#include "Platform/UI/Views/Window.h"

#include <algorithm>

namespace {

constexpr double kViewerHeight = 200;
constexpr const char* kViewerPlaceholder = "120.png";

} // namespace

void HomeViewController::dataListDidReply(unsigned reload, const ApiReply& reply)
{
    // A registration reloads the notices for school 0 and for the new school
    // in one turn: a reply to an older reload, whenever it lands, says nothing.
    if (reload != m_noticesReload)
        return;
    if (!reply.check())
        return;
    // Anything but a list is an empty list.
    infoArray = reply.records<newsInfoObeject>();
    // The whole list was replaced, so every row is rebuilt from the new records.
    listTableView->reloadData();
}

int HomeViewController::numberOfRowsInSection(ui::TableView&, int)
{
    // At most ten rows show, however many notices arrive: 14 notices give 10 rows, and 3 give 3.
    return static_cast<int>(std::min(infoArray.size(), kMaxNoticeRows));
}

ui::TableViewCellPtr HomeViewController::cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    auto cell = BottomNoticeCell::settingCellWithTableView(tableView);
    // The row index is below both the list size and the cap, so at() finds an element; the cell
    // calls back through a weak reference to this screen.
    cell->fillWithNotice(*infoArray.at(static_cast<size_t>(indexPath.row)), indexPath,
                         ui::WeakRef<BottomNoticeCellDelegate>(this));
    return cell;
}

double HomeViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath)
{
    // Height is computed per notice, so toggling one notice's description changes only that row's
    // height.
    return BottomNoticeCell::heightForNotice(*infoArray.at(static_cast<size_t>(indexPath.row)));
}

void HomeViewController::BottomNoticeCellDidClick(ui::Button& sender)
{
    // The More button's tag is its row. itemAt gives null for an index outside the list, and the
    // tap is then dropped.
    const auto* row = itemAt(infoArray, sender.tag());
    if (!row)
        return;
    auto& notice = **row;
    // Flipping the flag and reloading just this row makes heightForRowAtIndexPath return the new
    // height for it.
    notice.isShow_Desc = !notice.isShow_Desc;
    sender.setSelected(!sender.isSelected());
    listTableView->reloadRowsAtIndexPaths({ ui::IndexPath::forRow(sender.tag(), 0) }, ui::TableViewRowAnimation::None);
}

void HomeViewController::click(ui::ImageView&, const ui::IndexPath& indexPath)
{
    const auto* row = itemAt(infoArray, indexPath.row);
    if (!row)
        return;
    const auto& pictures = (*row)->picArr;
    auto* window = ui::Window::firstWindow();
    if (pictures.empty() || !window)
        return;
    // Any viewer already on screen is removed first, so at most one overlay exists at a time.
    hideImageView();

    const auto screen = ui::Screen::main().bounds();
    const double width = screen.width();
    auto viewer = ui::make<ui::View>(screen);
    viewer->setBackgroundColor(ui::Color::black());
    // A full-screen control behind the strip closes the viewer on a tap outside it, and the tap
    // recogniser on the strip closes it on a tap inside.
    auto closer = ui::make<ui::Control>(screen);
    closer->addTarget(this, &HomeViewController::hideImageView, ui::ControlEvents::TouchUpInside);
    viewer->addSubview(closer);

    // The strip is vertically centred: its top is 100 points, half of its 200 height, above the
    // screen's middle.
    auto strip = ui::make<ui::ScrollView>(ui::Rect { 0, screen.height() / 2 - 100, width, kViewerHeight });
    // There is one screen-wide page per picture: three pictures on a 375-wide screen make 1125
    // points of content.
    strip->setContentSize({ width * static_cast<double>(pictures.size()), kViewerHeight });
    strip->setPagingEnabled(false);
    strip->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(this, &HomeViewController::hideImageView));
    const auto placeholder = media::Image::named(kViewerPlaceholder);
    for (size_t i = 0; i < pictures.size(); ++i) {
        auto picture = ui::make<ui::ImageView>(ui::Rect { width * static_cast<double>(i), 0, width, kViewerHeight });
        media::ImageLoader::shared().load(pictures[i], placeholder, picture);
        strip->addSubview(picture);
    }
    viewer->addSubview(strip);
    window->addOverlay(viewer);
    // Kept so that hideImageView can take the overlay down later.
    imageShowView = viewer;
}

void HomeViewController::hideImageView()
{
    if (imageShowView)
        imageShowView->removeFromSuperview();
    // Reset even when nothing was shown, so a second call does nothing.
    imageShowView.reset();
}

void HomeViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto* row = itemAt(infoArray, indexPath.row);
    if (!row)
        return;
    const auto& notice = **row;
    // The click event id is the prefix followed by the notice's ID.
    clickEvent("151010" + notice.ID, "151010");
    WebPageRequest page;
    page.name = "详情";
    page.url = notice.url;
    // Only the first picture is handed to the web page.
    if (!notice.picArr.empty())
        page.PicUrl = notice.picArr.front();
    page.gatherId = 1;
    auto web = HomeDestinations::webPage(page);
    if (auto navigation = navigationController(); web && navigation)
        navigation->pushViewController(std::move(web), true);
}
