// The club's posts: their request, the three sections of the table, a post
// row's post detail, the like from a post cell and the picture viewer.

#include "Class/Club/Posts/DetailClubViewController.h"

#include "Class/Club/ClubDestinations.h"
#include "Class/Club/ClubProfile.h"
#include "Class/Club/Posts/clubTableViewCell.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Helpers/ItemAt.h"
#include "Class/Core/Web/KXHtmlViewController.h"
#include "Class/Core/Widgets/StandardAlerts.h"

#include "Platform/UI/Controllers/NavigationController.h"

namespace {

// Row heights for the description and pinned sections; post rows take their height from
// clubTableViewCell.
constexpr double kDescriptionRowHeight = 80;
constexpr double kPinnedRowHeight = 40;
// The blank gap under the pinned and posts sections.
constexpr double kSectionGap = 10;

} // namespace

// Sends only the club id; no student id goes with this request.
ApiAction DetailClubViewController::postsAction(long long clubId)
{
    return { .path = "Organization/getOrganizationBar",
             .fields = { { "organization_id", std::to_string(clubId) } },
             .signs = { "organization_id" } };
}

void DetailClubViewController::getClubPost()
{
    ApiRequest::post(postsAction(id1), *this, &DetailClubViewController::postsDidReply);
}

void DetailClubViewController::postsDidReply(const ApiReply& reply)
{
    // A reply that is not a list leaves the posts shown before it unchanged.
    if (!reply.check() || !reply.isList())
        return;
    m_pinned.clear();
    m_posts.clear();
    // Both arrays are rebuilt from scratch, and each post keeps its reply order within its own
    // group.
    for (auto& post : reply.records<ClubPost>())
        (post->isPinned() ? m_pinned : m_posts).push_back(std::move(post));
    m_table->reloadData();
}

int DetailClubViewController::numberOfSectionsInTableView(ui::TableView&)
{
    return 3;
}

int DetailClubViewController::numberOfRowsInSection(ui::TableView&, int section)
{
    if (section == kDescriptionSection)
        return 1;
    // Any section that is neither the description nor the pinned section counts the ordinary
    // posts.
    return static_cast<int>(section == kPinnedSection ? m_pinned.size() : m_posts.size());
}

double DetailClubViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath)
{
    if (indexPath.section == kDescriptionSection)
        return kDescriptionRowHeight;
    if (indexPath.section == kPinnedSection)
        return kPinnedRowHeight;
    const auto* post = itemAt(m_posts, indexPath.row);
    // A row past the end of m_posts falls back to the height of a row without pictures.
    return post ? clubTableViewCell::heightForPost(**post) : clubTableViewCell::kRowHeightWithoutPictures;
}

double DetailClubViewController::heightForFooterInSection(ui::TableView&, int section)
{
    return section == kDescriptionSection ? 0 : kSectionGap;
}

ui::ViewPtr DetailClubViewController::viewForFooterInSection(ui::TableView&, int)
{
    // A blank view, so the footer gap shows as empty space.
    return ui::make<ui::View>();
}

ui::TableViewCellPtr DetailClubViewController::cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    if (indexPath.section == kDescriptionSection)
        return descriptionCell();
    if (indexPath.section == kPinnedSection) {
        const auto* post = itemAt(m_pinned, indexPath.row);
        // A pinned row past the end of m_pinned gets an empty cell.
        return post ? pinnedCell(**post) : ui::make<ui::TableViewCell>();
    }
    // The post cell comes from clubTableViewCell's own factory, and fillWithPost gets the index
    // path and this screen.
    auto cell = clubTableViewCell::setCellWithTableView(tableView);
    if (const auto* post = itemAt(m_posts, indexPath.row))
        cell->fillWithPost(**post, indexPath, this);
    return cell;
}

// Built fresh on each call. The disclosure arrow marks that tapping this row opens the details web
// page.
ui::TableViewCellPtr DetailClubViewController::descriptionCell()
{
    const double width = view()->bounds().width();
    auto cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default);
    cell->setFrame({ 0, 0, width, kDescriptionRowHeight });
    auto line = ui::make<ui::View>(ui::Rect { 10, 0, width - 20, 1 });
    line->setBackgroundColor(ui::Color::lightGray());
    auto label = ui::make<ui::Label>(ui::Rect { 10, 0, cell->frame().width() - 60, kDescriptionRowHeight });
    label->setText(m_descriptions);
    label->setTextColor(ui::Color::lightGray());
    label->setTextAlignment(ui::TextAlignment::Left);
    // Three lines at most, inside the 80-point row.
    label->setNumberOfLines(3);
    cell->contentView()->addSubview(line);
    cell->contentView()->addSubview(label);
    cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

ui::TableViewCellPtr DetailClubViewController::pinnedCell(const ClubPost& post)
{
    auto cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default);
    auto marker = ui::make<ui::ImageView>(ui::Rect { 10, 5, 50, 30 });
    marker->setImage(media::Image::named("zhiding"));
    auto label = ui::make<ui::Label>(ui::Rect { 60, 5, view()->bounds().width() - 60, 30 });
    // A pinned row shows the post's content and not its title.
    label->setText(post.content);
    label->setTextColor(ui::Color::black());
    label->setTextAlignment(ui::TextAlignment::Left);
    cell->contentView()->addSubview(marker);
    cell->contentView()->addSubview(label);
    return cell;
}

void DetailClubViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    auto navigation = navigationController();
    if (!navigation)
        return;
    // Opens m_detailsUrl, which stays empty until the details reply has arrived.
    if (indexPath.section == kDescriptionSection) {
        auto page = std::make_shared<KXHtmlViewController>();
        page->name = kDetailsPageName;
        page->url = m_detailsUrl;
        navigation->pushViewController(page, true);
        return;
    }
    const auto* found = itemAt(indexPath.section == kPinnedSection ? m_pinned : m_posts, indexPath.row);
    if (!found)
        return;
    const ClubPost& post = **found;
    // The detail screen gets this page's m_state, so its mayAct check uses the same membership.
    auto detail = ClubDestinations::postDetail({ .state = m_state,
                                                 .name = post.user_name,
                                                 .praise = post.praise,
                                                 .replayCount = post.rePlay_count,
                                                 .time = post.create_time,
                                                 .iconUrl = post.user_head,
                                                 .tieizititle = post.name,
                                                 .content = post.content,
                                                 .picArray = post.picArr,
                                                 .id1 = post.clubId });
    // The factory may return null, and then nothing is pushed.
    if (detail)
        navigation->pushViewController(detail, true);
}

void DetailClubViewController::clubTableViewCellButtonClickedWithZan(ui::Button& sender)
{
    // The button's tag is read as a row in m_posts only, never in m_pinned. Non-members send
    // nothing.
    const auto* post = itemAt(m_posts, sender.tag());
    if (!post || !ClubPostActions::mayAct(m_state))
        return;
    ApiRequest::post(ClubPostActions::likeAction((*post)->clubId, ClubProfile::studentId()), *this,
                     &DetailClubViewController::likeDidReply);
}

void DetailClubViewController::likeDidReply(const ApiReply& reply)
{
    if (!reply.check())
        return;
    // An object reply is taken to mean the post was already liked. Every checked reply, of either
    // kind, reloads the posts.
    if (reply.isObject())
        StandardAlerts::showPrompt(ClubPostActions::kAlreadyLikedMessage);
    getClubPost();
}

void DetailClubViewController::click(ui::ImageView&, const ui::IndexPath& indexPath)
{
    const auto* post = itemAt(m_posts, indexPath.row);
    // Only rows of m_posts that have pictures open the viewer.
    if (!post || (*post)->picArr.empty())
        return;
    // The close callback captures this as a raw pointer, so it resets m_viewer only when the weak
    // pointer shows the screen still exists.
    m_viewer = ClubPictureViewer::show((*post)->picArr, [weak = std::weak_ptr<ui::ViewController>(weak_from_this()), this] {
        if (weak.lock())
            m_viewer.reset();
    });
}

void DetailClubViewController::hideImageView()
{
    // The local copy keeps the viewer alive through hideImageView, even if hiding it clears
    // m_viewer.
    if (auto viewer = m_viewer)
        viewer->hideImageView();
}
