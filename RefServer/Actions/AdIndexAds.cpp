// The home screen's banner of a school.

#include "RefServer/ActionRegistry.h"
#include "RefServer/DemoData.h"

namespace refserver {
namespace {

// The school's banners in id order: {"id", "title", "pic", "url"} with full addresses.
ActionReply getIndexAds(const ActionContext& context)
{
    const auto rows = context.data.query("SELECT id, title, pic, url FROM banner WHERE school_id = ? ORDER BY id",
                                         { context.request.field("school_id") });
    auto list = nlohmann::json::array();
    for (const auto& row : rows) {
        nlohmann::json item = nlohmann::json::object();
        for (const auto& [column, value] : row)
            item[column] = value ? nlohmann::json(*value) : nlohmann::json();
        for (const char* address : { "pic", "url" }) {
            auto& field = item[address];
            if (field.is_string() && !field.get<std::string>().empty())
                field = context.apiRoot + field.get<std::string>();
        }
        list.push_back(std::move(item));
    }
    return ActionReply::json(list);
}

const ActionRegistration registration({
    schoolActionPath("Ad/getIndexAds"),
    { "school_id" },
    getIndexAds,
});

} // namespace
} // namespace refserver
