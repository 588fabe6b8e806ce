#include "Platform/Services/AdvertisingClient.h"

#include "Platform/Foundation/Log.h"

namespace services {

AdvertisingClient& AdvertisingClient::shared()
{
    static AdvertisingClient client;
    return client;
}

void AdvertisingClient::setChannelID(int channelId, const std::string& description)
{
    m_channelId = channelId;
    m_channelDescription = description;
}

void AdvertisingClient::setInAppStore(bool on)
{
    m_inAppStore = on;
}

void AdvertisingClient::launchWithAppID(const std::string& appId)
{
    m_appId = appId;
    m_launched = true;
    foundation::log("advertising client launched");
}

void AdvertisingClient::reset()
{
    *this = AdvertisingClient();
}

} // namespace services
