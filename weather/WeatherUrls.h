// Where the weather reports come from: the addresses of the six report
// pages (numbered as the retrieval numbers them) and of NOAA's hourly cycle
// directory, and the checks every station code or prefix passes before it
// is put into one of them.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace orvalink {

// Source numbers of the report pages: the weather window uses its source
// index + 2, the airport page the network number.
inline constexpr int kWeatherVatsimWebPage = 1;
inline constexpr int kWeatherVatsim = 2;
inline constexpr int kWeatherIvao = 3;
inline constexpr int kWeatherNoaaMetar = 4;
inline constexpr int kWeatherNoaaTaf = 5;
inline constexpr int kWeatherNoaaShortTaf = 6;
inline constexpr int kWeatherSourceCount = 6;

inline bool IsNoaaPage(int number) { return number >= kWeatherNoaaMetar && number <= kWeatherNoaaShortTaf; }

struct TWeatherUrls {
    // [1..6]: prefixes ending in the query key the code is appended to.
    std::array<std::string, kWeatherSourceCount + 1> Pages;
    // The folder of NOAA's "NNZ.TXT" cycle files, ending in "/".
    std::string CycleDirectory;
};

// The built-in addresses.
TWeatherUrls DefaultWeatherUrls();

// Puts the networks' weather pages learned from their locator files
// ("metar0=" values with their "?id=", indexed by network 1-4) in place of
// the built-in ones. Network 4's page is not used: a custom network's
// airport reports come from the NOAA METAR page.
void ApplyNetworkWeatherUrls(TWeatherUrls& urls, const std::array<std::string, 5>& networkWeatherUrls);

// A station code or code prefix as a request may hold it: 1 to 4 ASCII
// letters or digits, or "ALL".
bool IsValidStationCode(std::string_view code);

// Percent-encoding of everything but ASCII letters, digits and "-._~".
std::string EncodeQueryValue(std::string_view value);

// The page address for a code; empty for a source number outside 1-6.
std::string WeatherPageUrl(const TWeatherUrls& urls, int number, std::string_view code);
// The address of one cycle file ("07Z" gives ".../07Z.TXT").
std::string CycleFileUrl(const TWeatherUrls& urls, std::string_view cycleName);

}  // namespace orvalink
