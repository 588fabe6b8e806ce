/*
 * Builds the signed form POST for an action and sends it. joinUrl normalises slashes, and
 * actionUrl puts the application prefix between the root and the action path. signedValues
 * resolves each sign entry, and signedFields appends the timestamp, the sign copies and the sign.
 * build assembles the request, and post turns the result into an ApiReply, logs a cut list and
 * runs the completion behind an exception guard.
 */
#include "Class/Core/Requests/ApiRequest.h"

#include "Class/Core/Helpers/HelpUtil.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Settings.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace {

constexpr std::string_view kSchoolPrefix = "school/index.php/Mobile/";
constexpr std::string_view kAppStorePrefix = "appstore/index.php/Mobile/";

} // namespace

std::string ApiRequest::joinUrl(std::string_view base, std::string_view path)
{
    // Every trailing slash of base and leading slash of path is stripped, so "a//" and "/b" join
    // as "a/b".
    while (!base.empty() && base.back() == '/')
        base.remove_suffix(1);
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    std::string url(base);
    url += '/';
    url += path;
    return url;
}

std::string ApiRequest::rootUrl()
{
    // Joining with "" leaves exactly one trailing slash; an empty setting gives "/".
    return joinUrl(foundation::Settings::get("API_BASE_URL"), "");
}

std::string ApiRequest::actionUrl(ApiApplication application, std::string_view path)
{
    const auto prefix = application == ApiApplication::School ? kSchoolPrefix : kAppStorePrefix;
    // For instance, "Ad/getIndexAds" on School becomes
    // "<root>school/index.php/Mobile/Ad/getIndexAds".
    return joinUrl(joinUrl(rootUrl(), prefix), path);
}

std::string ApiRequest::serverUrl(std::string_view path)
{
    return joinUrl(rootUrl(), path);
}

std::string ApiRequest::sign(const std::vector<std::string>& signedValues, const std::string& timestamp)
{
    // Joined without separators: the values "a" and "b" with timestamp "t" hash "abt" followed by
    // the key.
    std::string text;
    for (const auto& value : signedValues)
        text += value;
    text += timestamp;
    text += foundation::Settings::get("SIGNING_KEY");
    return HelpUtil::md5String(text);
}

std::vector<std::string> ApiRequest::signedValues(const ApiAction& action)
{
    std::vector<std::string> values;
    values.reserve(action.signs.size());
    // A fixed value is signed as written; a name takes the first field of that name in the action.
    for (const auto& entry : action.signs) {
        if (entry.isFixedValue()) {
            values.push_back(entry.text());
            continue;
        }
        const auto field = std::find_if(action.fields.begin(), action.fields.end(),
                                        [&](const auto& f) { return f.first == entry.text(); });
        // Thrown before anything is sent, when the request is built.
        if (field == action.fields.end())
            throw std::logic_error(action.path + " signs \"" + entry.text() + "\", a field it does not send");
        values.push_back(field->second);
    }
    return values;
}

net::Fields ApiRequest::signedFields(const ApiAction& action, const std::string& timestamp)
{
    // The signature is computed once and reused for every copy and for "sign".
    const auto signature = sign(signedValues(action), timestamp);
    net::Fields fields = action.fields;
    fields.emplace_back("timestamp", timestamp);
    for (const auto& copy : action.signCopies)
        fields.emplace_back(copy, signature);
    fields.emplace_back("sign", signature);
    return fields;
}

net::HttpRequest ApiRequest::build(const ApiAction& action, const std::string& timestamp)
{
    net::HttpRequest request;
    request.method = "POST";
    request.url = actionUrl(action.application, action.path);
    request.form = signedFields(action, timestamp);
    request.replyKind = action.replyKind;
    // The client is given the same row cap that ApiReply uses for raw bodies.
    request.maxReplyRows = ApiReply::kMaxRows;
    return request;
}

std::shared_ptr<net::HttpTask> ApiRequest::post(const ApiAction& action, ApiCompletion completion)
{
    // Each post signs with a fresh timestamp.
    auto request = build(action, HelpUtil::generateTimestemp());
    return net::HttpClient::shared().send(
        std::move(request), [path = action.path, kind = action.replyKind,
                             completion = std::move(completion)](net::HttpResult& result) {
            // The result is moved rather than copied, and the action's reply kind decides whether
            // the raw body is parsed here.
            const auto reply = ApiReply::from(std::move(result), kind);
            // The logged total adds the cap back: a 10500-row list logs "a list of 10500 rows,
            // shown as its first 10000".
            if (reply.droppedRows > 0)
                foundation::log("reply of " + path + ": a list of " + std::to_string(ApiReply::kMaxRows + reply.droppedRows)
                                + " rows, shown as its first " + std::to_string(ApiReply::kMaxRows));
            // A screen's handler must not take the run loop down with it.
            try {
                // An empty completion is skipped.
                if (completion)
                    completion(reply);
            } catch (const std::exception& e) {
                foundation::log("request completion of " + path + " failed: " + e.what());
            } catch (...) {
                foundation::log("request completion of " + path + " failed");
            }
        });
}
