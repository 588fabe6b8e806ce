/*
 * Builds the about screen inside a scroll view: the icon and version labels, a two-row table and a
 * bottom image. The first row posts an update check; updateDidReply compares the served build
 * number with kBuildNumber and may offer a download alert. That alert's second button opens
 * versionUpdateUrl only when isDownloadAddress accepts it. The second row pushes the feedback
 * form, or opens the login screen when no student is signed in.
 */
#include "Class/Core/SideMenu/fankuiViewController.h"
#include "Class/Core/SideMenu/AppVersion.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Widgets/BackAndTitleBar.h"
#include "Class/Core/Helpers/ItemAt.h"
#include "Class/Core/Accounts/LoginViewController.h"
#include "Class/Core/Accounts/StudentProfile.h"
#include "Class/Core/SideMenu/YIfankuiViewController.h"

#include "Platform/Foundation/Log.h"
#include "Platform/UI/Views/Application.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Lists/TableViewCell.h"

namespace {

// Used both as the row height and to put each row's line on its last point.
constexpr double kRowHeight = 50;
// The content is never shorter than this, so short screens scroll: a 480-point view gives 520, a
// 667-point view keeps 667.
constexpr double kMinimumContentHeight = 520;

// The two rows of the about pages, each with its own 1-point line at the bottom.
ui::TableViewCellPtr aboutRow(const std::string& title, double width)
{
    auto cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "");
    cell->textLabel()->setText(title);
    cell->textLabel()->setTextColor(ui::Color::black());
    cell->textLabel()->setFont(ui::Font::systemFont(15));
    cell->textLabel()->setTextAlignment(ui::TextAlignment::Left);
    // Drawn by the cell itself because the table's separators are turned off.
    auto line = ui::make<ui::View>(ui::Rect { 0, kRowHeight - 1, width, 1 });
    line->setBackgroundColor(ui::Color::black());
    cell->contentView()->addSubview(line);
    return cell;
}

} // namespace

void fankuiViewController::screenDidLoad()
{
    setEdgesForExtendedLayout(ui::RectEdge::None);
    navbar::setBackAndTitleInOneView(*this, "关于", &ScreenBack::back);
    auto root = view();
    root->setBackgroundColor(ui::Color::white());
    const double width = root->bounds().size.width;
    const double height = root->bounds().size.height;
    scroH = static_cast<int>(height <= kMinimumContentHeight ? kMinimumContentHeight : height);
    // The scroll view takes the root's bounds, which the three create methods read as their
    // content's size.
    auto scroll = ui::make<ui::ScrollView>(root->bounds());
    scroll->setContentSize({ width, static_cast<double>(scroH) });
    root->addSubview(scroll);
    createHeadImageView(*scroll);
    createTableView(*scroll);
    // The image's top is the content height less 180: on a 480-point view it sits at 300, below
    // the table's span from 180 to 280.
    createERImageView(*scroll);
}

void fankuiViewController::screenWillAppear(bool /*animated*/)
{
    // Shows the bar on every appearance, since messageVC hides it on its own.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false);
}

void fankuiViewController::createHeadImageView(ui::View& content)
{
    auto icon = ui::make<ui::ImageView>(ui::Rect { 121, 50, 72, 72 });
    icon->setImage(media::Image::named("Icon-76.png"));
    content.addSubview(icon);
    auto version = ui::make<ui::Label>(ui::Rect { 35, 145, 250, 30 });
    version->setText("VelmoraiOS版：V2.01");
    version->setFont(ui::Font::systemFont(15));
    version->setTextAlignment(ui::TextAlignment::Center);
    content.addSubview(version);
}

void fankuiViewController::createTableView(ui::View& content)
{
    // 100 points fit the two 50-point rows, so scrolling is off and both rows stay visible.
    aboutTableView = ui::make<ui::TableView>(ui::Rect { 0, 180, content.bounds().size.width, 100 });
    aboutTableView->setScrollEnabled(false);
    aboutTableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    aboutTableView->setDataSource(this);
    aboutTableView->setDelegate(this);
    content.addSubview(aboutTableView);
}

void fankuiViewController::createERImageView(ui::View& content)
{
    const double width = content.bounds().size.width;
    auto download = ui::make<ui::ImageView>(ui::Rect { (width - 100) / 2, content.bounds().size.height - 180, 100, 100 });
    download->setImage(media::Image::named("doenLoad@2x"));
    content.addSubview(download);
}

int fankuiViewController::numberOfRowsInSection(ui::TableView&, int)
{
    return 2;
}

double fankuiViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&)
{
    return kRowHeight;
}

ui::TableViewCellPtr fankuiViewController::cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    // Row 0 is the update check and any other row the feedback form; each call builds a new cell.
    return aboutRow(indexPath.row == 0 ? "检查更新" : "意见反馈", tableView.bounds().size.width);
}

void fankuiViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row == 0) {
        getUpdateInfo();
        return;
    }
    auto navigation = navigationController();
    // Without a navigation controller the feedback row does nothing.
    if (!navigation)
        return;
    if (StudentProfile::isSignedIn())
        navigation->pushViewController(std::make_shared<YIfankuiViewController>(), true);
    else
        LoginViewController::openOver(*navigation);
}

void fankuiViewController::getUpdateInfo()
{
    ApiRequest::post({ .path = "School/getUpdateInfo", .fields = { { "platType", "1" } }, .signs = { "platType" } }, *this,
                     &fankuiViewController::updateDidReply);
}

void fankuiViewController::updateDidReply(const ApiReply& reply)
{
    // A failed request shows the network failure alert and offers nothing.
    if (!reply.check({ .onFailure = StandardAlerts::networkFailure() }))
        return;
    // A reply without an element 0 names no version: nothing newer is offered.
    const auto versions = reply.records<AppVersion>();
    const auto* newest = itemAt(versions, 0);
    const AppVersion entry = newest ? *newest : AppVersion {};
    // Stored before the comparison, so the address is kept even when no update is offered.
    versionUpdateUrl = entry.url;
    // Equal build numbers count as current; only a strictly greater number offers the download.
    if (entry.number <= kBuildNumber) {
        AlertText { "温馨提示", "已是最新版本", "确认" }.show();
        return;
    }
    newest_version = entry.newest_version;
    // Cancel is button 0 and the download button 1, the only index clickedButtonAtIndex acts on.
    ui::make<ui::AlertView>("升级提示", "有版本更新", this, "取消", std::vector<std::string> { "下载" })->show();
}

bool fankuiViewController::isDownloadAddress(const std::string& url)
{
    for (const char* scheme : { "http://", "https://", "itms-apps://" }) {
        const std::string prefix = scheme;
        if (url.size() > prefix.size() && url.compare(0, prefix.size(), prefix) == 0)
            return url.find_first_of(" \t\r\n") == std::string::npos;
    }
    return false;
}

void fankuiViewController::clickedButtonAtIndex(ui::AlertView& /*alertView*/, int buttonIndex)
{
    // Any other button, cancel included, only closes the alert.
    if (buttonIndex != 1)
        return;
    if (isDownloadAddress(versionUpdateUrl))
        ui::Application::shared().openURL(versionUpdateUrl);
    else
        foundation::log("update address refused: not http, https or itms-apps");
}
