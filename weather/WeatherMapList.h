// What the weather window hands to the map's weather mode: the listed
// stations (report text, figures and icons, in list order) and the box of
// the map view that shows them all. The map reads this list; the window
// never draws on the map itself.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ListModel.h"
#include "weather/StationList.h"

namespace orvalink {

struct TWeatherMapStation {
    std::string Report;
    TStationWeather Figures;
    int Wind = kNoImage, Visibility = kNoImage, Ceiling = kNoImage, Weather = kNoImage;
};

// In thousandths of a degree.
struct TWeatherBox {
    int West = 0, North = 0, East = 0, South = 0;
};

struct TWeatherMapList {
    std::vector<TWeatherMapStation> Stations;
    bool ViewKnown = false;  // false: no station is known, the map shows its default region
    TWeatherBox View;
};

// The coordinate text of an airport code ("+051.477500-000.461389"), empty
// when unknown.
using TAirportPosition = std::function<std::string(std::string_view code)>;

// The box of the stations' airports with a 2 % margin, crossing the date
// line when that box is narrower; false when no station is known.
bool GetWeatherBounds(const std::vector<std::string>& reports, const TAirportPosition& positionOf, TWeatherBox& box);

// Where the map's decoded-report pop-up (TDecMetarF) goes for its size:
// beside the anchor point, to the left of it or upwards when asked (the
// click lay in the right or lower half of the map), never off the screen.
struct TPopupPlace {
    int Left = 0, Top = 0;
};
TPopupPlace PlaceDecodedReport(int anchorX, int anchorY, bool openLeft, bool openUp, int width, int height,
                               int screenWidth, int screenHeight);

// The stations of the list's rows, in row order, and their box.
TWeatherMapList WeatherMapListOf(const TStationList& list, const TAirportPosition& positionOf);

}  // namespace orvalink
