// Menu actions of the API server.

#include "RefServer/ActionRegistry.h"
#include "RefServer/DemoData.h"

#include "Platform/Foundation/Value.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace refserver {
namespace {

// Demo pictures of a notice beyond the ones its row lists.
const std::map<std::string, std::vector<std::string>>& extraNoticePictures()
{
    static const std::map<std::string, std::vector<std::string>> pictures {
        { "1", { "apps/demo/notice1b.png", "apps/demo/notice1c.png" } },
        { "4", { "apps/demo/notice4b.png" } },
    };
    return pictures;
}

// A notice's pictures as a list of full addresses: the row's "pic1" holds
// them separated by ",", the demo extras follow.
nlohmann::json pictureList(const std::string& id, const std::optional<std::string>& column, const std::string& apiRoot)
{
    auto list = nlohmann::json::array();
    std::vector<std::string> paths;
    if (column) {
        size_t start = 0;
        while (start <= column->size()) {
            const auto end = std::min(column->find(',', start), column->size());
            if (end > start)
                paths.push_back(column->substr(start, end - start));
            start = end + 1;
        }
    }
    if (auto it = extraNoticePictures().find(id); it != extraNoticePictures().end())
        paths.insert(paths.end(), it->second.begin(), it->second.end());
    for (const auto& path : paths)
        list.push_back(apiRoot + path);
    return list;
}

// The school's notices for the home screen, newest first, with full
// addresses; "pic1" is the list of the notice's pictures (0 to 3 in the demo).
ActionReply getHomeInferiorPicture(const ActionContext& context)
{
    auto list = context.data.queryJson(
        "SELECT id, title, content, pic1, create_time, publisher, url FROM notice "
        "WHERE school_id = ? ORDER BY create_time DESC, id DESC",
        { context.request.field("school_id") }, { "url" }, context.apiRoot);
    for (auto& item : list) {
        const auto& column = item["pic1"];
        const auto pictures = column.is_string() ? std::optional<std::string>(column.get<std::string>()) : std::nullopt;
        item["pic1"] = pictureList(foundation::textOf(item, "id"), pictures, context.apiRoot);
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
