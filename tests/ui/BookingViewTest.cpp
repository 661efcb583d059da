/*
 * Tests the booking table: converting booking times between UTC and local time, the day filter
 * built from the booking dates, and reading an event address from a booking. Booking rows reuse
 * the ATC table's columns: the date is in acRating, the start in acLogonTime, the end in acServer,
 * the flags in acFrequency and the address in acAtis. Each test builds its data with Bookings()
 * and Booking(), runs ConvertBookingTimes with a fixed or zone-aware clock, and reads rows back
 * through RowText. Filter tests call Setup before any choice method, and call Rebuild after each
 * conversion.
 */
#include <gtest/gtest.h>

#include "tests/support/ZoneClock.h"
#include "ui/BookingView.h"

namespace orvalink {
namespace {

// Appends one booking through AddAtcRow and writes it into the ATC columns listed above under a
// fixed callsign. The default flags "00" mark a booking that is not an event; BookingEventUrl
// below reads "01" as an event and "10" as training.
void Booking(TNetworkData& data, const std::string& date, const std::string& start, const std::string& end,
             const std::string& flags = "00", const std::string& address = "") {
    const int r = data.AddAtcRow();
    // The index returned by AddAtcRow addresses the row. The tests read their first booking as row
    // 1, their second as row 2, and so on.
    auto& row = data.AtcData[static_cast<std::size_t>(r)];
    row[acCallsign] = "EGLL_TWR";
    row[acRating] = date;
    row[acLogonTime] = start;
    row[acServer] = end;
    row[acFrequency] = flags;
    row[acAtis] = address;
}

// Starts every test from a table in booking mode on network 4, with no rows and no date range.
TNetworkData Bookings() {
    TNetworkData data;
    data.BookingMode = true;
    data.CurrentNetwork = 4;
    return data;
}

// Formats a row as "date start-end", e.g. "20261213 0130-0159", so a whole booking is compared in
// one string.
std::string RowText(const TNetworkData& data, int r) {
    const auto& row = data.AtcData[static_cast<std::size_t>(r)];
    return row[acRating] + " " + row[acLogonTime] + "-" + row[acServer];
}

TEST(ConvertBookingTimes, AcrossMidnightMonthAndYearEndsAndBack) {
    struct Case {
        const char* date;
        const char* start;
        const char* end;
        int bias;
        const char* local;
    };
    // A bias of -120 means local time is two hours ahead of UTC: 20261212 2330 becomes 0130 on
    // 20261213. An end earlier than its start, such as 2300-0100, falls on the next day, and the
    // row keeps only the start's local date. A bias of 300 moves 0030 back five hours to 1930 on
    // the previous day, which is the 28th or, in 2024, the 29th.
    const Case cases[] = {
        {"20261212", "2330", "2359", -120, "20261213 0130-0159"},  // two hours east, past midnight
        {"20260131", "2300", "0100", -60, "20260201 0000-0200"},   // month end; the end is taken on the new date
        {"20261231", "2230", "2330", -90, "20270101 0000-0100"},   // year end, half-hour zone
        {"20260301", "0030", "0200", 300, "20260228 1930-2100"},   // west, back over a short February
        {"20240301", "0030", "0200", 300, "20240229 1930-2100"},   // leap year
    };
    for (const Case& c : cases) {
        TNetworkData data = Bookings();
        Booking(data, c.date, c.start, c.end);
        // This clock has one fixed bias whatever the booking's date, so every row gets the same
        // offset; the next test checks offsets that depend on the date.
        const FixedClock clock(FixedClock::At(DateTime{2026, 12, 12, 0, 0, 0, 0}, c.bias));
        // The return value counts the rows converted.
        EXPECT_EQ(ConvertBookingTimes(data, 1, clock), 1);
        EXPECT_EQ(RowText(data, 1), c.local) << c.date << " " << c.start;
        EXPECT_EQ(data.BookingTimesLocal, 1);
        // BookingFirstDate follows the converted dates, so the first case's range starts on the
        // 13th.
        EXPECT_EQ(data.BookingFirstDate, std::string(c.local).substr(0, 8));
        // Asking for local time twice converts nothing the second time, so a double call cannot
        // shift the times twice.
        EXPECT_EQ(ConvertBookingTimes(data, 1, clock), 0);  // already local
        ConvertBookingTimes(data, 0, clock);
        // Converting back restores the stored strings exactly, including the UTC date.
        EXPECT_EQ(RowText(data, 1), std::string(c.date) + " " + c.start + "-" + c.end);
        EXPECT_EQ(data.BookingTimesLocal, 0);
    }
}

// Each booking gets the offset in force at its own date, not today's.
TEST(ConvertBookingTimes, EachBookingWithTheOffsetOfItsOwnDate) {
    // The clock's own date is in winter, yet the October booking gets summer time's +2 (1700
    // becomes 1900), because each row is converted at its own date.
    const testsupport::CentralEuropeClock berlin(DateTime{2026, 12, 10, 12, 0, 0, 0});
    TNetworkData data = Bookings();
    Booking(data, "20261008", "1700", "1900");  // summer time
    Booking(data, "20261212", "1700", "1900");  // winter time
    // The start, 2300 UTC on the 24th, is still summer time (+2) and becomes 0100 on the 25th. The
    // end, 0130 UTC on the 25th, comes after the change and gets +1, giving 0230.
    Booking(data, "20261024", "2300", "0130");  // the night the clocks go back: ends in winter time
    // 2330 UTC is still +1 and becomes 0030 on the 29th. The end, 0130 UTC, comes after the change
    // and gets +2, giving 0330.
    Booking(data, "20260328", "2330", "0130");  // the night they go forward
    EXPECT_EQ(ConvertBookingTimes(data, 1, berlin), 4);
    EXPECT_EQ(RowText(data, 1), "20261008 1900-2100");
    EXPECT_EQ(RowText(data, 2), "20261212 1800-2000");
    EXPECT_EQ(RowText(data, 3), "20261025 0100-0230");
    EXPECT_EQ(RowText(data, 4), "20260329 0030-0330");
    ConvertBookingTimes(data, 0, berlin);
    EXPECT_EQ(RowText(data, 1), "20261008 1700-1900");
    EXPECT_EQ(RowText(data, 2), "20261212 1700-1900");
    EXPECT_EQ(RowText(data, 3), "20261024 2300-0130");
    EXPECT_EQ(RowText(data, 4), "20260328 2330-0130");
}

// Local times are for showing: the way back gives the UTC times the data
// carried, also in the hour the clocks repeat.
TEST(ConvertBookingTimes, BackToUtcKeepsTheTimesOfTheData) {
    // New York's offsets, -4 in summer and -5 in winter, are chosen by the date of each booking.
    const testsupport::NewYorkClock newYork(DateTime{2012, 12, 1, 12, 0, 0, 0});
    TNetworkData data = Bookings();
    // Both ends show 0130: the start in daylight time and the end after the clocks go back. The
    // return trip must still give 0530-0630, not the same UTC time twice.
    Booking(data, "20121104", "0530", "0630");  // 01:30 EDT to 01:30 EST
    Booking(data, "20121104", "0600", "0700");  // 01:00 EST to 02:00 EST
    Booking(data, "20120311", "0630", "0730");  // 01:30 EST to 03:30 EDT
    // Two full round trips check that repeated conversions do not drift.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(ConvertBookingTimes(data, 1, newYork), 3);
        EXPECT_EQ(RowText(data, 1), "20121104 0130-0130");
        EXPECT_EQ(RowText(data, 2), "20121104 0100-0200");
        EXPECT_EQ(RowText(data, 3), "20120311 0130-0330");
        EXPECT_EQ(ConvertBookingTimes(data, 0, newYork), 3);
        EXPECT_EQ(RowText(data, 1), "20121104 0530-0630");
        EXPECT_EQ(RowText(data, 2), "20121104 0600-0700");
        EXPECT_EQ(RowText(data, 3), "20120311 0630-0730");
    }
    // A row whose shown times changed meanwhile is converted from what it shows.
    ConvertBookingTimes(data, 1, newYork);
    // Changing a row's shown times while it is local makes the way back start from the new text:
    // 0300 EST plus five hours is 0800 UTC. The untouched row 1 still returns its original times.
    data.AtcData[2][acLogonTime] = "0300";
    data.AtcData[2][acServer] = "0400";
    ConvertBookingTimes(data, 0, newYork);
    EXPECT_EQ(RowText(data, 2), "20121104 0800-0900");
    EXPECT_EQ(RowText(data, 1), "20121104 0530-0630");
}

// Rows with an impossible date or time are left exactly as stored and are not counted, so only row
// 1 is converted here.
TEST(ConvertBookingTimes, InvalidRowsStayWholeAndDoNotMoveTheDayRange) {
    const FixedClock east(FixedClock::At(DateTime{2026, 12, 12, 0, 0, 0, 0}, -120));
    TNetworkData data = Bookings();
    Booking(data, "20261212", "2330", "2359");
    Booking(data, "20261301", "1000", "1100");  // month 13
    Booking(data, "20261212", "2500", "2600");  // no such hour
    // If either time cannot be read, the row keeps both its start and its end, so a booking is
    // never half converted.
    Booking(data, "20261212", "1000", "1x00");  // end unreadable: the start stays too
    Booking(data, "2026121", "1000", "1100");   // short date
    // The preset range holds invalid dates, so the test can check that the conversion replaces
    // both ends.
    data.BookingFirstDate = "2026121";
    data.BookingLastDate = "20261301";
    EXPECT_EQ(ConvertBookingTimes(data, 1, east), 1);
    EXPECT_EQ(RowText(data, 2), "20261301 1000-1100");
    EXPECT_EQ(RowText(data, 3), "20261212 2500-2600");
    EXPECT_EQ(RowText(data, 4), "20261212 1000-1x00");
    EXPECT_EQ(RowText(data, 5), "2026121 1000-1100");
    // The first and last dates come from the valid dates only.
    EXPECT_EQ(data.BookingFirstDate, "20261212");
    EXPECT_EQ(data.BookingLastDate, "20261213");
}

// The bookings are added out of order, but the day list is sorted by date, running from 30
// December to 1 January.
TEST(TBookingFilter, DayListsAndTheirButtons) {
    TNetworkData data = Bookings();
    Booking(data, "20261230", "1000", "1100");
    Booking(data, "20270101", "1000", "1100");
    Booking(data, "20261231", "1000", "1100");
    TBookingFilter filter;
    const DateTime today{2026, 12, 31, 9, 0, 0, 0};
    filter.Setup(data, today);
    ASSERT_EQ(filter.Days().size(), 3u);
    EXPECT_EQ(filter.Days()[0], "Wed 30 December 2026");
    EXPECT_EQ(filter.Days()[2], "Fri 01 January 2027");
    EXPECT_EQ(filter.From(), 0);
    // Setup selects every day and writes the matching BookingDateFrom and BookingDateTo strings
    // into the data.
    EXPECT_EQ(filter.To(), 2);
    EXPECT_EQ(data.BookingDateFrom, "20261230");
    EXPECT_EQ(data.BookingDateTo, "20270101");

    // With To at 2 already, choosing From 2 leaves To at 2, because To may not come before From.
    filter.FromChosen(2, data);  // To follows From
    EXPECT_EQ(filter.To(), 2);
    filter.ToChosen(1, data);  // a To before From moves From
    EXPECT_EQ(filter.From(), 1);
    EXPECT_EQ(data.BookingDateFrom, "20261231");

    // Back moves the whole range, here a single day, one day earlier: from 1-1 to 0-0. It returns
    // false and changes nothing once From is at the first day.
    EXPECT_TRUE(filter.Back(data));
    EXPECT_EQ(filter.From(), 0);
    EXPECT_EQ(filter.To(), 0);
    EXPECT_FALSE(filter.Back(data));  // beep at the first day
    // Today picks today's entry, 31 December at index 1, as both From and To.
    filter.Today(today, data);
    EXPECT_EQ(data.BookingDateFrom, "20261231");
    EXPECT_EQ(data.BookingDateTo, "20261231");
    EXPECT_TRUE(filter.Forward(data));
    EXPECT_FALSE(filter.Forward(data));  // beep at the last day
    // A today with no entry in the list falls back to index 0.
    filter.Today(DateTime{2027, 3, 1, 0, 0, 0, 0}, data);  // no such entry: the first day
    EXPECT_EQ(filter.From(), 0);
    EXPECT_EQ(filter.To(), 0);
    filter.AllDates(data);
    EXPECT_EQ(data.BookingDateTo, "20270101");
}

// With no bookings, Setup leaves the filter empty: both date strings stay blank, the step buttons
// return false, and From stays at -1 even after Today.
TEST(TBookingFilter, NoBookingsSwitchTheFilterOffAndTheSpanIsCapped) {
    TNetworkData empty = Bookings();
    TBookingFilter filter;
    filter.Setup(empty, DateTime{2026, 12, 12, 0, 0, 0, 0});
    EXPECT_TRUE(filter.Empty());
    EXPECT_TRUE(empty.BookingDateFrom.empty());
    EXPECT_TRUE(empty.BookingDateTo.empty());
    EXPECT_FALSE(filter.Forward(empty));
    EXPECT_FALSE(filter.Back(empty));
    filter.Today(DateTime{2026, 12, 12, 0, 0, 0, 0}, empty);
    EXPECT_EQ(filter.From(), -1);

    TNetworkData wide = Bookings();
    Booking(wide, "20260101", "1000", "1100");
    Booking(wide, "20991231", "1000", "1100");
    filter.Setup(wide, DateTime{2026, 12, 12, 0, 0, 0, 0});
    // The list holds calendar days from the first booking onward, not only days with bookings. Two
    // bookings 73 years apart therefore fill it to kMaxBookingDays, and BookingDateTo becomes the
    // last listed day rather than the last booking.
    EXPECT_EQ(filter.Days().size(), static_cast<std::size_t>(kMaxBookingDays));
    EXPECT_EQ(wide.BookingDateTo, filter.DateOf(kMaxBookingDays - 1));
}

// A conversion can move bookings to other days. Rebuild must then redo the list while keeping what
// the user chose.
TEST(TBookingFilter, RebuiltAfterAConversionKeepsTheChosenDays) {
    const FixedClock east(FixedClock::At(DateTime{2026, 12, 12, 0, 0, 0, 0}, -120));
    TNetworkData data = Bookings();
    Booking(data, "20261212", "2330", "2359");  // moves to the 13th in local time
    Booking(data, "20261212", "1000", "1100");
    TBookingFilter filter;
    const DateTime today{2026, 12, 12, 0, 0, 0, 0};
    filter.Setup(data, today);
    ASSERT_EQ(filter.Days().size(), 1u);
    ConvertBookingTimes(data, 1, east);
    // Because all days were chosen, they stay all chosen. The list grows to two days, because the
    // 2330 booking moved to the 13th.
    filter.Rebuild(data, today);  // all days stay all days
    ASSERT_EQ(filter.Days().size(), 2u);
    EXPECT_EQ(data.BookingDateTo, "20261213");

    filter.FromChosen(0, data);
    filter.ToChosen(0, data);
    ConvertBookingTimes(data, 0, east);
    // A single chosen day keeps its date, 20261212, across the conversion back and the rebuild.
    filter.Rebuild(data, today);
    EXPECT_EQ(filter.Days().size(), 1u);
    EXPECT_EQ(data.BookingDateFrom, "20261212");
    EXPECT_EQ(data.BookingDateTo, "20261212");
}

TEST(BookingEventUrl, OnlyEventsWithAnAddress) {
    // Builds a row of the full kAtcColumns width, so the function can index any column, and sets
    // only the flags and address.
    auto row = [](const std::string& flags, const std::string& address) {
        std::vector<std::string> r(kAtcColumns);
        r[acFrequency] = flags;
        r[acAtis] = address;
        return r;
    };
    EXPECT_EQ(BookingEventUrl(row("01", " events.example/fly-in ")), "http://events.example/fly-in");
    EXPECT_EQ(BookingEventUrl(row("10", "events.example/fly-in")), "");  // training
    EXPECT_EQ(BookingEventUrl(row("01", "a.bc")), "");                  // four characters
    EXPECT_EQ(BookingEventUrl(row("1", "events.example")), "");
}

}  // namespace
}  // namespace orvalink
