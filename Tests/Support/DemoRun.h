#pragma once

// The built program run headless through a script against the reference
// server program, both from this build, on free loopback ports; for the WiFi
// login, also against the authentication server with its campus gateway.

#include "Tests/Support/ClosedPorts.h"
#include "Tests/Support/PeerSettings.h"
#include "Tests/Support/PlatformTest.h"

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace testsupport {

struct ScriptOutcome {
    int status { -1 };
    std::string out;
    std::string err;
};

// A temporary work folder with the program's data folder (data()) and the
// reference server's (serverData()); the server runs from startServer()
// until this ends, and is ended by its process id.
class DemoRun {
public:
    DemoRun() = default;
    ~DemoRun();
    DemoRun(const DemoRun&) = delete;
    DemoRun& operator=(const DemoRun&) = delete;

    std::filesystem::path work() const { return m_work.path(); }
    std::filesystem::path data() const { return m_work.path() / "data"; }
    std::filesystem::path serverData() const { return m_work.path() / "refserver"; }

    // Starts the demo server and waits until it accepts; false when it did not start.
    bool startServer();

    // Starts the authentication server with its gateway, which writes the PC's
    // pairing code as a picture to pcCodePicture(); false when it did not start.
    bool startWifiPeers();
    std::filesystem::path pcCodePicture() const { return m_work.path() / "pc-code.png"; }
    // What the authentication server has said of the dials it answered.
    std::string wifiPeerEvents() const;

    // Runs the program on data() with the servers' ports as its peers, and
    // ports held closed for the peers not started.
    ScriptOutcome run(const std::string& script) const;

    // The preferences of a student who has seen the guide pages and the
    // introductions, with `moreKeys` (plist <key>/<value> pairs) added.
    void writePreferences(const std::string& moreKeys = {}) const;

    // The script line that closes the start-up's alert (an update offer),
    // by "取消" where it has one; empty when no alert comes.
    std::string closeStartAlert() const;

    // The opening lines of a script: the start-up's wait and closeStartAlert().
    std::string startScript() const { return "wait 4\n" + closeStartAlert(); }

private:
    std::string pushRegistrar() const;

    TempDir m_work;
    ClosedPorts m_closed;
    pid_t m_pid { 0 };
    pid_t m_authPid { 0 };
    int m_api { 0 };
    int m_stats { 0 };
    int m_partner { 0 };
    int m_wifiTime { 0 };
    int m_wifiPopup { 0 };
    int m_pushRegistrar { 0 };
    int m_dialer { 0 };
    int m_gateway { 0 };
};

// The demo servers as ./run starts them, on their default ports: the
// reference server with its push registrar, and the authentication server
// with its campus gateway; their files stay in a temporary folder. For the
// test that shows the suite does not reach them.
class DemoServersOnDefaultPorts {
public:
    DemoServersOnDefaultPorts();
    ~DemoServersOnDefaultPorts();
    DemoServersOnDefaultPorts(const DemoServersOnDefaultPorts&) = delete;
    DemoServersOnDefaultPorts& operator=(const DemoServersOnDefaultPorts&) = delete;

    // A default port that another program held before a start (nothing of
    // ours runs then), or 0.
    int portTakenByAnother() const { return m_taken; }
    // Whether both serve, on every default port.
    bool serving() const;
    // What the servers said (for a failure message).
    std::string log() const;

private:
    static int portHeldByAnother();
    // Whether both came up on every default port.
    bool start();

    TempDir m_work;
    pid_t m_server { 0 };
    pid_t m_auth { 0 };
    int m_taken { 0 };
    int m_portsLock { -1 };
};

// Preference keys of the demo student, signed in.
inline constexpr const char* kSignedInDemoStudent
    = "<key>id</key><string>1024</string><key>mobile</key><string>13800138000</string>"
      "<key>school_id</key><string>1</string><key>school_name</key><string>维尔莫拉示范大学</string>";

// Script lines that sign the demo student in through the open login pop-up
// with the code the demo server sends.
inline constexpr const char* kSignInThroughLoginPopup = "tap 请输入手机号\n"
                                                        "type 13800138000\n"
                                                        "tap 获取验证码\n"
                                                        "wait 1\n"
                                                        "tap 请输入验证码\n"
                                                        "type 123456\n"
                                                        "tap 登录\n"
                                                        "wait 2\n";

std::string readFile(const std::filesystem::path& path);

} // namespace testsupport
