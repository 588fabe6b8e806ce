#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/Settings.h"

#include "Tests/Support/PlatformTest.h"

#include <cstdlib>
#include <fstream>

using namespace foundation;
namespace fs = std::filesystem;

namespace {

class SettingsTest : public testsupport::PlatformTest {
protected:
    void TearDown() override
    {
        for (const char* name : kEnvNames)
            ::unsetenv(name);
        PlatformTest::TearDown();
        Settings::reload();
    }

    void writeConf(const std::string& text)
    {
        std::ofstream(dataDir() / "velmora.conf", std::ios::trunc) << text;
        Settings::reload();
    }

    static constexpr const char* kEnvNames[] = { "VELMORA_AUDIT_FROM_ENV", "VELMORA_AUDIT_IN_ALL" };
};

} // namespace

TEST_F(SettingsTest, LayersWinInTheirOrder)
{
    Settings::registerDefault("AUDIT_IN_ALL", "default");
    Settings::registerDefault("AUDIT_DEFAULT_ONLY", "default");
    Settings::registerDefault("AUDIT_FROM_CONF", "default");
    writeConf("# comment line\n"
              "AUDIT_IN_ALL = conf\n"
              "AUDIT_FROM_CONF=conf value with = sign\r\n"
              "not a setting line\n"
              "\n");
    ::setenv("VELMORA_AUDIT_IN_ALL", "environment", 1);
    ::setenv("VELMORA_AUDIT_FROM_ENV", "environment", 1);

    EXPECT_EQ(Settings::get("AUDIT_DEFAULT_ONLY"), "default");
    EXPECT_EQ(Settings::get("AUDIT_FROM_CONF"), "conf value with = sign");
    EXPECT_EQ(Settings::get("AUDIT_FROM_ENV"), "environment");
    EXPECT_EQ(Settings::get("AUDIT_IN_ALL"), "environment");
    Settings::set("AUDIT_IN_ALL", "test");
    EXPECT_EQ(Settings::get("AUDIT_IN_ALL"), "test");
    Settings::clearOverrides();
    EXPECT_EQ(Settings::get("AUDIT_IN_ALL"), "environment");
    EXPECT_EQ(Settings::get("AUDIT_UNKNOWN"), "");
}

TEST_F(SettingsTest, BuiltInDefaultsPointAtLoopback)
{
    EXPECT_EQ(Settings::get("API_BASE_URL"), "http://127.0.0.1:8889");
    EXPECT_EQ(Settings::get("STATS_URL"), "http://127.0.0.1:8086/Gather");
    EXPECT_EQ(Settings::get("DIALER_SERVER"), "127.0.0.1");
    EXPECT_EQ(Settings::getInt("DIALER_PORT"), 28888);
    EXPECT_EQ(Settings::getDouble("DIALER_TIMEOUT"), 5.0);
    EXPECT_EQ(Settings::get("WIFI_INTERFACE"), "lo");
    EXPECT_EQ(Settings::get("SIGNING_KEY").size(), 16u);
}

TEST_F(SettingsTest, NumbersFallBackWhenUnreadable)
{
    writeConf("AUDIT_NUMBER=abc\nAUDIT_EMPTY=\nAUDIT_REAL=0.25\n");
    EXPECT_EQ(Settings::getInt("AUDIT_NUMBER", 7), 7);
    EXPECT_EQ(Settings::getInt("AUDIT_EMPTY", 7), 7);
    EXPECT_EQ(Settings::getInt("AUDIT_MISSING", 7), 7);
    EXPECT_DOUBLE_EQ(Settings::getDouble("AUDIT_REAL", 1), 0.25);
    EXPECT_DOUBLE_EQ(Settings::getDouble("AUDIT_NUMBER", 1.5), 1.5);
}

TEST_F(SettingsTest, TheConfOfANewDataDirectoryIsRead)
{
    writeConf("AUDIT_WHERE=first\n");
    testsupport::TempDir other;
    std::ofstream(other.path() / "velmora.conf") << "AUDIT_WHERE=second\n";
    Paths::setDataDir(other.path());
    EXPECT_EQ(Settings::get("AUDIT_WHERE"), "second");
    Paths::setDataDir(dataDir());
    EXPECT_EQ(Settings::get("AUDIT_WHERE"), "first");
}

TEST_F(SettingsTest, DataDirectoryHasTheSandboxFolders)
{
    testsupport::TempDir other;
    const auto dir = other.path() / "fresh";
    Paths::setDataDir(dir);
    EXPECT_TRUE(fs::is_directory(dir / "Documents"));
    EXPECT_TRUE(fs::is_directory(dir / "Library" / "Preferences"));
    EXPECT_EQ(Paths::documentPath("radiusdial.conf"), dir / "Documents" / "radiusdial.conf");
    EXPECT_EQ(Paths::preferencesDir(), dir / "Library" / "Preferences");
    Paths::setDataDir(dataDir());
}
