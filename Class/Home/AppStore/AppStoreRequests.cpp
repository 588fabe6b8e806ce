/*
 * Builds app-store API actions: a path plus fields tagged as the AppStore application, and list
 * pages carrying min_id as text.
 */
#include "Class/Home/AppStore/AppStoreRequests.h"

namespace appstore {

ApiAction action(std::string path, net::Fields fields)
{
    // Nothing is signed but the timestamp.
    ApiAction request;
    request.path = std::move(path);
    request.fields = std::move(fields);
    request.application = ApiApplication::AppStore;
    return request;
}

ApiAction listAction(std::string path, long long minId)
{
    return action(std::move(path), { { "min_id", std::to_string(minId) } });
}

} // namespace appstore
