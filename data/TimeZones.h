// The time-zone table of the reference database: 100 zones numbered 1-100.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvalink {

// A changeover rule: month (0 = none), weekday (0 = Sunday), occurrence in
// the month (past the month's end = the last such weekday) and hour.
struct TZoneRule {
    std::uint8_t month = 0;
    std::uint8_t weekday = 0;
    std::uint8_t occurrence = 0;
    std::uint8_t hour = 0;
};

struct TTimeZone {
    std::string name;
    std::int16_t bias = 0;   // minutes, positive west of UTC
    TZoneRule standardRule;  // return to standard time; month 0 = no daylight saving
    TZoneRule daylightRule;  // change to daylight saving time
};

// Entries 1-100 are the zones; entry 0 is never used. Undefined zones keep
// an empty name.
using TTimeZoneTable = std::array<TTimeZone, 101>;
extern TTimeZoneTable TimeZoneTable;

// Reads a 16-character rule ("bias" 4, month 2, weekday 1, occurrence 1,
// hour 2, then the second rule the same way); each part that is not a
// number counts as 0.
TTimeZone ParseTimeZoneRule(std::string_view name, std::string_view rule);

}  // namespace orvalink
