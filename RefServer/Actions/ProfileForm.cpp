// The profile form's lists (colleges, specialties, grades) and its save.

#include "RefServer/ActionRegistry.h"
#include "RefServer/Actions/ProfileData.h"

namespace refserver {
namespace {

// For school_id 1 the demo rows give colleges 12, 13 and 14 in that order; an unknown school gives
// an empty list.
ActionReply getCollegeList(const ActionContext& context)
{
    return ActionReply::json(profile::idNameList(context.data, "SELECT id, name FROM college WHERE school_id = ? ORDER BY id",
                                                 { context.request.field("school_id") }));
}

// The campus lists show each specialty's direction and page too.
ActionReply getSpecialtyList(const ActionContext& context)
{
    // Needed here because this query goes to queryJson directly instead of through idNameList,
    // which would set up the tables itself.
    profile::ensureTables(context.data);
    // The LEFT JOIN keeps specialties with no specialty_page row, whose direct and descp_url then
    // come back NULL.
    return ActionReply::json(context.data.queryJson(
        "SELECT s.id, s.name, p.direct, p.descp_url FROM specialty s LEFT JOIN specialty_page p ON p.specialty_id = s.id "
        "WHERE s.college_id = ? ORDER BY s.id",
        { context.request.field("college_id") }, { "descp_url" }, context.apiRoot));
}

ActionReply getGradePage(const ActionContext& context)
{
    // The demo grades have ids 0 to 3.
    return ActionReply::json(profile::idNameList(context.data, "SELECT id, name FROM grade ORDER BY id"));
}

// Updates the student that Student/getStudent returns. The grade arrives as
// its id plus one, as the app has always sent it.
ActionReply regStudent4(const ActionContext& context)
{
    profile::ensureTables(context.data);
    const auto& request = context.request;
    const std::string studentId = request.field("student_id");
    // An unknown student_id writes nothing and answers result 1.
    if (context.data.query("SELECT id FROM student WHERE id = ?", { studentId }).empty())
        return ActionReply::result(1, { { "errormsg", "学生不存在" } });
    // Looks a name up by id in the named table; only "college" and "specialty" are passed, and an
    // unknown id gives an empty name.
    const auto name = [&](const char* table, const std::string& id) {
        const auto rows = context.data.query(std::string("SELECT name FROM ") + table + " WHERE id = ?", { id });
        return rows.empty() ? std::string() : store::textOf(rows.front(), "name");
    };
    const std::string collegeId = request.field("college_id");
    const std::string specialtyId = request.field("specialty_id");
    // The stored names come from the lookups, not the request. The COALESCE keeps the current
    // school when school_id matches no school row, so an id absent from school leaves school_id as
    // it was.
    context.data.run("UPDATE student SET sex = ?, name = ?, birthday = ?, email = ?, college_id = ?, college_name = ?, "
                     "specialty_id = ?, specialty_name = ?, school_id = COALESCE((SELECT id FROM school WHERE id = ?), school_id), "
                     "clazz_name1 = ? WHERE id = ?",
                     { request.field("sex"), request.field("name"), request.field("birthday"), request.field("email"),
                       collegeId, name("college", collegeId), specialtyId, name("specialty", specialtyId),
                       request.field("school_id"), request.field("clazz_name1"), studentId });
    // student_id is the key of student_grade, so each save replaces the student's one grade row;
    // grade_id is stored as sent.
    context.data.record("student_grade", "INSERT OR REPLACE INTO student_grade (student_id, grade_id) VALUES (?, ?)",
                     { studentId, request.field("grade_id") });
    return ActionReply::result(0);
}

const ActionRegistration colleges({ schoolActionPath("School/getCollegeList"), { "school_id" }, getCollegeList });
const ActionRegistration specialties({ schoolActionPath("School/getSpecialtyList"), { "college_id" }, getSpecialtyList });
const ActionRegistration grades({ schoolActionPath("PersonalCenter/getGradePage"), {}, getGradePage });
// The handler also reads birthday, email and clazz_name1, which are not in this list.
const ActionRegistration save({ schoolActionPath("Student/regStudent4"),
                                { "student_id", "sex", "name", "college_id", "school_id", "specialty_id", "grade_id" },
                                regStudent4 });

} // namespace
} // namespace refserver
