#pragma once
// PlatformTest with a reference server on loopback: each test gets its own
// server on free ports, and the settings API_BASE_URL, STATS_URL,
// PARTNER_HOST, WIFI_TIME_URL and WIFI_TIME_POPUP_URL point at it (and the
// web pages of its API server and partner host); the push registrar and the
// dialer's server point at ports the test holds closed (PeerSettings.h).

#include "Tests/Support/ClosedPorts.h"
#include "Tests/Support/PlatformTest.h"

#include "RefServer/RefServer.h"

#include <memory>
#include <optional>
#include <string>

namespace testsupport {

class ServerTest : public PlatformTest {
protected:
    void SetUp() override;
    void TearDown() override;

    refserver::RefServer& server() { return *m_server; }
    // The server's own folder, beside the app's data folder.
    const std::filesystem::path& serverDataDir() const { return m_serverData->path(); }

    // Pumps the main loop until a request to path has arrived (bounded only by
    // kHangGuardSeconds); returns the newest one.
    std::optional<refserver::RecordedRequest> waitForRequest(const std::string& path);
    // The same for the count-th request to path (1 = the first).
    std::optional<refserver::RecordedRequest> waitForRequests(const std::string& path, size_t count);
    // Pumps the main loop until held answers wait at the server's holds
    // (RefServer::holdAnswers, scriptHeld) and everything else under way has
    // been answered and handled: the moment a test releases them to make
    // them land last. settle() would wait for the held ones too. It counts
    // the client's transfers, so each held request must still be awaited;
    // where the client may give a request up (a newer search replaces it),
    // the test waits for the state it names instead (runUntil).
    ::testing::AssertionResult settleBesideHeld(size_t held = 1);

private:
    std::unique_ptr<TempDir> m_serverData;
    std::unique_ptr<refserver::RefServer> m_server;
    std::unique_ptr<ClosedPorts> m_closedPorts;
};

} // namespace testsupport
