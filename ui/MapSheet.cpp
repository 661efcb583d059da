/*
 * Keeps the map page's state behind a window-free interface: region list, world map, view and
 * history, layer buttons, display settings, hit grid and the load counter. LoadWorldMap sets it
 * up; each Paint and mouse event takes a copy of the caller's scene, fills in this state through
 * Complete and hands it on to the painter or the interaction object.
 */
#include "ui/MapSheet.h"

#include <algorithm>

#include "weather/StationList.h"

namespace orvalink {

// Focus None, and any value the switch does not list, falls through to the whole world.
TMapRect MapFocusRect(MapFocus focus, const std::string& place, const TNetworkData& data) {
    switch (focus) {
        case MapFocus::Country: return GetCountryZoomRect(place, 0.01);
        case MapFocus::Fir: return GetFirBounds(place, 0.01);
        case MapFocus::Airport: return GetAirportZoomRect(data, place, 1500);
        case MapFocus::None: break;
    }
    return WorldMapRect;
}

void TMapSheet::SetRegions(const std::vector<std::string>& countryNames) {
    regions_ = BuildMapRegionList(countryNames);
}

WorldMapReadResult TMapSheet::LoadWorldMap(const std::string& folder, TSettings& settings, int gridColumns,
                                           int gridRows) {
    const WorldMapReadResult result = ReadWorldMap(folder + "Worldmap.dat", world_);
    // On a failed read the grid, default region, layers and display settings stay as they were.
    if (result != WorldMapReadResult::Ok) return result;
    grid_.Allocate(gridColumns, gridRows);
    defaultRegion_ = DefaultRegionPosition(regions_, settings.DefaultRegion);
    layers_ = TMapLayers::FromString(settings.MapStartup);
    display_ = TMapDisplaySettings::From(settings);
    FitRegion(defaultRegion_);
    return result;
}

void TMapSheet::FitRegion(int position) {
    // A negative position, as when no entry is chosen, fits entry 0.
    if (position < 0) position = 0;
    view_.SetView(RegionRect(regions_, position));
}

bool TMapSheet::Back() {
    TMapRect shown;
    if (!history_.Back(shown)) return false;
    // The view is set through MapView directly rather than SetView; false from the history leaves
    // it untouched.
    view_.MapView = shown;
    return true;
}

bool TMapSheet::Forward() {
    TMapRect shown;
    if (!history_.Forward(shown)) return false;
    view_.MapView = shown;
    return true;
}

void TMapSheet::SetLayer(TMapLayer layer, bool down) {
    layers_.Set(layer, down);
    // Same pairing as the settings dialog's layer buttons: objects up drops labels, labels down
    // raises objects.
    auto pair = [&](TMapLayer objects, TMapLayer labels) {
        if (layer == objects && !down) layers_.Set(labels, false);
        if (layer == labels && down) layers_.Set(objects, true);
    };
    pair(TMapLayer::Aircraft, TMapLayer::AircraftLabels);
    pair(TMapLayer::Atc, TMapLayer::AtcLabels);
    pair(TMapLayer::Fir, TMapLayer::FirLabels);
}

void TMapSheet::DataReplaced() {
    // The counter rises with each load and reaches the scene through Complete.
    ++load_;
    grid_.Invalidate();
}

void TMapSheet::Complete(TMapScene& scene) const {
    scene.world = &world_;
    scene.layers = layers_;
    // The caller's button-face colour survives; every other display field comes from the sheet's
    // own settings.
    const TMapColor buttonFace = scene.display.buttonFace;
    scene.display = display_;
    scene.display.buttonFace = buttonFace;
    scene.weather.weatherMode = weatherMode_;
    scene.weather.labelMode = wxLabelMode_;
    scene.load = load_;
}

bool TMapSheet::Paint(TMapScene scene, IMapCanvas& canvas, int width, int height) {
    Complete(scene);
    // The interaction learns of the scene only after a paint that succeeded.
    if (!painter_.Paint(scene, view_, history_, canvas, grid_, width, height)) return false;
    interaction_.Painted(scene);
    return true;
}

void TMapSheet::SetFont(const TMapFont& font) {
    if (font.name.empty() || font.size <= 0) return;
    display_.font.name = font.name;
    display_.font.size = font.size;
}

bool TMapSheet::ChangeFontSize(int delta) {
    // Only decreases are refused, and only below 4 points: 4 can step to 3, 3 cannot. The floor of
    // 1 catches larger steps: size 4 with -5 becomes 1.
    if (delta < 0 && display_.font.size < 4) return false;
    display_.font.size = std::max(display_.font.size + delta, 1);
    return true;
}

void TMapSheet::ApplyDisplaySettings(const TSettings& settings, bool startupLayers) {
    display_ = TMapDisplaySettings::From(settings);
    if (startupLayers) layers_ = TMapLayers::FromString(settings.MapStartup);
}

int TMapSheet::AdvanceWxLabelMode() {
    // Any value other than 1 or 2 steps to 1.
    wxLabelMode_ = wxLabelMode_ == 1 ? 2 : wxLabelMode_ == 2 ? 0 : 1;
    return wxLabelMode_;
}

std::vector<TMapWeatherItem> TMapSheet::WeatherItemsOf(const ListModel& stations) {
    std::vector<TMapWeatherItem> items;
    items.reserve(static_cast<std::size_t>(stations.Count()));
    for (const ListItem& row : stations.Items()) {
        TMapWeatherItem item;
        item.stationText = row.Text(kReportColumn);
        item.image = row.ImageOf(0);
        item.subImages = {row.ImageOf(1), row.ImageOf(2), row.ImageOf(3)};
        items.push_back(std::move(item));
    }
    return items;
}

void TMapSheet::MouseDown(TMapScene scene, IMapWindow& window, int x, int y, TMapModifiers modifiers) {
    Complete(scene);
    interaction_.MouseDown(Target(scene), scene, window, x, y, modifiers);
}

void TMapSheet::MouseMove(TMapScene scene, IMapWindow& window, int x, int y, bool leftDown) {
    Complete(scene);
    interaction_.MouseMove(Target(scene), scene, window, x, y, leftDown);
}

// Unlike down and move, the scene is not completed, since Target reads only its screen width.
void TMapSheet::MouseUp(const TMapScene& scene, IMapWindow& window, int x, int y) {
    interaction_.MouseUp(Target(scene), window, x, y);
}

}  // namespace orvalink
