#pragma once
// The sharing platforms connected as start-up connects them (Sina Weibo and
// WeChat twice each: plain and with their kits), and the rows of the share
// sheet they give.

#include "Platform/Services/SharingClient.h"

#include <string>
#include <vector>

namespace coretest {

inline void connectSharePlatforms()
{
    auto& sharing = services::SharingClient::shared();
    sharing.registerApp("share-key");
    sharing.connectSinaWeibo("2015070701", "sina-secret", "http://127.0.0.1/oauth");
    sharing.connectSinaWeibo("2015070701", "sina-secret", "http://127.0.0.1/oauth", true);
    sharing.connectTencentWeibo("2015070702", "tencent-secret", "http://127.0.0.1/product", true);
    sharing.connectWeChat("wx2015070703", true);
    sharing.connectWeChat("wx2015070703", "wechat-secret", true);
    sharing.connectQZone("2015070704", "qq-key", true);
}

inline const std::vector<std::string> kShareSheetRows { "新浪微博", "腾讯微博", "微信", "QQ空间", "取消" };

// What a person picks on the sheet: a platform's row (that platform may
// still refuse the share) or "取消".
inline constexpr const char* kFirstSharePlatform = "新浪微博";
inline constexpr const char* kShareCancel = "取消";

} // namespace coretest
