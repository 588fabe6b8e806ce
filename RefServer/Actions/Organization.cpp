// The clubs of the API server: the clubs banner, the club lists of the clubs
// home, the club search with its hot names, the club page, a post's like and
// reply, and a member's new post.

#include "RefServer/ActionRegistry.h"
#include "RefServer/DemoData.h"

#include "Platform/Foundation/Value.h"

namespace refserver {
namespace {

// The club lists, the club page, the posts and the replies answer this in place of an empty list,
// so a client gets an object with error 1 instead of an array.
nlohmann::json nothingToShow()
{
    return { { "error", 1 }, { "errormsg", "no clubs" } };
}

// Each row needs the columns that kClubColumns selects. The id text is read as an integer, and the
// icon gets the API root prefixed whether or not it is empty.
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

// Ends in a space so callers can append WHERE, ORDER BY or a further JOIN directly. The inner join
// to school drops any club whose school has no row.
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
    // An unknown type leaves rows empty and answers nothingToShow, as does a school with no clubs
    // of the chosen kind. Type 3 ignores school_id and takes the six clubs with the highest hot,
    // with ties broken by id.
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
    // Only memberships in state 1 list a club; a state of 3, set by a join to a club with
    // approval, does not.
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
    // The hot names answer objects holding only a name, in rank order, and never nothingToShow.
    if (name.empty()) {
        auto list = nlohmann::json::array();
        for (const auto& row : context.data.query("SELECT name FROM club_hot_name ORDER BY rank"))
            list.push_back({ { "name", store::textOf(row, "name") } });
        return ActionReply::json(list);
    }
    // instr finds the name as a plain substring, so % and _ match only themselves. No hit answers
    // an empty list, not nothingToShow.
    const auto rows = context.data.query(std::string(kClubColumns) + "WHERE instr(club.name, ?) > 0 ORDER BY club.id", { name });
    return ActionReply::json(clubList(context, rows));
}

// The first like of a post under a student id (as sent, also none) answers
// the new count in a list; a repeat answers an object.
ActionReply getPraise(const ActionContext& context)
{
    const auto postId = context.request.field("post_bar_id");
    // Without student_id the like is kept under the id "(none)", so all such requests share one
    // like per post; a student_id sent empty counts as a different id.
    const auto studentId = context.request.hasField("student_id") ? context.request.field("student_id") : std::string("(none)");
    // A missing post is error 2, and it is checked before the repeat, so an unknown id never reads
    // as liked.
    if (context.data.query("SELECT id FROM club_post WHERE id = ?", { postId }).empty())
        return ActionReply::result(2, { { "errormsg", "no such post" } });
    // This check runs before any write, so a post's count rises once per student id.
    if (!context.data.query("SELECT 1 AS liked FROM club_post_praise WHERE post_bar_id = ? AND student_id = ?",
                            { postId, studentId })
             .empty())
        return ActionReply::result(1);
    context.data.record("club_post_praise", "INSERT INTO club_post_praise (post_bar_id, student_id) VALUES (?, ?)", { postId, studentId });
    context.data.run("UPDATE club_post SET praise = praise + 1 WHERE id = ?", { postId });
    const auto rows = context.data.query("SELECT praise FROM club_post WHERE id = ?", { postId });
    // The count is read back after the update: a count of 7 before the like answers [{"praise":
    // 8}].
    const auto praise = rows.empty() ? 0 : foundation::integerValueOfText(store::textOf(rows.front(), "praise"));
    return ActionReply::json(nlohmann::json::array({ { { "praise", praise } } }));
}

ActionReply saveOrganizationReply(const ActionContext& context)
{
    const auto& request = context.request;
    // A reply to a missing post is error 2 and writes nothing.
    if (context.data.query("SELECT id FROM club_post WHERE id = ?", { request.field("post_bar_id") }).empty())
        return ActionReply::result(2, { { "errormsg", "no such post" } });
    // All seven fields are stored as sent, empty ones included; create_time is the server's local
    // time when the reply is saved.
    context.data.record("club_reply", "INSERT INTO club_reply (post_bar_id, student_id, message, student_name, student_head, pic, record, "
                     "create_time) VALUES (?, ?, ?, ?, ?, ?, ?, datetime('now', 'localtime'))",
                     { request.field("post_bar_id"), request.field("student_id"), request.field("message"),
                       request.field("student_name"), request.field("student_head"), request.field("pic"),
                       request.field("record") });
    // The post's reply_count is raised with each saved reply, so the count in the forum list
    // follows the replies this action stores.
    context.data.run("UPDATE club_post SET reply_count = reply_count + 1 WHERE id = ?", { request.field("post_bar_id") });
    return ActionReply::result(0);
}

// Comma-joined names become addresses and empty pieces are skipped: "a.png,,b.png," gives two
// entries, and an empty text gives an empty list.
nlohmann::json pictureList(const ActionContext& context, const std::string& joined)
{
    auto list = nlohmann::json::array();
    size_t start = 0;
    while (start < joined.size()) {
        const size_t comma = joined.find(',', start);
        const auto name = joined.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // Saved replies carry full addresses; the demo rows name files of this server.
        if (!name.empty())
            list.push_back(name.rfind("http", 0) == 0 ? name : context.apiRoot + name);
        // When find returns npos this is the last piece; a trailing comma instead leaves start at
        // the size, which ends the loop.
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return list;
}

// A person's picture: saved rows hold what the app sent (a full address or
// nothing); the demo rows name files of this server.
std::string personPicture(const ActionContext& context, const std::string& path)
{
    // An empty path stays empty rather than becoming the bare API root.
    return path.empty() || path.rfind("http", 0) == 0 ? path : context.apiRoot + path;
}

long long number(const store::Row& row, const std::string& column)
{
    // Used for the ids, counts and states that rows give back as text.
    return foundation::integerValueOfText(store::textOf(row, column));
}

int memberState(DemoData& data, const std::string& clubId, const std::string& studentId)
{
    // Returns 0 when the student has no row for the club; otherwise it returns the stored state: 1
    // for a member, or 3 as set by a join to a club with approval.
    const auto rows = data.query("SELECT state FROM club_member WHERE club_id = ? AND student_id = ?", { clubId, studentId });
    return rows.empty() ? 0 : static_cast<int>(number(rows.front(), "state"));
}

ActionReply getOrganizationDetails(const ActionContext& context)
{
    const auto clubId = context.request.field("organization_id");
    const auto studentId = context.request.field("student_id");
    // member counts only the rows in state 1, and invitation counts every post of the club, both
    // in this one query.
    const auto rows = context.data.query(
        "SELECT club.*, (SELECT COUNT(*) FROM club_member WHERE club_id = club.id AND state = 1) AS member, "
        "(SELECT COUNT(*) FROM club_post WHERE club_id = club.id) AS invitation FROM club WHERE club.id = ?",
        { clubId });
    if (rows.empty())
        return ActionReply::json(nothingToShow());
    const auto& row = rows.front();
    // The page is a list of one object, and user_state is 0 for a student with no row. url is
    // built from the id under apps/demo/, a folder the demo page action serves: id 3 gives
    // apps/demo/club3.html.
    return ActionReply::json(nlohmann::json::array({ {
        { "icon", context.apiRoot + store::textOf(row, "icon") },
        { "name", store::textOf(row, "name") },
        { "member", number(row, "member") },
        { "invitation", number(row, "invitation") },
        { "descriptions", store::textOf(row, "descriptions") },
        { "user_state", memberState(context.data, clubId, studentId) },
        { "url", context.apiRoot + "apps/demo/club" + clubId + ".html" },
    } }));
}

// Newest first, as a forum lists them: a new post comes before the demo's.
ActionReply getOrganizationBar(const ActionContext& context)
{
    auto list = nlohmann::json::array();
    // Posts with the same create_time fall back to the higher id first.
    for (const auto& row : context.data.query("SELECT * FROM club_post WHERE club_id = ? ORDER BY create_time DESC, id DESC",
                                              { context.request.field("organization_id") })) {
        list.push_back({
            { "id", number(row, "id") },
            { "stick", number(row, "stick") },
            { "title", store::textOf(row, "title") },
            { "content", store::textOf(row, "content") },
            { "create_time", store::textOf(row, "create_time") },
            { "user_head", personPicture(context, store::textOf(row, "user_head")) },
            { "user_name", store::textOf(row, "user_name") },
            { "pic1", pictureList(context, store::textOf(row, "pic1")) },
            { "praise", number(row, "praise") },
            { "reply_count", number(row, "reply_count") },
        });
    }
    // A club with no posts, or a club that does not exist, answers nothingToShow.
    if (list.empty())
        return ActionReply::json(nothingToShow());
    return ActionReply::json(list);
}

// state 1 asks to quit (1 becomes 0); any other is the state of a join: 0
// becomes 1, or 3 where the club approves its members; others stay.
ActionReply getMyOrganizationPage1(const ActionContext& context)
{
    const auto clubId = context.request.field("organization_id");
    const auto studentId = context.request.field("student_id");
    // A missing club is error 2, before any membership row is read or written.
    if (context.data.query("SELECT id FROM club WHERE id = ?", { clubId }).empty())
        return ActionReply::result(2, { { "errormsg", "no such club" } });
    const int current = memberState(context.data, clubId, studentId);
    int next = current;
    // Only the text "1" asks to quit, and quitting changes only state 1, so a pending 3 stays as
    // it is.
    if (context.request.field("state") == "1") {
        if (current == 1)
            next = 0;
    } else if (current == 0) {
        const auto club = context.data.query("SELECT approval FROM club WHERE id = ?", { clubId });
        // A join from 0 takes 3 when approval reads non-zero, else 1. A join from 1 or 3 keeps the
        // state, so repeating a join to an approving club answers 3 again.
        next = !club.empty() && number(club.front(), "approval") ? 3 : 1;
    }
    // Every path writes: a next of 0 deletes the row even when none exists, and any other state is
    // written again even when it has not changed.
    if (next == 0)
        context.data.run("DELETE FROM club_member WHERE club_id = ? AND student_id = ?", { clubId, studentId });
    else
        context.data.record("club_member", "INSERT OR REPLACE INTO club_member (club_id, student_id, state) VALUES (?, ?, ?)",
                         { clubId, studentId, static_cast<long long>(next) });
    // The reply is the resulting state, e.g. [{"state": 1}] after joining a club without approval.
    return ActionReply::json(nlohmann::json::array({ { { "state", next } } }));
}

// A new post of a member of the club, unpinned, under the name it was sent with.
ActionReply createBar(const ActionContext& context)
{
    const auto& request = context.request;
    const auto clubId = request.field("mass_organization_id");
    // A missing club is error 2, and it is checked before membership.
    if (context.data.query("SELECT id FROM club WHERE id = ?", { clubId }).empty())
        return ActionReply::result(2, { { "errormsg", "no such club" } });
    // Only state 1 may post: a member with state 3, or a non-member, gets error 3.
    if (memberState(context.data, clubId, request.field("student_id")) != 1)
        return ActionReply::result(3, { { "errormsg", "not a member" } });
    // The author's picture comes from the field "head" and the post's pictures from "pic", both
    // stored as sent. stick, praise and reply_count are not set here. create_time is the server's
    // local time, which the newest-first order of getOrganizationBar places ahead of older posts.
    context.data.record("club_post", "INSERT INTO club_post (club_id, title, content, create_time, user_head, user_name, pic1) "
                     "VALUES (?, ?, ?, datetime('now', 'localtime'), ?, ?, ?)",
                     { clubId, request.field("title"), request.field("content"), request.field("head"),
                       request.field("student_name"), request.field("pic") });
    return ActionReply::result(0);
}

ActionReply getOrganizationReply(const ActionContext& context)
{
    auto list = nlohmann::json::array();
    // Replies are listed oldest first, by id, unlike the posts.
    for (const auto& row : context.data.query("SELECT * FROM club_reply WHERE post_bar_id = ? ORDER BY id",
                                              { context.request.field("post_bar_id") })) {
        // A reply's pictures come from its "pic" column through pictureList, so the full addresses
        // of a saved reply stay as sent.
        list.push_back({
            { "post_bar_id", number(row, "post_bar_id") },
            { "student_name", store::textOf(row, "student_name") },
            { "student_head", personPicture(context, store::textOf(row, "student_head")) },
            { "message", store::textOf(row, "message") },
            { "record", store::textOf(row, "record") },
            { "create_time", store::textOf(row, "create_time") },
            { "pic1", pictureList(context, store::textOf(row, "pic")) },
        });
    }
    if (list.empty())
        return ActionReply::json(nothingToShow());
    return ActionReply::json(list);
}

// Each registration lists the fields its sign covers, in signing order.
const ActionRegistration bannerRegistration({ schoolActionPath("Organization/getOrganizationBanner"), { "school_id" },
                                              getOrganizationBanner });
const ActionRegistration listRegistration({ schoolActionPath("Organization/getOrganization"), { "type", "school_id" },
                                            getOrganization });
const ActionRegistration myListRegistration({ schoolActionPath("Organization/getMyOrganization"), { "student_id" },
                                              getMyOrganization });
const ActionRegistration seekRegistration({ schoolActionPath("Organization/getOrganizationSeek"), { "name" },
                                            getOrganizationSeek });
const ActionRegistration detailsRegistration({ schoolActionPath("Organization/getOrganizationDetails"),
                                               { "student_id", "organization_id" }, getOrganizationDetails });
const ActionRegistration postsRegistration({ schoolActionPath("Organization/getOrganizationBar"), { "organization_id" },
                                             getOrganizationBar });
const ActionRegistration membershipRegistration({ schoolActionPath("Organization/getMyOrganizationPage1"),
                                                  { "organization_id", "student_id", "state" }, getMyOrganizationPage1 });
const ActionRegistration repliesRegistration({ schoolActionPath("Organization/getOrganizationReply"), { "post_bar_id" },
                                               getOrganizationReply });
// The like signs no field, so the sign covers neither post_bar_id nor student_id.
const ActionRegistration praiseRegistration({ schoolActionPath("Organization/getPraise"), {}, getPraise });
const ActionRegistration replyRegistration({ schoolActionPath("Organization/saveOrganizationReply"),
                                             { "post_bar_id", "student_id", "student_name", "student_head", "message",
                                               "pic", "record" },
                                             saveOrganizationReply });
// createBar also signs city_id and record, though its handler reads neither.
const ActionRegistration createBarRegistration({ schoolActionPath("Organization/createBar"),
                                                 { "city_id", "mass_organization_id", "student_id", "student_name", "head",
                                                   "title", "content", "pic", "record" },
                                                 createBar });

} // namespace
} // namespace refserver
