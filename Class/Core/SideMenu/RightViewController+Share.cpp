// Sharing the app from the menu.

#include "Class/Core/SideMenu/RightViewController.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Web/KXHtmlViewController.h"
#include "Class/Core/Accounts/StudentProfile.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Settings.h"
#include "Platform/Services/SharingClient.h"

void RightViewController::shareToSocial(ui::View* /*anchor*/)
{
    // A student who is not signed in gets the login pop-up instead of the share sheet.
    if (!StudentProfile::isSignedIn()) {
        openLoginPopup();
        return;
    }
    // The page address joins the product site setting with "web/m_index.html", and the same
    // address fills the content, the url and the description.
    const std::string page = ApiRequest::joinUrl(foundation::Settings::get(KXHtmlViewController::kProductSiteSetting),
                                                 "web/m_index.html");
    services::ShareContent content;
    content.content = "【Velmora】," + page;
    content.defaultContent = "Velmora";
    content.image = "Icon-76.png";
    content.title = "Velmora";
    content.url = page;
    content.description = page;
    services::ShareCompletionWithError done = [](services::ShareResult result, const services::ShareError& error) {
        // The completion only logs: a failure logs its code and description, and a success logs a
        // line. Any other result logs nothing.
        if (result == services::ShareResult::Fail)
            foundation::log("分享失败,错误码:" + std::to_string(error.code) + ",错误描述:" + error.description);
        else if (result == services::ShareResult::Success)
            foundation::log("分享成功");
    };
    services::SharingClient::shared().showShareActionSheet(content, std::move(done));
}
