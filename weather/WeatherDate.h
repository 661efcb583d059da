// Date-time values of weather records: days (with the time of day as the
// fraction) counted from 30 December 1899. Calendar arithmetic is the
// program's own (data/Clock.h); these convert to and from it.
#pragma once

#include "base/Clock.h"

namespace orvalink {

using TDateTime = double;

// False when the date does not exist (month 13, 30 February, day 0 ...).
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
bool TryEncodeTime(int hour, int minute, int second, TDateTime& result);
// The value rounded to the nearest minute, as a calendar date and time.
DateTime DecodeToMinute(TDateTime value);
// The instant of a calendar date and time.
TDateTime EncodeDateTime(const DateTime& t);

// The clock's current UTC time.
inline TDateTime UtcNow(const IClock& clock) { return EncodeDateTime(clock.Now().utc); }

// "Jan" ... "Dec"; empty for a month outside 1-12.
const char* ShortMonthName(int month);

}  // namespace orvalink
