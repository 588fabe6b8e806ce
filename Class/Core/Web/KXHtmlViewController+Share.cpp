// Sharing the page and the partner's share report.

#include "Class/Core/Web/KXHtmlViewController.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Accounts/LoginViewController.h"
#include "Class/Core/Requests/PartnerSignature.h"
#include "Class/Core/Helpers/Retain.h"
#include "Class/Core/Widgets/StandardAlerts.h"
#include "Class/Core/Accounts/StudentProfile.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Settings.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Services/SharingClient.h"
#include "Platform/UI/Controllers/NavigationController.h"

// While signed out, opens the login screen over the navigation controller instead of sharing, and
// does nothing when there is none.
void KXHtmlViewController::shareToSocial(ui::Button&)
{
    if (!StudentProfile::isSignedIn()) {
        if (auto navigation = navigationController())
            LoginViewController::openOver(*navigation);
        return;
    }
    // The web view answers every script, with "" when the page has nothing.
    std::string title = kShareSuffix;
    std::string description = kDefaultDescription;
    // Without a web view, title and description keep their defaults; with one, both come from the
    // page.
    if (m_webView) {
        title = m_webView->stringByEvaluatingJavaScriptFromString("document.title");
        description = m_webView->stringByEvaluatingJavaScriptFromString(
            "document.getElementById('desc_content').innerHTML");
    }
    const std::string link = foundation::Settings::get(kProductSiteSetting);
    // The shared link also replaces the screen's url member; the page already shown is not
    // reloaded.
    url = link;

    services::ShareContent content;
    content.kind = services::ShareContentKind::NewsItem;
    content.content = description + link;
    content.defaultContent = "分享";
    // An absent PicUrl sends "" as the image.
    content.image = PicUrl.value_or("");
    content.title = title + kShareSuffix;
    content.url = link;
    content.description = link;

    // The callback holds what retain returns, so it can still reach the screen after the share
    // sheet closes.
    auto self = retain(*this);
    services::ShareCompletionWithError done = [self](services::ShareResult result,
                                                                     const services::ShareError& error) {
        switch (result) {
        case services::ShareResult::Fail:
            foundation::log("分享失败,错误码:" + std::to_string(error.code) + ",错误描述:" + error.description);
            break;
        case services::ShareResult::Success:
            foundation::log("分享成功");
            // Only a successful share is reported to the partner. Failures are logged with code
            // and description, and a cancel does nothing.
            self->addShare();
            break;
        case services::ShareResult::Cancel:
            break;
        }
    };
    services::SharingClient::shared().showShareActionSheet(content, std::move(done));
}

std::shared_ptr<net::HttpTask> KXHtmlViewController::addShare()
{
    const auto signature = PartnerSignature::fromProfile();
    // The report carries the mobile number and a signature: log that it goes, not what it holds.
    foundation::log("share report for student " + signature.studentid);
    auto self = retain(*this);
    const std::string address = ApiRequest::joinUrl(foundation::Settings::get("PARTNER_HOST"), "index.php?a=addshare");
    // An empty outcome shows the timeout alert, and a reply with JSON is only logged. Any other
    // outcome is dropped without a message.
    return net::HttpClient::shared().get(address, signature.queryFields(), [self](const net::HttpResult& result) {
        if (result.outcome == net::HttpOutcome::Empty) {
            StandardAlerts::showServerTimeout();
            return;
        }
        if (result.outcome == net::HttpOutcome::Reply && !result.json.empty())
            foundation::log("test share report answered");
    });
}
