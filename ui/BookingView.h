// The ATC bookings view apart from its window: the time conversion of the
// booking rows between UTC and local time, the day lists of the date filter
// and the filter's From/To choice with its buttons. The main window shows
// this state in its filter panel and refills the pages after each change.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "data/GlobalUnit.h"

namespace orvalink {

// At most this many days in the filter's lists: a feed with a stray date
// years away would otherwise fill them with thousands of entries.
inline constexpr int kMaxBookingDays = 366;

// Converts every booking row's date, start and end to the wanted basis (0
// UTC, 1 local time) with the clock's offset in force at each time's own
// date, unless the table is on that basis already. A row whose date, start or end
// is not a valid date and time is left as it is, whole. Afterwards the
// table's first and last booking dates are taken again from its valid
// dates, since a conversion moves bookings near midnight to another day.
// Returns the number of rows converted.
int ConvertBookingTimes(TNetworkData& data, int wantedBasis, const IClock& clock);

// The first and last valid booking date ("yyyymmdd") of the rows into
// data.BookingFirstDate and data.BookingLastDate; with no valid date they
// are left as the parser reset them (first after last: no days).
void RecomputeBookingDates(TNetworkData& data);

// The date filter: one entry "ddd dd mmmm yyyy" per day from the first to
// the last booking date, and the chosen From and To entries.
class TBookingFilter {
public:
    // Builds the day lists from the table's first and last booking dates
    // (today and a week on when either does not parse), From on the first
    // day and To on the last, and sets the table's filter bounds. No
    // bookings give no days: the filter controls are then off and the
    // bounds open.
    void Setup(TNetworkData& data, const DateTime& today);

    // The same after the table's dates moved (a time conversion): the days
    // chosen stay chosen where they still have an entry; "all days" stays
    // all days.
    void Rebuild(TNetworkData& data, const DateTime& today);

    const std::vector<std::string>& Days() const { return days_; }
    bool Empty() const { return days_.empty(); }
    int From() const { return from_; }
    int To() const { return to_; }

    // A day list changed: the other end follows so that From <= To.
    void FromChosen(int index, TNetworkData& data);
    void ToChosen(int index, TNetworkData& data);
    // "All Dates", "Today" (the first day when today has no entry).
    void AllDates(TNetworkData& data);
    void Today(const DateTime& today, TNetworkData& data);
    // One day back or forward; false (a beep) at the first or last entry.
    bool Back(TNetworkData& data);
    bool Forward(TNetworkData& data);

    // "yyyymmdd" of an entry.
    std::string DateOf(int index) const;

private:
    void Apply(TNetworkData& data) const;

    std::int64_t firstDay_ = 0;  // days since 1970-01-01 of entry 0
    std::vector<std::string> days_;
    int from_ = -1;
    int to_ = -1;
};

// The event page a double-click on a booking row opens ("http://" + its
// address), or empty: only event bookings with an address longer than four
// characters have one.
std::string BookingEventUrl(const std::vector<std::string>& row);

}  // namespace orvalink
