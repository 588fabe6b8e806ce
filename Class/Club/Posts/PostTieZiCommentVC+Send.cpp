// Saving the post: the request, one at a time, and its result alert.

#include "Class/Club/Posts/PostTieZiCommentVC.h"

#include "Class/Club/ClubProfile.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Shell/NotificationNames.h"
#include "Class/Core/Widgets/StandardAlerts.h"

#include "Platform/UI/Controllers/NavigationController.h"

namespace {

constexpr const char* kCityId = "229";

} // namespace

ApiAction PostTieZiCommentVC::postAction(long long clubId, const std::string& title, const std::string& content,
                                         const std::string& pic)
{
    return {
        .path = "Organization/createBar",
        .fields = { { "city_id", kCityId },
                    { "mass_organization_id", std::to_string(clubId) },
                    { "student_id", ClubProfile::studentId() },
                    { "student_name", ClubProfile::studentName() },
                    { "head", "" },
                    { "title", title },
                    { "content", content },
                    { "pic", pic },
                    { "record", "" } },
        .signs = { "city_id", "mass_organization_id", "student_id", "student_name", "head", "title", "content", "pic",
                   "record" },
    };
}

void PostTieZiCommentVC::releaseClub()
{
    releasetiezi();
}

void PostTieZiCommentVC::releasetiezi()
{
    // A second tap while the post is on its way would save it twice.
    if (m_sending)
        return;
    m_sending = true;
    ApiRequest::post(postAction(id1, m_titleField->text(), m_contentField->text(), m_pictures.joinedPictures()), *this,
                     &PostTieZiCommentVC::postDidReply);
}

void PostTieZiCommentVC::postDidReply(const ApiReply& reply)
{
    m_sending = false;
    if (!reply.check())
        return;
    if (reply.isObject() && reply.error() == 0) {
        foundation::NotificationCenter::defaultCenter().postNotification(kPostTieZi);
        ui::make<ui::AlertView>(kResultTitle, kSavedMessage, this, kResultButton)->show();
        return;
    }
    // A refused post stays on screen with everything typed and picked, so
    // the student can send it again.
    AlertText { kResultTitle, kRefusedMessage, kResultButton }.show();
}

void PostTieZiCommentVC::clickedButtonAtIndex(ui::AlertView&, int)
{
    back();
}
