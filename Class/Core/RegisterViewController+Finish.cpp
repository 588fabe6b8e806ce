// Finishing the form: Student/regStudent2, then the profile.

#include "Class/Core/RegisterViewController.h"

#include "Class/Core/ApiRequest.h"
#include "Class/Core/HelpUtil.h"
#include "Class/Core/StandardAlerts.h"
#include "Class/Core/StudentProfile.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/UI/AlertView.h"

namespace {

// One-button alert with an empty delegate, so its button only dismisses it.
void showAlert(const std::string& message)
{
    auto alert = ui::make<ui::AlertView>("提示", message, std::weak_ptr<ui::AlertViewDelegate>(), "确定");
    alert->show();
}

} // namespace

void RegisterViewController::finishClick()
{
    // A view that is gone counts the same as an empty entry; name, chosen school and birthplace
    // must all be filled in.
    auto nameField = m_name.lock();
    auto school = m_chooseSchoolView.lock();
    auto birthplace = m_birthplaceField.lock();
    if (!nameField || nameField->text().empty() || !school || school->chooseLabel()->text().empty() || !birthplace
        || birthplace->text().empty()) {
        showAlert("请把信息填写完整");
        return;
    }
    close();
    finishRegister();
}

RegisterViewController::Registration RegisterViewController::registration() const
{
    auto& defaults = foundation::UserDefaults::standard();
    Registration r;
    // The mobile below takes the stored phone number when present, else the number this screen was
    // given, else the stored "mobile" value.
    r.schoolId = defaults.stringForKey(kSchoolDefaultsKey);
    // Opened without a number (from the personal centre): the signed-in student's own.
    r.mobile = defaults.stringForKeyIfPresent(StudentProfile::kPhoneNum)
                   .value_or(mobile.value_or(defaults.stringForKey("mobile")));
    r.name = m_name.lock() ? m_name.lock()->text() : std::string();
    // The chosen sex button's tag, or 0 when none is chosen.
    r.sex = m_selectedSexButton ? m_selectedSexButton->tag() : 0;
    // A cityId of 0 means no city was picked here, so the stored "place" is used.
    r.place = cityId != 0 ? cityId : foundation::int64Of(defaults.objectForKey("place"));
    return r;
}

void RegisterViewController::finishRegister()
{
    // The HUD is shown before sending and hidden first thing in the reply handler, whatever the
    // outcome.
    m_progressHUD->mode = ui::ProgressHUDMode::Indeterminate;
    m_progressHUD->setLabelText("请稍等...");
    m_progressHUD->show(true);

    const auto r = registration();
    const auto timestamp = HelpUtil::generateTimestemp();
    // Signs the mobile, then the school id, then the timestamp; the same signature goes out as
    // both "token" and "sign".
    const auto sign = ApiRequest::sign({ r.mobile, r.schoolId }, timestamp);
    net::HttpRequest request;
    request.url = ApiRequest::actionUrl(ApiApplication::School, "Student/regStudent2");
    request.form = { { "mobile", r.mobile },
                     { "name", r.name },
                     { "sex", std::to_string(r.sex) },
                     { "school_id", r.schoolId },
                     { "place", std::to_string(r.place) },
                     { "timestamp", timestamp },
                     { "token", sign },
                     { "sign", sign } };
    // The reply is plain text holding JSON, whatever its content type.
    request.replyKind = net::ReplyKind::Raw;

    // The captured pointer keeps the controller alive until the reply arrives.
    auto self = std::static_pointer_cast<RegisterViewController>(shared_from_this());
    net::HttpClient::shared().send(std::move(request), [self](const net::HttpResult& result) {
        self->m_progressHUD->hide(true);
        // A transport failure is only logged and shows no alert.
        if (result.outcome == net::HttpOutcome::Failure) {
            foundation::log("registration request failed");
            return;
        }
        if (result.outcome == net::HttpOutcome::Empty || result.body.empty()) {
            StandardAlerts::showServerTimeout();
            return;
        }
        const auto reply = foundation::parseJson(result.body);
        // A reply that is no JSON object is no acceptance.
        if (!foundation::isObject(reply)) {
            foundation::log("registration reply does not parse");
            showAlert("注册失败,请稍后重试");
            return;
        }
        if (foundation::intOf(reply, "error") != 0) {
            // On a non-zero error, the message shown is the reply's "id" text.
            showAlert(foundation::textOf(reply, "id"));
            return;
        }
        // An acceptance without the new id would sign a signed-in student out.
        if (foundation::textOf(reply, "id").empty()) {
            foundation::log("registration accepted without an id");
            showAlert("注册失败,请稍后重试");
            return;
        }
        auto& defaults = foundation::UserDefaults::standard();
        // The new id is stored and synchronised before the login notification, so observers that
        // read the profile find it.
        StudentProfile::storeValue("id", reply);
        defaults.synchronize();
        foundation::NotificationCenter::defaultCenter().postNotification(StudentProfile::kLoginSuccess);
        self->getStudentInfo();
    });
}

void RegisterViewController::getStudentInfo()
{
    // The profile fetch and storage belong to StudentProfile; these two methods only forward to
    // it.
    StudentProfile::getStudentInfo();
}

void RegisterViewController::saveData(const foundation::Json& reply)
{
    StudentProfile::saveData(reply);
}
