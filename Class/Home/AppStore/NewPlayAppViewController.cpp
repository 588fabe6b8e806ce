/*
 * Builds the recommendations screen from top to bottom: a banner carousel, a row of four tab
 * buttons, the list below them and a search button in the bar. It then starts the banner request,
 * the featured tab's load and the usage beacon. The tab buttons, the list and its refresh controls
 * are kept here for the tab and banner code.
 */
#include "Class/Home/AppStore/NewPlayAppViewController.h"

#include "Class/Home/AppStore/AppSearchViewController.h"

#include "Class/Core/Widgets/BackAndTitleBar.h"
#include "Class/Core/Helpers/ColorHelper.h"
#include "Class/Core/Helpers/HelpUtil.h"

#include "Platform/UI/Controllers/BarButtonItem.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Controllers/NavigationBar.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Controllers/NavigationItem.h"

namespace {

// This screen's own grey, used for the view and the list.
const ui::Color kBackgroundGrey = ui::Color::rgb255(242, 242, 242);
constexpr double kBannerWidth = 320;
constexpr double kBannerHeight = 138;
constexpr double kTabsY = 150;
constexpr double kTabsHeight = 30;
constexpr double kListY = 190;
// The list is this much shorter than the view: a 568-point view gives a 313-point list.
constexpr double kListHeightLess = 255;

} // namespace

void NewPlayAppViewController::screenDidLoad()
{
    auto root = view();
    root->setBackgroundColor(kBackgroundGrey);
    root->setOpaque(true);
    setEdgesForExtendedLayout(ui::RectEdge::None);
    if (auto navigation = navigationController())
        navigation->navigationBar().setTranslucent(false);

    // Cleared before the banner request, so the carousel's element 0 is the list from this load's
    // reply.
    _bannerImagesName.clear();
    getbannerData();
    settopview();
    setBUtton();
    buildBar();
    buildList();
    // Tab 0 loads after the list exists, and tagg starts at 0, so its reply is the one shown.
    getjingxuanapp();
    gettherData();
    // Last, because it hangs the pull header and footer on tableview1.
    setupRefresh();
}

void NewPlayAppViewController::buildBar()
{
    navbar::setBackAndTitle(*this, "耍应用", &ScreenBack::back);

    m_searchButton = ui::make<ui::Button>(ui::Rect { 250, 7, 50, 30 });
    m_searchButton->setImage(media::Image::named("ic_menu_search"), ui::ControlState::Normal);
    m_searchButton->setBackgroundColor(ColorHelper::colorWithARGBString(ColorHelper::kThemeColor));
    m_searchButton->addTarget(this, &NewPlayAppViewController::searchButton, ui::ControlEvents::TouchUpInside);
    navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(m_searchButton));
}

void NewPlayAppViewController::settopview()
{
    topImageView = ui::make<CycleScrollView>(ui::Rect { 0, 0, kBannerWidth, kBannerHeight });
    topImageView->setBackgroundColor(ui::Color::white());
    topImageView->setDelegate(ui::WeakRef<CycleScrollViewDelegate>(this));
    view()->addSubview(topImageView);
}

void NewPlayAppViewController::setBUtton()
{
    // Four equal buttons across the width, less 10 on each side: a 320-point view gives 75-point
    // buttons at x 10, 85, 160 and 235.
    const double width = (view()->bounds().width() - 20) / 4;
    m_tabButtons.clear();
    for (int i = 0; i < static_cast<int>(tabs().size()); ++i) {
        const auto& tab = tabs()[static_cast<size_t>(i)];
        auto button = ui::make<ui::Button>(ui::Rect { 10 + i * width, kTabsY, width, kTabsHeight });
        // The tag is the tab index that segmentAction1 uses to pick a loader.
        button->setTag(i);
        button->setImage(media::Image::named(tab.picture), ui::ControlState::Normal);
        button->setImage(media::Image::named(tab.selectedPicture), ui::ControlState::Selected);
        button->addTarget(this, &NewPlayAppViewController::segmentAction1, ui::ControlEvents::TouchUpInside);
        // Only tab 0 starts selected, matching tagg's start value.
        button->setSelected(i == 0);
        view()->addSubview(button);
        m_tabButtons.push_back(std::move(button));
    }
}

void NewPlayAppViewController::buildList()
{
    const auto bounds = view()->bounds();
    tableview1 = ui::make<ui::TableView>(ui::Rect { 0, kListY, bounds.width(), bounds.height() - kListHeightLess });
    tableview1->setBackgroundColor(kBackgroundGrey);
    tableview1->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    tableview1->setDataSource(ui::WeakRef<ui::TableViewDataSource>(this));
    tableview1->setDelegate(ui::WeakRef<ui::TableViewDelegate>(this));
    view()->addSubview(tableview1);
}

void NewPlayAppViewController::searchButton()
{
    if (auto navigation = navigationController())
        navigation->pushViewController(std::make_shared<AppSearchViewController>(), true);
}
