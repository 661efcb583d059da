// The map page without its windows: the world map and the region list it
// starts from, the view with its history, the layer buttons, the display
// settings, the painter and its hit grid, and the number of the data load on
// show. The map page's window feeds it sizes and clicks and paints through
// it; tests drive it the same way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ListModel.h"
#include "data/Settings.h"
#include "map/MapCanvas.h"
#include "map/MapHitGrid.h"
#include "map/MapInteraction.h"
#include "map/MapPainter.h"
#include "map/MapRegions.h"
#include "map/MapSettings.h"
#include "map/MapView.h"
#include "map/WorldMap.h"
#include "ui/PlaceNavigation.h"

namespace orvalink {

// The view a page asks the map to show for a place: a country (margin
// 0.01), a FIR/ARTCC code list (0.01) or an airport (1.5 degrees around it).
TMapRect MapFocusRect(MapFocus focus, const std::string& place, const TNetworkData& data);

class TMapSheet {
public:
    // The region list: the fixed regions, then the country names.
    void SetRegions(const std::vector<std::string>& countryNames);
    const std::vector<std::string>& Regions() const { return regions_; }

    // Reads "Worldmap.dat" from the folder. On success also sizes the hit
    // grid, resolves "DefaultRegion" (the world when it is not in the list,
    // written back to the settings), takes the layer buttons, font and
    // colours from the settings and fits the default region.
    WorldMapReadResult LoadWorldMap(const std::string& folder, TSettings& settings, int gridColumns, int gridRows);
    int DefaultRegion() const { return defaultRegion_; }

    // A region list entry becomes the view (entry 0 when none is chosen).
    void FitRegion(int position);
    // Back and Forward through the views shown; false at either end.
    bool Back();
    bool Forward();

    // A layer button pressed or released; a label layer goes with its
    // objects (labels down presses the objects, objects up releases labels).
    void SetLayer(TMapLayer layer, bool down);
    const TMapLayers& Layers() const { return layers_; }

    // The map font: the font dialog's choice, and the size buttons (one point
    // up; one point down, refused below 4 points so the smallest is 3).
    void SetFont(const TMapFont& font);
    bool ChangeFontSize(int delta);
    // The settings of the MapDisplay section again (the settings dialog's
    // OK): font and colours; the layers when the start-up string is asked
    // for.
    void ApplyDisplaySettings(const TSettings& settings, bool startupLayers);

    // Weather mode (WxBtn) and its station labels (WxLabelsBtn): 0 none, 1
    // only stations with weather icons, 2 all.
    void SetWeatherMode(bool on) { weatherMode_ = on; }
    bool WeatherMode() const { return weatherMode_; }
    // 1 -> 2 -> 0 -> 1.
    int AdvanceWxLabelMode();
    int WxLabelMode() const { return wxLabelMode_; }

    // The mouse on the paint box; scene: the tables on show now.
    void SetMouseMode(TMapMouseMode mode, IMapWindow& window) { interaction_.SetMode(mode, window); }
    void MouseDown(TMapScene scene, IMapWindow& window, int x, int y, TMapModifiers modifiers);
    void MouseMove(TMapScene scene, IMapWindow& window, int x, int y, bool leftDown);
    void MouseUp(const TMapScene& scene, IMapWindow& window, int x, int y);
    const TMapInteraction& Interaction() const { return interaction_; }

    // The METAR window's list as the map reads it: each row's report text
    // and its four icons, in list order.
    static std::vector<TMapWeatherItem> WeatherItemsOf(const ListModel& stations);

    // A load replaced the data: the grid answers nothing until the next paint.
    void DataReplaced();
    std::uint64_t Load() const { return load_; }

    // Paints the whole map for the scene's data on a width x height box;
    // false, with nothing drawn, when there is nothing to paint.
    bool Paint(TMapScene scene, IMapCanvas& canvas, int width, int height);

    TMapViewState& View() { return view_; }
    const TMapViewState& View() const { return view_; }
    const TMapViewHistory& History() const { return history_; }
    const TMapHitGrid& Grid() const { return grid_; }
    const TWorldMap& World() const { return world_; }
    const TMapDisplaySettings& Display() const { return display_; }

private:
    // What every paint and mouse event adds to the caller's scene: the world,
    // layers, display settings, weather mode and the load on show.
    void Complete(TMapScene& scene) const;
    TMapMouseTarget Target(const TMapScene& scene) { return {view_, grid_, scene.screenWidth}; }

    std::vector<std::string> regions_;
    int defaultRegion_ = 0;
    TWorldMap world_;
    TMapViewState view_;
    TMapViewHistory history_;
    TMapLayers layers_ = TMapLayers::FromString(kDefaultMapLayerString);
    TMapDisplaySettings display_;
    TMapHitGrid grid_;
    TMapPainter painter_;
    TMapInteraction interaction_;
    bool weatherMode_ = false;
    int wxLabelMode_ = 1;
    std::uint64_t load_ = 0;
};

}  // namespace orvalink
