// The start advertisement of a school, shown over the launch cover.

#include "RefServer/ActionRegistry.h"

#include <map>
#include <string>

namespace refserver {
namespace {

// Demo data: the demo school's start advertisement (paths under the API root).
const std::map<std::string, std::string>& startAdvertisements()
{
    static const std::map<std::string, std::string> pictures {
        { "1", "apps/demo/start_ad1.png" },
    };
    return pictures;
}

// A list with one {"pic": address, "id": n} for a school that has an advertisement, else an empty list.
ActionReply getStartAd(const ActionContext& context)
{
    auto list = nlohmann::json::array();
    const auto& pictures = startAdvertisements();
    if (auto it = pictures.find(context.request.field("school_id")); it != pictures.end())
        list.push_back({ { "id", "1" }, { "pic", context.apiRoot + it->second } });
    return ActionReply::json(list);
}

const ActionRegistration registration({
    schoolActionPath("Ad/getStartAd"),
    { "school_id" },
    getStartAd,
});

} // namespace
} // namespace refserver
