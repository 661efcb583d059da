/*
 * Converts between calendar dates and times and day counts with the time of day as the fraction.
 * Day numbers from the program's own calendar arithmetic are moved by the fixed gap held in
 * kEpochShift.
 */
#include "weather/WeatherDate.h"

#include <cmath>

#include "data/AuxiliaryUnit.h"

namespace orvalink {

namespace {

// 1899-12-30 counted from 1970-01-01.
constexpr std::int64_t kEpochShift = -25569;

}  // namespace

bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    // Subtracting the negative shift adds the gap between the two epochs, so the count lands on
    // this type's epoch.
    result = static_cast<double>(DaysFromCivil(year, month, day) - kEpochShift);
    return true;
}

bool TryEncodeTime(int hour, int minute, int second, TDateTime& result) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
    // The time is a fraction of one day; 12:00:00 gives 43200 / 86400 = 0.5.
    result = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    return true;
}

DateTime DecodeToMinute(TDateTime value) {
    double minutes = std::nearbyint(value * 1440.0);
    // A non-finite or enormous value decodes as zero, which is the epoch itself, so the cast below
    // cannot overflow.
    if (!std::isfinite(minutes) || std::fabs(minutes) > 1e13) minutes = 0;
    const auto total = static_cast<std::int64_t>(minutes);
    std::int64_t days = total / 1440;
    std::int64_t rest = total % 1440;
    // Division truncates toward zero, so a negative remainder borrows a day. For -0.25, -360
    // minutes gives day 0 and rest -360, which becomes day -1 and rest 1080, that is 18:00.
    if (rest < 0) {
        rest += 1440;
        --days;
    }
    DateTime t;
    CivilFromDays(days + kEpochShift, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 60);
    t.minute = static_cast<int>(rest % 60);
    return t;
}

TDateTime EncodeDateTime(const DateTime& t) {
    return static_cast<double>(DaysFromCivil(t.year, t.month, t.day) - kEpochShift) +
           (t.hour * 3600.0 + t.minute * 60.0 + t.second) / 86400.0;
}

const char* ShortMonthName(int month) {
    return month >= 1 && month <= 12 ? kShortMonthNames[static_cast<size_t>(month - 1)] : "";
}

}  // namespace orvalink
