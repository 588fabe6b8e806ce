#include "Tests/Support/ServerTest.h"

#include "Tests/Support/PeerSettings.h"

namespace testsupport {

void ServerTest::SetUp()
{
    PlatformTest::SetUp();
    // The server's files lie beside the app's data folder, as a server's do,
    // not in it, where the app replaces only files of its own.
    m_serverData = std::make_unique<TempDir>();
    refserver::RefServerOptions options;
    options.dataDir = m_serverData->path();
    m_server = std::make_unique<refserver::RefServer>(options);
    ASSERT_TRUE(m_server->start()) << m_server->error();
    // What this server does not serve (the push registrar, the dialer) is
    // held closed, so a test never reaches a peer that happens to run here.
    m_closedPorts = std::make_unique<ClosedPorts>();
    auto peers = Peers::closed(*m_closedPorts);
    peers.api = m_server->apiBaseUrl();
    peers.stats = m_server->statsUrl();
    peers.partner = m_server->partnerBaseUrl();
    peers.wifiTime = m_server->wifiTimeBaseUrl();
    peers.wifiPopup = m_server->wifiPopupBaseUrl();
    setPeerSettings(peers);
}

void ServerTest::TearDown()
{
    // Completions still in flight land before the server goes away.
    testsupport::settle();
    if (m_server)
        m_server->stop();
    m_server.reset();
    m_serverData.reset();
    PlatformTest::TearDown();
    m_closedPorts.reset();
}

std::optional<refserver::RecordedRequest> ServerTest::waitForRequest(const std::string& path)
{
    runUntil([&] { return !m_server->requestsTo(path).empty(); });
    return m_server->lastRequestTo(path);
}

std::optional<refserver::RecordedRequest> ServerTest::waitForRequests(const std::string& path, size_t count)
{
    runUntil([&] { return m_server->requestsTo(path).size() >= count; });
    auto all = m_server->requestsTo(path);
    if (all.size() < count)
        return std::nullopt;
    return all[count - 1];
}

::testing::AssertionResult ServerTest::settleBesideHeld(size_t held)
{
    auto& loop = foundation::RunLoop::main();
    const auto reached = [&] {
        return m_server->answersWaiting() == held && loop.outstandingIo() == static_cast<int>(held);
    };
    do {
        if (!runUntil(reached))
            return ::testing::AssertionFailure() << m_server->answersWaiting() << " answers held of " << held
                                                 << ", " << loop.outstandingIo() << " transfers under way";
        // What the last completion posted runs too, as settle() would run it.
        while (loop.runOnce()) {
        }
    } while (!reached());
    return ::testing::AssertionSuccess();
}

} // namespace testsupport
