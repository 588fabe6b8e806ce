#include "RefServer/ConnectionDrop.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace refserver {
namespace {

int portOf(const sockaddr_storage& address)
{
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

// Ports of a connected socket; false for anything else (listeners, files).
bool portsOf(int fd, int& localPort, int& remotePort)
{
    sockaddr_storage local {};
    sockaddr_storage peer {};
    socklen_t localLength = sizeof local;
    socklen_t peerLength = sizeof peer;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0)
        return false;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0)
        return false;
    localPort = portOf(local);
    remotePort = portOf(peer);
    return true;
}

// Shuts down every connected socket of this process that matches. A client
// socket of this process talking to the listener has the two ports the other
// way round, so it never matches on the local port.
int shutdownMatching(const std::function<bool(int local, int remote)>& matches)
{
    int count = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        const auto name = entry.path().filename().string();
        char* end = nullptr;
        const long fd = std::strtol(name.c_str(), &end, 10);
        if (end == name.c_str() || *end != '\0')
            continue;
        int local = 0;
        int remote = 0;
        if (portsOf(static_cast<int>(fd), local, remote) && matches(local, remote)) {
            shutdown(static_cast<int>(fd), SHUT_RDWR);
            ++count;
        }
    }
    return count;
}

} // namespace

bool dropConnection(int localPort, int remotePort)
{
    return shutdownMatching([&](int local, int remote) { return local == localPort && remote == remotePort; }) > 0;
}

int dropConnections(int localPort)
{
    return shutdownMatching([&](int local, int) { return local == localPort; });
}

} // namespace refserver
