// The school's advertisements in the carousel: one request per tab, its
// indicator stopped on every outcome.

#include "Class/Campus/WatchSchoolController.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Accounts/StudentProfile.h"

void WatchSchoolController::loadImages1()
{
    m_activityView->startAnimating();
    ApiRequest::post({ .path = "Ad/getSchoolAds",
                       .fields = { { "school_id", StudentProfile::schoolId("0") } },
                       .signs = { "school_id" } },
                     *this, &WatchSchoolController::adsDidReply);
}

void WatchSchoolController::adsDidReply(const ApiReply& reply)
{
    // Left turning, the indicator would outlast a request that is over.
    m_activityView->stopAnimating();
    if (!reply.check())
        return;
    // Anything but a list reads as no ads: the carousel stays empty and taps do nothing.
    m_bannerImagesName.push_back(reply.records<BannerItem>());
    m_scrollView->setImageArray(m_bannerImagesName);
}
