// Test clocks with zone rules, so conversions of other dates can be checked
// whatever zone the machine runs in: central European time (summer time
// from 01:00 UTC on the last Sunday of March to 01:00 UTC on the last Sunday
// of October, the EU rule) and US Eastern time (daylight time from 02:00
// local on the second Sunday of March to 02:00 local on the first Sunday of
// November).
#pragma once

#include "base/Clock.h"

namespace orvalink::testsupport {

class CentralEuropeClock : public FixedClock {
public:
    explicit CentralEuropeClock(const DateTime& nowUtc) : FixedClock(FixedClock::At(nowUtc, 0)) {
        Set(FixedClock::At(nowUtc, CentralEuropeClock::BiasAt(nowUtc), CentralEuropeClock::BiasAt(nowUtc) == -120));
    }

    int BiasAt(const DateTime& utc) const override {
        const DateTime start{utc.year, 3, LastSunday(utc.year, 3), 1, 0, 0, 0};
        const DateTime end{utc.year, 10, LastSunday(utc.year, 10), 1, 0, 0, 0};
        const std::int64_t at = ToUnixSeconds(utc);
        return at >= ToUnixSeconds(start) && at < ToUnixSeconds(end) ? -120 : -60;
    }

private:
    static int LastSunday(int year, int month) {
        const int last = DaysInMonth(year, month);
        return last - DayOfWeek(year, month, last);
    }
};

class NewYorkClock : public FixedClock {
public:
    explicit NewYorkClock(const DateTime& nowUtc) : FixedClock(FixedClock::At(nowUtc, 0)) {
        Set(FixedClock::At(nowUtc, NewYorkClock::BiasAt(nowUtc), NewYorkClock::BiasAt(nowUtc) == 240));
    }

    int BiasAt(const DateTime& utc) const override {
        const DateTime start{utc.year, 3, FirstSunday(utc.year, 3) + 7, 7, 0, 0, 0};  // 02:00 EST
        const DateTime end{utc.year, 11, FirstSunday(utc.year, 11), 6, 0, 0, 0};     // 02:00 EDT
        const std::int64_t at = ToUnixSeconds(utc);
        return at >= ToUnixSeconds(start) && at < ToUnixSeconds(end) ? 240 : 300;
    }

private:
    static int FirstSunday(int year, int month) { return 1 + (7 - DayOfWeek(year, month, 1)) % 7; }
};

}  // namespace orvalink::testsupport
