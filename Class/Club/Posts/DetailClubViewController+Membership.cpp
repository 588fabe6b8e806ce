// The club's details, the membership button and its join and quit requests.

#include "Class/Club/Posts/DetailClubViewController.h"

#include "Class/Club/ClubProfile.h"
#include "Class/Club/Posts/ClubDetails.h"
#include "Class/Club/Posts/ClubMembershipReply.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Widgets/BackAndTitleBar.h"
#include "Class/Core/Helpers/HelpUtil.h"
#include "Class/Core/Helpers/ItemAt.h"

#include "Platform/UI/Controllers/BarButtonItem.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Controllers/NavigationItem.h"

// Posts the current student id and the club id, and both fields are named in signs.
ApiAction DetailClubViewController::detailsAction(long long clubId)
{
    return { .path = "Organization/getOrganizationDetails",
             .fields = { { "student_id", ClubProfile::studentId() }, { "organization_id", std::to_string(clubId) } },
             .signs = { "student_id", "organization_id" } };
}

// The state field carries whatever the caller passes: joinOutClub sends the current m_state, while
// joinOutClub1 always sends kMemberState.
ApiAction DetailClubViewController::membershipAction(long long clubId, int state)
{
    return { .path = "Organization/getMyOrganizationPage1",
             .fields = { { "organization_id", std::to_string(clubId) },
                         { "student_id", ClubProfile::studentId() },
                         { "state", std::to_string(state) } },
             .signs = { "organization_id", "student_id", "state" } };
}

// States 0 and 1 give the join and quit actions, and states 2 to 5 give only a title. An unknown
// state depends on its source: state 7 from Details becomes "加入社团" with Join, but from JoinReply
// it becomes "已封号" with no action.
DetailClubViewController::Membership DetailClubViewController::membershipFor(int state, StateSource source)
{
    using Action = Membership::Action;
    switch (state) {
    case 0:
        return { "加入社团", Action::Join };
    case 1:
        return { "退出社团", Action::Quit };
    case 2:
        return { "暂停中", Action::None };
    case 3:
        return { "待审核", Action::None };
    case 4:
        return { "未通过", Action::None };
    case 5:
        return { "已封号", Action::None };
    default:
        return source == StateSource::Details ? Membership { "加入社团", Action::Join } : Membership { "已封号", Action::None };
    }
}

void DetailClubViewController::getClubMessage()
{
    ApiRequest::post(detailsAction(id1), *this, &DetailClubViewController::detailsDidReply);
}

void DetailClubViewController::detailsDidReply(const ApiReply& reply)
{
    if (!reply.check())
        return;
    // Only the first record is used. With no record, nothing here changes and the button keeps its
    // earlier title and target.
    const auto records = reply.records<ClubDetails>();
    const auto* details = itemAt(records, 0);
    if (!details)
        return;
    HelpUtil::downloadImage((*details)->icon, media::Image::named("clubImage"), m_icon);
    m_nameLabel->setText((*details)->name);
    m_memberLabel->setText("社员 " + (*details)->member);
    m_postCountLabel->setText("帖子 " + (*details)->invitation);
    m_descriptions = (*details)->descriptions;
    m_detailsUrl = (*details)->url;
    applyState((*details)->user_state, StateSource::Details);
    m_table->reloadData();
}

void DetailClubViewController::applyState(int state, StateSource source)
{
    // Stored for later join requests and for the mayAct checks on likes and replies.
    m_state = state;
    const auto membership = membershipFor(state, source);
    m_membershipButton->setTitle(membership.title);
    // One action at a time: the new state's replaces the old one's.
    m_membershipButton->removeTarget(nullptr);
    if (membership.action == Membership::Action::Join)
        m_membershipButton->addTarget(this, &DetailClubViewController::joinClub, ui::ControlEvents::TouchUpInside);
    else if (membership.action == Membership::Action::Quit)
        m_membershipButton->addTarget(this, &DetailClubViewController::joinClub1, ui::ControlEvents::TouchUpInside);

    // The post button exists only while the user is a member. It is made once and reused, then
    // dropped when the state leaves membership.
    if (state == ClubPostActions::kMemberState) {
        if (!m_postButton) {
            m_postButton = navbar::barButton("fatie_btn");
            m_postButton->addTarget(this, &DetailClubViewController::releaseClubPost, ui::ControlEvents::TouchUpInside);
        }
        navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(m_postButton));
    } else if (m_postButton) {
        navigationItem().setRightBarButtonItem(nullptr);
        m_postButton.reset();
    }
}

void DetailClubViewController::joinClub()
{
    joinOutClub();
}

void DetailClubViewController::joinClub1()
{
    joinOutClub1();
}

void DetailClubViewController::joinOutClub()
{
    // Sends the state the page holds now, for example 0 for a user who has not joined yet.
    ApiRequest::post(membershipAction(id1, m_state), *this, &DetailClubViewController::joinDidReply);
}

void DetailClubViewController::joinOutClub1()
{
    // Sends kMemberState whatever m_state is.
    ApiRequest::post(membershipAction(id1, ClubPostActions::kMemberState), *this, &DetailClubViewController::quitDidReply);
}

void DetailClubViewController::joinDidReply(const ApiReply& reply)
{
    if (!reply.check())
        return;
    const auto records = reply.records<ClubMembershipReply>();
    // The new state goes through the JoinReply mapping, so an unknown state here shows "已封号" with
    // no action.
    if (const auto* first = itemAt(records, 0))
        applyState(first->state, StateSource::JoinReply);
}

void DetailClubViewController::quitDidReply(const ApiReply& reply)
{
    if (!reply.check())
        return;
    const auto records = reply.records<ClubMembershipReply>();
    const auto* first = itemAt(records, 0);
    // Only a first record with state 0 counts as a finished quit. Any other reply changes nothing,
    // and the button is not updated here either way.
    if (!first || first->state != 0)
        return;
    auto alert = ui::make<ui::AlertView>("提示", kQuitDone, this, "确定");
    alert->show();
}

// Any button of the quit alert, which names this screen as its delegate at its creation, pops the
// page.
void DetailClubViewController::clickedButtonAtIndex(ui::AlertView&, int)
{
    back();
}
