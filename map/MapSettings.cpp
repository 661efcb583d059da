/*
 * Converts stored map settings to their working forms: the layer-button text to and from one flag
 * per button, the saved font and colours into display settings, and a MapMark number into the kind
 * and index of the marked object.
 */
#include "map/MapSettings.h"

namespace orvalink {

TMapLayers TMapLayers::FromString(std::string_view text)
{
    constexpr int count = static_cast<int>(TMapLayer::Count);
    // Text of any other length falls back to the default as a whole, so no button is ever
    // half-read; within the text, any character other than '1' means up.
    if (text.size() != static_cast<std::size_t>(count)) text = kDefaultMapLayerString;
    TMapLayers layers;
    for (int i = 0; i < count; ++i) layers.down[i] = text[static_cast<std::size_t>(i)] == '1';
    return layers;
}

std::string TMapLayers::ToString() const
{
    std::string text;
    for (bool d : down) text += d ? '1' : '0';
    return text;
}

TMapDisplaySettings TMapDisplaySettings::From(const TSettings& settings)
{
    TMapDisplaySettings s;
    s.font.name = settings.MapFontName;
    s.font.size = settings.MapFontSize;
    s.LandColor = static_cast<TMapColor>(settings.LandColor);
    s.SeaColor = static_cast<TMapColor>(settings.SeaColor);
    s.FirColor = static_cast<TMapColor>(settings.FirColor);
    s.UirColor = static_cast<TMapColor>(settings.UirColor);
    return s;
}

// Each kind owns a band of 10000 numbers, and the index is the offset within its band; for example
// 20042 is country 42. 0 marks nothing, 50000 marks the selected flights, and every other value
// (negatives included) is Unknown with index 0.
TMapMarkTarget DecodeMapMark(int mark)
{
    if (mark == 0) return {};
    if (mark >= 1 && mark <= 9999) return {TMapMarkKind::Pilot, mark};
    if (mark >= 10000 && mark <= 19999) return {TMapMarkKind::Airport, mark - 10000};
    if (mark >= 20000 && mark <= 29999) return {TMapMarkKind::Country, mark - 20000};
    if (mark >= 30000 && mark <= 39999) return {TMapMarkKind::ControlPosition, mark - 30000};
    if (mark >= 40000 && mark <= 49999) return {TMapMarkKind::Uir, mark - 40000};
    if (mark == 50000) return {TMapMarkKind::SelectedFlights, 0};
    return {TMapMarkKind::Unknown, 0};
}

}  // namespace orvalink
