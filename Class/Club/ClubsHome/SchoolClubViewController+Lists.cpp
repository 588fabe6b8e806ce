// The club lists of the four segments, the grid that shows them and the club tap.

#include "Class/Club/ClubsHome/SchoolClubViewController.h"

#include "Class/Club/ClubDestinations.h"
#include "Class/Club/ClubProfile.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Helpers/HelpUtil.h"
#include "Class/Core/Helpers/ItemAt.h"

#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Controllers/NavigationController.h"

#include <algorithm>

// Segment 3 asks getMyOrganization with student_id and a fixed type "4". Every other segment asks
// getOrganization with type = segment + 1, so segment 0 sends "1", 1 sends "2" and 2 sends "3",
// together with school_id. Only the fields listed in signs are signed.
ApiAction SchoolClubViewController::listAction(int segment)
{
    if (segment == kMyClubsSegment)
        return { .path = "Organization/getMyOrganization",
                 .fields = { { "student_id", ClubProfile::studentId() }, { "type", "4" } },
                 .signs = { "student_id" } };
    return { .path = "Organization/getOrganization",
             .fields = { { "type", std::to_string(segment + 1) }, { "school_id", ClubProfile::schoolId() } },
             .signs = { "type", "school_id" } };
}

// The my-clubs segment goes through getMyClub. Every other segment goes through getclubMessage,
// which reads the selected index again itself.
void SchoolClubViewController::segmentAction1(ui::SegmentedControl& sender)
{
    if (sender.selectedSegmentIndex() == kMyClubsSegment)
        getMyClub();
    else
        getclubMessage();
}

void SchoolClubViewController::getclubMessage()
{
    // A negative selected index, or no control at all, falls back to segment 0, so listAction
    // always gets an index from 0 up.
    sendList(listAction(segmentController ? std::max(0, segmentController->selectedSegmentIndex()) : 0));
}

void SchoolClubViewController::getMyClub()
{
    sendList(listAction(kMyClubsSegment));
}

void SchoolClubViewController::sendList(const ApiAction& action)
{
    // Only the newest list request may fill the grid: a slower reply to an
    // older segment would otherwise show under the segment now selected.
    if (m_listTask)
        m_listTask->cancel();
    // The task is kept only so the next sendList can cancel it; listDidReply drops it when the
    // reply lands.
    m_listTask = ApiRequest::post(action, *this, &SchoolClubViewController::listDidReply);
}

void SchoolClubViewController::listDidReply(const ApiReply& reply)
{
    // The task is dropped on every reply, failed or not, so a later sendList has nothing stale to
    // cancel.
    m_listTask.reset();
    if (!reply.check())
        return;
    // An object in place of a list means no clubs: the grid is hidden and the empty-text view is
    // shown. comArray and idArray keep what they held.
    if (reply.isObject()) {
        communityTableview->setHidden(true);
        NuView->setHidden(false);
        return;
    }
    communityTableview->setHidden(false);
    NuView->setHidden(true);
    // idArray is rebuilt in the same order as comArray, so index i of both is the same club;
    // btnClick reads both by the button's tag.
    comArray = reply.records<club>();
    idArray.clear();
    for (const auto& shown : comArray)
        idArray.push_back(shown->id1);
    communityTableview->reloadData();
}

int SchoolClubViewController::numberOfRowsInSection(ui::TableView&, int)
{
    // Three clubs to a row, rounded up: 7 clubs give (7 + 2) / 3 = 3 rows, 3 give 1 and 0 give
    // none.
    return static_cast<int>((comArray.size() + 2) / 3);
}

double SchoolClubViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&)
{
    return kRowHeight;
}

ui::TableViewCellPtr SchoolClubViewController::cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath)
{
    auto cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(ui::Color::rgb255(239, 240, 246));
    // There are four 10-point gaps: the two margins and the two gaps between slots. At a width of
    // 320, each slot is 280 / 3 ≈ 93.3 wide, at x = 10, 113.3 and 216.7.
    const double width = (view()->bounds().width() - 40) / 3;
    for (int i = 0; i < 3; ++i) {
        // A slot's index is row * 3 + i, so the last row's slots past the end of comArray come
        // back hidden.
        auto slot = clubSlot(indexPath.row * 3 + i, width);
        slot->setFrame({ 10 + i * (width + 10), 5, width, 100 });
        cell->contentView()->addSubview(slot);
    }
    return cell;
}

ui::ButtonPtr SchoolClubViewController::clubSlot(int index, double width) const
{
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    const auto* shown = itemAt(comArray, index);
    // A slot with no club is hidden and gets no target, so an empty place in the last row takes no
    // tap.
    if (!shown) {
        button->setHidden(true);
        return button;
    }
    button->setBackgroundColor(ui::Color::white());
    // The tag carries the club's index in comArray, and btnClick reads it back.
    button->setTag(index);
    button->addTarget(const_cast<SchoolClubViewController*>(this), &SchoolClubViewController::btnClick,
                      ui::ControlEvents::TouchUpInside);

    // The icon is centred in the slot. A radius of 20, half its 40-point side, clips it to a
    // circle.
    auto icon = ui::make<ui::ImageView>(ui::Rect { (width - 40) / 2, 10, 40, 40 });
    icon->layer().setCornerRadius(20);
    icon->setClipsToBounds(true);
    // The "clubImage" placeholder shows until the icon's address has loaded.
    HelpUtil::downloadImage((*shown)->icon, media::Image::named("clubImage"), icon);
    button->addSubview(icon);

    auto name = ui::make<ui::Label>(ui::Rect { 10, 55, width - 20, 15 });
    name->setText((*shown)->name);
    name->setFont(ui::Font::systemFont(14));
    name->setTextColor(ui::Color::rgb255(77, 78, 80));
    name->setTextAlignment(ui::TextAlignment::Center);
    name->setBackgroundColor(ui::Color::clear());
    button->addSubview(name);

    auto school = ui::make<ui::Label>(ui::Rect { 0, 70, width, 30 });
    school->setText((*shown)->school_name);
    school->setFont(ui::Font::systemFont(12));
    school->setTextColor(ui::Color::rgb255(177, 177, 177));
    // The school name may wrap to two lines within its 30-point height.
    school->setNumberOfLines(2);
    school->setTextAlignment(ui::TextAlignment::Center);
    school->setBackgroundColor(ui::Color::clear());
    button->addSubview(school);
    return button;
}

void SchoolClubViewController::btnClick(ui::Button& sender)
{
    const auto* shown = itemAt(comArray, sender.tag());
    const auto* id = itemAt(idArray, sender.tag());
    // Both lookups check their bounds. A tag past either array, as after a newer reply with fewer
    // clubs, ends the tap.
    if (!shown || !id)
        return;
    // The type is the selected segment + 1, so a tap under "我的社团" sends 4, the same type that
    // getMyOrganization was asked with.
    auto page = ClubDestinations::clubPage({ .id1 = *id,
                                             .tiezititle = (*shown)->name,
                                             .type = segmentController->selectedSegmentIndex() + 1 });
    // The page is pushed only when ClubDestinations gave one and the screen sits in a navigation
    // stack.
    if (auto navigation = navigationController(); page && navigation)
        navigation->pushViewController(page, true);
}
