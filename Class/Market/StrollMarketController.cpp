/*
 * Runs the market home. viewDidLoad builds a header of eight category buttons from categories()
 * plus picture strips, puts publish and search on the bar, and asks for the newest page of one
 * clazz. The reply fills m_dataArray, which the data source methods read for the row count, the
 * cells and the selection through the MarketLists helpers. A category tap looks up its Category by
 * the button's tag and pushes a list for that clazz. A publish form pushed from the bar asks for
 * the newest page again when it reports a publication.
 */
#include "Class/Market/StrollMarketController.h"

#include "Class/Market/MarketListController.h"
#include "Class/Market/MarketLists.h"
#include "Class/Market/MarketPublishController.h"
#include "Class/Market/MarketSearchController.h"
#include "Class/Market/StrollMarketCell.h"

#include "Class/Core/Helpers/ItemAt.h"
#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Helpers/Retain.h"
#include "Class/Core/Accounts/StudentProfile.h"

#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Controllers/NavigationController.h"

const std::array<StrollMarketController::Category, 8>& StrollMarketController::categories()
{
    // The order of this table is the tag order: buildHeader gives the nth entry tag n and places
    // it by that tag, and categoryTapped reads the entry back by tag. The clazz column, not the
    // picture, is what a category list is given.
    static const std::array<Category, 8> table { {
        { "书籍影音", "book", "book" },
        { "电子商品", "electron", "digit" },
        { "学习用品", "study", "study" },
        { "体育用品", "sport", "sport" },
        { "饰品摆设", "ornament", "decoration" },
        { "服装", "dress", "clothes" },
        { "植物宠物", "plant", "pet" },
        { "稀奇玩意", "curiou", "other" },
    } };
    return table;
}

void StrollMarketController::viewDidLoad()
{
    MarketLists::keepClearOfBars(*this);
    auto table = tableView();
    table->setBackgroundColor(ui::Color::white());
    table->setBounces(false);
    table->setShowsVerticalScrollIndicator(false);
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    // The header is sized to the view's width at load time; a later change of width does not
    // rebuild it.
    table->setTableHeaderView(buildHeader(view()->bounds().width()));
    buildBarButtons();
    // The HUD must exist before requestNewest, which shows it; the reply handler hides it.
    m_hud = MarketLists::addHUD(*table);
    requestNewest();
}

void StrollMarketController::buildBarButtons()
{
    auto add = std::make_shared<ui::BarButtonItem>(media::Image::named("add"), ui::BarButtonItemStyle::Plain, nullptr);
    add->setTarget(retain(*this), &StrollMarketController::addItem);
    auto search = std::make_shared<ui::BarButtonItem>(media::Image::named("query"), ui::BarButtonItemStyle::Plain, nullptr);
    search->setTarget(retain(*this), &StrollMarketController::query);
    navigationItem().setRightBarButtonItems({ add, search });
}

std::shared_ptr<ui::View> StrollMarketController::buildHeader(double width)
{
    auto header = ui::make<ui::View>(ui::Rect { 0, 0, width, kHeaderHeight });
    // Four buttons per row with five equal gaps: on a 320-wide view, gap = (320 - 4 × 46) / 5 =
    // 27.2.
    const double gap = (width - 4 * kButtonWidth) / 5;
    int tag = 0;
    for (const auto& category : categories()) {
        // Column is tag % 4 and row is tag / 4. On a 320 width, tag 5 lands at x = 27.2 + 73.2 =
        // 100.4 and y = 22 + 81 = 103.
        auto button = ui::make<CustomButton>(ui::Rect { gap + (gap + kButtonWidth) * (tag % 4), 22.0 + 81 * (tag / 4),
                                                        kButtonWidth, kButtonHeight });
        button->setTag(tag++);
        button->setImage(media::Image::named(category.picture));
        button->setTitle(category.title);
        // The target is a plain this; the buttons live in the header and in m_buttons, both owned
        // through this controller.
        button->addTarget(this, &StrollMarketController::categoryTapped, ui::ControlEvents::TouchUpInside);
        header->addSubview(button);
        m_buttons.push_back(std::move(button));
    }

    // The strips stack down the header: 175 + 16 = 191, 191 + 57 = 248, and 248 + 42 = 290, which
    // equals kHeaderHeight.
    auto waveTop = ui::make<ui::ImageView>(ui::Rect { 0, 175, width, 16 });
    waveTop->setImage(media::Image::named("wave_top"));
    auto advert = ui::make<ui::ImageView>(ui::Rect { 0, 191, width, 57 });
    advert->setImage(media::Image::named("marketAd"));
    auto waveBottom = ui::make<ui::ImageView>(ui::Rect { 0, 248, width, 42 });
    waveBottom->setImage(media::Image::named("wave_bottom"));
    // The favourites button is added to the bottom wave, so its frame is relative to that strip
    // and not to the header.
    auto favourites = ui::make<ui::Button>(ui::Rect { 10, 12, 85, 13.5 });
    favourites->setImage(media::Image::named("heart"));
    favourites->setTitle(kFavouritesTitle);
    favourites->setTitleColor(ui::Color::darkGray());
    favourites->titleLabel()->setFont(ui::Font::systemFont(13));
    favourites->setTitleEdgeInsets({ 0, 15, 0, 0 });
    waveBottom->addSubview(favourites);
    for (ui::ViewPtr view : std::initializer_list<ui::ViewPtr> { waveTop, advert, waveBottom })
        header->addSubview(std::move(view));
    return header;
}

void StrollMarketController::addItem()
{
    auto navigation = navigationController();
    // Without a navigation controller there is nowhere to push the form, so the tap does nothing.
    if (!navigation)
        return;
    auto form = std::make_shared<MarketPublishController>();
    form->setTitle(kPublishTitle);
    // The list shows the newest books, so an item just published must show on
    // the way back: the home asks for its newest page again.
    form->onPublished = [home = weakly(*this)] {
        if (auto shown = home.lock())
            shown->requestNewest();
    };
    navigation->pushViewController(std::move(form), true);
}

void StrollMarketController::query()
{
    if (auto navigation = navigationController())
        navigation->pushViewController(std::make_shared<MarketSearchController>(), true);
}

void StrollMarketController::categoryTapped(ui::Button& button)
{
    const auto* category = itemAt(categories(), button.tag());
    auto navigation = navigationController();
    // A null entry or a missing navigation controller ends the tap without pushing anything.
    if (!category || !navigation)
        return;
    auto list = std::make_shared<MarketListController>();
    list->setTitle(category->title);
    // The list is given the clazz code; for example, tag 1 sends "digit".
    list->type = category->clazz;
    navigation->pushViewController(std::move(list), true);
}

void StrollMarketController::requestNewest()
{
    MarketLists::showHUD(*m_hud, MarketLists::kLoadingText);
    // Only school_id and clazz are listed in signs; minId is sent but is not among them. The reply
    // goes to newestDidReply on this controller.
    ApiRequest::postWeak({ .path = "SecondHand/searchByClazz",
                           .fields = { { "school_id", StudentProfile::schoolId("-1") },
                                       { "clazz", kListClazz },
                                       { "minId", std::to_string(MarketItem::kNewestPage) } },
                           .signs = { "school_id", "clazz" } },
                         *this, &StrollMarketController::newestDidReply);
}

void StrollMarketController::newestDidReply(const ApiReply& reply)
{
    m_hud->hide(true);
    // An empty reply clears the list first, so the table does not keep items from an earlier load.
    // A non-empty reply that fails the check leaves the earlier items in place.
    if (reply.isEmpty())
        m_dataArray.clear();
    // Records replace the list only when the check passes and the reply is a list; the check is
    // given the standard network-failure alert for its failure case.
    if (reply.check({ .onFailure = StandardAlerts::networkFailure() }) && reply.isList())
        m_dataArray = reply.records<MarketItem>();
    // The table reloads on every reply, whether or not the list changed.
    tableView()->reloadData();
}

int StrollMarketController::numberOfRowsInSection(ui::TableView&, int)
{
    return static_cast<int>(m_dataArray.size());
}

ui::TableViewCellPtr StrollMarketController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                   const ui::IndexPath& indexPath)
{
    return MarketLists::cell(tableView, m_dataArray, indexPath);
}

double StrollMarketController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&)
{
    // Every row has the cell's fixed height of 90 points.
    return StrollMarketCell::kRowHeight;
}

void StrollMarketController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    // The row is deselected before the detail opens, so its highlight does not stay.
    tableView.deselectRowAtIndexPath(indexPath, true);
    MarketLists::openItem(*this, m_dataArray, indexPath.row);
}
