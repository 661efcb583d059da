// The map's fixed regions and the zoom rectangles other pages ask for: an
// airport or a flight, a country, a list of FIR/ARTCC codes, the selected
// flights. Each gives a view rectangle; the caller sets it on the map.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/GlobalUnit.h"
#include "map/MapView.h"

namespace orvalink {

// The eight fixed entries of the region list, in the list's order (a sorted
// list puts them before every country name).
inline constexpr int kFixedRegionCount = 8;
extern const char* const kMapRegionNames[kFixedRegionCount];
inline constexpr const char* kWorldRegionName = "--  the World";

// The region list: the fixed entries, then every country name, sorted.
std::vector<std::string> BuildMapRegionList(const std::vector<std::string>& countryNames);

// The rectangle of a region list entry: a fixed region by its position,
// a country name (position 8 and later) by GetCountryZoomRect with margin
// 0.01.
TMapRect RegionRect(const std::vector<std::string>& regions, int position);

// The entry fitted at start-up and by Home: "DefaultRegion" when the list
// holds it (exact match), else the world, whose name is put into
// defaultRegion.
int DefaultRegionPosition(const std::vector<std::string>& regions, std::string& defaultRegion);

// A square of half size n around an airport (by code) or a flight (a whole
// number key names a PilotData row, checked against the pilot count); the
// world when the key is unknown or its position does not convert or lies
// off the globe.
TMapRect GetAirportZoomRect(const TNetworkData& data, std::string_view key, int halfSize);

// The boxes of the country's FIRs ("United Kingdom" is a fixed rectangle,
// "USA" the K and P codes), widened by the margin.
TMapRect GetCountryZoomRect(std::string_view country, double margin);

// The union of the boxes of every fir.dat boundary whose code begins with one
// of the "/"-separated codes (at most 25), across the date line when that is
// narrower, widened by round(max(width, height) x margin) and bounded at the
// poles. The world when the list is empty or nothing matched.
TMapRect GetFirBounds(std::string_view codeList, double margin);

// The union of the positions of the given PilotData rows (the selected
// flights), at least 15 degrees square, with the margin and pole bounds.
TMapRect GetSelectedFlightsBounds(const TNetworkData& data, const std::vector<int>& rows, double margin);

// A pilot row's position ("lat/lon", the longitude text up to 20
// characters) in the map unit; false when a number does not convert.
bool PilotMapPosition(const TNetworkData& data, int row, TMapPoint& position);
// An airport list position (latitude characters 1-11, longitude 12-22) in
// the map unit; false unless it is 22 characters of two numbers.
bool AirportMapPosition(std::string_view position, TMapPoint& point);
// "lat/lon" text in the map unit.
bool SlashPositionToMap(std::string_view text, TMapPoint& point);

}  // namespace orvalink
