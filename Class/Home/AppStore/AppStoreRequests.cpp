#include "Class/Home/AppStore/AppStoreRequests.h"

namespace appstore {

ApiAction action(std::string path, net::Fields fields)
{
    return { .path = std::move(path), .fields = std::move(fields), .signs = {}, .application = ApiApplication::AppStore };
}

ApiAction listAction(std::string path, long long minId)
{
    return action(std::move(path), { { "min_id", std::to_string(minId) } });
}

} // namespace appstore
