// Calendar arithmetic and the injected clock. The core never asks the system
// for the time itself: it takes one ClockReading from an IClock, so UTC and
// local time always come from the same instant, and tests fix the time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvalink {

// A broken-down calendar date and time (proleptic Gregorian, no zone).
struct DateTime {
    int year = 1970;
    int month = 1;   // 1-12
    int day = 1;     // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);  // 0 for a month outside 1-12
// True when every part is in range (year 1-9999, as the program formats
// years with four digits).
bool IsValidDateTime(const DateTime& t);
// Day of the week, 0 = Sunday, of a valid date.
int DayOfWeek(int year, int month, int day);

// Days since 1970-01-01 and back; defined for every year the type can hold.
std::int64_t DaysFromCivil(int year, int month, int day);
void CivilFromDays(std::int64_t days, int& year, int& month, int& day);

// Seconds since 1970-01-01 00:00:00 of a valid DateTime (milliseconds dropped)
// and back.
std::int64_t ToUnixSeconds(const DateTime& t);
DateTime FromUnixSeconds(std::int64_t seconds);
DateTime AddMinutes(const DateTime& t, std::int64_t minutes);
DateTime AddSeconds(const DateTime& t, std::int64_t seconds);

// One reading of the clock. biasMinutes is the effective offset in force at
// that instant, daylight saving included: UTC = local + bias (so it is
// negative east of Greenwich, -120 for central Europe in summer).
struct ClockReading {
    DateTime utc;
    DateTime local;
    int biasMinutes = 0;
    bool daylight = false;
    std::string zoneName;  // the zone's daylight or standard name, "" when unknown
};

class IClock {
public:
    virtual ~IClock() = default;
    virtual ClockReading Now() const = 0;
    // The offset (UTC = local + bias) in force at another instant, by the
    // zone's rules for that date; a clock that knows no rules answers the
    // offset in force now.
    virtual int BiasAt(const DateTime& /*utc*/) const { return Now().biasMinutes; }
};

// The offset in force at a local time: one that, applied, gives a UTC
// instant with that same offset (in the hour a clock goes back either).
int BiasAtLocal(const IClock& clock, const DateTime& local);

// A clock that always answers the reading it was given; tests set it.
class FixedClock : public IClock {
public:
    FixedClock() = default;
    explicit FixedClock(const ClockReading& reading) : reading_(reading) {}
    ClockReading Now() const override { return reading_; }
    void Set(const ClockReading& reading) { reading_ = reading; }
    // A reading at UTC time utc in a zone with the given bias (UTC = local + bias).
    static ClockReading At(const DateTime& utc, int biasMinutes = 0, bool daylight = false);

private:
    ClockReading reading_;
};

// The system clock of the platform the program runs on.
IClock& SystemClock();

// Converts a "yyyymmddhhnn" stamp between local time and UTC with the bias
// given (UTC = local + biasMinutes), or with the clock's offset in force at
// the stamp's own date (a summer date keeps summer time in winter). A stamp
// whose parts are not numbers or do not form a valid date comes back
// unchanged.
std::string ConvertStampTime(std::string_view stamp, bool toUtc, int biasMinutes);
std::string ConvertStampTime(std::string_view stamp, bool toUtc, const IClock& clock);

}  // namespace orvalink
