// The weather window's request edit and source combo as text rules: what a
// typed request asks for (refusals, cycle-file pattern, station codes, the
// airport label), how the request text changes with the source, and the
// request text of each item of the region combo.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvalink {

// The reference lookups the labels need; unset ones give empty texts.
struct TStationNames {
    std::function<std::string(std::string_view code)> AirportName;
    std::function<std::string(std::string_view code)> CountryOfIcao;
};

enum class TRequestAction {
    FocusList,   // nothing typed: the focus moves to the station list
    RefuseTaf,   // a TAF source asked for more than one station
    RefuseCode,  // a code or prefix that is not letters and digits
    Cycles,      // NOAA METAR prefixes: the cycle files
    Codes,       // one page download per code
};

struct TMetarRequest {
    std::string EditText;  // the upper-cased edit text
    TRequestAction Action = TRequestAction::FocusList;
    std::string Message;   // the refusal's message
    std::string CyclePattern;
    std::vector<std::string> Codes;
    std::string AirportLabel;
};

extern const char* const kTafOnlyForAirportsMessage;
// The ceiling of codes one "/" list may hold.
inline constexpr int kMaxRequestCodes = 50;

// regionItem is the selected item of the region combo, empty for none.
TMetarRequest ParseMetarRequest(std::string_view editText, int reportSource, std::string_view regionItem,
                                const TStationNames& names);

// The request text after the source changed from oldSource to newSource.
std::string RewriteRequestForSource(std::string_view text, int oldSource, int newSource);

// What the window shows for a source.
struct TSourceLook {
    bool MetarControls = true;  // region combo, find and line buttons, column headers
    std::string Hint;
    int MemoColor = 0;          // $00BBGGRR
};
TSourceLook SourceLook(int reportSource);

// The IVAO answer to "ALL" needs every first letter asked for.
extern const char* const kIvaoAllLetters;

// The region combo: the eight regions, then every country once, sorted.
std::vector<std::string> RegionComboItems(const std::vector<std::string>& countryNames);
// The request text of an item. countryCodes are the ICAO prefixes the
// reference lists give the country (in list order); a prefix that is not
// letters and digits is left out.
std::string RegionRequestText(std::string_view item, int reportSource, const std::vector<std::string>& countryCodes);

}  // namespace orvalink
