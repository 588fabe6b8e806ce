// The side menu's background picture of a school, asked for at start-up.

#include "RefServer/ActionRegistry.h"

#include <map>
#include <string>

namespace refserver {
namespace {

// Demo data: the demo school's background picture (paths under the API root).
const std::map<std::string, std::string>& backgroundPictures()
{
    static const std::map<std::string, std::string> pictures {
        { "1", "apps/demo/personal_map1.png" },
    };
    return pictures;
}

// A list with one {"pic": address} for a school that has a picture, else an empty list.
ActionReply getPersonalMap(const ActionContext& context)
{
    auto list = nlohmann::json::array();
    const auto& pictures = backgroundPictures();
    if (auto it = pictures.find(context.request.field("school_id")); it != pictures.end())
        list.push_back({ { "pic", context.apiRoot + it->second } });
    return ActionReply::json(list);
}

const ActionRegistration registration({
    schoolActionPath("PersonalCenter/getPersonalMap"),
    { "school_id" },
    getPersonalMap,
});

} // namespace
} // namespace refserver
