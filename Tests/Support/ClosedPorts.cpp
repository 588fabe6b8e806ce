#include "Tests/Support/ClosedPorts.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testsupport {

namespace {

// A loopback socket on a port of the system's choosing; its port in `port`.
int boundLoopbackSocket(int type, int& port)
{
    const int fd = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot hold a loopback port closed");
    port = ntohs(address.sin_port);
    // A UDP socket connected to itself matches no datagram from elsewhere,
    // so the system refuses those as it does on a port nobody holds.
    if (type == SOCK_DGRAM && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot hold a loopback UDP port closed");
    return fd;
}

} // namespace

ClosedPorts::ClosedPorts()
{
    m_tcp = boundLoopbackSocket(SOCK_STREAM, m_tcpPort);
    m_udp = boundLoopbackSocket(SOCK_DGRAM, m_udpPort);
}

ClosedPorts::~ClosedPorts()
{
    ::close(m_tcp);
    ::close(m_udp);
}

} // namespace testsupport
