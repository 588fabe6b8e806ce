#include "Tests/Support/ServerTest.h"

#include "Platform/Foundation/Settings.h"

namespace testsupport {

void ServerTest::SetUp()
{
    PlatformTest::SetUp();
    refserver::RefServerOptions options;
    options.dataDir = dataDir() / "refserver";
    m_server = std::make_unique<refserver::RefServer>(options);
    ASSERT_TRUE(m_server->start()) << m_server->error();
    foundation::Settings::set("API_BASE_URL", m_server->apiBaseUrl());
    foundation::Settings::set("STATS_URL", m_server->statsUrl());
    foundation::Settings::set("PARTNER_HOST", m_server->partnerBaseUrl());
    foundation::Settings::set("WIFI_TIME_URL", m_server->wifiTimeBaseUrl());
    foundation::Settings::set("WIFI_TIME_POPUP_URL", m_server->wifiPopupBaseUrl());
}

void ServerTest::TearDown()
{
    // Completions still in flight land before the server goes away.
    loop().settle(2.0);
    if (m_server)
        m_server->stop();
    m_server.reset();
    PlatformTest::TearDown();
}

std::optional<refserver::RecordedRequest> ServerTest::waitForRequest(const std::string& path, double realTimeout)
{
    loop().runUntil([&] { return !m_server->requestsTo(path).empty(); }, realTimeout);
    return m_server->lastRequestTo(path);
}

std::optional<refserver::RecordedRequest> ServerTest::waitForRequests(const std::string& path, size_t count,
                                                                      double realTimeout)
{
    loop().runUntil([&] { return m_server->requestsTo(path).size() >= count; }, realTimeout);
    auto all = m_server->requestsTo(path);
    if (all.size() < count)
        return std::nullopt;
    return all[count - 1];
}

} // namespace testsupport
