/*
 * Fills url from the news page setting when empty, then loads it; the logged beacon goes only
 * through getherData.
 */
#include "Class/Home/Partners/BaXinWeiViewController.h"

#include "Class/Home/Partners/PartnerBeacon.h"

#include "Platform/Foundation/Settings.h"

void BaXinWeiViewController::getherData()
{
    sendLoggedBeacon(kUsageBeaconType);
}

std::string BaXinWeiViewController::pageAddress()
{
    if (url.empty())
        url = foundation::Settings::get(kNewsPageSetting);
    return url;
}
