// The school lists of the school search pop-up.

#include "RefServer/ActionRegistry.h"
#include "RefServer/Actions/StudentData.h"

namespace refserver {
namespace {

// Only schools with a school_hot row appear, in rank order.
ActionReply getHotSchools(const ActionContext& context)
{
    return ActionReply::json(accounts::schoolList(
        context.data, "JOIN school_hot ON school_hot.school_id = school.id ORDER BY school_hot.rank", {}));
}

// The keyword is matched literally: "%" and "_" are no wildcards.
ActionReply getSchoolByName(const ActionContext& context)
{
    std::string pattern = "%";
    for (char c : context.request.field("name")) {
        if (c == '%' || c == '_' || c == '\\')
            pattern += '\\';
        pattern += c;
    }
    pattern += '%';
    // ESCAPE names the single backslash that the loop above inserts.
    return ActionReply::json(
        accounts::schoolList(context.data, "WHERE school.name LIKE ? ESCAPE '\\' ORDER BY school.id", { pattern }));
}

ActionReply getSchools(const ActionContext& context)
{
    // Every school, ordered by id.
    return ActionReply::json(accounts::schoolList(context.data, "ORDER BY school.id", {}));
}

const ActionRegistration hot({ schoolActionPath("School/getHotSchools"), {}, getHotSchools });
const ActionRegistration byName({ schoolActionPath("School/getSchoolByName"), { "name" }, getSchoolByName });
// All three register during static initialization, and only getSchoolByName lists a field, name.
const ActionRegistration all({ schoolActionPath("School/getSchools"), {}, getSchools });

} // namespace
} // namespace refserver
