// The student's record (Student/getStudent).

#include "RefServer/ActionRegistry.h"
#include "RefServer/Actions/StudentData.h"

namespace refserver {
namespace {

// Answers with the bare record object when found. An unknown id, or a student whose school row is
// missing, gets result 1 with the error message.
ActionReply getStudent(const ActionContext& context)
{
    if (auto record = accounts::studentRecord(context.data, context.request.field("student_id"), context.apiRoot))
        return ActionReply::json(*record);
    return ActionReply::result(1, { { "errormsg", "学生不存在" } });
}

const ActionRegistration registration({ schoolActionPath("Student/getStudent"), { "student_id" }, getStudent });

} // namespace
} // namespace refserver
