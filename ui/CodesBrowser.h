// The ICAO codes browser without its window: the searches by code and by a
// piece of a name, the browse lists (countries, their FIRs/ARTCCs, their
// airports), the plain-text descriptions of countries, control positions,
// UIRs, airports and airlines with their flag or logo, and where the map
// goes for a result. Every result line and list entry keeps the row it
// stands for, so nothing is read back from the shown text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/GlobalUnit.h"
#include "map/MapView.h"

namespace orvalink {

enum class TCodeKind { RegistrationPrefix, Country, Airline, Control, Uir, Airport };

struct TCodeResult {
    TCodeKind kind = TCodeKind::Country;
    // The row in the lists of its section (a country row for a registration
    // prefix); -1 when the reference data lack the entry the line names.
    int row = -1;
    std::string text;  // the line as listed
    friend bool operator==(const TCodeResult&, const TCodeResult&) = default;
};

// Enter in the code edit: nothing at all (nullopt) for a blank text;
// otherwise the lines for the trimmed, upper-cased code (maybe none).
std::optional<std::vector<TCodeResult>> SearchByCode(std::string_view text);
// Enter in the text edit: nothing for a blank text or a single character;
// otherwise every country, airline, control position and airport whose name
// contains the text in any case, each line once.
std::optional<std::vector<TCodeResult>> SearchByText(std::string_view text);

enum class TCodePicture { None, Flag, Logo };

// What the search page shows for a result.
struct TCodeDetails {
    std::vector<std::string> lines;
    TCodePicture picture = TCodePicture::None;
    int flagImage = -1;               // with TCodePicture::Flag
    std::string logoPath;             // with TCodePicture::Logo
    std::vector<std::string> websites;  // the logo's hint, one site a line
    bool mapEnabled = false;
};
// programFolder has its trailing separator; the logos are in its "Logos\".
TCodeDetails DescribeCodeResult(const TCodeResult& result, const std::string& programFolder);

// The flag image shown for a UIR.
inline constexpr int kUirFlagImage = 112;

// Browse page.
struct TBrowseItem {
    std::string text;  // code + " " + name
    int row = -1;      // control row or airport row
};
// Every country name once, sorted.
std::vector<std::string> BrowseCountries();
// The country's control positions without an alternative code, sorted.
std::vector<TBrowseItem> BrowseFirs(std::string_view country);
// The listed airports of the FIR when one is given, else of the country;
// sorted, each line once.
std::vector<TBrowseItem> BrowseAirports(std::string_view country, const TBrowseItem* fir);
// The country's text, then the FIR's and the airport's when given.
std::vector<std::string> BrowseDetails(std::string_view country, const TBrowseItem* fir, const TBrowseItem* airport);

// Where "Locate on map display" takes the map: the view and the mark
// (10000 + airport row, 20000 + country row, 30000 + control row, 40000 +
// UIR row). None for an airline or a line without its entry.
struct TCodesMapTarget {
    TMapRect view;
    int mark = 0;
};
std::optional<TCodesMapTarget> MapTargetOf(const TCodeResult& result, const TNetworkData& data);
std::optional<TCodesMapTarget> CountryMapTarget(std::string_view countryName);

// The address a website menu item opens: its caption up to a "(", trimmed.
std::string WebsiteItemUrl(std::string_view caption);

}  // namespace orvalink
