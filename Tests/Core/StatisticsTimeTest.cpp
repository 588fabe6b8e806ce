/*
 * Covers the time helpers shared by the statistics code. statisticsTimeText formats seconds as
 * year-month-day:hour-minute-second in the default time zone using the calendar year, and
 * statisticsTimeNow reads the run loop clock. statisticsTimeDiff returns the seconds between two
 * such texts, and statisticsSecondsText writes a count with six decimals.
 * DataGather::mxGetStringTimeDiff must agree with statisticsTimeDiff on every case.
 */
#include "Class/Core/Statistics/DataGather.h"
#include "Class/Core/Statistics/StatisticsTime.h"

#include "Platform/Foundation/TimeZone.h"
#include "Tests/Support/PlatformTest.h"

namespace {

using foundation::TimeZone;

class StatisticsTimeTest : public testsupport::PlatformTest {
protected:
    void TearDown() override
    {
        // Restores UTC before the base teardown so a zone set by one test cannot leak into the
        // next.
        TimeZone::setDefault(TimeZone::utc());
        PlatformTest::TearDown();
    }
};

struct TimeTextCase {
    const char* zone;
    double time;
    const char* text;
};

TEST_F(StatisticsTimeTest, TimeTextsCarryTheCalendarYearInLocalTime)
{
    const TimeTextCase cases[] = {
        // 2015-12-31 23:59:59 in Beijing: the week-based year would already say 2016.
        { "Asia/Shanghai", 1451577599.0, "2015-12-31:23-59-59" },
        { "Asia/Shanghai", 1451577600.0, "2016-01-01:00-00-00" },
        // 2014-12-29 08:00:00 in Beijing lies in the first week of 2015.
        { "Asia/Shanghai", 1419811200.0, "2014-12-29:08-00-00" },
        { "UTC", 1436259930.0, "2015-07-07:09-05-30" },
        { "UTC", 1450000000.0, "2015-12-13:09-46-40" },
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(TimeZone::setDefault(c.zone));
        EXPECT_EQ(statisticsTimeText(c.time), c.text) << c.zone << " " << c.time;
    }
}

TEST_F(StatisticsTimeTest, NowComesFromTheRunLoopClock)
{
    clock().set(1436259930.0);
    EXPECT_EQ(statisticsTimeNow(), "2015-07-07:09-05-30");
    // 09-05-30 plus 61 seconds carries into the minute: 09-06-31.
    advance(61);
    EXPECT_EQ(statisticsTimeNow(), "2015-07-07:09-06-31");
}

TEST_F(StatisticsTimeTest, DifferenceCountsTrueSecondsAcrossMidnightAndNewYear)
{
    ASSERT_TRUE(TimeZone::setDefault("Asia/Shanghai"));
    // The cases include a leap-day crossing (28 February to 1 March 2016 is 26 hours), a negative
    // span when the end comes first, and 0 when either text cannot be parsed.
    struct Case {
        const char* start;
        const char* end;
        double seconds;
    } cases[] = {
        { "2015-07-07:09-05-30", "2015-07-07:09-05-40", 10 },
        { "2015-12-31:23-59-50", "2016-01-01:00-00-05", 15 },
        { "2016-02-28:23-00-00", "2016-03-01:01-00-00", 26 * 3600 },
        { "2015-07-07:09-05-40", "2015-07-07:09-05-30", -10 },
        { "2015-07-07:09-05-30", "", 0 },
        { "not a time", "2015-07-07:09-05-30", 0 },
    };
    DataGather gather;
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(statisticsTimeDiff(c.start, c.end), c.seconds) << c.start << " -> " << c.end;
        EXPECT_DOUBLE_EQ(gather.mxGetStringTimeDiff(c.start, c.end), c.seconds);
    }
}

TEST_F(StatisticsTimeTest, SecondsAreWrittenWithSixDecimals)
{
    EXPECT_EQ(statisticsSecondsText(10), "10.000000");
    EXPECT_EQ(statisticsSecondsText(0), "0.000000");
    // 93784 seconds is written as seconds with six decimals, not split into days or hours.
    EXPECT_EQ(statisticsSecondsText(93784), "93784.000000");
}

} // namespace
