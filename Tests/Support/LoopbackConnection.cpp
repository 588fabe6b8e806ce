#include "Tests/Support/LoopbackConnection.h"

#include <arpa/inet.h>
#include <cstdint>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

int connectToLoopback(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // A failed socket() returns -1 as it is; a failed connect closes the socket, so the caller
    // gets -1 and no open descriptor.
    if (fd >= 0 && !connectSocketToLoopback(fd, port)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool connectSocketToLoopback(int fd, int port)
{
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    return ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

} // namespace testsupport
