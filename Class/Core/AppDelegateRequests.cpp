// The two start-up requests: the side menu's background picture and the
// start advertisement. An empty reply shows the server-timeout alert; a
// transport failure is ignored.

#include "Class/Core/AppDelegate.h"

#include "Class/Core/ApiRequest.h"
#include "Class/Core/HelpUtil.h"
#include "Class/Core/StandardAlerts.h"

#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Foundation/Value.h"

namespace {

std::string profileSchoolId(const std::string& fallback)
{
    return foundation::UserDefaults::standard().stringForKeyIfPresent("school_id").value_or(fallback);
}

// The first record of a non-empty list reply, else nothing.
const foundation::Json* firstRecord(const ApiReply& reply)
{
    const auto& list = reply.list();
    return list.empty() ? nullptr : &list.front();
}

} // namespace

void AppDelegate::getbackgroundImage()
{
    const auto schoolId = profileSchoolId("-1");
    ApiRequest::post({ "PersonalCenter/getPersonalMap", { { "school_id", schoolId } }, { schoolId } },
                     [](const ApiReply& reply) {
                         if (reply.isEmpty()) {
                             StandardAlerts::showServerTimeout();
                             return;
                         }
                         if (const auto* first = firstRecord(reply)) {
                             auto& defaults = foundation::UserDefaults::standard();
                             defaults.setObject(foundation::textOf(*first, "pic"), "backpic");
                         }
                     });
}

void AppDelegate::getStart()
{
    const auto schoolId = profileSchoolId("0");
    std::weak_ptr<AppDelegate> weak = shared_from_this();
    ApiRequest::post({ "Ad/getStartAd", { { "school_id", schoolId } }, { schoolId } },
                     [weak](const ApiReply& reply) {
                         if (reply.isEmpty()) {
                             StandardAlerts::showServerTimeout();
                             return;
                         }
                         // The view is read now: a reply after the cover went loads into a view nobody sees.
                         auto self = weak.lock();
                         const auto* first = firstRecord(reply);
                         if (self && first)
                             HelpUtil::downloadImage(*first, "pic", nullptr, self->TopImageView);
                     });
}
