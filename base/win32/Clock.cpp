// The Windows system clock: one system-time reading, converted to local time
// with the zone rules in force at that instant.
#include <windows.h>

#include <string>

#include "base/Clock.h"

namespace orvalink {
namespace {

DateTime FromSystemTime(const SYSTEMTIME& st)
{
    return DateTime{st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds};
}

// The zone names come as UTF-16; the program's text is in the ANSI code page.
std::string ZoneName(const WCHAR* name)
{
    char text[64] = {};
    const int length = WideCharToMultiByte(CP_ACP, 0, name, -1, text, sizeof(text), nullptr, nullptr);
    return length > 0 ? std::string(text) : std::string();
}

class WindowsClock : public IClock {
public:
    ClockReading Now() const override
    {
        SYSTEMTIME utc{};
        GetSystemTime(&utc);
        TIME_ZONE_INFORMATION tz{};
        DWORD zone = GetTimeZoneInformation(&tz);
        SYSTEMTIME local = utc;
        if (!SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local))
            local = utc;
        ClockReading r;
        r.utc = FromSystemTime(utc);
        r.local = FromSystemTime(local);
        r.daylight = zone == TIME_ZONE_ID_DAYLIGHT;
        long bias = tz.Bias;
        if (zone == TIME_ZONE_ID_DAYLIGHT)
            bias += tz.DaylightBias;
        else if (zone == TIME_ZONE_ID_STANDARD)
            bias += tz.StandardBias;
        r.biasMinutes = static_cast<int>(bias);
        r.zoneName = ZoneName(r.daylight ? tz.DaylightName : tz.StandardName);
        return r;
    }

    // The zone's rules applied to that date's year (XP keeps one rule set).
    int BiasAt(const DateTime& utc) const override
    {
        SYSTEMTIME at{};
        at.wYear = static_cast<WORD>(utc.year);
        at.wMonth = static_cast<WORD>(utc.month);
        at.wDay = static_cast<WORD>(utc.day);
        at.wHour = static_cast<WORD>(utc.hour);
        at.wMinute = static_cast<WORD>(utc.minute);
        SYSTEMTIME local{};
        if (!IsValidDateTime(utc) || utc.year < 1601 || !SystemTimeToTzSpecificLocalTime(nullptr, &at, &local))
            return Now().biasMinutes;
        DateTime plain = utc;
        plain.second = plain.millisecond = 0;
        DateTime shown = FromSystemTime(local);
        shown.second = shown.millisecond = 0;
        return static_cast<int>((ToUnixSeconds(plain) - ToUnixSeconds(shown)) / 60);
    }
};

}  // namespace

IClock& SystemClock()
{
    static WindowsClock clock;
    return clock;
}

}  // namespace orvalink
