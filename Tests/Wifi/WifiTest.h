#pragma once
// The WiFi screens against their peers on loopback: the reference API server
// (beacons, the WiFi-time server), a dialer authentication server with the
// campus gateway that answers the outside probes only while a dial from this
// machine is online, and real ICMP for the inside probe. The WiFi interface
// stands on lo; "WiFi off" is an interface that does not exist.

#include "Class/Wifi/WifiViewController.h"

#include "RefServer/Dialer/AuthServer.h"
#include "Tests/Support/ScreenTest.h"

#include "Platform/Foundation/UserDefaults.h"

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace wifitest {

class WifiTest : public testsupport::ScreenTest {
protected:
    static constexpr const char* kStudentId = "1025";
    static constexpr const char* kMobile = "18900189000";
    static constexpr const char* kAccount = "demo";
    static constexpr const char* kPassword = "demo123";

    void SetUp() override;
    void TearDown() override;

    static foundation::UserDefaults& defaults() { return foundation::UserDefaults::standard(); }
    static void signIn();
    static void setWiFi(bool on);

    authserver::AuthServer& authServer() { return *m_authServer; }
    // What the authentication server has printed since SetUp, in its order:
    // "dial demo", "logout demo", ...
    std::vector<std::string> authServerEvents() const;

    // Shows the shell with an empty first page and pushes a new login screen.
    std::shared_ptr<WifiViewController> openWifi();
    // Pumps real I/O until the probes started last have these counts, then a little more.
    void waitForReplies(int inside, int outside);
    // The evaluation that follows a probe start.
    void advanceToVerdict() { loop().advance(WifiViewController::kVerdictDelay); }
    // The panel is laid out when the form's 0.3-second hiding has ended.
    void advancePastAnimations() { loop().advance(0.31); }
    // Opens the screen on the campus WiFi, not logged in: the form.
    std::shared_ptr<WifiViewController> openAtForm();
    // Opens the screen already online from an earlier dial: the laid-out panel, no own dial.
    std::shared_ptr<WifiViewController> openOnline();
    // Types the account and the password and taps "登录"; the dial follows the verdict.
    void login(std::shared_ptr<WifiViewController>& screen, const std::string& account, const std::string& password);
    // From the form through a successful dial to the laid-out panel.
    void dialFromForm(std::shared_ptr<WifiViewController>& screen);

    // Sets the probe counters as if the probes had settled with these replies.
    static void setReplies(int inside, int outside);
    static void writeDialRecord(const std::string& address);

    std::vector<std::pair<std::string, std::string>> clickEvents(const std::string& columns) const;
    std::size_t beacons(int type);
    std::size_t logoutRequests() const;

private:
    struct PrintedEvents {
        std::mutex mutex;
        std::vector<std::string> lines;
    };

    std::shared_ptr<PrintedEvents> m_authServerEvents;
    std::unique_ptr<authserver::AuthServer> m_authServer;
};

} // namespace wifitest
