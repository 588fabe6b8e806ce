// The profile fetch of the personal centre and what it stores.

#include "Class/Core/SideMenu/PersonalCenterController.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/SideMenu/AvatarPicture.h"
#include "Class/Core/Accounts/StudentProfile.h"
#include "Class/Core/Accounts/StudentRecord.h"

#include "Platform/Foundation/UserDefaults.h"

namespace {

// The student record as this screen keeps it: neither "city_id" nor "head".
constexpr const char* kStoredKeys[] = { "birthday", "bus_url", "clazz_id", "clazz_name1", "college_id", "college_name",
                                        "create_time", "descp_url", "id", "lat", "mobile", "lng", "name",
                                        "net_enrolling", "num", "room", "place", "email", "school_id", "school_name",
                                        "sex", "specialty_id", "specialty_name", "fav", "other" };

} // namespace

void PersonalCenterController::getStudentInfo()
{
    progressHUD->setLabelText("请稍后...");
    progressHUD->show(true);
    ApiRequest::post({ .path = "Student/getStudent",
                       .fields = { { "student_id", StudentProfile::studentIdForFetch() } },
                       .signs = { "student_id" } },
                     *this, &PersonalCenterController::studentDidReply);
}

void PersonalCenterController::studentDidReply(const ApiReply& reply)
{
    progressHUD->hide(true);
    if (!reply.check({ .onFailure = AlertText { "错误", "网络错误" } }))
        return;
    // Only a student record is stored: anything else would wipe the profile.
    const auto record = StudentRecord::fromReply(reply);
    if (StudentProfile::isStudentRecord(record) && StudentProfile::acceptsRecord(*record))
        storeProfile(*record);
}

void PersonalCenterController::storeProfile(const StudentRecord& profile)
{
    if (!AvatarPicture::exists())
        showDefaultAvatar(profile.sex.number() != 0);
    school->setText("学校-" + profile.school_name.text());
    {
        // One write: a kill leaves the old profile or this one.
        auto& defaults = foundation::UserDefaults::standard();
        foundation::UserDefaults::Batch record(defaults);
        for (const char* key : kStoredKeys)
            StudentProfile::storeValue(key, profile.field(key));
        defaults.synchronize();
    }
    placeLookup();
}
