// What the map paints with: the nine layer buttons (held as the "Startup"
// text of the MapDisplay settings, one '1' or '0' per button), the map font,
// the land, sea and sector colours, the named drawing colours, and the
// ranges of the map mark (MapMark) that say which object is marked.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/Settings.h"

namespace orvalink {

using TMapColor = std::uint32_t;  // $00BBGGRR

namespace MapColors {
inline constexpr TMapColor Blue = 0x00FF0000;
inline constexpr TMapColor Grey = 0x00808080;
inline constexpr TMapColor Green = 0x00008000;
inline constexpr TMapColor Red = 0x000000FF;
inline constexpr TMapColor Teal = 0x00808000;
inline constexpr TMapColor Orange = 0x000075EA;      // FIR boundaries
inline constexpr TMapColor Olive = 0x00007777;       // airport ATC labels
inline constexpr TMapColor Pink = 0x00C080FF;        // UIR outline
inline constexpr TMapColor Purple = 0x00800040;      // callsigns
inline constexpr TMapColor Magenta = 0x00FF00FF;
inline constexpr TMapColor Yellow = 0x0000FFFF;
inline constexpr TMapColor White = 0x00FFFFFF;
inline constexpr TMapColor Navy = 0x00800000;
inline constexpr TMapColor OrangeRed = 0x003C9DFF;   // flight legs and routes
inline constexpr TMapColor ButtonFace = 0x00C0C0C0;  // stand-in; the window passes the system's
}  // namespace MapColors

// The layer buttons, in the order of the "Startup" text.
enum class TMapLayer : int {
    Aircraft = 0,       // AircraftBtn
    AircraftLabels,     // AircraftLabelsBtn
    Ground,             // GroundBtn
    Atc,                // ATCBtn
    AtcLabels,          // ATCLabelsBtn
    Fir,                // FirBtn
    FirLabels,          // FirLabelsBtn
    Airports,           // AirportBtn
    AirportLabels,      // AirportLabelsBtn
    Count
};
inline constexpr const char* kDefaultMapLayerString = "111111000";

struct TMapLayers {
    bool down[static_cast<int>(TMapLayer::Count)] = {};
    bool operator[](TMapLayer layer) const { return down[static_cast<int>(layer)]; }
    void Set(TMapLayer layer, bool isDown) { down[static_cast<int>(layer)] = isDown; }
    // From MapLayerString: character n '1' = button n down. A text whose
    // length is not 9 gives the default.
    static TMapLayers FromString(std::string_view text);
    std::string ToString() const;
};

struct TMapFont {
    std::string name = "Verdana";
    int size = 7;        // points
    bool bold = false;
    TMapColor color = 0;
    friend bool operator==(const TMapFont&, const TMapFont&) = default;
};

struct TMapDisplaySettings {
    TMapFont font;
    TMapColor LandColor = 14544622;
    TMapColor SeaColor = 16763541;
    TMapColor FirColor = 15790320;
    TMapColor UirColor = 16119285;
    TMapColor buttonFace = MapColors::ButtonFace;
    static TMapDisplaySettings From(const TSettings& settings);
};

// The marked object, by MapMark's range.
enum class TMapMarkKind { None, Pilot, Airport, Country, ControlPosition, Uir, SelectedFlights, Unknown };
struct TMapMarkTarget {
    TMapMarkKind kind = TMapMarkKind::None;
    int index = 0;  // pilot row, or list index of the airport, country, position or UIR
};
TMapMarkTarget DecodeMapMark(int mark);

}  // namespace orvalink
