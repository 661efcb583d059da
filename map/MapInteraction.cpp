/*
 * Turns the mouse on the map into actions: MouseDown, MouseMove and MouseUp dispatch by the
 * current mode to clicking, hovering, zooming, window zoom or panning, with a rubber line or box
 * drawn on the window's overlay while a drag lasts. Objects come from the hit grid through
 * ObjectAt, which checks each index against the tables of the scene now on show. Painted must
 * follow each paint so that weather stations can be matched to what was drawn. Clicks open
 * details; with shift or ctrl they draw a flight's legs or an airport's flights on the overlay,
 * first refitting the view and repainting when the drawing would not fit.
 */
#include "map/MapInteraction.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "base/FieldSplit.h"
#include "base/TextUtils.h"
#include "data/FirBoundaries.h"
#include "data/ReferenceData.h"
#include "map/DashedLine.h"
#include "map/MapHints.h"
#include "map/MapRegions.h"

namespace orvalink {

namespace {

constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
// Values computed in 64 bits are clamped into int32 before going into a rect or point, so overflow
// saturates instead of wrapping.
std::int32_t ToInt32(std::int64_t v) { return static_cast<std::int32_t>(std::clamp(v, kInt32Min, kInt32Max)); }
std::int32_t RoundInt32(double v) { return ToInt32(RoundHalfEven(v)); }

constexpr int kMostRoutes = 200;  // inbound and outbound flights drawn, each
constexpr const char* kRoutesInstruction =
    "Click holding down shift and/or ctrl to display all inbound/outbound aircraft routes";

int PilotRows(const TNetworkData& data)
{
    // Rows start at 1, so the count is capped at size - 1 and never negative, whatever PilotCount
    // holds.
    return std::max(0, std::min(data.PilotCount, static_cast<int>(data.PilotData.size()) - 1));
}
int AtcRows(const TNetworkData& data)
{
    return std::max(0, std::min(data.AtcCount, static_cast<int>(data.AtcData.size()) - 1));
}
const std::string& PilotCell(const TNetworkData& data, int row, int column)
{
    // A static empty string keeps the returned reference valid for any row or column out of range;
    // a negative column becomes huge under the size_t cast and lands here too.
    static const std::string empty;
    if (row < 1 || row > PilotRows(data)) return empty;
    const auto& cells = data.PilotData[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)] : empty;
}
const std::string& AtcCell(const TNetworkData& data, int row, int column)
{
    static const std::string empty;
    if (row < 1 || row > AtcRows(data)) return empty;
    const auto& cells = data.AtcData[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)] : empty;
}

TMapProjection ProjectionFor(const TMapMouseTarget& target, const IMapWindow& window)
{
    return ProjectionOf(target.view, window.Width(), window.Height(), target.screenWidth);
}

// An airport's map point by code; false when unknown or not convertible.
bool AirportPoint(const std::string& code, TMapPoint& point)
{
    const int a = AirportIndex(code);
    if (a < 0 || static_cast<std::size_t>(a) >= AirportPositions.size()) return false;
    return AirportMapPosition(AirportPositions[static_cast<std::size_t>(a)], point);
}

std::string OverviewFir(const TWorkLists& lists, int k)
{
    // Returns the third '/'-separated field of overview key k, or empty for a k outside the list.
    if (k < 0 || static_cast<std::size_t>(k) >= lists.OverviewKeys.size()) return {};
    std::vector<std::string> fields;
    SplitFields(lists.OverviewKeys[static_cast<std::size_t>(k)], '/', fields, 4);
    return fields[2];
}

// The first controller of a FIR whose callsign holds one of the parts.
int FirstSectorController(const TNetworkData& data, const std::string& fir, bool ctr, bool fss)
{
    // The result 0 means none, since controller rows start at 1.
    if (fir.empty()) return 0;
    for (int n = 1; n <= AtcRows(data); ++n) {
        const std::string& callsign = AtcCell(data, n, acCallsign);
        // ctr and fss choose which callsign suffixes count; with both set, either one does.
        if (!((ctr && Contains(callsign, "_CTR")) || (fss && Contains(callsign, "_FSS")))) continue;
        if (ControlAltCode(AtcCell(data, n, acPositionCode)) == fir) return n;
    }
    return 0;
}

int FirstUirController(const TNetworkData& data, const TWorkLists& lists, const std::string& fir)
{
    // The UIR is looked up among the manned UIRs; a FIR without one gives 0.
    const std::string uir = fir.empty() ? std::string() : UirOfFir(fir, lists.MannedUirs);
    if (uir.empty()) return 0;
    for (int n = 1; n <= AtcRows(data); ++n)
        if (AtcCell(data, n, acPositionCode) == uir) return n;
    return 0;
}

// A union of boxes that runs across the date line when that is narrower
// (the rule of GetFirBounds).
struct TBoundsUnion {
    // The edges start inverted so the first Add sets every one. Top is the north edge (larger y),
    // bottom the south edge.
    std::int64_t left = 999000, top = -999000, right = -999000, bottom = 999000;
    std::int64_t eastOfWest = kInt32Min;  // largest east edge of boxes whose west edge is negative
    std::int64_t westOfEast = kInt32Max;  // smallest west edge of boxes whose west edge is 0 or more
    void Add(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b)
    {
        left = std::min(left, l);
        right = std::max(right, r);
        top = std::max(top, t);
        bottom = std::min(bottom, b);
        if (l < 0) eastOfWest = std::max(eastOfWest, r);
        else westOfEast = std::min(westOfEast, l);
    }
    TMapRect Result() const
    {
        TMapRect rect{ToInt32(left), ToInt32(top), ToInt32(right), ToInt32(bottom)};
        // Example: boxes at 170000..175000 and -175000..-170000 give a plain width of 350000, but
        // -170000 - 170000 + 360000 = 20000 is narrower, so the rect becomes 170000..190000 across
        // the date line.
        if (eastOfWest != kInt32Min && westOfEast != kInt32Max && eastOfWest - westOfEast + 360000 < right - left) {
            rect.Left = ToInt32(westOfEast);
            rect.Right = ToInt32(eastOfWest + 360000);
        }
        return rect;
    }
};

bool Inside(const TMapRect& inner, const TMapRect& outer)
{
    // North is larger y: the inner top must not exceed the outer top, and the inner bottom must
    // not lie below the outer bottom.
    return inner.Left >= outer.Left && inner.Right <= outer.Right && inner.Top <= outer.Top &&
           inner.Bottom >= outer.Bottom;
}

// The shift of whole worlds (-360000, 0, 360000) that brings a longitude
// into the view, 0 when none does.
std::int64_t ShiftIntoView(std::int64_t lon, const TMapRect& view)
{
    // The unshifted world is tried first, so a longitude already in view keeps shift 0.
    for (std::int64_t shift : {0LL, -360000LL, 360000LL})
        if (lon + shift >= view.Left && lon + shift <= view.Right) return shift;
    return 0;
}

void DrawDashed(IMapCanvas& canvas, TMapPoint from, TMapPoint to)
{
    // Each dash is drawn as its own two-point polyline, so the gaps stay empty.
    for (const TDash& dash : DashedLineDashes(from.x, from.y, to.x, to.y, 5)) {
        const TMapPoint piece[2] = {{dash.x1, dash.y1}, {dash.x2, dash.y2}};
        canvas.Polyline(piece, 2);
    }
}

void DrawLine(IMapCanvas& canvas, TMapPoint from, TMapPoint to)
{
    const TMapPoint line[2] = {from, to};
    canvas.Polyline(line, 2);
}

}  // namespace

TMapCursor CursorOfMode(TMapMouseMode mode)
{
    switch (mode) {
    case TMapMouseMode::Select: return TMapCursor::Help;
    case TMapMouseMode::ZoomIn: return TMapCursor::ZoomIn;
    case TMapMouseMode::ZoomOut: return TMapCursor::ZoomOut;
    case TMapMouseMode::ZoomWindow: return TMapCursor::Cross;
    case TMapMouseMode::Move: return TMapCursor::SizeAll;
    }
    // Reached only for a mode value that no case names.
    return TMapCursor::Default;
}

bool ZoomAtPoint(TMapViewState& view, const TMapProjection& projection, IMapWindow& window, int x, int y,
                 double factor)
{
    // The zoom centres on the map point under (x, y), taken before the view changes.
    const TMapPoint c = projection.ScreenToGeo(x, y);
    const TMapRect& v = view.MapView;
    const std::int64_t w = static_cast<std::int64_t>(v.Right) - v.Left;
    const std::int64_t h = static_cast<std::int64_t>(v.Top) - v.Bottom;
    // A point beyond a pole, or a factor that is zero, negative or NaN, is refused with a beep;
    // !(factor > 0) catches NaN as well.
    if (c.y < -90000 || c.y > 90000 || !(factor > 0)) {
        window.Beep();
        return false;
    }
    std::int64_t nw = RoundHalfEven(static_cast<double>(w) * factor);
    std::int64_t nh = RoundHalfEven(static_cast<double>(h) * factor);
    const bool bigEnough = nw >= kMinimumMapSpan && nh >= kMinimumMapSpan;
    // A span of nothing cannot be scaled up to the minimum: refused, never
    // divided by.
    if ((!bigEnough && (w == kMinimumMapSpan || h == kMinimumMapSpan)) || nw <= 0 || nh <= 0) {
        window.Beep();
        return false;
    }
    // A span below the minimum is raised to it and the other span scaled by the same ratio, so the
    // aspect is kept.
    if (nw < kMinimumMapSpan) {
        nh = RoundHalfEven(static_cast<double>(nh) * kMinimumMapSpan / static_cast<double>(nw));
        nw = kMinimumMapSpan;
    }
    if (nh < kMinimumMapSpan) {
        nw = RoundHalfEven(static_cast<double>(nw) * kMinimumMapSpan / static_cast<double>(nh));
        nh = kMinimumMapSpan;
    }
    // The widest view is capped at 380000 by 180000, whatever the height was.
    if (nw > 380000) {
        nw = 380000;
        nh = 180000;
    }
    TMapRect next;
    // Example: a view 40000 wide, factor 0.5 and c.x = 2000 give nw = 20000 (when not below the
    // minimum), so Left = -8000 and Right = 12000. Right and Bottom come from the rounded Left and
    // Top, so the spans stay exact.
    next.Left = RoundInt32(c.x - static_cast<double>(nw) * 0.5);
    next.Right = ToInt32(static_cast<std::int64_t>(next.Left) + nw);
    next.Top = RoundInt32(static_cast<double>(nh) * 0.5 + c.y);
    next.Bottom = ToInt32(static_cast<std::int64_t>(next.Top) - nh);
    view.SetView(next);
    window.Repaint();
    return true;
}

std::string GetVisibleRegionPrefixes(const TMapProjection& projection, char separator)
{
    std::string text;
    // Each FIR label point is projected. Only labels that land inside the map and have flags give
    // a prefix: the first flag character plus the separator, added once each in first-seen order.
    for (const TFirBoundary& f : FirBoundaries) {
        const TMapPoint p = projection.GeoToScreen(DegreesToMapUnit(f.labelLon), DegreesToMapUnit(f.labelLat));
        if (!projection.IsInsideMap(p.x, p.y) || f.flags.empty()) continue;
        const std::string prefix = std::string(1, f.flags[0]) + separator;
        if (!Contains(text, prefix)) text += prefix;
    }
    return text;
}

void TMapInteraction::SetMode(TMapMouseMode mode, IMapWindow& window)
{
    // Changing mode mid-drag ends the drag, so a later MouseUp does nothing.
    if (dragging_) {
        dragging_ = false;
        window.SetFormCursor(TMapCursor::Default);
        window.Repaint();  // takes the rubber drawing away
    }
    mode_ = mode;
    window.SetCursor(CursorOfMode(mode));
    // Hints belong to Select mode only.
    if (mode != TMapMouseMode::Select) window.SetHint({}, false);
}

void TMapInteraction::Painted(const TMapScene& scene)
{
    paintedStations_.clear();
    // Outside weather mode the list stays empty, so ObjectAt finds no weather station.
    if (!scene.weather.weatherMode) return;
    // Keys are stored in item order, so an item's index names its key when ObjectAt compares them
    // with the current items.
    for (const TMapWeatherItem& item : scene.weather.items) paintedStations_.push_back(Copy(item.stationText, 1, 4));
}

TMapObject TMapInteraction::ObjectAt(const TMapHitGrid& grid, const TMapScene& scene, int x, int y) const
{
    const TMapObject object = grid.ObjectAt(x, y, scene.load);
    const TNetworkData& data = *scene.data;
    // The lookup runs at hover or click time, and tables replaced since the paint may be shorter,
    // so each kind's index is checked against the table it names.
    const auto within = [](int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; };
    bool known = false;
    switch (object.kind) {
    case TMapObjectKind::None: return {};
    case TMapObjectKind::Aircraft: known = object.index >= 1 && object.index <= PilotRows(data); break;
    case TMapObjectKind::Tower:
    case TMapObjectKind::GroundAtc:
    case TMapObjectKind::Approach: known = object.index >= 1 && object.index <= AtcRows(data); break;
    case TMapObjectKind::FirSector:
    case TMapObjectKind::OceanicSector:
    case TMapObjectKind::OtherSector:
    case TMapObjectKind::UirSector: known = within(object.index, scene.lists->OverviewKeys.size()); break;
    case TMapObjectKind::WeatherStation:
        // The METAR list changes without a network load: the item must
        // still be the station that was painted there.
        known = within(object.index, scene.weather.items.size()) && within(object.index, paintedStations_.size()) &&
                Copy(scene.weather.items[static_cast<std::size_t>(object.index)].stationText, 1, 4) ==
                    paintedStations_[static_cast<std::size_t>(object.index)];
        break;
    case TMapObjectKind::Departures:
    case TMapObjectKind::Arrivals:
    case TMapObjectKind::Airport: known = within(object.index, AirportCodes.size()); break;
    case TMapObjectKind::FirLabel: known = within(object.index, FirBoundaryList.size()); break;
    case TMapObjectKind::AirportAtcLabel: known = true; break;
    }
    // An index no longer held gives nothing, so Hover and Click never read past a table.
    return known ? object : TMapObject{};
}

bool TMapInteraction::Clickable(const TMapObject& object, const TMapScene& scene)
{
    // In booking mode no object reacts to a click; the two label kinds never do.
    if (scene.data->BookingMode) return false;
    return object.kind != TMapObjectKind::None && object.kind != TMapObjectKind::FirLabel &&
           object.kind != TMapObjectKind::AirportAtcLabel;
}

void TMapInteraction::MouseDown(TMapMouseTarget target, const TMapScene& scene, IMapWindow& window, int x, int y,
                                TMapModifiers modifiers)
{
    switch (mode_) {
    // Zoom modes act at once on the press. The window and move modes only record the start point,
    // and MouseUp does the work.
    case TMapMouseMode::Select: Click(target, scene, window, x, y, modifiers); break;
    case TMapMouseMode::ZoomIn: ZoomAtPoint(target.view, ProjectionFor(target, window), window, x, y, kZoomInFactor); break;
    case TMapMouseMode::ZoomOut:
        ZoomAtPoint(target.view, ProjectionFor(target, window), window, x, y, kZoomOutFactor);
        break;
    case TMapMouseMode::ZoomWindow:
    case TMapMouseMode::Move:
        dragging_ = true;
        dragStart_ = dragEnd_ = {x, y};
        break;
    }
}

void TMapInteraction::MouseMove(TMapMouseTarget target, const TMapScene& scene, IMapWindow& window, int x, int y,
                                bool leftDown)
{
    // The position read-out follows the mouse in every mode.
    window.SetPositionText(MapPositionText(ProjectionFor(target, window).ScreenToGeo(x, y)));
    if (mode_ == TMapMouseMode::Select) {
        Hover(target, scene, window, x, y);
        return;
    }
    // Moves are ignored unless a drag is on and the left button is down.
    if (!dragging_ || !leftDown) return;
    if (mode_ == TMapMouseMode::Move) window.SetFormCursor(TMapCursor::HandFlat);
    DrawRubber(window, dragEnd_);  // not-xor: drawing it again takes it away
    DrawRubber(window, {x, y});
    // The old end is erased before dragEnd_ is replaced, so exactly one rubber stays on screen.
    dragEnd_ = {x, y};
}

void TMapInteraction::DrawRubber(IMapWindow& window, TMapPoint end)
{
    if (end == dragStart_) return;  // nothing to draw, so nothing to take away later
    std::unique_ptr<IMapCanvas> overlay = window.Overlay();
    if (!overlay) return;
    // Pen colour 0 in NotXor mode with a clear brush: the outline inverts what lies under it, the
    // box is not filled, and drawing the same shape again restores the pixels.
    overlay->SetPen({0, 1, TPenStyle::Solid, TPenMode::NotXor});
    overlay->SetBrush({MapColors::White, TBrushStyle::Clear});
    if (mode_ == TMapMouseMode::Move) {
        DrawLine(*overlay, dragStart_, end);
    } else {
        overlay->Rectangle(std::min(dragStart_.x, end.x), std::min(dragStart_.y, end.y),
                           std::max(dragStart_.x, end.x), std::max(dragStart_.y, end.y));
    }
    // The pen goes back to copy mode before the overlay canvas is released.
    overlay->SetPen({0, 1, TPenStyle::Solid, TPenMode::Copy});
}

void TMapInteraction::MouseUp(TMapMouseTarget target, IMapWindow& window, int x, int y)
{
    if (!dragging_) return;
    dragging_ = false;
    const TMapPoint start = dragStart_;
    // dx and dy are start minus end, so dragging right gives a negative dx.
    const int dx = start.x - x, dy = start.y - y;
    const bool small = std::abs(dx) <= kDragSlack && std::abs(dy) <= kDragSlack;
    if (mode_ == TMapMouseMode::Move) {
        window.SetFormCursor(TMapCursor::Default);
        if (dx == 0 && dy == 0) {
            // A click without a drag recentres.
            ZoomAtPoint(target.view, ProjectionFor(target, window), window, x, y, 1);
        } else if (small) {
            // A drag within the slack does nothing but erase the rubber.
            DrawRubber(window, dragEnd_);
        } else {
            TMapRect v = target.view.MapView;
            v.Top = std::min(v.Top, 90000);
            v.Bottom = std::max(v.Bottom, -90000);
            const double scale = target.view.MapScale;
            // The move is the drag in pixels times MapScale. Dragging right gives dx < 0 and moves
            // the view west; dragging down gives dy < 0 and moveY > 0, moving it north. Either way
            // the map follows the hand, and the repaint takes the rubber away.
            const std::int64_t moveX = RoundHalfEven(scale * dx), moveY = RoundHalfEven(-dy * scale);
            v.Left = ToInt32(v.Left + moveX);
            v.Right = ToInt32(v.Right + moveX);
            v.Top = ToInt32(v.Top + moveY);
            v.Bottom = ToInt32(v.Bottom + moveY);
            target.view.SetView(v);
            window.Repaint();
        }
        return;
    }
    if (mode_ != TMapMouseMode::ZoomWindow) return;
    // Both sides must exceed the slack; a thin box is dropped and only its rubber erased.
    if (std::abs(dx) > kDragSlack && std::abs(dy) > kDragSlack) {
        // n is how many whole times the box fits into the window, taking the tighter axis.
        // Example: an 800 by 600 window and a 200 by 100 box give 4 and 6, so n = 4 and the zoom
        // factor is 0.25.
        const std::int64_t n = std::min(RoundHalfEven(std::fabs(static_cast<double>(window.Height()) / dy)),
                                        RoundHalfEven(std::fabs(static_cast<double>(window.Width()) / dx)));
        // The zoom centres on the middle of the box, in screen pixels.
        const int cx = RoundToInt(std::min(x, start.x) + std::abs(dx) * 0.5);
        const int cy = RoundToInt(std::min(y, start.y) + std::abs(dy) * 0.5);
        // A box more than about twice the paint box gives n = 0: refused
        // like any zoom that cannot be made.
        if (n > 0 && ZoomAtPoint(target.view, ProjectionFor(target, window), window, cx, cy, 1.0 / static_cast<double>(n)))
            return;
        // A failed ZoomAtPoint has beeped already, so only n ≤ 0 beeps here.
        if (n <= 0) window.Beep();
    }
    // Reached only when no zoom was made: the rubber is still on screen and must be erased. A
    // successful zoom repaints instead.
    DrawRubber(window, dragEnd_);
}

void TMapInteraction::Hover(TMapMouseTarget target, const TMapScene& scene, IMapWindow& window, int x, int y)
{
    const TMapObject object = ObjectAt(target.grid, scene, x, y);
    if (object.kind == TMapObjectKind::None) {
        window.SetCursor(TMapCursor::Help);
        window.SetHint({}, false);
        return;
    }
    window.SetHint(BuildMapHint(object, scene), true);
    // The hint shows for any object found, but the hand cursor only for one that a click acts on.
    window.SetCursor(Clickable(object, scene) ? TMapCursor::HandPoint : TMapCursor::Help);
}

void TMapInteraction::Click(TMapMouseTarget target, const TMapScene& scene, IMapWindow& window, int x, int y,
                            TMapModifiers modifiers)
{
    const TMapObject object = ObjectAt(target.grid, scene, x, y);
    if (!Clickable(object, scene)) return;
    const TNetworkData& data = *scene.data;
    // Shift or ctrl asks for routes. Shift selects the inbound side and ctrl the outbound side, as
    // DrawLegs and ShowAirportRoutes read them.
    const bool routes = modifiers.shift || modifiers.ctrl;
    const int i = object.index;
    auto openAtc = [&](int row) {
        // Row 0, the result of a search that found no controller, opens nothing.
        if (row > 0) window.OpenAtcDetails(row, AtcCell(data, row, acCallsign));
    };
    switch (object.kind) {
    case TMapObjectKind::Aircraft:
        // Alt alone neither draws legs nor opens details.
        if (routes) ShowFlightLegs(target, scene, window, i, x, y, modifiers);
        else if (!modifiers.alt) window.OpenFlightDetails(i, PilotCell(data, i, pcCallsign));
        return;
    case TMapObjectKind::Tower:
    case TMapObjectKind::GroundAtc:
    case TMapObjectKind::Approach:
        // A controller's routes are those of the airport its position code names.
        if (routes) ShowAirportRoutes(target, scene, window, modifiers, AtcCell(data, i, acPositionCode));
        else openAtc(i);
        return;
    case TMapObjectKind::FirSector: openAtc(FirstSectorController(data, OverviewFir(*scene.lists, i), true, true)); return;
    case TMapObjectKind::OceanicSector:
        openAtc(FirstSectorController(data, OverviewFir(*scene.lists, i), false, true));
        return;
    case TMapObjectKind::OtherSector:
        openAtc(FirstSectorController(data, OverviewFir(*scene.lists, i), true, false));
        return;
    case TMapObjectKind::UirSector: openAtc(FirstUirController(data, *scene.lists, OverviewFir(*scene.lists, i))); return;
    case TMapObjectKind::WeatherStation:
        // The station key is the one stored at paint time, which ObjectAt matched to this index.
        // The two flags say whether the click lies in the right half or the lower half of the
        // window.
        window.ShowDecodedMetar(i, paintedStations_[static_cast<std::size_t>(i)], x, y, x > window.Width() / 2,
                                y > window.Height() / 2);
        return;
    case TMapObjectKind::Departures:
    case TMapObjectKind::Arrivals:
    case TMapObjectKind::Airport:
        if (routes) ShowAirportRoutes(target, scene, window, modifiers, AirportCodes[static_cast<std::size_t>(i)]);
        else window.ShowMessage(kRoutesInstruction);
        return;
    default: return;
    }
}

void TMapInteraction::ShowFlightLegs(TMapMouseTarget target, const TMapScene& scene, IMapWindow& window, int row,
                                     int clickX, int clickY, TMapModifiers modifiers)
{
    const std::int32_t lon = ProjectionFor(target, window).ScreenToGeo(clickX, clickY).x;
    // The clicked longitude picks the world copy: west of -180000 is copy 0, east of 180000 is
    // copy 2, otherwise copy 1. The legs are drawn in that copy.
    const int copy = lon < -180000 ? 0 : lon > 180000 ? 2 : 1;
    DrawLegs(target, scene, window, row, copy, modifiers, true);
}

void TMapInteraction::DrawLegs(TMapMouseTarget target, const TMapScene& scene, IMapWindow& window, int row, int copy,
                               TMapModifiers modifiers, bool mayRefit)
{
    const TNetworkData& data = *scene.data;
    TMapPoint aircraft;
    // A pilot without a map position gets a beep and no drawing.
    if (!PilotMapPosition(data, row, aircraft)) {
        window.Beep();
        return;
    }
    const std::int64_t shift = TWorldCopies::Shift(copy);
    const std::int64_t ax = aircraft.x + shift, ay = aircraft.y;
    struct End {
        std::string code;
        std::int64_t x, y;  // map point in the copy
    };
    auto end = [&](int column, bool wanted) {
        // An end that is not wanted, or whose airport is unknown, stays at the aircraft with no
        // code, so its leg has no length.
        End e{{}, ax, ay};
        TMapPoint airport;
        const std::string& code = PilotCell(data, row, column);
        if (wanted && AirportPoint(code, airport)) e = {code, airport.x + shift, airport.y};
        return e;
    };
    // Departure is wanted with ctrl or alt, destination with shift or alt; alt draws both.
    const End departure = end(pcDeparture, modifiers.ctrl || modifiers.alt);
    const End destination = end(pcDestination, modifiers.shift || modifiers.alt);

    TMapProjection proj = ProjectionFor(target, window);
    TMapPoint a = proj.GeoToScreen(ax, ay), d = proj.GeoToScreen(departure.x, departure.y),
              e = proj.GeoToScreen(destination.x, destination.y);
    // An end left at the aircraft takes the aircraft's screen point, so an aircraft off the map
    // also triggers the fit.
    if (mayRefit && !(proj.IsInsideMap(d.x, d.y) && proj.IsInsideMap(e.x, e.y))) {
        // The view grows to hold both airports; the legs are then drawn once
        // in the new picture, whatever it shows.
        const TMapRect& v = target.view.MapView;
        TMapRect grown;
        // The grown view holds the old view and both ends with 3000 units to spare on each side,
        // so it never shrinks.
        grown.Left = ToInt32(std::min({static_cast<std::int64_t>(v.Left), departure.x, destination.x}) - 3000);
        grown.Right = ToInt32(std::max({static_cast<std::int64_t>(v.Right), departure.x, destination.x}) + 3000);
        grown.Top = ToInt32(std::max({static_cast<std::int64_t>(v.Top), departure.y, destination.y}) + 3000);
        grown.Bottom = ToInt32(std::min({static_cast<std::int64_t>(v.Bottom), departure.y, destination.y}) - 3000);
        target.view.SetView(grown);
        // RepaintNow draws the new picture before the overlay lines go on top of it.
        window.RepaintNow();
        // The fit may have moved the view by a world: the copy that shows
        // the aircraft now.
        const std::int64_t moved = ShiftIntoView(ax, target.view.MapView);
        // The recursive call passes false, so the view grows at most once per click.
        DrawLegs(target, scene, window, row, copy + static_cast<int>(moved / 360000), modifiers, false);
        return;
    }
    std::unique_ptr<IMapCanvas> overlay = window.Overlay();
    if (!overlay) return;
    IMapCanvas& canvas = *overlay;
    canvas.SetPen({MapColors::OrangeRed, 2, TPenStyle::Solid, TPenMode::Copy});
    // The leg from departure to aircraft is solid; the leg from aircraft to destination is dashed.
    DrawLine(canvas, d, a);
    DrawDashed(canvas, a, e);
    TMapFont font = scene.display.font;
    font.bold = false;
    font.color = 0;
    canvas.SetFont(font);
    canvas.SetPen({MapColors::OrangeRed, 1, TPenStyle::Solid, TPenMode::Copy});
    for (const auto& [p, code] : {std::pair{d, departure.code}, std::pair{e, destination.code}}) {
        // An end on the aircraft's screen row or column gets no marker. That covers every end left
        // at the aircraft.
        if (p.x == a.x || p.y == a.y) continue;
        canvas.SetBrush({MapColors::OrangeRed, TBrushStyle::Solid});
        // A filled marker 9 pixels across, with the code written to its lower right on a yellow
        // brush.
        canvas.Ellipse(p.x - 4, p.y - 4, p.x + 4, p.y + 4);
        canvas.SetBrush({MapColors::Yellow, TBrushStyle::Solid});
        canvas.TextOut(p.x + 4, p.y + 4, code);
    }
}

void TMapInteraction::ShowAirportRoutes(TMapMouseTarget target, const TMapScene& scene, IMapWindow& window,
                                        TMapModifiers modifiers, const std::string& airport)
{
    const TNetworkData& data = *scene.data;
    TMapPoint home;
    // An empty or unknown airport draws nothing and shows no message.
    if (airport.empty() || !AirportPoint(airport, home)) return;
    TBoundsUnion bounds;
    // The union starts with a box of 1500 units each way around the airport, so it is never empty.
    bounds.Add(home.x - 1500, home.y + 1500, home.x + 1500, home.y - 1500);
    std::vector<TMapPoint> inbound, outbound;
    for (int row = 1; row <= PilotRows(data); ++row) {
        const std::string& status = PilotCell(data, row, pcStatus);
        // Rows with status "4" are skipped outright. Status "3" keeps a flight out of inbound and
        // status "2" keeps it out of outbound.
        if (status == "4") continue;
        // Each list stops growing at kMostRoutes. A flight whose departure and destination are
        // both this airport can enter both lists.
        const bool in = modifiers.shift && PilotCell(data, row, pcDestination) == airport && status != "3" &&
                        inbound.size() < kMostRoutes;
        const bool out = modifiers.ctrl && PilotCell(data, row, pcDeparture) == airport && status != "2" &&
                         outbound.size() < kMostRoutes;
        if (!in && !out) continue;
        TMapPoint p;
        // Flights without a map position add nothing to the bounds or the lists.
        if (!PilotMapPosition(data, row, p)) continue;
        bounds.Add(p.x, p.y, p.x, p.y);
        if (in) inbound.push_back(p);
        if (out) outbound.push_back(p);
    }
    if (inbound.empty() && outbound.empty()) {
        // The wording follows the held modifiers; Click comes here only with shift or ctrl held.
        const char* which = modifiers.shift && modifiers.ctrl ? "inbound or outbound flights to/from "
                            : modifiers.shift                 ? "inbound flights to "
                                                              : "outbound flights from ";
        window.ShowMessage(std::string("There are no ") + which + airport);
        return;
    }
    TMapRect box = bounds.Result();
    // Example: a box 100000 wide and 40000 tall gets a margin of 2000 on every side.
    const std::int64_t margin = RoundHalfEven(
        0.02 * static_cast<double>(std::max(static_cast<std::int64_t>(box.Right) - box.Left,
                                            static_cast<std::int64_t>(box.Top) - box.Bottom)));
    box = {ToInt32(box.Left - margin), ToInt32(box.Top + margin), ToInt32(box.Right + margin),
           ToInt32(box.Bottom - margin)};
    // Drawn in the world copy that holds the box, or in a new view of it.
    std::int64_t shift = 0;
    bool fits = false;
    // The box is drawn in place if it, or a copy one world east or west, lies wholly in the
    // current view; otherwise the view becomes the box itself.
    for (std::int64_t s : {0LL, -360000LL, 360000LL}) {
        const TMapRect moved{ToInt32(box.Left + s), box.Top, ToInt32(box.Right + s), box.Bottom};
        if (Inside(moved, target.view.MapView)) {
            shift = s;
            fits = true;
            break;
        }
    }
    if (!fits) {
        target.view.SetView(box);
        window.RepaintNow();
        // After the new view is painted, drawing happens in the world copy that holds the airport.
        shift = ShiftIntoView(home.x, target.view.MapView);
    }
    const TMapProjection proj = ProjectionFor(target, window);
    const TMapPoint centre = proj.GeoToScreen(home.x + shift, home.y);
    std::unique_ptr<IMapCanvas> overlay = window.Overlay();
    if (!overlay) return;
    IMapCanvas& canvas = *overlay;
    canvas.SetPen({MapColors::OrangeRed, 2, TPenStyle::Solid, TPenMode::Copy});
    canvas.SetBrush({MapColors::White, TBrushStyle::Clear});
    auto draw = [&](const TMapPoint& position, bool dashed) {
        // The copy of the flight nearest to the airport.
        std::int64_t lon = position.x;
        // Example: with home at 179000 and a flight at -179000, shifting by +360000 gives 181000,
        // 2000 from home instead of 358000, so the flight is drawn just past the date line.
        for (std::int64_t s : {-360000LL, 360000LL})
            if (std::llabs(position.x + s - home.x) < std::llabs(lon - home.x)) lon = position.x + s;
        const TMapPoint p = proj.GeoToScreen(lon + shift, position.y);
        const double d = PlaneDistance(p.x, p.y, centre.x, centre.y);
        TMapPoint to = p;
        // Beyond 16 pixels the line stops 10 pixels short of the flight, on the edge of its
        // 10-pixel circle. Flights within 15 pixels get a dot of radius 2 instead.
        if (d >= 16) {
            to = {RoundToInt(p.x - 10 * (p.x - centre.x) / d), RoundToInt(p.y - 10 * (p.y - centre.y) / d)};
        }
        if (dashed) DrawDashed(canvas, centre, to);
        else DrawLine(canvas, centre, to);
        const int r = d > 15 ? 10 : 2;
        canvas.Ellipse(p.x - r, p.y - r, p.x + r, p.y + r);
    };
    // Inbound flights are drawn dashed and outbound flights solid; the clear brush leaves the
    // circles hollow.
    for (const TMapPoint& p : inbound) draw(p, true);
    for (const TMapPoint& p : outbound) draw(p, false);
}

}  // namespace orvalink
