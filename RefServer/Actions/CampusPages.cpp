// The campus pages of a school: the campus tab's ads, the news tabs' banners
// and news, the news cards, the campus lists, the rules in pages of ten, the
// school map page and the short demo pages the lists link to (and the demo
// pictures beside them).

#include "RefServer/ActionRegistry.h"
#include "RefServer/DemoData.h"
#include "RefServer/DemoPictures.h"
#include "RefServer/HtmlPage.h"

#include <cstdint>
#include <limits>
#include <string>

namespace refserver {
namespace {

constexpr int kRulePageSize = 10;

// Members that are null are left out, as the server leaves out what a row lacks.
nlohmann::json withoutNulls(nlohmann::json list)
{
    for (auto& item : list)
        for (auto it = item.begin(); it != item.end();)
            it = it->is_null() ? item.erase(it) : std::next(it);
    return list;
}

// A decimal paging cursor; anything else starts from the newest.
std::int64_t cursor(const std::string& text)
{
    try {
        size_t used = 0;
        const long long value = std::stoll(text, &used);
        if (used == text.size())
            return value;
    } catch (...) {
    }
    return std::numeric_limits<std::int64_t>::max();
}

ActionReply getSchoolAds(const ActionContext& context)
{
    return ActionReply::json(context.data.queryJson("SELECT id, pic, url FROM school_ad WHERE school_id = ? ORDER BY id",
                                                    { context.request.field("school_id") }, { "pic", "url" },
                                                    context.apiRoot));
}

ActionReply getBanner(const ActionContext& context)
{
    return ActionReply::json(context.data.queryJson(
        "SELECT id, banner_pic, url FROM school_banner WHERE school_id = ? AND type = ? ORDER BY id",
        { context.request.field("school_id"), context.request.field("type") }, { "banner_pic", "url" }, context.apiRoot));
}

ActionReply getSchoolNews(const ActionContext& context)
{
    return ActionReply::json(context.data.queryJson(
        "SELECT id, title, intro, logo, url FROM school_news WHERE school_id = ? AND type = ? ORDER BY id",
        { context.request.field("school_id"), context.request.field("type") }, { "logo", "url" }, context.apiRoot));
}

// The school's news cards, newest first, below min_id.
ActionReply getNewsList1(const ActionContext& context)
{
    return ActionReply::json(context.data.queryJson(
        "SELECT id, title, pic, create_time, url FROM school_news WHERE school_id = ? AND id < ? ORDER BY id DESC LIMIT ?",
        { context.request.field("school_id"), std::to_string(cursor(context.request.field("min_id"))),
          std::to_string(kRulePageSize) },
        { "pic", "url" }, context.apiRoot));
}

ActionReply getRules(const ActionContext& context)
{
    return ActionReply::json(context.data.queryJson("SELECT id, name FROM rule_category WHERE school_id = ? ORDER BY id",
                                                    { context.request.field("school_id") }, {}, context.apiRoot));
}

ActionReply campusPages(const ActionContext& context, const char* kind)
{
    return ActionReply::json(withoutNulls(context.data.queryJson(
        "SELECT id, name, descp_url, url FROM campus_page WHERE school_id = ? AND kind = ? ORDER BY id",
        { context.request.field("school_id"), std::string(kind) }, { "descp_url", "url" }, context.apiRoot)));
}

// Ten rules of a category below min_id, newest first.
ActionReply getRuleList(const ActionContext& context)
{
    return ActionReply::json(context.data.queryJson(
        "SELECT id, name, create_time, url FROM rule WHERE rule_id = ? AND id < ? ORDER BY id DESC LIMIT ?",
        { context.request.field("rule_id"), std::to_string(cursor(context.request.field("min_id"))),
          std::to_string(kRulePageSize) },
        { "url" }, context.apiRoot));
}

ActionReply schoolMap(const ActionContext& context)
{
    const std::string schoolId = context.request.queryValue("school_id");
    const auto rows = context.data.query("SELECT name FROM school WHERE id = ?", { schoolId });
    if (rows.empty())
        return htmlPage("学校地图", "没有这所学校的地图", 404);
    return htmlPage("学校地图", store::textOf(rows.front(), "name") + "校园地图");
}

const std::string kDemoFolder = "apps/demo/";

// Any "apps/demo/NAME.html" is a short page that names itself; a demo
// picture that the demo rows name is served as it is.
ActionReply demoPage(const ActionContext& context)
{
    const std::string& path = context.request.path;
    const std::string name = path.substr(path.rfind('/') + 1);
    if (const auto picture = demoPicture(name); picture && path == kDemoFolder + name)
        return ActionReply { .status = 200, .contentType = "image/png", .body = std::string(*picture) };
    const std::string suffix = ".html";
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return htmlPage("未找到", name, 404);
    return htmlPage("Velmora 示范页", name.substr(0, name.size() - suffix.size()));
}

const ActionRegistration registrations[] = {
    ActionRegistration({ schoolActionPath("Ad/getSchoolAds"), { "school_id" }, getSchoolAds }),
    ActionRegistration({ schoolActionPath("School/getBanner"), { "school_id" }, getBanner }),
    ActionRegistration({ schoolActionPath("School/getSchoolNews"), { "school_id" }, getSchoolNews }),
    ActionRegistration({ schoolActionPath("School/getNewsList1"), { "type" }, getNewsList1 }),
    ActionRegistration({ schoolActionPath("School/getRules"), { "school_id" }, getRules }),
    ActionRegistration({ schoolActionPath("School/getServerList"), { "school_id" },
                         [](const ActionContext& context) { return campusPages(context, "service"); } }),
    ActionRegistration({ schoolActionPath("School/getHistoryList1"), { "school_id" },
                         [](const ActionContext& context) { return campusPages(context, "history"); } }),
    ActionRegistration({ schoolActionPath("School/getRuleList"), { "rule_id" }, getRuleList }),
    ActionRegistration({ schoolActionPath("School/toSchoolMap"), {}, schoolMap, false, false,
                         htmlPage("学校地图", kNotTextMessage, 400) }),
    ActionRegistration({ kDemoFolder, {}, demoPage, false, true, htmlPage("Velmora 示范页", kNotTextMessage, 400) }),
};

} // namespace
} // namespace refserver
