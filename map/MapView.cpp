/*
 * Runs the map view through each paint. A view set with SetView raises MapViewChanged;
 * FitViewToPaintBox raises tiny spans, then, for a new view, rescales it and wraps it at the date
 * line and the poles, always rescales it to the paint box and mirrors it into the scroll bars in
 * whole degrees. ProjectionOf then gives the paint its pixel mapping, with one scale on both axes.
 * The scroll handlers write bar positions back into the view, and RecordViewHistory, the last
 * step, stores a new view and clears the flag.
 */
#include "map/MapView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/TextUtils.h"

namespace orvalink {

namespace {

constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// Saturates at the int32 range, so edge arithmetic done in 64 bits can never wrap around.
std::int32_t ToInt32(std::int64_t v) { return static_cast<std::int32_t>(std::clamp(v, kInt32Min, kInt32Max)); }
std::int32_t RoundInt32(double v) { return ToInt32(RoundHalfEven(v)); }

// Scale and centring of the view with the paint box's proportions.
void Rescale(TMapViewState& s, int width, int height)
{
    TMapRect& v = s.MapView;
    const double w = width, h = height;
    s.MapScale = std::max((static_cast<double>(v.Top) - v.Bottom) / h, (static_cast<double>(v.Right) - v.Left) / w);
    v.Left = RoundInt32((static_cast<double>(v.Right) - v.Left) * 0.5 + v.Left - s.MapScale * 0.5 * w);
    v.Right = RoundInt32(s.MapScale * w + v.Left);
    v.Top = RoundInt32(v.Top - (static_cast<double>(v.Top) - v.Bottom) * 0.5 + s.MapScale * 0.5 * h);
    v.Bottom = RoundInt32(v.Top - s.MapScale * h);
}

// Raises a span below the minimum to it, about the span's centre.
void RaiseSpan(std::int32_t& low, std::int32_t& high)
{
    const std::int64_t span = static_cast<std::int64_t>(high) - low;
    // Example: low 100 and high 110 (span 10) become 95 and 115; the integer halving puts an odd
    // shortfall's extra unit on the high side.
    if (span >= kMinimumMapSpan) return;
    const std::int64_t lowered = static_cast<std::int64_t>(low) - (kMinimumMapSpan - span) / 2;
    low = ToInt32(lowered);
    high = ToInt32(lowered + kMinimumMapSpan);
}

constexpr std::int64_t kTurn = 360000;

// Whole turns of the world that bring value up to at least floor.
std::int64_t TurnsUpTo(std::int64_t value, std::int64_t floor)
{
    // Rounds up. Example: value -700000 with floor -540000 needs (160000 + 359999) / 360000 = 1
    // turn.
    return value >= floor ? 0 : (floor - value + kTurn - 1) / kTurn;
}

// The view moved by whole turns of the world back within the wrap limits:
// the same place, drawn from another copy of the map. Each rule turns as
// often as it takes, since a run of scroll steps may carry the view many
// turns away.
void WrapLongitudes(TMapRect& v)
{
    auto shift = [&](std::int64_t turns) {
        v.Left = ToInt32(static_cast<std::int64_t>(v.Left) + turns * kTurn);
        v.Right = ToInt32(static_cast<std::int64_t>(v.Right) + turns * kTurn);
    };
    // These two rules act only when the whole view is off one side of the date line. The next two
    // keep it within the wrap limits; the negations reuse TurnsUpTo for a ceiling.
    if (v.Left < -180000 && v.Right < -180000) shift(TurnsUpTo(v.Right, -180000));
    if (v.Left > 180000 && v.Right > 180000) shift(-TurnsUpTo(-static_cast<std::int64_t>(v.Left), -180000));
    if (v.Left < MapWrapLimits.Left) shift(TurnsUpTo(v.Left, MapWrapLimits.Left));
    if (v.Right > MapWrapLimits.Right) shift(-TurnsUpTo(-static_cast<std::int64_t>(v.Right), -MapWrapLimits.Right));
}

void Wrap(TMapRect& v)
{
    WrapLongitudes(v);
    // A view taller than the world is cut to all latitudes before the pole rules run.
    if (static_cast<std::int64_t>(v.Top) - v.Bottom > 180000) {
        v.Top = 90000;
        v.Bottom = -90000;
    }
    // The view slides back inside the pole rather than being cut, so its height is kept.
    if (v.Top > 90000) {
        v.Bottom = ToInt32(static_cast<std::int64_t>(v.Bottom) - (static_cast<std::int64_t>(v.Top) - 90000));
        v.Top = 90000;
    } else if (v.Bottom < -90000) {
        v.Top = ToInt32(static_cast<std::int64_t>(v.Top) + (-90000 - static_cast<std::int64_t>(v.Bottom)));
        v.Bottom = -90000;
    }
}

void SetChanges(TScrollBarState& bar)
{
    // Both changes are whole degrees of the page and at least 1. Example: PageSize 60 gives
    // LargeChange 3 and SmallChange 20.
    bar.LargeChange = std::max(RoundToInt(bar.PageSize / 20.0), 1);
    bar.SmallChange = std::max(RoundToInt(bar.PageSize / 3.0), 1);
}

void SetScrollBars(TMapViewState& s)
{
    const TMapRect& v = s.MapView;
    s.HScroll.Min = 0;
    s.HScroll.Max = 360;
    s.HScroll.PageSize = static_cast<int>(
        std::min<std::int64_t>(RoundHalfEven((static_cast<double>(v.Right) - v.Left) / 1000.0), 360));
    // The positions count whole degrees from the west edge of the world and from the north pole.
    // Example: Left -30000 and Top 60000 give HScroll 150 and VScroll 30.
    s.HScroll.Position = RoundToInt(v.Left / 1000.0) + RoundToInt(360 / 2.0);
    SetChanges(s.HScroll);
    s.VScroll.Min = 0;
    s.VScroll.Max = 180;
    s.VScroll.PageSize = static_cast<int>(
        std::min<std::int64_t>(RoundHalfEven((static_cast<double>(v.Top) - v.Bottom) / 1000.0), s.VScroll.Max));
    s.VScroll.Position = 90 - RoundToInt(v.Top / 1000.0);
    SetChanges(s.VScroll);
}

}  // namespace

std::int32_t DegreesToMapUnit(double degrees) { return RoundInt32(degrees * 1000.0); }

TMapPoint TMapProjection::GeoToScreen(std::int64_t lon, std::int64_t lat) const
{
    const double bound = 2.0 * screenWidth;
    // x grows east from the view's west edge, y grows south from its north edge; the ±2 x
    // screenWidth bound keeps far points drawable as int, and IsClamped detects them.
    const double x = std::clamp((static_cast<double>(lon) - view.Left) / scale, -bound, bound);
    const double y = std::clamp((static_cast<double>(view.Top) - lat) / scale, -bound, bound);
    // Both are bounded, so lrint (half to even, as nearbyint) cannot overflow.
    return {static_cast<int>(std::lrint(x)), static_cast<int>(std::lrint(y))};
}

TMapPoint TMapProjection::ScreenToGeo(int x, int y) const
{
    return {RoundInt32(x * scale + view.Left), RoundInt32(view.Top - y * scale)};
}

bool FitViewToPaintBox(TMapViewState& state, int width, int height)
{
    if (width <= 0 || height <= 0) return false;
    const TMapRect& v = state.MapView;
    // Both extents zero, as in the all-zero state before the first fit, means there is no view.
    if (v.Right <= v.Left && v.Top <= v.Bottom) return false;
    if (v.Right < v.Left || v.Top < v.Bottom) return false;  // an inverted view is no view
    RaiseSpan(state.MapView.Left, state.MapView.Right);
    RaiseSpan(state.MapView.Bottom, state.MapView.Top);
    // The view is rescaled before the wrap so the wrap sees it at the paint box's proportions; the
    // rescale that always follows brings the scale in line with the current box after a wrap or a
    // resize.
    if (state.MapViewChanged) {
        Rescale(state, width, height);
        Wrap(state.MapView);
    }
    Rescale(state, width, height);
    SetScrollBars(state);
    return true;
}

TMapProjection ProjectionOf(const TMapViewState& state, int width, int height, int screenWidth)
{
    TMapProjection p;
    p.view = state.MapView;
    // Before the first fit MapScale is 0; 1 keeps GeoToScreen from dividing by zero.
    p.scale = state.MapScale > 0 ? state.MapScale : 1;
    p.width = width;
    p.height = height;
    p.screenWidth = screenWidth;
    return p;
}

void HorizontalScroll(TMapViewState& state, int position, bool endOfScroll)
{
    TMapRect& v = state.MapView;
    const std::int64_t width = static_cast<std::int64_t>(v.Right) - v.Left;
    // The position is the west edge in degrees counted from the world's west edge; for example 0
    // with Max 360 gives Left -180000. The width is kept.
    const std::int64_t left = (static_cast<std::int64_t>(position) - RoundToInt(state.HScroll.Max / 2.0)) * 1000;
    v.Left = ToInt32(left);
    v.Right = ToInt32(left + width);
    WrapLongitudes(v);
    // Read back from the wrapped edge, so the next step continues from the copy of the world now
    // shown.
    state.HScroll.Position = RoundToInt(v.Left / 1000.0) + RoundToInt(state.HScroll.Max / 2.0);
    if (endOfScroll) state.MapViewChanged = true;
}

void VerticalScroll(TMapViewState& state, int position, bool endOfScroll)
{
    TMapRect& v = state.MapView;
    // A view past both poles has nowhere to scroll. Otherwise the height is kept, and a move past
    // a pole is left for the Wrap of the next fit.
    if (v.Top > 90000 && v.Bottom < -90000) return;
    const std::int64_t height = static_cast<std::int64_t>(v.Top) - v.Bottom;
    const std::int64_t top = 90000 - static_cast<std::int64_t>(position) * 1000;
    v.Top = ToInt32(top);
    v.Bottom = ToInt32(top - height);
    if (endOfScroll) state.MapViewChanged = true;
}

TWorldCopies WorldCopiesOf(const TMapRect& view)
{
    // Example: Left -200000 and Right 100000 give first 0 and last 1.
    return {view.Left < -180000 ? 0 : 1, view.Right > 180000 ? 2 : 1};
}

void TMapViewHistory::Record(const TMapRect& view)
{
    // Entries from position_ + 1 up to count_ move one place up, highest first so each is copied
    // before being overwritten; a move into a slot beyond kLastIndex is skipped, so the entry at
    // the limit is lost.
    if (count_ >= position_ + 1) {
        for (int i = count_; i >= position_ + 1; --i)
            if (i < kLastIndex) entries_[static_cast<std::size_t>(i + 1)] = entries_[static_cast<std::size_t>(i)];
    }
    // At the limit count_ and position_ stay at kLastIndex, and the slot at kLastIndex is
    // overwritten by the new view.
    if (count_ < kLastIndex) ++count_;
    if (position_ < kLastIndex) ++position_;
    entries_[static_cast<std::size_t>(position_)] = view;
}

bool TMapViewHistory::Back(TMapRect& view)
{
    if (!CanGoBack()) return false;
    --position_;
    view = entries_[static_cast<std::size_t>(position_)];
    return true;
}

bool TMapViewHistory::Forward(TMapRect& view)
{
    if (!CanGoForward()) return false;
    ++position_;
    view = entries_[static_cast<std::size_t>(position_)];
    return true;
}

void RecordViewHistory(TMapViewState& state, TMapViewHistory& history)
{
    // Only a newly set view is stored. Clearing the flag means later paints of the same view, such
    // as after a resize, add nothing to the history and skip the wrap in FitViewToPaintBox.
    if (!state.MapViewChanged) return;
    history.Record(state.MapView);
    state.MapViewChanged = false;
}

}  // namespace orvalink
