// The clubs banner: its request, its reply and a tap on it.

#include "Class/Club/ClubsHome/SchoolClubViewController.h"

#include "Class/Club/ClubProfile.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Helpers/ItemAt.h"
#include "Class/Core/Web/KXHtmlViewController.h"

#include "Platform/UI/Controllers/NavigationController.h"

void SchoolClubViewController::getBanner()
{
    ApiRequest::post({ .path = "Organization/getOrganizationBanner",
                       .fields = { { "school_id", ClubProfile::schoolId() } },
                       .signs = { "school_id" } },
                     *this, &SchoolClubViewController::bannerDidReply);
}

void SchoolClubViewController::bannerDidReply(const ApiReply& reply)
{
    if (!reply.check() || !reply.isList())
        return;
    // The carousel takes element 0 of what it is given; an empty list shows nothing and takes no tap.
    _bannerImagesName = reply.records<BannerItem>();
    _topScrollView->setImageArray({ _bannerImagesName });
}

void SchoolClubViewController::cycleScrollView(CycleScrollView&, int didSelectImageView)
{
    const auto* banner = itemAt(_bannerImagesName, didSelectImageView);
    if (!banner)
        return;
    auto page = std::make_shared<KXHtmlViewController>();
    page->name = kBannerPageName;
    page->url = banner->url;
    if (auto navigation = navigationController())
        navigation->pushViewController(page, true);
}
