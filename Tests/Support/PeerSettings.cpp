/*
 * Builds the settings that aim every peer of the app at loopback addresses, and hands them over
 * either as in-process overrides or as a shell environment string. Peers::closed aims every TCP
 * peer at one closed TCP port and every UDP peer at one closed UDP port. peerSettings turns a
 * Peers into name/value pairs and derives the web pages' addresses from the API and partner URLs.
 * setPeerSettings and peerEnvironment both read that one list, so the two forms name the same
 * settings with the same values.
 */
#include "Tests/Support/PeerSettings.h"

#include "Platform/Foundation/Settings.h"

namespace testsupport {

std::string loopbackUrl(int port)
{
    return "http://127.0.0.1:" + std::to_string(port);
}

Peers Peers::closed(const ClosedPorts& ports)
{
    const std::string tcp = loopbackUrl(ports.tcp());
    const std::string udp = "127.0.0.1:" + std::to_string(ports.udp());
    // The stats URL keeps its "/Gather" path on the closed TCP port, and the campus gateway is
    // left empty.
    return { .api = tcp,
             .stats = tcp + "/Gather",
             .partner = tcp,
             .wifiTime = tcp,
             .wifiPopup = tcp,
             .pushRegistrar = udp,
             .dialerPort = ports.udp(),
             .campusGateway = {} };
}

std::vector<std::pair<std::string, std::string>> peerSettings(const Peers& peers)
{
    const std::string partnerHost = peers.partner.substr(peers.partner.find("//") + 2);
    return {
        { "API_BASE_URL", peers.api },
        { "STATS_URL", peers.stats },
        { "PARTNER_HOST", peers.partner },
        { "WIFI_TIME_URL", peers.wifiTime },
        { "WIFI_TIME_POPUP_URL", peers.wifiPopup },
        { "PUSH_REGISTRAR", peers.pushRegistrar },
        { "DIALER_SERVER", "127.0.0.1" },
        { "DIALER_PORT", std::to_string(peers.dialerPort) },
        { "CAMPUS_GATEWAY", peers.campusGateway },
        // Pages of the API server.
        { "WEB_DEFAULT_PAGE", peers.api + "/apps/demo/portal.html" },
        { "PRODUCT_URL", peers.api + "/apps/velmora" },
        { "SINA_REDIRECT_URI", peers.api + "/apps/oauth" },
        // Pages of the partner host.
        { "PARTNER_PAGE_LINK", peers.partner + "/t/minit" },
        { "DISCOUNT_PAGE_LINK", peers.partner + "/t/youhui" },
        { "MUSIC_HOST", partnerHost },
        { "NEWS_PAGE_URL", peers.partner + "/news/" },
        { "SNACK_SHOP_URL", peers.partner + "/" },
    };
}

void setPeerSettings(const Peers& peers)
{
    // Applied in the list's order, one Settings::set per name.
    for (const auto& [name, value] : peerSettings(peers))
        foundation::Settings::set(name, value);
}

std::string peerEnvironment(const Peers& peers)
{
    std::string assignments;
    for (const auto& [name, value] : peerSettings(peers))
        assignments += " VELMORA_" + name + "='" + value + "'";
    // Each assignment is added with a leading space, and substr(1) drops only the first one; the
    // list is never empty, so the result starts with the first prefixed name.
    return assignments.substr(1);
}

} // namespace testsupport
