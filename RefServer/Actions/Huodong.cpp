// The activities of the API server: the lists of the two channels and the
// like, which counts one like per activity and student.

#include "RefServer/ActionRegistry.h"
#include "RefServer/DemoData.h"

#include "Platform/Foundation/Value.h"

namespace refserver {
namespace {

// A NULL column stays JSON null; any other column text is read as an integer by
// integerValueOfText.
nlohmann::json number(const std::optional<std::string>& column)
{
    if (!column)
        return nullptr;
    return foundation::integerValueOfText(*column);
}

// type 1: the youth-brand channel's activities; type 2: the school's campus activities.
ActionReply getHuodong3(const ActionContext& context)
{
    const auto type = context.request.field("type");
    std::vector<store::Row> rows;
    // Any type other than "1" or "2" answers error 1 before any query; type 1 ignores school_id.
    if (type == "1")
        rows = context.data.query("SELECT * FROM activity WHERE type = 1 ORDER BY id");
    else if (type == "2")
        rows = context.data.query("SELECT * FROM activity WHERE type = 2 AND school_id = ? ORDER BY id",
                                  { context.request.field("school_id") });
    else
        return ActionReply::result(1, { { "errormsg", "unknown type" } });
    auto list = nlohmann::json::array();
    for (const auto& row : rows) {
        // A NULL url stays null, while pic gets the API root prefixed even when it is empty.
        const auto url = row.at("url");
        list.push_back({
            { "id", number(row.at("id")) },
            { "title", store::textOf(row, "title") },
            { "pic", context.apiRoot + store::textOf(row, "pic") },
            { "url", url ? nlohmann::json(context.apiRoot + *url) : nlohmann::json(nullptr) },
            { "create_time", store::textOf(row, "create_time") },
            { "end_time", store::textOf(row, "end_time") },
            { "praise", number(row.at("praise")) },
            { "is_hot", number(row.at("is_hot")) },
            { "is_new", number(row.at("is_new")) },
            { "login_type", number(row.at("login_type")) },
        });
    }
    return ActionReply::json(list);
}

// The first like of a student answers a list with the new count; a repeat {"error": 1}.
ActionReply getPraise(const ActionContext& context)
{
    const auto huodongId = context.request.field("huodong_id");
    const auto studentId = context.request.field("student_id");
    // A missing activity is error 2, and it is checked first, so an unknown id never counts as a
    // repeat.
    if (context.data.query("SELECT id FROM activity WHERE id = ?", { huodongId }).empty())
        return ActionReply::result(2, { { "errormsg", "no such activity" } });
    // A repeated student and activity pair answers error 1 before any write, so the count rises
    // once per pair.
    if (!context.data.query("SELECT 1 AS liked FROM activity_praise WHERE huodong_id = ? AND student_id = ?",
                            { huodongId, studentId })
             .empty())
        return ActionReply::result(1);
    // INSERT OR IGNORE keeps a duplicate pair from failing the request if one gets past the check
    // above.
    context.data.record("activity_praise", "INSERT OR IGNORE INTO activity_praise (huodong_id, student_id) VALUES (?, ?)", { huodongId, studentId });
    // COALESCE reads a NULL praise as 0, so the first like stores 1.
    context.data.run("UPDATE activity SET praise = COALESCE(praise, 0) + 1 WHERE id = ?", { huodongId });
    const auto rows = context.data.query("SELECT praise FROM activity WHERE id = ?", { huodongId });
    // The count is read back after the update: a praise of 4 answers [{"praise": 5}], and a row
    // that has gone answers 0.
    return ActionReply::json(nlohmann::json::array({ { { "praise", rows.empty() ? nlohmann::json(0) : number(rows.front().at("praise")) } } }));
}

// The list signs only school_id, even though type picks the channel; the like signs no field.
const ActionRegistration listRegistration({ schoolActionPath("Huodong/getHuodong3"), { "school_id" }, getHuodong3 });
const ActionRegistration praiseRegistration({ schoolActionPath("Huodong/getPraise"), {}, getPraise });

} // namespace
} // namespace refserver
