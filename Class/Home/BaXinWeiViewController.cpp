/*
 * Sends the usage beacon when data is gathered. It also keeps the news page address, which is read
 * from settings the first time it is asked for while empty.
 */
#include "Class/Home/BaXinWeiViewController.h"

#include "Class/Home/PartnerBeacon.h"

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
