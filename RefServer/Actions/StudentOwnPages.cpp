// The side menu's actions: the avatar address, the push messages, feedback
// and the help page's questions.

#include "RefServer/ActionRegistry.h"
#include "RefServer/Actions/ProfileData.h"

namespace refserver {
namespace {

// Sent without timestamp or sign, as the app has always done.
ActionReply chgStudentHead(const ActionContext& context)
{
    // The avatar is set only for an existing student and a non-empty url; an unknown id or an
    // empty url gets result 1 with the message.
    profile::ensureTables(context.data);
    const std::string studentId = context.request.field("student_id");
    const std::string url = context.request.field("url");
    if (url.empty() || context.data.query("SELECT id FROM student WHERE id = ?", { studentId }).empty())
        return ActionReply::result(1, { { "errormsg", "修改失败" } });
    // A plain run, not record: the changed column belongs to a seeded or recorded row and adds no
    // row of its own to count or drop.
    context.data.run("UPDATE student SET head = ? WHERE id = ?", { url, studentId });
    return ActionReply::result(0);
}

ActionReply getMsgPage(const ActionContext& context)
{
    profile::ensureTables(context.data);
    auto list = nlohmann::json::array();
    // Returns the messages whose msg_type equals the requested msg_id, in insertion order. Icon
    // and link paths gain apiRoot; empty ones stay empty.
    for (const auto& row : context.data.query(
             "SELECT title, content, icon_url, url FROM push_message WHERE msg_type = ? ORDER BY id",
             { context.request.field("msg_id") })) {
        const auto address = [&](const char* column) {
            const auto path = store::textOf(row, column);
            return path.empty() ? path : context.apiRoot + path;
        };
        list.push_back({ { "title", store::textOf(row, "title") },
                         { "content", store::textOf(row, "content") },
                         { "icon_url", address("icon_url") },
                         { "url", address("url") } });
    }
    return ActionReply::result(0, { { "list", list } });
}

ActionReply saveAdvise(const ActionContext& context)
{
    profile::ensureTables(context.data);
    const auto& request = context.request;
    // Only the content is required. school_id and student_id are stored as given, even when empty,
    // and record counts the row against the client-row limits.
    if (request.field("content").empty())
        return ActionReply::result(1, { { "errormsg", "内容为空" } });
    context.data.record("advice", "INSERT INTO advice (school_id, student_id, content) VALUES (?, ?, ?)",
                     { request.field("school_id"), request.field("student_id"), request.field("content") });
    return ActionReply::result(0);
}

ActionReply getHelpProblemsList(const ActionContext& context)
{
    profile::ensureTables(context.data);
    auto list = nlohmann::json::array();
    // Rows with school_id 0 are shared by every school and come along with the asking school's own
    // rows. The list is the whole body, not wrapped in a result.
    for (const auto& row : context.data.query(
             "SELECT title, content FROM help_item WHERE school_id = 0 OR school_id = ? ORDER BY id",
             { context.request.field("school_id") }))
        list.push_back({ { "title", store::textOf(row, "title") }, { "content", store::textOf(row, "content") } });
    return ActionReply::json(list);
}

const ActionRegistration head({ schoolActionPath("Student/chgStudentHead"), {}, chgStudentHead, false });
const ActionRegistration messages({ schoolActionPath("PersonalCenter/getMsgPage"), { "msg_id" }, getMsgPage });
const ActionRegistration advice({ schoolActionPath("Organization/saveAdvise"),
                                  { "school_id", "city_id", "student_id", "student_name", "moble", "content" },
                                  saveAdvise });
const ActionRegistration help({ schoolActionPath("School/getHelpProblemsList"), { "school_id" }, getHelpProblemsList });

} // namespace
} // namespace refserver
