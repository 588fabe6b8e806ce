/*
 * Builds two pages under a segmented control and switches between them. The featured page's table
 * is filled from AppStore/getGoodIosApps each time segment 0 is shown. The category page has one
 * image button per categories() entry; its tag leads back to the entry, and a tap pushes a
 * listViewController with that entry's title and id. A featured row opens the app's App Store
 * page.
 */
#include "Class/Home/AppStore/JingXuanViewController.h"

#include "Class/Home/AppStore/AppListScreen.h"
#include "Class/Home/AppStore/AppRow.h"
#include "Class/Home/AppStore/AppStoreLink.h"
#include "Class/Home/AppStore/AppStoreRequests.h"
#include "Class/Home/AppStore/listViewController.h"

#include "Class/Core/Helpers/ColorHelper.h"
#include "Class/Core/Helpers/ItemAt.h"

#include "Platform/UI/Controllers/NavigationController.h"

namespace {

constexpr double kCategoryButtonSize = 135;

} // namespace

// The four categories in button order; a button's tag is its index here plus one.
const std::array<JingXuanViewController::Category, 4>& JingXuanViewController::categories()
{
    static const std::array<Category, 4> table { {
        { "anquan", "anquan_1", "安全软件", "11" },
        { "shejiao", "shejiao_1", "社交工具", "12" },
        { "wanggou", "wanggou_1", "网购工具", "13" },
        { "xitong", "xitong_1", "系统工具", "14" },
    } };
    return table;
}

void JingXuanViewController::screenDidLoad()
{
    auto root = view();
    navbar::setBackAndTitle(*this, name, &ScreenBack::back);
    root->setBackgroundColor(appscreen::kBackgroundGrey);
    // Emptied before the pages are built, so the featured table has no rows until the first reply.
    temp.clear();

    m_segments = ui::make<ui::SegmentedControl>(std::vector<std::string> { "精选", "分类" });
    m_segments->setFrame({ 25, 10, 270, 40 });
    m_segments->setTintColor(ColorHelper::colorWithARGBString(ColorHelper::kThemeColor));
    // The opener's indexb picks the first page shown; segmentAction acts only on 0 or 1.
    m_segments->setSelectedSegmentIndex(indexb);
    m_segments->addTarget(this, &JingXuanViewController::segmentAction, ui::ControlEvents::ValueChanged);
    root->addSubview(m_segments);

    buildFeaturedPage();
    buildCategoryPage();
    // Called by hand after both pages exist, because it hides one of them and, for index 0, sends
    // the featured request; until then both pages are visible.
    segmentAction(*m_segments);
}

void JingXuanViewController::buildFeaturedPage()
{
    const double height = view()->bounds().height();
    jingxuanview = ui::make<ui::View>(ui::Rect { 0, 60, appscreen::kListWidth, height });
    jingxuanview->setBackgroundColor(appscreen::kBackgroundGrey);
    // The list is 134 points shorter than the page: for a 568-point view it is 434 tall.
    tableview1 = appscreen::makeList(*this, height - 134);
    tableview1->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
    tableview1->setTag(1);
    jingxuanview->addSubview(tableview1);
    view()->addSubview(jingxuanview);
}

void JingXuanViewController::buildCategoryPage()
{
    fenleiView = ui::make<ui::View>(ui::Rect { 0, 70, 300, 410 });
    fenleiView->setBackgroundColor(appscreen::kBackgroundGrey);
    for (int i = 0; i < static_cast<int>(categories().size()); ++i) {
        const auto& category = categories()[static_cast<size_t>(i)];
        // Two columns 155 apart and rows 135 apart: entry i = 3 sits at x 175, y 150.
        auto button = ui::make<ui::Button>(ui::Rect { 20.0 + (i % 2) * 155, 15.0 + (i / 2) * kCategoryButtonSize,
                                                      kCategoryButtonSize, kCategoryButtonSize });
        // Tag i + 1, undone in btnClick1.
        button->setTag(i + 1);
        button->setImage(media::Image::named(category.picture), ui::ControlState::Normal);
        button->setImage(media::Image::named(category.pressedPicture), ui::ControlState::Highlighted);
        button->addTarget(this, &JingXuanViewController::btnClick1, ui::ControlEvents::TouchUpInside);
        fenleiView->addSubview(button);
    }
    view()->addSubview(fenleiView);
}

void JingXuanViewController::segmentAction(ui::SegmentedControl& sender)
{
    // Any index other than 0 or 1 changes nothing.
    if (sender.selectedSegmentIndex() == 1) {
        fenleiView->setHidden(false);
        jingxuanview->setHidden(true);
    } else if (sender.selectedSegmentIndex() == 0) {
        fenleiView->setHidden(true);
        jingxuanview->setHidden(false);
        // Showing the featured page always asks the server again.
        getCommonSourceData();
    }
}

void JingXuanViewController::btnClick1(ui::Button& sender)
{
    // A tag that names no category yields no entry, and no screen is pushed.
    const auto* category = itemAt(categories(), sender.tag() - 1);
    if (!category)
        return;
    auto list = std::make_shared<listViewController>();
    list->setTitle(category->title);
    list->setId1(category->id);
    if (auto navigation = navigationController())
        navigation->pushViewController(std::move(list), true);
}

void JingXuanViewController::getCommonSourceData()
{
    // Always the first page: min_id is the largest 64-bit value, and no later page is requested
    // here.
    minId = appstore::kFirstPageMinId;
    ApiRequest::post(appstore::listAction(appstore::kGoodApps, minId), *this, &JingXuanViewController::featuredDidReply);
}

void JingXuanViewController::featuredDidReply(const ApiReply& reply)
{
    // No alert text is given for failure or for an empty reply, so either one returns here and the
    // rows already shown stay.
    if (!reply.check({ .onFailure = std::nullopt, .onEmpty = std::nullopt }))
        return;
    // Each reply replaces the list, so every app shows once.
    temp = reply.records<listApp>();
    tableview1->reloadData();
}

int JingXuanViewController::numberOfRowsInSection(ui::TableView&, int)
{
    return static_cast<int>(temp.size());
}

double JingXuanViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&)
{
    return kRowHeight;
}

ui::TableViewCellPtr JingXuanViewController::cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath)
{
    // Built once and shared by every row.
    static const auto look = AppRowLook::numbered({ 10, 5, 40, 40 }, { 80, 5, 200, 40 }, 15, { 80, 50 });
    return AppRow::build(*temp.at(static_cast<size_t>(indexPath.row)), look);
}

void JingXuanViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    // itemAt guards the index, so a selection outside temp opens nothing.
    if (const auto* row = itemAt(temp, indexPath.row))
        AppStoreLink::openPage((*row)->appid);
}
