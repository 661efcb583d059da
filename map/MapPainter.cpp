/*
 * Paints the map in a fixed layer order and holds the helpers those layers share: the heading
 * estimate and icon choice for aircraft, the conversion of the global airport list and boundary
 * table into map points, boundary projection and outlining, and the marked object.
 * RefreshReference rebuilds the airport and boundary caches only when a global list's buffer or
 * size changes, and clears the flight cache along with the airports. Paint checks the scene, fits
 * the view, refreshes the caches, starts the hit grid and builds one Context that every layer
 * reuses. ProjectBoundary must fill points_ before OutlineBoundary draws from it.
 */
#include "map/MapPainter.h"

#include <cmath>

#include "data/FirBoundaries.h"
#include "data/ReferenceData.h"
#include "base/TextUtils.h"
#include "map/MapPaintContext.h"
#include "map/MapRegions.h"

namespace orvalink {

namespace {

// Splits "lat/lon" at the first slash. It returns false when there is no slash or either side
// fails to parse; at most 20 characters are read for the longitude.
bool SplitPosition(std::string_view text, double& lat, double& lon)
{
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) return false;
    return TryParseDecimal(text.substr(0, slash), lat) && TryParseDecimal(text.substr(slash + 1, 20), lon);
}

// Both indices are bounds-checked; any out-of-range row or column reads as the empty string.
const std::string& Cell(const TTextTable& table, int row, int column)
{
    static const std::string empty;
    if (row < 0 || static_cast<std::size_t>(row) >= table.size()) return empty;
    const auto& cells = table[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)] : empty;
}

}  // namespace

// Treats latitude and longitude as flat plane coordinates and takes the angle of the line between
// the two points.
double EstimateHeading(const TNetworkData& data, int row, int previousIndex)
{
    std::string from, to;
    const std::string& position = Cell(data.PilotData, row, pcPosition);
    if (previousIndex >= 0 && static_cast<std::size_t>(previousIndex) < data.PreviousPilotPositions.size()) {
        from = data.PreviousPilotPositions[static_cast<std::size_t>(previousIndex)];
        to = position;
    } else {
        const int a = AirportIndex(Cell(data.PilotData, row, pcDestination));
        if (a < 0 || static_cast<std::size_t>(a) >= AirportPositions.size()) return 0;
        const std::string& p = AirportPositions[static_cast<std::size_t>(a)];
        from = position;
        // The destination's position text is rebuilt as two slices joined by "/", so SplitPosition
        // reads it like a pilot position.
        to = Copy(p, 1, 11) + "/" + Copy(p, 12, 11);
    }
    double lat1 = 0, lon1 = 0, lat2 = 0, lon2 = 0;
    if (!SplitPosition(from, lat1, lon1) || !SplitPosition(to, lat2, lon2)) return 0;
    // Identical points return 0 here, which keeps the distance d below from being zero in the
    // division.
    if (lat1 == lat2 && lon1 == lon2) return 0;
    // Shifts lon2 by 360 degrees when that brings it closer, so a flight crossing the date line
    // heads the short way. Example: lon1 179 and lon2 -179 become 179 and 181, giving a heading of
    // 90.
    if (std::fabs(lon1 - (lon2 + 360)) < std::fabs(lon1 - lon2)) lon2 += 360;
    if (std::fabs(lon1 - (lon2 - 360)) < std::fabs(lon1 - lon2)) lon2 -= 360;
    // Due north, south, east and west are returned directly, without the trigonometry.
    if (lon1 == lon2) return lat2 > lat1 ? 0 : 180;
    if (lat1 == lat2) return lon2 > lon1 ? 90 : 270;
    const double d = std::sqrt((lat2 - lat1) * (lat2 - lat1) + (lon2 - lon1) * (lon2 - lon1));
    // a is the angle from the east-west line, in degrees. Example: (0,0) to (1,1) gives d = √2 and
    // a = 45; the flight heads north-east, so the result is 90 - 45 = 45.
    const double a = std::asin(std::fabs(lat2 - lat1) / d) * 57.295779513082320877;
    if (lat2 > lat1) return lon2 > lon1 ? 90 - a : 270 + a;
    return lon2 > lon1 ? 90 + a : 270 - a;
}

int AircraftIconIndex(double heading)
{
    if (!std::isfinite(heading)) return 0;
    // Rounds half to even: heading 125 gives 12.5, which becomes image 12. Heading 355 gives 35.5,
    // which becomes 36; that is out of range, so it maps to image 0, as negative results do.
    const std::int64_t index = RoundHalfEven(heading / 10);
    return index >= 0 && index < 36 ? static_cast<int>(index) : 0;
}

void TMapPainter::RefreshReference()
{
    // The stamp is each list's data pointer and size; the caches are rebuilt only when one of
    // these differs from the last paint.
    const void* airportStamp[6] = {AirportPositions.data(), AirportTimeZones.data(), AirportCodes.data(),
                                   reinterpret_cast<const void*>(AirportPositions.size()),
                                   reinterpret_cast<const void*>(AirportTimeZones.size()),
                                   reinterpret_cast<const void*>(AirportCodes.size())};
    if (!std::equal(std::begin(airportStamp), std::end(airportStamp), std::begin(airportStamp_))) {
        std::copy(std::begin(airportStamp), std::end(airportStamp), std::begin(airportStamp_));
        airports_.assign(AirportCodes.size(), Airport());
        flights_.clear();  // their airports and headings came from the old list
        for (std::size_t a = 0; a < airports_.size(); ++a) {
            Airport& entry = airports_[a];
            if (a < AirportPositions.size()) entry.valid = AirportMapPosition(AirportPositions[a], entry.point);
            entry.noTimeZone = a < AirportTimeZones.size() && AirportTimeZones[a] == "0";
        }
    }
    const void* boundaryStamp[2] = {FirBoundaries.data(), reinterpret_cast<const void*>(FirBoundaries.size())};
    if (!std::equal(std::begin(boundaryStamp), std::end(boundaryStamp), std::begin(boundaryStamp_))) {
        std::copy(std::begin(boundaryStamp), std::end(boundaryStamp), std::begin(boundaryStamp_));
        boundaries_.assign(FirBoundaries.size(), Boundary());
        for (std::size_t i = 0; i < FirBoundaries.size(); ++i) {
            const TFirBoundary& f = FirBoundaries[i];
            Boundary& b = boundaries_[i];
            // The box is Left, Top, Right, Bottom. Top is the maximum latitude, so y grows
            // northwards.
            b.box = {DegreesToMapUnit(f.minLon), DegreesToMapUnit(f.maxLat), DegreesToMapUnit(f.maxLon),
                     DegreesToMapUnit(f.minLat)};
            b.label = {DegreesToMapUnit(f.labelLon), DegreesToMapUnit(f.labelLat)};
            int start = 0;
            // A flags text starting with '$' holds the sub-path start in Copy(flags, 3, 3). When
            // that does not parse, the start stays 0, meaning a single path.
            if (!f.flags.empty() && f.flags[0] == '$' && TryParseInt(Copy(f.flags, 3, 3), start)) b.subPathStart = start;
            // Points beyond the shorter of the two coordinate lists are dropped.
            const std::size_t n = std::min(f.latitudes.size(), f.longitudes.size());
            b.points.resize(n);
            for (std::size_t p = 0; p < n; ++p)
                b.points[p] = {DegreesToMapUnit(f.longitudes[p]), DegreesToMapUnit(f.latitudes[p])};
            // The declared box may not cover every point: widen it so the
            // visibility test never drops a sector that shows.
            for (const TMapPoint& p : b.points) {
                b.box.Left = std::min(b.box.Left, p.x);
                b.box.Right = std::max(b.box.Right, p.x);
                b.box.Top = std::max(b.box.Top, p.y);
                b.box.Bottom = std::min(b.box.Bottom, p.y);
            }
        }
    }
}

bool TMapPainter::Paint(const TMapScene& scene, TMapViewState& view, TMapViewHistory& history, IMapCanvas& canvas,
                        TMapHitGrid& grid, int width, int height)
{
    if (!scene.data || !scene.lists || !scene.world) return false;
    if (!FitViewToPaintBox(view, width, height)) return false;
    RefreshReference();
    // Makes the label layer compare every row with this paint's data until DrawAircraft has
    // checked it again.
    flightsChecked_ = 0;
    grid.BeginPaint(width, height, scene.load);
    Context c{scene, *scene.data, canvas, grid, ProjectionOf(view, width, height, scene.screenWidth),
              WorldCopiesOf(view.MapView)};
    DrawWorldMap(c);
    // Weather mode draws only the stations and FIR outlines and labels over the world. The mark
    // comes last in both modes, so it stays on top.
    if (scene.weather.weatherMode) {
        DrawWeatherStations(c);
        DrawFirBoundaries(c);
        DrawFirLabels(c);
    } else {
        DrawAirports(c);
        DrawFirBoundaries(c);
        DrawAircraft(c);
        DrawAirportAtc(c);
        DrawActiveFirs(c);
        DrawFirLabels(c);
        DrawAircraftLabels(c);
    }
    DrawMark(c);
    RecordViewHistory(view, history);
    return true;
}

bool TMapPainter::ProjectBoundary(Context& c, const Boundary& b, int k)
{
    // Sectors whose widened box misses the view for copy k are skipped before any point is
    // projected.
    if (b.points.empty() || !c.BoxVisible(b.box, k)) return false;
    // points_ is reused from boundary to boundary, so its storage is kept rather than allocated
    // for each sector.
    points_.resize(b.points.size());
    for (std::size_t i = 0; i < b.points.size(); ++i) points_[i] = c.Project(b.points[i], k);
    return true;
}

void TMapPainter::OutlineBoundary(Context& c, int subPathStart)
{
    const int n = static_cast<int>(points_.size());
    if (n == 0) return;
    // Points 1 .. start-1, then start .. n and back to point 1.
    const int split = subPathStart >= 2 && subPathStart <= n ? subPathStart - 1 : n;
    c.canvas.Polyline(points_.data(), split);
    if (split < n) {
        // Appends the first point for a moment so the second sub-path closes without a copy;
        // popping it restores the projected size.
        points_.push_back(points_[0]);
        c.canvas.Polyline(points_.data() + split, n - split + 1);
        points_.pop_back();
    } else {
        const TMapPoint closing[2] = {points_[static_cast<std::size_t>(n - 1)], points_[0]};
        c.canvas.Polyline(closing, 2);
    }
}

void TMapPainter::DrawMark(Context& c)
{
    const int mark = c.data.MapMark;
    const TMapMarkTarget target = DecodeMapMark(mark);
    TMapPoint position;
    switch (target.kind) {
    case TMapMarkKind::Pilot:
        if (PilotMapPosition(c.data, target.index, position))
            MarkObject(c, position, 15, Cell(c.data.PilotData, target.index, pcCallsign), 2);
        break;
    case TMapMarkKind::Airport: {
        const auto a = static_cast<std::size_t>(target.index);
        if (a < airports_.size() && airports_[a].valid) MarkObject(c, airports_[a].point, 15, AirportCodes[a], 2);
        break;
    }
    case TMapMarkKind::Country:
    case TMapMarkKind::ControlPosition:
    case TMapMarkKind::Uir: DrawMarkedArea(c, mark); break;
    case TMapMarkKind::SelectedFlights:
        for (int row : c.scene.selectedPilotRows)
            if (PilotMapPosition(c.data, row, position))
                MarkObject(c, position, 15, Cell(c.data.PilotData, row, pcCallsign), 0);
        break;
    default: break;
    }
}

void TMapPainter::MarkObject(Context& c, const TMapPoint& position, int radius, const std::string& label,
                             int sizeIncrease)
{
    // The mark is projected only for world copy 1, not for every copy the view shows.
    const TMapPoint p = c.Project(position, 1);
    // Fills the yellow disc in Mask mode first, then draws the outline in Copy mode.
    c.canvas.SetPen({MapColors::Magenta, 2, TPenStyle::Solid, TPenMode::Mask});
    c.canvas.SetBrush({MapColors::Yellow, TBrushStyle::Solid});
    c.canvas.Ellipse(p.x - radius, p.y - radius, p.x + radius, p.y + radius);
    c.canvas.SetPen({MapColors::Magenta, 2, TPenStyle::Solid, TPenMode::Copy});
    c.canvas.SetBrush({MapColors::White, TBrushStyle::Clear});
    c.canvas.Ellipse(p.x - radius, p.y - radius, p.x + radius, p.y + radius);
    c.canvas.SetFont(c.Font(sizeIncrease, true, MapColors::Magenta));
    const TTextSize size = c.canvas.TextExtent(label);
    // The label is offset by two thirds of the radius up and to the right: radius 15 gives an
    // offset of 10.
    const int s = RoundToInt(2.0 * radius / 3.0);
    const int x = p.x + s, y = p.y - s - size.height;
    c.canvas.SetPen({MapColors::White, 1, TPenStyle::Solid, TPenMode::Copy});
    c.canvas.SetBrush({MapColors::White, TBrushStyle::Solid});
    // A white box with a 3-pixel margin goes behind the label so it stays readable over the map.
    c.canvas.Rectangle(x - 3, y - 3, x + size.width + 3, y + size.height + 3);
    c.canvas.SetBrush({MapColors::White, TBrushStyle::Clear});
    c.canvas.TextOut(x, y, label);
}

}  // namespace orvalink
