// The map paint: every layer drawn again on every paint, in a fixed order
// (world, then airports, FIR boundaries, aircraft, airport ATC, manned
// sectors, FIR labels and callsigns, or in weather mode the stations), then
// the marked object. Each painter writes the codes of what it draws into the
// hit grid; labels go where the grid is free. The surface under the paint
// shows the sea colour.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/Analysis.h"
#include "data/GlobalUnit.h"
#include "map/MapCanvas.h"
#include "map/MapHitGrid.h"
#include "map/MapSettings.h"
#include "map/MapView.h"
#include "map/WorldMap.h"

namespace orvalink {

// One entry of the METAR window's station list, as the map reads it.
struct TMapWeatherItem {
    std::string stationText;                // sub-item 3; the station is its first 4 characters
    int image = -1;                          // the item's image, -1 when none
    std::array<int, 3> subImages{-1, -1, -1};  // images of sub-items 0-2
};

struct TMapWeatherView {
    bool weatherMode = false;  // WxBtn down
    int source = 0;            // the METAR window's source item; 0-2 are METAR sources
    int labelMode = 0;         // WxLabelMode: 0 none, 1 stations with icons, 2 all
    std::vector<TMapWeatherItem> items;
};

// What one paint shows. The pointers must be set; the reference lists and
// fir.dat boundaries are the program's globals.
struct TMapScene {
    const TNetworkData* data = nullptr;
    const TWorkLists* lists = nullptr;
    const TWorldMap* world = nullptr;
    std::vector<int> selectedPilotRows;  // the selected-pilots list, for mark 50000
    TMapLayers layers = TMapLayers::FromString(kDefaultMapLayerString);
    TMapDisplaySettings display;
    TMapWeatherView weather;
    std::string bookingFirstShown;            // the bookings view's shown dates, "yyyymmdd"
    std::string bookingLastShown = "99999999";
    int screenWidth = 1024;                   // bounds projected coordinates
    std::uint64_t load = 0;                   // which data load is on show
    // The level text of a controller's rating (the pages' formatter; the
    // rating as it stands when none is set). Hints only.
    std::function<std::string(const std::string& rating)> formatAtcLevel;
};

// Heading of a flight in degrees clockwise from north: from its previous
// position when the last load had its callsign, else towards its
// destination; 0 when neither is known.
double EstimateHeading(const TNetworkData& data, int row, int previousIndex);
// The aircraft image for a heading: round(heading / 10), 36 and above
// wrapping to image 0.
int AircraftIconIndex(double heading);

class TMapPainter {
public:
    // Paints the whole map. False, with nothing drawn and no state changed,
    // when the paint box or the view has no extent.
    bool Paint(const TMapScene& scene, TMapViewState& view, TMapViewHistory& history, IMapCanvas& canvas,
               TMapHitGrid& grid, int width, int height);

    // Per-paint state every layer shares.
    struct Context;

private:
    // Reference positions as numbers, rebuilt when the lists change.
    struct Airport {
        bool valid = false;        // a 22-character position that converts
        bool noTimeZone = false;   // time zone "0": not drawn
        TMapPoint point;           // lon, lat
    };
    struct Boundary {
        TMapRect box;                 // map unit
        TMapPoint label;              // lon, lat
        int subPathStart = 0;         // 1-based point that starts a second sub-path, 0 none
        std::vector<TMapPoint> points;
    };
    void RefreshReference();

    void DrawWorldMap(Context& c);
    void DrawAirports(Context& c);
    void DrawAircraft(Context& c);
    void DrawAirportAtc(Context& c);
    void DrawActiveFirs(Context& c);
    void DrawFirBoundaries(Context& c);
    void DrawFirLabels(Context& c);
    void DrawAircraftLabels(Context& c);
    void DrawWeatherStations(Context& c);
    void DrawMark(Context& c);
    void DrawMarkedArea(Context& c, int mark);
    void MarkObject(Context& c, const TMapPoint& position, int radius, const std::string& label, int sizeIncrease);

    // Projects a boundary's points for world copy k into points_; false when
    // its box lies outside the view.
    bool ProjectBoundary(Context& c, const Boundary& b, int k);
    // The outline of projected points_: a second sub-path starts at
    // subPathStart; a closing line back to the first point.
    void OutlineBoundary(Context& c, int subPathStart);

    std::vector<Airport> airports_;
    std::vector<Boundary> boundaries_;
    const void* airportStamp_[6] = {};
    const void* boundaryStamp_[2] = {};
    std::vector<TMapPoint> points_;          // projection buffer
    std::vector<int> departures_, arrivals_;  // per airport, rebuilt every paint
    std::unordered_map<std::string, int> previous_;  // previous callsign -> entry

    // What a pilot row gives the map, kept from paint to paint while the
    // row's texts stay the same: a paint of the world with thousands of
    // flights would otherwise read every position and heading again.
    struct Flight {
        std::string position, status, callsign, departure, destination;  // as read
        bool airborne = false;
        bool placed = false;    // the position converts
        TMapPoint point;
        int airport = -1;       // of the ground count: departure or destination
        int icon = -1;          // -1 until first drawn
    };
    // The flight of a row, read again when its texts changed.
    const Flight& FlightOf(const TNetworkData& data, int row);
    // Forgets the headings when the previous load's positions changed.
    void RefreshPrevious(const TNetworkData& data);
    std::vector<Flight> flights_;
    int flightsChecked_ = 0;  // rows 1 .. this - 1 read against their texts in this paint
    const void* previousStamp_[3] = {};
};

}  // namespace orvalink
