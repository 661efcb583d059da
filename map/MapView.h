// The map's view model: the map unit (thousandths of a degree, x = longitude
// east positive, y = latitude north positive), the shown rectangle and its
// scale, the projection between map points and paint-box pixels, the rules
// that fit a view to the paint box and wrap it at the date line and the
// poles, the scroll-bar mapping and the Back/Forward history. Portable: the
// map window only feeds it sizes and scroll events.
#pragma once

#include <array>
#include <cstdint>

namespace orvalink {

struct TMapRect {
    std::int32_t Left = 0;    // longitude of the west edge
    std::int32_t Top = 0;     // latitude of the north edge
    std::int32_t Right = 0;   // longitude of the east edge
    std::int32_t Bottom = 0;  // latitude of the south edge
    friend bool operator==(const TMapRect&, const TMapRect&) = default;
};

inline constexpr TMapRect WorldMapRect{-180000, 90000, 180000, -90000};
// Longitudes of a view may run past the date line, up to one world each way.
inline constexpr TMapRect MapWrapLimits{-540000, 90000, 540000, -90000};
// The smallest span a view may have on either axis (0.02 degree).
inline constexpr std::int32_t kMinimumMapSpan = 20;

struct TMapPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const TMapPoint&, const TMapPoint&) = default;
};

// Degrees as text or number to the map unit: x 1000, rounded half to even.
std::int32_t DegreesToMapUnit(double degrees);

// The projection of one paint: the view, its scale, the paint box and the
// screen width that bounds projected coordinates.
struct TMapProjection {
    TMapRect view;
    double scale = 1;      // map units per pixel, both axes
    int width = 0;         // paint box, pixels
    int height = 0;
    int screenWidth = 0;   // projected values are clamped to +-2 x this

    // Map point to pixel, each coordinate clamped to the screen bound.
    TMapPoint GeoToScreen(std::int64_t lon, std::int64_t lat) const;
    // Whether a coordinate from GeoToScreen was clamped.
    bool IsClamped(int value) const { return value == 2 * screenWidth || value == -2 * screenWidth; }
    // Pixel to map point.
    TMapPoint ScreenToGeo(int x, int y) const;
    // 1 <= x <= width and 1 <= y <= height.
    bool IsInsideMap(int x, int y) const { return x >= 1 && x <= width && y >= 1 && y <= height; }
};

struct TScrollBarState {
    int Min = 0;
    int Max = 0;
    int PageSize = 0;
    int Position = 0;
    int LargeChange = 1;
    int SmallChange = 1;
    friend bool operator==(const TScrollBarState&, const TScrollBarState&) = default;
};

// The view of the map page: the shown rectangle, its scale, the "a new view
// was set" flag and the scroll bars that mirror it.
struct TMapViewState {
    TMapRect MapView;            // all zero until the first region fit
    double MapScale = 0;
    bool MapViewChanged = false;
    TScrollBarState HScroll{0, 360, 0, 0, 1, 1};
    TScrollBarState VScroll{0, 180, 0, 0, 1, 1};

    // Sets a new view (a fit, a zoom rectangle, a pan) for the next paint.
    void SetView(const TMapRect& view)
    {
        MapView = view;
        MapViewChanged = true;
    }
};

// First step of every paint: with MapViewChanged, rescales, recentres, wraps
// and bounds the view; always fits it to the paint box's proportions and
// sets the scroll bars. False, with nothing changed, when the paint box or
// the view has no extent (there is nothing to paint). Spans below
// kMinimumMapSpan are raised to it about their centre.
bool FitViewToPaintBox(TMapViewState& state, int width, int height);

// The projection for a paint of a fitted view.
TMapProjection ProjectionOf(const TMapViewState& state, int width, int height, int screenWidth);

// Scroll events. Only the final one (endOfScroll) sets MapViewChanged; the
// caller repaints after it. A horizontal step past the date line turns the
// view back by whole turns of the world, however far the steps went, and
// HScroll.Position follows, for the next step to go on from.
void HorizontalScroll(TMapViewState& state, int position, bool endOfScroll);
void VerticalScroll(TMapViewState& state, int position, bool endOfScroll);

// First and last copy of the world a view shows: 0 when the view starts west
// of -180 degrees, 2 when it ends east of +180; each copy k shifts
// longitudes by (k - 1) x 360000.
struct TWorldCopies {
    int first = 1;
    int last = 1;
    static std::int64_t Shift(int k) { return static_cast<std::int64_t>(k - 1) * 360000; }
};
TWorldCopies WorldCopiesOf(const TMapRect& view);

// The views shown, for Back and Forward: up to 51 entries, the newest
// recorded after the current one; at the limit the last entry is replaced.
class TMapViewHistory {
public:
    static constexpr int kLastIndex = 50;

    // Records the view after the current entry; entries that were ahead of
    // the current one stay ahead of the new one.
    void Record(const TMapRect& view);
    bool CanGoBack() const { return position_ > 0; }
    bool CanGoForward() const { return position_ < count_; }
    // Moves and gives the view to show; false at either end.
    bool Back(TMapRect& view);
    bool Forward(TMapRect& view);

    int Count() const { return count_; }        // index of the last entry, -1 when empty
    int Position() const { return position_; }  // index of the current entry
    const TMapRect& Entry(int index) const { return entries_[static_cast<std::size_t>(index)]; }

private:
    std::array<TMapRect, kLastIndex + 1> entries_{};
    int count_ = -1;
    int position_ = -1;
};

// Last step of a paint: records the view when it was newly set and clears
// the flag.
void RecordViewHistory(TMapViewState& state, TMapViewHistory& history);

}  // namespace orvalink
