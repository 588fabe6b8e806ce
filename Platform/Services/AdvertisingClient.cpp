/*
 * Records what the app registers with the advertising client and counts interstitial requests so
 * that other code can read them back. Each request posts its close callback to the main run loop
 * rather than calling it directly, so the callback runs only after the requesting code has
 * returned and the loop turns.
 */
#include "Platform/Services/AdvertisingClient.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"

namespace services {

AdvertisingClient& AdvertisingClient::shared()
{
    // A function-local static, created on first use. Every caller shares this one object.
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
    // Only the fact of launching is logged, never the app id.
    foundation::log("advertising client launched");
}

void AdvertisingClient::showInterstitial(std::function<void()> onClosed)
{
    ++m_interstitials;
    // Posting defers the call to the next run loop turn. An empty callback is only counted.
    if (onClosed)
        foundation::RunLoop::main().post(std::move(onClosed));
}

void AdvertisingClient::showFullScreenInterstitial(std::function<void()> onClosed)
{
    ++m_fullScreenInterstitials;
    if (onClosed)
        foundation::RunLoop::main().post(std::move(onClosed));
}

// The fields are replaced with a default-constructed instance, while shared() keeps returning the
// same object.
void AdvertisingClient::reset()
{
    *this = AdvertisingClient();
}

} // namespace services
