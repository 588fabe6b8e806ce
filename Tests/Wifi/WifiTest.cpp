/*
 * Builds the base fixture for the WiFi screen tests. SetUp clears the dialer's shared state and
 * probe counters, starts an authentication server with the demo account, and points the dialer,
 * gateway and outside-probe settings at it on loopback. The helpers drive a screen in a fixed
 * order: openWifi pushes it, waitForReplies pumps real I/O until the probe counters reach a
 * target, and advanceToVerdict lets the screen judge them. setReplies writes the same counters
 * directly. beacons, clickEvents, authServerEvents and logoutRequests read back what the screen
 * sent.
 */
#include "Tests/Wifi/WifiTest.h"

#include "Class/Core/Statistics/DeviceRecord.h"
#include "Class/Core/Statistics/StatisticsDatabase.h"

#include "Tests/Support/ClickEvents.h"
#include "Tests/Support/SignIn.h"

#include "WiFiDialerLibrary/DialerClient.h"
#include "WiFiDialerLibrary/DialerEnvironment.h"
#include "WiFiDialerLibrary/DialerState.h"
#include "WiFiDialerLibrary/ProbeVerdict.h"

#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/Settings.h"
#include "Platform/Store/Database.h"
#include "RefServer/ActionRegistry.h"

namespace wifitest {

void WifiTest::SetUp()
{
    // The base fixture comes first. The dialer resets that follow clear shared objects that an
    // earlier test may have left with counters or state.
    ScreenTest::SetUp();
    using foundation::Settings;
    dialer::DialerEnvironment::reset();
    dialer::DialerState::resetShared();
    dialer::DialerClient::resetShared();
    dialer::ProbeCounters::shared().reset();
    authserver::Options options;
    options.gatewayPort = 0;
    // The server prints from its own thread.
    m_authServerEvents = std::make_shared<PrintedEvents>();
    // The callback runs on the server's thread, so each line is appended under the mutex. The
    // lambda holds its own shared_ptr to the buffer, so the buffer stays alive as long as the
    // callback does.
    options.onEvent = [events = m_authServerEvents](const std::string& line) {
        const std::lock_guard lock(events->mutex);
        events->lines.push_back(line);
    };
    m_authServer = std::make_unique<authserver::AuthServer>(options);
    m_authServer->addAccount(kAccount, kPassword);
    // An ASSERT in SetUp ends SetUp here on failure, so none of the settings below is written for
    // a server that did not start.
    ASSERT_TRUE(m_authServer->start());
    Settings::set("DIALER_SERVER", "127.0.0.1");
    // The port is read only after start, so these settings must follow it.
    Settings::set("DIALER_PORT", std::to_string(m_authServer->port()));
    // Far past any answer on a busy machine; a test that waits out a silent server shortens it.
    Settings::set("DIALER_TIMEOUT", "30");
    // The gateway address uses the port the running server reports, not the 0 given in the
    // options.
    Settings::set("CAMPUS_GATEWAY", "127.0.0.1:" + std::to_string(m_authServer->gatewayPort()));
    for (int i = 0; i < 5; ++i)
        Settings::set("OUTSIDE_PROBE_HOST_" + std::to_string(i), "127.0.0." + std::to_string(31 + i));
    setWiFi(true);
    DeviceRecord::createDBWithPath(StatisticsDatabase::defaultPath());
}

void WifiTest::TearDown()
{
    // Lets outstanding I/O land before the base fixture tears the screens down. The server is
    // released only afterwards, so requests sent during teardown still find it running.
    testsupport::settle();
    ScreenTest::TearDown();
    m_authServer.reset();
    dialer::ProbeCounters::shared().reset();
    dialer::DialerEnvironment::reset();
}

void WifiTest::signIn()
{
    testsupport::signIn({ .id = kStudentId, .schoolId = "1", .mobile = kMobile });
}

void WifiTest::setWiFi(bool on)
{
    foundation::Settings::set("WIFI_INTERFACE", on ? "lo" : "nowifi0");
}

std::shared_ptr<WifiViewController> WifiTest::openWifi()
{
    showShell(std::make_shared<ui::ViewController>());
    auto screen = std::make_shared<WifiViewController>();
    navigation()->pushViewController(screen, false);
    navigation()->finishPendingTransition();
    // Runs what the push queued on the loop at the current time, without moving the clock.
    loop().advance(0);
    return screen;
}

void WifiTest::waitForReplies(int inside, int outside)
{
    const auto& counters = dialer::ProbeCounters::shared();
    // This is an EXPECT rather than an ASSERT, so on timeout the test goes on. The message then
    // shows the counts reached as inside/outside, e.g. 2/0.
    EXPECT_TRUE(testsupport::runUntil([&] { return counters.insideReplies >= inside && counters.outsideReplies >= outside; }))
        << counters.insideReplies << "/" << counters.outsideReplies;
    // Anything still on its way lands now: a probe's request is outstanding
    // until its reply or the end of its reply window.
    testsupport::settle();
}

std::shared_ptr<WifiViewController> WifiTest::openAtForm()
{
    auto screen = openWifi();
    // Three inside replies and no outside reply before the verdict.
    waitForReplies(3, 0);
    advanceToVerdict();
    return screen;
}

std::shared_ptr<WifiViewController> WifiTest::openOnline()
{
    // The record is written before opening, so the screen finds an earlier dial from this address
    // when it starts.
    writeDialRecord("127.0.0.1");
    auto screen = openWifi();
    waitForReplies(3, 0);
    // Overrides the real round's counters just before the verdict: five outside replies and three
    // inside.
    setReplies(3, 5);
    advanceToVerdict();
    advancePastAnimations();
    return screen;
}

void WifiTest::login(std::shared_ptr<WifiViewController>& screen, const std::string& account, const std::string& password)
{
    // The fields are set before the tap so the login reads these values.
    screen->userName->setText(account);
    screen->password->setText(password);
    tap("登录");
}

void WifiTest::dialFromForm(std::shared_ptr<WifiViewController>& screen)
{
    login(screen, kAccount, kPassword);
    // The login starts a new probe round, which is waited out and judged like the opening one,
    // then the 0.3-second hiding is passed.
    waitForReplies(3, 0);
    advanceToVerdict();
    advancePastAnimations();
}

void WifiTest::setReplies(int inside, int outside)
{
    dialer::ProbeCounters::shared().insideReplies = inside;
    dialer::ProbeCounters::shared().outsideReplies = outside;
}

void WifiTest::writeDialRecord(const std::string& address)
{
    foundation::PlistValue::Dict dict { { "username", std::string(kAccount) }, { "ipaddress", address },
                                        { "randkey", std::string(60, '0') }, { "radiusaddr", "127.0.0.1" } };
    // ASSERT inside this void helper ends only the helper on failure; the calling test keeps
    // running.
    ASSERT_TRUE(foundation::PropertyList::write(foundation::Paths::documentPath("radiusdial.conf"),
                                                foundation::PlistValue(dict)));
}

std::vector<std::pair<std::string, std::string>> WifiTest::clickEvents(const std::string& columns) const
{
    return testsupport::clickEvents(columns);
}

std::size_t WifiTest::beacons(int type)
{
    // Settles first so beacons still in flight are counted. It then counts requests to
    // Gather/gatherData whose type field is the decimal text, e.g. beacons(5) counts type "5".
    testsupport::settle();
    std::size_t count = 0;
    for (const auto& request : server().requestsTo(refserver::schoolActionPath("Gather/gatherData")))
        if (request.field("type") == std::to_string(type))
            ++count;
    return count;
}

std::vector<std::string> WifiTest::authServerEvents() const
{
    // The lines are copied under the lock because the server thread may still be appending.
    const std::lock_guard lock(m_authServerEvents->mutex);
    return m_authServerEvents->lines;
}

std::size_t WifiTest::logoutRequests() const
{
    std::size_t count = 0;
    // Counts records that carry a parsed request with code 1 and identifier 3; records without a
    // request are skipped.
    for (const auto& record : m_authServer->records())
        if (record.request && record.request->code == 1 && record.request->identifier == 3)
            ++count;
    return count;
}

} // namespace wifitest
