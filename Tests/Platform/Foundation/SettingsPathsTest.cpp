/*
 * Tests how Settings resolves a value across its layers and how Paths names and lays out the data
 * folder. Settings draw on a conf file named after the app in the data folder, environment
 * variables with the app's prefix, registered defaults and in-process overrides. The fixture
 * writes the conf and then calls Settings::reload so the new text is read. Changing the app name
 * or the data folder makes Settings read a different file without an explicit reload, and each
 * test that changes either puts the old one back.
 */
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
        // Unsets the variables these tests set, so none leaks into the next test; the AUDITAPP_
        // variable is removed inside its own test.
        for (const char* name : kEnvNames)
            ::unsetenv(env(name).c_str());
        PlatformTest::TearDown();
        // Reloading after the base teardown makes Settings read again from what that teardown
        // leaves, dropping this test's conf text and environment.
        Settings::reload();
    }

    void writeConf(const std::string& text)
    {
        std::ofstream(dataDir() / Settings::fileName(), std::ios::trunc) << text;
        // Settings keep what they read until reload, so every write is followed by one.
        Settings::reload();
    }

    // With app name auditapp, for example, AUDIT_IN_ALL becomes AUDITAPP_AUDIT_IN_ALL.
    static std::string env(const std::string& name) { return Paths::environmentPrefix() + name; }
    static constexpr const char* kEnvNames[] = { "AUDIT_FROM_ENV", "AUDIT_IN_ALL" };
};

} // namespace

TEST_F(SettingsTest, LayersWinInTheirOrder)
{
    Settings::registerDefault("AUDIT_IN_ALL", "default");
    Settings::registerDefault("AUDIT_DEFAULT_ONLY", "default");
    Settings::registerDefault("AUDIT_FROM_CONF", "default");
    // Spaces around key and value are dropped, and only the first = splits, so later ones stay in
    // the value. A trailing \r is removed, and comment, blank and =-less lines are skipped.
    writeConf("# comment line\n"
              "AUDIT_IN_ALL = conf\n"
              "AUDIT_FROM_CONF=conf value with = sign\r\n"
              "not a setting line\n"
              "\n");
    ::setenv(env("AUDIT_IN_ALL").c_str(), "environment", 1);
    ::setenv(env("AUDIT_FROM_ENV").c_str(), "environment", 1);

    EXPECT_EQ(Settings::get("AUDIT_DEFAULT_ONLY"), "default");
    EXPECT_EQ(Settings::get("AUDIT_FROM_CONF"), "conf value with = sign");
    EXPECT_EQ(Settings::get("AUDIT_FROM_ENV"), "environment");
    // From weakest to strongest the layers are default, conf file, environment, then set.
    // AUDIT_IN_ALL is in the first three, and the environment wins.
    EXPECT_EQ(Settings::get("AUDIT_IN_ALL"), "environment");
    Settings::set("AUDIT_IN_ALL", "test");
    EXPECT_EQ(Settings::get("AUDIT_IN_ALL"), "test");
    // clearOverrides removes only what set added, so the environment value shows again.
    Settings::clearOverrides();
    EXPECT_EQ(Settings::get("AUDIT_IN_ALL"), "environment");
    // A name found in no layer reads as an empty string.
    EXPECT_EQ(Settings::get("AUDIT_UNKNOWN"), "");
}

TEST_F(SettingsTest, ThePlatformRegistersOnlyItsOwnSettings)
{
    // These are the platform's own defaults; 8388608 is 8 × 1048576.
    EXPECT_EQ(Settings::get("SCREEN"), "320x568@2");
    EXPECT_EQ(Settings::get("HTTP_TIMEOUT"), "60");
    EXPECT_EQ(Settings::get("HTTP_CONNECT_TIMEOUT"), "30");
    EXPECT_EQ(Settings::get("HTTP_MAX_REPLY_BYTES"), "8388608");
    EXPECT_EQ(Settings::get("DATABASE_BUSY_TIMEOUT"), "3");
    // The app's and the dialer's come from them.
    for (const char* name : { "API_BASE_URL", "SIGNING_KEY", "DIALER_SERVER", "WIFI_INTERFACE" })
        EXPECT_EQ(Settings::get(name), "") << name;
}

TEST_F(SettingsTest, TheAppsNameNamesItsFilesAndVariables)
{
    const std::string before = Paths::appName();
    // The name fixes both the conf file name (the name plus .conf) and the environment prefix (the
    // name in upper case plus an underscore).
    Paths::setAppName("auditapp");
    EXPECT_EQ(Settings::fileName(), "auditapp.conf");
    EXPECT_EQ(Paths::environmentPrefix(), "AUDITAPP_");
    writeConf("AUDIT_NAMED=conf\n");
    EXPECT_EQ(Settings::get("AUDIT_NAMED"), "conf");
    ::setenv("AUDITAPP_AUDIT_NAMED", "environment", 1);
    EXPECT_EQ(Settings::get("AUDIT_NAMED"), "environment");
    ::unsetenv("AUDITAPP_AUDIT_NAMED");
    Paths::setAppName(before);
    // Back under the old name, the file read is the old one, which holds no AUDIT_NAMED.
    EXPECT_EQ(Settings::get("AUDIT_NAMED"), "");
}

TEST_F(SettingsTest, NumbersFallBackWhenUnreadable)
{
    writeConf("AUDIT_NUMBER=abc\nAUDIT_EMPTY=\nAUDIT_REAL=0.25\n");
    constexpr NumberRange kAny { -1000, 1000 };
    // Unreadable text, an empty value and a missing name all give the default carried in the
    // request.
    EXPECT_EQ(Settings::number({ "AUDIT_NUMBER", 7, kAny }), 7);
    EXPECT_EQ(Settings::number({ "AUDIT_EMPTY", 7, kAny }), 7);
    EXPECT_EQ(Settings::number({ "AUDIT_MISSING", 7, kAny }), 7);
    // A fraction is read even though the default is a whole number.
    EXPECT_DOUBLE_EQ(Settings::number({ "AUDIT_REAL", 1, kAny }), 0.25);
    EXPECT_DOUBLE_EQ(Settings::number({ "AUDIT_NUMBER", 1.5, kAny }), 1.5);
}

TEST_F(SettingsTest, TheConfOfANewDataDirectoryIsRead)
{
    writeConf("AUDIT_WHERE=first\n");
    testsupport::TempDir other;
    std::ofstream(other.path() / Settings::fileName()) << "AUDIT_WHERE=second\n";
    // Pointing the data folder elsewhere makes Settings read that folder's conf at once; pointing
    // it back reads the first conf again.
    Paths::setDataDir(other.path());
    EXPECT_EQ(Settings::get("AUDIT_WHERE"), "second");
    Paths::setDataDir(dataDir());
    EXPECT_EQ(Settings::get("AUDIT_WHERE"), "first");
}

TEST_F(SettingsTest, DataDirectoryHasTheSandboxFolders)
{
    testsupport::TempDir other;
    const auto dir = other.path() / "fresh";
    // The folder doesn't exist yet; setDataDir creates it with Documents and Library/Preferences
    // inside.
    Paths::setDataDir(dir);
    EXPECT_TRUE(fs::is_directory(dir / "Documents"));
    EXPECT_TRUE(fs::is_directory(dir / "Library" / "Preferences"));
    EXPECT_EQ(Paths::documentPath("radiusdial.conf"), dir / "Documents" / "radiusdial.conf");
    EXPECT_EQ(Paths::preferencesDir(), dir / "Library" / "Preferences");
    Paths::setDataDir(dataDir());
}
