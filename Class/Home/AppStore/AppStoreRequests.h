#pragma once
// The app-store actions: API server requests under "appstore/index.php/Mobile/"
// whose sign covers no field (MD5 of the timestamp and the signing key), as
// the server defines them.

#include "Class/Core/Requests/ApiRequest.h"

#include <cstdint>
#include <limits>
#include <string>

namespace appstore {

// The "min_id" of a list's first page: the largest signed 64-bit value.
constexpr long long kFirstPageMinId = std::numeric_limits<std::int64_t>::max();

constexpr const char* kIosAds = "AppAd/getIosAds";
constexpr const char* kGoodApps = "AppStore/getGoodIosApps";
constexpr const char* kIspApps = "AppStore/getIspIosApps";
constexpr const char* kClazz2Apps = "AppStore/getIosAppsByClazz2";
constexpr const char* kHotApps = "AppStore/getHotIosApps";
constexpr const char* kAppsByClazz = "AppStore/getIosAppsByClazz";
constexpr const char* kPlaySeek = "AppStore/getPlaySeek";

// An app-store action with its own fields, none of them signed.
ApiAction action(std::string path, net::Fields fields = {});
// A list action of one page: "min_id" as decimal text.
ApiAction listAction(std::string path, long long minId);

} // namespace appstore
