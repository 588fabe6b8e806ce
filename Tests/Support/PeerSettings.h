#pragma once
// Every setting that names a server the app talks to, given as a test gives
// them: a test points each peer at a server of its own or at a port it holds
// closed, never at a default, where the demo servers of ./run may be
// answering on the same machine. The web pages' addresses follow the API
// server and the partner host they belong to.

#include "Tests/Support/ClosedPorts.h"

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct Peers {
    std::string api;           // "http://127.0.0.1:<port>"
    std::string stats;         // the statistics collector, "http://127.0.0.1:<port>/Gather"
    std::string partner;       // "http://127.0.0.1:<port>"
    std::string wifiTime;      // "http://127.0.0.1:<port>"
    std::string wifiPopup;     // "http://127.0.0.1:<port>"
    std::string pushRegistrar; // "127.0.0.1:<port>" (UDP)
    int dialerPort { 0 };      // the dialer's authentication server on 127.0.0.1 (UDP)
    // The campus gateway, "127.0.0.1:<port>" (UDP); empty: the outside probes
    // ask the loopback stand-in addresses themselves.
    std::string campusGateway;

    // Every peer at these closed ports.
    static Peers closed(const ClosedPorts& ports);
};

std::string loopbackUrl(int port);

// Setting name and value for every peer.
std::vector<std::pair<std::string, std::string>> peerSettings(const Peers& peers);

// The same as Settings::set overrides, for a test in this process.
void setPeerSettings(const Peers& peers);

// The same as the environment of a program a test starts through the shell:
// "VELMORA_API_BASE_URL='...' ...", for `env` on its command line.
std::string peerEnvironment(const Peers& peers);

} // namespace testsupport
