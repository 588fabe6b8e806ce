// The newest version of the app for a platform.

#include "RefServer/ActionRegistry.h"

namespace refserver {
namespace {

// Demo data: one entry for the phone platform (platType 1), newer than the
// app's build 20150707, downloaded from the App Store.
ActionReply getUpdateInfo(const ActionContext& context)
{
    auto list = nlohmann::json::array();
    if (context.request.field("platType") == "1") {
        list.push_back({
            { "id", "3" },
            { "platType", "1" },
            { "newest_version", "20150801" },
            { "version_name", "2.1" },
            { "msg", "新版本2.1：首页栏目可自定义，通知支持多图。" },
            { "url", "itms-apps://itunes.apple.com/app/id1000000001" },
        });
    }
    return ActionReply::json(list);
}

const ActionRegistration registration({
    schoolActionPath("School/getUpdateInfo"),
    { "platType" },
    getUpdateInfo,
});

} // namespace
} // namespace refserver
