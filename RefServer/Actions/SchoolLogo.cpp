// A school's logo for the home screen's bar.

#include "RefServer/ActionRegistry.h"
#include "RefServer/DemoData.h"

namespace refserver {
namespace {

// [{"id", "name", "logo"}] for a known school with a logo, else an empty list.
ActionReply getSchoolLogo(const ActionContext& context)
{
    return ActionReply::json(context.data.queryJson("SELECT id, name, logo FROM school WHERE id = ? AND logo <> ''",
                                                    { context.request.field("school_id") }, { "logo" },
                                                    context.apiRoot));
}

const ActionRegistration registration({
    schoolActionPath("School/getSchoolLogo"),
    { "school_id" },
    getSchoolLogo,
});

} // namespace
} // namespace refserver
