// The point layers: airports, aircraft and their callsigns, the ground
// counts, airport controllers and weather stations.
#include <algorithm>

#include "data/ReferenceData.h"
#include "base/TextUtils.h"
#include "map/MapLabels.h"
#include "map/MapPaintContext.h"
#include "map/MapRegions.h"

namespace orvalink {

namespace {

// A row counts as airborne only when its status cell is empty or exactly "1"; every other status
// goes to the ground counts instead.
bool Airborne(const std::string& status) { return status.empty() || status == "1"; }

// Returns a reference, so callers can compare and copy without building a string. A column past
// the row's end reads as the shared empty string.
const std::string& PilotCell(const TNetworkData& data, int row, int column)
{
    static const std::string empty;
    const auto& cells = data.PilotData[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)] : empty;
}

// Pilot rows that exist in the table.
int PilotRows(const TNetworkData& data)
{
    // Callers loop from row 1, so the table holds at most size - 1 pilot rows. The result is the
    // smaller of that and PilotCount, never below 0. Example: PilotCount 5 with a 3-row table
    // gives 2 rows.
    return std::max(0, std::min(data.PilotCount, static_cast<int>(data.PilotData.size()) - 1));
}

}  // namespace

void TMapPainter::DrawAirports(Context& c)
{
    // With the Airports layer off, only airports in the work lists are drawn. Labels are a
    // separate layer.
    const bool all = c.scene.layers[TMapLayer::Airports];
    const bool labels = c.scene.layers[TMapLayer::AirportLabels];
    const TWorkLists& lists = *c.scene.lists;
    c.canvas.SetPen({MapColors::Grey, 1, TPenStyle::Solid, TPenMode::Copy});
    c.canvas.SetBrush({MapColors::White, TBrushStyle::Clear});
    c.canvas.SetFont(c.Font(0, false, MapColors::Grey));
    // The outer loop runs over world copies so an airport shows on every copy of the world that
    // the view spans.
    for (int k = c.copies.first; k <= c.copies.last; ++k) {
        for (std::size_t a = 0; a < airports_.size(); ++a) {
            const Airport& airport = airports_[a];
            // Airports with time zone "0" or a position that did not convert are never drawn.
            if (airport.noTimeZone || !airport.valid) continue;
            if (!all && !lists.HasAirport(static_cast<int>(a))) continue;
            const TMapPoint p = c.Project(airport.point, k);
            if (!c.proj.IsInsideMap(p.x, p.y)) continue;
            c.canvas.Rectangle(p.x - 2, p.y - 2, p.x + 2, p.y + 2);
            const std::int32_t code = MapObjectCode(TMapObjectKind::Airport, static_cast<int>(a));
            // The hit box, 15 by 15 pixels, is wider than the 5-pixel square so that a click near
            // the marker still finds the airport.
            c.grid.Fill(p.x - 7, p.y - 7, p.x + 7, p.y + 7, code);
            // The label is written with the airport's own code, so a click on the text picks the
            // same airport.
            if (labels) DrawMapLabel(c.canvas, c.grid, p.x, p.y, AirportCodes[a], 1, 8, code, 2);
        }
    }
}

// The stamp is the previous load's identity: the two buffers' data pointers and the callsign
// count. Only when it differs is the callsign map rebuilt and every cached icon dropped, because
// headings depend on the previous positions.
void TMapPainter::RefreshPrevious(const TNetworkData& data)
{
    const void* stamp[3] = {data.PreviousPilotCallsigns.data(), data.PreviousPilotPositions.data(),
                            reinterpret_cast<const void*>(data.PreviousPilotCallsigns.size())};
    if (std::equal(std::begin(stamp), std::end(stamp), std::begin(previousStamp_))) return;
    std::copy(std::begin(stamp), std::end(stamp), std::begin(previousStamp_));
    previous_.clear();
    for (std::size_t i = 0; i < data.PreviousPilotCallsigns.size(); ++i)
        previous_.emplace(data.PreviousPilotCallsigns[i], static_cast<int>(i));  // first match wins
    // Icons are computed again lazily in DrawAircraft, the next time each flight is drawn.
    for (Flight& flight : flights_) flight.icon = -1;
}

// Grows flights_ on demand so any row index has an entry. The entry is checked against the five
// cells that feed it, and only when one differs are the airborne flag, map point, ground airport
// and icon derived again.
const TMapPainter::Flight& TMapPainter::FlightOf(const TNetworkData& data, int row)
{
    if (flights_.size() <= static_cast<std::size_t>(row)) flights_.resize(static_cast<std::size_t>(row) + 1);
    Flight& f = flights_[static_cast<std::size_t>(row)];
    const std::string& position = PilotCell(data, row, pcPosition);
    const std::string& status = PilotCell(data, row, pcStatus);
    const std::string& callsign = PilotCell(data, row, pcCallsign);
    const std::string& departure = PilotCell(data, row, pcDeparture);
    const std::string& destination = PilotCell(data, row, pcDestination);
    if (f.position == position && f.status == status && f.callsign == callsign && f.departure == departure &&
        f.destination == destination)
        return f;
    f.position = position;
    f.status = status;
    f.callsign = callsign;
    f.departure = departure;
    f.destination = destination;
    f.airborne = Airborne(status);
    // placed is false when the position text does not convert; both the aircraft and label layers
    // skip such flights.
    f.placed = PilotMapPosition(data, row, f.point);
    const bool departing = status == "2" || status == "4";
    // Ground flights with status "2" or "4" are counted at their departure airport and all others
    // at their destination. Airborne flights get -1.
    f.airport = f.airborne ? -1 : AirportIndex(departing ? departure : destination);
    f.icon = -1;
    return f;
}

void TMapPainter::DrawAircraft(Context& c)
{
    const TNetworkData& data = c.data;
    const int rows = PilotRows(data);
    if (rows == 0) return;
    // The counts are reset every paint and sized to the airport list, before the layer check, so
    // they stay zero when neither layer is on.
    departures_.assign(airports_.size(), 0);
    arrivals_.assign(airports_.size(), 0);
    const bool aircraft = c.scene.layers[TMapLayer::Aircraft];
    const bool ground = c.scene.layers[TMapLayer::Ground];
    if (!aircraft && !ground) return;
    // Runs before any FlightOf call so that icons cached against an older previous load are
    // dropped before they are reused.
    RefreshPrevious(data);

    for (int row = 1; row <= rows; ++row) {
        const Flight& flight = FlightOf(data, row);
        // Records how far this paint has checked the cache; DrawAircraftLabels reuses rows below
        // this without comparing texts again.
        flightsChecked_ = row + 1;
        if (flight.airborne) {
            if (!aircraft || !flight.placed) continue;
            const std::int32_t code = MapObjectCode(TMapObjectKind::Aircraft, row);
            for (int k = c.copies.first; k <= c.copies.last; ++k) {
                const TMapPoint p = c.Project(flight.point, k);
                // Skips copies where the 20 by 20 icon box lies wholly outside the paint box.
                if (!c.Reaches(p.x - 10, p.y - 10, 20, 20)) continue;
                // The heading is computed once per set of flight texts: from the previous position
                // when the last load had this callsign, else towards the destination. flight is a
                // const reference, so the icon is written through flights_.
                if (flight.icon < 0) {
                    const auto prev = previous_.find(flight.callsign);
                    flights_[static_cast<std::size_t>(row)].icon =
                        AircraftIconIndex(EstimateHeading(data, row, prev == previous_.end() ? -1 : prev->second));
                }
                c.canvas.DrawIcon(TMapIconSet::Aircraft, flight.icon, p.x - 10, p.y - 10);
                c.grid.Fill(p.x - 10, p.y - 10, p.x + 10, p.y + 10, code);
            }
        } else {
            const int a = flight.airport;
            if (a < 0 || static_cast<std::size_t>(a) >= airports_.size()) continue;
            const bool departing = flight.status == "2" || flight.status == "4";
            // Ground flights are only tallied here and drawn after the loop, so each airport shows
            // one total. Example: three rows at airport 7 with status "2" give departures_[7] = 3.
            ++(departing ? departures_ : arrivals_)[static_cast<std::size_t>(a)];
        }
    }
    if (!ground) return;
    c.canvas.SetBrush({MapColors::White, TBrushStyle::Clear});
    for (std::size_t a = 0; a < airports_.size(); ++a) {
        const int n = departures_[a], m = arrivals_[a];
        // Airports with no ground flights, or with no valid position, get nothing.
        if ((n == 0 && m == 0) || !airports_[a].valid) continue;
        for (int k = c.copies.first; k <= c.copies.last; ++k) {
            const TMapPoint p = c.Project(airports_[a].point, k);
            if (n > 0) {
                const std::string text = IntToStr(n);
                c.canvas.SetFont(c.Font(0, false, MapColors::Green));
                c.canvas.DrawIcon(TMapIconSet::GroundCount, 1, p.x - 20, p.y);
                // The departure count is right-aligned to end 13 pixels left of the airport,
                // beside its icon at x - 20. The arrival count starts at x + 20, after its icon at
                // x - 5, so the two groups sit on either side of the point.
                c.canvas.TextOut(p.x - c.canvas.TextExtent(text).width - 13, p.y, text);
                c.grid.Fill(p.x - 20, p.y, p.x + 5, p.y + 10,
                            MapObjectCode(TMapObjectKind::Departures, static_cast<int>(a)));
            }
            if (m > 0) {
                c.canvas.SetFont(c.Font(0, false, MapColors::Red));
                c.canvas.DrawIcon(TMapIconSet::GroundCount, 2, p.x - 5, p.y);
                c.canvas.TextOut(p.x + 20, p.y, IntToStr(m));
                c.grid.Fill(p.x - 5, p.y, p.x + 20, p.y + 10,
                            MapObjectCode(TMapObjectKind::Arrivals, static_cast<int>(a)));
            }
        }
    }
}

void TMapPainter::DrawAirportAtc(Context& c)
{
    const TNetworkData& data = c.data;
    if (data.AtcCount == 0 || !c.scene.layers[TMapLayer::Atc]) return;
    const bool labels = c.scene.layers[TMapLayer::AtcLabels];
    // The same bound as for pilots: row 0 is not read, and rows are capped by the table size.
    const int rows = std::min(data.AtcCount, static_cast<int>(data.AtcData.size()) - 1);
    for (int n = 1; n <= rows; ++n) {
        const auto& row = data.AtcData[static_cast<std::size_t>(n)];
        // Rows too short to hold the position-code column are skipped.
        if (row.size() <= static_cast<std::size_t>(acPositionCode)) continue;
        // In booking mode, a row is drawn only when its acRating cell lies between
        // bookingFirstShown and bookingLastShown by CompareStr, both ends included.
        if (data.BookingMode && (CompareStr(row[acRating], c.scene.bookingFirstShown) < 0 ||
                                 CompareStr(row[acRating], c.scene.bookingLastShown) > 0))
            continue;
        const std::string& callsign = row[acCallsign];
        // The kind is chosen by callsign substrings in this order, so a callsign containing both
        // "_TWR" and "_APP" is a tower. Callsigns that match none of them are not drawn.
        enum { Tower, Ground, Approach } kind;
        if (Contains(callsign, "_TWR")) kind = Tower;
        else if (Contains(callsign, "_GND") || Contains(callsign, "_DEL") || Contains(callsign, "_CLC")) kind = Ground;
        else if (Contains(callsign, "_APP") || Contains(callsign, "_DEP")) kind = Approach;
        else continue;
        const int a = AirportIndex(row[acPositionCode]);
        if (a < 0 || static_cast<std::size_t>(a) >= airports_.size() || !airports_[static_cast<std::size_t>(a)].valid)
            continue;
        for (int k = c.copies.first; k <= c.copies.last; ++k) {
            const TMapPoint p = c.Project(airports_[static_cast<std::size_t>(a)].point, k);
            // When IsClamped reports either coordinate, this copy is skipped entirely.
            if (c.proj.IsClamped(p.x) || c.proj.IsClamped(p.y)) continue;
            if (kind == Approach) {
                // The circle radius is 700 / scale pixels: at scale 10 it is 70 pixels, and it
                // shrinks as the scale grows.
                const int r = RoundToInt(700 / c.proj.scale);
                c.canvas.SetPen({MapColors::Teal, 2, TPenStyle::Solid, TPenMode::Copy});
                c.canvas.SetBrush({MapColors::White, TBrushStyle::Clear});
                c.canvas.Ellipse(p.x - r, p.y - r, p.x + r, p.y + r);
                if (!labels) continue;
                // The label is the callsign up to its first '_', centred above the circle. The
                // kind test has already matched "_APP" or "_DEP", so a '_' is always found.
                const std::string text = callsign.substr(0, callsign.find('_'));
                c.canvas.SetFont(c.Font(1, true, MapColors::Teal));
                const TTextSize size = c.canvas.TextExtent(text);
                const int x = p.x - RoundToInt(size.width / 2.0), y = p.y - r - size.height;
                c.canvas.TextOut(x, y, text);
                c.grid.Fill(x, y, x + size.width, y + size.height, MapObjectCode(TMapObjectKind::Approach, n));
                continue;
            }
            // Tower icons sit left of the airport point and ground icons right of it, both in the
            // 16 pixels above it.
            const int left = kind == Tower ? p.x - 16 : p.x;
            c.canvas.DrawIcon(TMapIconSet::Toolbar, kind == Tower ? 12 : 13, left, p.y - 16);
            c.grid.Fill(left, p.y - 16, left + 16, p.y,
                        MapObjectCode(kind == Tower ? TMapObjectKind::Tower : TMapObjectKind::GroundAtc, n));
            if (!labels) continue;
            // Tower and ground labels show the position code, centred above the icon row.
            const std::string& text = row[acPositionCode];
            c.canvas.SetFont(c.Font(0, false, MapColors::Olive));
            c.canvas.SetBrush({MapColors::White, TBrushStyle::Clear});
            const TTextSize size = c.canvas.TextExtent(text);
            const int x = p.x - RoundToInt(size.width / 2.0), y = p.y - size.height - 16;
            c.canvas.TextOut(x, y, text);
            c.grid.FillFree(x, y, x + size.width, y + size.height, MapObjectCode(TMapObjectKind::AirportAtcLabel, 0));
        }
    }
}

void TMapPainter::DrawAircraftLabels(Context& c)
{
    const TNetworkData& data = c.data;
    const int rows = PilotRows(data);
    // Labels need both the Aircraft and AircraftLabels layers. Paint runs this after DrawAircraft,
    // so most rows come from the cache below flightsChecked_.
    if (!c.scene.layers[TMapLayer::AircraftLabels] || !c.scene.layers[TMapLayer::Aircraft] || rows == 0) return;
    c.canvas.SetBrush({MapColors::White, TBrushStyle::Clear});
    c.canvas.SetFont(c.Font(0, false, MapColors::Purple));
    for (int row = 1; row <= rows; ++row) {
        // Read already by this paint's aircraft layer.
        const Flight& flight = row < flightsChecked_ ? flights_[static_cast<std::size_t>(row)] : FlightOf(data, row);
        if (!flight.airborne || !flight.placed) continue;
        for (int k = c.copies.first; k <= c.copies.last; ++k) {
            const TMapPoint p = c.Project(flight.point, k);
            if (!c.proj.IsInsideMap(p.x, p.y)) continue;
            // The label uses the aircraft's own code, so a click on the callsign selects that
            // flight.
            DrawMapLabel(c.canvas, c.grid, p.x, p.y, flight.callsign, 1, 8, MapObjectCode(TMapObjectKind::Aircraft, row),
                         20);
        }
    }
}

void TMapPainter::DrawWeatherStations(Context& c)
{
    const TMapWeatherView& wx = c.scene.weather;
    // Only sources 0 to 2 are drawn; any other source returns at once.
    if (!wx.weatherMode || wx.source < 0 || wx.source > 2) return;
    for (std::size_t i = 0; i < wx.items.size(); ++i) {
        const TMapWeatherItem& item = wx.items[i];
        // The station is the first four characters; shorter text is taken whole.
        const std::string station = item.stationText.substr(0, 4);
        const int a = AirportIndex(station);
        if (a < 0 || static_cast<std::size_t>(a) >= airports_.size() || !airports_[static_cast<std::size_t>(a)].valid)
            continue;
        const int images[4] = {item.image, item.subImages[0], item.subImages[1], item.subImages[2]};
        int n = 0;
        // n counts all four image slots. It sets the width of the icon row and decides whether
        // labelMode 1 labels the station.
        for (int image : images) n += image >= 0 ? 1 : 0;
        // The station is red when any of the first three slots has an image. An image only in the
        // last sub-item slot leaves it grey.
        const bool significant = images[0] >= 0 || images[1] >= 0 || images[2] >= 0;
        const TMapColor color = significant ? MapColors::Red : MapColors::Grey;
        const std::int32_t code = MapObjectCode(TMapObjectKind::WeatherStation, static_cast<int>(i));
        for (int k = c.copies.first; k <= c.copies.last; ++k) {
            const TMapPoint p = c.Project(airports_[static_cast<std::size_t>(a)].point, k);
            if (!c.proj.IsInsideMap(p.x, p.y)) continue;
            c.canvas.SetBrush({MapColors::Navy, TBrushStyle::Solid});
            c.canvas.SetPen({color, 1, TPenStyle::Solid, TPenMode::Copy});
            c.canvas.Rectangle(p.x - 2, p.y - 2, p.x + 2, p.y + 2);
            c.grid.Fill(p.x - 4, p.y - 4, p.x + 4, p.y + 4, code);
            // labelMode 2 labels every station; labelMode 1 labels only stations with at least one
            // icon.
            if (wx.labelMode == 2 || (wx.labelMode == 1 && n > 0)) {
                c.canvas.SetBrush({MapColors::White, TBrushStyle::Clear});
                c.canvas.SetFont(c.Font(0, false, color));
                DrawMapLabel(c.canvas, c.grid, p.x, p.y, station, 1, 1, code, 4);
            }
            // The icons are centred on the station: n = 3 gives left = x - 24, so they cover x -
            // 24 to x + 24.
            int left = p.x - RoundToInt(16.0 * n / 2.0);
            for (int image : images) {
                if (image < 0) continue;
                c.canvas.DrawIcon(TMapIconSet::Weather, image, left, p.y - 16);
                left += 16;
            }
        }
    }
}

}  // namespace orvalink
