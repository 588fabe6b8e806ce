#pragma once
// Stand-in for the advertising client: it keeps what the app registered, so
// tests and the driver can see it. The advertising id is a key: it is kept
// for comparison but never logged.

#include <functional>
#include <string>

namespace services {

class AdvertisingClient {
public:
    static AdvertisingClient& shared();

    void setChannelID(int channelId, const std::string& description);
    void setInAppStore(bool on);
    void launchWithAppID(const std::string& appId);

    // Interstitials: the stand-in has no ads to show, so each request is
    // counted and closed on the next turn of the run loop, calling onClosed.
    void showInterstitial(std::function<void()> onClosed);
    void showFullScreenInterstitial(std::function<void()> onClosed);
    int interstitialRequests() const { return m_interstitials; }
    int fullScreenInterstitialRequests() const { return m_fullScreenInterstitials; }

    int channelId() const { return m_channelId; }
    const std::string& channelDescription() const { return m_channelDescription; }
    bool inAppStore() const { return m_inAppStore; }
    bool isLaunched() const { return m_launched; }
    const std::string& appId() const { return m_appId; }

    // Back to a fresh state (tests and the driver start from here).
    void reset();

private:
    int m_channelId { 0 };
    std::string m_channelDescription;
    bool m_inAppStore { false };
    bool m_launched { false };
    std::string m_appId;
    int m_interstitials { 0 };
    int m_fullScreenInterstitials { 0 };
};

} // namespace services
