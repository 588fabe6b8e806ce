// The four requests of the home screen (notices, banner, logo, version) and
// what their replies do. Each completion holds the screen until it runs; a
// transport failure is ignored, a completion without a reply object shows the
// server-timeout alert.

#include "Class/Home/Controller/HomeViewController.h"

#include "Class/Home/HomeDestinations.h"

#include "Class/Core/ApiRequest.h"
#include "Class/Core/StandardAlerts.h"
#include "Class/Core/StatisticsTime.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Media/ImageLoader.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/NavigationController.h"

#include <algorithm>
#include <cctype>

namespace {

// The fallback carousel pages when the school has no banner.
constexpr const char* kFallbackBannerPicture = "banner3.jpg";

// Only web and App Store addresses may be opened from a server reply.
bool isAllowedDownloadAddress(const std::string& url)
{
    std::string lower = url;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* scheme : { "http://", "https://", "itms-apps://" }) {
        if (lower.rfind(scheme, 0) == 0 && lower.size() > std::char_traits<char>::length(scheme))
            return true;
    }
    return false;
}

} // namespace

// Returns the saved text for the key, or fallback when the key has none.
std::string HomeViewController::profileValue(const std::string& key, const std::string& fallback) const
{
    return foundation::UserDefaults::standard().stringForKeyIfPresent(key).value_or(fallback);
}

void HomeViewController::getDataList()
{
    // A missing school id is sent as "0" here and for the banner, but as "-1" for the logo.
    schoolId = profileValue("school_id", "0");
    auto self = std::static_pointer_cast<HomeViewController>(shared_from_this());
    ApiRequest::post({ "Menu/getHomeInferiorPicture", { { "school_id", schoolId } }, { schoolId } },
                     [self](const ApiReply& reply) { self->dataListDidReply(reply); });
}

void HomeViewController::getBannerImage()
{
    schoolId = profileValue("school_id", "0");
    auto self = std::static_pointer_cast<HomeViewController>(shared_from_this());
    ApiRequest::post({ "Ad/getIndexAds", { { "school_id", schoolId } }, { schoolId } },
                     [self](const ApiReply& reply) { self->bannerDidReply(reply); });
}

void HomeViewController::getschoolLogo()
{
    schoolId = profileValue("school_id", "-1");
    auto self = std::static_pointer_cast<HomeViewController>(shared_from_this());
    ApiRequest::post({ "School/getSchoolLogo", { { "school_id", schoolId } }, { schoolId } },
                     [self](const ApiReply& reply) { self->schoolLogoDidReply(reply); });
}

void HomeViewController::getUpdateInfo()
{
    auto self = std::static_pointer_cast<HomeViewController>(shared_from_this());
    // The version request always sends platType "1".
    ApiRequest::post({ "School/getUpdateInfo", { { "platType", "1" } }, { "1" } },
                     [self](const ApiReply& reply) { self->updateInfoDidReply(reply); });
}

void HomeViewController::bannerDidReply(const ApiReply& reply)
{
    if (reply.isFailure())
        return;
    if (reply.isEmpty()) {
        StandardAlerts::showServerTimeout();
        return;
    }
    // The carousel takes element 0 of what it is given as its pages.
    const auto& list = reply.list();
    // _bannerImagesName is rebuilt on each reply. It holds one element: either the whole list or
    // the fallback pages.
    _bannerImagesName = foundation::Json::array();
    if (!list.empty()) {
        // bannerList keeps the server's banners in page order, and cycleScrollView indexes it by
        // the tapped page.
        bannerList = list;
        _bannerImagesName.push_back(list);
    } else {
        // It needs at least one page: two bundle pages that open nothing.
        bannerList = foundation::Json::array();
        foundation::Json pages = foundation::Json::array();
        for (int i = 0; i < 2; ++i)
            pages.push_back({ { "pic", kFallbackBannerPicture } });
        _bannerImagesName.push_back(std::move(pages));
    }
    cycleScrollView_->setImageArray(_bannerImagesName);
}

void HomeViewController::cycleScrollView(CycleScrollView&, int didSelectImageView)
{
    // A negative index, or one at or past the size of bannerList, does nothing.
    if (didSelectImageView < 0 || static_cast<size_t>(didSelectImageView) >= bannerList.size())
        return;
    const auto& banner = bannerList[static_cast<size_t>(didSelectImageView)];
    WebPageRequest page;
    page.name = "活动内容";
    page.gatherId = 1;
    page.url = foundation::textOf(banner, "url");
    page.shujuID = foundation::intOf(banner, "id");
    page.PicUrl = foundation::textOf(banner, "pic");
    auto web = HomeDestinations::webPage(page);
    // A banner of id 25 gives the resource id "11101025".
    const std::string resourceId = "111010" + std::to_string(page.shujuID);
    // The tap is logged before the push, even when no page or no navigation controller follows.
    click(resourceId, "2", statisticsTimeNow(), "0", className() + "111010", "");
    if (auto navigation = navigationController(); web && navigation)
        navigation->pushViewController(std::move(web), true);
}

void HomeViewController::schoolLogoDidReply(const ApiReply& reply)
{
    if (reply.isFailure())
        return;
    if (reply.isEmpty()) {
        StandardAlerts::showServerTimeout();
        return;
    }
    const auto& list = reply.list();
    if (list.empty()) {
        // Pending loads into the logo view are cancelled before the bundle picture "schoolNum" is
        // set.
        media::ImageLoader::shared().cancel(logo.get());
        logo->setImage(media::Image::named("schoolNum"));
        return;
    }
    // Loads the "logo" field of the first element, with "schoolNum" as the fallback picture.
    media::ImageLoader::shared().loadJson(list[0], "logo", media::Image::named("schoolNum"), logo);
}

void HomeViewController::updateInfoDidReply(const ApiReply& reply)
{
    if (reply.isFailure())
        return;
    if (reply.isEmpty()) {
        StandardAlerts::showServerTimeout();
        return;
    }
    const auto& list = reply.list();
    if (list.empty())
        return;
    const auto& newest = list[0];
    // An update is offered only when newest_version is present and above this build's number. With
    // build 30, newest 31 shows the alert, and newest 30 does not.
    if (!foundation::has(newest, "newest_version") || foundation::int64Of(newest, "newest_version") <= kBuildNumberValue)
        return;
    // The address is kept until the alert's button is tapped.
    versionUpdateUrl = foundation::textOf(newest, "url");
    // 下载 is passed in the cancel-button place and 取消 among the other buttons.
    updateAlert = ui::make<ui::AlertView>("升级提示", foundation::textOf(newest, "msg"), this, "下载",
                                          std::vector<std::string> { "取消" });
    updateAlert->show();
}

void HomeViewController::clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex)
{
    // So only the cancel index, the 下载 button, goes on to open the address.
    if (buttonIndex != alertView.cancelButtonIndex())
        return;
    // A disallowed address is not opened, and it is logged only when it is not empty.
    if (!isAllowedDownloadAddress(versionUpdateUrl)) {
        if (!versionUpdateUrl.empty())
            foundation::log("update: the download address is not a web or App Store address; not opened");
        return;
    }
    ui::Application::shared().openURL(versionUpdateUrl);
}
