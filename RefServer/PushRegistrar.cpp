/*
 * Receives UDP datagrams on loopback and keeps each one decoded, under a mutex. start binds the
 * socket and runs serve on its own thread. serve polls in 50 ms steps, so stop, which sets
 * m_stopping, is seen within one step before stop joins the thread and closes the socket. Readers
 * copy or count the reports. waitForReports sleeps on m_arrived, which serve signals after each
 * report.
 */
#include "RefServer/PushRegistrar.h"

#include "RefServer/ServerSettings.h"

#include "Platform/Foundation/Settings.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace refserver {

namespace {

// The datagram's layout as the registrar reads it.
constexpr size_t kDatagramSize = 80;
constexpr size_t kTokenOffset = 16;
constexpr std::uint32_t kTokenLength = 64;

// Reads width bytes from offset as one big-endian number; the caller checks first that those bytes
// are there.
std::uint64_t readBigEndian(const std::string& bytes, size_t offset, size_t width)
{
    std::uint64_t value = 0;
    for (size_t i = 0; i < width; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

} // namespace

PushReport decodePushReport(const std::string& bytes)
{
    PushReport report;
    report.bytes = bytes;
    // Each field is read only when the datagram reaches its end, so a short datagram leaves the
    // later fields at 0.
    if (bytes.size() >= 2)
        report.head = static_cast<std::uint16_t>(readBigEndian(bytes, 0, 2));
    if (bytes.size() >= 10)
        report.mobile = static_cast<std::int64_t>(readBigEndian(bytes, 2, 8));
    if (bytes.size() >= 12)
        report.kind = static_cast<std::uint16_t>(readBigEndian(bytes, 10, 2));
    if (bytes.size() >= kTokenOffset)
        report.length = static_cast<std::uint32_t>(readBigEndian(bytes, 12, 4));
    // substr stops at the end of the datagram, so the token holds only the bytes that came,
    // however large length is.
    if (bytes.size() > kTokenOffset)
        report.token = bytes.substr(kTokenOffset, report.length);
    // complete needs exactly 80 bytes, which is the 16 header bytes plus a 64-byte token.
    report.complete = bytes.size() == kDatagramSize && report.head == 3 && report.kind == 3
        && report.length == kTokenLength;
    return report;
}

int PushRegistrar::defaultPort()
{
    registerServerSettings();
    const auto setting = foundation::Settings::get("PUSH_REGISTRAR");
    // Only the text after the last colon is the port; with no colon the default stands.
    const auto colon = setting.rfind(':');
    constexpr int kDefaultPort = 8081;
    if (colon == std::string::npos)
        return kDefaultPort;
    return static_cast<int>(
        foundation::Settings::numberIn("PUSH_REGISTRAR", setting.substr(colon + 1), kDefaultPort, foundation::kPortRange));
}

PushRegistrar::~PushRegistrar()
{
    stop();
}

bool PushRegistrar::start(int port)
{
    // Restarting first stops any thread and socket already running.
    stop();
    m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0) {
        m_error = "no UDP socket for the push-token registrar";
        return false;
    }
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // With port 0 the system picks the port, and getsockname reads back which one it chose.
    socklen_t length = sizeof address;
    if (::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        m_error = "cannot listen for the push-token registrar on 127.0.0.1:" + std::to_string(port);
        ::close(m_fd);
        m_fd = -1;
        return false;
    }
    m_port = ntohs(address.sin_port);
    m_stopping = false;
    m_thread = std::thread([this] { serve(); });
    return true;
}

void PushRegistrar::stop()
{
    m_stopping = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

void PushRegistrar::serve()
{
    char buffer[2048];
    while (!m_stopping) {
        pollfd waiting { m_fd, POLLIN, 0 };
        if (::poll(&waiting, 1, 50) <= 0)
            continue;
        // A datagram longer than the buffer arrives cut to 2048 bytes.
        const auto received = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (received < 0)
            continue;
        auto report = decodePushReport(std::string(buffer, static_cast<size_t>(received)));
        {
            std::lock_guard lock(m_mutex);
            m_reports.push_back(std::move(report));
        }
        m_arrived.notify_all();
    }
}

std::vector<PushReport> PushRegistrar::reports() const
{
    std::lock_guard lock(m_mutex);
    return m_reports;
}

size_t PushRegistrar::reportCount() const
{
    std::lock_guard lock(m_mutex);
    return m_reports.size();
}

void PushRegistrar::clear()
{
    std::lock_guard lock(m_mutex);
    m_reports.clear();
}

bool PushRegistrar::waitForReports(size_t count, double realTimeout) const
{
    std::unique_lock lock(m_mutex);
    return m_arrived.wait_for(lock, std::chrono::duration<double>(realTimeout),
                              [&] { return m_reports.size() >= count; });
}

} // namespace refserver
