// Sign-in by SMS code: Student/regSms sends a code, Student/reg checks it.

#include "RefServer/ActionRegistry.h"
#include "RefServer/Actions/StudentData.h"

namespace refserver {
namespace {

// Any answer object tells the app the code went out.
ActionReply regSms(const ActionContext& context)
{
    const auto mobile = context.request.field("mobile");
    if (mobile.empty())
        return ActionReply::result(2, { { "errormsg", "手机号不能为空" } });
    accounts::sendCode(context.data, mobile);
    return ActionReply::result(0);
}

// 0 with the student's id for a known number, 1 for a new number, 10 for a wrong code.
ActionReply reg(const ActionContext& context)
{
    const auto mobile = context.request.field("mobile");
    const auto code = accounts::sentCode(context.data, mobile);
    if (!code || *code != context.request.field("vcode"))
        return ActionReply::result(10);
    const auto id = accounts::studentIdForMobile(context.data, mobile);
    if (!id)
        return ActionReply::result(1);
    return ActionReply::result(0, { { "id", *id }, { "phoneNum", mobile } });
}

const ActionRegistration regSmsRegistration({ schoolActionPath("Student/regSms"), { "mobile" }, regSms });
// The code travels unsigned.
const ActionRegistration regRegistration({ schoolActionPath("Student/reg"), { "mobile" }, reg });

} // namespace
} // namespace refserver
