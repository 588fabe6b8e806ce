#pragma once
// How every screen talks to the API server: a form POST to the action's
// address carrying the action's own fields, then "timestamp" (milliseconds)
// and "sign" = MD5 of the signed values in the action's order, the timestamp
// and the signing key. The completion runs on the main loop with the reply's
// class; it is never called after the task was cancelled.

#include "Class/Core/ApiReply.h"

#include "Platform/Net/HttpClient.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class ApiApplication {
    School,   // "school/index.php/Mobile/"
    AppStore, // "appstore/index.php/Mobile/"
};

struct ApiAction {
    std::string path;                      // controller and action: "Menu/getHomeInferiorPicture"
    net::Fields fields;                    // the action's own fields, in the order they are sent
    std::vector<std::string> signedValues; // the values the action signs, in its order (may be empty)
    ApiApplication application { ApiApplication::School };
};

using ApiCompletion = std::function<void(const ApiReply&)>;

class ApiRequest {
public:
    // The API server root from the setting API_BASE_URL, ending in one "/".
    static std::string rootUrl();
    // base and path joined with exactly one "/" between them.
    static std::string joinUrl(std::string_view base, std::string_view path);
    // "<root>school/index.php/Mobile/<path>" or the appstore equivalent.
    static std::string actionUrl(ApiApplication application, std::string_view path);
    // "<root><path>" for other paths of the server ("school/upload.php", "apps/minit/").
    static std::string serverUrl(std::string_view path);

    // MD5 of the signed values, the timestamp and the setting SIGNING_KEY, joined without separators.
    static std::string sign(const std::vector<std::string>& signedValues, const std::string& timestamp);
    // The action's fields followed by "timestamp" and "sign".
    static net::Fields signedFields(const ApiAction& action, const std::string& timestamp);
    // The whole POST, ready for the HTTP client.
    static net::HttpRequest build(const ApiAction& action, const std::string& timestamp);

    // Signs with a fresh timestamp and sends.
    static std::shared_ptr<net::HttpTask> post(const ApiAction& action, ApiCompletion completion);
};
