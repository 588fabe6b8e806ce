// The clubs of the API server: the clubs banner, the club lists of the clubs
// home, the club search with its hot names, and a post's like and reply.

#include "RefServer/ActionRegistry.h"
#include "RefServer/DemoData.h"

#include "Platform/Foundation/Value.h"

namespace refserver {
namespace {

nlohmann::json nothingToShow()
{
    return { { "error", 1 }, { "errormsg", "no clubs" } };
}

nlohmann::json clubList(const ActionContext& context, const std::vector<store::Row>& rows)
{
    auto list = nlohmann::json::array();
    for (const auto& row : rows) {
        list.push_back({
            { "id", foundation::integerValueOfText(store::textOf(row, "id")) },
            { "icon", context.apiRoot + store::textOf(row, "icon") },
            { "name", store::textOf(row, "name") },
            { "school_name", store::textOf(row, "school_name") },
            { "descriptions", store::textOf(row, "descriptions") },
        });
    }
    return list;
}

constexpr const char* kClubColumns = "SELECT club.id, club.icon, club.name, club.descriptions, school.name AS school_name "
                                     "FROM club JOIN school ON school.id = club.school_id ";

ActionReply getOrganizationBanner(const ActionContext& context)
{
    return ActionReply::json(context.data.queryJson("SELECT pic, url FROM club_banner WHERE school_id = ? ORDER BY id",
                                                    { context.request.field("school_id") }, { "pic", "url" },
                                                    context.apiRoot));
}

// type 1: the school's own clubs; 2: the other schools'; 3: the hottest of all.
ActionReply getOrganization(const ActionContext& context)
{
    const auto type = context.request.field("type");
    const auto schoolId = context.request.field("school_id");
    std::vector<store::Row> rows;
    if (type == "1")
        rows = context.data.query(std::string(kClubColumns) + "WHERE club.school_id = ? ORDER BY club.id", { schoolId });
    else if (type == "2")
        rows = context.data.query(std::string(kClubColumns) + "WHERE club.school_id <> ? ORDER BY club.id", { schoolId });
    else if (type == "3")
        rows = context.data.query(std::string(kClubColumns) + "ORDER BY club.hot DESC, club.id LIMIT 6");
    if (rows.empty())
        return ActionReply::json(nothingToShow());
    return ActionReply::json(clubList(context, rows));
}

ActionReply getMyOrganization(const ActionContext& context)
{
    const auto rows = context.data.query(std::string(kClubColumns)
                                             + "JOIN club_member ON club_member.club_id = club.id "
                                               "WHERE club_member.student_id = ? AND club_member.state = 1 ORDER BY club.id",
                                         { context.request.field("student_id") });
    if (rows.empty())
        return ActionReply::json(nothingToShow());
    return ActionReply::json(clubList(context, rows));
}

// An empty name asks for the hot names; any other is looked for as it is
// written, with no pattern characters.
ActionReply getOrganizationSeek(const ActionContext& context)
{
    const auto name = context.request.field("name");
    if (name.empty()) {
        auto list = nlohmann::json::array();
        for (const auto& row : context.data.query("SELECT name FROM club_hot_name ORDER BY rank"))
            list.push_back({ { "name", store::textOf(row, "name") } });
        return ActionReply::json(list);
    }
    const auto rows = context.data.query(std::string(kClubColumns) + "WHERE instr(club.name, ?) > 0 ORDER BY club.id", { name });
    return ActionReply::json(clubList(context, rows));
}

// The first like of a post under a student id (as sent, also none) answers
// the new count in a list; a repeat answers an object.
ActionReply getPraise(const ActionContext& context)
{
    const auto postId = context.request.field("post_bar_id");
    const auto studentId = context.request.hasField("student_id") ? context.request.field("student_id") : std::string("(none)");
    if (context.data.query("SELECT id FROM club_post WHERE id = ?", { postId }).empty())
        return ActionReply::result(2, { { "errormsg", "no such post" } });
    if (!context.data.query("SELECT 1 AS liked FROM club_post_praise WHERE post_bar_id = ? AND student_id = ?",
                            { postId, studentId })
             .empty())
        return ActionReply::result(1);
    context.data.run("INSERT INTO club_post_praise (post_bar_id, student_id) VALUES (?, ?)", { postId, studentId });
    context.data.run("UPDATE club_post SET praise = praise + 1 WHERE id = ?", { postId });
    const auto rows = context.data.query("SELECT praise FROM club_post WHERE id = ?", { postId });
    const auto praise = rows.empty() ? 0 : foundation::integerValueOfText(store::textOf(rows.front(), "praise"));
    return ActionReply::json(nlohmann::json::array({ { { "praise", praise } } }));
}

ActionReply saveOrganizationReply(const ActionContext& context)
{
    const auto& request = context.request;
    if (context.data.query("SELECT id FROM club_post WHERE id = ?", { request.field("post_bar_id") }).empty())
        return ActionReply::result(2, { { "errormsg", "no such post" } });
    context.data.run("INSERT INTO club_reply (post_bar_id, student_id, message, student_name, student_head, pic, record, "
                     "create_time) VALUES (?, ?, ?, ?, ?, ?, ?, datetime('now', 'localtime'))",
                     { request.field("post_bar_id"), request.field("student_id"), request.field("message"),
                       request.field("student_name"), request.field("student_head"), request.field("pic"),
                       request.field("record") });
    context.data.run("UPDATE club_post SET reply_count = reply_count + 1 WHERE id = ?", { request.field("post_bar_id") });
    return ActionReply::result(0);
}

const ActionRegistration bannerRegistration({ schoolActionPath("Organization/getOrganizationBanner"), { "school_id" },
                                              getOrganizationBanner });
const ActionRegistration listRegistration({ schoolActionPath("Organization/getOrganization"), { "type", "school_id" },
                                            getOrganization });
const ActionRegistration myListRegistration({ schoolActionPath("Organization/getMyOrganization"), { "student_id" },
                                              getMyOrganization });
const ActionRegistration seekRegistration({ schoolActionPath("Organization/getOrganizationSeek"), { "name" },
                                            getOrganizationSeek });
const ActionRegistration praiseRegistration({ schoolActionPath("Organization/getPraise"), {}, getPraise });
const ActionRegistration replyRegistration({ schoolActionPath("Organization/saveOrganizationReply"),
                                             { "post_bar_id", "student_id", "student_name", "student_head", "message",
                                               "pic", "record" },
                                             saveOrganizationReply });

} // namespace
} // namespace refserver
