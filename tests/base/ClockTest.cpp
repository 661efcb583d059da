/*
 * Tests the calendar arithmetic and the clocks of base/Clock: day counts, date arithmetic across
 * month and year ends, fixed and system clocks, and ConvertStampTime on 12-digit stamps, with a
 * fixed bias or with a clock whose offset follows the stamp's own date. Bias is in minutes, UTC
 * minus local, so a zone east of Greenwich has a negative bias. The system-clock tests check only
 * consistency, apart from the non-Windows block that sets TZ and then restores it.
 */
#include "base/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "tests/support/ZoneClock.h"

namespace orvalink {
namespace {

TEST(Clock, CalendarArithmetic)
{
    // 1970 to 2000 is 30 × 365 + 7 leap days = 10957 days, and 31 + 29 more reach 1 March 2000:
    // 11017.
    EXPECT_EQ(DaysFromCivil(1970, 1, 1), 0);
    EXPECT_EQ(DaysFromCivil(2000, 3, 1), 11017);
    int y, m, d;
    CivilFromDays(DaysFromCivil(2024, 2, 29), y, m, d);
    // The date is packed into one number so that a single comparison covers year, month and day.
    EXPECT_EQ(y * 10000 + m * 100 + d, 20240229);
    EXPECT_EQ(DayOfWeek(2026, 12, 12), 6);  // a Saturday
    // 1900 is a century year not divisible by 400, so not a leap year; 2000 is. Month 13 gives 0
    // rather than failing.
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(2001, 13), 0);
    EXPECT_FALSE(IsValidDateTime(DateTime{2003, 2, 29, 0, 0, 0, 0}));
    EXPECT_TRUE(IsValidDateTime(DateTime{2004, 2, 29, 23, 59, 59, 999}));

    DateTime t{2003, 12, 31, 23, 30, 0, 0};
    // 23:30 plus 45 minutes crosses midnight, the month and the year at once.
    EXPECT_EQ(AddMinutes(t, 45), (DateTime{2004, 1, 1, 0, 15, 0, 0}));
    // Minus 20 minutes from 00:10 on 1 March 2004 lands on 29 February, a leap day.
    EXPECT_EQ(AddMinutes(DateTime{2004, 3, 1, 0, 10, 0, 0}, -20), (DateTime{2004, 2, 29, 23, 50, 0, 0}));
    EXPECT_EQ(FromUnixSeconds(ToUnixSeconds(t)), t);
}

TEST(Clock, FixedClockGivesUtcAndLocalFromOneReading)
{
    // A bias of -120 puts local time two hours ahead of UTC: 23:30 on 1 July becomes 01:30 on 2
    // July.
    FixedClock clock(FixedClock::At(DateTime{2003, 7, 1, 23, 30, 0, 0}, -120, true));
    ClockReading r = clock.Now();
    EXPECT_EQ(r.local, (DateTime{2003, 7, 2, 1, 30, 0, 0}));
    EXPECT_EQ(r.biasMinutes, -120);
    EXPECT_TRUE(r.daylight);
}

TEST(Clock, SystemClockIsConsistent)
{
    ClockReading r = SystemClock().Now();
    EXPECT_TRUE(IsValidDateTime(r.utc));
    EXPECT_TRUE(IsValidDateTime(r.local));
    // The bias, converted to seconds, must equal the gap between the two readings.
    EXPECT_EQ(ToUnixSeconds(r.utc) - ToUnixSeconds(r.local), r.biasMinutes * 60);
}

// The system clock answers the offset of another date by its zone's rules.
TEST(Clock, SystemClockOffsetAtOtherDates)
{
    const ClockReading r = SystemClock().Now();
    EXPECT_EQ(SystemClock().BiasAt(r.utc), r.biasMinutes);
#ifndef _WIN32
    const char* saved = std::getenv("TZ");
    const std::string before = saved ? saved : "";
    // TZ is changed only for this block and restored below, set back or unset as it was, with
    // tzset after each change.
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    // In Berlin, 8 October 2026 is summer time (-120) and 8 December is winter time (-60), so
    // 17:00 UTC becomes 19:00 local.
    EXPECT_EQ(SystemClock().BiasAt(DateTime{2026, 10, 8, 17, 0, 0, 0}), -120);
    EXPECT_EQ(SystemClock().BiasAt(DateTime{2026, 12, 8, 17, 0, 0, 0}), -60);
    EXPECT_EQ(ConvertStampTime("202610081700", false, SystemClock()), "202610081900");
    if (saved)
        setenv("TZ", before.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
#endif
}

TEST(Clock, ConvertStampTime)
{
    struct Case { const char* stamp; bool toUtc; int bias; const char* result; };
    // With toUtc the bias is added: 12:30 at -60 gives 11:30. Invalid stamps come back unchanged:
    // too short, month 13, 30 February, hour 24 with minute 60. Beyond 12 digits only the first 12
    // are kept.
    const Case cases[] = {
        {"200307011230", true, -60, "200307011130"},
        {"200307011130", false, -60, "200307011230"},
        {"200312312330", false, -60, "200401010030"},
        {"200403010010", true, 300, "200403010510"},
        {"200403010010", true, -20, "200402292350"},
        {"2003-1", true, -60, "2003-1"},
        {"200313011230", true, -60, "200313011230"},   // month 13
        {"200302301230", true, -60, "200302301230"},   // 30 February
        {"200307012460", true, 0, "200307012460"},
        {"", true, 0, ""},
        {"2003070112301999", true, 0, "200307011230"},  // extra characters dropped
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertStampTime(c.stamp, c.toUtc, c.bias), c.result) << c.stamp;

    FixedClock cest(FixedClock::At(DateTime{2003, 7, 1, 10, 0, 0, 0}, -120, true));
    // The clock's bias of -120 takes the place of a number: 12:30 local becomes 10:30 UTC.
    EXPECT_EQ(ConvertStampTime("200307011230", true, cest), "200307011030");
}

// A clock read in December converts a date of October with the summer
// offset of October, and back.
TEST(Clock, ConvertStampTimeTakesTheOffsetOfTheStampsOwnDate)
{
    const testsupport::CentralEuropeClock berlin(DateTime{2026, 12, 10, 12, 0, 0, 0});
    // The clock reads winter time, so the October cases can only pass if the stamp's own date
    // decides the offset.
    ASSERT_EQ(berlin.Now().biasMinutes, -60);
    struct Case { const char* utc; const char* local; };
    // On 29 March 2026 at 01:00 UTC, local time jumps from 02:00 to 03:00. On 25 October at 01:00
    // UTC it falls back from 03:00 to 02:00.
    const Case cases[] = {
        {"202610081700", "202610081900"},  // summer time
        {"202612081700", "202612081800"},  // winter time
        {"202603290059", "202603290159"},  // the minute before the change in March
        {"202603290100", "202603290300"},  // the change
        {"202610250059", "202610250259"},  // the last summer minute in October
        {"202610250100", "202610250200"},  // back to winter time
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConvertStampTime(c.utc, false, berlin), c.local) << c.utc;
        if (std::string(c.utc) != "202610250059") {  // 02:59 is there twice: either reading will do
            EXPECT_EQ(ConvertStampTime(c.local, true, berlin), c.utc) << c.local;
        }
    }
    // BiasAtLocal takes a local time: July gives summer time, January winter time.
    EXPECT_EQ(BiasAtLocal(berlin, DateTime{2026, 7, 1, 12, 0, 0, 0}), -120);
    EXPECT_EQ(BiasAtLocal(berlin, DateTime{2026, 1, 1, 12, 0, 0, 0}), -60);
}

}  // namespace
}  // namespace orvalink
