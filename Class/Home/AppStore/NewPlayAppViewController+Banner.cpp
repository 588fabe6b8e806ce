// The banner of app promotions, which opens a promotion's web page, and the usage beacon.

#include "Class/Home/AppStore/AppStoreRequests.h"
#include "Class/Home/AppStore/NewPlayAppViewController.h"

#include "Class/Core/Helpers/ItemAt.h"
#include "Class/Core/Web/KXHtmlViewController.h"
#include "Class/Core/Statistics/UsageBeacon.h"

#include "Platform/UI/Controllers/NavigationController.h"

void NewPlayAppViewController::getbannerData()
{
    ApiRequest::post(appstore::action(appstore::kIosAds), *this, &NewPlayAppViewController::bannerDidReply);
}

void NewPlayAppViewController::bannerDidReply(const ApiReply& reply)
{
    if (!reply.check({ .onFailure = AlertText { "提示", "网络错误", "确定" } }))
        return;
    // The carousel needs an item: an object or an empty list shows nothing.
    auto banners = reply.records<BannerItem>();
    if (banners.empty())
        return;
    _bannerImagesName.push_back(std::move(banners));
    topImageView->setImageArray(_bannerImagesName);
}

void NewPlayAppViewController::cycleScrollView(CycleScrollView&, int didSelectImageView)
{
    if (_bannerImagesName.empty())
        return;
    const auto* banner = itemAt(_bannerImagesName.front(), didSelectImageView);
    if (!banner)
        return;
    auto page = std::make_shared<KXHtmlViewController>();
    page->name = "应用详情";
    page->url = banner->url;
    if (auto navigation = navigationController())
        navigation->pushViewController(std::move(page), true);
}

void NewPlayAppViewController::gettherData()
{
    UsageBeacon::send(kBeaconType);
}
