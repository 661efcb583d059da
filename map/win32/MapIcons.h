// The map's pictures, drawn once at start-up with GDI (no picture files):
// the aircraft in 36 headings, the departure and arrival count symbols, and
// the map toolbar's images, among them the tower and ground controller icons
// the map also draws.
#pragma once

#include "map/MapCanvas.h"
#include "winui/ImageList.h"

namespace orvalink {

// Images of the map toolbar list, by button; 12 and 13 are also drawn on
// the map for tower and ground controllers.
enum TMapToolImage : int {
    kBackImage = 0,
    kForwardImage,
    kHomeImage,
    kFitImage,
    kFitWorldImage,
    kAircraftImage,
    kAircraftLabelsImage,
    kGroundImage,
    kAtcImage,
    kAtcLabelsImage,
    kFirImage,
    kFirLabelsImage,
    kTowerImage = 12,
    kGroundAtcImage = 13,
    kAirportImage,
    kAirportLabelsImage,
    kMapToolImageCount
};

class TMapIcons {
public:
    // Draws every picture; false when GDI could not make one of them.
    bool Create();
    // The list of a set; the weather set stays empty until the METAR window
    // lends its icons.
    const winui::ImageList& List(TMapIconSet set) const;
    bool Draw(HDC dc, TMapIconSet set, int index, int x, int y) const { return List(set).Draw(dc, index, x, y); }

private:
    winui::ImageList aircraft_, groundCounts_, toolbar_, weather_;
};

}  // namespace orvalink
