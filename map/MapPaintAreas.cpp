// The area layers: land and sea, the FIR/ARTCC boundaries and their codes,
// the manned sectors and the marked areas.
#include <unordered_map>

#include "data/AuxiliaryUnit.h"
#include "data/FirBoundaries.h"
#include "data/ReferenceData.h"
#include "base/TextUtils.h"
#include "map/MapLabels.h"
#include "map/MapPaintContext.h"

namespace orvalink {

namespace {

// For example, flags "ab" at position 3 gives ' ', so a short flags string reads as the flag not
// being set.
char FlagAt(const std::string& flags, int position)  // 1-based, ' ' when absent
{
    return static_cast<std::size_t>(position) <= flags.size() ? flags[static_cast<std::size_t>(position - 1)] : ' ';
}

// Flag 6 'o' marks an oceanic boundary, which gets " Oceanic" after its code.
std::string LabelText(const TFirBoundary& f)
{
    return FlagAt(f.flags, 6) == 'o' ? f.code + " Oceanic" : f.code;
}

}  // namespace

// Fills every world polygon visible in each world copy, in land or sea colour with a blue outline.
// It then draws the ±180000 longitude lines, and paints button-face bands over everything beyond
// ±90000 latitude.
void TMapPainter::DrawWorldMap(Context& c)
{
    const TWorldMap& world = *c.scene.world;
    const TMapDisplaySettings& d = c.scene.display;
    c.canvas.SetPen({MapColors::Blue, 1, TPenStyle::Solid, TPenMode::Copy});
    for (int k = c.copies.first; k <= c.copies.last; ++k) {
        for (const TWorldPolygon& polygon : world.polygons) {
            if (!c.BoxVisible(polygon.box, k)) continue;
            // points_ is a buffer shared by the painter's methods, resized per polygon; the
            // polygon's points are the slice of world.points starting at polygon.first.
            points_.resize(polygon.count);
            const TMapPoint* source = world.points.data() + polygon.first;
            for (std::uint32_t i = 0; i < polygon.count; ++i) points_[i] = c.Project(source[i], k);
            c.canvas.SetBrush({polygon.land ? d.LandColor : d.SeaColor, TBrushStyle::Solid});
            c.canvas.Polygon(points_.data(), static_cast<int>(polygon.count));
        }
    }
    c.canvas.SetPen({MapColors::Grey, 1, TPenStyle::DashDotDot, TPenMode::Copy});
    for (int lon : {-180000, 180000}) {
        // The line runs to ±300000 latitude so that it crosses the whole paint box at any zoom.
        const TMapPoint line[2] = {c.proj.GeoToScreen(lon, 300000), c.proj.GeoToScreen(lon, -300000)};
        c.canvas.Polyline(line, 2);
    }
    c.canvas.SetPen({d.buttonFace, 1, TPenStyle::Solid, TPenMode::Copy});
    c.canvas.SetBrush({d.buttonFace, TBrushStyle::Solid});
    // The bands span longitudes -540000..540000, three world widths, so they cover every copy that
    // can be drawn.
    const TMapPoint south1 = c.proj.GeoToScreen(-540000, -90000), south2 = c.proj.GeoToScreen(540000, -300000);
    c.canvas.Rectangle(south1.x, south1.y, south2.x, south2.y);
    const TMapPoint north1 = c.proj.GeoToScreen(-540000, 300000), north2 = c.proj.GeoToScreen(540000, 90000);
    c.canvas.Rectangle(north1.x, north1.y, north2.x, north2.y);
}

void TMapPainter::DrawFirBoundaries(Context& c)
{
    if (!c.scene.layers[TMapLayer::Fir]) return;
    c.canvas.SetPen({MapColors::Orange, 1, TPenStyle::Dot, TPenMode::Copy});
    c.canvas.SetBrush({MapColors::White, TBrushStyle::Clear});
    // Only boundaries that ProjectBoundary accepts for copy k are outlined, each by its sub-paths
    // from subPathStart.
    for (int k = c.copies.first; k <= c.copies.last; ++k)
        for (const Boundary& b : boundaries_)
            if (ProjectBoundary(c, b, k)) OutlineBoundary(c, b.subPathStart);
}

void TMapPainter::DrawFirLabels(Context& c)
{
    if (!c.scene.layers[TMapLayer::FirLabels]) return;
    c.canvas.SetFont(c.Font(1, true, MapColors::Orange));
    c.canvas.SetPen({MapColors::Orange, 1, TPenStyle::Solid, TPenMode::Copy});
    c.canvas.SetBrush({MapColors::White, TBrushStyle::Clear});
    for (int k = c.copies.first; k <= c.copies.last; ++k) {
        // Both bounds are checked because boundaries_ and FirBoundaries are read with the same
        // index.
        for (std::size_t i = 0; i < boundaries_.size() && i < FirBoundaries.size(); ++i) {
            const TFirBoundary& f = FirBoundaries[i];
            if (FlagAt(f.flags, 7) == 'X') continue;
            const TMapPoint p = c.Project(boundaries_[i].label, k);
            if (!c.proj.IsInsideMap(p.x, p.y)) continue;
            // A manned sector label drawn by DrawActiveFirs leaves its code at this exact point,
            // so the plain FIR label is skipped there.
            const TMapObjectKind under = DecodeMapObject(c.grid.At(p.x, p.y)).kind;
            if (under == TMapObjectKind::FirSector || under == TMapObjectKind::OceanicSector ||
                under == TMapObjectKind::OtherSector)
                continue;
            const std::string text = LabelText(f);
            const int height = c.canvas.TextExtent(text).height;
            // Candidates 0..4 only (centre, below, above, left, right), one pixel more than the
            // text height away; the hit code carries the boundary's header line.
            DrawMapLabel(c.canvas, c.grid, p.x, p.y, text, 0, 4, MapObjectCode(TMapObjectKind::FirLabel, f.headerLine),
                         height + 1);
        }
    }
}

void TMapPainter::DrawActiveFirs(Context& c)
{
    if (c.data.AtcCount == 0 || !c.scene.layers[TMapLayer::Atc]) return;
    // Which position codes have an oceanic (FSS) or an area (CTR) controller.
    std::unordered_map<std::string, int> online;  // bit 1 FSS, bit 2 CTR
    // Data rows run 1..AtcCount, so row 0 is never read. A position code reached by both an "_FSS"
    // and a "_CTR" callsign ends with bits 3.
    for (int n = 1; n <= c.data.AtcCount && static_cast<std::size_t>(n) < c.data.AtcData.size(); ++n) {
        const auto& row = c.data.AtcData[static_cast<std::size_t>(n)];
        if (row.size() <= static_cast<std::size_t>(acPositionCode)) continue;
        const int bits = (Contains(row[acCallsign], "_FSS") ? 1 : 0) | (Contains(row[acCallsign], "_CTR") ? 2 : 0);
        if (bits) online[row[acPositionCode]] |= bits;
    }
    // Boundaries by code, in file order.
    std::unordered_map<std::string, std::vector<std::size_t>> byCode;
    for (std::size_t i = 0; i < boundaries_.size() && i < FirBoundaries.size(); ++i)
        byCode[FirBoundaries[i].code].push_back(i);

    const TWorkLists& lists = *c.scene.lists;
    const bool labels = c.scene.layers[TMapLayer::AtcLabels];
    std::vector<std::string> fields;
    for (std::size_t k = 0; k < lists.OverviewKeys.size(); ++k) {
        // A key with no state yet reads as an empty state.
        const std::string state0 = k < lists.OverviewKeyStates.size() ? lists.OverviewKeyStates[k] : "";
        // The state is appended as the last field, so fields[2] is the position code, fields[4]
        // must be "0", and a state of "0" (fields[5]) skips the key.
        SplitFields(lists.OverviewKeys[k] + "/" + state0, '/', fields, 5);
        if (fields[4] != "0" || fields[5] == "0") continue;
        const auto found = byCode.find(fields[2]);
        if (found == byCode.end()) continue;
        const std::string& code = fields[2];
        const auto status = online.find(code);
        const int bits = status == online.end() ? 0 : status->second;
        for (int copy = c.copies.first; copy <= c.copies.last; ++copy) {
            // The state is reset for each copy because an oceanic or 'd' boundary overwrites it.
            // The overwritten value carries on to later boundaries of the same code within that
            // copy.
            std::string state = fields[5];
            for (std::size_t i : found->second) {
                const TFirBoundary& f = FirBoundaries[i];
                const Boundary& b = boundaries_[i];
                const char kind = FlagAt(f.flags, 6);
                bool drawn = true;
                // An oceanic boundary is drawn only while an FSS controller is online and takes
                // state "3". A 'd' boundary needs a CTR controller and takes state "4". Any other
                // boundary is always drawn with the key's state.
                if (kind == 'o') {
                    drawn = bits & 1;
                    state = "3";
                } else if (kind == 'd') {
                    drawn = bits & 2;
                    state = "4";
                }
                if (drawn) {
                    // State "2" selects the UIR fill colour and a pink outline; every other state
                    // uses the FIR colour and a red outline.
                    const bool uir = state == "2";
                    if (ProjectBoundary(c, b, copy)) {
                        // A white pen in Mask mode leaves the pixels under the edge unchanged, so
                        // only the fill shows until the outline is drawn.
                        c.canvas.SetPen({MapColors::White, 1, TPenStyle::Solid, TPenMode::Mask});
                        c.canvas.SetBrush({uir ? c.scene.display.UirColor : c.scene.display.FirColor,
                                           TBrushStyle::Solid});
                        c.canvas.Polygon(points_.data(), static_cast<int>(points_.size()));
                        c.canvas.SetPen(uir ? TMapPen{MapColors::Pink, 2, TPenStyle::Solid, TPenMode::Mask}
                                            : TMapPen{MapColors::Red, 2, TPenStyle::Solid, TPenMode::Copy});
                        c.canvas.SetBrush({MapColors::White, TBrushStyle::Clear});
                        OutlineBoundary(c, b.subPathStart);
                        // The pen is left red and 2 pixels wide for whatever follows.
                        c.canvas.SetPen({MapColors::Red, 2, TPenStyle::Solid, TPenMode::Copy});
                    }
                    if (labels && FlagAt(f.flags, 7) != 'X') {
                        std::string text = code;
                        // States "1", "2" and "3" get their own label kinds. Any other state,
                        // including "4", labels as OtherSector with the bare code.
                        TMapObjectKind labelKind = TMapObjectKind::OtherSector;
                        if (uir) {
                            text = UirOfFir(code, lists.MannedUirs);
                            labelKind = TMapObjectKind::UirSector;
                        } else if (state == "1") {
                            labelKind = TMapObjectKind::FirSector;
                        } else if (state == "3") {
                            text += " Oceanic";
                            labelKind = TMapObjectKind::OceanicSector;
                        }
                        c.canvas.SetFont(c.Font(1, true, uir ? MapColors::Pink : MapColors::Red));
                        c.canvas.SetBrush({MapColors::White, TBrushStyle::Clear});
                        const TMapPoint p = c.Project(b.label, copy);
                        // The hit code holds the overview key index k, not the boundary index.
                        const std::int32_t hit = MapObjectCode(labelKind, static_cast<int>(k));
                        const int height = c.canvas.TextExtent(text).height;
                        DrawMapLabel(c.canvas, c.grid, p.x, p.y, text, 0, 4, hit, height + 1);
                        // Writing the code at the label point itself is what makes DrawFirLabels
                        // skip this point later.
                        if (c.proj.IsInsideMap(p.x, p.y)) c.grid.Set(p.x, p.y, hit);
                    }
                }
                // Flag 2 '+' chains to the next boundary of the same code; without it only the
                // first boundary of the code is handled.
                if (FlagAt(f.flags, 2) != '+') break;
            }
        }
    }
    // Restores the normal font after the red and pink label fonts.
    c.canvas.SetFont(c.Font(0, false, c.scene.display.font.color));
}

void TMapPainter::DrawMarkedArea(Context& c, int mark)
{
    // The codes to highlight, each once, matched whole.
    std::vector<std::string> codes;
    auto add = [&](const std::string& code) {
        if (!code.empty() && std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
    };
    // A country mark collects every control code whose first two characters map to that country. A
    // position mark uses its alternative code when one exists. A UIR mark collects its
    // '+'-separated members. Any other kind draws nothing.
    const TMapMarkTarget target = DecodeMapMark(mark);
    const auto index = static_cast<std::size_t>(target.index);
    if (target.kind == TMapMarkKind::Country) {
        if (index >= CountryNames.size()) return;
        for (const std::string& control : ControlCodes)
            if (CountryOfIcao(Copy(control, 1, 2)) == CountryNames[index]) add(control);
    } else if (target.kind == TMapMarkKind::ControlPosition) {
        if (index >= ControlCodes.size()) return;
        const std::string alt = index < ControlAltCodes.size() ? ControlAltCodes[index] : "";
        add(alt.empty() ? ControlCodes[index] : alt);
    } else if (target.kind == TMapMarkKind::Uir) {
        if (index >= UirMembers.size()) return;
        std::vector<std::string> members;
        // The field limit is one more than the text length, so the member count is never capped;
        // members are read from index 1.
        const int count = SplitFields(UirMembers[index], '+', members, static_cast<int>(UirMembers[index].size()) + 1);
        for (int m = 1; m <= count; ++m) add(members[static_cast<std::size_t>(m)]);
    } else {
        return;
    }
    // Only a single position stops after the first matching boundary unless it is chained by '+'.
    // Countries and UIRs draw every boundary whose code matches.
    const bool single = target.kind == TMapMarkKind::ControlPosition;
    c.canvas.SetFont(c.Font(2, true, MapColors::Magenta));
    for (int k = c.copies.first; k <= c.copies.last; ++k) {
        for (std::size_t i = 0; i < boundaries_.size() && i < FirBoundaries.size(); ++i) {
            const TFirBoundary& f = FirBoundaries[i];
            if (std::find(codes.begin(), codes.end(), f.code) == codes.end()) continue;
            const Boundary& b = boundaries_[i];
            if (ProjectBoundary(c, b, k)) {
                c.canvas.SetPen({MapColors::White, 2, TPenStyle::Solid, TPenMode::Mask});
                c.canvas.SetBrush({MapColors::Yellow, TBrushStyle::Solid});
                c.canvas.Polygon(points_.data(), static_cast<int>(points_.size()));
                c.canvas.SetPen({MapColors::Magenta, 2, TPenStyle::Solid, TPenMode::Copy});
                c.canvas.SetBrush({MapColors::White, TBrushStyle::Clear});
                OutlineBoundary(c, b.subPathStart);
            }
            if (FlagAt(f.flags, 7) != 'X') {
                const std::string text = LabelText(f);
                const TTextSize size = c.canvas.TextExtent(text);
                const TMapPoint p = c.Project(b.label, k);
                // The label is centred on its point. For example, a 40×10 text at (100, 50) starts
                // at (80, 45) and has a white box from (77, 42) to (123, 58).
                const int x = p.x - RoundToInt(size.width / 2.0), y = p.y - RoundToInt(size.height / 2.0);
                if (c.Reaches(x - 3, y - 3, size.width + 6, size.height + 6)) {
                    c.canvas.SetPen({MapColors::White, 1, TPenStyle::Solid, TPenMode::Copy});
                    c.canvas.SetBrush({MapColors::White, TBrushStyle::Solid});
                    c.canvas.Rectangle(x - 3, y - 3, x + size.width + 3, y + size.height + 3);
                    c.canvas.SetBrush({MapColors::White, TBrushStyle::Clear});
                    c.canvas.TextOut(x, y, text);
                }
            }
            // Country and UIR marks keep scanning, because other codes of the list may follow.
            if (single && FlagAt(f.flags, 2) != '+') break;
        }
    }
}

}  // namespace orvalink
