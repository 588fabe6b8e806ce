// The flea market: pages of items by category, by name and by student, and
// the publishing of an item. A page holds the 10 newest items whose id is
// below minId.

#include "RefServer/ActionRegistry.h"
#include "RefServer/Actions/StudentData.h"

#include <charconv>
#include <limits>

namespace refserver {
namespace {

constexpr int kPageSize = 10;

// minId as the app sends it; anything that is no number asks for the newest page.
long long minIdOf(const RecordedRequest& request)
{
    const auto text = request.field("minId");
    long long value = std::numeric_limits<long long>::max();
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::numeric_limits<long long>::max();
    return value;
}

// A picture path becomes an address on this server; an uploaded picture's address stays.
nlohmann::json pictureAddress(const std::optional<std::string>& pic, const std::string& apiRoot)
{
    if (!pic || pic->empty())
        return nullptr;
    if (pic->starts_with("http://") || pic->starts_with("https://"))
        return *pic;
    return apiRoot + *pic;
}

ActionReply page(const ActionContext& context, const std::string& condition, std::vector<store::Value> values)
{
    // Built in place: moving a temporary number Value into the list makes
    // GCC 12 at -O3 see the variant's text branch (-Wmaybe-uninitialized).
    values.emplace_back(minIdOf(context.request));
    values.emplace_back(kPageSize);
    auto list = nlohmann::json::array();
    for (const auto& row : context.data.query(
             "SELECT id, name, old, clazz, bz, pic, price, student_mobile, create_time FROM market_item WHERE "
                 + condition + " AND id < ? ORDER BY id DESC LIMIT ?",
             values)) {
        nlohmann::json item = nlohmann::json::object();
        item["id"] = std::stoll(store::textOf(row, "id"));
        for (const char* column : { "name", "old", "clazz", "bz", "price", "student_mobile", "create_time" })
            item[column] = store::textOf(row, column);
        item["pic"] = pictureAddress(row.at("pic"), context.apiRoot);
        list.push_back(std::move(item));
    }
    return ActionReply::json(list);
}

ActionReply searchByClazz(const ActionContext& context)
{
    return page(context, "school_id = ? AND clazz = ?",
                { context.request.field("school_id"), context.request.field("clazz") });
}

// The name is matched literally: "%" and "_" are no wildcards.
ActionReply searchByName(const ActionContext& context)
{
    std::string pattern = "%";
    for (char c : context.request.field("name")) {
        if (c == '%' || c == '_' || c == '\\')
            pattern += '\\';
        pattern += c;
    }
    pattern += '%';
    return page(context, "school_id = ? AND name LIKE ? ESCAPE '\\'", { context.request.field("school_id"), pattern });
}

ActionReply getMyPublish(const ActionContext& context)
{
    return page(context, "student_id = ?", { context.request.field("student_id") });
}

ActionReply submit(const ActionContext& context)
{
    accounts::ensureTables(context.data);
    const auto& request = context.request;
    const auto studentId = request.field("student_id");
    const auto students = context.data.query("SELECT mobile FROM student WHERE id = ?", { studentId });
    if (students.empty())
        return ActionReply::result(1, { { "errormsg", "请先登录" } });
    if (request.field("name").empty() || request.field("price").empty())
        return ActionReply::result(1, { { "errormsg", "信息不完整" } });
    const auto pic = request.field("pic");
    context.data.record("market_item", "INSERT INTO market_item (school_id, student_id, name, old, clazz, bz, pic, price, "
                     "student_mobile, create_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, datetime('now', 'localtime'))",
                     { request.field("school_id"), studentId, request.field("name"), request.field("old"),
                       request.field("clazz"), request.field("bz"), pic.empty() ? store::Value() : store::Value(pic),
                       request.field("price"), store::textOf(students.front(), "mobile") });
    return ActionReply::result(0);
}

const ActionRegistration byClazz({ schoolActionPath("SecondHand/searchByClazz"), { "school_id", "clazz" }, searchByClazz });
const ActionRegistration byName({ schoolActionPath("SecondHand/searchByName"), { "school_id" }, searchByName });
const ActionRegistration mine({ schoolActionPath("SecondHand/getMyPublish"), { "student_id", "minId" }, getMyPublish });
const ActionRegistration publish({ schoolActionPath("SecondHand/submit"), { "school_id", "student_id" }, submit });

} // namespace
} // namespace refserver
