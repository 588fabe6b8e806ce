#pragma once
// How every screen talks to the API server: a form POST to the action's
// address carrying the action's own fields, then "timestamp" (milliseconds)
// and "sign" = MD5 of the signed values in the action's order, the timestamp
// and the signing key. The completion runs on the main loop with the reply's
// class; it is never called after the task was cancelled.
//
// A request is written with designated initialisers and names what it signs:
//
//     ApiRequest::post({ .path = "Ad/getIndexAds",
//                        .fields = { { "school_id", schoolId } },
//                        .signs = { "school_id" } },
//                      *this, &HomeViewController::bannerDidReply);

#include "Class/Core/Requests/ApiReply.h"
#include "Class/Core/Helpers/Retain.h"

#include "Platform/Net/HttpClient.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

enum class ApiApplication {
    School,   // "school/index.php/Mobile/"
    AppStore, // "appstore/index.php/Mobile/"
};

// One value an action signs: one of its fields by name (the usual case, written
// as the plain name), or a fixed value that is signed but never sent.
class ApiSign {
public:
    ApiSign(const char* fieldName) : m_text(fieldName) {}
    ApiSign(std::string fieldName) : m_text(std::move(fieldName)) {}
    static ApiSign value(std::string fixedValue)
    {
        ApiSign sign(std::move(fixedValue));
        sign.m_fixed = true;
        return sign;
    }

    bool isFixedValue() const { return m_fixed; }
    // The field's name, or the fixed value.
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
    bool m_fixed { false };
};

struct ApiAction {
    std::string path;           // controller and action: "Menu/getHomeInferiorPicture"
    net::Fields fields;         // the action's own fields, in the order they are sent
    std::vector<ApiSign> signs; // what the action signs, in its order (may be empty)
    ApiApplication application { ApiApplication::School };
    // Fields that carry the sign a second time ("token"), sent between "timestamp" and "sign".
    std::vector<std::string> signCopies;
    // Raw: the reply body holds JSON whatever content type the server gives it.
    net::ReplyKind replyKind { net::ReplyKind::Json };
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
    // The values the action signs, its named fields looked up in its fields.
    // Naming a field the action does not send is a programming error (std::logic_error).
    static std::vector<std::string> signedValues(const ApiAction& action);
    // The action's fields followed by "timestamp", the sign copies and "sign".
    static net::Fields signedFields(const ApiAction& action, const std::string& timestamp);
    // The whole POST, ready for the HTTP client.
    static net::HttpRequest build(const ApiAction& action, const std::string& timestamp);

    // Signs with a fresh timestamp and sends. A completion that throws is logged.
    static std::shared_ptr<net::HttpTask> post(const ApiAction& action, ApiCompletion completion);

    // The screen-bound form: didReply runs on screen when the reply comes. The
    // request holds the screen until then, so a request that a screen started
    // runs to its end after the screen closed.
    template<class Screen, class Handler>
    static std::shared_ptr<net::HttpTask> post(const ApiAction& action, Screen& screen,
                                               void (Handler::*didReply)(const ApiReply&))
    {
        static_assert(std::is_base_of_v<Handler, Screen>);
        return post(action, [self = retain(screen), didReply](const ApiReply& reply) { ((*self).*didReply)(reply); });
    }

    // The screen-bound form with values bound ahead of the reply: didReply
    // runs as didReply(bound..., reply), for a request that hands its handler
    // what it started with (the tab that asked, the HUD it ends).
    template<class Screen, class Method, class... Bound>
        requires(sizeof...(Bound) > 0 && std::is_member_function_pointer_v<Method>)
    static std::shared_ptr<net::HttpTask> post(const ApiAction& action, Screen& screen, Method didReply, Bound... bound)
    {
        static_assert(std::is_invocable_v<Method, Screen&, const Bound&..., const ApiReply&>);
        return post(action, [self = retain(screen), didReply, ... bound = std::move(bound)](const ApiReply& reply) {
            ((*self).*didReply)(bound..., reply);
        });
    }

    // The weak form, for a reply that means nothing once its screen is gone:
    // the reply of a screen that no longer exists is dropped.
    template<class Screen, class Handler>
    static std::shared_ptr<net::HttpTask> postWeak(const ApiAction& action, Screen& screen,
                                                   void (Handler::*didReply)(const ApiReply&))
    {
        static_assert(std::is_base_of_v<Handler, Screen>);
        return post(action, [weak = weakly(screen), didReply](const ApiReply& reply) {
            if (auto self = weak.lock())
                ((*self).*didReply)(reply);
        });
    }
};
