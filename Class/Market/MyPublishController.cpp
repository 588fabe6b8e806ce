/*
 * Gives the paged list its title and its request: each page asks for this student's published
 * items from a minId, with both fields signed.
 */
#include "Class/Market/MyPublishController.h"

#include "Class/Core/Accounts/StudentProfile.h"

void MyPublishController::listDidLoad()
{
    setTitle(kTitle);
    requestPage(false);
}

ApiAction MyPublishController::pageAction(long long minId) const
{
    return { .path = "SecondHand/getMyPublish",
             .fields = { { "student_id", StudentProfile::studentIdForFetch() }, { "minId", std::to_string(minId) } },
             .signs = { "student_id", "minId" } };
}
