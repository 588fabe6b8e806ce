/*
 * mayAct gates an action on the membership state. likeAction and replyAction build the request
 * descriptions that callers pass to ApiRequest::post. likedCount reads the new like count from the
 * like's reply.
 */
#include "Class/Club/Posts/ClubPostActions.h"

#include "Class/Club/ClubProfile.h"
#include "Class/Club/Posts/ClubPost.h"

#include "Class/Core/Helpers/ItemAt.h"
#include "Class/Core/Widgets/StandardAlerts.h"

bool ClubPostActions::mayAct(int membershipState)
{
    if (membershipState == kMemberState)
        return true;
    // The prompt is shown here, so on false a caller only has to return.
    StandardAlerts::showPrompt(kJoinClubMessage);
    return false;
}

ApiAction ClubPostActions::likeAction(long long postId, const std::optional<std::string>& studentId)
{
    // No signs are set, and student_id is appended only when the caller gives one.
    ApiAction action { .path = "Organization/getPraise", .fields = { { "post_bar_id", std::to_string(postId) } } };
    if (studentId)
        action.fields.push_back({ "student_id", *studentId });
    return action;
}

ApiAction ClubPostActions::replyAction(long long postId, const std::string& message, const std::string& pic)
{
    // student_head and record go out empty. All seven fields are signed, in the order listed in
    // signs.
    return {
        .path = "Organization/saveOrganizationReply",
        .fields = { { "post_bar_id", std::to_string(postId) },
                    { "student_id", ClubProfile::studentId() },
                    { "message", message },
                    { "student_name", ClubProfile::studentName() },
                    { "student_head", "" },
                    { "pic", pic },
                    { "record", "" } },
        .signs = { "post_bar_id", "student_id", "student_name", "student_head", "message", "pic", "record" },
    };
}

std::optional<int> ClubPostActions::likedCount(const ApiReply& reply)
{
    if (!reply.isList())
        return std::nullopt;
    // The like answers with the post as it is now.
    const auto posts = reply.records<ClubPost>();
    // itemAt checks the bounds, so an empty list gives nullopt and not a read past the end.
    const auto* first = itemAt(posts, 0);
    if (!first)
        return std::nullopt;
    return (*first)->praise;
}
