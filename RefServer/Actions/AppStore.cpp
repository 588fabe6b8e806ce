// The app-store actions: the app banner, the four recommendation lists, the
// category lists and the search by name. Their sign covers no field. Lists
// come ten at a time, newest first, with ids below "min_id".

#include "RefServer/ActionRegistry.h"
#include "RefServer/DemoData.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace refserver {
namespace {

constexpr int kPageSize = 10;

// "min_id" as a whole number; anything else asks for the first page.
std::int64_t minIdOf(const RecordedRequest& request)
{
    const auto text = request.field("min_id");
    std::int64_t value = 0;
    const auto* end = text.data() + text.size();
    // The whole text must read as a number: "25" gives 25, while "", "25a" or a value beyond 64
    // bits gives the maximum, so "id < ?" then starts at the newest row.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end)
        return std::numeric_limits<std::int64_t>::max();
    return value;
}

nlohmann::json appItems(const std::vector<store::Row>& rows, const std::string& apiRoot)
{
    auto list = nlohmann::json::array();
    for (const auto& row : rows) {
        nlohmann::json item = nlohmann::json::object();
        // std::stoll throws on an id text that does not begin with a number, and otherwise stops
        // at the first non-digit.
        item["id"] = std::stoll(store::textOf(row, "id"));
        item["name"] = store::textOf(row, "name");
        const auto logo = store::textOf(row, "logo");
        // An empty logo stays empty instead of becoming the bare API root.
        item["logo"] = logo.empty() ? logo : apiRoot + logo;
        // "hot" is stored as JSON, so the demo can answer numbers, numeric text and null.
        auto hot = nlohmann::json::parse(store::textOf(row, "hot_json"), nullptr, false);
        // Parsing without exceptions gives a discarded value for text that is not JSON, an empty
        // column included, and that answers null.
        item["hot"] = hot.is_discarded() ? nlohmann::json() : hot;
        item["appid"] = store::textOf(row, "appid");
        list.push_back(std::move(item));
    }
    return list;
}

ActionReply listPage(const ActionContext& context, const std::string& list)
{
    // With min_id 25 a page holds ids 24 downward from the named list, ten at most, in descending
    // order.
    const auto rows = context.data.query("SELECT id, name, logo, hot_json, appid FROM app_item "
                                         "WHERE list = ? AND id < ? ORDER BY id DESC LIMIT ?",
                                         { list, minIdOf(context.request), kPageSize });
    return ActionReply::json(appItems(rows, context.apiRoot));
}

ActionReply getIosAds(const ActionContext& context)
{
    auto list = nlohmann::json::array();
    // Unlike appItems, both addresses get the API root even when the column is empty.
    for (const auto& row : context.data.query("SELECT pic, url FROM app_ad ORDER BY id"))
        list.push_back({ { "pic", context.apiRoot + store::textOf(row, "pic") },
                         { "url", context.apiRoot + store::textOf(row, "url") } });
    return ActionReply::json(list);
}

ActionReply getIosAppsByClazz(const ActionContext& context)
{
    // Only the "clazz" list is filtered by clazz_id; getIosAppsByClazz2 pages the separate
    // "clazz2" list with no category.
    const auto rows = context.data.query("SELECT id, name, logo, hot_json, appid FROM app_item "
                                         "WHERE list = 'clazz' AND clazz_id = ? AND id < ? ORDER BY id DESC LIMIT ?",
                                         { context.request.field("clazz_id"), minIdOf(context.request), kPageSize });
    return ActionReply::json(appItems(rows, context.apiRoot));
}

// Apps whose name holds the text, each app once; no match is {"error": 1}.
ActionReply getPlaySeek(const ActionContext& context)
{
    // GROUP BY appid keeps one row per app, and SQLite takes the bare columns from the row holding
    // MAX(id), so each app shows its newest entry. This search takes up to twenty rows and ignores
    // min_id.
    const auto rows = context.data.query("SELECT MAX(id) AS id, name, logo, hot_json, appid FROM app_item "
                                         "WHERE instr(name, ?) > 0 GROUP BY appid ORDER BY id DESC LIMIT 20",
                                         { context.request.field("name") });
    if (rows.empty())
        return ActionReply::result(1);
    return ActionReply::json(appItems(rows, context.apiRoot));
}

Action appStoreAction(const std::string& path, std::function<ActionReply(const ActionContext&)> handler)
{
    // Store actions sign no fields; checksSign and servesFolder keep their defaults.
    return { appstoreActionPath(path), {}, std::move(handler) };
}

// Each registration adds its action to the global registry when this file's statics are
// initialized.
const ActionRegistration ads(appStoreAction("AppAd/getIosAds", getIosAds));
// The four list actions differ only in the list name they hand to listPage.
const ActionRegistration good(appStoreAction("AppStore/getGoodIosApps",
                                             [](const ActionContext& c) { return listPage(c, "good"); }));
const ActionRegistration isp(appStoreAction("AppStore/getIspIosApps",
                                            [](const ActionContext& c) { return listPage(c, "isp"); }));
const ActionRegistration clazz2(appStoreAction("AppStore/getIosAppsByClazz2",
                                               [](const ActionContext& c) { return listPage(c, "clazz2"); }));
const ActionRegistration hot(appStoreAction("AppStore/getHotIosApps",
                                            [](const ActionContext& c) { return listPage(c, "hot"); }));
const ActionRegistration byClazz(appStoreAction("AppStore/getIosAppsByClazz", getIosAppsByClazz));
const ActionRegistration seek(appStoreAction("AppStore/getPlaySeek", getPlaySeek));

} // namespace
} // namespace refserver
