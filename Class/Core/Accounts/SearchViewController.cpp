#include "Class/Core/Accounts/SearchViewController.h"

#include "Class/Core/Helpers/ColorHelper.h"
#include "Class/Core/Helpers/HelpUtil.h"
#include "Class/Core/Helpers/ItemAt.h"
#include "Class/Core/Shell/NotificationNames.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Views/LayoutRegistry.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Views/Window.h"

#include <algorithm>

namespace {

// The screen's layout: the search bar above the table, delegates connected to the owner.
const bool layoutRegistered = [] {
    ui::LayoutRegistry::registerLayout("SearchViewController", [](ui::ViewController* owner) {
        auto root = ui::make<ui::View>(ui::Rect { 0, 0, 260, 392 });
        root->setBackgroundColor(ui::Color::white());
        root->setClipsToBounds(true);
        auto searchBar = ui::make<ui::SearchBar>(ui::Rect { 0, 0, 260, ui::SearchBar::kHeight });
        auto table = ui::make<ui::TableView>(ui::Rect { 0, 44, 260, 348 });
        root->addSubview(table);
        root->addSubview(searchBar);
        if (auto* screen = dynamic_cast<SearchViewController*>(owner)) {
            searchBar->setDelegate(screen);
            table->setDataSource(screen);
            table->setDelegate(screen);
            screen->setCustomSearchBar(searchBar);
            screen->setTableView(table);
        }
        return root;
    });
    return true;
}();

} // namespace

std::shared_ptr<SearchViewController> SearchViewController::openIn(ui::ViewController& host, ui::Size bounds)
{
    std::shared_ptr<ui::View> centreView = host.view();
    if (auto navigation = host.asNavigationController() ? nullptr : host.navigationController())
        centreView = navigation->view();
    return PopupController::openOver<SearchViewController>(host, [&](SearchViewController& search) {
        auto view = search.view();
        view->setCenter(centreView->bounds().center());
        view->setBounds({ 0, 0, bounds.width, bounds.height });
        search.placeCancelButton();
    });
}

void SearchViewController::loadView()
{
    (void)layoutRegistered;
    setView(ui::LayoutRegistry::loadLayout(className(), this));
}

void SearchViewController::screenDidLoad()
{
    schoolArray.clear();
    const auto theme = ColorHelper::colorWithARGBString(ColorHelper::kThemeColor);
    if (auto searchBar = customSearchBar()) {
        searchBar->setPlaceholder("请输入学校名称");
        searchBar->setTintColor(ui::Color::white());
        searchBar->setBarTintColor(theme);
    }
    if (auto table = tableView()) {
        table->setTableFooterView(ui::make<ui::View>(ui::Rect {}));
        table->setBounces(false);
        table->setFrame({ 0, 44, ui::Screen::main().size.width, 392 });
        table->setSeparatorInset({});
        table->registerCellBuilder("Cell", [] {
            return std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "Cell");
        });
    }
    m_cancelButton = ui::make<ui::Button>(ui::Rect {});
    placeCancelButton();
    m_cancelButton->setTitle("取消", ui::ControlState::Normal);
    m_cancelButton->setTitleColor(ui::Color::white(), ui::ControlState::Normal);
    m_cancelButton->setBackgroundImage(HelpUtil::imageFromColor(ui::Color::rgb255(117, 117, 117)),
                                       ui::ControlState::Normal);
    m_cancelButton->setBackgroundImage(HelpUtil::imageFromColor(ui::Color::rgb255(52, 52, 52)),
                                       ui::ControlState::Highlighted);
    m_cancelButton->layer().setCornerRadius(6);
    m_cancelButton->layer().setMasksToBounds(true);
    m_cancelButton->setClipsToBounds(true);
    m_cancelButton->addTarget(this, &SearchViewController::closeView, ui::ControlEvents::TouchUpInside);
    view()->addSubview(m_cancelButton);
    loadDefaultSchool();
}

void SearchViewController::placeCancelButton()
{
    // The button keeps its 10-point margin to the bottom edge whatever height the host gives the
    // pop-up (342 in the 392-point pop-up); at a fixed 342 the shorter profile-form pop-up clips it.
    constexpr double kBottomMargin = 10;
    const double height = view()->bounds().size.height;
    m_cancelButton->setFrame({ 10, height - kBottomMargin - kCancelHeight, 240, kCancelHeight });
    fitListIntoPopup();
}

void SearchViewController::fitListIntoPopup()
{
    // The list is laid out 392 high from y 44 and a screen wide, so it runs on under "取消", past
    // the pop-up's bottom edge and past its right edge, which clip it. It takes the pop-up's width,
    // so a long school name ends in its ellipsis inside the pop-up rather than cut off at the edge;
    // and room below its content lets its last schools scroll up to rest above the button, where a
    // finger reaches them.
    auto table = tableView();
    if (!table || !m_cancelButton)
        return;
    ui::Rect frame = table->frame();
    frame.size.width = view()->bounds().width();
    table->setFrame(frame);
    constexpr double kGapAboveCancel = 10;
    auto inset = table->contentInset();
    inset.bottom = std::max(0.0, frame.maxY() - (m_cancelButton->frame().minY() - kGapAboveCancel));
    table->setContentInset(inset);
}

void SearchViewController::closeView()
{
    close(Closing::AtOnce);
}

void SearchViewController::searchBarTextDidBeginEditing(ui::SearchBar& searchBar)
{
    searchBar.setShowsCancelButton(true, true);
    searchBar.setShowsScopeBar(true);
    searchBar.sizeToFit();
}

void SearchViewController::searchBarTextDidEndEditing(ui::SearchBar& searchBar)
{
    searchBar.setShowsCancelButton(false, true);
    keyword = searchBar.text();
    searchBar.setShowsScopeBar(false);
    searchBar.sizeToFit();
}

void SearchViewController::cancelButtonClicked(ui::SearchBar& searchBar)
{
    searchBar.resignFirstResponder();
}

void SearchViewController::searchButtonClicked(ui::SearchBar& searchBar)
{
    searchBar.resignFirstResponder();
    // A search that never began editing still searches what the bar holds.
    keyword = searchBar.text();
    schoolArray.clear();
    if (auto table = tableView())
        table->reloadData();
    searchSchools();
}

int SearchViewController::numberOfRowsInSection(ui::TableView&, int)
{
    return static_cast<int>(schoolArray.size());
}

ui::TableViewCellPtr SearchViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                 const ui::IndexPath& indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier("Cell");
    if (!cell)
        cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "Cell");
    const auto* school = itemAt(schoolArray, indexPath.row);
    cell->textLabel()->setText(school ? school->name : "");
    return cell;
}

double SearchViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&)
{
    return 40;
}

void SearchViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, false);
    const auto* chosen = itemAt(schoolArray, indexPath.row);
    if (!chosen)
        return;
    foundation::NotificationCenter::defaultCenter().postNotification(kSelectedSchoolNotice, this, chosen->noticeInfo());
    closeView();
}
