// One decoded line of weather text (a METAR, or one line of a TAF) and the
// decoder that fills it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "weather/WeatherDate.h"

namespace orvalink {

// Value a report does not give.
constexpr int kWeatherNone = 99999;
// Visibility codes besides plain metres (negative: less than |v|+1 metres;
// positive with last digit 1: more than v-1 metres).
constexpr int kVisibility10KmOrMore = 10001;
constexpr int kVisibilityCavok = 10002;
constexpr int kVisibilityBelow50 = -49;
// Wind speed codes.
constexpr int kWindNoGroup = -1;
constexpr int kWindNotAvailable = -2;
// CloudCount codes.
constexpr int kCloudCavok = -1;
constexpr int kCloudClr = -2;
constexpr int kCloudSkc = -3;
constexpr int kCloudNsc = -4;
constexpr int kCloudNcd = -5;  // "NCD": no cloud detected (automatic stations)
// Visibilities are kept within this many metres either way: only garbled
// groups go beyond, and they read as "more than" / "less than" this.
constexpr int kVisibilityLargest = 1000000;

constexpr int kMaxRvr = 10;
constexpr int kMaxLayers = 6;
constexpr int kMaxForecastTemps = 10;
constexpr int kMaxRunwayStates = 10;

struct TRvrEntry {
    std::string Runway;     // "dd" or "dd" plus C, L or R
    int Value = 0;          // metres
    char ValuePrefix = 'X'; // 'X' none, 'M' less than, 'P' more than
    int RangeValue = 0;     // metres; 0 = no range
    char RangePrefix = 'X';
    char Tendency = 'X';    // 'X' none, 'U', 'D', 'N'
};

struct TCloudLayer {
    std::string Cover;      // text of the cover table
    int BaseFeet = kWeatherNone;
    std::string CloudType;  // empty, "Towering Cumulus" or "Cumulonimbus"
};

struct TForecastTemp {
    int Temperature = 0;    // degrees Celsius
    int Hour = 0;           // UTC
    char Kind = ' ';        // ' ' a US group "T15/12Z"; 'X' maximum, 'N' minimum ("TX15/0612Z", "TN08/0705Z")
    int Month = 0;          // date of a maximum or minimum; 0 = no date
    int Day = 0;
};

// A runway state group "R24/290150" or "R24/CLRD70": deposit, extent,
// depth and friction as reported ('/' or "//" = not reported).
struct TRunwayState {
    std::string Runway;     // "dd" or "dd" plus C, L or R; "88" = all runways
    bool Cleared = false;   // "CLRD": contamination cleared
    char Deposit = '/';
    char Extent = '/';
    std::string Depth;      // two characters
    std::string Friction;   // two characters
};

// A turbulence or icing group of a forecast period.
struct TTurbulenceIcing {
    bool Icing = false;     // false: turbulence
    std::string Text;       // text of the turbulence or icing table
    int Base = 0;           // feet; kWeatherNone = not reported ("50////")
    int Thickness = 0;      // feet; kWeatherNone = not reported
};

struct TWeatherReport {
    std::string Station;            // "ERROR!" when the line cannot be decoded
    TDateTime ObservationTime = 0;  // 0 = no time group
    std::string Validity;
    std::string ChangeGroup;
    std::string ReportKind;
    int WindDirection = 0;          // -1 = variable
    int WindVariableFrom = 0;
    int WindVariableTo = 0;
    int WindSpeed = kWindNoGroup;   // knots
    int WindGust = 0;
    int Visibility = kWeatherNone;
    std::string VisibilityDirection;
    int Visibility2 = kWeatherNone;
    std::string Visibility2Direction;  // not reset; read only when Visibility2 is given
    int RvrCount = 0;
    TRvrEntry Rvr[kMaxRvr + 1];     // entries 1..RvrCount
    std::string Weather;
    int CloudCount = 0;
    TCloudLayer Layers[kMaxLayers + 1];  // entries 1..CloudCount
    int VerticalVisibility = kWeatherNone;  // feet; -1 = not available
    int Temperature = kWeatherNone;
    int ForecastTempCount = 0;
    TForecastTemp ForecastTemps[kMaxForecastTemps + 1];  // entries 1..ForecastTempCount
    // Every turbulence and icing group of the period, in the report's order:
    // a forecast may give several layers of each.
    std::vector<TTurbulenceIcing> TurbulenceIcing;
    int DewPoint = kWeatherNone;
    int Pressure = 0;               // not reset; read only when PressureUnit is not "X"
    std::string PressureUnit = "X";
    std::string RecentWeather;
    std::string Remarks;
    std::string WindShear;
    // Groups of today's reports that the record's older fields cannot hold.
    int MinimumVisibility = kWeatherNone;  // directional minimum after a prevailing visibility ("9999 1500N")
    std::string MinimumVisibilityDirection;
    int RunwayStateCount = 0;
    TRunwayState RunwayStates[kMaxRunwayStates + 1];  // entries 1..RunwayStateCount
};

// The shared texts of the weather codes, cover words, report kinds,
// turbulence and icing figures, indexed 0-59.
extern const char* const WeatherTexts[60];

// Decodes one report line into report (reset first). isTaf: the line comes
// from a TAF source; quick: stop after the vertical visibility. nowUtc is the
// current UTC date and time: it places the report's day in a month. A TAF
// line may begin "TAF" or "TAF AMD" before its station, and its turbulence
// and icing groups may stand anywhere in it.
void DecodeWeatherReport(std::string_view text, bool isTaf, bool quick, TWeatherReport& report,
                         TDateTime nowUtc);

}  // namespace orvalink
