// Menu actions of the API server.

#include "RefServer/ActionRegistry.h"
#include "RefServer/DemoData.h"

namespace refserver {
namespace {

// The school's notices for the home screen, newest first, with full addresses.
ActionReply getHomeInferiorPicture(const ActionContext& context)
{
    const auto rows = context.data.query(
        "SELECT id, title, content, pic1, create_time, publisher, url FROM notice "
        "WHERE school_id = ? ORDER BY create_time DESC, id DESC",
        { context.request.field("school_id") });
    auto list = nlohmann::json::array();
    for (const auto& row : rows) {
        nlohmann::json item = nlohmann::json::object();
        for (const auto& [column, value] : row)
            item[column] = value ? nlohmann::json(*value) : nlohmann::json();
        for (const char* address : { "pic1", "url" }) {
            auto& field = item[address];
            if (field.is_string() && !field.get<std::string>().empty())
                field = context.apiRoot + field.get<std::string>();
        }
        list.push_back(std::move(item));
    }
    return ActionReply::json(list);
}

const ActionRegistration registration({
    schoolActionPath("Menu/getHomeInferiorPicture"),
    { "school_id" },
    getHomeInferiorPicture,
});

} // namespace
} // namespace refserver
