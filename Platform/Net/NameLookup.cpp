/*
 * Resolves a host name to its distinct IPv4 addresses as dotted text, in the order getaddrinfo
 * returns them.
 */
#include "Platform/Net/NameLookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>

namespace net {

std::vector<std::string> resolveIPv4(const std::string& host)
{
    std::vector<std::string> addresses;
    // An empty host, a failed lookup and a host with no IPv4 address all give an empty list.
    if (host.empty())
        return addresses;

    addrinfo hints {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0)
        return addresses;

    for (addrinfo* entry = found; entry; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET || !entry->ai_addr)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        auto* address = reinterpret_cast<sockaddr_in*>(entry->ai_addr);
        if (!inet_ntop(AF_INET, &address->sin_addr, text, sizeof text))
            continue;
        // The same address can come back in several entries; only its first occurrence is kept.
        if (std::find(addresses.begin(), addresses.end(), text) == addresses.end())
            addresses.emplace_back(text);
    }
    freeaddrinfo(found);
    return addresses;
}

} // namespace net
