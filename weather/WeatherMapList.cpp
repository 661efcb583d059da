/*
 * Gathers the station list's rows into the form the map's weather mode reads and computes the map
 * box that shows them. Each row's station code is looked up as a coordinate text. The positions
 * are folded into a box in thousandths of a degree, with a date-line variant and a margin. A
 * separate helper places the decoded-report pop-up so that it stays on screen.
 */
#include "weather/WeatherMapList.h"

#include <algorithm>

#include "base/TextUtils.h"
#include "weather/WeatherRender.h"

namespace orvalink {

namespace {

// A coordinate text of 22 characters: latitude in 1-11, longitude in 12-22.
bool PositionOf(const std::string& text, int& lat, int& lon) {
    if (text.size() != 22) return false;
    double a = 0, b = 0;
    if (!TryParseDecimal(std::string_view(text).substr(0, 11), a) ||
        !TryParseDecimal(std::string_view(text).substr(11, 11), b))
        return false;
    // This rounds half to even: +051.477500 gives 51477.5, which is stored as 51478.
    lat = static_cast<int>(RoundHalfEven(a * 1000.0));
    lon = static_cast<int>(RoundHalfEven(b * 1000.0));
    return true;
}

}  // namespace

bool GetWeatherBounds(const std::vector<std::string>& reports, const TAirportPosition& positionOf, TWeatherBox& out) {
    // The box starts inverted so that the first station sets every side. The two trackers hold the
    // longitudes nearest zero on each side of the prime meridian, for the date-line test.
    TWeatherBox box{999000, -999000, -999000, 999000};
    int largestNegative = -999999, smallestNonNegative = 999999;
    bool found = false;
    for (const std::string& report : reports) {
        int lat = 0, lon = 0;
        // A row is skipped when there is no lookup function or its position is unknown or
        // malformed.
        if (!positionOf || !PositionOf(positionOf(WeatherRowCode(report)), lat, lon)) continue;
        found = true;
        box.West = std::min(box.West, lon);
        box.East = std::max(box.East, lon);
        box.North = std::max(box.North, lat);
        box.South = std::min(box.South, lat);
        if (lon < 0) largestNegative = std::max(largestNegative, lon);
        else smallestNonNegative = std::min(smallestNonNegative, lon);
    }
    if (!found) return false;
    // A single point or a line of stations is widened by 2 degrees each way, so the box never has
    // zero size.
    if (box.East == box.West) {
        box.East += 2000;
        box.West -= 2000;
    }
    if (box.North == box.South) {
        box.North += 2000;
        box.South -= 2000;
    }
    const bool bothSides = largestNegative != -999999 && smallestNonNegative != 999999;
    // Going east from the westmost non-negative longitude, past 180, to the eastmost negative one
    // covers every station. That box is used when it is narrower. Stations at 170000 and -170000
    // give a width of 20000 instead of 340000, so West is 170000 and East is 190000.
    if (bothSides && largestNegative - smallestNonNegative + 360000 < box.East - box.West) {
        box.West = smallestNonNegative;
        box.East = largestNegative + 360000;
    }
    // The margin is 2 % of the larger side; a 20000 span gets 400 on every side.
    const int margin = static_cast<int>(
        RoundHalfEven(0.02 * static_cast<double>(std::max(box.East - box.West, box.North - box.South))));
    box.West -= margin;
    box.East += margin;
    box.North += margin;
    box.South -= margin;
    out = box;
    return true;
}

TPopupPlace PlaceDecodedReport(int anchorX, int anchorY, bool openLeft, bool openUp, int width, int height,
                               int screenWidth, int screenHeight) {
    TPopupPlace place;
    // Opening left puts the right edge 5 pixels left of the anchor, but no closer than 10 to the
    // screen's left. Anchor 100 with width 300 gives max(10, -205) = 10.
    place.Left = openLeft ? std::max(10, anchorX - width - 5) : std::min(screenWidth - width - 5, anchorX + 5);
    // Opening up puts the bottom at the anchor. Otherwise the top sits at the anchor but is pulled
    // up so the bottom stays 20 above the screen's end.
    place.Top = openUp ? std::max(10, anchorY - height) : std::min(screenHeight - height - 20, anchorY);
    return place;
}

TWeatherMapList WeatherMapListOf(const TStationList& list, const TAirportPosition& positionOf) {
    TWeatherMapList out;
    std::vector<std::string> reports;
    out.Stations.reserve(static_cast<std::size_t>(list.Model.Count()));
    for (const ListItem& item : list.Model.Items()) {
        TWeatherMapStation station;
        station.Report = item.Text(kReportColumn);
        station.Figures = list.WeatherOf(item);
        // Image columns 0 to 3 hold the wind, visibility, ceiling and weather icons, in that
        // order.
        station.Wind = item.ImageOf(0);
        station.Visibility = item.ImageOf(1);
        station.Ceiling = item.ImageOf(2);
        station.Weather = item.ImageOf(3);
        // Reports are collected in row order only for GetWeatherBounds.
        reports.push_back(station.Report);
        out.Stations.push_back(std::move(station));
    }
    out.ViewKnown = GetWeatherBounds(reports, positionOf, out.View);
    return out;
}

}  // namespace orvalink
