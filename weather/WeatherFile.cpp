/*
 * Splits a weather file's text into report lines, each stamped with the time of the last cycle
 * date line above it.
 */
#include "weather/WeatherFile.h"

#include "base/TextUtils.h"

namespace orvalink {

namespace {

// Reads count ASCII digits starting at from; the caller must have checked the length. On a
// non-digit it returns false with value only partly built.
bool Digits(std::string_view t, size_t from, size_t count, int& value) {
    value = 0;
    for (size_t k = from; k < from + count; ++k) {
        if (!IsAsciiDigit(t[k])) return false;
        value = value * 10 + (t[k] - '0');
    }
    return true;
}

}  // namespace

bool ParseCycleDateLine(std::string_view line, TDateTime& stamp) {
    line = TrimView(line);
    // After trimming, only exactly 16 characters with the separators at positions 4, 7, 10 and 13
    // qualify. A line with a nonexistent date or time fails here and is kept as a report.
    if (line.size() != 16 || line[4] != '/' || line[7] != '/' || line[10] != ' ' || line[13] != ':') return false;
    int year, month, day, hour, minute;
    TDateTime date, time;
    if (!Digits(line, 0, 4, year) || !Digits(line, 5, 2, month) || !Digits(line, 8, 2, day) ||
        !Digits(line, 11, 2, hour) || !Digits(line, 14, 2, minute) || !TryEncodeDate(year, month, day, date) ||
        !TryEncodeTime(hour, minute, 0, time))
        return false;
    stamp = date + time;
    return true;
}

std::vector<TReportLine> SplitReportFile(std::string_view fileText) {
    std::vector<TReportLine> lines;
    TDateTime stamp = 0;
    size_t pos = 0;
    while (pos < fileText.size()) {
        size_t end = fileText.find('\n', pos);
        if (end == std::string_view::npos) end = fileText.size();
        std::string_view line = fileText.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos = end + 1;
        if (TrimView(line).empty()) continue;
        TDateTime lineStamp = 0;
        // The stamp carries over to each following line until the next date line. Blank lines do
        // not reset it, and lines before any date line keep 0.
        if (ParseCycleDateLine(line, lineStamp)) {
            stamp = lineStamp;
            continue;
        }
        // The text is a view, so fileText must outlive the returned lines.
        lines.push_back(TReportLine{line, stamp});
    }
    return lines;
}

}  // namespace orvalink
