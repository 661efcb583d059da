/*
 * Converts between calendar dates and day or second counts since 1970-01-01, and builds the rest
 * on that: shifting a time by seconds or minutes goes through ToUnixSeconds and FromUnixSeconds.
 * Off Windows, one gettimeofday reading fills both the UTC and local parts of a ClockReading.
 * Stamp conversion parses a "yyyymmddhhnn" text and shifts it by a bias, giving back the text
 * unchanged when the parse or the result fails validation.
 */
#include "base/Clock.h"

#include "base/TextUtils.h"

#ifndef _WIN32
#include <sys/time.h>
#include <time.h>
#endif

namespace orvalink {

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    // February takes 29 days in 2024, but 28 in 1900 (divisible by 100 and not by 400).
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool IsValidDateTime(const DateTime& t)
{
    return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
           t.day <= DaysInMonth(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
           t.minute <= 59 && t.second >= 0 && t.second <= 59 && t.millisecond >= 0 && t.millisecond <= 999;
}

// Civil-from-days and days-from-civil after H. Hinnant's public-domain
// algorithms, in 64-bit arithmetic.
std::int64_t DaysFromCivil(int year, int month, int day)
{
    // Years are counted from March, so January and February belong to the year before. Trace for
    // 1970-01-01: y=1969, era=4, yoe=369, mp=10, doy=306, doe=135080, and
    // 4*146097+135080-719468=0.
    std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    // Floors for negative years: y=-1 gives era -1, not 0.
    std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    std::int64_t yoe = y - era * 400;
    std::int64_t mp = (month + 9) % 12;
    std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day)
{
    // Moves day 0 from 1970-01-01 to 0000-03-01, where the 400-year eras start.
    days += 719468;
    std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    std::int64_t doe = days - era * 146097;
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t y = yoe + era * 400;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2 ? 1 : 0));
}

int DayOfWeek(int year, int month, int day)
{
    std::int64_t d = DaysFromCivil(year, month, day);  // 1970-01-01 was a Thursday
    // Day 0 is a Thursday (4). C++ % keeps the sign, so d=-1 gives 3 (Wednesday) only after
    // negatives are raised by 7.
    std::int64_t w = (d + 4) % 7;
    return static_cast<int>(w < 0 ? w + 7 : w);
}

std::int64_t ToUnixSeconds(const DateTime& t)
{
    // Milliseconds are dropped.
    return DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

DateTime FromUnixSeconds(std::int64_t seconds)
{
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    // Division truncates toward zero: -1 second gives days 0 and rest -1, corrected to days -1 and
    // rest 86399, that is 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    DateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

DateTime AddSeconds(const DateTime& t, std::int64_t seconds)
{
    DateTime r = FromUnixSeconds(ToUnixSeconds(t) + seconds);
    // The round trip through whole seconds loses the milliseconds, so they are copied back.
    r.millisecond = t.millisecond;
    return r;
}

DateTime AddMinutes(const DateTime& t, std::int64_t minutes)
{
    return AddSeconds(t, minutes * 60);
}

ClockReading FixedClock::At(const DateTime& utc, int biasMinutes, bool daylight)
{
    ClockReading r;
    r.utc = utc;
    // Local is UTC minus bias: a bias of -120 puts local time two hours ahead.
    r.local = AddMinutes(utc, -biasMinutes);
    r.biasMinutes = biasMinutes;
    r.daylight = daylight;
    return r;
}

#ifndef _WIN32
namespace {

class PosixClock : public IClock {
public:
    ClockReading Now() const override
    {
        timeval tv{};
        gettimeofday(&tv, nullptr);
        time_t secs = tv.tv_sec;
        tm local{};
        localtime_r(&secs, &local);
        ClockReading r;
        r.utc = FromUnixSeconds(secs);
        r.utc.millisecond = static_cast<int>(tv.tv_usec / 1000);
        r.local = DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                           local.tm_hour,        local.tm_min,     local.tm_sec, r.utc.millisecond};
        // tm_gmtoff is seconds east of UTC, the opposite sign to bias: 7200 gives -120.
        r.biasMinutes = static_cast<int>(-local.tm_gmtoff / 60);
        r.daylight = local.tm_isdst > 0;
        if (local.tm_zone) r.zoneName = local.tm_zone;
        return r;
    }

    int BiasAt(const DateTime& utc) const override
    {
        const time_t secs = static_cast<time_t>(ToUnixSeconds(utc));
        tm local{};
        // A time localtime_r cannot convert falls back to the bias in force now.
        if (!localtime_r(&secs, &local)) return Now().biasMinutes;
        return static_cast<int>(-local.tm_gmtoff / 60);
    }
};

}  // namespace

IClock& SystemClock()
{
    static PosixClock clock;
    return clock;
}
#endif

namespace {

bool ParseStamp(std::string_view stamp, DateTime& t)
{
    // Seconds and milliseconds stay 0. The validity check rejects, for example, day 31 in April.
    return TryParseInt(Copy(stamp, 1, 4), t.year) && TryParseInt(Copy(stamp, 5, 2), t.month) &&
           TryParseInt(Copy(stamp, 7, 2), t.day) && TryParseInt(Copy(stamp, 9, 2), t.hour) &&
           TryParseInt(Copy(stamp, 11, 2), t.minute) && IsValidDateTime(t);
}

}  // namespace

std::string ConvertStampTime(std::string_view stamp, bool toUtc, int biasMinutes)
{
    DateTime t;
    if (!ParseStamp(stamp, t))
        return std::string(stamp);
    // UTC = local + bias, so going to UTC adds the bias and going back subtracts it.
    DateTime r = AddMinutes(t, toUtc ? biasMinutes : -biasMinutes);
    // The shift may leave years 1-9999, for example going from year 1 to year 0.
    if (!IsValidDateTime(r))
        return std::string(stamp);
    return ZeroPad(r.year, 4) + ZeroPad(r.month, 2) + ZeroPad(r.day, 2) + ZeroPad(r.hour, 2) + ZeroPad(r.minute, 2);
}

std::string ConvertStampTime(std::string_view stamp, bool toUtc, const IClock& clock)
{
    DateTime t;
    if (!ParseStamp(stamp, t))
        return std::string(stamp);
    // A local stamp needs the bias found from a local time; a UTC stamp can ask BiasAt directly.
    return ConvertStampTime(stamp, toUtc, toUtc ? BiasAtLocal(clock, t) : clock.BiasAt(t));
}

int BiasAtLocal(const IClock& clock, const DateTime& local)
{
    // Two steps settle every offset change but the skipped hour, which has
    // no consistent answer and keeps the second guess.
    int bias = clock.BiasAt(local);
    for (int step = 0; step < 2; ++step) {
        // Each guess turns local into a UTC instant and asks the offset there. The result is
        // accepted once it repeats.
        const int next = clock.BiasAt(AddMinutes(local, bias));
        if (next == bias)
            return bias;
        bias = next;
    }
    return bias;
}

}  // namespace orvalink
