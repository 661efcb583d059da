// Calendar arithmetic on date-time values counted in days (with the time of
// day as the fraction) from 30 December 1899, the form weather records keep.
#pragma once

#include <string>

namespace orvalink {

using TDateTime = double;

struct TCivilDate {
    int Year = 0;
    int Month = 0;
    int Day = 0;
};

// False when the date does not exist (month 13, 30 February, day 0 ...).
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
bool TryEncodeTime(int hour, int minute, int second, TDateTime& result);
// Date, hour and minute of a value rounded to the nearest minute.
void DecodeDateMinute(TDateTime value, TCivilDate& date, int& hour, int& minute);
// The calendar day after the given one.
TCivilDate NextDay(const TCivilDate& date);

// "Jan" ... "Dec"; empty for a month outside 1-12.
const char* ShortMonthName(int month);

}  // namespace orvalink
