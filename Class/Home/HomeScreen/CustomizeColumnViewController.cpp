// Loading, the screen's views, the bar buttons, saving and leaving.

#include "Class/Home/HomeScreen/CustomizeColumnViewController.h"

#include "Class/Core/Widgets/BackAndTitleBar.h"
#include "Class/Core/Widgets/StandardAlerts.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Controllers/NavigationItem.h"
#include "Platform/UI/Views/Window.h"

namespace {

// One background colour shared by the root view, the "更多频道" label and the list, so the list area
// blends into the screen behind the grid.
const ui::Color kBackground = ui::Color::rgb255(244, 242, 242);

} // namespace

CustomizeColumnViewController::CustomizeColumnViewController()
{
    // The view begins below the navigation bar.
    setEdgesForExtendedLayout(ui::RectEdge::None);
}

CustomizeColumnViewController::~CustomizeColumnViewController() = default;

// The order matters: loadColumns fills completingSelectionArray before creatUI builds one tile per
// entry, selectedColumnArray is emptied so it holds only the tiles creatUI adds, and the guide
// goes last so its image view is added above every other subview.
void CustomizeColumnViewController::screenDidLoad()
{
    isShaking = false;
    loadColumns();
    selectedColumnArray.clear();
    creatUI();
    showGuideIfFirstUse();
}

// When no archive exists, the default columns are written first; a failed write only logs, and the
// read that follows still runs. The shown group goes to completingSelectionArray, the rest to
// unSelectedColumnArray.
void CustomizeColumnViewController::loadColumns()
{
    if (!ColumnArchive::exists() && !ColumnArchive::write(ColumnArchive::defaultColumns()))
        foundation::log("fail");
    auto selection = ColumnArchive::readOrDefaults();
    completingSelectionArray = std::move(selection.selectedColumn);
    unSelectedColumnArray = std::move(selection.unSelectedColumn);
}

// The guide image view is always created and added, covering the whole view, and is then only
// shown or hidden. While the key is unset it reads false, so the first visit sets and synchronizes
// it (the guide shows once) and hides the navigation bar so the picture covers the screen.
void CustomizeColumnViewController::showGuideIfFirstUse()
{
    auto& defaults = foundation::UserDefaults::standard();
    auto navigation = navigationController();
    imageV = ui::make<ui::ImageView>(media::Image::named(kGuidePicture));
    imageV->setFrame(view()->bounds());
    imageV->setUserInteractionEnabled(true);
    imageV->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(this, &CustomizeColumnViewController::touch));
    view()->addSubview(imageV);
    if (!defaults.boolForKey(kFirstUseKey)) {
        defaults.setBool(true, kFirstUseKey);
        defaults.synchronize();
        imageV->setHidden(false);
        if (navigation)
            navigation->setNavigationBarHidden(true);
    } else {
        imageV->setHidden(true);
        if (navigation)
            navigation->setNavigationBarHidden(false);
    }
}

// The guide view stays in the hierarchy, hidden; tapping it again is impossible until it is shown
// again.
void CustomizeColumnViewController::touch()
{
    imageV->setHidden(true);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false);
}

// Tile i takes its frame from tileFrame(i, width), so selectedColumnArray[i] always pairs with
// completingSelectionArray[i]; the header occupies the top 60 points above the grid.
void CustomizeColumnViewController::creatUI()
{
    const double width = screenWidth();
    auto root = view();
    root->setBackgroundColor(kBackground);

    auto header = ui::make<ui::Label>(ui::Rect { 0, 0, width, 60 });
    header->setText("长按并拖动标签可调整频道位置");
    header->setTextColor(ui::Color::lightGray());
    header->setFont(ui::Font::systemFont(15));
    header->setTextAlignment(ui::TextAlignment::Center);
    header->setBackgroundColor(ui::Color::clear());
    root->addSubview(header);

    for (size_t i = 0; i < completingSelectionArray.size(); ++i) {
        auto tile = makeTile(completingSelectionArray[i]->menu_title, static_cast<int>(i));
        tile->setFrame(tileFrame(static_cast<int>(i), width));
        tile->layer().setBorderWidth(1);
        tile->layer().setBorderColor(ui::Color::lightGray());
        connectTile(tile);
        root->addSubview(tile);
        selectedColumnArray.push_back(tile);
    }

    m_moreLabel = ui::make<ui::Label>();
    m_moreLabel->setText("更多频道");
    m_moreLabel->setTextAlignment(ui::TextAlignment::Center);
    m_moreLabel->setFont(ui::Font::boldSystemFont(19));
    m_moreLabel->setTextColor(ui::Color::rgb255(88, 88, 88));
    m_moreLabel->setBackgroundColor(kBackground);
    m_moreLabel->layer().setBorderWidth(1);
    m_moreLabel->layer().setBorderColor(ui::Color::rgb255(73, 133, 179));
    root->addSubview(m_moreLabel);

    // "完成" exists before the list, which shows it as soon as it displays a row.
    buildNavigationItems();
    showTableView = ui::make<ui::TableView>();
    showTableView->setBackgroundColor(kBackground);
    showTableView->setSeparatorInset({ 0, 15, 0, 15 });
    showTableView->setTableFooterView(ui::make<ui::View>());
    showTableView->setRowHeight(kRowHeight);
    showTableView->setDataSource(this);
    showTableView->setDelegate(this);
    root->addSubview(showTableView);
    // placeMoreLabel also sizes showTableView, so it must run after the list is created; the label
    // sits below as many tiles as there are shown columns.
    placeMoreLabel(moreLabelY(completingSelectionArray.size()));
    showTableView->reloadData();
}

// The list starts at the label's bottom edge and fills the rest of the view. For example, y = 300
// puts the label at 300 to 340 and gives the list viewHeight() - 340, or 0 when the grid pushes
// the label past the view's bottom.
void CustomizeColumnViewController::placeMoreLabel(double y)
{
    const double width = screenWidth();
    m_moreLabel->setFrame({ 10, y, width - 20, 40 });
    const double listTop = m_moreLabel->frame().maxY();
    showTableView->setFrame({ 0, listTop, width, std::max(0.0, viewHeight() - listTop) });
}

// The back button and title are set now, but "完成" is only built and kept in rightItem;
// showCompleteButton puts it on the bar later.
void CustomizeColumnViewController::buildNavigationItems()
{
    navbar::setBackAndTitleInOneView(*this, "频道定制", &CustomizeColumnViewController::backButtonClicked);

    auto complete = ui::make<ui::Button>(ui::Rect { 0, 0, 44, 44 });
    complete->setTitle("完成");
    complete->setTitleColor(ui::Color::white());
    complete->titleLabel()->setFont(ui::Font::boldSystemFont(17));
    complete->addTarget(this, &CustomizeColumnViewController::completeButtonClicked, ui::ControlEvents::TouchUpInside);
    rightItem = std::make_shared<ui::BarButtonItem>(complete);
}

// Skips the set when the same item is already on the bar.
void CustomizeColumnViewController::showCompleteButton()
{
    if (!isCompleteButtonShown())
        navigationItem().setRightBarButtonItem(rightItem);
}

void CustomizeColumnViewController::hideCompleteButton()
{
    navigationItem().setRightBarButtonItem(nullptr);
}

// Compares the item pointers, so the result is false before buildNavigationItems runs.
// backButtonClicked reads a true result as "changes not yet saved".
bool CustomizeColumnViewController::isCompleteButtonShown()
{
    return rightItem && navigationItem().rightBarButtonItem() == rightItem;
}

// Both groups are written together. Only after a successful write do the tiles stop shaking and
// "完成" disappear, which also tells backButtonClicked that the shown group may be reported.
void CustomizeColumnViewController::completeButtonClicked()
{
    if (!ColumnArchive::write({ completingSelectionArray, unSelectedColumnArray })) {
        // The tiles keep shaking and "完成" stays: the arrangement is not
        // kept, so going back does not hand it to the home screen either.
        foundation::log("column archive: the columns could not be saved");
        StandardAlerts::showSaveFailed();
        return;
    }
    for (const auto& tile : selectedColumnArray)
        tile->layer().removeAnimationForKey(kShakeAnimationKey);
    isShaking = false;
    hideCompleteButton();
}

// The report needs all three: a delegate that still exists (the reference is weak), one that
// answers the callback, and no pending "完成". The screen pops whether or not it reports.
void CustomizeColumnViewController::backButtonClicked()
{
    auto keepAlive = shared_from_this(); // the pop releases the screen
    auto* target = delegate.get();
    if (target && target->answers(CustomizeColumnDelegate::Callback::completeSelectionColumnWithResultArray)
        && !isCompleteButtonShown())
        target->completeSelectionColumnWithResultArray(completingSelectionArray);
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}

// Uses the main screen's width, not the view's bounds.
double CustomizeColumnViewController::screenWidth() const
{
    return ui::Screen::main().size.width;
}

// Subtracts the top bar because the view starts below the navigation bar.
double CustomizeColumnViewController::viewHeight() const
{
    return ui::Screen::main().size.height - ui::NavigationController::kTopBarHeight;
}

