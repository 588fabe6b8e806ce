// Registration of a new number (Student/regStudent2). The reply is plain
// text holding a JSON object: "error" 0 with the new id, else the reason in "id".

#include "RefServer/ActionRegistry.h"
#include "RefServer/Actions/StudentData.h"
#include "RefServer/JsonText.h"

namespace refserver {
namespace {

// The registration answer: JSON text sent as HTML, holding the error number and, in "id", either
// the new id or the reason.
ActionReply textResult(int error, const std::string& id)
{
    ActionReply reply;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = jsonText({ { "error", error }, { "id", id } });
    return reply;
}

// True only for one or more ASCII digits, with no sign, space or point: "007" passes, while "-1"
// and "" do not.
bool isWholeNumber(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

ActionReply regStudent2(const ActionContext& context)
{
    const auto& request = context.request;
    // The token repeats the sign.
    if (request.field("token") != request.field("sign"))
        return textResult(3, "token error");
    // Checks run in order and the first failure answers. The token must equal the sign (3), mobile
    // and name must be set (2), sex must be 0 or 1 with a whole-number place (2), the school must
    // exist (2), and the mobile must be unused (1).
    const auto mobile = request.field("mobile");
    const auto name = request.field("name");
    const auto schoolId = request.field("school_id");
    const auto sex = request.field("sex");
    const auto place = request.field("place");
    if (mobile.empty() || name.empty())
        return textResult(2, "请把信息填写完整");
    if ((sex != "0" && sex != "1") || !isWholeNumber(place))
        return textResult(2, "信息有误");
    accounts::ensureTables(context.data);
    if (!isWholeNumber(schoolId) || context.data.query("SELECT id FROM school WHERE id = ?", { schoolId }).empty())
        return textResult(2, "学校不存在");
    if (accounts::studentIdForMobile(context.data, mobile))
        return textResult(1, "该手机号已注册");
    // place is cut to its first 12 digits so std::stoll stays far inside a 64-bit integer; sex is
    // already known to be 0 or 1.
    context.data.record("student", "INSERT INTO student (mobile, name, sex, school_id, place) VALUES (?, ?, ?, ?, ?)",
                     { mobile, name, std::stoll(sex), std::stoll(schoolId), std::stoll(place.substr(0, 12)) });
    // The new id is read back by mobile; if it can't be found, the answer is 4.
    const auto id = accounts::studentIdForMobile(context.data, mobile);
    return id ? textResult(0, *id) : textResult(4, "注册失败");
}

const ActionRegistration registration({ schoolActionPath("Student/regStudent2"), { "mobile", "school_id" }, regStudent2, true,
                                        false, textResult(2, kNotTextMessage) });

} // namespace
} // namespace refserver
