// The world clock's view switches, its daylight-time decision either side of
// each changeover (a northern and a southern zone) and the texts of its views
// at fixed clock readings.
#include <gtest/gtest.h>

#include "data/ReferenceData.h"
#include "tests/ui/ShippedReference.h"
#include "ui/WorldClock.h"

namespace orvalink {
namespace {

TEST(WorldClockViews, ShortStoredSwitchesArePaddedAsTheDefault)
{
    EXPECT_EQ(ClockViewSwitches(""), "111001");
    EXPECT_EQ(ClockViewSwitches("00"), "001001");
    EXPECT_EQ(ClockViewSwitches("1000001111"), "100000");
    EXPECT_EQ(ClockWindowHeight("100000"), 125);
    EXPECT_EQ(ClockWindowHeight("111001"), 320);

    TSettings settings;
    settings.WorldClockViews = "0";
    TWorldClock clock(settings);
    EXPECT_FALSE(clock.ViewShown(1));
    EXPECT_TRUE(clock.ViewShown(2));
    clock.ToggleView(2);
    clock.ToggleView(4);
    EXPECT_EQ(settings.WorldClockViews, "001101");
    clock.ToggleView(7);  // no such view
    EXPECT_EQ(settings.WorldClockViews, "001101");
}

TEST(WorldClockRules, OccurrencePastTheMonthIsTheLastWeekday)
{
    struct Case {
        TZoneRule rule;
        int day;
    };
    // February 2026 has four Sundays: 1, 8, 15, 22.
    const Case cases[] = {{{2, 0, 1, 2}, 1}, {{2, 0, 2, 2}, 8}, {{2, 0, 4, 2}, 22}, {{2, 0, 5, 2}, 22},
                          {{2, 0, 0, 2}, 22}, {{3, 0, 5, 1}, 29}, {{10, 0, 5, 1}, 25}};
    for (const Case& c : cases) {
        DateTime when;
        ASSERT_TRUE(ChangeoverTime(2026, c.rule, when));
        EXPECT_EQ(when, (DateTime{2026, c.rule.month, c.day, c.rule.hour, 0, 0, 0})) << int(c.rule.occurrence);
    }
    DateTime unused;
    for (const TZoneRule& bad : {TZoneRule{13, 0, 1, 2}, TZoneRule{3, 7, 1, 2}, TZoneRule{3, 0, 1, 24}})
        EXPECT_FALSE(ChangeoverTime(2026, bad, unused));
}

TEST(WorldClockRules, DaylightEitherSideOfEachChange)
{
    // United Kingdom: back to standard the last Sunday of October, to
    // daylight the last Sunday of March, at 01:00 standard time.
    const TTimeZone north = ParseTimeZoneRule("United Kingdom", "0000100501030501");
    // Australian Eastern (UTC+10): back in April, forward in October, at
    // 02:00 standard time (16:00 UTC the day before).
    const TTimeZone south = ParseTimeZoneRule("Australian Eastern", "-600040102100102");
    struct Case {
        const TTimeZone* zone;
        DateTime utc;
        bool daylight;
    };
    const Case cases[] = {
        {&north, {2026, 3, 29, 0, 59, 0, 0}, false}, {&north, {2026, 3, 29, 1, 1, 0, 0}, true},
        {&north, {2026, 7, 15, 12, 0, 0, 0}, true},  {&north, {2026, 10, 25, 0, 59, 0, 0}, true},
        {&north, {2026, 10, 25, 1, 1, 0, 0}, false}, {&north, {2026, 12, 31, 23, 0, 0, 0}, false},
        {&south, {2026, 4, 4, 15, 59, 0, 0}, true},  {&south, {2026, 4, 4, 16, 1, 0, 0}, false},
        {&south, {2026, 7, 15, 12, 0, 0, 0}, false}, {&south, {2026, 10, 3, 15, 59, 0, 0}, false},
        {&south, {2026, 10, 3, 16, 1, 0, 0}, true},  {&south, {2026, 12, 31, 23, 0, 0, 0}, true},
        // New Year in Sydney while it is still the old year in UTC.
        {&south, {2026, 12, 31, 14, 0, 0, 0}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsDaylightSavingTime(*c.zone, c.utc), c.daylight)
            << c.zone->name << " " << c.utc.month << "/" << c.utc.day << " " << c.utc.hour << ":" << c.utc.minute;

    // No daylight rule, or one that cannot be taken: standard time all year.
    const DateTime july{2026, 7, 15, 12, 0, 0, 0};
    for (const char* rule : {"0000000000000000", "0000100501130501", "0000100501037501", "0000100501000000"})
        EXPECT_FALSE(IsDaylightSavingTime(ParseTimeZoneRule("X", rule), july)) << rule;
}

TEST(WorldClockTexts, OffsetsTimesAndDates)
{
    EXPECT_EQ(UtcOffsetText(0), " (UTC+0 )");
    EXPECT_EQ(UtcOffsetText(-330), " (UTC+5.5 )");
    EXPECT_EQ(UtcOffsetText(-345), " (UTC+5.75 )");
    EXPECT_EQ(UtcOffsetText(300), " (UTC-5 )");
    EXPECT_EQ(ClockTimeText(DateTime{2026, 1, 4, 7, 5, 9, 0}), "07:05:09");
    EXPECT_EQ(ClockDateText(DateTime{2026, 1, 4, 7, 5, 9, 0}), " Sun 4 Jan 2026");
}

class WorldClockTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(reftest::EnsureShippedReference()); }
    static ClockReading At(const DateTime& utc, int bias, const std::string& zone)
    {
        ClockReading r = FixedClock::At(utc, bias, bias != 0);
        r.zoneName = zone;
        return r;
    }
    TSettings settings;
};

TEST_F(WorldClockTest, AirportViewsOnBothHemispheres)
{
    settings.WorldClockAirports = {"EGLL", "YSSY", "QQQQ"};
    TWorldClock clock(settings);
    clock.SetCurrentAirport(" KJFK ");
    const ClockReading july = At({2026, 7, 15, 12, 0, 30, 0}, -120, "CEST");
    clock.Show(july);

    // An airport without a zone is dropped from the settings.
    EXPECT_EQ(settings.WorldClockAirports[2], "");
    EXPECT_EQ(clock.MenuCaption(5), "");
    EXPECT_EQ(clock.MenuCaption(3), "User defined airport 1 (EGLL)");
    EXPECT_EQ(clock.MenuCaption(6), "Currently selected airport (KJFK)");

    const TClockViewTexts london = clock.Texts(3, july);
    EXPECT_EQ(london.caption, "London Heathrow, United Kingdom");
    EXPECT_EQ(london.zone, "United Kingdom Daylight Time (UTC+1 )");
    EXPECT_EQ(london.time, "13:00:30");
    EXPECT_EQ(london.date, " Wed 15 Jul 2026");
    const TClockViewTexts sydney = clock.Texts(4, july);
    EXPECT_EQ(sydney.zone, "Australian Eastern Standard Time (UTC+10 )");
    EXPECT_EQ(sydney.time, "22:00:30");
    const TClockViewTexts newYork = clock.Texts(6, july);
    EXPECT_EQ(newYork.zone, "Eastern Daylight Time (UTC-4 )");
    EXPECT_EQ(newYork.time, "08:00:30");
    const TClockViewTexts none = clock.Texts(5, july);
    EXPECT_EQ(none.time, "  :  :  ");
    EXPECT_EQ(none.date, "");
    EXPECT_EQ(none.caption, "");

    EXPECT_EQ(clock.Texts(1, july).time, "12:00:30");
    EXPECT_EQ(clock.Texts(2, july).time, "14:00:30");
    EXPECT_EQ(clock.Texts(2, july).zone, "CEST (UTC+2 )");

    // December: the seasons turn round; the computer's zone is read again.
    const ClockReading december = At({2026, 12, 31, 23, 59, 0, 0}, -60, "CET");
    clock.Show(december);
    EXPECT_EQ(clock.Texts(3, december).zone, "United Kingdom Standard Time (UTC+0 )");
    const TClockViewTexts sydneyNewYear = clock.Texts(4, december);
    EXPECT_EQ(sydneyNewYear.zone, "Australian Eastern Daylight Time (UTC+11 )");
    EXPECT_EQ(sydneyNewYear.time, "10:59:00");
    EXPECT_EQ(sydneyNewYear.date, " Fri 1 Jan 2027");
    EXPECT_EQ(clock.LocalZoneText(), "CET (UTC+1 )");

    // A zone the database does not define: the airport is kept, its time
    // not shown.
    const TTimeZone eastern = TimeZoneTable[90];
    TimeZoneTable[90] = TTimeZone{};
    clock.Show(december);
    TimeZoneTable[90] = eastern;
    EXPECT_EQ(settings.WorldClockAirports[1], "YSSY");
    EXPECT_EQ(clock.Texts(4, december).caption, "Sydney-Kingsford Smith, Australia");
    EXPECT_EQ(clock.Texts(4, december).time, "  :  :  ");
    EXPECT_EQ(clock.Texts(4, december).zone, "");

    // An unknown current airport empties its view.
    clock.SetCurrentAirport("XX");
    clock.Show(december);
    EXPECT_EQ(clock.CurrentAirport(), "");
    EXPECT_EQ(clock.Texts(6, december).time, "  :  :  ");
}

TEST_F(WorldClockTest, NewLocationTakesOnlyKnownAirports)
{
    settings.WorldClockAirports = {"", "", ""};
    TWorldClock clock(settings);
    bool changed = false;
    EXPECT_TRUE(clock.SetUserAirport(2, " egll ", changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(settings.WorldClockAirports[1], "EGLL");
    EXPECT_TRUE(clock.SetUserAirport(2, "EGLL", changed));
    EXPECT_FALSE(changed);
    for (const char* bad : {"", "QQQQ", "EGL"}) {
        EXPECT_FALSE(clock.SetUserAirport(2, bad, changed)) << bad;
        EXPECT_FALSE(changed);
    }
    EXPECT_FALSE(clock.SetUserAirport(4, "EGLL", changed));
    EXPECT_EQ(settings.WorldClockAirports[1], "EGLL");
    EXPECT_EQ(TWorldClock::NotFoundText(" qqqq"), "Airport code QQQQ not found");
}

}  // namespace
}  // namespace orvalink
