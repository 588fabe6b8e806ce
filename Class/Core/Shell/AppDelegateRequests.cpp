// The two start-up requests: the side menu's background picture and the
// start advertisement. An empty reply shows the server-timeout alert; a
// transport failure is ignored.

#include "Class/Core/Shell/AppDelegate.h"
#include "Class/Core/Shell/PictureRecord.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Helpers/HelpUtil.h"
#include "Class/Core/Accounts/StudentProfile.h"

#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Foundation/Value.h"

#include <optional>

namespace {

// The first record of a non-empty list reply, else nothing.
std::optional<PictureRecord> firstRecord(const ApiReply& reply)
{
    const auto records = reply.records<PictureRecord>();
    if (records.empty())
        return std::nullopt;
    return records.front();
}

} // namespace

void AppDelegate::getbackgroundImage()
{
    const ApiAction action {
        .path = "PersonalCenter/getPersonalMap",
        .fields = { { "school_id", StudentProfile::schoolId("-1") } },
        .signs = { "school_id" },
    };
    ApiRequest::post(action, [](const ApiReply& reply) {
        if (!reply.check())
            return;
        if (const auto first = firstRecord(reply))
            foundation::UserDefaults::standard().setObject(first->pic, "backpic");
    });
}

void AppDelegate::getStart()
{
    const ApiAction action {
        .path = "Ad/getStartAd",
        .fields = { { "school_id", StudentProfile::schoolId("0") } },
        .signs = { "school_id" },
    };
    ApiRequest::post(action, [weak = weakly(*this)](const ApiReply& reply) {
        if (!reply.check())
            return;
        // The view is read now: a reply after the cover went loads into a view nobody sees.
        auto self = weak.lock();
        const auto first = firstRecord(reply);
        if (self && first)
            HelpUtil::downloadImage(first->picAddress, nullptr, self->TopImageView);
    });
}
