// The harness keeps tests away from whatever else runs on the machine: the
// ports it holds closed refuse, and a test program's environment is its own.

#include "Tests/Support/ClosedPorts.h"
#include "Tests/Support/HangGuard.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

extern char** environ;

namespace {

// errno of a loopback exchange with the port: a TCP connect, or a UDP datagram and the wait for its answer.
int refusal(int type, int port)
{
    const int fd = ::socket(AF_INET, type, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    int error = 0;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        error = errno;
    } else if (type == SOCK_DGRAM) {
        timeval wait { static_cast<time_t>(testsupport::kHangGuardSeconds), 0 };
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        char byte = 0;
        ::send(fd, "x", 1, 0);
        if (::recv(fd, &byte, 1, 0) < 0)
            error = errno;
    }
    ::close(fd);
    return error;
}

TEST(ClosedPortsTest, AConnectionAndADatagramAreRefusedAtOnce)
{
    testsupport::ClosedPorts ports;
    EXPECT_EQ(refusal(SOCK_STREAM, ports.tcp()), ECONNREFUSED);
    EXPECT_EQ(refusal(SOCK_DGRAM, ports.udp()), ECONNREFUSED);
}

TEST(TestProcessEnvironmentTest, HomeIsATemporaryFolderAndTheShellsSettingsAreGone)
{
    const char* home = std::getenv("HOME");
    ASSERT_TRUE(home);
    EXPECT_NE(std::string(home).find("velmora-test-home-"), std::string::npos) << home;
    EXPECT_TRUE(std::filesystem::is_directory(home));
    EXPECT_FALSE(std::getenv("DBUS_SESSION_BUS_ADDRESS"));
    for (char** entry = environ; *entry; ++entry) {
        const std::string assignment = *entry;
        if (assignment.rfind("VELMORA_", 0) == 0) {
            EXPECT_EQ(assignment.rfind("VELMORA_TEST_HOME=", 0), 0u) << assignment;
        }
    }
}

} // namespace
