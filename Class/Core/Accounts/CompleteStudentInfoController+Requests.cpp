// The form's three list requests and its save.

#include "Class/Core/Accounts/CompleteStudentInfoController.h"

#include "Class/Core/Shell/NotificationNames.h"
#include "Class/Core/Widgets/StandardAlerts.h"
#include "Class/Core/Accounts/StudentProfile.h"

#include "Platform/Foundation/UserDefaults.h"

// Counts the list requests in flight: the first one shows a HUD over the picker, and
// endListRequest hides it when the last reply arrives.
void CompleteStudentInfoController::requestList(const std::string& path, net::Fields fields, std::vector<ApiSign> signs,
                                                void (CompleteStudentInfoController::*didReply)(const ApiReply&))
{
    if (m_listRequests++ == 0) {
        m_listHUD = ui::ProgressHUD::showHUDAddedTo(*picker, true);
    }
    // A list that arrives after the form has gone means nothing.
    ApiRequest::postWeak({ .path = path, .fields = std::move(fields), .signs = std::move(signs) }, *this, didReply);
}

// Never counts below zero, and the HUD goes away only when the count reaches zero.
void CompleteStudentInfoController::endListRequest()
{
    if (m_listRequests > 0 && --m_listRequests == 0 && m_listHUD) {
        m_listHUD->hide(true);
        m_listHUD.reset();
    }
}

void CompleteStudentInfoController::collegesDidReply(const ApiReply& reply)
{
    // Counted off before any check, so a failed or non-list reply still releases the HUD.
    endListRequest();
    if (!reply.check() || !reply.isList())
        return;
    // A good reply replaces the whole list, and the reload shows it if editText still names the
    // college field.
    collegeArray = reply.records<ProfileChoice>();
    picker->reloadAllComponents();
}

void CompleteStudentInfoController::specialtiesDidReply(const ApiReply& reply)
{
    endListRequest();
    // The screen may outlive its page (statistics hold it): a form that has left shows nothing.
    if (!isOnStack() || !reply.check() || !reply.isList())
        return;
    // An empty list keeps the old one and raises an untitled alert instead.
    auto specialties = reply.records<ProfileChoice>();
    if (specialties.empty()) {
        // Dismissing it closes the form.
        auto alert = ui::make<ui::AlertView>("", "", this, "确定");
        alert->show();
        return;
    }
    specialtyArray = std::move(specialties);
    picker->reloadAllComponents();
}

void CompleteStudentInfoController::gradesDidReply(const ApiReply& reply)
{
    endListRequest();
    if (!reply.check() || !reply.isList())
        return;
    nianjiArray = reply.records<ProfileChoice>();
    picker->reloadAllComponents();
}

void CompleteStudentInfoController::saveData()
{
    // One save at a time: further taps do nothing until saveDidReply clears the flag.
    if (m_saving)
        return;
    auto& defaults = foundation::UserDefaults::standard();
    m_saving = true;
    // Sex, school and the student id come from user defaults; the other values come from the form,
    // with the ids from the last picks.
    ApiRequest::post({ .path = "Student/regStudent4",
                       .fields = { { "student_id", defaults.stringForKey("id") },
                                   { "sex", defaults.stringForKey("sex") },
                                   { "name", nameText->text() },
                                   { "birthday", birthDate->text() },
                                   { "email", email->text() },
                                   { "college_id", std::to_string(m_collegeId) },
                                   { "specialty_id", std::to_string(m_specialtyId) },
                                   { "school_id", std::to_string(defaults.integerForKey("school_id")) },
                                   // The server reads the grade's id plus one.
                                   { "grade_id", std::to_string(m_gradeId + 1) },
                                   { "clazz_name1", classes->text() } },
                       .signs = { "student_id", "sex", "name", "college_id", "school_id", "specialty_id", "grade_id" } },
                     *this, &CompleteStudentInfoController::saveDidReply);
}

void CompleteStudentInfoController::saveDidReply(const ApiReply& reply)
{
    // Cleared before any check, so after any reply the form can be submitted again.
    m_saving = false;
    if (!reply.check())
        return;
    if (!reply.isObject() || reply.error() != 0) {
        StandardAlerts::showPrompt("完善个人信息失败");
        return;
    }
    auto& defaults = foundation::UserDefaults::standard();
    // The three names go into one batch, whose commit reports whether they were kept.
    foundation::UserDefaults::Batch saved(defaults);
    defaults.setObject(specialty->text(), "specialty_name");
    defaults.setObject(college->text(), "college_name");
    defaults.setObject(chooseSchoolView->chooseLabel()->text(), "school_name");
    if (!saved.commit()) {
        // The server has the profile, this phone does not: no success to announce.
        StandardAlerts::showSaveFailed();
        return;
    }
    // The form is the success alert's delegate, so dismissing the alert pops the form through
    // clickedButtonAtIndex; kMyNotificationCenter is posted right away.
    ui::make<ui::AlertView>("完善个人信息", "完善个人信息成功", this, "确定")->show();
    foundation::NotificationCenter::defaultCenter().postNotification(kMyNotificationCenter);
}
