// A row tap: the activity's page, signed with the student's identity where
// the activity asks for it, and its click event.

#include "Class/Home/Activities/ActivityViewController.h"

#include "Class/Home/HomeScreen/HomeDestinations.h"

#include "Class/Core/Helpers/ItemAt.h"
#include "Class/Core/Accounts/LoginViewController.h"
#include "Class/Core/Requests/PartnerSignature.h"
#include "Class/Core/Accounts/StudentProfile.h"

#include "Platform/Foundation/Log.h"
#include "Platform/UI/Controllers/NavigationController.h"

std::optional<std::string> ActivityViewController::pageAddress(const sctivity& activity)
{
    const std::string url = activity.url.value_or("");
    if (activity.login_type != 0)
        return url;
    if (!StudentProfile::isSignedIn())
        return std::nullopt;
    return PartnerSignature::fromProfile().signedUrl(url);
}

void ActivityViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    const auto* row = itemAt(currentList(), indexPath.row);
    if (!row)
        return;
    const auto activity = *row; // the list may change while the page opens
    if (!activity->url) {
        // No page to open, signed or not; an empty address is a (blank) page.
        tableView.deselectRowAtIndexPath(indexPath, true);
        foundation::log("activity " + std::to_string(activity->huodong_id) + " has no page");
        return;
    }
    const auto address = pageAddress(*activity);
    auto navigation = navigationController();
    if (!address) {
        // The row stays selected under the login pop-up.
        if (navigation)
            LoginViewController::openOver(*navigation);
        return;
    }
    tableView.deselectRowAtIndexPath(indexPath, true);

    WebPageRequest page;
    page.name = kPageName;
    page.url = *address;
    page.gatherId = 1;
    page.shujuID = activity->huodong_id;
    if (!activity->imageUrl.empty())
        page.PicUrl = activity->imageUrl;
    auto web = HomeDestinations::webPage(page);

    const std::string code = tag == kCampusTab ? kCampusClickCode : kYouthBrandClickCode;
    clickEvent(code + std::to_string(activity->huodong_id), code);

    if (web && navigation)
        navigation->pushViewController(std::move(web), true);
}
