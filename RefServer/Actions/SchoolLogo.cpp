// A school's logo for the home screen's bar.

#include "RefServer/ActionRegistry.h"
#include "RefServer/DemoData.h"

namespace refserver {
namespace {

// [{"id", "name", "logo"}] for a known school with a logo, else an empty list.
ActionReply getSchoolLogo(const ActionContext& context)
{
    const auto rows = context.data.query("SELECT id, name, logo FROM school WHERE id = ? AND logo <> ''",
                                         { context.request.field("school_id") });
    auto list = nlohmann::json::array();
    for (const auto& row : rows) {
        nlohmann::json item = nlohmann::json::object();
        for (const auto& [column, value] : row)
            item[column] = value ? nlohmann::json(*value) : nlohmann::json();
        item["logo"] = context.apiRoot + item["logo"].get<std::string>();
        list.push_back(std::move(item));
    }
    return ActionReply::json(list);
}

const ActionRegistration registration({
    schoolActionPath("School/getSchoolLogo"),
    { "school_id" },
    getSchoolLogo,
});

} // namespace
} // namespace refserver
