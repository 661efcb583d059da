#include "ui/MapSheet.h"

namespace orvalink {

void TMapSheet::SetRegions(const std::vector<std::string>& countryNames) {
    regions_ = BuildMapRegionList(countryNames);
}

WorldMapReadResult TMapSheet::LoadWorldMap(const std::string& folder, TSettings& settings, int gridColumns,
                                           int gridRows) {
    const WorldMapReadResult result = ReadWorldMap(folder + "Worldmap.dat", world_);
    if (result != WorldMapReadResult::Ok) return result;
    grid_.Allocate(gridColumns, gridRows);
    defaultRegion_ = DefaultRegionPosition(regions_, settings.DefaultRegion);
    layers_ = TMapLayers::FromString(settings.MapStartup);
    display_ = TMapDisplaySettings::From(settings);
    FitRegion(defaultRegion_);
    return result;
}

void TMapSheet::FitRegion(int position) {
    if (position < 0) position = 0;
    view_.SetView(RegionRect(regions_, position));
}

bool TMapSheet::Back() {
    TMapRect shown;
    if (!history_.Back(shown)) return false;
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
    auto pair = [&](TMapLayer objects, TMapLayer labels) {
        if (layer == objects && !down) layers_.Set(labels, false);
        if (layer == labels && down) layers_.Set(objects, true);
    };
    pair(TMapLayer::Aircraft, TMapLayer::AircraftLabels);
    pair(TMapLayer::Atc, TMapLayer::AtcLabels);
    pair(TMapLayer::Fir, TMapLayer::FirLabels);
}

void TMapSheet::DataReplaced() {
    ++load_;
    grid_.Invalidate();
}

bool TMapSheet::Paint(TMapScene scene, IMapCanvas& canvas, int width, int height) {
    scene.world = &world_;
    scene.layers = layers_;
    const TMapColor buttonFace = scene.display.buttonFace;
    scene.display = display_;
    scene.display.buttonFace = buttonFace;
    scene.load = load_;
    return painter_.Paint(scene, view_, history_, canvas, grid_, width, height);
}

}  // namespace orvalink
