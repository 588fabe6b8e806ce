// A scripted run of the WiFi login against the demo's peers as programs: the
// reference server (with its WiFi-time server) and the authentication server
// with its gateway. The Korvel student signs in, dials with demo / demo123,
// asks for the WiFi time and hands the login to the PC by its QR code.

#include "Tests/Support/DemoRun.h"

#include "Class/Wifi/RememberedWifiLogin.h"
#include "WiFiDialerLibrary/RadiusDialConf.h"

#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Store/CredentialStore.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using testsupport::DemoRun;

TEST(WifiScript, TheKorvelStudentDialsAsksTheTimeAndHandsOverToThePc)
{
    DemoRun demo;
    demo.writePreferences();
    ASSERT_TRUE(demo.startServer()) << "the demo server did not start";
    ASSERT_TRUE(demo.startWifiPeers()) << "the authentication server did not start";

    const std::string script = "wait 4\n"
                               "tapalert 取消\n"
                               "tap picture:loveSchool\n"
                               "tap 请输入手机号\n"
                               "type 18900189000\n"
                               "tap 获取验证码\n"
                               "wait 1\n"
                               "tap 请输入验证码\n"
                               "type 123456\n"
                               "tap 登录\n"
                               "wait 2\n"
                               "tap picture:shangWIFI\n"
                               "wait 3\n"
                               "tap 账号\n"
                               "type demo\n"
                               "tap 密码\n"
                               "type demo123\n"
                               "tap 登录\n"
                               "wait 3\n"
                               "dump\n"
                               "tap 查询时长\n"
                               "wait 1\n"
                               "dump\n"
                               "camera " + demo.pcCodePicture().string() + "\n"
                               "tap 二维码扫描\n"
                               "wait 2\n"
                               "alert\n"
                               "tapalert 确定\n"
                               "wait 1\n"
                               "stack\n";
    const auto outcome = demo.run(script);
    const auto& output = outcome.out;
    ASSERT_EQ(outcome.status, 0) << outcome.err << output;
    EXPECT_NE(output.find("断开链接"), std::string::npos) << output;
    EXPECT_NE(output.find("本月已上网1234分钟,剩余1766分钟"), std::string::npos) << output;
    EXPECT_NE(output.find("PC正在使用您的移动流量上网"), std::string::npos) << output;

    const auto events = demo.wifiPeerEvents();
    const auto dial = events.find("dial demo");
    const auto handOff = events.find("PC hand-off demo");
    const auto logout = events.find("logout demo");
    ASSERT_NE(dial, std::string::npos) << events;
    ASSERT_NE(handOff, std::string::npos) << events;
    ASSERT_NE(logout, std::string::npos) << events;
    EXPECT_LT(dial, handOff);
    EXPECT_LT(handOff, logout);
}

// A kill between the two files of a WiFi password's pair can leave a password
// that nothing names; a start removes it and keeps the ones that the last
// dial's record and the remembered login name.
TEST(WifiScript, AStartRemovesTheWiFiPasswordsThatNothingNames)
{
    using dialer::RadiusDialConf;
    DemoRun demo;
    demo.writePreferences("<key>WiFiAccount</key><string>demo</string><key>WiFiIsRemember</key><integer>1</integer>");
    const dialer::RadiusDialRecord dialled { "demo", "127.0.0.1", std::string(60, '0'), "127.0.0.1" };
    const dialer::RadiusDialRecord replaced { "other", "127.0.0.1", std::string(60, '1'), "127.0.0.1" };

    // The program's data folder, seen through the platform as the program sees it.
    struct DataDir {
        std::filesystem::path own = foundation::Paths::dataDir();
        explicit DataDir(const std::filesystem::path& dir) { foundation::Paths::setDataDir(dir); }
        ~DataDir() { foundation::Paths::setDataDir(own); }
    } program(demo.data());
    ASSERT_TRUE(foundation::PropertyList::write(
        foundation::Paths::documentPath(RadiusDialConf::kFileName),
        foundation::PlistValue(foundation::PlistValue::Dict { { "username", *dialled.username },
                                                              { "ipaddress", *dialled.ipaddress },
                                                              { "randkey", *dialled.randkey },
                                                              { "radiusaddr", *dialled.radiusaddr } })));
    store::CredentialStore credentials(store::CredentialStore::Backend::EncryptedFile);
    const std::string dial = RadiusDialConf::kCredentialService, login = RememberedWifiLogin::kCredentialService;
    ASSERT_TRUE(credentials.set(dial, RadiusDialConf::passwordEntry(dialled), "demo123"));
    ASSERT_TRUE(credentials.set(dial, RadiusDialConf::passwordEntry(replaced), "other456"));
    ASSERT_TRUE(credentials.set(login, RememberedWifiLogin::kPasswordKey, "demo123"));
    ASSERT_TRUE(credentials.set(login, RememberedWifiLogin::kOtherPasswordEntry, "demo12345"));

    const auto outcome = demo.run("stack\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(credentials.accounts(dial), std::vector { RadiusDialConf::passwordEntry(dialled) });
    EXPECT_EQ(credentials.accounts(login), std::vector<std::string> { RememberedWifiLogin::kPasswordKey });
}

} // namespace
