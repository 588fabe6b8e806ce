// The home screen's banner of a school.

#include "RefServer/ActionRegistry.h"
#include "RefServer/DemoData.h"

namespace refserver {
namespace {

// The school's banners in id order: {"id", "title", "pic", "url"} with full addresses.
ActionReply getIndexAds(const ActionContext& context)
{
    return ActionReply::json(context.data.queryJson("SELECT id, title, pic, url FROM banner WHERE school_id = ? ORDER BY id",
                                                    { context.request.field("school_id") }, { "pic", "url" },
                                                    context.apiRoot));
}

const ActionRegistration registration({
    schoolActionPath("Ad/getIndexAds"),
    { "school_id" },
    getIndexAds,
});

} // namespace
} // namespace refserver
