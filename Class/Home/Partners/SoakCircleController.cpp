/*
 * Opens the discount partner page: building the view sends the usage beacon, and the page address
 * is read from settings, then kept in url.
 */
#include "Class/Home/Partners/SoakCircleController.h"

#include "Class/Home/Partners/PartnerBeacon.h"

#include "Platform/Foundation/Settings.h"

void SoakCircleController::viewBuilt()
{
    getherData();
}

void SoakCircleController::getherData()
{
    sendLoggedBeacon(kUsageBeaconType);
}

std::string SoakCircleController::pageAddress()
{
    // An empty url means not yet read, so an empty setting is read again on each call.
    if (url.empty())
        url = foundation::Settings::get(kDiscountPageSetting);
    return url;
}
