// The two requests of the club search (hot names, search) and the result list.

#include "Class/Club/Search/ClubSearchViewController.h"

#include "Class/Club/ClubDestinations.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Helpers/HelpUtil.h"
#include "Class/Core/Helpers/ItemAt.h"

#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Controllers/NavigationController.h"

namespace {

// Tags set on the subviews of a new cell and read back on every reuse to find them.
constexpr int kIconTag = 1;
constexpr int kNameTag = 2;
constexpr int kDescriptionTag = 3;

// Both requests use this action. An empty name asks for the hot names and a typed name asks for
// the results. The name is also listed among the signed fields.
ApiAction seekAction(const std::string& name)
{
    return { .path = "Organization/getOrganizationSeek", .fields = { { "name", name } }, .signs = { "name" } };
}

} // namespace

void ClubSearchViewController::searchname()
{
    // The empty name makes this the hot-name request.
    ApiRequest::post(seekAction(""), *this, &ClubSearchViewController::hotKeyWordsDidReply);
}

void ClubSearchViewController::hotKeyWordsDidReply(const ApiReply& reply)
{
    // A reply that fails its check leaves both views as they were.
    if (!reply.check())
        return;
    // A reply that is not a list shows the "no clubs" view and hides the result list.
    if (!reply.isList()) {
        nameView->setHidden(false);
        clubTableView->setHidden(true);
        return;
    }
    nameView->setHidden(true);
    clubTableView->setHidden(false);
    nameArr.clear();
    for (const auto& hot : reply.records<club>())
        nameArr.push_back(hot->name);
    // The pad is built only from the first list that arrives. Later replies only refresh nameArr
    // and leave the pad as built.
    if (!popKeyWordsView)
        setButtonFrame();
}

void ClubSearchViewController::search()
{
    // Only the newest search may fill the list.
    if (m_searchTask)
        m_searchTask->cancel();
    m_searchTask = ApiRequest::post(seekAction(searchText->text()), *this, &ClubSearchViewController::searchDidReply);
}

void ClubSearchViewController::searchDidReply(const ApiReply& reply)
{
    // The task is dropped before any return, so the next search does not cancel a request that has
    // already finished.
    m_searchTask.reset();
    // A failed or non-list reply keeps the previous results on screen.
    if (!reply.check() || !reply.isList())
        return;
    clubArr = reply.records<club>();
    clubTableView->reloadData();
}

int ClubSearchViewController::numberOfRowsInSection(ui::TableView&, int)
{
    return static_cast<int>(clubArr.size());
}

double ClubSearchViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&)
{
    return kRowHeight;
}

ui::TableViewCellPtr ClubSearchViewController::cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    const double width = view()->bounds().width();
    auto cell = tableView.dequeueReusableCellWithIdentifier(kRowIdentifier);
    // Subviews are added only when a new cell is made, sized from the view's width at that moment.
    // A reused cell keeps them.
    if (!cell) {
        cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, kRowIdentifier);
        auto icon = ui::make<ui::ImageView>(ui::Rect { 10, 5, 40, 40 });
        icon->setTag(kIconTag);
        auto name = ui::make<ui::Label>(ui::Rect { 60, 5, width - 60, 20 });
        name->setTag(kNameTag);
        auto description = ui::make<ui::Label>(ui::Rect { 60, 25, width - 60, 20 });
        description->setTag(kDescriptionTag);
        for (const auto& label : { name, description }) {
            label->setTextColor(ui::Color::black());
            label->setFont(ui::Font::systemFont(15));
            label->setTextAlignment(ui::TextAlignment::Left);
        }
        auto rule = ui::make<ui::View>(ui::Rect { 0, 49, width, 1 });
        rule->setBackgroundColor(ui::Color::rgb255(216, 215, 218));
        for (ui::ViewPtr view : std::initializer_list<ui::ViewPtr> { icon, name, description, rule })
            cell->contentView()->addSubview(std::move(view));
    }
    // A row past the end of clubArr gets back the cell with its old contents.
    const auto* result = itemAt(clubArr, indexPath.row);
    if (!result)
        return cell;
    const auto& content = cell->contentView();
    if (auto* iconView = content->viewWithTag(kIconTag)) {
        // The icon is looked up again as a shared pointer because downloadImage takes one.
        if (auto icon = std::dynamic_pointer_cast<ui::ImageView>(iconView->shared_from_this())) {
            // A search result without a picture address, a null included, shows the placeholder.
            const std::optional<std::string> address = (*result)->icon.value_or("");
            HelpUtil::downloadImage(address, media::Image::named("clubImage"), icon);
        }
    }
    if (auto* name = dynamic_cast<ui::Label*>(content->viewWithTag(kNameTag)))
        name->setText((*result)->name);
    if (auto* description = dynamic_cast<ui::Label*>(content->viewWithTag(kDescriptionTag)))
        description->setText((*result)->descriptions);
    return cell;
}

void ClubSearchViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto* result = itemAt(clubArr, indexPath.row);
    if (!result)
        return;
    // The club page is built from the result's id1. It is pushed only when both the page and a
    // navigation controller exist.
    auto page = ClubDestinations::clubPage({ .id1 = (*result)->id1 });
    if (auto navigation = navigationController(); page && navigation)
        navigation->pushViewController(page, true);
}
