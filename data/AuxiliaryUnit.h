// Small helpers every part of the program uses: safe integer conversion,
// list lookup, HTML cell text, host of a URL, password
// scrambling, line-end repair, great-circle distance and flight status; and
// the program-wide constant tables. Pure functions, no state of their own.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/FieldSplit.h"
#include "base/FileUtils.h"
#include "base/TextUtils.h"

namespace orvalink {

// True and the value when the text is a decimal integer (optional sign);
// false and 0 otherwise.
bool SafeStrToInt(std::string_view text, int& value);

// True when the text is not empty, holds none of ! " * / : < > ? \ | nor a
// control character, and is no reserved device name (CON, NUL, COM1 ...,
// also with an extension: "con.sel" opens the console, not a file).
bool IsValidFileName(std::string_view text);

// Index (from 0) of the first entry equal to text (exact, case-sensitive), -1
// when none.
int FindInList(const std::vector<std::string>& list, std::string_view text);

std::string StripDigits(std::string_view text);

// Visible text of an HTML table cell: leading tags dropped, the text up to the
// next tag, "&nbsp;" (any case) removed. An empty text gives " ".
std::string HtmlCellText(std::string_view text);

// The URL without a leading "http://" (case-sensitive), cut at its first "/".
std::string HostOfUrl(std::string_view url);

// Every byte XOR 0x17; the same operation both ways.
std::string ScrambleText(std::string_view text);
std::string UnscrambleText(std::string_view text);

// The text with every line end (CR, CR LF or a lone LF) made CR LF, every line
// (the last one too) ending in CR LF, then two empty lines.
std::string FixLineBreaksText(std::string_view bytes);
// Rewrites the file with FixLineBreaksText, whole (temporary file, then
// replace). False, with the file untouched, when it cannot be read or written.
bool FixLineBreaks(const std::string& path);

// Great-circle distance in whole nautical miles (haversine, 21600/pi NM per
// radian, rounded half to even) between two positions given as decimal
// degree texts; "N/A" when a text is not a number.
std::string GreatCircleDistance(std::string_view lat1, std::string_view lon1, std::string_view lat2,
                                std::string_view lon2);
// The same on numbers already parsed; the result in (unrounded) nautical miles.
double GreatCircleDistanceNm(double lat1, double lon1, double lat2, double lon2);
// Its core on positions already in radians with their latitude cosines, for
// callers that keep those per position; the result is bit-identical.
inline constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
double HaversineNm(double lat1Rad, double lon1Rad, double cosLat1, double lat2Rad, double lon2Rad, double cosLat2);

// "1" airborne (ground speed above 60), "2" near departure, "3" near
// destination (below 5 NM; wins over "2"), "" otherwise or when the ground
// speed is not an integer.
std::string FlightStatusCode(std::string_view groundSpeed, std::string_view distFromDep, std::string_view distToDest);
// The same on distances already in whole NM, -1 standing for "N/A".
std::string FlightStatusCodeNm(std::string_view groundSpeed, std::int64_t distFromDep, std::int64_t distToDest);

// A filed cruise speed in knots: a plain number as it stands, or a flight
// plan speed group: "N0450" knots, "K0830" km/h, "M082" Mach (taken at the
// standard temperature of the tropopause and above, -56.5 C, where jets
// cruise). False for anything else.
bool FiledSpeedKnots(std::string_view text, double& knots);

// Program-wide constants.
extern const std::array<const char*, 12> kShortMonthNames;  // "Jan" ... "Dec"
extern const std::array<const char*, 7> kShortDayNames;     // "Sun" ... "Sat"
extern const std::array<const char*, 12> kLongMonthNames;
extern const std::array<const char*, 7> kLongDayNames;
// Default quick-button assignments (10 used of 30 slots each).
extern const std::array<const char*, 10> kDefaultQuickCountries;
extern const std::array<const char*, 10> kDefaultQuickFirs;
extern const std::array<const char*, 10> kDefaultQuickAirports;

}  // namespace orvalink
