/*
 * Answers the WiFi-time server's two requests from a wifi_minutes table in the demo data. Each
 * handler checks path and method, then validates the phone and date fields, then reads the phone's
 * total and used minutes through minutesOf. minutesOf first makes sure the table and its demo row
 * exist. The query reply reports the minutes as text, and the pop-up reply reports them as three
 * counts.
 */
#include "RefServer/WifiTimeServer.h"

#include "RefServer/DemoData.h"
#include "RefServer/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <cctype>
#include <mutex>

namespace refserver {
namespace {

// The minutes of the demo's Korvel numbers; added to older data files too.
void ensureMinutes(DemoData& data)
{
    // A static mutex serializes the create and insert across all worker threads. INSERT OR IGNORE
    // keeps an existing row, along with its counts, as it is.
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    data.run("CREATE TABLE IF NOT EXISTS wifi_minutes (mobile TEXT PRIMARY KEY, total INTEGER NOT NULL, "
             "used INTEGER NOT NULL)");
    data.run("INSERT OR IGNORE INTO wifi_minutes (mobile, total, used) VALUES ('18900189000', 3000, 1234)");
}

bool isDigits(const std::string& text, std::size_t least, std::size_t most)
{
    return text.size() >= least && text.size() <= most
        && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

struct Minutes {
    long long total { 0 };
    long long used { 0 };
};

std::optional<Minutes> minutesOf(DemoData& data, const std::string& mobile)
{
    ensureMinutes(data);
    // Runs ensureMinutes on every lookup, so a data file without the table gains it on first use.
    const auto rows = data.query("SELECT total, used FROM wifi_minutes WHERE mobile = ?", { mobile });
    if (rows.empty())
        return std::nullopt;
    Minutes minutes;
    // The columns come back as text and are parsed. For the demo row, total 3000 and used 1234.
    minutes.total = std::stoll(store::textOf(rows.front(), "total"));
    minutes.used = std::stoll(store::textOf(rows.front(), "used"));
    return minutes;
}

WifiTimeAnswer badRequest(const std::string& why)
{
    return { 400, "text/plain; charset=utf-8", why };
}

} // namespace

WifiTimeAnswer answerWifiTimeQuery(const RecordedRequest& request, DemoData& data)
{
    if (request.path != kWifiTimeQueryPath || request.method != "GET")
        return { 404, "text/plain; charset=utf-8", "not found" };
    const std::string phone = request.queryValue("phone");
    if (phone.empty())
        return badRequest("phone is missing");
    // Exactly 14 digits, e.g. "20150101120000". The value itself is not otherwise checked.
    if (!isDigits(request.queryValue("date"), 14, 14))
        return badRequest("date is not 14 digits");
    nlohmann::json data_;
    if (const auto minutes = minutesOf(data, phone)) {
        // For the demo row the message carries 1234 used and 3000 - 1234 = 1766 left.
        data_ = { { "code", 1 },
                  { "msg", "本月已上网" + std::to_string(minutes->used) + "分钟,剩余"
                               + std::to_string(minutes->total - minutes->used) + "分钟" } };
    } else {
        // An unknown number is not an error: code 0 with an empty message.
        data_ = { { "code", 0 }, { "msg", "" } };
    }
    const nlohmann::json reply = { { "data", data_ } };
    // The operator's server declares its JSON as a web page.
    return { 200, "text/html", jsonText(reply) };
}

WifiTimeAnswer answerWifiTimePopup(const RecordedRequest& request, DemoData& data)
{
    if (request.path != kWifiTimePopupPath || request.method != "POST")
        return { 404, "text/plain; charset=utf-8", "not found" };
    const std::string phone = request.field("phone");
    if (phone.empty())
        return badRequest("phone is missing");
    // Unlike the query, the pop-up takes its fields from the form body and accepts 6 to 14 digits.
    if (!isDigits(request.field("date"), 6, 14))
        return badRequest("date is not 6 to 14 digits");
    // An unknown number gets zero for all three counts rather than an error.
    const Minutes minutes = minutesOf(data, phone).value_or(Minutes {});
    const nlohmann::json reply = nlohmann::json::array({ { { "data",
                                                             { { "CumulationTotall", std::to_string(minutes.total) },
                                                               { "CumulationAlready", std::to_string(minutes.used) },
                                                               { "CumulationLeft",
                                                                 std::to_string(minutes.total - minutes.used) } } } } });
    return { 200, "application/json", jsonText(reply) };
}

} // namespace refserver
