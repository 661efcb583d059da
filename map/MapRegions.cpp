/*
 * Builds the map's region list (the fixed regions, then the country names sorted and made unique)
 * and turns a list entry, an airport or flight, a country, a list of FIR codes or the selected
 * flights into a view rectangle in the map unit. Country and FIR rectangles are the union of fir
 * boundary boxes gathered in TBoxUnion, which takes the narrower of the plain union and the one
 * across the date line. WithMargin then widens the union by a share of its larger side and bounds
 * it at the poles. Positions are read from "lat/lon" text or fixed-width fields through
 * DegreesToMapUnit. Input that names nothing, or does not convert, gives WorldMapRect rather than
 * an error.
 */
#include "map/MapRegions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/AuxiliaryUnit.h"
#include "data/FirBoundaries.h"
#include "data/ReferenceData.h"
#include "base/TextUtils.h"

namespace orvalink {

// Kept in list order: the name at index n is the region whose rectangle RegionRect takes from
// kFixedRegionRects[n], and the world comes first so position 0 is the fallback entry.
const char* const kMapRegionNames[kFixedRegionCount] = {
    kWorldRegionName,     "-- Africa", "-- Asia and Middle East", "-- Central America and Carribean",
    "-- Europe", "-- North America", "-- Oceania", "-- South America"};

namespace {

// Each entry is in TMapRect order (Left, Top, Right, Bottom) in the map unit; an east edge beyond
// 180000 is allowed, since views may run past the date line up to MapWrapLimits.
constexpr TMapRect kFixedRegionRects[kFixedRegionCount] = {
    {-180000, 90000, 180000, -90000}, {-56000, 38000, 92000, -36000}, {27000, 81000, 180000, -10000},
    {-119000, 36000, -57000, 0},      {-16400, 72400, 58400, 27500},  {-167000, 85000, -37000, 8000},
    {90000, 5000, 187000, -52000},    {-100000, 16300, -16000, -58000}};

// Returned for "United Kingdom" in place of the union of its FIR boxes.
constexpr TMapRect kUnitedKingdomRect{-13000, 61000, 8000, 48000};
constexpr int kMaxFirBoundCodes = 25;
// 15000 map units is 15 degrees, the least side of the selected-flights box, so that a single
// flight still gives a square to zoom to.
constexpr std::int32_t kSelectedFlightsMinimum = 15000;

// Inclusive on every edge: exactly 180 or 90 degrees still counts as on the globe.
bool InWorld(const TMapPoint& p) { return p.x >= -180000 && p.x <= 180000 && p.y >= -90000 && p.y <= 90000; }

// The union of boxes, with the narrower of the plain union and the one that
// runs across the date line.
class TBoxUnion {
public:
    // Every box widens the plain union. Its west edge also sorts it into a group: a negative west
    // edge makes it western, which records the farthest east edge; any other box is eastern and
    // records the nearest west edge. Result uses these two edges for the union that runs from the
    // eastern group eastwards across the date line.
    void Add(std::int64_t west, std::int64_t south, std::int64_t east, std::int64_t north)
    {
        any_ = true;
        left_ = std::min(left_, west);
        right_ = std::max(right_, east);
        top_ = std::max(top_, north);
        bottom_ = std::min(bottom_, south);
        if (west < 0) {
            maxEastOfWestern_ = std::max(maxEastOfWestern_, east);
            haveWestern_ = true;
        } else {
            minWestOfEastern_ = std::min(minWestOfEastern_, west);
            haveEastern_ = true;
        }
    }
    bool Empty() const { return !any_; }
    // The union, raised to a square of at least `minimum` when asked.
    TMapRect Result(std::int32_t minimum) const
    {
        std::int64_t left = left_, right = right_, top = top_, bottom = bottom_;
        // Both groups are needed for a date-line union. Example: boxes 170000..179000 and
        // -179000..-170000 give a plain width of 358000 but a date-line width of -170000 - 170000
        // + 360000 = 20000, so the result becomes 170000..190000.
        if (haveWestern_ && haveEastern_ && maxEastOfWestern_ - minWestOfEastern_ + 360000 < right - left) {
            left = minWestOfEastern_;
            right = maxEastOfWestern_ + 360000;
        }
        const std::int64_t size = std::max(right - left, top - bottom);
        // With minimum 0 this never runs. Example, one point at (1000, 2000) with minimum 15000:
        // size 0, grow 7500, so Left -6500, Bottom -5500, Right 8500, Top 9500; both sides are set
        // to exactly the minimum, counted from the moved west and south edges.
        if (size < minimum) {
            const std::int64_t grow = RoundHalfEven((minimum - size) / 2.0);
            left -= grow;
            bottom -= grow;
            right = left + minimum;
            top = bottom + minimum;
        }
        return {Clamp(left), Clamp(top), Clamp(right), Clamp(bottom)};
    }

private:
    static std::int32_t Clamp(std::int64_t v)
    {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                                   std::numeric_limits<std::int32_t>::max()));
    }
    bool any_ = false;
    // Sentinels far outside the world, so the first Add replaces all four edges.
    std::int64_t left_ = 999000, top_ = -999000, right_ = -999000, bottom_ = 999000;
    bool haveWestern_ = false, haveEastern_ = false;
    // Read only when both haveWestern_ and haveEastern_ are set, so the sentinels never reach a
    // result.
    std::int64_t maxEastOfWestern_ = std::numeric_limits<std::int32_t>::min();
    std::int64_t minWestOfEastern_ = std::numeric_limits<std::int32_t>::max();
};

// Moves every edge out by d = round(max(width, height) x margin). Example: a box 40000 wide and
// 20000 tall with margin 0.01 moves out by 400. Only Top and Bottom are capped at the poles;
// longitudes may pass the date line.
TMapRect WithMargin(TMapRect r, double margin)
{
    const double size = std::max(static_cast<double>(r.Right) - r.Left, static_cast<double>(r.Top) - r.Bottom);
    const std::int64_t d = RoundHalfEven(size * margin);
    auto clamp = [](std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                                  std::numeric_limits<std::int32_t>::max()));
    };
    r.Left = clamp(r.Left - d);
    r.Right = clamp(r.Right + d);
    r.Top = std::min<std::int32_t>(clamp(r.Top + d), 90000);
    r.Bottom = std::max<std::int32_t>(clamp(r.Bottom - d), -90000);
    return r;
}

}  // namespace

// Country names that equal a fixed entry are dropped so that entry is never listed twice. The
// names are sorted with CompareText, and std::unique then merges only neighbours that are
// byte-equal.
std::vector<std::string> BuildMapRegionList(const std::vector<std::string>& countryNames)
{
    std::vector<std::string> countries;
    for (const std::string& name : countryNames) {
        if (std::find(std::begin(kMapRegionNames), std::end(kMapRegionNames), name) != std::end(kMapRegionNames))
            continue;
        countries.push_back(name);
    }
    std::sort(countries.begin(), countries.end(),
              [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
    countries.erase(std::unique(countries.begin(), countries.end()), countries.end());
    // The fixed entries come first in their own order, so positions 0 to kFixedRegionCount - 1
    // keep meaning the same regions whatever countries follow.
    std::vector<std::string> list(std::begin(kMapRegionNames), std::end(kMapRegionNames));
    list.insert(list.end(), countries.begin(), countries.end());
    return list;
}

TMapRect RegionRect(const std::vector<std::string>& regions, int position)
{
    // A negative position is taken as the world entry.
    if (position < 0) position = 0;
    if (position < kFixedRegionCount) return kFixedRegionRects[position];
    // A position past the list end also gives the world.
    if (static_cast<std::size_t>(position) >= regions.size()) return WorldMapRect;
    return GetCountryZoomRect(regions[static_cast<std::size_t>(position)], 0.01);
}

int DefaultRegionPosition(const std::vector<std::string>& regions, std::string& defaultRegion)
{
    // An exact match only; when it fails, the caller's name is reset to the world so the stored
    // default and the shown entry agree, and 0 is returned because the world is the first fixed
    // entry.
    const int found = FindInList(regions, defaultRegion);
    if (found >= 0) return found;
    defaultRegion = kWorldRegionName;
    return 0;
}

// The text is split at its first '/': latitude before it, longitude after it (at most 20
// characters). x takes the longitude and y the latitude; for example "10.5/-20.25" gives x -20250,
// y 10500. point is written only when both numbers convert.
bool SlashPositionToMap(std::string_view text, TMapPoint& point)
{
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) return false;
    double lat = 0, lon = 0;
    if (!TryParseDecimal(text.substr(0, slash), lat) || !TryParseDecimal(text.substr(slash + 1, 20), lon)) return false;
    point = {DegreesToMapUnit(lon), DegreesToMapUnit(lat)};
    return true;
}

bool PilotMapPosition(const TNetworkData& data, int row, TMapPoint& position)
{
    // Row 0 is never a pilot; a row must also be within both PilotCount and the stored rows.
    if (row < 1 || row > data.PilotCount || static_cast<std::size_t>(row) >= data.PilotData.size()) return false;
    const auto& cells = data.PilotData[static_cast<std::size_t>(row)];
    // A row too short to hold the position column gives false rather than reading past its cells.
    if (cells.size() <= static_cast<std::size_t>(pcPosition)) return false;
    return SlashPositionToMap(cells[pcPosition], position);
}

bool AirportMapPosition(std::string_view position, TMapPoint& point)
{
    // The field is fixed-width: eleven characters of latitude, then eleven of longitude.
    if (position.size() != 22) return false;
    double lat = 0, lon = 0;
    if (!TryParseDecimal(position.substr(0, 11), lat) || !TryParseDecimal(position.substr(11, 11), lon)) return false;
    point = {DegreesToMapUnit(lon), DegreesToMapUnit(lat)};
    return true;
}

TMapRect GetAirportZoomRect(const TNetworkData& data, std::string_view key, int halfSize)
{
    TMapPoint p;
    int row = 0;
    // Any key that parses as a whole number is taken as a pilot row and is never looked up as an
    // airport code.
    if (TryParseInt(key, row)) {
        if (!PilotMapPosition(data, row, p)) return WorldMapRect;
    } else {
        const int a = AirportIndex(key);
        if (a < 0 || static_cast<std::size_t>(a) >= AirportPositions.size()) return WorldMapRect;
        // The position's two halves as the list holds them; any length converts.
        const std::string& text = AirportPositions[static_cast<std::size_t>(a)];
        double lat = 0, lon = 0;
        if (!TryParseDecimal(Copy(text, 1, 11), lat) || !TryParseDecimal(Copy(text, 12, 11), lon)) return WorldMapRect;
        p = {DegreesToMapUnit(lon), DegreesToMapUnit(lat)};
    }
    if (!InWorld(p)) return WorldMapRect;
    // A square 2 x halfSize across, centred on the point. Example: halfSize 1000 at (2000, 50000)
    // gives Left 1000, Top 51000, Right 3000, Bottom 49000.
    return {p.x - halfSize, p.y + halfSize, p.x + halfSize, p.y - halfSize};
}

TMapRect GetCountryZoomRect(std::string_view country, double margin)
{
    if (country == "United Kingdom") return kUnitedKingdomRect;
    if (country == "USA") return GetFirBounds("K/P/", margin);
    std::string codes;
    // Walks the two parallel lists only as far as the shorter one, appending each of the country's
    // codes once with a trailing '/', so that GetFirBounds receives a list such as "AB/CD/".
    for (std::size_t i = 0; i < CountryNames.size() && i < CountryCodes.size(); ++i) {
        if (CountryNames[i] != country) continue;
        const std::string entry = CountryCodes[i] + "/";
        if (codes.find(entry) == std::string::npos) codes += entry;
    }
    // A country with no codes yields an empty list, and GetFirBounds then returns the world.
    return GetFirBounds(codes, margin);
}

TMapRect GetFirBounds(std::string_view codeList, double margin)
{
    if (codeList.empty()) return WorldMapRect;
    std::vector<std::string> codes;
    SplitFields(codeList, '/', codes, kMaxFirBoundCodes);
    // The trailing '/' leaves an empty field, which is removed so that only real codes are
    // matched.
    codes.erase(std::remove(codes.begin(), codes.end(), std::string()), codes.end());
    TBoxUnion box;
    // Matching is by prefix: a code such as "K" takes in every boundary whose code begins with K.
    for (const TFirBoundary& b : FirBoundaries) {
        const bool match = std::any_of(codes.begin(), codes.end(),
                                       [&](const std::string& c) { return StartsWith(b.code, c); });
        if (!match) continue;
        box.Add(DegreesToMapUnit(b.minLon), DegreesToMapUnit(b.minLat), DegreesToMapUnit(b.maxLon),
                DegreesToMapUnit(b.maxLat));
    }
    if (box.Empty()) return WorldMapRect;
    // Minimum 0: a FIR union is never squared up, only widened by the margin.
    return WithMargin(box.Result(0), margin);
}

TMapRect GetSelectedFlightsBounds(const TNetworkData& data, const std::vector<int>& rows, double margin)
{
    TBoxUnion box;
    for (int row : rows) {
        TMapPoint p;
        // Rows that do not convert, or that lie off the globe, are skipped; each remaining flight
        // adds a zero-size box at its position.
        if (!PilotMapPosition(data, row, p) || !InWorld(p)) continue;
        box.Add(p.x, p.y, p.x, p.y);
    }
    if (box.Empty()) return WorldMapRect;
    return WithMargin(box.Result(kSelectedFlightsMinimum), margin);
}

}  // namespace orvalink
