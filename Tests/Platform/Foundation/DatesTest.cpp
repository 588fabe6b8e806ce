/*
 * Checks formatting by pattern, strict parsing back to seconds since 1970, calendar components,
 * start of day, and zones from the database or a POSIX rule, all against fixed instants. Most
 * instants are read as wall times in Shanghai, which is UTC+8 all year, and in New York, which is
 * UTC-5 in winter and UTC-4 in summer. The default zone is shared state that formatDate uses when
 * it is given no zone, so the fixture resets it to UTC around each test.
 */
#include "Platform/Foundation/Dates.h"

#include "Tests/Support/PlatformTest.h"

using namespace foundation;

namespace {

// Records a failure when the zone is missing but still returns UTC, so the test fails on its
// values instead of reading an empty optional.
TimeZone zone(const char* name)
{
    auto z = TimeZone::named(name);
    EXPECT_TRUE(z) << name;
    return z.value_or(TimeZone::utc());
}

// 2015-12-13 09:46:40 UTC, a Sunday: 17:46:40 in Shanghai, 04:46:40 in New York.
constexpr double kSunday = 1450000000.0;

} // namespace

class DatesTest : public testsupport::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // Every test starts in UTC, and UsesTheDefaultZoneWhenNoneIsGiven relies on that for its
        // first 09:46; TearDown undoes any switch a test made.
        TimeZone::setDefault(TimeZone::utc());
    }
    void TearDown() override
    {
        TimeZone::setDefault(TimeZone::utc());
        PlatformTest::TearDown();
    }
};

struct FormatCase {
    const char* pattern;
    const char* shanghai;
    const char* newYork;
};

// kSunday is 09:46:40 UTC in December, so Shanghai adds 8 hours and New York, on winter time,
// subtracts 5. Doubled letters pad to two digits but single H, m and s do not (4:46:40). h with a
// gives a 12-hour clock, quoted text is literal with '' giving one quote, and other characters
// pass through.
TEST_F(DatesTest, FormatsByPatternInTheGivenZone)
{
    const std::vector<FormatCase> cases = {
        { "yyyy-MM-dd:HH-mm-ss", "2015-12-13:17-46-40", "2015-12-13:04-46-40" },
        { "yyyy-MM-dd HH:mm:ss", "2015-12-13 17:46:40", "2015-12-13 04:46:40" },
        { "yyyyMMddHHmmss", "20151213174640", "20151213044640" },
        { "yyyy-MM-dd", "2015-12-13", "2015-12-13" },
        { "HH:mm", "17:46", "04:46" },
        { "H:m:s", "17:46:40", "4:46:40" },
        { "MM月dd日", "12月13日", "12月13日" },
        { "昨天 HH:mm", "昨天 17:46", "昨天 04:46" },
        { "yyyy年MM月dd日", "2015年12月13日", "2015年12月13日" },
        { "h:mm a", "5:46 PM", "4:46 AM" },
        { "'at' hh:mm a", "at 05:46 PM", "at 04:46 AM" },
        { "'on' EEEE", "on Sunday", "on Sunday" },
        { "EEE, MMM d", "Sun, Dec 13", "Sun, Dec 13" },
        { "MMMM d, yyyy", "December 13, 2015", "December 13, 2015" },
        { "yy/M/d", "15/12/13", "15/12/13" },
        { "y", "2015", "2015" },
        { "'o''clock' HH''", "o'clock 17'", "o'clock 04'" },
    };
    const TimeZone shanghai = zone("Asia/Shanghai");
    const TimeZone newYork = zone("America/New_York");
    for (const auto& c : cases) {
        EXPECT_EQ(formatDate(kSunday, c.pattern, shanghai), c.shanghai) << c.pattern;
        EXPECT_EQ(formatDate(kSunday, c.pattern, newYork), c.newYork) << c.pattern;
    }
}

TEST_F(DatesTest, UsesTheDefaultZoneWhenNoneIsGiven)
{
    EXPECT_EQ(formatDate(kSunday, "HH:mm"), "09:46");
    ASSERT_TRUE(TimeZone::setDefault("Asia/Shanghai"));
    EXPECT_EQ(TimeZone::defaultZone().name(), "Asia/Shanghai");
    EXPECT_EQ(formatDate(kSunday, "HH:mm"), "17:46");
    // An unknown name returns false and leaves Shanghai as the default.
    EXPECT_FALSE(TimeZone::setDefault("Nowhere/Atlantis"));
    EXPECT_EQ(TimeZone::defaultZone().name(), "Asia/Shanghai");
}

// 1451390400 is Tuesday 2015-12-29 12:00 UTC. With weeks running Sunday to Saturday, as these two
// results imply, its week runs to 2 January, so YYYY gives 2016 while MM and dd stay calendar
// fields. Saturday the 26th ends its week in December and keeps 2015.
TEST_F(DatesTest, WeekBasedYearMovesLateDecemberIntoTheNextYear)
{
    EXPECT_EQ(formatDate(1451390400, "YYYY-MM-dd"), "2016-12-29"); // Tuesday: its week holds 1 January
    EXPECT_EQ(formatDate(1451131200, "YYYY-MM-dd"), "2015-12-26"); // Saturday: its week ends in December
}

struct ParseCase {
    const char* zone;
    const char* text;
    const char* pattern;
    double expected;
};

// 2015-07-07 00:00 UTC is 1436227200, so Shanghai's midnight is 8 hours earlier and New York's, on
// summer time, is 4 hours later. 02:30 on 8 March 2015 does not exist in New York, and 1425799800
// is 03:30 summer time. 01:30 on 1 November happens twice, and 1446355800 is the first one, on
// summer time.
TEST_F(DatesTest, ParsesWholeTextsIntoTimes)
{
    const std::vector<ParseCase> cases = {
        { "Asia/Shanghai", "2015-12-13 17:46:40", "yyyy-MM-dd HH:mm:ss", kSunday },
        { "America/New_York", "2015-12-13 04:46:40", "yyyy-MM-dd HH:mm:ss", kSunday },
        { "Asia/Shanghai", "2015-12-13:17-46-40", "yyyy-MM-dd:HH-mm-ss", kSunday },
        { "Asia/Shanghai", "20151213174640", "yyyyMMddHHmmss", kSunday },
        { "Asia/Shanghai", "2015-07-07", "yyyy-MM-dd", 1436198400 },
        { "America/New_York", "2015-07-07", "yyyy-MM-dd", 1436241600 },
        { "Asia/Shanghai", "2015年07月07日", "yyyy年MM月dd日", 1436198400 },
        { "Asia/Shanghai", "2015-7-7", "yyyy-MM-dd", 1436198400 },
        // Missing fields come from 1970-01-01 00:00:00.
        { "Asia/Shanghai", "17:46", "HH:mm", (17 - 8) * 3600 + 46 * 60 },
        { "UTC", "12月13日", "MM月dd日", 346 * 86400 },
        { "UTC", "昨天 08:05", "昨天 HH:mm", 8 * 3600 + 5 * 60 },
        { "UTC", "Sunday, Dec 13, 2015 5:46 pm", "EEEE, MMM d, yyyy h:mm a", 1450028760 },
        { "UTC", "12:30 AM", "hh:mm a", 30 * 60 },
        { "UTC", "12:30 PM", "hh:mm a", 12 * 3600 + 30 * 60 },
        // Two-digit years fall within 80 years before and 20 after now (2015).
        { "UTC", "15-01-01", "yy-MM-dd", 1420070400 },
        { "UTC", "99-01-01", "yy-MM-dd", 915148800 },
        { "UTC", "2016-02-29", "yyyy-MM-dd", 1456704000 },
        // New York: a wall time in the spring gap lands after it; one in the autumn overlap takes the first.
        { "America/New_York", "2015-03-08 02:30:00", "yyyy-MM-dd HH:mm:ss", 1425799800 },
        { "America/New_York", "2015-11-01 01:30:00", "yyyy-MM-dd HH:mm:ss", 1446355800 },
    };
    for (const auto& c : cases) {
        const auto parsed = parseDate(c.text, c.pattern, zone(c.zone));
        ASSERT_TRUE(parsed.has_value()) << c.text << " / " << c.pattern;
        EXPECT_DOUBLE_EQ(*parsed, c.expected) << c.text << " / " << c.pattern << " in " << c.zone;
    }
}

// No field rolls over into the next one: month 13, 31 April and 29 February of 2015 all give no
// value. The text must match whole, with no extra or missing characters, four digits for yyyy,
// identical literal text, and an hour of 1 to 12 beside AM or PM.
TEST_F(DatesTest, StrictParsingRejectsMismatchesAndInvalidFields)
{
    const std::vector<std::pair<const char*, const char*>> cases = {
        { "2015-13-01", "yyyy-MM-dd" },
        { "2015-00-10", "yyyy-MM-dd" },
        { "2015-02-29", "yyyy-MM-dd" },
        { "2015-04-31", "yyyy-MM-dd" },
        { "2015-07-00", "yyyy-MM-dd" },
        { "2015-07-07 24:00:00", "yyyy-MM-dd HH:mm:ss" },
        { "2015-07-07 12:60:00", "yyyy-MM-dd HH:mm:ss" },
        { "2015-07-07 12:00:60", "yyyy-MM-dd HH:mm:ss" },
        { "2015-07-07 12:00", "yyyy-MM-dd HH:mm:ss" },
        { "2015-07-07x", "yyyy-MM-dd" },
        { "2015-07-07 ", "yyyy-MM-dd" },
        { " 2015-07-07", "yyyy-MM-dd" },
        { "20150707", "yyyy-MM-dd" },
        { "2015/07/07", "yyyy-MM-dd" },
        { "15-07-07", "yyyy-MM-dd" },
        { "201512131746", "yyyyMMddHHmmss" },
        { "2015121317464", "yyyyMMddHHmmss" },
        { "abcd-07-07", "yyyy-MM-dd" },
        { "", "yyyy-MM-dd" },
        { "13:00 PM", "hh:mm a" },
        { "00:30 AM", "hh:mm a" },
        { "10:30 XM", "hh:mm a" },
        { "Someday", "EEEE" },
        { "12月13号", "MM月dd日" },
        { "前天 08:05", "昨天 HH:mm" },
    };
    for (const auto& [text, pattern] : cases)
        EXPECT_FALSE(parseDate(text, pattern, TimeZone::utc()).has_value()) << '"' << text << "\" / " << pattern;
}

TEST_F(DatesTest, FormattedTextsParseBackToTheSameSecond)
{
    // The autumn instant used here is the first 01:30, the one parsing picks, so every text comes
    // back to the instant it was made from.
    const TimeZone newYork = zone("America/New_York");
    for (const char* pattern : { "yyyy-MM-dd HH:mm:ss", "yyyyMMddHHmmss", "yyyy-MM-dd:HH-mm-ss", "yyyy年MM月dd日 HH:mm:ss" })
        for (double t : { kSunday, 1436227200.0, 1425799800.0, 1446355800.0, 0.0 })
            EXPECT_EQ(parseDate(formatDate(t, pattern, newYork), pattern, newYork), t) << pattern << " " << t;
}

TEST_F(DatesTest, CalendarComponentsAndWeekdays)
{
    // weekday runs from 1 for Sunday to 7 for Saturday, and -86400 shows that instants before 1970
    // land on 1969-12-31.
    struct Known { double time; int year, month, day, weekday; };
    for (const auto& k : std::vector<Known> {
             { 0, 1970, 1, 1, 5 },                   // Thursday
             { 946684800, 2000, 1, 1, 7 },           // Saturday
             { 951782400, 2000, 2, 29, 3 },          // Tuesday
             { 1436227200, 2015, 7, 7, 3 },          // Tuesday
             { kSunday, 2015, 12, 13, 1 },           // Sunday
             { -86400, 1969, 12, 31, 4 },            // Wednesday
         }) {
        const auto c = dateComponents(k.time, TimeZone::utc());
        EXPECT_EQ(c.year, k.year) << k.time;
        EXPECT_EQ(c.month, k.month) << k.time;
        EXPECT_EQ(c.day, k.day) << k.time;
        EXPECT_EQ(c.weekday, k.weekday) << k.time;
    }

    // Late Saturday evening in UTC is already Sunday morning in Shanghai.
    const double saturdayNight = kSunday - 10 * 3600;
    // kSunday minus 10 hours is 23:46:40 UTC on Saturday; at 8 hours ahead, Shanghai is already at
    // 07:46:40 on Sunday.
    EXPECT_EQ(dateComponents(saturdayNight, TimeZone::utc()).weekday, 7);
    const auto shanghai = dateComponents(saturdayNight, zone("Asia/Shanghai"));
    EXPECT_EQ(shanghai.weekday, 1);
    EXPECT_EQ(shanghai.hour, 7);
    EXPECT_EQ(shanghai.minute, 46);
    EXPECT_EQ(shanghai.second, 40);
}

TEST_F(DatesTest, StartOfDayAndComponentsBackToATime)
{
    // Shanghai's midnight is 1449964800, UTC's midnight, minus 28800; in the UTC case the 0.75
    // second is dropped along with the rest of the day. New York's midnight on 8 March is still on
    // winter time, 05:00 UTC, two hours before the 07:00 UTC change.
    EXPECT_DOUBLE_EQ(startOfDay(kSunday, zone("Asia/Shanghai")), 1449936000);
    EXPECT_DOUBLE_EQ(startOfDay(kSunday + 0.75, TimeZone::utc()), 1449964800);
    // The day clocks change in New York still starts at its midnight.
    EXPECT_DOUBLE_EQ(startOfDay(1425799800, zone("America/New_York")), 1425790800);

    DateComponents fields;
    fields.year = 2015;
    fields.month = 12;
    fields.day = 13;
    fields.hour = 17;
    fields.minute = 46;
    fields.second = 40;
    EXPECT_EQ(dateFromComponents(fields, zone("Asia/Shanghai")), kSunday);
    // Month 13 gives no value rather than a date in the next year.
    fields.month = 13;
    EXPECT_FALSE(dateFromComponents(fields, zone("Asia/Shanghai")).has_value());
}

TEST_F(DatesTest, NowIsTheRunLoopClock)
{
    EXPECT_DOUBLE_EQ(nowTime(), kStartTime);
    advance(90);
    EXPECT_DOUBLE_EQ(nowTime(), kStartTime + 90);
    // Reading 09:48:10 after 90 seconds puts the loop's starting instant at 09:46:40 UTC.
    EXPECT_EQ(formatDate(nowTime(), "HH:mm:ss"), "09:48:10");
}

TEST_F(DatesTest, ZonesComeFromTheDatabaseOrAPosixRule)
{
    // offsetAt is in seconds east of UTC; Sydney is at +10 in July and +11 on summer time in
    // December.
    EXPECT_EQ(zone("Asia/Shanghai").offsetAt(kSunday), 8 * 3600);
    EXPECT_EQ(zone("America/New_York").offsetAt(kSunday), -5 * 3600);
    EXPECT_EQ(zone("America/New_York").offsetAt(1436227200), -4 * 3600);
    // Far beyond the file's list of changes, the zone's rule still applies.
    EXPECT_EQ(zone("America/New_York").offsetAt(4118083200.0), -4 * 3600);
    EXPECT_EQ(zone("Australia/Sydney").offsetAt(1436227200), 10 * 3600);
    EXPECT_EQ(zone("Australia/Sydney").offsetAt(kSunday), 11 * 3600);

    // POSIX offsets count hours west, so -8 and -5:30 mean east of UTC; angle brackets let a zone
    // name hold digits and signs.
    EXPECT_EQ(zone("CST-8").offsetAt(kSunday), 8 * 3600);
    EXPECT_EQ(zone("<+0530>-5:30").offsetAt(kSunday), 5 * 3600 + 1800);
    const TimeZone rule = zone("EST5EDT,M3.2.0,M11.1.0");
    // The rule's changes, on the second Sunday of March and the first Sunday of November, are
    // checked against the database on both sides of each 2015 change.
    for (double t : { 1425797999.0, 1425798000.0, 1446357599.0, 1446357600.0, kSunday, 1436227200.0 })
        EXPECT_EQ(rule.offsetAt(t), zone("America/New_York").offsetAt(t)) << t;

    // Unknown names, relative climbs, an absolute path, the empty name and a single letter all
    // give no zone.
    for (const char* bad : { "Nowhere/Atlantis", "../../etc/passwd", "/usr/share/zoneinfo/UTC", "Asia/../Asia/Shanghai", "", "X" })
        EXPECT_FALSE(TimeZone::named(bad).has_value()) << bad;
}
