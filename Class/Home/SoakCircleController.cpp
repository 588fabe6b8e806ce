/*
 * Building the view sends the usage beacon, and the page address comes from settings and is kept
 * in url once it is non-empty.
 */
#include "Class/Home/SoakCircleController.h"

#include "Class/Home/PartnerBeacon.h"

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
    if (url.empty())
        url = foundation::Settings::get(kDiscountPageSetting);
    return url;
}
