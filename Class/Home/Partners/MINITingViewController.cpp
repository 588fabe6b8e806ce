/*
 * Shows the partner page titled by txtTitle or the default, sends its usage beacon after loading,
 * and signs the stored or default partner address afresh each appearance.
 */
#include "Class/Home/Partners/MINITingViewController.h"

#include "Class/Core/Requests/PartnerSignature.h"
#include "Class/Core/Statistics/UsageBeacon.h"

#include "Platform/Foundation/Settings.h"

std::string MINITingViewController::barTitle() const
{
    return txtTitle.empty() ? kDefaultTitle : txtTitle;
}

void MINITingViewController::pageDidLoad()
{
    getherData();
}

void MINITingViewController::getherData()
{
    UsageBeacon::send(kUsageBeaconType);
}

std::string MINITingViewController::pageAddress()
{
    if (url.empty())
        url = foundation::Settings::get(kPartnerPageSetting);
    return PartnerSignature::fromProfile().signedUrl(url);
}
