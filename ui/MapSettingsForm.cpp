/*
 * Holds the map settings dialog's state without its window: LoadMapSettingsForm fills a form from
 * the stored settings and the map's current state, the button handlers edit it in place,
 * PaintMapSettingsPreview draws from it, and StoreMapSettingsForm writes it back. Only the store
 * touches TSettings, and it skips region, layer and font values that fail its checks. Sector
 * colours and track bar positions convert through MapTrackBarPosition and MapTrackBarColor.
 */
#include "ui/MapSettingsForm.h"

#include <algorithm>

#include "base/TextUtils.h"

namespace orvalink {

namespace {

constexpr TMapColor kDefaultLand = 14544622, kDefaultSea = 16763541, kDefaultFir = 15790320, kDefaultUir = 16119285;

int RegionIndex(const std::vector<std::string>& regions, const std::string& name)
{
    const auto it = std::find(regions.begin(), regions.end(), name);
    return it == regions.end() ? -1 : static_cast<int>(it - regions.begin());
}

// The label layer that goes with an objects layer, in MapLayerString order.
struct LayerPair {
    TMapLayer objects, labels;
};
constexpr LayerPair kLayerPairs[] = {{TMapLayer::Aircraft, TMapLayer::AircraftLabels},
                                     {TMapLayer::Atc, TMapLayer::AtcLabels},
                                     {TMapLayer::Fir, TMapLayer::FirLabels}};

}  // namespace

// Only bits 16-23 count: a grey from MapTrackBarColor(64) has 191 there, which gives 64 back.
int MapTrackBarPosition(TMapColor color) { return 255 - static_cast<int>((color >> 16) & 0xFF); }

TMapColor MapTrackBarColor(int position)
{
    // The position is clamped to 0..64 and the same byte fills all three bytes: 0 gives 255 in
    // each, 64 gives 191 in each.
    const TMapColor g = static_cast<TMapColor>(255 - std::clamp(position, 0, kMapTrackBarMax));
    return (g << 16) | (g << 8) | g;
}

TMapSettingsForm LoadMapSettingsForm(const TSettings& settings, const std::vector<std::string>& regions,
                                     const std::string& currentLayers, const TMapFont& currentFont,
                                     const std::string& currentRegion, const std::string& defaultsRegion)
{
    TMapSettingsForm form;
    form.currentLayers = currentLayers;
    form.currentFont = currentFont;
    form.currentRegion = currentRegion;
    form.defaultsRegion = defaultsRegion;
    form.mapDisabled = settings.EnableMap == 0;
    form.regions = regions;
    // With the stored region missing from a non-empty list the max picks entry 0; an empty list
    // leaves -1, which the store then ignores.
    form.region = std::max(RegionIndex(regions, settings.DefaultRegion), regions.empty() ? -1 : 0);
    // Parsing and printing again hands the buttons the start-up string as TMapLayers prints it,
    // rather than the raw stored text.
    form.layers = TMapLayers::FromString(settings.MapStartup).ToString();
    form.font.name = settings.MapFontName;
    form.font.size = settings.MapFontSize;
    form.land = static_cast<TMapColor>(settings.LandColor);
    form.sea = static_cast<TMapColor>(settings.SeaColor);
    form.fir = static_cast<TMapColor>(settings.FirColor);
    form.uir = static_cast<TMapColor>(settings.UirColor);
    form.firTrack = MapTrackBarPosition(form.fir);
    form.uirTrack = MapTrackBarPosition(form.uir);
    return form;
}

void MapFormDefaultColors(TMapSettingsForm& form)
{
    form.land = kDefaultLand;
    form.sea = kDefaultSea;
    form.fir = kDefaultFir;
    form.uir = kDefaultUir;
    // The bars report their own change, which sets the panels again.
    MapFormTrackBarChange(form, false, MapTrackBarPosition(form.fir));
    MapFormTrackBarChange(form, true, MapTrackBarPosition(form.uir));
}

void MapFormDefaultStartUp(TMapSettingsForm& form)
{
    form.region = std::max(RegionIndex(form.regions, form.defaultsRegion), form.regions.empty() ? -1 : 0);
    form.layers = kDefaultMapLayerString;
    form.font.name = "Verdana";
    form.font.size = 7;
}

void MapFormGetCurrent(TMapSettingsForm& form)
{
    form.layers = TMapLayers::FromString(form.currentLayers).ToString();
    // A font with no name or a size of zero or less leaves the form's font as it was.
    if (!form.currentFont.name.empty() && form.currentFont.size > 0) {
        form.font.name = form.currentFont.name;
        form.font.size = form.currentFont.size;
    }
    const int region = RegionIndex(form.regions, form.currentRegion);
    if (!form.currentRegion.empty() && region >= 0) form.region = region;
}

void MapFormTrackBarChange(TMapSettingsForm& form, bool uir, int position)
{
    // The position is clamped before both assignments, so the stored bar position and its grey
    // agree.
    position = std::clamp(position, 0, kMapTrackBarMax);
    (uir ? form.uirTrack : form.firTrack) = position;
    (uir ? form.uir : form.fir) = MapTrackBarColor(position);
}

void MapFormLayerClick(TMapSettingsForm& form, int button, bool down)
{
    TMapLayers layers = TMapLayers::FromString(form.layers);
    // The string is parsed before this check, but an index outside the layer count returns before
    // form.layers is written, so it stays as it was.
    if (button < 0 || button >= static_cast<int>(TMapLayer::Count)) return;
    const auto layer = static_cast<TMapLayer>(button);
    layers.Set(layer, down);
    // Releasing an objects layer releases its labels, and pressing a labels layer presses its
    // objects; other layers change alone.
    for (const LayerPair& pair : kLayerPairs) {
        if (layer == pair.objects && !down) layers.Set(pair.labels, false);
        if (layer == pair.labels && down) layers.Set(pair.objects, true);
    }
    form.layers = layers.ToString();
}

TMapSettingsOutcome StoreMapSettingsForm(const TMapSettingsForm& form, TSettings& settings)
{
    TMapSettingsOutcome outcome;
    const int enable = form.mapDisabled ? 0 : 1;
    // Compared before the assignment below, since afterwards the two values would always match.
    outcome.enableChanged = enable != settings.EnableMap;
    outcome.disabled = enable == 0;
    settings.EnableMap = enable;
    // The region is stored only for an index inside the list that names a non-empty entry.
    if (form.region >= 0 && static_cast<std::size_t>(form.region) < form.regions.size() &&
        !form.regions[static_cast<std::size_t>(form.region)].empty())
        settings.DefaultRegion = form.regions[static_cast<std::size_t>(form.region)];
    // Only a string of exactly TMapLayer::Count characters, each '0' or '1', replaces the stored
    // start-up layers.
    if (form.layers.size() == static_cast<std::size_t>(TMapLayer::Count) &&
        form.layers.find_first_not_of("01") == std::string::npos)
        settings.MapStartup = form.layers;
    // The trimmed name decides whether to store, but the name is stored as typed.
    if (!Trim(form.font.name).empty()) settings.MapFontName = form.font.name;
    if (form.font.size >= 1) settings.MapFontSize = form.font.size;
    settings.LandColor = static_cast<int>(form.land);
    settings.SeaColor = static_cast<int>(form.sea);
    settings.FirColor = static_cast<int>(form.fir);
    settings.UirColor = static_cast<int>(form.uir);
    return outcome;
}

void PaintMapSettingsPreview(IMapCanvas& canvas, int width, int height, const TMapSettingsForm& form)
{
    const int w = width, h = height;
    // With width 90 and height 100: land edge 60, third 30, two thirds 60.
    const int landEdge = RoundToInt(0.6 * h), third = RoundToInt(w / 3.0), twoThirds = RoundToInt(2.0 * w / 3);
    canvas.SetPen({form.sea, 1, TPenStyle::Solid, TPenMode::Copy});
    canvas.SetBrush({form.sea, TBrushStyle::Solid});
    canvas.Rectangle(0, 0, w, h);

    canvas.SetPen({MapColors::Blue, 1, TPenStyle::Solid, TPenMode::Copy});
    canvas.SetBrush({form.land, TBrushStyle::Solid});
    // The polygon reaches 10 pixels past three canvas edges, so only its lower edge draws a
    // visible blue line.
    const TMapPoint land[] = {{-10, landEdge}, {w + 10, landEdge}, {w + 10, -10}, {-10, -10}};
    canvas.Polygon(land, 4);

    const TMapPoint firArea[] = {{-10, h + 10}, {third, h + 10}, {third, -10}, {-10, -10}};
    // The area is filled first, then drawn again with a Copy pen and a clear brush so the red
    // outline lands on top of the fill.
    canvas.SetPen({MapColors::Red, 2, TPenStyle::Solid, TPenMode::Mask});
    canvas.SetBrush({form.fir, TBrushStyle::Solid});
    canvas.Polygon(firArea, 4);
    canvas.SetPen({MapColors::Red, 2, TPenStyle::Solid, TPenMode::Copy});
    canvas.SetBrush({MapColors::White, TBrushStyle::Clear});
    canvas.Polygon(firArea, 4);

    const TMapPoint uirArea[] = {{twoThirds, h + 10}, {w + 10, h + 10}, {w + 10, -10}, {twoThirds, -10}};
    canvas.SetPen({MapColors::Pink, 2, TPenStyle::Solid, TPenMode::Mask});
    canvas.SetBrush({form.uir, TBrushStyle::Solid});
    canvas.Polygon(uirArea, 4);
    canvas.SetBrush({MapColors::White, TBrushStyle::Clear});
    canvas.Polygon(uirArea, 4);

    TMapFont font = form.font;
    font.bold = true;
    font.size += 1;
    canvas.SetPen({MapColors::Red, 1, TPenStyle::Solid, TPenMode::Copy});
    canvas.SetBrush({MapColors::White, TBrushStyle::Clear});
    const int top = RoundToInt(0.3 * h);
    const auto label = [&](const std::string& text, int centre, TMapColor color) {
        font.color = color;
        canvas.SetFont(font);
        // Subtracting half the text width centres the label on centre, with its top at 30 % of the
        // height.
        canvas.TextOut(centre - RoundToInt(canvas.TextExtent(text).width / 2.0), top, text);
    };
    // w/6 is the middle of the left third; adding it to two thirds gives the middle of the right
    // third.
    label("FIR-ARTCC", RoundToInt(w / 6.0), MapColors::Red);
    label("UIR", twoThirds + RoundToInt(w / 6.0), MapColors::Pink);
}

}  // namespace orvalink
