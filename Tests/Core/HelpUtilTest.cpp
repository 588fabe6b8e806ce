/*
 * Checks the hashing, timestamp and date-text helpers of HelpUtil and the free date functions
 * against the CoreTest fixture, which pins the run-loop clock to kNow (Tuesday 2015-07-07
 * 15:30:00) in Asia/Shanghai and restores the default time zone afterwards. Tests that change the
 * clock or zone rely on that restore, so each starts from the same now. Expected strings are
 * worked out from that now by hand.
 */
#include "CoreTest.h"

#include "Class/Core/Helpers/HelpUtil.h"
#include "Class/Core/Helpers/NSDate+ET.h"
#include "Class/Core/Helpers/NSDate+Helpers.h"

#include "Platform/Foundation/Dates.h"

#include <gmock/gmock.h>

using coretest::CoreTest;

// The digest is taken over UTF-8 bytes, so the Chinese input's expected value depends on its
// encoding, not on character count.
TEST_F(CoreTest, Md5StringIsLowerCaseHexOfUtf8Bytes)
{
    EXPECT_EQ(HelpUtil::md5String(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(HelpUtil::md5String("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(HelpUtil::md5String("维尔莫拉大学"), "59cc5f9d63e991a8372b49477a67e5e4");
}

TEST_F(CoreTest, Sha1IsLowerCaseHex)
{
    EXPECT_EQ(HelpUtil::sha1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST_F(CoreTest, TimestampIsWholeMillisecondsFromTheRunLoopClock)
{
    const struct {
        double now;
        const char* expected;
    } cases[] = {
        { coretest::kNow, "1436254200000" },
        { 1436254200.1234567, "1436254200123" },
        { 1436254200.9996, "1436254201000" }, // rounds, no fraction, no exponent
    };
    for (const auto& c : cases) {
        clock().set(c.now);
        const auto text = HelpUtil::generateTimestemp();
        EXPECT_EQ(text, c.expected);
        EXPECT_THAT(text, ::testing::MatchesRegex("[0-9]{13}"));
        // The numeric form returns the clock's seconds unchanged, fraction included.
        EXPECT_DOUBLE_EQ(HelpUtil::generateCurrentTimestemp(), c.now);
    }
}

TEST_F(CoreTest, RelativeDateText)
{
    // Now: Tuesday 2015-07-07 15:30:00.
    const struct {
        const char* serverTime;
        std::optional<std::string> expected;
    } cases[] = {
        { "2015-07-07 15:29:30", "刚刚" },
        { "2015-07-07 15:30:00", "刚刚" },
        { "2015-07-07 15:29:00", "1分钟前" },
        { "2015-07-07 14:31:00", "59分钟前" },
        { "2015-07-07 12:30:00", "3小时前" },
        { "2015-07-07 12:29:01", "3小时前" },
        { "2015-07-07 00:00:00", "15小时前" },
        { "2015-07-07 18:00:00", "刚刚" },  // later today
        { "2015-07-06 08:05:00", "昨天 08:05" },
        { "2015-07-06 23:59:59", "昨天 23:59" },
        { "2015-07-05 23:59:59", "07月05日" },
        { "2015-03-02 10:00:00", "03月02日" },
        { "2015-12-31 10:00:00", "12月31日" }, // later this year, not today
        { "2014-07-07 15:30:00", "2014-07-07" },
        { "2016-01-01 00:00:00", "2016-01-01" },
        { "2015-07-07", std::nullopt },
        { "", std::nullopt },
        { "2015-02-30 10:00:00", std::nullopt },
        { "yesterday", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(HelpUtil::dateFormatWithString(c.serverTime), c.expected) << c.serverTime;
}

TEST_F(CoreTest, LastDayOfTheYearSeenOnNewYearsDayShowsItsDate)
{
    // Now sits ten minutes into a new year, so 2015-12-31 is yesterday but in an earlier year.
    clock().set(1451578200.0); // 2016-01-01 00:10:00
    // The earlier-year full date wins over the yesterday form.
    EXPECT_EQ(HelpUtil::dateFormatWithString("2015-12-31 23:50:00"), "2015-12-31");
    EXPECT_EQ(HelpUtil::dateFormatWithString("2016-01-01 00:05:00"), "5分钟前");
}

TEST_F(CoreTest, RelativeDateFollowsTheDefaultTimeZone)
{
    // Now is 08:30 in London (summer time): server times read as London times.
    ASSERT_TRUE(foundation::TimeZone::setDefault("Europe/London"));
    EXPECT_EQ(HelpUtil::dateFormatWithString("2015-07-07 08:29:40"), "刚刚");
    EXPECT_EQ(HelpUtil::dateFormatWithString("2015-07-07 06:00:00"), "2小时前");
}

TEST_F(CoreTest, DateTests)
{
    const auto at = [](const char* text) { return *foundation::parseDate(text, "yyyy-MM-dd HH:mm:ss"); };
    EXPECT_TRUE(isToday(at("2015-07-07 00:00:00")));
    EXPECT_FALSE(isToday(at("2015-07-06 23:59:59")));
    EXPECT_TRUE(isYesterday(at("2015-07-06 00:00:00")));
    EXPECT_FALSE(isYesterday(at("2015-07-05 23:59:59")));
    EXPECT_FALSE(isYesterday(at("2015-07-07 01:00:00")));
    EXPECT_TRUE(isThisYear(at("2015-01-01 00:00:00")));
    EXPECT_FALSE(isThisYear(at("2014-12-31 23:59:59")));
    EXPECT_EQ(dateWithYMD(at("2015-07-06 17:45:12")), at("2015-07-06 00:00:00"));

    // 12:28:55 to 15:30:00 is 3 h 1 min 5 s, split into its parts.
    const auto delta = deltaWithNow(at("2015-07-07 12:28:55"));
    EXPECT_EQ(delta.hour, 3);
    EXPECT_EQ(delta.minute, 1);
    EXPECT_EQ(delta.second, 5);

    clock().set(at("2015-03-01 09:00:00"));
    // 2015 is no leap year, so the day before March 1 is February 28.
    EXPECT_TRUE(isYesterday(at("2015-02-28 20:00:00"))); // across the end of a month
}

TEST_F(CoreTest, WeekdayFromDateCountsFromSunday)
{
    const struct {
        const char* day;
        int expected;
    } cases[] = {
        { "2015-07-05", 0 }, // Sunday
        { "2015-07-06", 1 }, // Monday
        { "2015-07-11", 6 }, // Saturday
        { "2016-02-29", 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(getWeekdayFromDate(*dateFromString(c.day, kDateFormatString)), c.expected) << c.day;
}

TEST_F(CoreTest, DateHelpers)
{
    const double now = coretest::kNow;
    EXPECT_EQ(getFormatYearMonthDay(now), "20150707");
    EXPECT_EQ(stringFromDate(now), "2015-07-07 15:30:00");
    // July 7 plus 25 days is August 1; minus 7 is June 30, crossing month ends both ways.
    EXPECT_EQ(stringFromDate(dateAfterDay(now, 25)), "2015-08-01 15:30:00");
    EXPECT_EQ(stringFromDate(dateAfterDay(now, -7)), "2015-06-30 15:30:00");
    EXPECT_EQ(stringFromDate(beginningOfDay(now)), "2015-07-07 00:00:00");
    EXPECT_EQ(getHour(now), 15);
    EXPECT_EQ(getMinute(now), 30);
    // A "T" between date and time does not match the format, so no date comes back.
    EXPECT_FALSE(dateFromString("2015-07-07T15:30:00"));
}

TEST_F(CoreTest, DateHelperCalendarSteps)
{
    const auto at = [](const char* text) { return *dateFromString(text); };
    const struct {
        NSDate date;
        const char* expected;
    } dates[] = {
        { dateafterMonth(at("2015-01-31 10:00:00"), 1), "2015-02-28 10:00:00" }, // the day kept within the month
        { dateafterMonth(at("2015-07-07 15:30:00"), -7), "2014-12-07 15:30:00" },
        { beginningOfWeek(coretest::kNow), "2015-07-05 00:00:00" },
        { endOfWeek(coretest::kNow), "2015-07-11 23:59:59" },
        { beginningOfMonth(coretest::kNow), "2015-07-01 00:00:00" },
        { endOfMonth(at("2016-02-10 08:00:00")), "2016-02-29 23:59:59" },
        { endOfMonth(at("2015-12-31 23:00:00")), "2015-12-31 23:59:59" },
    };
    for (const auto& c : dates)
        EXPECT_EQ(string(c.date), c.expected);

    EXPECT_EQ(getWeekOfYear(at("2015-01-01 12:00:00")), 1);
    EXPECT_EQ(getWeekOfYear(coretest::kNow), 28);
    EXPECT_EQ(stringWithFormat(coretest::kNow, kDateFormatString), "2015-07-07");
}

TEST_F(CoreTest, DateHelperTextsAgainstNow)
{
    // Now is Tuesday 2015-07-07 15:30.
    const auto at = [](const char* text) { return *dateFromString(text); };
    // 23:00 yesterday is 16.5 h before now, under a full day, so plain daysAgo gives 0 while the
    // midnight-based count gives 1.
    EXPECT_EQ(daysAgo(at("2015-07-06 23:00:00")), 0);
    EXPECT_EQ(daysAgoAgainstMidnight(at("2015-07-06 23:00:00")), 1);
    EXPECT_EQ(stringDaysAgo(at("2015-07-07 01:00:00")), "Today");
    EXPECT_EQ(stringDaysAgo(at("2015-07-06 12:00:00")), "Yesterday");
    EXPECT_EQ(stringDaysAgo(at("2015-07-04 15:00:00")), "3 days ago");
    EXPECT_EQ(stringDaysAgoAgainstMidnight(at("2015-07-06 23:00:00"), false), "Today");
    EXPECT_EQ(stringDaysAgoAgainstMidnight(at("2015-07-06 23:00:00"), true), "Yesterday");

    const struct {
        const char* date;
        const char* plain;
        const char* prefixed;
    } display[] = {
        { "2015-07-07 09:05:00", "9:05 AM", "at 9:05 AM" },
        { "2015-07-01 20:00:00", "Wednesday", "on Wednesday" },
        { "2015-06-30 20:00:00", "Jun 30", "on Jun 30" }, // a week ago: its weekday would read as today's
        { "2014-12-25 10:00:00", "Dec 25, 2014", "on Dec 25, 2014" },
    };
    for (const auto& c : display) {
        EXPECT_EQ(stringForDisplayFromDate(at(c.date)), c.plain) << c.date;
        EXPECT_EQ(stringForDisplayFromDate(at(c.date), true), c.prefixed) << c.date;
    }

    // Style output follows US English month names and 12-hour time.
    EXPECT_EQ(stringWithDateStyle(coretest::kNow, DateStyle::Medium, DateStyle::Short), "Jul 7, 2015, 3:30 PM");
    EXPECT_EQ(stringWithDateStyle(coretest::kNow, DateStyle::Short, DateStyle::None), "7/7/15");
    EXPECT_EQ(stringWithDateStyle(coretest::kNow, DateStyle::None, DateStyle::Medium), "3:30:00 PM");
    EXPECT_EQ(stringWithDateStyle(coretest::kNow, DateStyle::Full, DateStyle::None), "Tuesday, July 7, 2015");
}
