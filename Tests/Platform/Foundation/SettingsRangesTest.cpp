// Every numeric setting has a range (timeouts 0.1 s to a day, byte limits
// 1 KB to 1 GB, ports 1 to 65535): a value outside it, NaN, infinite or
// unreadable reads as the default, with one log line. The settings file is
// read up to 1 MB.

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/PlatformSettings.h"
#include "Platform/Foundation/Settings.h"

#include "Tests/Support/NumberSettingCases.h"
#include "Tests/Support/PlatformTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>

using namespace foundation;

namespace {

class SettingsRangesTest : public testsupport::PlatformTest {
protected:
    void TearDown() override
    {
        PlatformTest::TearDown();
        Settings::reload();
    }

    void expectKind(std::initializer_list<NumberSetting> settings, const std::vector<testsupport::NumberCase>& cases)
    {
        for (const auto& setting : settings)
            testsupport::expectNumberCases(setting.name, setting.byDefault, cases,
                                           [&] { return Settings::number(setting); });
    }
};

TEST_F(SettingsRangesTest, TimeoutsTakeATenthOfASecondToADay)
{
    expectKind({ kHttpTimeout, kHttpConnectTimeout }, testsupport::secondsCases());
}

// A statement on a busy file holds the main thread while it waits: a day
// froze the screen for a day at every statement.
TEST_F(SettingsRangesTest, TheBusyDatabaseWaitTakesATenthOfASecondToHalfAMinute)
{
    expectKind({ kDatabaseBusyTimeout }, testsupport::mainThreadWaitCases());
}

TEST_F(SettingsRangesTest, ByteLimitsTakeAKilobyteToAGigabyte)
{
    expectKind({ kHttpMaxReplyBytes }, testsupport::bytesCases());
}

TEST_F(SettingsRangesTest, PortsTakeOneTo65535)
{
    expectKind({ { "AUDIT_PORT", 28888, kPortRange } }, testsupport::portCases());
}

TEST_F(SettingsRangesTest, APortInsideAValueReadsTheSameWay)
{
    LogCapture log;
    EXPECT_EQ(Settings::numberIn("AUDIT_ADDRESS", "9000", 8081, kPortRange), 9000);
    EXPECT_EQ(Settings::numberIn("AUDIT_ADDRESS", "1e300", 8081, kPortRange), 8081);
    EXPECT_EQ(Settings::numberIn("AUDIT_ADDRESS", "", 8081, kPortRange), 8081);
    EXPECT_THAT(log.lines(), testing::ElementsAre("setting AUDIT_ADDRESS: \"1e300\" is not a whole number from 1 to "
                                                  "65535; 8081 is used"));
}

TEST_F(SettingsRangesTest, ARefusedValueIsLoggedAgainOnceTheSettingsAreReadAgain)
{
    std::ofstream(dataDir() / Settings::fileName()) << "HTTP_TIMEOUT=inf\n";
    Settings::reload();
    LogCapture log;
    EXPECT_EQ(Settings::number(kHttpTimeout), 60);
    EXPECT_EQ(Settings::number(kHttpTimeout), 60);
    Settings::reload();
    EXPECT_EQ(Settings::number(kHttpTimeout), 60);
    EXPECT_THAT(log.lines(), testing::ElementsAre(
                                 "setting HTTP_TIMEOUT: \"inf\" is not a number from 0.1 to 86400; 60 is used",
                                 "setting HTTP_TIMEOUT: \"inf\" is not a number from 0.1 to 86400; 60 is used"));
}

TEST_F(SettingsRangesTest, AHugeValueIsQuotedOnlyInPart)
{
    LogCapture log;
    Settings::set("HTTP_TIMEOUT", std::string(100000, '9'));
    EXPECT_EQ(Settings::number(kHttpTimeout), 60);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_LT(log.lines().front().size(), 200u);
}

// Comment lines of exactly `bytes` bytes.
std::string commentLines(size_t bytes)
{
    std::string text;
    while (bytes > 0) {
        const size_t line = std::min<size_t>(bytes, 100);
        text += std::string(line - 1, '#') + "\n";
        bytes -= line;
    }
    return text;
}

// The settings file is read up to 1 MB: a setting past that is ignored, as is
// the line the limit cuts, and one log line says so.
TEST_F(SettingsRangesTest, TheSettingsFileIsReadUpToOneMegabyte)
{
    // 14, 12 and 13 bytes.
    const std::string settings = "AUDIT_EARLY=1\nAUDIT_CUT=1\nAUDIT_LATE=1\n";
    const size_t limit = Settings::kFileLimit;
    struct Case {
        const char* name;
        size_t comments; // bytes before the settings
        const char* early;
        const char* cut;
        const char* late;
    };
    const Case cases[] = {
        { "Small", 1000, "1", "1", "1" },
        { "EndsAtTheLimit", limit - 39, "1", "1", "1" },
        { "LastNewlinePastTheLimit", limit - 38, "1", "1", "" },
        { "LimitInsideALine", limit - 20, "1", "", "" },
        { "AllPastTheLimit", limit, "", "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(dataDir() / Settings::fileName(), std::ios::trunc | std::ios::binary)
            << commentLines(c.comments) << settings;
        LogCapture log;
        Settings::reload();
        EXPECT_EQ(Settings::get("AUDIT_EARLY"), c.early);
        EXPECT_EQ(Settings::get("AUDIT_CUT"), c.cut);
        EXPECT_EQ(Settings::get("AUDIT_LATE"), c.late);
        if (c.comments + settings.size() > limit)
            EXPECT_THAT(log.lines(), testing::ElementsAre(Settings::fileName() + " is larger than 1048576 bytes; "
                                                          "only its first lines up to that size are read, the "
                                                          "rest is ignored"));
        else
            EXPECT_THAT(log.lines(), testing::IsEmpty());
    }
}

// A file of many lines costs no more than its first megabyte.
TEST_F(SettingsRangesTest, AFileOfManyMegabytesIsReadOnlyInItsFirst)
{
    {
        std::ofstream conf(dataDir() / Settings::fileName(), std::ios::binary);
        conf << "AUDIT_FIRST=1\n";
        const std::string line = "AUDIT_LINE_" + std::string(8, 'x') + "=1\n";
        for (size_t written = 0; written < 8 * Settings::kFileLimit; written += line.size())
            conf << line;
        conf << "AUDIT_LAST=1\n";
    }
    LogCapture log;
    Settings::reload();
    EXPECT_EQ(Settings::get("AUDIT_FIRST"), "1");
    EXPECT_EQ(Settings::get("AUDIT_LAST"), "");
    EXPECT_EQ(log.lines().size(), 1u);
}

} // namespace
