// "Map Display Settings" (TMapF) without its window: what the dialog shows
// and changes, filled from the MapDisplay settings and the map's current
// state, its buttons and layer rules, the track bars that set the sector
// colours, the preview it paints, and what OK stores. Only OK changes
// settings; an empty or invalid choice keeps the value stored before.
#pragma once

#include <string>
#include <vector>

#include "data/Settings.h"
#include "map/MapCanvas.h"
#include "map/MapSettings.h"

namespace orvalink {

struct TMapSettingsForm {
    bool mapDisabled = false;           // EnableChkBx "Disable Map Display"
    std::vector<std::string> regions;   // RegionCmbBx, the map's region list
    int region = -1;                    // the chosen entry
    std::string layers = kDefaultMapLayerString;  // the nine check buttons, in MapLayerString order
    TMapFont font;                      // name and size
    TMapColor land = 0, sea = 0, fir = 0, uir = 0;
    int firTrack = 0, uirTrack = 0;     // FirTrBr, UirTrBr positions (0..64)

    // Handed in by the launcher.
    std::string currentLayers;          // the map's buttons now
    TMapFont currentFont;               // the map's font now
    std::string currentRegion;          // the region list entry chosen on the map, "" when none
    std::string defaultsRegion;         // the "Defaults" button's region
};

inline constexpr int kMapTrackBarMax = 64;

// The track bar position of a sector colour: 255 - its blue byte.
int MapTrackBarPosition(TMapColor color);
// The grey of a track bar position: $00FFFFFF at 0 down to $00BFBFBF at 64.
TMapColor MapTrackBarColor(int position);

// Steps 1-4 of running the dialog: the settings, the start-up layers (not
// the map's current ones) and the region "DefaultRegion" (entry 0 when the
// list does not hold it).
TMapSettingsForm LoadMapSettingsForm(const TSettings& settings, const std::vector<std::string>& regions,
                                     const std::string& currentLayers, const TMapFont& currentFont,
                                     const std::string& currentRegion, const std::string& defaultsRegion);

// "Defaults" of the colours: the four default colours and both bars.
void MapFormDefaultColors(TMapSettingsForm& form);
// "Defaults" of the start-up settings: the defaults region (entry 0 when
// not listed), "111111000", Verdana 7.
void MapFormDefaultStartUp(TMapSettingsForm& form);
// "Get current": the map's buttons, font and region (the region only when
// listed).
void MapFormGetCurrent(TMapSettingsForm& form);
// A track bar moved: its panel takes the grey.
void MapFormTrackBarChange(TMapSettingsForm& form, bool uir, int position);
// A check button clicked (index in MapLayerString order): labels go with
// their objects as on the map.
void MapFormLayerClick(TMapSettingsForm& form, int button, bool down);

// What OK changed that the map must follow.
struct TMapSettingsOutcome {
    bool enableChanged = false;  // "EnableMap" changed: the map is reloaded or hidden
    bool disabled = false;       // the map display is now off
};
// Step 5: the form into the settings. An empty region, a layer string of
// another length, an empty font name or a size below 1 keep their stored
// values.
TMapSettingsOutcome StoreMapSettingsForm(const TMapSettingsForm& form, TSettings& settings);

// The preview: sea, land over the upper 60 %, a FIR area on the left third
// and a UIR area on the right third, each masked in its colour and
// outlined, with their labels in the form's font.
void PaintMapSettingsPreview(IMapCanvas& canvas, int width, int height, const TMapSettingsForm& form);

}  // namespace orvalink
