// A test clock with zone rules: central European time, summer time from
// 01:00 UTC on the last Sunday of March to 01:00 UTC on the last Sunday of
// October (the EU rule), so conversions of other dates can be checked
// whatever zone the machine runs in.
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

}  // namespace orvalink::testsupport
