// The four requests of the home screen (notices, banner, logo, version) and
// what their replies do. Each request holds the screen until its reply ran;
// the standard check ignores a failure and shows the server-timeout alert for
// an empty reply. The notices and the logo carry the number of their reload:
// only the newest reload's reply may fill the view.

#include "Class/Home/HomeScreen/HomeViewController.h"

#include "Class/Home/HomeScreen/HomeDestinations.h"
#include "Class/Home/HomeScreen/HomeSchoolReplies.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Helpers/ItemAt.h"
#include "Class/Core/Accounts/StudentProfile.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Media/ImageLoader.h"
#include "Platform/UI/Views/Application.h"
#include "Platform/UI/Controllers/NavigationController.h"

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

void HomeViewController::getDataList()
{
    schoolId = StudentProfile::schoolId("0");
    ApiRequest::post({ .path = "Menu/getHomeInferiorPicture",
                       .fields = { { "school_id", schoolId } },
                       .signs = { "school_id" } },
                     *this, &HomeViewController::dataListDidReply, ++m_noticesReload);
}

void HomeViewController::getBannerImage()
{
    schoolId = StudentProfile::schoolId("0");
    ApiRequest::post({ .path = "Ad/getIndexAds", .fields = { { "school_id", schoolId } }, .signs = { "school_id" } },
                     *this, &HomeViewController::bannerDidReply);
}

void HomeViewController::getschoolLogo()
{
    schoolId = StudentProfile::schoolId("-1");
    ApiRequest::post({ .path = "School/getSchoolLogo",
                       .fields = { { "school_id", schoolId } },
                       .signs = { "school_id" } },
                     *this, &HomeViewController::schoolLogoDidReply, ++m_logoReload);
}

void HomeViewController::getUpdateInfo()
{
    ApiRequest::post({ .path = "School/getUpdateInfo", .fields = { { "platType", "1" } }, .signs = { "platType" } },
                     *this, &HomeViewController::updateInfoDidReply);
}

void HomeViewController::bannerDidReply(const ApiReply& reply)
{
    if (!reply.check())
        return;
    // The carousel takes element 0 of what it is given as its pages.
    m_bannerList = reply.records<BannerItem>();
    if (!m_bannerList.empty()) {
        _bannerImagesName = { m_bannerList };
    } else {
        // It needs at least one page: two bundle pages that open nothing.
        const BannerItem fallback { .pic = kFallbackBannerPicture, .picText = kFallbackBannerPicture };
        _bannerImagesName = { BannerList(2, fallback) };
    }
    m_cycleScrollView->setImageArray(_bannerImagesName);
}

void HomeViewController::cycleScrollView(CycleScrollView&, int didSelectImageView)
{
    const auto* tapped = itemAt(m_bannerList, didSelectImageView);
    if (!tapped)
        return;
    const BannerItem& banner = *tapped;
    WebPageRequest page;
    page.name = "活动内容";
    page.gatherId = 1;
    page.url = banner.url;
    page.shujuID = banner.id;
    page.PicUrl = banner.picText;
    auto web = HomeDestinations::webPage(page);
    clickEvent("111010" + std::to_string(page.shujuID), "111010");
    if (auto navigation = navigationController(); web && navigation)
        navigation->pushViewController(std::move(web), true);
}

void HomeViewController::schoolLogoDidReply(unsigned reload, const ApiReply& reply)
{
    // A registration reloads the logo for school -1 and for the new school in
    // one turn: a reply to an older reload, whenever it lands, says nothing.
    if (reload != m_logoReload)
        return;
    if (!reply.check())
        return;
    const auto logos = reply.records<SchoolLogo>();
    if (logos.empty()) {
        media::ImageLoader::shared().cancel(logo.get());
        logo->setImage(media::Image::named("schoolNum"));
        return;
    }
    if (logos[0].logo)
        media::ImageLoader::shared().load(*logos[0].logo, media::Image::named("schoolNum"), logo);
}

void HomeViewController::updateInfoDidReply(const ApiReply& reply)
{
    if (!reply.check())
        return;
    const auto versions = reply.records<UpdateInfo>();
    if (versions.empty())
        return;
    const auto& newest = versions[0];
    if (!newest.newest_version || *newest.newest_version <= kBuildNumberValue)
        return;
    versionUpdateUrl = newest.url;
    m_updateAlert = ui::make<ui::AlertView>("升级提示", newest.msg, this, "下载",
                                          std::vector<std::string> { "取消" });
    m_updateAlert->show();
}

void HomeViewController::clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex)
{
    if (buttonIndex != alertView.cancelButtonIndex())
        return;
    if (!isAllowedDownloadAddress(versionUpdateUrl)) {
        if (!versionUpdateUrl.empty())
            foundation::log("update: the download address is not a web or App Store address; not opened");
        return;
    }
    ui::Application::shared().openURL(versionUpdateUrl);
}
