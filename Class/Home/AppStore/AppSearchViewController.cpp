/*
 * Sets up the app search screen and serves its results list. screenDidLoad puts a back button and
 * the search field on the left of the bar and the search button on the right. Below, the hidden
 * empty-result panel and the results table both fill the view. The search button runs getAppList
 * and closes the keyboard; the reply fills array, which the rows read. A row tap or its download
 * button opens that app's page through AppStoreLink.
 */
#include "Class/Home/AppStore/AppSearchViewController.h"

#include "Class/Home/AppStore/AppRow.h"
#include "Class/Home/AppStore/AppStoreLink.h"

#include "Class/Core/Widgets/BackAndTitleBar.h"
#include "Class/Core/Helpers/ItemAt.h"

#include "Platform/UI/Controllers/BarButtonItem.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Controllers/NavigationItem.h"

void AppSearchViewController::screenDidLoad()
{
    auto root = view();
    const auto bounds = root->bounds();

    // The back button and the search field share the left side of the bar, so the field sits
    // beside the back arrow.
    auto backButton = navbar::backButton(*this, &ScreenBack::back);
    searchText = ui::make<ui::TextField>(ui::Rect { 50, 5, 200, 30 });
    searchText->setPlaceholder("请输入应用名称");
    searchText->setFont(ui::Font::systemFont(14));
    searchText->setBackgroundColor(ui::Color::white());
    // The screen is the field's delegate, so the return key only closes the keyboard; searching
    // needs the button.
    searchText->setDelegate(ui::WeakRef<ui::TextFieldDelegate>(this));
    navigationItem().setLeftBarButtonItems(
        { std::make_shared<ui::BarButtonItem>(backButton), std::make_shared<ui::BarButtonItem>(searchText) });

    cancelbutton = ui::make<ui::Button>(ui::Rect { 250, 5, 40, 30 });
    cancelbutton->setTitle(kSearchTitle, ui::ControlState::Normal);
    cancelbutton->setTitleColor(ui::Color::white(), ui::ControlState::Normal);
    cancelbutton->titleLabel()->setFont(ui::Font::systemFont(14));
    // This target searches until a reply brings apps, when turnButtonIntoLeave swaps it for
    // cancelBack.
    cancelbutton->addTarget(this, &AppSearchViewController::cancelMessage, ui::ControlEvents::TouchUpInside);
    navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(cancelbutton));

    // The panel and the table share the view's bounds; the table, added later, lies on top, and
    // the panel starts hidden.
    NuView = ui::make<ui::View>(bounds);
    NuView->setBackgroundColor(ui::Color::white());
    NuView->setHidden(true);
    auto nothing = ui::make<ui::Label>(ui::Rect { 50, 40, 220, 50 });
    nothing->setText(kNothingFound);
    nothing->setTextColor(ui::Color::lightGray());
    nothing->setNumberOfLines(2);
    nothing->setTextAlignment(ui::TextAlignment::Left);
    nothing->setFont(ui::Font::systemFont(15));
    NuView->addSubview(nothing);
    root->addSubview(NuView);

    AppTableView = ui::make<ui::TableView>(bounds);
    AppTableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    AppTableView->setDataSource(ui::WeakRef<ui::TableViewDataSource>(this));
    AppTableView->setDelegate(ui::WeakRef<ui::TableViewDelegate>(this));
    root->addSubview(AppTableView);
}

void AppSearchViewController::cancelMessage()
{
    getAppList();
    // getAppList reads searchText before the keyboard closes, so the typed text is sent as it
    // stands.
    view()->endEditing(true);
}

void AppSearchViewController::cancelBack()
{
    back();
}

bool AppSearchViewController::textFieldShouldReturn(ui::TextField& textField)
{
    textField.resignFirstResponder();
    return true;
}

int AppSearchViewController::numberOfRowsInSection(ui::TableView&, int)
{
    // One row per app of the last reply; appListDidReply empties array before filling it.
    return static_cast<int>(array.size());
}

double AppSearchViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&)
{
    return kRowHeight;
}

ui::TableViewCellPtr AppSearchViewController::cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath)
{
    // The look is built once and shared by every row.
    static const auto look = AppRowLook::xingxing({ 10, 5, 60, 60 }, { 80, 5, 200, 30 }, { 80, 40 }, { 200, 19 });
    // at() checks the index, unlike the tap handlers, which go through itemAt and do nothing for a
    // missing row.
    const auto& app = *array.at(static_cast<size_t>(indexPath.row));
    auto cell = AppRow::build(app, look);
    // The download button keeps the row in its tag, which PushToAppStore1 reads back.
    AppRow::addDownloadButton(*cell, indexPath.row)
        ->addTarget(this, &AppSearchViewController::PushToAppStore1, ui::ControlEvents::TouchUpInside);
    // A one-point grey line at y 69 across the view's width marks each row's foot, since the
    // table's separators are off.
    auto line = ui::make<ui::View>(ui::Rect { 0, 69, view()->bounds().width(), 1 });
    line->setBackgroundColor(ui::Color::lightGray());
    cell->addSubview(line);
    return cell;
}

void AppSearchViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    // The row is deselected at once, so it does not stay highlighted after the app page opens.
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (const auto* row = itemAt(array, indexPath.row))
        AppStoreLink::openPage((*row)->appid);
}

void AppSearchViewController::PushToAppStore1(ui::Button& sender)
{
    // sender.tag() is the row set in cellForRowAtIndexPath; a tag outside array opens nothing.
    if (const auto* row = itemAt(array, sender.tag()))
        AppStoreLink::openPage((*row)->appid);
}
