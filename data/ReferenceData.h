// The reference database "orvalink.dat" (countries, airports, control
// positions, UIRs, airlines, aircraft types, time zones) and every lookup on
// it. ReadIcaoCodes fills the parallel lists once at start-up; entry k of each
// list of a section belongs to the k-th record of that section. Lookups are
// exact and case-sensitive, first match wins, and never fail: unknown codes
// give "", -1 or "N/A".
//
// The lists are plain globals so every part of the program can read them.
// Lookups go through hash tables and a spatial grid built from them; the
// index notices when the lists were changed (tests fill them by hand) and is
// rebuilt on the next lookup.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Prompt.h"
#include "data/TimeZones.h"

namespace orvalink {

using TStringList = std::vector<std::string>;

// [Countries]
extern TStringList CountryNames;
extern TStringList CountryCodes;         // two-letter ICAO prefix
extern TStringList CountryFlags;         // flag image index as text, "-1" when none
extern TStringList CountryRegPrefixes;   // aircraft registration prefix
extern TStringList CountryCenterWords;   // word used instead of " Center"
extern TStringList CountryTimeZones;     // time-zone number 1-100 as text
// [Airports]
extern TStringList AirportCodes;
extern TStringList AirportNames;
extern TStringList AirportPositions;     // "+051.477500-000.461389"
extern TStringList AirportAliases;
extern TStringList AirportFirs;
extern TStringList AirportTimeZones;
// [Controls]
extern TStringList ControlCodes;
extern TStringList ControlNames;
extern TStringList ControlAliases;
extern TStringList ControlAltCodes;
// [UIRs]
extern TStringList UirCodes;
extern TStringList UirNames;
extern TStringList UirMembers;           // member FIR codes joined by "+"
// [Airlines]
extern TStringList AirlineIcaoCodes;
extern TStringList AirlineIataCodes;
extern TStringList AirlineNames;
extern TStringList AirlineTelephony;
extern TStringList AirlineWebsites;
extern TStringList AirlineNetworks;
// [Aircrafts]
extern TStringList AircraftCodes;
extern TStringList AircraftNames;
extern TStringList AircraftPerformance;  // 12 characters, "" when not given

// Empties every list and the time-zone table.
void ClearReferenceData();

// Reads the database at path. The error log "orvalink.err" is written in the
// same folder (deleted again when the file has no format errors). False means
// the program must end: the file is missing, a required section is missing,
// no airport has a FIR code (each after an error box), or the user chose
// Abort on the format-error warning. The lists are replaced only when the
// result is true. flagImageCount is the number of flag images the program
// has (the check on the [Countries] flag index).
bool ReadIcaoCodes(const std::string& path, IPrompt& prompt, int flagImageCount);

// Messages of ReadIcaoCodes, as shown.
extern const char* const kFormatErrorsWarning;

// Lookups.
std::string AirportName(std::string_view code);
std::string AirportFir(std::string_view code);
// Index of the airport code in AirportCodes, -1 when unknown.
int AirportIndex(std::string_view code);
// Country name of the code's first two characters; "" for shorter codes.
std::string CountryOfIcao(std::string_view code);
// Index of the country with that name in CountryNames, -1 when unknown.
int CountryIndex(std::string_view name);
// Control position name; with withSuffix, " ARTCC" (codes beginning with K or
// P) or " FIR" is appended. "" for an unknown code.
std::string FirName(std::string_view code, bool withSuffix);
std::string UirName(std::string_view code);
// The first UIR whose member list contains fir anywhere.
std::string UirOfFir(std::string_view fir);
// The same, preferring a UIR that is manned now: mannedUirs holds UIR list
// indexes as text (the post-load analysis' list).
std::string UirOfFir(std::string_view fir, const std::vector<std::string>& mannedUirs);
// The alternative code when there is one, else the code; "" when unknown.
std::string ControlAltCode(std::string_view code);
// Flag image of country n: its flag index, or the letter image of its name's
// first letter (A = 12 ... Z = 37); -1 for an unknown country or a name that
// does not begin with a letter.
int CountryFlagIndex(int countryIndex);
// Time-zone number 1-100 of a 4-character airport (its own, else its
// country's), -1 when none.
int AirportTimeZone(std::string_view code);
// Whole NM from the position to the airport; "N/A" when the code is unknown,
// a position text is empty or not a number, or the airport has no position.
std::string AirportDistance(std::string_view code, std::string_view lat, std::string_view lon);
// A position read once for several lookups: valid when both texts are
// non-empty numbers.
struct TQueryPosition {
    bool valid = false;
    double lat = 0, lon = 0;                // degrees
    double latRad = 0, lonRad = 0, cosLat = 1;
};
TQueryPosition QueryPositionOf(std::string_view lat, std::string_view lon);
// AirportDistance and NearestAirportOf for a position read beforehand.
std::string AirportDistance(std::string_view code, const TQueryPosition& position);
// The same as a number, -1 for "N/A".
std::int64_t AirportDistanceNm(std::string_view code, const TQueryPosition& position);
// Airport index and whole-NM distance joined by "/": the first airport in
// database order closer than threshold NM, else the nearest (first of equal
// ones); "-1/100000" when lat or lon is not a number or no airport has a
// position.
std::string NearestAirport(std::string_view lat, std::string_view lon, int threshold);
// The same as numbers; false when lat or lon is not a number (index -1,
// distance 100000).
struct TNearestAirport {
    int index = -1;
    int distance = 100000;
};
TNearestAirport NearestAirportOf(std::string_view lat, std::string_view lon, int threshold);
TNearestAirport NearestAirportOf(const TQueryPosition& position, int threshold);
// The literal scan over the lists, in database order (the index above is
// proven against it).
TNearestAirport NearestAirportLinear(std::string_view lat, std::string_view lon, int threshold);

struct TAircraftTypeInfo {
    std::string code;  // the type code read from the field, "" when none
    std::string name;
    std::string performance;
};
// Type of a flight-plan aircraft field. VATSIM's fields ("H/B744/F",
// "B738/G") are split at "/" into at most 3 parts and the last part longer
// than one character is the type code; IVAO's begin with the number of
// aircraft ("1/B738/M-SDGHIRWXY/S"), and the type code is the part after it.
TAircraftTypeInfo AircraftTypeInfo(std::string_view field);
// Multi-line (CR) description of a 12-character performance code.
std::string DescribeAircraftCategory(std::string_view perf);
std::string VirtualAirForceUnit(std::string_view code);

struct TCallsignInfo {
    std::string operatorText;   // "" when unknown
    std::string picture = "X";  // "X" none, "L" + logo bitmap path, "F" + flag image index
    int airlineIndex = -1;
};
// programFolder: the program's folder with its trailing separator, where the
// "Logos\" folder is looked for.
TCallsignInfo DecodeCallsign(std::string_view callsign, const std::string& programFolder);
std::string CallsignOperator(std::string_view callsign);
bool IsAllSlashes(std::string_view text);
std::string CompassPointName(std::string_view abbreviation);

// Rebuilds the lookup index now (ReadIcaoCodes does it; lookups also do it
// when the lists changed since).
void RebuildReferenceIndex();

}  // namespace orvalink
