// The partner's activity post "index.php?a=game", signed with the partner
// signature. Nothing in the app sends it yet.

#include "Class/Home/Activities/ActivityViewController.h"

#include "Class/Core/Requests/ApiReply.h"
#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Requests/PartnerSignature.h"
#include "Class/Core/Helpers/Retain.h"

#include "Platform/Foundation/Settings.h"
#include "Platform/Net/HttpClient.h"

std::shared_ptr<net::HttpTask> ActivityViewController::getNewActivity()
{
    showHUD();
    const auto signature = PartnerSignature::fromProfile();
    const auto address = ApiRequest::joinUrl(foundation::Settings::get("PARTNER_HOST"), "index.php?a=game");
    return net::HttpClient::shared().postForm(address, signature.queryFields(), [self = retain(*this)](net::HttpResult& result) {
        const auto reply = ApiReply::from(std::move(result));
        reply.check(); // the server-timeout alert of an empty reply
        if (reply.isFailure()) {
            self->hideHUD();
            return;
        }
        self->endRequest();
    });
}
