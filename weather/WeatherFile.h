// The report lines of a weather text file: either one report per line or
// the NOAA cycle layout (a "yyyy/mm/dd hh:nn" date line, the report lines,
// a blank line).
#pragma once

#include <string_view>
#include <vector>

#include "weather/WeatherDate.h"

namespace orvalink {

struct TReportLine {
    std::string_view Text;  // a view into the file text
    TDateTime Stamp = 0;    // the date line above it; 0 when there is none
};

// Blank lines and date lines are left out; CR LF and LF line ends.
std::vector<TReportLine> SplitReportFile(std::string_view fileText);

// The time of a "yyyy/mm/dd hh:nn" line; false for any other text.
bool ParseCycleDateLine(std::string_view line, TDateTime& stamp);

}  // namespace orvalink
