/*
 * Builds time-zone entries from the reference database's fixed-width rule text. ParseTimeZoneRule
 * cuts the bias and two changeover rules out of one string, reading each numeric part on its own,
 * so one bad part falls back to 0 without spoiling the others.
 */
#include "data/TimeZones.h"

#include "base/TextUtils.h"

namespace orvalink {

TTimeZoneTable TimeZoneTable;

namespace {

int RulePart(std::string_view rule, int index, int count)
{
    int value = 0;
    TryParseInt(Copy(rule, index, count), value);
    return value;
}

// Reads the six characters from at as month 2, weekday 1, occurrence 1 and hour 2; the uint8_t
// casts keep only the low byte of any larger value.
TZoneRule ParseRule(std::string_view rule, int at)
{
    TZoneRule r;
    r.month = static_cast<std::uint8_t>(RulePart(rule, at, 2));
    r.weekday = static_cast<std::uint8_t>(RulePart(rule, at + 2, 1));
    r.occurrence = static_cast<std::uint8_t>(RulePart(rule, at + 3, 1));
    r.hour = static_cast<std::uint8_t>(RulePart(rule, at + 4, 2));
    return r;
}

}  // namespace

TTimeZone ParseTimeZoneRule(std::string_view name, std::string_view rule)
{
    TTimeZone zone;
    zone.name = std::string(name);
    zone.bias = static_cast<std::int16_t>(RulePart(rule, 1, 4));
    zone.standardRule = ParseRule(rule, 5);
    zone.daylightRule = ParseRule(rule, 11);
    return zone;
}

}  // namespace orvalink
